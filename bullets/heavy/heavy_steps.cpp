// The steps the heavy projectile kinds are built from, the steering toward
// the robot, the collision with solid enemies and terrain, and the choice of
// the member by kind, sprite set, area and stage.
#include <cmath>

#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/view_test.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"

namespace {
constexpr int smoke_kind = 8;
constexpr double smoke_behind = -9;
constexpr double terrain_step = 8.0;
constexpr short explosion_layer = 1;
constexpr int extra_area = 8;
}  // namespace

// Both margins are stored before the view test so that a refused projectile keeps them too. A
// projectile whose spawn point fails the test against view_margin is freed and false is returned,
// so callers must return at once without setting it up.
bool start_heavy_projectile(HeavyProjectile& h, double cull_margin, double view_margin)
{
    h.cull_margin = cull_margin;
    h.view_margin = view_margin;
    if (is_outside_view(h.x, h.y, h.view_margin, 1.0)) {
        h.state = heavy_free;
        return false;
    }
    h.state = heavy_flying;
    return true;
}

// The collision loop stops at the first negative radius, so circles have to be filled from index 0
// upward with no gaps.
void set_heavy_circle(HeavyProjectile& h, int i, short r, short x, short y)
{
    h.hit_radius[i] = r;
    h.hit_x[i] = x;
    h.hit_y[i] = y;
}

// Recomputes vx and vy from the current heading on every call, so a turn made earlier in the frame
// already steers this frame's move.
void set_heavy_velocity(HeavyProjectile& h)
{
    int a = truncated_angle(h.angle);
    h.vx = cos_table[a] * h.speed;
    h.vy = sin_table[a] * h.speed;
}

void move_heavy_along_heading(HeavyProjectile& h)
{
    set_heavy_velocity(h);
    h.x += h.vx;
    h.y += h.vy;
    // The picture follows the heading the projectile has just moved along.
    h.sprite_angle = static_cast<short>(truncated_angle(h.angle));
}

void trail_heavy_smoke(const HeavyProjectile& h)
{
    // Smoke is only laid on every fourth frame, and only while the projectile is inside the view
    // widened by cull_margin.
    if (is_outside_view(h.x, h.y, h.cull_margin, 1.0) || h.frame_counter % 4 != 0)
        return;
    // The x offset of smoke_behind rotated by the picture angle puts each puff 9 units behind the
    // nose, whatever the heading.
    spawn_effect(smoke_kind, h.sprite_angle, rotated_offset_x(h.x, smoke_behind, 0, h.sprite_angle),
                 rotated_offset_y(h.y, smoke_behind, 0, h.sprite_angle), 0, 0, 0, 1.0);
}

void spawn_heavy_blast(const HeavyProjectile& h, double view_margin, double spawn_value)
{
    spawn_enemy_bullet(bullet_kind_blast, 1, 0, 0, 0, h.x, h.y, 0, 0, view_margin, spawn_value);
}

void explode_heavy_projectile(const HeavyProjectile& h)
{
    if (second_sprite_set())
        explode_medium_std2(explosion_layer, h.x, h.y, 0);
    else
        explode_small(explosion_layer, h.x, h.y);
}

// Returns the angle toward the target even when turning is held back, so callers can still use the
// aim. If the current robot index is out of range, its hp is 0, or input is blocked, the heading
// is left as it is but the projectile still moves.
short turn_heavy_projectile_to_player(HeavyProjectile& h, double turn_rate)
{
    short t = angle_to_point(h.x, h.y, player_target_x(), player_target_y());
    int r = run.current_robot;
    bool robot_alive = r >= 0 && r < robot_count && run.robot_hp[r] > 0;
    if (robot_alive && input_block == 0)
        h.angle = turn_toward_angle(t, h.angle, turn_rate);
    set_heavy_velocity(h);
    h.x += h.vx;
    h.y += h.vy;
    return t;
}

