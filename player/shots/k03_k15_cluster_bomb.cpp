// Robot 4's omega weapon: the cluster bomb bursts at the top of its arc into
// sixteen fragments, each of which bursts into a blast where it ends.
#include "core/sound/sound_effects.h"
#include "player/shots/shot_members.h"
#include "player/shots/shots.h"

namespace {

const ShotStart bomb_start = {5.6, {{9, 0, 0}}, 0, 68, 128, 128, 1, 33};
constexpr short throw_right = 832;         // steeply up and forward
constexpr short throw_left = 704;
// single-precision 0.09 and 0.045, as the game has them
constexpr double bomb_gravity = 0.09000000357627869;
constexpr double fragment_gravity = 0.04500000178813934;
constexpr int fragment_count = 16;

const ShotStart fragment_start = {0, {{4, 0, 0}}, 0, 100, 128, 128, 1, -1};
constexpr short blast_marker = 100;        // param_a from here on: the fragment is a blast
constexpr int blast_sound = 34;
constexpr int blast_tick = 3;
constexpr int blast_frames = 24;
constexpr int blast_last_picture = 8;
constexpr double blast_scale_step = 10;
constexpr double blast_scale = 100;

// The fragment's index n arrives in param_a and sets its speed to n*0.4-1.2: fragment 0 flies
// backwards along its heading at 1.2, fragment 3 starts at about 0, fragment 15 leaves at 4.8.
// Vertical velocity is cut to a twelfth, so the sixteen spread mostly sideways.
void start_fragment(short slot)
{
    PlayerShotTable& s = player_shots;
    ShotStart start = fragment_start;
    // the sixteen leave the top of the arc at -1.2, -0.8, ..., 4.8 px per frame
    start.speed = s.param_a[slot] * 0.4 - 1.2;
    start_shot(slot, start);
    int h = reduce_angle(s.heading[slot]);
    s.vx[slot] = s.speed[slot] * cos_table[h];
    s.vy[slot] = s.speed[slot] * sin_table[h] / 12;
    s.frame[slot] = 0;
    s.age[slot] = 100;
    s.scale[slot] = 100;
}

// Reuses the fragment's own slot as a blast; state 2 set last sends the next update to the blast
// branch, with param_c counting from 0 and the picture at 1.
void start_blast(short slot)
{
    PlayerShotTable& s = player_shots;
    s.view_margin[slot] = -1;
    s.counter[slot] = 0;
    s.scale[slot] = 50;
    s.ends_on_hit[slot] = 0;
    s.can_hit[slot] = 1;
    s.blend_mode[slot] = blend_additive;
    s.blend_value[slot] = 255;
    s.circle_radius[slot][0] = 32;
    s.rough_radius[slot] = 96;
    s.work_a[slot] = blast_scale_step;
    s.work_b[slot] = blast_scale;
    s.age[slot] = 100;
    s.angle[slot] = 0;
    request_sound(blast_sound);
    s.frame[slot] = 1;
    s.param_c[slot] = 0;
    s.damage[slot] = 75;
    s.state[slot] = 2;
}

}  // namespace

void update_shot_k03_cluster_bomb(short slot)
{
    PlayerShotTable& s = player_shots;
    switch (s.state[slot]) {
    case 1: {
        start_shot(slot, bomb_start);
        // A launch angle below 256 picks throw_right, anything else throw_left.
        s.heading[slot] = s.angle[slot] < 256 ? throw_right : throw_left;
        int h = s.heading[slot];
        s.vx[slot] = s.speed[slot] * cos_table[h];
        s.vy[slot] = s.speed[slot] * sin_table[h] * 0.5;
        break;
    }
    case 2: {
        // vy is kept from before gravity so the one frame where it turns from negative to zero or
        // above is caught; that is the top of the arc, and it moves the bomb to state 3.
        double rising = s.vy[slot];
        s.vy[slot] += bomb_gravity;
        move_by_velocity(slot);
        s.angle[slot] = direction_of_velocity(slot);
        // param_b totals the distance flown, one speed per frame.
        s.param_b[slot] += s.speed[slot];
        if (rising < 0 && s.vy[slot] >= 0) s.state[slot] = 3;
        break;
    }
    case 3:
        // State 3 runs every frame until the vanish ends, so param_a set to 1 makes the sixteen
        // spawn only once. Each takes the first free slot from band 1 up; with none free, that
        // fragment is not made.
        if (s.param_a[slot] != 1) {
            s.param_a[slot] = 1;
            for (short n = 0; n < fragment_count; ++n) {
                short f = first_free_shot_slot(player_shot_band_1_start, PLAYER_SHOT_CAPACITY);
                if (f >= 0) spawn_player_shot(f, shot_cluster_blast, s.angle[slot], n, 0, s.x[slot], s.y[slot]);
            }
        }
        run_standard_vanish(slot);
        break;
    default: break;
    }
}

void update_shot_k15_cluster_blast(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.param_a[slot] < blast_marker) {
        switch (s.state[slot]) {
        case 1: start_fragment(slot); break;
        case 2:
            s.vy[slot] += fragment_gravity;
            move_by_velocity(slot);
            s.angle[slot] = direction_of_velocity(slot);
            break;
        case 3:
            // a hit, a wall or the view: it bursts in its own slot
            s.state[slot] = 1;
            // Back in state 1 with the marker set, the next update takes the blast branch and
            // calls start_blast.
            s.param_a[slot] = blast_marker;
            s.ends_on_hit[slot] = 0;
            s.pending_state[slot] = 0;
            break;
        default: break;
        }
        return;
    }
    if (s.state[slot] == 1) {
        start_blast(slot);
        return;
    }
    if (s.state[slot] != 2) return;
    // param_c counts blast frames from 1. The picture steps every third frame: 2 at frame 3, then
    // 3 at 6, up to 8 at 21, where it holds. can_hit is cleared each frame and set again only as
    // the picture turns to 2. The slot is freed at frame 25; scale climbs from 50 by 10 to reach
    // 100 at frame 5.
    ++s.param_c[slot];
    s.can_hit[slot] = 0;
    if (s.param_c[slot] % blast_tick == 0 && s.frame[slot] < blast_last_picture) {
        ++s.frame[slot];
        if (s.frame[slot] == 2) s.can_hit[slot] = 1;
    }
    if (s.param_c[slot] > blast_frames) free_shot(slot);
    s.scale[slot] = step_toward(s.scale[slot], blast_scale, blast_scale_step);
}
