// The per-enemy frame of the enemy driver.
#include "core/drawing/world_drawing.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "enemies/driver/enemy_shot_tests.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "player/robots.h"

namespace {

constexpr short flash_step = 16;
constexpr short burn_glow_full = 128;
constexpr short burn_glow_step = 8;
constexpr int burn_damage = 6;
constexpr int liquid_damage_per_frame = 10;
constexpr double knock_fade = 0.08;
// e.state_timer and e.counter wrap to 0 at this value.
constexpr int timer_wrap = 268435455;
constexpr int victory_event = 1;

// Only an enemy of collision class 2 or more that has fully appeared and is at a scale of exactly
// 100 is tested against shots and takes burn damage.
bool takes_hits(const Enemy& e)
{
    return e.collision_class >= 2 && e.appear_phase == 0 && e.scale == 100.0;
}

void step_flash_and_burn(Enemy& e)
{
    // The flash fades by 16 each frame; while burning, the glow rises by 8 each frame up to 128.
    e.flash = step_toward<short>(e.flash, 0, flash_step);
    if (e.burn <= 0) {
        e.burn_glow = 0;
        return;
    }
    e.burn_glow = step_toward<short>(e.burn_glow, burn_glow_full, burn_glow_step);
    // Burn counts down only on a live, hittable enemy with hp left; in any other case it is
    // cleared at once. A burn of 3 deals 6 at counts 2 and 1 and nothing at 0, so 12 in all.
    if (e.state == enemy_live && takes_hits(e) && e.hp > 0) {
        --e.burn;
        // the last frame of a burn deals nothing
        if (e.burn > 0) damage_enemy(e, burn_damage);
    } else {
        e.burn = 0;
    }
}

// A part attached during this walk is reached next frame: the counts are read first.
void update_listed_parts(Enemy& e)
{
    short* lists[2] = {e.part_list_1.data(), e.part_list_2.data()};
    int counts[2] = {e.part_count_1, e.part_count_2};
    const int sizes[2] = {enemy_part_list_1_size, enemy_part_list_2_size};
    for (int l = 0; l < 2; ++l) {
        // A count above the list's size is clamped to it.
        int count = counts[l] < sizes[l] ? counts[l] : sizes[l];
        for (int i = 0; i < count; ++i) {
            int slot = lists[l][i];
            // a failed part spawn leaves -1; anything past the table is as absent
            if (slot < 0 || slot >= enemy_part_capacity) continue;
            EnemyPart& p = enemy_part_table[slot];
            // A part with no owner has its state set to 0 but is still updated; a part owned by
            // another enemy slot is skipped.
            if (!p.owner) p.state = 0;
            else if (p.owner->slot != e.slot) continue;
            update_enemy_part(p, slot);
        }
    }
}

// While the enemy lives its cell cannot respawn it; after its death the cell waits that long.
void write_back_respawn_delay(const Enemy& e)
{
    // A cell outside the map leaves the respawn tables untouched.
    if (e.cell_column < 0 || e.cell_column >= map_width || e.cell_row < 0 || e.cell_row >= map_height) return;
    if (!is_tile_inside_map(e.cell_column, e.cell_row)) return;
    map_respawn_timer[e.cell_row][e.cell_column] = e.respawn_delay;
    map_respawn_delay[e.cell_row][e.cell_column] = e.respawn_delay;
}

void update_view_activity(Enemy& e)
{
    // An enemy with spawn_flag 1 is removed once it is marked leave_off_screen and lies outside
    // its margins; any other enemy goes through activation.
    if (e.spawn_flag == 1) {
        if (e.leave_off_screen == 1 && is_enemy_outside_margins(e)) remove_enemy_off_screen(e);
    } else {
        update_enemy_activation(e);
    }
}

bool is_below_liquid_line(const Enemy& e)
{
    // The liquid line is the master enemy's y; only enemies with liquid_damage set and a valid
    // master index count.
    if (!e.liquid_damage || master_enemy_index < 0 || master_enemy_index >= enemy_capacity) return false;
    return e.y + e.box_bottom > enemy_table[master_enemy_index].y;
}

void count_off_boss(Enemy& e)
{
    // Runs once per counted boss, after it is freed or finished; clearing counted_boss keeps it
    // from being counted off twice.
    if ((e.state != enemy_free && e.state != enemy_finished) || e.counted_boss != 1) return;
    if (boss_count > 0) --boss_count;
    e.counted_boss = 0;
    // Only the last boss, before the stage is cleared, settles the clear: state 2 with the victory
    // event if the run can continue, state 1 if it cannot.
    if (stage_clear_state >= 2 || boss_count != 0) return;
    if (check_run_can_continue(stage_id)) {
        stage_clear_state = 2;
        spawn_stage_event(victory_event, 0, 0, 0, nullptr, nullptr, 0, 0);
    } else {
        stage_clear_state = 1;
    }
}

}  // namespace

