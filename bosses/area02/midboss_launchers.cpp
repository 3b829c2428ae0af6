// The area-2 mid-boss's launchers (part kind 32): the bomb bay that fans out
// six missiles, the twin-barrel mount whose barrels close like scissors
// while they fire, and the slow-shell launcher with the piece that shows it.
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// Part frames that are roles; the bomb bay's frame is how far it is open.
constexpr int bay_open_frame = 7;
constexpr int mount_frame = 8;
constexpr int barrel_frame = 9;
constexpr int picture_frame = 10;
constexpr int shell_launcher_frame = 11;

constexpr double bay_rough_radius = 48.0;
constexpr double piece_rough_radius = 32.0;
constexpr double launcher_orbit = 3.0;

constexpr int bay_beat = 3;              // the bay opens, fires and closes on every third frame
constexpr int bay_missiles = 6;
constexpr double bay_fan_step = 64.0 * 5 / 6;
constexpr double bay_muzzle_x = 16, bay_muzzle_y = -16;
constexpr int missile_kind = 0;
constexpr int missile_param = 100;

constexpr int aim_last_step = 32;
constexpr double spread_start = 128;
constexpr double spread_close = 32;
constexpr double sweep_step = 3.2;       // before the balance table
constexpr int barrel_bullet_kind = 0;
constexpr double barrel_bullet_speed = 2.0;
constexpr double barrel_along = 16;

constexpr int shell_hold_last_step = 48;
constexpr int shell_beat = 15;
constexpr int shell_bullet_kind = 20;
constexpr double shell_speed = 1.9;
constexpr double shell_along = 29;
constexpr double shell_recoil = 10.0;

double rest_angle(const EnemyPart& p) { return midboss_faces_left(p) ? 512 : 0; }

void start_piece(EnemyPart& p, double rough_radius)
{
    p.state = 2;
    p.rough_radius = rough_radius;
    p.countdown = 0;
    p.work_d[0] = p.work_d[1] = 0;
}

// Moves a placed piece back by its recoil along its base angle.
void pull_back(EnemyPart& p)
{
    double pull = p.recoil * owner_part_scale(p);
    p.x -= rotated_offset_x(0.0, pull, 0, p.base_angle);
    p.y -= rotated_offset_y(0.0, pull, 0, p.base_angle);
}

// The aim toward the robot, kept on the arc in front (low to high while
// facing left, high to low through 0 while facing right); straight ahead
// when the robot is behind.
double aim_in_front(const EnemyPart& p, short left_low, short left_high, short right_low, short right_high)
{
    double tx = player_target_x(), ty = player_target_y();
    bool left = midboss_faces_left(p);
    if (left ? tx > p.x : tx < p.x) return rest_angle(p);
    short toward = angle_to_point(p.x, p.y + p.hit_offset_y, tx, ty);
    if (left) return clamp_angle_to_arc(left_low, left_high, 0, toward);
    return clamp_angle_to_arc(right_low, right_high, 0, toward);
}

// Bomb bay --------------------------------------------------------------

void fire_missile(EnemyPart& bay)
{
    ++bay.work_i[0];
    if (bay.work_i[0] <= bay_missiles) {
        double mx = midboss_faces_left(bay) ? bay.x - bay_muzzle_x : bay.x + bay_muzzle_x;
        spawn_heavy_projectile(missile_kind, missile_param, mx, bay.y + bay.hit_offset_y + bay_muzzle_y,
                               bay.work_d[0], 0);
    }
    bay.work_d[0] = reduce_angle_double(bay.work_d[0] + bay.work_d[1]);
    if (bay.work_i[0] >= bay_missiles) {
        bay.phase = 0;
        bay.counter = 0;
    }
}

void update_bomb_bay(EnemyPart& bay)
{
    const Enemy& o = *bay.owner;
    if (bay.state == 1) start_piece(bay, bay_rough_radius);
    int frame = bay.frame;
    bay.facing = o.facing;
    place_part_on_owner(bay);
    pull_back(bay);
    bay.base_angle = o.facing == 0 ? o.angle + 512 : o.angle;
    if (bay.phase == 1) {
        // the fan goes by the facing of this moment; the bay never aims
        bay.counter = 0;
        bay.work_i[0] = 0;
        bay.work_d[0] = midboss_faces_left(bay) ? 512 : 0;
        bay.work_d[1] = midboss_faces_left(bay) ? bay_fan_step : -bay_fan_step;
    }
    if (bay.phase >= 1) {
        ++bay.phase;
        if (frame < bay_open_frame) {
            if (bay.phase % bay_beat == 0) ++bay.frame;
        } else if (++bay.counter % bay_beat == 0) {
            fire_missile(bay);
        }
    } else if (frame > 0 && ++bay.counter % bay_beat == 0) {
        --bay.frame;
    }
    set_midboss_drawn_angle(bay);
}

// Twin-barrel mount -----------------------------------------------------

