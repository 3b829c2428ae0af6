// Robot 0's omega weapon: the napalm bomb, lobbed up and forward, and the
// blast it leaves where it lands.
#include "core/sound/sound_effects.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

const ShotStart napalm_start = {4.8, {{9, 0, 0}}, 0, 80, 128, 128, 1, 30};
// With 1024 units to a turn, 896 and 640 are mirror images across the vertical, each 45 degrees
// off straight up.
constexpr short lob_right = 896;           // up and forward at 45 degrees
constexpr short lob_left = 640;
// single-precision 0.18, as the game has it
constexpr double napalm_gravity = 0.18000000715255737;
constexpr short blast_damage = 420;
constexpr double blast_size = 1.5;

constexpr int blast_sound = 31;
constexpr int blast_tick = 4;              // it hurts on its first frame and again on the fourth
constexpr int blast_frames = 32;
constexpr int blast_last_picture = 7;

}  // namespace

// The bomb has four states. State 1 sets it up and picks the lob side; state 2 flies it under
// gravity; state 3 drops a blast and moves to 4; state 4 runs the standard vanish.
void update_shot_k01_napalm(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, napalm_start);
        // An aim angle below 256 lobs to the right, and any other to the left.
        s.heading[slot] = s.angle[slot] < 256 ? lob_right : lob_left;
        set_velocity_along(slot, s.heading[slot]);
        break;
    case 2:
        s.frame[slot] = 4;
        s.vy[slot] += napalm_gravity;
        move_by_velocity(slot);
        // The angle follows the velocity, so the picture tilts along the arc.
        s.angle[slot] = direction_of_velocity(slot);
        break;
    case 3: {
        // The blast goes in band 1. If that band is full, no blast appears, but the bomb still
        // vanishes.
        short blast = first_free_shot_slot(player_shot_band_1_start, PLAYER_SHOT_CAPACITY);
        // The blast reads 420 as param_a (damage) and 1.5 as param_b (size), giving a rough radius
        // of 72, a scale of 150 and a circle radius of 54.
        if (blast >= 0) spawn_player_shot(blast, shot_napalm_blast, 0, blast_damage, blast_size, s.x[slot], s.y[slot]);
        s.state[slot] = 4;
        break;
    }
    case 4: run_standard_vanish(slot); break;
    default: break;
    }
}

void update_shot_k02_napalm_blast(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = s.param_b[slot] * 48;
        s.scale[slot] = s.param_b[slot] * 100;
        s.counter[slot] = 0;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 1;
        s.frame[slot] = 0;
        s.circle_radius[slot][0] = static_cast<short>(s.param_b[slot] * 36);
        s.circle_offset_x[slot][0] = 0;
        s.circle_offset_y[slot][0] = 0;
        s.circle_multiplier[slot][0] = 1.0;
        s.age[slot] = 100;
        s.angle[slot] = 0;
        request_sound(blast_sound);
        s.damage[slot] = s.param_a[slot];
        // From here param_a counts frames rather than holding the damage.
        s.param_a[slot] = 0;   // from here it counts frames
        s.blend_mode[slot] = blend_additive;
        s.blend_value[slot] = 255;
        s.state[slot] = 2;
        return;
    }
    if (s.state[slot] != 2) return;
    ++s.param_a[slot];
    // Hits are off by default each frame and come back on only where the picture turns to frame 1.
    s.can_hit[slot] = 0;
    // The picture advances at counts 4, 8 ... 28 and stays at 7; the blast can hit on its setup
    // frame and at count 4.
    if (s.param_a[slot] % blast_tick == 0 && s.frame[slot] < blast_last_picture) {
        ++s.frame[slot];
        if (s.frame[slot] == 1) s.can_hit[slot] = 1;
    }
    // The blast is freed at count 33.
    if (s.param_a[slot] > blast_frames) free_shot(slot);
}
