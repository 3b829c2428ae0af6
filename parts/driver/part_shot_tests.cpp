/*
 * Tests one live enemy part against the flying shots in the shared player_shots table and applies
 * any hit. test_part_against_shots walks two slot bands, drops shots not in state 2 and boxes out
 * far ordinary shots, then passes each survivor to test_shot. test_shot sends beams to test_beam,
 * which damages the part and cuts the beam at it. Other shots go to a per-circle test whose hit is
 * applied by take_hit, and seeking shots that miss go to offer_seek_points. The part's damage_mode
 * picks the paths: 0 is reached only by seeking shots, 1 by every path, and 2 or more only by
 * beams.
 */
#include "parts/driver/part_shot_tests.h"

#include <cmath>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"

namespace {

constexpr int flame_shot = 12;
constexpr int barrier_shot = 13;
constexpr int hit_flash_effect = 14;
constexpr short hit_flash_layer = 2;
constexpr short hit_flash_late_frame = 6;
constexpr short default_margin_extra = 64;

// Truncates toward zero, so -3.7 gives -3; values past the int range give 2147483647 when positive
// and 0 when negative or NaN.
int truncated_int(double v)
{
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v > 0 ? 2147483647 : 0;
    return static_cast<int>(v);
}

// The swept test moves the copied end point to where the beam meets the part, using the radius of
// the shot's first circle.
void test_beam(EnemyPart& p, short s)
{
    PlayerShotTable& t = player_shots;
    double end_x = t.end_x[s][1], end_y = t.end_y[s][1];
    int result = hit_test_enemy_part_swept(&end_x, &end_y, t.circle_radius[s][0], p, t.x[s], t.y[s]);
    // a part below -1 hit points lets beams pass
    if (result < -1 || t.can_hit[s] != 1) return;
    int before = p.hp;
    damage_enemy_part(p, t.damage[s]);
    // The beam stops at the part only if the part survives the damage or had -1 hit points; hp 10
    // against damage 4 cuts it, hp 3 against damage 4 lets it run on at full length.
    if (before == -1 || before > t.damage[s]) {
        t.end_x[s][1] = end_x;
        t.end_y[s][1] = end_y;
        // The beam length becomes the distance from the shot's origin to the new end.
        t.beam_length[s][1] = std::sqrt((end_x - t.x[s]) * (end_x - t.x[s]) + (end_y - t.y[s]) * (end_y - t.y[s]));
    }
}

// A box test: the shot is rejected when either axis distance, truncated, reaches the truncated sum
// of both rough radii.
bool rough_rejected(const EnemyPart& p, short s)
{
    const PlayerShotTable& t = player_shots;
    int r = truncated_int(t.rough_radius[s] + p.rough_radius);
    return truncated_int(std::fabs(t.x[s] - p.x)) >= r || truncated_int(std::fabs(t.y[s] - p.y)) >= r;
}

// Tests the shot's circles in order, each rotated by the shot's angle, and stops at the first zero
// radius or after player_shot_circles. It returns the first circle whose result is -1 or more,
// with that result in result, or -1.
int first_hitting_circle(const EnemyPart& p, short s, int& result)
{
    const PlayerShotTable& t = player_shots;
    // A negative view margin falls back to 64, otherwise the margin is truncated.
    short margin = t.view_margin[s] < 0 ? default_margin_extra : static_cast<short>(truncated_int(t.view_margin[s]));
    for (int c = 0; c < player_shot_circles && t.circle_radius[s][c] > 0; ++c) {
        double cx = rotated_offset_x(t.x[s], t.circle_offset_x[s][c], t.circle_offset_y[s][c], t.angle[s]);
        double cy = rotated_offset_y(t.y[s], t.circle_offset_x[s][c], t.circle_offset_y[s][c], t.angle[s]);
        // A part with negative hit points is tested with radius 0.
        short r = p.hp < 0 ? 0 : t.circle_radius[s][c];
        result = hit_test_enemy_part(r, p, nullptr, nullptr, nullptr, 0, margin, cx, cy);
        if (result >= -1) return c;
    }
    return -1;
}

void offer_seek_points(const EnemyPart& p, short s)
{
    // Hit points are the part's own in mode 1 and the owner's otherwise, so a part in any other
    // mode needs an owner.
    int hp = p.damage_mode == 1 ? p.hp : p.owner->hp;
    if (is_outside_view(p.x, p.y, p.rough_radius, 1.0)) return;
    for (int c = 0; c < enemy_part_circles && p.hit_radius[c] > 0 && hp > 0; ++c) {
        // The circle's x offset is mirrored when the part faces nonzero; y is measured from the
        // part's hit offset.
        double ox = p.facing != 0 ? -p.hit_x[c] : p.hit_x[c];
        double cx = rotated_offset_x(p.x, ox, p.hit_y[c], p.angle);
        double cy = rotated_offset_y(p.y + p.hit_offset_y, ox, p.hit_y[c], p.angle);
        if (!is_outside_view(cx, cy, p.hit_radius[c], 1.0)) record_shot_hit_point(s, cx, cy);
    }
}

void take_hit(EnemyPart& p, short s, int c, int before)
{
    PlayerShotTable& t = player_shots;
    // Damage is the shot's damage times this circle's multiplier, truncated: 10 times 1.5 gives
    // 15.
    int damage = truncated_int(t.damage[s] * t.circle_multiplier[s][c]);
    if (t.ends_on_hit[s] != 0) {
        // A kill-through shot goes on only when the hit result is not -1 and is at most the
        // damage. Otherwise the shot ends, at once only when the result is 0 or more.
        bool passes = t.kill_through[s] != 0 && before != -1 && before <= damage;
        if (!passes) {
            if (before >= 0) t.state[s] = 3;
            t.pending_state[s] = 3;
        }
        bool flame = t.kind[s] == flame_shot || t.kind[s] == barrier_shot;
        // Flame and barrier shots show the flash only every third frame.
        if (!flame || frame_counter % 3 == 0) {
            short effect = spawn_effect(hit_flash_effect, 0, t.x[s], t.y[s], 0, 0, hit_flash_layer, 1.0);
            if (effect >= 0) effect_table[effect].frame = before >= 0 ? hit_flash_late_frame : 0;
        }
    }
    damage_enemy_part(p, damage);
    // Burn is raised to the shot's burn and never lowered here.
    if (p.burn < t.burn[s]) p.burn = t.burn[s];
}

void test_shot(EnemyPart& p, short s)
{
    const PlayerShotTable& t = player_shots;
    if (t.state[s] != 2) return;
    if (p.damage_mode == 0 && t.seek_mode[s] == 0) return;
    if (t.beam[s] && p.damage_mode >= 1) {
        test_beam(p, s);
        return;
    }
    if (t.can_hit[s] != 1) return;
    // Beams have already returned, so only shots that neither seek nor belong to a group take the
    // box test.
    if (t.seek_mode[s] == 0 && t.group[s] == 0 && rough_rejected(p, s)) return;
    int before = no_hit;
    // Starts at no_hit, so a part not in mode 1 never takes a circle hit.
    int c = p.damage_mode == 1 ? first_hitting_circle(p, s, before) : -1;
    if (c >= 0) {
        take_hit(p, s, c, before);
        return;
    }
    if (p.seekable == 1 && t.seek_mode[s] != 0 && p.damage_mode < 2) offer_seek_points(p, s);
}

}  // namespace

