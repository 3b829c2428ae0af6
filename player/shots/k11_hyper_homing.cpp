// Robot 3's omega weapon: 64 missiles, each flying one of seven scripts of
// two turns before it starts homing.
#include <cmath>

#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

const ShotStart hyper_start = {7.0, {{6, -3, 0}, {6, 3, 0}}, 52, 100, 384, 16, 1, 43};
constexpr short script_count = 7;       // homing_cycle runs 0..6
constexpr short homing_script = 3;
// Scripts 0, 1, 2, 4, 5 and 6 have a first turn; adding 10 gives 10, 11, 12, 14, 15 and 16, their
// second turns. Script 3 has no turn and homes at once.
constexpr short second_turn = 10;       // added to a script when its first turn is done
constexpr double hyper_turn = 53;
constexpr double turn_decay_per_frame = 53.0 / 80;
constexpr double speed_step = 0.175;
constexpr double homing_speed = 5.6;
constexpr double first_turn_step = 44;
constexpr double second_turn_step = 22;
constexpr double residual_turn_step = 2;
constexpr int tiring_after = 180;       // from here its turn rate runs down
constexpr short seek_first_point = 1;
constexpr short seek_nearest_point = 2;
constexpr short lowest_omega_lock = 2;  // no new activation while any of them flies

struct ScriptTurn {
    short script;
    short offset;                       // from the launch angle
    double speed;
};
constexpr ScriptTurn script_turns[] = {
    {0, 128, 4.48},  {1, -64, 5.04}, {2, 64, 5.04},  {4, -128, 4.48}, {5, 96, 4.76},  {6, -96, 4.76},
    {10, -16, 3.92}, {11, 16, 3.92}, {12, -24, 3.36}, {14, 8, 4.48},  {15, -8, 4.48}, {16, 24, 3.36},
};

// Returns null for a script with no entry; the caller then skips turning.
const ScriptTurn* turn_of_script(short script)
{
    for (const ScriptTurn& t : script_turns)
        if (t.script == script) return &t;
    return nullptr;
}

void run_script_turn(short slot, const ScriptTurn& turn)
{
    PlayerShotTable& s = player_shots;
    // First turns step 44 per frame, second turns 22. Reaching the target moves a first turn to
    // its second script, and a second turn to homing with that frame's turn, wrapped into
    // -512..512, saved in work_d. A target 20 away on a second turn gives work_d 20.
    int target = reduce_angle(s.param_a[slot] + turn.offset);
    double step = turn.script < second_turn ? first_turn_step : second_turn_step;
    double before = s.param_b[slot];
    s.param_b[slot] = turn_toward_angle(target, before, step);
    if (s.param_b[slot] == target) {
        if (turn.script < second_turn) {
            s.param_c[slot] = static_cast<short>(s.param_c[slot] + second_turn);
        } else {
            s.param_c[slot] = homing_script;
            double turned = s.param_b[slot] - before;
            if (turned > 512) turned -= 1024;
            else if (turned < -512) turned += 1024;
            s.work_d[slot] = turned;
        }
    }
    // Speed eases toward the script's speed by 0.175 per frame.
    s.speed[slot] = step_toward(s.speed[slot], turn.speed, speed_step);
}

void run_homing_script(short slot)
{
    PlayerShotTable& s = player_shots;
    s.speed[slot] = step_toward(s.speed[slot], homing_speed, speed_step);
    // The saved swing is added and shrinks by 2 each frame: 20 adds 20, 18, ... 2, 110 units in
    // all.
    if (s.work_d[slot] != 0) {
        // it finishes the swing of its last turn first
        s.param_b[slot] = reduce_angle_double(s.param_b[slot] + s.work_d[slot]);
        s.work_d[slot] = step_toward(s.work_d[slot], 0, residual_turn_step);
    } else if (s.seek_mode[slot] == seek_nearest_point) {
        short toward = angle_to_point(s.x[slot], s.y[slot], s.seek_x[slot], s.seek_y[slot]);
        s.param_b[slot] = std::trunc(turn_toward_angle(toward, s.param_b[slot], s.work_b[slot]));
    } else {
        // With no point offered, the turn rate returns to 53.
        s.work_b[slot] = s.work_a[slot];
    }
    // From frame 180 the turn rate drains by 53/80 per frame, so steady homing loses all turn in
    // 80 frames.
    if (s.counter[slot] >= tiring_after) s.work_b[slot] = step_toward(s.work_b[slot], 0, s.work_c[slot]);
}

}  // namespace

void update_shot_k11_hyper_homing(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, hyper_start);
        // Each launch takes the robot's next script, wrapping 6 to 0, so seven launches in a row
        // cover every script.
        s.param_c[slot] = player.homing_cycle;
        player.homing_cycle = static_cast<short>(player.homing_cycle + 1 >= script_count ? 0 : player.homing_cycle + 1);
        s.param_a[slot] = s.angle[slot];
        s.param_b[slot] = s.angle[slot];
        s.work_a[slot] = hyper_turn;
        s.work_b[slot] = hyper_turn;
        s.work_c[slot] = turn_decay_per_frame;
        s.work_d[slot] = 0;
        break;
    case 2: {
        if (s.param_c[slot] == homing_script) {
            run_homing_script(slot);
        } else if (const ScriptTurn* turn = turn_of_script(s.param_c[slot])) {
            run_script_turn(slot, *turn);
        }
        set_velocity_along(slot, s.angle[slot]);
        step_flight_frame(slot, 4, 8);
        move_by_velocity(slot);
        // Velocity used last frame's angle, so the new heading moves the missile from the next
        // frame on.
        s.angle[slot] = static_cast<short>(s.param_b[slot]);
        spawn_missile_trail(slot);
        // omega_lock is held at 2 or more on each frame any missile is in flight.
        if (player.omega_lock < lowest_omega_lock) player.omega_lock = lowest_omega_lock;
        break;
    }
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
    // Back to first-point mode every frame, so homing needs a nearest point offered again before
    // the next update.
    s.seek_mode[slot] = seek_first_point;
}
