// The body's turn, the wheels, the landing dip and the empty-energy alarm.
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/movement/movement_steps.h"

namespace {

constexpr short body_turn_step = 32;
constexpr int dust_kind = 17;
constexpr int flight_pose_air_time = 14;
constexpr short hard_landing_bob = 12;
constexpr short wheel_radius = 4;
constexpr double body_bounce_height = 3;
constexpr short alarm_rise = 32, alarm_fall = 8, alarm_full = 255;

void spawn_dust()
{
    const PlayerState& p = player;
    spawn_effect(dust_kind, 0, p.player_x, p.player_y + p.body_bottom, 0, 0.0, 1, 1.0);
}

void turn_body()
{
    PlayerState& p = player;
    short before = p.body_facing;
    // A facing_angle of 257 to 767, which includes facing left at 512, turns body_facing down to 0
    // by 32 per frame. Below 256 or above 768, which includes 0, it turns up to 255. Exactly 256
    // or 768 leaves it where it is.
    if (p.facing_angle >= 257 && p.facing_angle <= 767)
        p.body_facing = static_cast<short>(step_toward(p.body_facing, 0, body_turn_step));
    else if (p.facing_angle < 256 || p.facing_angle > 768)
        p.body_facing = static_cast<short>(step_toward(p.body_facing, 255, body_turn_step));
    // Dust is raised only when the turn crosses the middle value of 127 while the robot is on the
    // ground.
    if ((before > 127) != (p.body_facing > 127) && p.air_state == air_ground) spawn_dust();
    // The wheel angle is held at 0 while the body is turning.
    if (p.body_facing != 0 && p.body_facing != 255) p.wheel_angle = 0;
}

}  // namespace

void update_body_animation(const PlayerFrame& f)
{
    PlayerState& p = player;
    turn_body();
    if (p.air_state > 0) {
        p.landing_bob = 0;
        p.wheel_angle = 0;
        p.flight_pose = 0;
        // air_time counts up to 28 while airborne. Boosting for 14 frames or more brings in the
        // flight pose.
        if (p.air_time < air_time_full) p.air_time += 1;
        if (p.boosting && p.air_time >= flight_pose_air_time) p.flight_pose = 1;
    } else {
        p.flight_pose = 0;
        if (f.air_state_at_start > 0) {
            // A landing from faster than 4/5 of the speed dips the body by 12. With speed 2 that
            // is any vy above 1.6. The dip then shrinks by 1 per frame.
            if (f.vy_before_move > f.speed * 4 / 5) p.landing_bob = hard_landing_bob;
            spawn_dust();
        } else if (p.landing_bob > 0) {
            p.landing_bob -= 1;
        }
        p.air_time = 0;
        // The wheel rolls only when x really changed and vx is not zero, so pushing against a wall
        // does not turn it.
        if (p.player_x != p.last_player_x && p.player_vx != 0) roll_wheel(wheel_radius, p.wheel_angle, p.player_vx);
    }
    // The bounce is the size of a 3-pixel offset rotated by the wheel angle.
    double bounce = rotated_offset_x(0, body_bounce_height, 0, p.wheel_angle);
    p.body_bounce = bounce < 0 ? -bounce : bounce;
    short& alarm = energy_alarm_level;
    // With no energy the alarm rises 32 per frame up to 255. Otherwise it falls 8 per frame down
    // to 0.
    if (p.robot_energy[run.current_robot] <= 0) alarm = static_cast<short>(alarm + alarm_rise > alarm_full ? alarm_full : alarm + alarm_rise);
    else alarm = static_cast<short>(alarm - alarm_fall < 0 ? 0 : alarm - alarm_fall);
}
