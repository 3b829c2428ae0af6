// Robot 3's main weapon: a missile that turns toward the nearest point an
// enemy offers, at most 36 steps every second frame.
#include <cmath>

#include "core/effects/effect.h"
#include "platform/kit_sys.h"
#include "player/shots/shot_members.h"

namespace {

const ShotStart homing_start = {4.8, {{3, -2, 0}, {3, 1, 0}}, 66, 100, 128, 16, 1, 28};
constexpr double homing_turn = 36;
constexpr short seek_first_point = 1;
constexpr short seek_nearest_point = 2;

}  // namespace

// The smoke every second frame, 8 px behind the missile.
void spawn_missile_trail(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.counter[slot] % 2 != 0) return;
    constexpr int trail_effect = 8;
    constexpr double trail_behind = -8;
    short turn = static_cast<short>(sys_rand() % 1024);
    spawn_effect(trail_effect, turn, rotated_offset_x(s.x[slot], trail_behind, 0, s.angle[slot]),
                 rotated_offset_y(s.y[slot], trail_behind, 0, s.angle[slot]), 0, 0, 1, 1.0);
}

void update_shot_k07_homing(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, homing_start);
        s.param_b[slot] = s.angle[slot];
        s.work_a[slot] = 0;
        s.work_b[slot] = homing_turn;
        break;
    case 2:
        if (s.seek_mode[slot] == seek_nearest_point) {
            short toward = angle_to_point(s.x[slot], s.y[slot], s.seek_x[slot], s.seek_y[slot]);
            s.param_b[slot] = std::trunc(turn_toward_angle(toward, s.param_b[slot], s.work_b[slot]));
        }
        set_velocity_along(slot, s.angle[slot]);
        step_flight_frame(slot, 4, 8);
        move_by_velocity(slot);
        s.angle[slot] = static_cast<short>(s.param_b[slot]);
        spawn_missile_trail(slot);
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
    // the enemies offer points again (on odd frames only)
    s.seek_mode[slot] = seek_first_point;
}
