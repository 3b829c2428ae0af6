// A heavy projectile against the player's shots: beams by their segment
// (a surviving projectile cuts the beam), other shots by their circles.
#include <algorithm>
#include <cmath>

#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/world/player_shots.h"

namespace {

constexpr int hit_sound = se_enemy_hit;
constexpr int spark_kind = 14;
constexpr short spark_frame_alive = 6;
// The barrier and the flame make no spark.
constexpr int quiet_kind_a = 12;
constexpr int quiet_kind_b = 13;

// A negative hp makes the projectile immune here, unlike the pool's own copy of this step.
void lose_hit_points(HeavyProjectile& h, int amount)
{
    if (h.hp < 0)
        return;
    h.hp -= amount;
    if (h.hp <= 0)
        h.state = heavy_ending;
    else
        request_sound(hit_sound);
}

// Tests the segment from the shot to its second end point against each circle in view, stopping at
// the first circle whose radius is 0 or less. end_x and end_y are handed to segment_touches_circle
// by pointer, and the hp before the first touch is kept.
void test_beam(HeavyProjectile& h, int i)
{
    PlayerShotTable& s = player_shots;
    double end_x = s.end_x[i][1];
    double end_y = s.end_y[i][1];
    bool touched = false;
    int hp_before = 0;
    for (int k = 0; k < heavy_projectile_circles && h.hit_radius[k] > 0; ++k) {
        double cx = rotated_offset_x(h.x, h.hit_x[k], h.hit_y[k], h.sprite_angle);
        double cy = rotated_offset_y(h.y, h.hit_x[k], h.hit_y[k], h.sprite_angle);
        if (is_outside_view(cx, cy, h.hit_radius[k], 1.0))
            continue;
        if (segment_touches_circle(&end_x, &end_y, s.x[i], s.y[i], cx, cy, s.circle_radius[i][0] + h.hit_radius[k]) &&
            !touched) {
            touched = true;
            hp_before = h.hp;
        }
    }
    // An hp below -1 leaves both the projectile and the beam alone, as does a shot whose can_hit
    // is not 1.
    if (!touched || hp_before < -1 || s.can_hit[i] != 1)
        return;
    lose_hit_points(h, s.damage[i]);
    // a projectile destroyed by this hit does not cut the beam
    if (hp_before == -1 || hp_before > s.damage[i]) {
        s.end_x[i][1] = end_x;
        s.end_y[i][1] = end_y;
        double dx = end_x - s.x[i];
        double dy = end_y - s.y[i];
        s.beam_length[i][1] = std::sqrt(dx * dx + dy * dy);
    }
}

void test_shot(HeavyProjectile& h, int i)
{
    PlayerShotTable& s = player_shots;
    if (h.state != heavy_flying || s.can_hit[i] != 1)
        return;
    // Shots that do not seek and are in group 0 must first pass a box test using the truncated sum
    // of their rough_radius and the projectile's cull_margin.
    if (s.seek_mode[i] == 0 && s.group[i] == 0) {
        double size = trunc_toward_zero(s.rough_radius[i] + h.cull_margin);
        if (std::fabs(s.x[i] - h.x) >= size || std::fabs(s.y[i] - h.y) >= size)
            return;
    }
    int result = -99;
    int first = -1;
    // The loop ends at the first unused circle. result keeps the last touching circle's value and
    // first the index of the first touch; a shot that ends on hit stops at its first touch.
    for (int k = 0; k < player_shot_circles && s.circle_radius[i][k] > 0; ++k) {
        double cx = rotated_offset_x(s.x[i], s.circle_offset_x[i][k], s.circle_offset_y[i][k], s.angle[i]);
        double cy = rotated_offset_y(s.y[i], s.circle_offset_x[i][k], s.circle_offset_y[i][k], s.angle[i]);
        int r = hit_test_heavy_projectile(s.circle_radius[i][k], h, nullptr, nullptr, nullptr, cx, cy);
        if (r < -1)
            continue;
        result = r;
        if (first < 0)
            first = k;
        if (s.ends_on_hit[i] != 0)
            break;
    }
    // On a miss, a seeking shot records the projectile as its target point when it is in view and
    // has hit points.
    if (first < 0) {
        if (s.seek_mode[i] != 0 && !is_outside_view(h.x, h.y, h.cull_margin, 1.0) && h.hp > 0)
            record_shot_hit_point(static_cast<short>(i), h.x, h.y);
        return;
    }
    // Damage 10 with a multiplier of 1.5 gives 15, truncated toward zero.
    int dealt = static_cast<int>(trunc_toward_zero(s.damage[i] * s.circle_multiplier[i][first]));
    if (s.ends_on_hit[i] != 0) {
        // a blocking shot outlasts a weak projectile
        bool outlasts = s.kill_through[i] != 0 && result != -1 && result <= dealt;
        if (!outlasts) {
            s.pending_state[i] = 3;
            // Against a projectile with negative hp, only the pending state is set.
            if (h.hp >= 0)
                s.state[i] = 3;
        }
    }
    if (s.kind[i] != quiet_kind_a && s.kind[i] != quiet_kind_b) {
        short slot = spawn_effect(spark_kind, 0, s.x[i], s.y[i], 0, 0, 2, 1.0);
        // The spark starts at frame 6 against a projectile with non-negative hp, and at 0
        // otherwise.
        if (slot >= 0)
            effect_table[slot].frame = h.hp >= 0 ? spark_frame_alive : 0;
    }
    lose_hit_points(h, dealt);
    // The burn keeps the longer of the two counts.
    h.burn = std::max(h.burn, s.burn[i]);
}

}  // namespace

// Walks both bands as find_blocking_drills does, testing only shots in state 2.
void hit_heavy_projectile_with_shots(HeavyProjectile& h)
{
    const PlayerShotTable& s = player_shots;
    int ends[2] = {std::min<int>(player_shot_high_water[0], PLAYER_SHOT_CAPACITY),
                   std::min<int>(player_shot_high_water[1], PLAYER_SHOT_CAPACITY)};
    int starts[2] = {0, player_shot_band_1_start};
    for (int band = 0; band < 2; ++band) {
        for (int i = starts[band]; i < ends[band]; ++i) {
            if (s.state[i] != 2)
                continue;
            // A shot with beam equal to 1 is tested by its segment, and every other shot by its
            // circles.
            if (s.beam[i] == 1)
                test_beam(h, i);
            else
                test_shot(h, i);
        }
    }
}