void test_part_against_shots(EnemyPart& p)
{
    // The first band runs from slot 0 to the lower of its high-water mark and the second band's
    // start. The second runs from its start to the lower of its mark and the capacity, and is
    // empty when its mark is at or below its start.
    int first_end = player_shot_high_water[0];
    int second_end = player_shot_high_water[1];
    if (first_end > player_shot_band_1_start) first_end = player_shot_band_1_start;
    if (second_end > PLAYER_SHOT_CAPACITY) second_end = PLAYER_SHOT_CAPACITY;
    const PlayerShotTable& t = player_shots;
    // parts whose hits count on the owner only offer points to seeking shots
    bool seekers_only = p.damage_mode == 0;
    for (int band = 0; band < 2; ++band) {
        // the second band starts at its own first slot whatever the first band's level
        int i = band == 0 ? 0 : player_shot_band_1_start;
        int end = band == 0 ? first_end : second_end;
        for (; i < end; ++i) {
            if (t.state[i] != 2) continue;
            if (seekers_only && t.seek_mode[i] == 0) continue;
            // the rough test of ordinary shots, before any other work: |d| >= R
            // for a whole R is trunc(|d|) >= R
            bool ordinary = !t.beam[i] && t.seek_mode[i] == 0 && t.group[i] == 0;
            if (ordinary) {
                double reach = std::trunc(t.rough_radius[i] + p.rough_radius);
                if (std::fabs(t.x[i] - p.x) >= reach || std::fabs(t.y[i] - p.y) >= reach) continue;
            }
            test_shot(p, static_cast<short>(i));
        }
    }
}
