/*
 * Holds the table of player shots, the start mark of each of the two shot bands and the EMP flag.
 * clear_player_shot returns one slot to its idle defaults field by field, so a slot reused for a
 * new shot carries nothing over. The defaults are not all zero: hit flags are 1, scale 100 and
 * circle radii -1, and shot code such as the napalm blast overwrites them when it starts.
 */
#include "player/player_shots.h"

PlayerShotTable player_shots;
// Band 0 begins at slot 0, and band 1 at player_shot_band_1_start.
short player_shot_high_water[2] = {0, player_shot_band_1_start};
uint8_t emp_active;

void clear_player_shot(short slot)
{
    // A slot outside the table is ignored.
    if (slot < 0 || slot >= PLAYER_SHOT_CAPACITY)
        return;
    PlayerShotTable& s = player_shots;
    s.state[slot] = 0;
    s.pending_state[slot] = 0;
    s.kind[slot] = 0;
    s.x[slot] = 0;
    s.y[slot] = 0;
    s.heading[slot] = 0;
    s.angle[slot] = 0;
    s.damage[slot] = 0;
    s.speed[slot] = 0;
    s.vx[slot] = 0;
    s.vy[slot] = 0;
    // Every circle gets radius -1 and multiplier 1.0; a shot that uses circles sets its own, as
    // the napalm blast does for circle 0.
    for (int i = 0; i < player_shot_circles; ++i) {
        s.circle_radius[slot][i] = -1;
        s.circle_offset_x[slot][i] = 0;
        s.circle_offset_y[slot][i] = 0;
        s.circle_multiplier[slot][i] = 1.0;
    }
    s.terrain_half_width[slot] = 2;
    s.terrain_half_height[slot] = 2;
    s.view_margin[slot] = 0;
    s.rough_radius[slot] = 0;
    s.counter[slot] = 0;
    s.frame[slot] = 0;
    s.blend_mode[slot] = 0;
    s.blend_value[slot] = 0;
    // A scale of 100 is size 1; the napalm blast stores its size factor times 100 here.
    s.scale[slot] = 100;
    s.muzzle_scale[slot] = 0;
    s.param_a[slot] = 0;
    s.param_c[slot] = 0;
    s.param_b[slot] = 0;
    s.work_a[slot] = 0;
    s.work_b[slot] = 0;
    s.work_c[slot] = 0;
    s.work_d[slot] = 0;
    // By default a shot can hit and ends when it hits.
    s.ends_on_hit[slot] = 1;
    s.can_hit[slot] = 1;
    s.spawn_x[slot] = 0;
    s.spawn_y[slot] = 0;
    s.spawn_angle[slot] = 0;
    s.age[slot] = 0;
    s.vanish_started[slot] = 0;
    s.beam_width[slot] = 0;
    s.beam[slot] = 0;
    for (int i = 0; i < 2; ++i) {
        s.beam_length[slot][i] = 0;
        // Beam ends start far off the map rather than at the origin.
        s.end_x[slot][i] = -999999.0;
        s.end_y[slot][i] = -999999.0;
        s.block_offset_x[slot][i] = 0;
    }
    s.seek_mode[slot] = 0;
    s.seek_x[slot] = 0;
    s.seek_y[slot] = 0;
    s.kill_through[slot] = 0;
    s.block_hp[slot] = 0;
    s.glow[slot] = 0;
    s.block_radius[slot] = 0;
    s.mirror[slot] = 0;
    s.burn[slot] = 0;
    s.group[slot] = 0;
}
