// Robot 7's main weapon: a pair of shots flying side by side, one looking
// up and one down; when an enemy lies straight across its path a shot stops
// over it, winds up and shoots straight at it.
#include "player/shots/shot_members.h"

namespace {

const ShotStart search_start = {6.4, {{11, 0, 0}}, 78, 100, 96, 24, 1, 29};
constexpr short look_down = 256;
constexpr short look_up = 768;
constexpr short phase_flying = 0;
constexpr short phase_winding = 1;
constexpr short phase_striking = 2;
constexpr int wound_up_frame = 7;

}  // namespace

void update_shot_k08_search(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: {
        start_shot(slot, search_start);
        s.param_a[slot] = phase_flying;
        s.param_b[slot] = 0;
        s.kill_through[slot] = 1;
        s.frame[slot] = 4;
        bool looks_up = (s.kind[slot] == shot_search_a) == (s.angle[slot] == 0);
        s.param_c[slot] = s.seek_mode[slot] = looks_up ? look_up : look_down;
        break;
    }
    case 2:
        move_by_velocity(slot);
        if (s.param_a[slot] == phase_flying) {
            s.param_b[slot] += s.speed[slot];
            if (s.seek_mode[slot] != s.param_c[slot]) {
                s.param_a[slot] = phase_winding;
                s.vx[slot] = 0;
                s.vy[slot] = 0;
                s.counter[slot] = 0;
                s.x[slot] = s.seek_x[slot];
            }
        } else if (s.param_a[slot] == phase_winding) {
            if (s.counter[slot] % 2 == 0) ++s.frame[slot];
            if (s.frame[slot] == wound_up_frame) {
                s.param_a[slot] = phase_striking;
                s.heading[slot] = s.angle[slot] = s.param_c[slot];
                s.frame[slot] = 4;
                set_velocity_along(slot, s.heading[slot]);
            }
        }
        break;
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
