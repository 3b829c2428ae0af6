// Facing the player, the fade-in of launched children and the appearance of
// placed enemies with the respawn warp-in.
#include <cmath>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"

namespace {

constexpr double too_close = 56;             // a placed enemy this near the robot does not come in
constexpr int respawn_blink_event = 7;
constexpr int warp_in_effect = 27;
constexpr int warp_wait = 128;               // frames a respawned enemy waits unseen
constexpr short fade_in_step = 8;
constexpr short child_fade_in_step = 16;
constexpr short turn_step = 32;

short facing_one_step_from_aim(const Enemy& e) { return e.x > aim_point_x() ? 1 : 254; }

short respawn_delay_times(short delay, double factor)
{
    double d = delay * factor;
    // a factor that leaves the 16-bit range would be undefined to convert
    if (!(d > -32768.0 && d < 32768.0)) return d > 0 ? 32767 : -32768;
    return static_cast<short>(d);
}

}  // namespace

void face_enemy_toward_player(Enemy& e)
{
    if (e.appear_phase != 0) return;
    // decided once; a member that wants a new decision sets direction to 0 first
    if (e.direction != -1 && e.direction != 1) e.direction = e.x <= aim_point_x() ? 1 : -1;
    e.facing = e.direction == -1 ? 0 : 255;
    e.facing_target = e.facing;
}

void fade_enemy(Enemy& e)
{
    if (e.appear_phase != 1) return;
    if (e.state == enemy_spawned) {
        e.blend_value = 0;
        e.frame = 1;
        // one step before 0 or 255, so that the first turn step finishes the turn
        e.facing = facing_one_step_from_aim(e);
    } else if (e.state == enemy_live) {
        e.work_d4 = 0;
        e.blend_value = step_toward<short>(e.blend_value, 255, child_fade_in_step);
        if (e.blend_value == 255) {
            e.appear_phase = 0;
            e.state_timer = 0;
            e.counter = 0;
        }
    }
}

unsigned char update_enemy_appearance(Enemy& e, unsigned char face_player, unsigned char turn_frame, double factor)
{
    if (e.state == enemy_spawned) {
        if (respawn_hold > 0) {
            e.state = enemy_free;
            return 1;
        }
        double dx = e.x - player.player_x, dy = e.y - player.player_y;
        if (std::sqrt(dx * dx + dy * dy) <= too_close) {
            e.state = enemy_free;
            // the cell may spawn again at once
            if (is_tile_inside_map(e.cell_column, e.cell_row) && map_respawn_timer[e.cell_row][e.cell_column] > 0)
                map_respawn_timer[e.cell_row][e.cell_column] = 0;
            return 1;
        }
        if (e.spawn_flag == 1 && e.appear_phase == 2)
            spawn_stage_event(respawn_blink_event, 0, e.x, e.y, nullptr, nullptr, 0, 0);
        e.respawn_delay = respawn_delay_times(e.respawn_delay, factor);
        return 0;
    }
    if (e.state != enemy_live) return 0;
    if (e.appear_phase == 2) {
        // a waiting enemy is neither drawn nor hit
        if (e.state_timer < warp_wait) return 1;
        e.facing = face_player != 1 ? 0 : facing_one_step_from_aim(e);
        if (turn_frame == 1) e.frame = 1;
        e.appear_phase = 1;
        e.blend_mode = blend_alpha;
        e.blend_value = 0;
        e.work_d4 = 0;
        spawn_effect(warp_in_effect, 0, e.x, e.y, 0, 0, 2, factor);
        return 1;
    }
    if (e.appear_phase == 1) {
        e.blend_value = step_toward<short>(e.blend_value, 255, fade_in_step);
        if (e.blend_value == 255) {
            e.blend_mode = blend_opaque;
            e.appear_phase = 0;
            e.state_timer = 0;
            e.counter = 0;
            if (turn_frame == 1) {
                e.frame = 0;
                e.facing = e.facing <= 127 ? 0 : 255;
            }
        }
        return 1;
    }
    return e.appear_phase > 0 ? 1 : 0;
}

void turn_facing_toward_player(Enemy& e, unsigned char toward_player, unsigned char follow_velocity,
                               unsigned char report_turning)
{
    if (e.appear_phase != 0) return;
    if (e.facing_target < 0) e.facing_target = e.facing <= 127 ? 0 : 255;
    if (toward_player == 1) {
        double t = aim_point_x();
        if (e.x > t && e.facing == 255) e.facing_target = 0;
        else if (t > e.x && e.facing == 0) e.facing_target = 255;
    } else if (follow_velocity == 1) {
        if (e.vx < 0 && e.facing == 255) e.facing_target = 0;
        if (e.vx > 0 && e.facing == 0) e.facing_target = 255;
    } else {
        e.facing_target = e.facing <= 127 ? 0 : 255;
    }
    e.facing = step_toward<short>(e.facing, e.facing_target, turn_step);
    if (report_turning == 1) e.frame = e.facing != 0 && e.facing != 255 ? 1 : 0;
}
