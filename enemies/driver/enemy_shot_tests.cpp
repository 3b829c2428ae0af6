#include "enemies/driver/enemy_shot_tests.h"

#include <cmath>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/hit_circle.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"

namespace {

constexpr int flame_shot = 12;
constexpr int barrier_shot = 13;
constexpr int class_3_proof_shot = 17;     // never hits an enemy of collision class 3
constexpr int hit_flash_effect = 14;
constexpr short hit_flash_layer = 2;
constexpr short hit_flash_late_frame = 6;  // the flash of a damaging hit starts late
constexpr short default_margin_extra = 64;

// trunc of a double that a broken value must not turn into undefined behaviour
int truncated_int(double v)
{
    if (!(v > -2147483648.0 && v < 2147483648.0)) return v > 0 ? 2147483647 : 0;
    return static_cast<int>(v);
}

bool quick_rejected(const Enemy& e, short s)
{
    const PlayerShotTable& t = player_shots;
    short r = static_cast<short>(truncated_int(t.rough_radius[s] + e.rough_radius));
    return truncated_int(std::fabs(t.x[s] - e.x)) >= r || truncated_int(std::fabs(t.y[s] - e.y)) >= r;
}

void test_beam(Enemy& e, short s)
{
    PlayerShotTable& t = player_shots;
    double end_x = t.end_x[s][1], end_y = t.end_y[s][1];
    short r = e.solid ? 0 : t.circle_radius[s][0];
    int result = hit_test_enemy_swept(&end_x, &end_y, r, e, t.x[s], t.y[s]);
    if (result < -1 || t.can_hit[s] != 1) return;
    damage_enemy(e, t.damage[s]);
    // a beam that kills passes on; one that leaves the enemy standing stops at it
    if (result == -1 || result > t.damage[s]) {
        t.end_x[s][1] = end_x;
        t.end_y[s][1] = end_y;
        t.beam_length[s][1] = std::sqrt((end_x - t.x[s]) * (end_x - t.x[s]) + (end_y - t.y[s]) * (end_y - t.y[s]));
    }
}

// The first circle of the shot that hits: its index, and the enemy's hit
// points before the damage in result; -1 when none hits.
int first_hitting_circle(const Enemy& e, short s, int& result)
{
    const PlayerShotTable& t = player_shots;
    short margin = t.view_margin[s] < 0 ? default_margin_extra : static_cast<short>(truncated_int(t.view_margin[s]));
    for (int c = 0; c < player_shot_circles && t.circle_radius[s][c] > 0; ++c) {
        double cx = rotated_offset_x(t.x[s], t.circle_offset_x[s][c], t.circle_offset_y[s][c], t.angle[s]);
        double cy = rotated_offset_y(t.y[s], t.circle_offset_x[s][c], t.circle_offset_y[s][c], t.angle[s]);
        result = hit_test_enemy(t.circle_radius[s][c], e, nullptr, 1, nullptr, nullptr, nullptr, 0, margin, cx, cy);
        // later circles of a shot that goes on would change nothing
        if (result >= -1) return c;
    }
    return -1;
}

void end_or_pass(Enemy& e, short s, int result, int damage)
{
    PlayerShotTable& t = player_shots;
    bool passes = t.kill_through[s] != 0 && result != -1 && result <= damage;
    if (!passes) {
        if (e.hp >= 0) t.state[s] = 3;
        t.pending_state[s] = 3;
    }
    bool flame = t.kind[s] == flame_shot || t.kind[s] == barrier_shot;
    if (flame && frame_counter % 3 != 0) return;
    short effect = spawn_effect(hit_flash_effect, 0, t.x[s], t.y[s], 0, 0, hit_flash_layer, 1.0);
    if (effect >= 0) effect_table[effect].frame = e.hp >= 0 ? hit_flash_late_frame : 0;
}

// How far from the enemy's centre its body and listed parts can be hit, on
// each axis: a bound no hit test can reach past, so that skipping a shot
// beyond it changes nothing.
struct Reach {
    double x, y;
};

Reach reach_of_enemy_and_parts(const Enemy& e)
{
    Reach r{e.rough_radius, e.rough_radius};
    const short* lists[2] = {e.part_list_1.data(), e.part_list_2.data()};
    int counts[2] = {e.part_count_1, e.part_count_2};
    const int sizes[2] = {enemy_part_list_1_size, enemy_part_list_2_size};
    for (int l = 0; l < 2; ++l) {
        int count = counts[l] < sizes[l] ? counts[l] : sizes[l];
        for (int i = 0; i < count; ++i) {
            int slot = lists[l][i];
            if (slot < 0 || slot >= enemy_part_capacity) continue;
            const EnemyPart& p = enemy_part_table[slot];
            double px = std::fabs(p.x - e.x) + p.rough_radius, py = std::fabs(p.y - e.y) + p.rough_radius;
            if (!(px < 1e9) || !(py < 1e9)) return {1e18, 1e18};
            if (px > r.x) r.x = px;
            if (py > r.y) r.y = py;
        }
    }
    return r;
}

// The farthest any circle of the shot reaches from the shot's position.
double reach_of_shot(short s)
{
    const PlayerShotTable& t = player_shots;
    double reach = 0;
    for (int c = 0; c < player_shot_circles && t.circle_radius[s][c] > 0; ++c) {
        double r = std::fabs(t.circle_offset_x[s][c]) + std::fabs(t.circle_offset_y[s][c]) + t.circle_radius[s][c];
        if (r > reach) reach = r;
    }
    return reach;
}

bool beyond_reach(const Enemy& e, const Reach& r, short s)
{
    const PlayerShotTable& t = player_shots;
    double shot = reach_of_shot(s) + 2;  // slack for the tests' truncations
    return std::fabs(t.x[s] - e.x) >= r.x + shot || std::fabs(t.y[s] - e.y) >= r.y + shot;
}

void test_circles(Enemy& e, short s, const Reach& reach)
{
    PlayerShotTable& t = player_shots;
    if (e.state != enemy_live || t.can_hit[s] != 1) return;
    if (t.seek_mode[s] == 0 && t.group[s] == 0) {
        if (!e.far_parts && quick_rejected(e, s)) return;
        // a shot that cannot reach the body or any part hits nothing here
        if (beyond_reach(e, reach, s)) return;
    }
    int result = no_hit;
    int c = first_hitting_circle(e, s, result);
    if (c < 0) {
        bool in_view = !is_outside_view(e.x, e.y, e.rough_radius, e.depth);
        if (in_view && e.hp > 0 && e.solid == 0 && t.seek_mode[s] != 0) offer_enemy_seek_points(e, s);
        return;
    }
    int damage = truncated_int(t.damage[s] * t.circle_multiplier[s][c]);
    if (t.ends_on_hit[s] != 0) end_or_pass(e, s, result, damage);
    if (e.shot_group_guard == 0 || e.shot_group_guard != t.group[s]) damage_enemy(e, damage);
    if (e.burn < t.burn[s]) e.burn = t.burn[s];
}

bool offer_circle(const Enemy& e, short shot, int c)
{
    double ox = e.facing != 0 ? -e.hit_x[c] : e.hit_x[c];
    double cx = rotated_offset_x(e.x, ox, e.hit_y[c], e.angle);
    double cy = rotated_offset_y(e.y + e.hit_y_offset, ox, e.hit_y[c], e.angle);
    if (is_outside_view(cx, cy, e.hit_radius[c], 1.0)) return false;
    record_shot_hit_point(shot, cx, cy);
    return true;
}

}  // namespace

void offer_enemy_seek_points(const Enemy& e, short shot)
{
    int h = e.homing_circle;
    if (h >= 0 && h < enemy_circles && e.hit_radius[h] > 0 && offer_circle(e, shot, h)) return;
    for (int c = 0; c < enemy_circles && e.hit_radius[c] >= 0; ++c) offer_circle(e, shot, c);
}

void test_enemy_against_shots(Enemy& e)
{
    const PlayerShotTable& t = player_shots;
    Reach reach = reach_of_enemy_and_parts(e);
    int first_end = player_shot_high_water[0];
    int second_end = player_shot_high_water[1];
    if (first_end > player_shot_band_1_start) first_end = player_shot_band_1_start;
    if (second_end > PLAYER_SHOT_CAPACITY) second_end = PLAYER_SHOT_CAPACITY;
    for (int i = 0; i < second_end; ++i) {
        if (i == first_end && i < player_shot_band_1_start) i = player_shot_band_1_start;
        if (i >= second_end) break;
        short s = static_cast<short>(i);
        if (t.state[s] != 2) continue;
        if (e.collision_class == 3 && t.kind[s] == class_3_proof_shot) continue;
        if (t.beam[s]) test_beam(e, s);
        else test_circles(e, s, reach);
    }
}
