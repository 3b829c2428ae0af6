// The bay and the twin-barrel mount that the walker mid-bosses of areas 2
// and 5 carry on the shoulder.
#include "bosses/common/walker_midboss_launchers.h"

#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// The bay's frame is how far it is open.
constexpr int bay_open_frame = 7;
constexpr int bay_beat = 3;              // the bay opens, fires and closes on every third frame

constexpr int aim_last_step = 32;
constexpr double spread_start = 128;
constexpr double sweep_step = 3.2;       // before the balance table
constexpr int most_barrels = 3;
constexpr int barrels_placed_again = 2;

void fire_projectile(EnemyPart& bay, const WalkerBombBay& t)
{
    ++bay.work_i[0];
    if (bay.work_i[0] <= t.shots) {
        double mx = midboss_faces_left(bay) ? bay.x - t.muzzle_x : bay.x + t.muzzle_x;
        int param = t.param != 0 ? t.param : bay.work_i[0];
        spawn_heavy_projectile(t.projectile_kind, param, mx, bay.y + bay.hit_offset_y + t.muzzle_y, bay.work_d[0],
                               0);
    }
    bay.work_d[0] = reduce_angle_double(bay.work_d[0] + bay.work_d[1]);
    if (bay.work_i[0] >= t.shots) {
        bay.phase = 0;
        bay.counter = 0;
    }
}

// The barrels close onto the aim: they fire each time the spread reaches
// its goal, and the goal closes by the drop until the volley at 0 (or the
// one before the goal would go below 0) ends the salvo.
void sweep(EnemyPart& mount, EnemyPart* const* barrels, const WalkerMount& t)
{
    double step = unscale_by_balance(sweep_step);
    double& spread = mount.work_d[0];
    double& goal = mount.work_d[1];
    if (spread == goal) {
        for (int i = 0; i < t.barrels; ++i)
            if (barrels[i]) barrels[i]->phase = 1;
        goal -= t.spread_drop;
        if (goal < 0) {
            goal = 0;
            mount.phase = 0;
        }
    }
    spread = turn_toward_angle(goal, spread, step);
}

}  // namespace

void start_walker_piece(EnemyPart& p, double rough_radius)
{
    p.state = 2;
    p.rough_radius = rough_radius;
    p.countdown = 0;
    p.work_d[0] = p.work_d[1] = 0;
}

double walker_piece_rest_angle(const EnemyPart& p) { return midboss_faces_left(p) ? 512 : 0; }

double aim_walker_piece_in_front(const EnemyPart& p, short left_low, short left_high, short right_low,
                                 short right_high)
{
    double tx = player_target_x(), ty = player_target_y();
    bool left = midboss_faces_left(p);
    if (left ? tx > p.x : tx < p.x) return walker_piece_rest_angle(p);
    short toward = angle_to_point(p.x, p.y + p.hit_offset_y, tx, ty);
    if (left) return clamp_angle_to_arc(left_low, left_high, 0, toward);
    return clamp_angle_to_arc(right_low, right_high, 0, toward);
}

void update_walker_bomb_bay(EnemyPart& bay, const WalkerBombBay& t)
{
    const Enemy& o = *bay.owner;
    if (bay.state == 1) start_walker_piece(bay, t.rough_radius);
    int frame = bay.frame;
    bay.facing = o.facing;
    place_part_on_owner(bay);
    pull_part_back_by_recoil(bay);
    bay.base_angle = o.facing == 0 ? o.angle + 512 : o.angle;
    if (bay.phase == 1) {
        // the fan goes by the facing of this moment; the bay never aims
        bay.counter = 0;
        bay.work_i[0] = 0;
        bay.work_d[0] = midboss_faces_left(bay) ? 512 : 0;
        bay.work_d[1] = midboss_faces_left(bay) ? t.fan_step : -t.fan_step;
    }
    if (bay.phase >= 1) {
        ++bay.phase;
        if (frame < bay_open_frame) {
            if (bay.phase % bay_beat == 0) ++bay.frame;
        } else if (++bay.counter % bay_beat == 0) {
            fire_projectile(bay, t);
        }
    } else if (frame > 0 && ++bay.counter % bay_beat == 0) {
        --bay.frame;
    }
    set_midboss_drawn_angle(bay);
}

