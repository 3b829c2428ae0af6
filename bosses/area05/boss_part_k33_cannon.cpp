// The area-5 boss's beam cannon on its back (part kind 33): it opens, aims,
// draws a warning line and fires a wide beam, breaking the blocks it lies
// in. It has hit points of its own; broken, it hangs down for the rest of
// the fight and the blade runs instead of firing it.
#include "bosses/area05/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/sound/sound_ids.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_mounts.h"

namespace {

constexpr double rough_radius = 192;
constexpr int full_hp = 12000;
constexpr short burn_scale_full = 100;
constexpr int circle_count = 6;
constexpr short circle_radius = 10, first_circle_x = -150, circle_gap = 25, circle_y = -15;
constexpr double muzzle_side = 12;
constexpr double aim_turn = 8, follow_turn = 0.4, rest_turn = 3.2;
constexpr int frame_every = 3;
constexpr int open_frame = 7;
constexpr int aim_frames = 32;
constexpr short warning_phase = 240;
constexpr BoundBeam cannon_beam = {warning_phase, 140, 59, 156.0, 80, se_enemy_beam_first, 16, muzzle_side};
constexpr short blast_y = -16;
constexpr short blast_x[3] = {-128, -96, -64};

int& aim_count(EnemyPart& p) { return p.work_i[1]; }

void start_cannon(EnemyPart& p)
{
    p.state = 2;
    p.behind_when_left = 1;
    p.rough_radius = rough_radius;
    p.countdown = 0;
    p.collision_class = 3;
    p.damage_mode = 1;
    p.burn_scale = burn_scale_full;
    for (int c = 0; c < circle_count; ++c) {
        p.hit_radius[static_cast<size_t>(c)] = circle_radius;
        p.hit_x[c] = static_cast<short>(first_circle_x + c * circle_gap);
        p.hit_y[c] = circle_y;
    }
    p.hp = p.hp_max = full_hp;
    p.score_value = boss_score_value(full_hp);
    p.back_brightness = 255;
}

void set_drawn_angle(EnemyPart& p) { p.angle = reduce_angle_double(p.base_angle + (p.facing <= 1 ? 512 : 0)); }

// The aim while firing: toward the robot within the arc before the body,
// straight along the body's side when the robot is behind.
double firing_aim(const EnemyPart& p, double a)
{
    bool left = p.owner->facing == 0;
    a = left ? clamp_angle_to_arc(384, 768, 0, a) : clamp_angle_to_arc(768, 128, 0, a);
    double tx = player_target_x();
    if (left && tx > p.x) a = 640;
    if (!left && tx < p.x) a = 896;
    return a;
}

void run_cannon(EnemyPart& p)
{
    mount_area_gun(p, false);
    double side = p.facing == 0 ? muzzle_side : -muzzle_side;
    double ox = rotated_offset_x(p.x, 0, side, p.base_angle);
    double oy = rotated_offset_y(p.y + p.hit_offset_y, 0, side, p.base_angle);
    double a = angle_to_point(ox, oy, player_target_x(), player_target_y());
    double rest = p.owner->facing == 0 ? 640 : 896;
    p.collision_class = p.phase <= 0 ? 3 : 2;
    if (p.phase > 0) a = firing_aim(p, a);
    if (p.phase == 1) {
        p.base_angle = turn_toward_angle(a, p.base_angle, aim_turn);
        ++aim_count(p);
        if (aim_count(p) % frame_every == 0 && p.frame < open_frame) ++p.frame;
        if (aim_count(p) > aim_frames && p.frame == open_frame) {
            p.countdown = 0;
            p.phase = warning_phase;
            aim_count(p) = 0;
        }
    } else if (p.phase > 1) {
        p.base_angle = turn_toward_angle(a, p.base_angle, follow_turn);
        // the beam's aim count is the glow flag the beam sets
        count_down_bound_beam(p, cannon_beam);
    } else {
        if (p.age % frame_every == 0 && p.frame > 0) --p.frame;
        p.base_angle = turn_toward_angle(rest, p.base_angle, rest_turn);
        aim_count(p) = 0;
    }
    set_drawn_angle(p);
    for (int c = 0; c < circle_count; ++c) {
        double cx, cy;
        a5_circle_centre(p, c, &cx, &cy);
        break_blocks_in_rect(circle_radius, circle_radius, cx, cy);
    }
}

void break_cannon(EnemyPart& p)
{
    for (short bx : blast_x) {
        double ox = p.facing == 255 ? -bx : bx;
        explode_medium(1, rotated_offset_x(p.x, ox, blast_y, p.angle), rotated_offset_y(p.y, ox, blast_y, p.angle),
                       1, 1);
    }
    p.state = 4;
    p.frame = a5_cannon_broken;
    p.collision_class = 0;
    p.phase = 0;
    p.countdown = 0;
    aim_count(p) = 0;
}

void hang_broken(EnemyPart& p)
{
    mount_area_gun(p, false);
    p.base_angle = p.owner->facing == 0 ? 384 : 128;
    set_drawn_angle(p);
}

}  // namespace

void update_boss_part_k33_area5(EnemyPart& p)
{
    if (!p.owner) return;   // a part made without an owner has no body to follow
    switch (p.state) {
    case 1: start_cannon(p); [[fallthrough]];
    case 2: run_cannon(p); break;
    case 3: break_cannon(p); break;
    case 4: hang_broken(p); break;
    default: break;
    }
}
