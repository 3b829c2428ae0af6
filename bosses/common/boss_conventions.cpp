#include "bosses/common/boss_conventions.h"

#include <cmath>

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"

namespace {

constexpr int target_marker_event = 3;
constexpr int pointer_event = 8;
constexpr short boss_fight_face = 4;
constexpr short boss_face_timer = 204;
constexpr int shake_frames = 8;
constexpr double wreck_gravity = 0.09000000357627869;  // 0.09 as a single-precision value
constexpr short wreck_box_bottom = 16;
constexpr short wreck_box_top = 2;
constexpr int wreck_blast_every = 16;
constexpr int boss_death_flash = 4;

}  // namespace

int boss_score_value(int full_hp)
{
    int root = full_hp > 0 ? static_cast<int>(std::sqrt(static_cast<double>(full_hp))) : 0;
    int base = 4 * root < 2 ? 2 : 4 * root;
    return base * (difficulty + 1) * 10;
}

void register_counted_boss(Enemy& e, short count, short hold)
{
    e.margin_x = -1;
    e.margin_y = -1;
    e.counted_boss = 1;
    boss_count = count;
    if (hold > 0) respawn_hold = hold;
    pilot_expression = boss_fight_face;
    pilot_blink_timer = boss_face_timer;
    pilot_expression_hold = 0;
}

void mark_boss_target(Enemy& e, EnemyPart* target_part, short pointer_radius)
{
    spawn_stage_event(target_marker_event, 0, 0, 0, &e, target_part, 0, 0);
    spawn_stage_event(pointer_event, 0, 0, 0, &e, target_part, pointer_radius, 0);
}

void boss_appear(Enemy& e, short count, short hold, EnemyPart* target_part, short pointer_radius)
{
    register_counted_boss(e, count, hold);
    mark_boss_target(e, target_part, pointer_radius);
}

void register_boss_gauge(int i, int full_hp, int hp, bool awake, bool live)
{
    // gauges past the strip's four have nowhere to go
    if (i < 0 || i >= boss_gauge_slots) return;
    if (boss_gauge_count < i + 1) boss_gauge_count = static_cast<short>(i + 1);
    bool has_hp = full_hp >= 0;
    if (awake) boss_gauge_max[i] += has_hp ? full_hp : -1;
    if (live) boss_gauge_value[i] += has_hp ? hp : -1;
}

void register_boss_gauge(const Enemy& e, int i)
{
    register_boss_gauge(i, e.hp_max, e.hp, e.awake != 0, e.state == enemy_live);
}

void restart_boss_shake() { start_screen_shake(shake_frames); }

void blast_medium(short layer, double x, double y) { explode_medium(layer, x, y, 1, 1); }

void blast_medium_plain(short layer, double x, double y) { explode_medium(layer, x, y, 0, 0); }

void blast_large(short layer, double x, double y) { explode_large(layer, x, y); }

void begin_boss_wreck(Enemy& e, short wreck_frame, bool ends_fight, BossBlast blast)
{
    e.state = boss_wreck_state;
    e.vy = 0;
    e.box_bottom = wreck_box_bottom;
    e.airborne = 1;
    e.state_timer = 0;
    e.y += e.hit_y_offset;
    e.hit_y_offset = 0;
    e.facing = e.facing < 128 ? 0 : 255;
    e.frame = wreck_frame;
    blast(2, e.x, e.y);
    if (!ends_fight) return;
    stage_clear_state = 1;
    screen_flash = boss_flash_start;
}

int fall_boss_wreck(Enemy& e, double margin, double spread, BossBlast blast)
{
    return fall_boss_wreck(e, margin, spread, spread, blast);
}

namespace {

// The wreck's move of one frame; true once it has landed or passed the
// map's or the view's bottom by the margin.
bool drop_boss_wreck(Enemy& e, double margin)
{
    // order matters: the wreck moves by last frame's fall speed before
    // gravity adds to it, so it hangs still on its first frame; recorded
    // runs land and blast on this frame count
    double old_vy = e.vy;
    e.vy += wreck_gravity;
    move_body(&e.x, &e.y, &e.airborne, 0, wreck_box_top, e.box_bottom, &e.riding_enemy, nullptr, &e.vy, e.x,
              e.y + old_vy);
    // the margin lowers both lines: the map's bottom and the view's
    if (e.y >= map_height * 16.0 + margin || e.y >= playfield_height - scroll_y + margin) e.airborne = 0;
    return !e.airborne;
}

}  // namespace

int fall_boss_wreck(Enemy& e, double margin, double spread_x, double spread_y, BossBlast blast)
{
    if (drop_boss_wreck(e, margin)) return 1;
    if (e.state_timer % wreck_blast_every == 0) {
        restart_boss_shake();
        int reach_x = static_cast<int>(spread_x) * 2 + 1;
        int reach_y = static_cast<int>(spread_y) * 2 + 1;
        // order matters: replays draw the y offset before the x offset
        double by = e.y + (sys_rand() % reach_y - spread_y);
        double bx = e.x + (sys_rand() % reach_x - spread_x);
        blast(2, bx, by);
    }
    return 0;
}

int fall_boss_wreck_from_corner(Enemy& e, double margin, double left, double top, int width, int height,
                                BossBlast blast)
{
    if (drop_boss_wreck(e, margin)) return 1;
    if (e.state_timer % wreck_blast_every == 0) {
        restart_boss_shake();
        // order matters: replays draw the y offset before the x offset, and
        // the corner is taken before the draw is added
        double by = e.y + top + sys_rand() % (height + 1);
        double bx = e.x + left + sys_rand() % (width + 1);
        blast(2, bx, by);
    }
    return 0;
}

void finish_boss_wreck(Enemy& e, bool ends_fight, bool second_set)
{
    if (second_set) explode_huge_std2(1, e.x, e.y, 1);
    else explode_huge(1, e.x, e.y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, e.x, e.y, 0, 0, 1, 1.0);
    if (ends_fight) stage_clear_state = 1;
}

void take_weapon_turn(EnemyPart& keeper, EnemyPart* partner, int interval_base)
{
    keeper.interval = scaled_interval(interval_base, 0);
    if (keeper.work_i[0] == 1) {
        keeper.phase = 1;
        keeper.counter = 0;
        keeper.work_i[0] = 0;
    } else {
        keeper.work_i[0] = 1;
        if (partner) partner->phase = 1;
    }
}