// The barrels close onto the aim: a pair fires each time the spread reaches
// its goal, and the goal closes by 32 until the pair at 0 ends the salvo.
void sweep(EnemyPart& mount, EnemyPart* upper, EnemyPart* lower)
{
    double step = unscale_by_balance(sweep_step);
    double& spread = mount.work_d[0];
    double& goal = mount.work_d[1];
    if (spread == goal) {
        if (upper) upper->phase = 1;
        if (lower) lower->phase = 1;
        goal -= spread_close;
        if (goal < 0) {
            goal = 0;
            mount.phase = 0;
        }
    }
    spread = turn_toward_angle(goal, spread, step);
}

void update_mount(EnemyPart& mount)
{
    const Enemy& o = *mount.owner;
    if (mount.state == 1) start_piece(mount, piece_rough_radius);
    mount.facing = o.facing;
    place_part_on_owner(mount);
    pull_back(mount);
    mirror_part_aim(mount);
    EnemyPart* barrels[2] = {};
    for (int i = 0, n = 0; i < o.part_count_2 && n < 2; ++i) {
        EnemyPart* b = listed_part(o, 1, i);
        if (b && b->parent_part == &mount) barrels[n++] = b;
    }
    if (mount.phase > 0) {
        double aim = aim_in_front(mount, 384, 768, 768, 1152);
        mount.countdown = 0;
        if (mount.phase == aim_last_step) {
            mount.work_d[0] = mount.work_d[1];
            mount.phase = aim_last_step + 1;
            sweep(mount, barrels[0], barrels[1]);
        } else if (++mount.phase <= aim_last_step) {
            mount.base_angle = turn_toward_angle(aim, mount.base_angle, midboss_turn_step);
        } else {
            sweep(mount, barrels[0], barrels[1]);
        }
    } else {
        mount.base_angle = turn_toward_angle(rest_angle(mount), mount.base_angle, midboss_turn_step);
        mount.work_d[1] = spread_start;
        mount.work_d[0] = turn_toward_angle(spread_start, mount.work_d[0], midboss_turn_step);
    }
    set_midboss_drawn_angle(mount);
    // the barrels come before the mount in the list and would lag a frame behind it
    for (EnemyPart* b : barrels) {
        if (!b) continue;
        place_part_on_parent(*b);
        pull_back(*b);
    }
}

void update_barrel(EnemyPart& barrel)
{
    const Enemy& o = *barrel.owner;
    if (barrel.state == 1) start_piece(barrel, piece_rough_radius);
    barrel.facing = o.facing;
    place_part_on_parent(barrel);
    const EnemyPart* mount = barrel.parent_part;
    if (mount) {
        double sign = o.facing == 255 ? 1 : -1;
        // the lower barrel points down from the aim, the upper one up
        double spread = barrel.offset_y > 0 ? sign * mount->work_d[0] : -sign * mount->work_d[0];
        barrel.base_angle = reduce_angle_double(mount->base_angle + spread);
    }
    if (barrel.phase == 1) {
        spawn_midboss_bullet(barrel_bullet_kind, rotated_offset_x(barrel.x, barrel_along, 0, barrel.base_angle),
                             rotated_offset_y(barrel.y + barrel.hit_offset_y, barrel_along, 0, barrel.base_angle),
                             barrel_bullet_speed, barrel.base_angle);
        barrel.phase = 0;
    }
    set_midboss_drawn_angle(barrel);
}

// Shell launcher --------------------------------------------------------

void update_shell_launcher(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 1) start_piece(p, piece_rough_radius);
    p.facing = o.facing;
    place_part_on_owner(p);
    orbit_part_around_owner(p, launcher_orbit);
    mirror_part_aim(p);
    if (p.phase > 0) {
        double aim = aim_in_front(p, 512, 768, 768, 1024);
        ++p.phase;
        p.countdown = 0;
        if (p.phase <= aim_last_step) {
            p.base_angle = turn_toward_angle(aim, p.base_angle, midboss_turn_step);
        } else if (p.phase > shell_hold_last_step && p.phase % shell_beat == 0) {
            ++p.counter;
            if (p.counter == 1) {
                spawn_midboss_bullet(shell_bullet_kind, rotated_offset_x(p.x, shell_along, 0, p.base_angle),
                                     rotated_offset_y(p.y + p.hit_offset_y, shell_along, 0, p.base_angle),
                                     shell_speed, p.base_angle);
                p.recoil = shell_recoil;
            } else {
                p.phase = 0;
                p.counter = 0;
            }
        }
    } else {
        p.base_angle = turn_toward_angle(rest_angle(p), p.base_angle, midboss_turn_step);
    }
    set_midboss_drawn_angle(p);
}

// The visible shell launcher: it shows its parent and takes its recoil.
void update_picture_piece(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = piece_rough_radius;
    }
    const EnemyPart* launcher = p.parent_part;
    if (!launcher) return;
    p.facing = launcher->facing;
    p.recoil = launcher->recoil;
    p.base_angle = launcher->base_angle;
    p.angle = launcher->angle;
    p.hit_offset_y = launcher->hit_offset_y;
    place_part_on_parent(p);
    pull_back(p);
}

}  // namespace

void update_midboss_part_k32_area2(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    switch (p.frame) {
    case mount_frame: update_mount(p); break;
    case barrel_frame: update_barrel(p); break;
    case picture_frame: update_picture_piece(p); break;
    case shell_launcher_frame: update_shell_launcher(p); break;
    default: update_bomb_bay(p); break;
    }
}
