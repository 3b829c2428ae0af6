// The area-5 mid-boss's arm weapons: the launcher that fans out five shells
// and the twin gun (part kind 32), the blank mount that stands in for the
// double shooter in the body's eyes, and the double shooter (part kind 33).
#include "bosses/area05/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss_launchers.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"

namespace {

constexpr int base_frame = 8;
constexpr int barrel_frame = 9;
constexpr int blank_frame = 10;

// five shells of kind 5, numbered 1-5, from straight ahead to straight up
constexpr WalkerBombBay launcher = {5, 5, 0, 64, 18, -18};
// its barrels spread by -1 only while the walker faces left, by +1 while it
// turns as when it faces right
constexpr WalkerBarrel barrel = {16, 2.0, 1.6, 32, 0, 0, true, false};

constexpr double mount_rough_radius = 16.0;
constexpr double mount_orbit = 3.0;

constexpr int shooter_open_frame = 7;
constexpr int shooter_beat = 3;          // it opens and closes on every third frame
constexpr int shooter_aim_last_step = 32;
constexpr int shooter_interval_base = 8;
constexpr short shooter_speed_class = 2;
constexpr int shooter_bullet_kind = 20;
constexpr double shooter_speed = 3.2;
constexpr double shooter_along = 12;
constexpr int shooter_last_volley = 4;   // one bullet, then pairs 1, 2, 3 apart

void update_blank_mount(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = mount_rough_radius;
    }
    mount_bobbing_part(p, false, mount_orbit);
    set_midboss_drawn_angle(p);
}

bool faces_left_half(short facing) { return facing <= 127; }

void fire_shooter_bullet(const EnemyPart& p, int param)
{
    double mx = rotated_offset_x(p.x, shooter_along, 0, p.base_angle);
    double my = rotated_offset_y(p.y, shooter_along, 0, p.base_angle);
    spawn_enemy_bullet(shooter_bullet_kind, 1, 0, shooter_speed_class, param, mx, my, shooter_speed, p.base_angle,
                       midboss_shot_margin, 0);
}

void fire_volley(EnemyPart& p)
{
    ++p.counter;
    if (p.counter == 1) {
        fire_shooter_bullet(p, 0);
    } else if (p.counter <= shooter_last_volley) {
        fire_shooter_bullet(p, 1 - p.counter);
        fire_shooter_bullet(p, p.counter - 1);
    } else {
        p.counter = 0;
        p.phase = 0;
    }
}

void update_double_shooter(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.rough_radius = mount_rough_radius;
        p.base_angle = 0;
        p.state = 2;
        p.counter = 0;
        p.phase = 0;
        p.countdown = scaled_first_delay(o, 0, 0, 0);
    }
    p.facing = o.facing;
    place_part_on_owner(p);
    short toward = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    if (p.phase > 0) {
        ++p.phase;
        if (p.frame < shooter_open_frame) {
            if (p.phase % shooter_beat == 0) ++p.frame;
        } else if (p.phase > shooter_aim_last_step &&
                   p.phase % scaled_interval(shooter_interval_base, shooter_speed_class) == 0) {
            fire_volley(p);
        }
    } else {
        p.base_angle = turn_toward_angle(toward, p.base_angle, midboss_turn_step);
        if (p.frame > 0 && p.age % shooter_beat == 0) --p.frame;
    }
    bool turning = p.facing != 0 && p.facing != 255;
    if (o.appear_phase != 0 || turning) p.base_angle = faces_left_half(o.facing) ? 512 : 0;
    p.angle = faces_left_half(p.facing) ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

}  // namespace

void update_midboss_part_k32_area5(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    switch (p.frame) {
    case base_frame: update_walker_twin_mount(p); break;
    case barrel_frame: update_walker_barrel(p, barrel); break;
    case blank_frame: update_blank_mount(p); break;
    default: update_walker_bomb_bay(p, launcher); break;
    }
}

void update_midboss_part_k33_area5(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    update_double_shooter(p);
}
