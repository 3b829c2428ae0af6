// Kind 23 of areas 1, 2 and 5: a walker on two jointed legs with a main
// gun and a partner gun on its arm; it keeps its distance from the robot
// and stands still while a gun fires.
#include <cmath>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int walker_hp = 1300;
// Once a walker with spawn_flag 1 has been live for 256 frames of state_timer, run_walker marks it
// to leave off screen.
constexpr int leave_after = 256;
// The walker aims to stand 208 to the side of the aim point that it is already on. For example,
// with the aim point at x 300 and the walker at 400, the target is 508 before clamping.
constexpr double target_distance = 208;
constexpr double view_inset = 32;
// The targets are clamped to [32 - scroll_x, 416 - scroll_x]. With scroll_x 0, a target of 508
// becomes 416.
constexpr double view_width = 448;
// A new target replaces the old one only when the two differ by at least 32, so small moves of the
// robot do not make the target jitter.
constexpr double target_keep = 32;
constexpr double walk_speed = 2.6;
constexpr double acceleration = 0.3;
constexpr double jump_speed = 4.4;
constexpr double step_limit = 64;
constexpr int landing_dust = 17;
// These positions are looked up by is_gun_firing through listed_part on list 2.
constexpr int partner_gun = 3, main_gun = 4;   // positions in list 2

const AreaPartSpec walker_parts[] = {
    {1, 0, 0, 23, 0, 8, 256, 0, 0, 0},
    {1, 2, 2, 23, 0, 0, 256, 1, 0, 3},
    {1, 1, 1, 23, 0, 32, 256, 1, 2, 2},
    {1, 3, 3, 14, 8, -8, 192, 0, 0, 50},
    {2, 0, 0, 23, 0, 8, 768, 0, 0, 0},
    {2, 2, 2, 23, 0, 0, 768, 2, 0, 3},
    {2, 1, 1, 23, 0, 32, 768, 2, 2, 2},
    {2, 4, 4, 23, 0, -17, 0, 0, 0, 4},
    {2, 3, 3, 23, 0, 0, 0, 2, 4, 5},
};

// A gun counts as firing while its part exists and its phase is positive; a missing part counts as
// not firing.
bool is_gun_firing(const Enemy& e)
{
    EnemyPart* a = listed_part(e, 2, partner_gun);
    EnemyPart* b = listed_part(e, 2, main_gun);
    return (a && a->phase > 0) || (b && b->phase > 0);
}

// Any facing other than the two settled values 0 and 255 counts as mid-turn.
bool is_turning(short facing) { return facing != 0 && facing != 255; }

void spawn_walker(Enemy& e)
{
    fade_enemy(e);
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.state = enemy_live;
    e.hp = walker_hp;
    e.hp_max = walker_hp;
    e.score_value = area_score_value(e.hp_max);
    // Each row holds the radius, the x offset and the y offset of one of the three hit circles.
    const short circles[3][3] = {{11, -3, -25}, {14, 0, 0}, {15, -1, 22}};
    for (int c = 0; c < 3; ++c) {
        e.hit_radius[static_cast<size_t>(c)] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.box_half_width = 16;
    e.box_top = 16;
    e.box_bottom = 40;
    // The net shift is 32 upward: minus box_bottom (40), then plus 8.
    e.y = e.y - 40 + 8;
    face_enemy_toward_player(e);
    for (const AreaPartSpec& s : walker_parts) add_area_part(e, s);
    e.frame = 0;
    if (area_of_stage(-1) == 2) e.liquid_damage = 1;
    e.homing_circle = 1;
}

void aim_at_ground_target(Enemy& e)
{
    double px = aim_point_x();
    double target = e.x > px ? px + target_distance : px - target_distance;
    double low = view_inset - scroll_x, high = view_width - scroll_x - view_inset;
    if (target < low) target = low;
    if (target > high) target = high;
    // The walker stops within 4 of its target; otherwise direction is 1 toward larger x and -1
    // toward smaller x.
    if (std::fabs(target - e.target_x) >= target_keep) e.target_x = target;
    if (std::fabs(e.x - e.target_x) <= 4) e.direction = 0;
    else e.direction = e.x <= e.target_x ? 1 : -1;
}

void run_walker(Enemy& e)
{
    fade_enemy(e);
    if (e.spawn_flag == 1 && e.state_timer >= leave_after) e.leave_off_screen = 1;
    aim_at_ground_target(e);
    bool firing = is_gun_firing(e);
    short facing_before = e.facing;
    // The walker may turn toward the player only while neither gun fires and it is on the ground.
    turn_facing_toward_player(e, !firing && !e.airborne ? 1 : 0, 0, 1);
    // Speed is zero while the walker appears or a gun fires, so it stands still but still goes
    // through move_ground_walker.
    double speed = e.appear_phase != 0 || firing ? 0 : walk_speed;
    move_ground_walker(e, -1, speed, acceleration, jump_speed, step_limit);
    // Dust appears at the feet (y + box_bottom) only on the frame when the facing leaves a settled
    // value and starts a turn.
    if (!is_turning(facing_before) && is_turning(e.facing))
        spawn_effect(landing_dust, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
}

}  // namespace

void update_enemy_k23_area1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_walker(e); break;
    case enemy_live: run_walker(e); break;
    // The dying state explodes and frees the slot within the same frame.
    case enemy_dying:
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
}
