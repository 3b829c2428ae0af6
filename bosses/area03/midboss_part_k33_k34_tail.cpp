// The gun carrier's tail: four arm links that wave and freeze while the
// weapon at their tip fires, that weapon, and the invisible loadout holder
// (part kinds 33 and 34).
#include <cmath>

#include "bosses/area03/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double link_rough_radius = 32;
constexpr short link_circle_radius = 9, link_circle_x = 10, link_circle_y = 0;
constexpr double first_base_angle = 256, base_angle_step = 96;
constexpr double first_amplitude = 32, amplitude_step = 8;
constexpr double phase_step = 128;
constexpr double swing_speed = 16;
constexpr double swing_easing = 0.1, freeze_easing = 0.2;

// Fields of a link: work_d[0] base angle, [1] swing amplitude, [2] swing
// phase, [3] swing speed.
void start_link(EnemyPart& p)
{
    int i = p.list_index;
    p.state = 2;
    p.rough_radius = link_rough_radius;
    p.work_d[3] = 0;
    p.work_d[0] = first_base_angle + base_angle_step * i;
    p.work_d[1] = first_amplitude + amplitude_step * i;
    p.work_d[2] = phase_step * i;
    p.hit_radius[0] = link_circle_radius;
    p.hit_x[0] = link_circle_x;
    p.hit_y[0] = link_circle_y;
    p.collision_class = 2;
    p.damage_mode = 0;
}

void update_holder(EnemyPart& p)
{
    if (p.state == 1) p.state = 2;
    place_part_on_owner(p);
}

}  // namespace

void update_carrier_arm_link(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 1) start_link(p);
    p.facing = o.facing;
    double angle = p.work_d[0] + p.work_d[1] * cos_table[truncated_angle(p.work_d[2])];
    if (is_in_volley(carrier_weapon(o, 2))) p.work_d[3] = step_toward(p.work_d[3], 0.0, freeze_easing);
    else p.work_d[3] = step_toward(p.work_d[3], swing_speed, swing_easing);
    double phase = o.facing >= 128 ? p.work_d[2] - p.work_d[3] : p.work_d[2] + p.work_d[3];
    p.work_d[2] = reduce_angle_double(phase);
    if (o.facing == 255) angle = reduce_angle_double(1024 - angle);
    p.angle = angle;
    // each link hangs on the one before, the first on the body
    if (p.list_index == 0) place_part_on_owner(p);
    else place_part_on_parent(p);
}

void update_midboss_part_k33_area3(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    bool holder = p.kind == 34 && p.frame == carrier_holder_frame;
    bool link = p.kind == 34 && p.frame == carrier_arm_link_frame;
    if (!holder && !link && p.state >= 3) {
        // the weapon bursts with its owner
        if (p.state == 3) {
            p.state = 0;
            explode_medium_std2(2, p.x, p.y, 0);
        }
        return;
    }
    // the links and the holder have no death of their own: they ride the
    // wreck down until it is freed
    if (holder) update_holder(p);
    else if (link) update_carrier_arm_link(p);
    else update_carrier_weapon_2(p);
}
