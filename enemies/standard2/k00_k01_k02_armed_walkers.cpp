// Kinds 0, 1 and 2 of the second set: armed walkers that keep their
// distance from the robot, each on two three-piece limbs with a weapon.
#include <cmath>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/standard_score.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int landing_dust = 17;
constexpr double target_distance = 160;
constexpr double view_inset = 32;
constexpr double view_width = 448;
constexpr double target_keep = 32;
constexpr double arrived = 4;
constexpr double walk_speed = 2.0;
constexpr double walk_acceleration = 0.25;
constexpr double jump_speed = 4.4;
constexpr double step_limit = 48;
constexpr short own_probe = -1;   // the body's own half width
constexpr int weapon_index = 3;   // list 1: the piece whose busy word stops the walk
constexpr int weapon_role = 4;    // first frames below it are leg pieces
constexpr int back_leg_brightness = 192;

struct Walker {
    int hp;
    double rough_radius, margin;
    signed char circles[2][3];   // radius, x, y; radius 0 ends
    short box_half_width, box_top, box_bottom;
    int leave_after;             // state timer from which a placed one may leave
};

const Walker walkers[3] = {
    {380, 16, 48, {{11, 0, 0}, {0, 0, 0}}, 6, 11, 16, 256},
    {540, 24, 56, {{13, 0, -6}, {13, 0, 6}}, 9, 12, 24, 320},
    {500, 24, 56, {{13, 0, -6}, {13, 0, 6}}, 9, 12, 24, 320},
};

struct LimbPiece {
    signed char list, index;
    short angle;
    signed char oy;
    signed char parent;      // index in the same list, -1 none
    signed char parameter;   // the piece's role
};

// In this order: each limb from the hip down, the weapon between them.
const LimbPiece limb_pieces[7] = {
    {1, 0, 256, 0, -1, 0}, {1, 2, 256, 0, 0, 3}, {1, 1, 256, 12, 2, 2}, {1, 3, 0, 0, -1, 4},
    {2, 0, 768, 0, -1, 0}, {2, 2, 768, 0, 0, 3}, {2, 1, 768, 12, 2, 2},
};

bool is_settled(short facing) { return facing == 0 || facing == 255; }

void make_limbs(Enemy& e)
{
    EnemyPart* made[3][weapon_index + 1] = {};
    for (const LimbPiece& s : limb_pieces) {
        EnemyPart* parent = s.parent >= 0 ? made[s.list][s.parent] : nullptr;
        made[s.list][s.index] = add_listed_part(e, s.list, s.index, e.kind, 0, s.oy, s.angle, parent, s.parameter);
        // the back leg is made dim: its pieces read that to know they carry the body's bob
        if (made[s.list][s.index] && s.list == 1 && s.parameter < weapon_role)
            made[s.list][s.index]->brightness = back_leg_brightness;
    }
}

void spawn_walker(Enemy& e, const Walker& w)
{
    fade_enemy(e);
    e.hp = w.hp;
    e.hp_max = w.hp;
    e.rough_radius = w.rough_radius;
    e.margin_x = w.margin;
    e.margin_y = w.margin;
    for (int c = 0; c < 2 && w.circles[c][0] > 0; ++c) {
        e.hit_radius[c] = w.circles[c][0];
        e.hit_x[c] = w.circles[c][1];
        e.hit_y[c] = w.circles[c][2];
    }
    e.box_half_width = w.box_half_width;
    e.box_top = w.box_top;
    e.box_bottom = w.box_bottom;
    e.state = enemy_live;
    e.score_value = standard_score_value(e.hp_max);
    // the feet stand 8 px below the spawn point
    e.y = e.y - w.box_bottom + 8;
    face_enemy_toward_player(e);
    make_limbs(e);
}

int busy_word(const Enemy& e)
{
    const EnemyPart* weapon = listed_part(e, 0, weapon_index);
    return weapon ? weapon->phase : 0;
}

void pick_ground_target(Enemy& e)
{
    double px = aim_point_x();
    double target = e.x > px ? px + target_distance : px - target_distance;
    double low = view_inset - scroll_x, high = view_width - scroll_x - view_inset;
    if (target < low) target = low;
    if (target > high) target = high;
    if (std::fabs(e.target_x - target) >= target_keep) e.target_x = target;
    if (std::fabs(e.x - e.target_x) <= arrived) e.direction = 0;
    else e.direction = e.x > e.target_x ? -1 : 1;
}

void run_live(Enemy& e, const Walker& w)
{
    fade_enemy(e);
    if (e.spawn_flag == 1 && e.state_timer >= w.leave_after) e.leave_off_screen = 1;
    int busy = busy_word(e);
    unsigned char face_player = busy == 0 && e.airborne == 0 ? 1 : 0;
    pick_ground_target(e);
    bool settled_before = is_settled(e.facing);
    turn_facing_toward_player(e, face_player, 0, 1);
    double speed = e.appear_phase != 0 || busy > 0 ? 0.0 : walk_speed;
    move_ground_walker(e, own_probe, speed, walk_acceleration, jump_speed, step_limit);
    if (settled_before && !is_settled(e.facing))
        spawn_effect(landing_dust, 0, e.x, e.y + e.box_bottom, 0, 0, 2, 1.0);
}

void update_walker(Enemy& e, const Walker& w)
{
    switch (e.state) {
    case enemy_spawned: spawn_walker(e, w); break;
    case enemy_live: run_live(e, w); break;
    case enemy_dying:
        explode_medium_std2(1, e.x, e.y, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

void update_enemy_k00_std2(Enemy& e) { update_walker(e, walkers[0]); }

void update_enemy_k01_std2(Enemy& e)
{
    // kind 2 shares the member; only its hit points differ
    update_walker(e, walkers[e.kind == 2 ? 2 : 1]);
}
