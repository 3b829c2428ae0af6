// Robot 2's omega weapon: a barrier around the robot that sets every enemy
// it touches burning (it deals no damage of its own and breaks no tiles).
#include "core/sound/sound_effects.h"
#include "core/world/player_state.h"
#include "player/shots/shot_members.h"

namespace {

constexpr int barrier_weapon = 5;
constexpr short barrier_radius = 192;
constexpr int barrier_sound = 36;
constexpr short barrier_burn = 360;
constexpr int brightening_frames = 32;
constexpr int blend_step = 8;
constexpr int barrier_frames = 63;
constexpr int picture_ticks = 4;
constexpr int last_picture = 7;

}  // namespace

void update_shot_k12_barrier(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        s.circle_radius[slot][0] = barrier_radius;
        s.circle_offset_x[slot][0] = 0;
        s.circle_offset_y[slot][0] = 0;
        s.circle_multiplier[slot][0] = 0.0;
        s.damage[slot] = 0;
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = barrier_radius;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 1;
        s.blend_mode[slot] = blend_additive;
        s.blend_value[slot] = 0;
        request_sound(barrier_sound);
        s.counter[slot] = 0;
        s.scale[slot] = 100;
        s.frame[slot] = 0;
        s.age[slot] = 100;
        s.burn[slot] = barrier_burn;
        s.state[slot] = 2;
        break;
    case 2: {
        // Blend climbs by 8 from 0 to 255 over the first 32 frames, then falls back by 8 toward 0.
        int goal = s.counter[slot] <= brightening_frames ? 255 : 0;
        s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], goal, blend_step));
        // It ends when the robot has no hit points, past frame 63, or when weapon slot 1 no longer
        // holds weapon 5; otherwise the picture cycles 0 to 7 every fourth frame.
        if (current_robot_hp() < 1 || s.counter[slot] > barrier_frames || player.weapon_type[1] != barrier_weapon) {
            s.state[slot] = 3;
        } else if (s.counter[slot] % picture_ticks == 0) {
            ++s.frame[slot];
            if (s.frame[slot] > last_picture) s.frame[slot] = 0;
        }
        break;
    }
    case 3:
        run_standard_vanish(slot);
        // A finished vanish (state 0) takes one off the live omega count, never below 0; returning
        // skips the move below.
        if (s.state[slot] == 0 && player.live_omega_count > 0) --player.live_omega_count;
        return;
    default: return;
    }
    // In states 1 and 2 the barrier is put on the robot each frame.
    s.x[slot] = player.player_x;
    s.y[slot] = player.player_y;
}
