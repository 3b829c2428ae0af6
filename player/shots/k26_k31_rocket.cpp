// Robot 11's main weapon: a rocket that bursts into eight rolling shots,
// which spin out from the burst point in a widening ring and fade.
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

const ShotStart rocket_start = {8.0, {{4, -3, 0}, {4, 3, 0}}, 0, 90, 64, 48, 1, 26};
// Eight ring places 128 apart on the 1024 circle, starting from 64.
constexpr short rolling_orbits[] = {64, 192, 320, 448, 576, 704, 832, 960};

const ShotStart rolling_start = {4.8, {{12, 0, 0}}, 7, 60, 128, 16, 0, 27};
constexpr int rolling_full_frames = 40;
constexpr int rolling_fade = 64;
constexpr double rolling_radius = 96;
constexpr double rolling_growth = 3.2;
constexpr double rolling_orbit_step = 32;
constexpr int rolling_spin = 128;

}  // namespace

void update_shot_k31_rocket(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, rocket_start);
        s.param_b[slot] = 0;
        // param_a marks whether the burst has happened.
        s.param_a[slot] = 0;
        break;
    case 2: run_plain_pattern(slot); break;
    case 3:
        // The vanish state runs on several updates, but the flag lets the burst fire only on the
        // first.
        if (s.param_a[slot] != 1) {
            s.param_a[slot] = 1;
            for (short orbit : rolling_orbits) {
                // Each rolling shot looks for a free slot below band 1; when none is free, that
                // shot is skipped, so a burst can hold fewer than eight.
                short r = first_free_shot_slot(0, player_shot_band_1_start);
                if (r >= 0) spawn_player_shot(r, shot_rolling, s.angle[slot], orbit, 0, s.x[slot], s.y[slot]);
            }
        }
        run_standard_vanish(slot);
        break;
    default: break;
    }
}

void update_shot_k26_rolling(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1:
        start_shot(slot, rolling_start);
        // The heading snaps to 0 or 512 by its cosine's sign, which then sets the picture and
        // turning sense. Flight never calls move_by_velocity, so this velocity does not move the
        // shot.
        s.heading[slot] = cos_table[reduce_angle(s.heading[slot])] > 0 ? 0 : 512;
        set_velocity_along(slot, s.heading[slot]);
        s.work_d[slot] = s.param_a[slot];   // its place on the ring
        s.param_a[slot] = 0;
        s.param_c[slot] = 0;
        s.frame[slot] = s.vx[slot] <= 0 ? 5 : 4;
        s.angle[slot] = 0;
        s.blend_mode[slot] = blend_alpha;
        s.blend_value[slot] = 255;
        s.param_b[slot] = 0;
        s.work_a[slot] = 0;
        // work_b and work_c keep the burst point as the centre of the ring.
        s.work_b[slot] = s.x[slot];
        s.work_c[slot] = s.y[slot];
        break;
    case 2: {
        ++s.param_c[slot];
        // The shot stays at full strength for forty counts of param_c, then fades 255, 191, 127,
        // 63, 0 over four updates, and the vanish state begins.
        if (s.param_c[slot] > rolling_full_frames) {
            s.blend_value[slot] = static_cast<short>(step_toward_int(s.blend_value[slot], 0, rolling_fade));
            if (s.blend_value[slot] < 1) s.state[slot] = 3;
        }
        // The radius grows by 3.2 per update and reaches 96 after thirty updates.
        s.work_a[slot] = step_toward(s.work_a[slot], rolling_radius, rolling_growth);
        int sense = cos_table[reduce_angle(s.heading[slot])] > 0 ? 1 : -1;
        // The ring place moves 32 per update in the turning sense, so a full circle takes 32
        // updates.
        s.work_d[slot] = reduce_angle_double(s.work_d[slot] + rolling_orbit_step * sense);
        s.angle[slot] = static_cast<short>(reduce_angle(s.angle[slot] + rolling_spin * sense));
        // The position is set directly each update as the centre plus the radius at the ring
        // place.
        s.x[slot] = rotated_offset_x(s.work_b[slot], s.work_a[slot], 0, s.work_d[slot]);
        s.y[slot] = rotated_offset_y(s.work_c[slot], s.work_a[slot], 0, s.work_d[slot]);
        break;
    }
    case 3: run_standard_vanish(slot); break;
    default: break;
    }
}
