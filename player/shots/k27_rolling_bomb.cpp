// Robot 11's omega weapon: sixteen bombs circling the robot in a widening
// ring that then drifts away ahead of it, faster and faster.
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

const ShotStart rolling_bomb_start = {7.5, {{12, 0, 0}}, 16, 60, 64, 16, 0, 42};
constexpr double ring_radius = 128;
constexpr double ring_growth = 3.2;
constexpr int leaves_robot_at = 65;
constexpr int fades_from = 89;
constexpr int fade_step = 8;
constexpr double orbit_step = 20;
constexpr int spin_step = 40;
constexpr double drift_acceleration = 0.4;

}  // namespace

void update_shot_k27_rolling_bomb(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, rolling_bomb_start);
        s.param_a[slot] = cos_table[reduce_angle(player.facing_angle)] > 0 ? 1 : -1;   // its turning sense
        s.param_c[slot] = 0;                 // 0 while the ring's centre follows the robot
        s.param_b[slot] = player.player_x;   // the centre
        s.work_b[slot] = player.player_y;
        s.work_c[slot] = 0;                  // drift speed
        s.work_a[slot] = 0;                  // radius
        // The angle the bomb arrives with becomes its place on the ring, and the picture turn then
        // starts from 0.
        s.work_d[slot] = s.angle[slot];      // place on the ring
        s.frame[slot] = s.param_a[slot] == 1 ? 4 : 5;
        s.angle[slot] = 0;
        s.blend_mode[slot] = blend_alpha;
        s.blend_value[slot] = 255;
        break;
    case 2: {
        int sense = s.param_a[slot];
        // The radius grows by 3.2 per update and reaches 128 after forty updates.
        s.work_a[slot] = step_toward(s.work_a[slot], ring_radius, ring_growth);
        // From count 65 the centre stops following the robot, and nothing here sets param_c back
        // to 0.
        if (s.counter[slot] >= leaves_robot_at) s.param_c[slot] = 1;
        // From count 89 the bomb fades by 8 per update: 255 falls below 1 after 32 steps, and the
        // vanish state begins.
        if (s.counter[slot] >= fades_from) {
            s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], 0, fade_step));
            if (s.blend_value[slot] < 1) s.state[slot] = 3;
        }
        // The ring place moves 20 per update, so a full circle takes about 51 updates.
        s.work_d[slot] = reduce_angle_double(s.work_d[slot] + orbit_step * sense);
        s.angle[slot] = static_cast<short>(reduce_angle(s.angle[slot] + spin_step * sense));
        if (s.param_c[slot] == 0) {
            s.param_b[slot] = player.player_x;
            s.work_b[slot] = player.player_y;
        } else {
            // Only the x of the centre drifts. The speed starts at 0 and gains 0.4 per update in
            // the turning sense, so ten updates in, the centre moves 4 per update.
            s.param_b[slot] += s.work_c[slot];
            s.work_c[slot] += drift_acceleration * sense;
        }
        s.x[slot] = rotated_offset_x(s.param_b[slot], s.work_a[slot], 0, s.work_d[slot]);
        s.y[slot] = rotated_offset_y(s.work_b[slot], s.work_a[slot], 0, s.work_d[slot]);
        break;
    }
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