// force 1 marks the late pass; every other call is the band pass, which also draws.
void update_enemy(Enemy& e, int force)
{
    step_flash_and_burn(e);
    // a solid enemy moves only in the late pass; its band pass only draws it
    if (e.solid > 0 && force != 1) {
        draw_enemy(e);
        return;
    }
    // The state on entry shows whether this frame took the enemy from spawned to live, which is
    // when its anchor is recorded.
    short state_on_entry = e.state;
    if (e.state == enemy_free) {
        if (e.kind >= 0) remove_enemy(e);
        return;
    }
    if (e.landing_pause > 0) --e.landing_pause;
    e.contact_cooldown = step_toward(e.contact_cooldown, 0.0, knock_fade);
    // A dying enemy's facing is snapped to 0 or 255.
    if (e.state == enemy_dying) e.facing = e.facing < 128 ? 0 : 255;
    // The position before the member moves the enemy is kept for this frame.
    e.prev_x = e.x;
    e.prev_y = e.y;

    bool live_path = true;
    // An enemy that is live but not awake skips its member and its parts; an enemy in any other
    // state runs even while not awake.
    if (e.awake || e.state != enemy_live) {
        run_enemy_kind(e);
        update_listed_parts(e);
        live_path = e.state == enemy_live;
    }
    KindCount* count = e.spawn_flag == 1 ? kind_count_of(e.kind) : nullptr;
    if (live_path) {
        // The anchor is the position after the member's setup, taken on the frame the enemy first
        // turned live.
        if (state_on_entry == enemy_spawned) {
            e.anchor_x = e.x;
            e.anchor_y = e.y;
        }
        if (count) ++count->live_now;
        write_back_respawn_delay(e);
        update_view_activity(e);
        // A full-screen flash kills an enemy marked by wipe_flag; returning here skips its timers,
        // shot tests and drawing for this frame.
        if (e.wipe_flag == 1 && screen_flash >= 255 && e.state < enemy_dying) {
            e.state = enemy_dying;
            return;
        }
    }
    short state_now = e.state;
    // live_left drops on each frame the enemy ends in a state other than live.
    if (state_now != enemy_live && count) --count->live_left;
    e.state_timer = (e.state_timer + 1) % timer_wrap;
    if (!e.awake) return;
    // e.counter advances only on frames where the enemy is awake and fully appeared.
    if (e.appear_phase == 0 && ++e.counter >= timer_wrap) e.counter = 0;

    // Boss counting is checked whenever the enemy is no longer live, after a shot changed its
    // state, or after liquid damage.
    bool count_boss = state_now != enemy_live;
    if (state_now == enemy_live && takes_hits(e)) {
        test_enemy_against_shots(e);
        if (e.state != enemy_live) {
            count_boss = true;
        } else if (is_below_liquid_line(e)) {
            damage_enemy(e, liquid_damage_per_frame);
            count_boss = true;
        }
    }
    if (count_boss) count_off_boss(e);
    if (respawn_hold > 0) --respawn_hold;
    // The late pass moves the enemy without drawing it; the band pass draws it here.
    if (force != 1) draw_enemy(e);
}
