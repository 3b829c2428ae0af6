// The heavy projectile pool: the walk of one half with the contact against
// the robot, and the common tail every kind runs (burning, removal, the
// boss flash, shots, solid enemies, terrain, the liquid line, drawing).
#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "bullets/projectile_updates.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/settings/input.h"
#include "core/sound/sound_effects.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "player/player_damage.h"

namespace {

constexpr int hit_sound = se_enemy_hit;
constexpr int burn_damage = 6;
constexpr int liquid_damage = 10;
constexpr int burn_glow_step = 8;
constexpr int flash_wipe_level = 255;

// The current robot must lie inside the table and have hit points left.
bool robot_has_hit_points()
{
    int r = run.current_robot;
    // a robot index beyond the table has no hit points to read
    return r >= 0 && r < robot_count && run.robot_hp[r] > 0;
}

bool has_energy_field() { return player.energy_field_slot >= 0 || player.arrival_field_slot >= 0; }

// Runs before the projectile's own update, so it sees the previous frame's position and state.
// Only flying projectiles of collision class 1 or 2 touch the robot. A negative test result is a
// miss, and a negative damage or an energy field that is out also spares the robot. A touch ends
// the projectile.
void touch_robot(HeavyProjectile& h)
{
    if (player.destroyed_timer != 0 || scripted_input != 0 || player.switching != 0)
        return;
    if ((h.collision_class != 1 && h.collision_class != 2) || h.state != heavy_flying)
        return;
    int result =
        hit_test_heavy_projectile(player.hit_radius, h, nullptr, nullptr, nullptr, robot_centre_x(), robot_centre_y());
    if (result < 0 || h.damage < 0 || !robot_has_hit_points() || has_energy_field())
        return;
    damage_player(h.damage, 0);
    h.state = heavy_ending;
}

// Reaching zero or below ends the projectile; a survivor plays the hit sound.
void lose_hit_points(HeavyProjectile& h, int amount)
{
    h.hp -= amount;
    if (h.hp <= 0)
        h.state = heavy_ending;
    else
        request_sound(hit_sound);
}

// The glow rises by 8 a frame toward 255. A flying, hittable projectile with hit points counts
// burn down and loses 6 on each frame the count stays above 0, so burn 3 costs two hits, 12 in
// all. Otherwise the burn is dropped and the glow cleared.
void burn(HeavyProjectile& h)
{
    if (h.burn > 0) {
        h.burn_glow = static_cast<short>(move_toward(h.burn_glow, 255, burn_glow_step));
        if (h.state == heavy_flying && h.collision_class >= 2 && h.hp > 0) {
            if (--h.burn > 0)
                lose_hit_points(h, burn_damage);
        } else {
            h.burn = 0;
        }
    }
    if (h.burn <= 0)
        h.burn_glow = 0;
}

// The map test is skipped when either margin is negative.
bool removed_off_view(const HeavyProjectile& h)
{
    if (is_outside_view(h.x, h.y, h.view_margin, 1.0))
        return true;
    double m = h.cull_margin;
    if (h.view_margin < 0 || m < 0)
        return false;
    return h.x < -m || h.x > 16.0 * map_width + m || h.y < -m || h.y > 16.0 * map_height + m;
}

// The master enemy's y serves as the liquid line; each frame below it costs 10, unless hp is
// negative.
void sink_in_liquid(HeavyProjectile& h)
{
    if (h.state != heavy_flying || master_enemy_index < 0 || master_enemy_index >= enemy_capacity)
        return;
    if (h.y > enemy_table[master_enemy_index].y && h.hp >= 0)
        lose_hit_points(h, liquid_damage);
}

}  // namespace

void update_heavy_projectile(HeavyProjectile& h)
{
    if (h.state == heavy_free) {
        reset_heavy_projectile(h);
        return;
    }
    // Saved before the member moves the projectile, so the terrain test sweeps from where it was.
    double old_x = h.x;
    double old_y = h.y;
    // a kind without a member here stays in state 1, holding its slot until
    // the stage resets; replays depend on that occupancy, so it is kept
    if (HeavyMember member = heavy_member_of(h.kind))
        member(h);
    h.frame_counter = (h.frame_counter + 1) % bullet_counter_wrap;
    burn(h);
    // Removal comes before every hit test, so a freed projectile is neither tested nor drawn.
    if (removed_off_view(h)) {
        h.state = heavy_free;
        return;
    }
    // A full flash sends a flying projectile to its ending state, which its kind runs on the next
    // frame instead of the shot and terrain tests.
    if (h.state == heavy_flying && screen_flash >= flash_wipe_level) {
        h.state = heavy_ending;
    } else {
        if (h.state == heavy_flying && h.collision_class >= 2)
            hit_heavy_projectile_with_shots(h);
        if (h.state == heavy_flying && h.collides == 1)
            collide_heavy_projectile(h, old_x, old_y);
    }
    sink_in_liquid(h);
    // A dropped projectile gets frame -1 and is freed before the drawing call.
    if (h.state == heavy_dropped) {
        h.anim_frame = -1;
        h.state = heavy_free;
    }
    draw_heavy_projectile(h);
}

void update_heavy_projectiles(int first_slot, short& high_water)
{
    const short found = high_water;
    int new_limit = first_slot;
    // high_water is reread on each step, so projectiles spawned during the walk run this frame.
    for (int slot = first_slot; slot < high_water && slot < heavy_projectile_capacity; ++slot) {
        HeavyProjectile& h = heavy_projectile_table[slot];
        touch_robot(h);
        update_heavy_projectile(h);
        // new_limit ends one past the last live slot.
        if (h.kind >= 0 && h.state > heavy_free)
            new_limit = slot + 1;
    }
    // The mark is lowered only when nothing changed it during the walk.
    if (high_water == found)
        high_water = static_cast<short>(new_limit);
}
