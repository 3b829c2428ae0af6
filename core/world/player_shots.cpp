/*
 * Holds the player-shot table and its per-band high-water marks, resets one slot at a time, and
 * answers two queries: a coarse box search for flying shots near a point, and a target offer that
 * a seeking shot keeps or drops by its seek mode.
 */
#include "core/world/player_shots.h"

#include <cstdint>
#include <cstring>

PlayerShotTable player_shots;
// Band 0 starts empty at slot 0 and band 1 at slot 100, the same values reset_stage_objects gives
// them.
short player_shot_high_water[2] = {0, player_shot_band_1_start};
uint8_t emp_active;

void clear_player_shot(short slot)
{
    // A slot outside 0-255, such as -1, changes nothing.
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
    for (int i = 0; i < player_shot_circles; ++i) {
        // A radius of -1 ends the circle list at its first entry, so a cleared slot has no hit
        // circles.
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
    s.scale[slot] = 100;
    s.muzzle_scale[slot] = 0;
    s.param_a[slot] = 0;
    s.param_c[slot] = 0;
    s.param_b[slot] = 0;
    s.work_a[slot] = 0;
    s.work_b[slot] = 0;
    s.work_c[slot] = 0;
    s.work_d[slot] = 0;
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

// GCC's -O2 cost model leaves the mask loop scalar; this one loop is worth
// vectors, and four doubles wide where the processor has them.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("vect-cost-model=dynamic"), target_clones("avx2", "default")))
#endif
int find_shots_near(double x, double y, double reach, int first, int end, short* slots)
{
    if (first < 0)
        first = 0;
    if (end > PLAYER_SHOT_CAPACITY)
        end = PLAYER_SHOT_CAPACITY;
    const PlayerShotTable& s = player_shots;
    // a branch-free pass the compiler can vectorise, then the few survivors,
    // eight mask bytes at a time
    alignas(8) unsigned char near[PLAYER_SHOT_CAPACITY] = {};
    for (int i = first; i < end; ++i) {
        double r = reach + s.rough_radius[i];
        double dx = x - s.x[i];
        double dy = y - s.y[i];
        // Bitwise & keeps the pass branch-free; each byte is 0 or 1, and bytes outside
        // first..end-1 stay 0 from the initialiser.
        near[i] = (dx < r) & (dx > -r) & (dy < r) & (dy > -r) & (s.state[i] == 2);
    }
    int count = 0;
    // Blocks start at first rounded down to 8: first 3 scans from 0, where slots 0-2 read 0. As
    // 256 is a multiple of 8, no block reads past the mask.
    for (int block = first & ~7; block < end; block += 8) {
        std::uint64_t word;
        std::memcpy(&word, near + block, sizeof word);
        if (word == 0)
            continue;
        for (int i = block; i < block + 8; ++i) {
            // Every index of a nonzero block is written but count grows only for near ones, so far
            // indices are overwritten; the write index never exceeds the slot, so a 256-entry
            // buffer suffices.
            slots[count] = static_cast<short>(i);
            count += near[i];
        }
    }
    return count;
}

namespace {

constexpr short seek_first_point = 1;
constexpr short seek_nearest_point = 2;
constexpr short search_down = 256;
constexpr short search_up = 768;
constexpr double search_start_distance = 16;

}  // namespace

void record_shot_hit_point(short slot, double px, double py)
{
    if (slot < 0 || slot >= PLAYER_SHOT_CAPACITY) return;
    PlayerShotTable& s = player_shots;
    short mode = s.seek_mode[slot];
    if (mode == seek_first_point || mode == seek_nearest_point) {
        // homing shots look only on odd frames of their own count
        if (s.counter[slot] % 2 == 0) return;
        if (mode == seek_first_point) {
            s.seek_x[slot] = px;
            s.seek_y[slot] = py;
            s.seek_mode[slot] = seek_nearest_point;
            return;
        }
        double x = s.x[slot], y = s.y[slot];
        double kept = (s.seek_x[slot] - x) * (s.seek_x[slot] - x) + (s.seek_y[slot] - y) * (s.seek_y[slot] - y);
        double offered = (px - x) * (px - x) + (py - y) * (py - y);
        // Squared distances order like distances; a tie keeps the earlier point.
        if (offered < kept) {
            s.seek_x[slot] = px;
            s.seek_y[slot] = py;
        }
        return;
    }
    if (mode != search_down && mode != search_up) return;
    // Mode 256 takes only points whose y is at least the shot's, mode 768 only points whose y is
    // at most it.
    if (mode == search_down ? py < s.y[slot] : py > s.y[slot]) return;
    if (s.param_b[slot] < search_start_distance) return;
    double x0 = s.x[slot], x1 = s.x[slot] + s.vx[slot];
    // The point's x must fall within this frame's horizontal step: x 100 with vx -6 accepts 94 to
    // 100.
    if (px < (x0 < x1 ? x0 : x1) || px > (x0 < x1 ? x1 : x0)) return;
    s.seek_x[slot] = px;
    s.seek_y[slot] = py;
    // Mode 0 ends the search, so later offers are ignored.
    s.seek_mode[slot] = 0;
}