void collide_heavy_projectile(HeavyProjectile& h, double old_x, double old_y)
{
    bool stopped_by_enemy = false;
    // Clamps the loop so it never reads past the table's capacity.
    int count = solid_enemy_count < solid_enemy_capacity ? solid_enemy_count : solid_enemy_capacity;
    for (int j = 0; j < count; ++j) {
        Enemy* e = solid_enemy_at(j);
        if (!e)
            continue;
        // A cheap square test runs before the circle tests. For example, with rough_radius 20 and
        // cull_margin 8, r is 28, and an x distance of 30.5 truncates to 30, which is over 28, so
        // the enemy is skipped.
        double r = trunc_toward_zero(e->rough_radius + h.cull_margin);
        if (trunc_toward_zero(std::fabs(h.x - e->x)) > r || trunc_toward_zero(std::fabs(h.y - e->y)) > r)
            continue;
        // Only a flying projectile can hit, and only an awake enemy of collision class 2 or 3.
        if (h.state != heavy_flying || e->collision_class < 2 || e->collision_class > 3 || e->awake != 1)
            continue;
        // The projectile's circles are placed around its position, rotated by the picture angle.
        for (int k = 0; k < heavy_projectile_circles && h.hit_radius[k] >= 0; ++k) {
            double cx = rotated_offset_x(h.x, h.hit_x[k], h.hit_y[k], h.sprite_angle);
            double cy = rotated_offset_y(h.y, h.hit_x[k], h.hit_y[k], h.sprite_angle);
            if (!hit_test_enemy_circles(h.hit_radius[k], *e, nullptr, nullptr, nullptr, 0, 0, cx, cy))
                continue;
            // A non-piercing projectile deals its damage, ends, and skips the terrain test. A
            // piercing one deals pierce_damage and flies on, so it hits again on each frame it
            // still overlaps. The break limits damage to one circle per enemy per frame.
            if (h.pierce_damage == 0) {
                h.state = heavy_ending;
                damage_enemy(*e, h.damage);
                stopped_by_enemy = true;
            } else {
                damage_enemy(*e, h.pierce_damage);
            }
            break;
        }
    }
    if (stopped_by_enemy)
        return;
    // The terrain move is replayed from the old position to the new one, and move_circle leaves
    // the final position in h.x and h.y.
    double new_x = h.x;
    double new_y = h.y;
    h.x = old_x;
    h.y = old_y;
    short size = static_cast<short>(h.collision_size);
    bool pierces = h.pierce_damage != 0;
    int wall = move_circle(&h.x, &h.y, size, size, size, nullptr, 1, pierces ? circle_mode_break : circle_mode_stop,
                           pierces ? h.pierce_damage : h.damage, 0, new_x, new_y, terrain_step);
    // A piercing projectile also ends when move_circle leaves it short of its target on both axes.
    if (wall == wall_stopped || (pierces && h.x != new_x && h.y != new_y))
        h.state = heavy_ending;
}

HeavyMember heavy_member_of(int kind)
{
    bool set2 = second_sprite_set();
    // Stage ids of 201 and up get no member for kinds 4, 5 and 7.
    bool tutorial = stage_id >= 201;
    int area = current_area();
    int stage = current_stage_in_area();
    switch (kind) {
    case 0: return set2 ? update_heavy_projectile_k00_std2 : update_heavy_projectile_k00_std1;
    case 1: return set2 ? update_heavy_projectile_k01_std2 : update_heavy_projectile_k01_std1;
    // In the first set, kind 2 is the falling bomb.
    case 2: return set2 ? update_heavy_projectile_k02_std2 : update_heavy_falling_bomb;
    case 3: return update_heavy_dropped_bomb;
    case 4:
        if (tutorial) return nullptr;
        switch (area) {
        case 2: return update_heavy_projectile_k04_area2;
        case 3: case 6: return update_heavy_projectile_k04_area3;
        case 4: return update_heavy_projectile_k04_area4;
        case 5: return update_heavy_projectile_k04_area5;
        case extra_area: return update_heavy_projectile_k04_area8;
        default: return nullptr;
        }
    case 5:
        if (tutorial) return nullptr;
        // Kind 5 in area 4 reuses the kind 4 member of that area.
        if (area == 4) return update_heavy_projectile_k04_area4;
        if (area == 5) return update_heavy_projectile_k05_area5;
        return nullptr;
    case 7:
        if (tutorial) return nullptr;
        if (area == 2 && stage == 4) return update_heavy_projectile_k07_area2;
        if (area == extra_area && stage == 2) return update_heavy_projectile_k07_area8;
        return nullptr;
    // Kind 6, and any kind not listed, has no member.
    default: return nullptr;
    }
}