void update_walker_twin_mount(EnemyPart& mount) { update_walker_twin_mount(mount, walker_twin_barrel_mount); }

void update_walker_twin_mount(EnemyPart& mount, const WalkerMount& t)
{
    const Enemy& o = *mount.owner;
    if (mount.state == 1) start_walker_piece(mount, 32.0);
    mount_area_gun(mount, false);
    EnemyPart* barrels[most_barrels] = {};
    for (int i = 0, n = 0; i < o.part_count_2 && n < t.barrels && n < most_barrels; ++i) {
        EnemyPart* b = listed_part(o, 1, i);
        if (b && b->parent_part == &mount) barrels[n++] = b;
    }
    if (mount.phase > 0) {
        double aim = aim_walker_piece_in_front(mount, 384, 768, 768, 1152);
        mount.countdown = 0;
        if (mount.phase == aim_last_step) {
            mount.work_d[0] = mount.work_d[1];
            mount.phase = aim_last_step + 1;
            sweep(mount, barrels, t);
        } else if (++mount.phase <= aim_last_step) {
            mount.base_angle = turn_toward_angle(aim, mount.base_angle, midboss_turn_step);
        } else {
            sweep(mount, barrels, t);
        }
    } else {
        mount.base_angle = turn_toward_angle(walker_piece_rest_angle(mount), mount.base_angle, midboss_turn_step);
        mount.work_d[1] = spread_start;
        mount.work_d[0] = turn_toward_angle(spread_start, mount.work_d[0], midboss_turn_step);
    }
    set_midboss_drawn_angle(mount);
    // the upper and lower barrels come before the mount in the list and would
    // lag a frame behind it; a middle one keeps its own placing
    for (int i = 0; i < barrels_placed_again; ++i) {
        if (!barrels[i]) continue;
        place_part_on_parent(*barrels[i]);
        pull_part_back_by_recoil(*barrels[i]);
    }
}

void update_walker_barrel(EnemyPart& barrel, const WalkerBarrel& t)
{
    const Enemy& o = *barrel.owner;
    if (barrel.state == 1) start_walker_piece(barrel, 32.0);
    barrel.facing = o.facing;
    place_part_on_parent(barrel);
    const EnemyPart* mount = barrel.parent_part;
    bool lower = barrel.offset_y > 0;
    if (mount && !t.follows_spread) {
        barrel.base_angle = mount->base_angle;
    } else if (mount) {
        bool plus = t.spread_plus_only_at_right ? o.facing == 255 : o.facing != 0;
        double sign = plus ? 1 : -1;
        // the lower barrel points down from the aim, the upper one up
        double spread = lower ? sign * mount->work_d[0] : -sign * mount->work_d[0];
        barrel.base_angle = reduce_angle_double(mount->base_angle + spread);
    }
    if (barrel.phase == 1) {
        double mx = rotated_offset_x(barrel.x, t.along, 0, barrel.base_angle);
        double my = rotated_offset_y(barrel.y + barrel.hit_offset_y, t.along, 0, barrel.base_angle);
        spawn_midboss_bullet(t.bullet_kind, mx, my, t.speed, barrel.base_angle);
        // the lower barrel's slower bullets turn further down, the upper one's
        // further up: they widen the volley
        double s = o.facing == 0 ? 1 : -1;
        double turn = lower ? -s * t.inner_turn : s * t.inner_turn;
        if (t.inner_speed > 0)
            spawn_midboss_bullet(t.bullet_kind, mx, my, t.inner_speed, reduce_angle_double(barrel.base_angle + turn));
        if (t.third_speed > 0)
            spawn_midboss_bullet(t.bullet_kind, mx, my, t.third_speed,
                                 reduce_angle_double(barrel.base_angle + 2 * turn));
        barrel.phase = 0;
    }
    set_midboss_drawn_angle(barrel);
}
