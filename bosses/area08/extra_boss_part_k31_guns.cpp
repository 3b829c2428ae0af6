// The extra boss's spread gun (part kind 31, frames 0-7), the first
// conductor, and its mine launcher (frames 8-15). The spread gun decides in
// turn between its own burst, the launcher's mines and the escort release.
#include "bosses/area08/extra_boss_roles.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int spread_interval = 150;
constexpr double spread_rough_radius = 32;
constexpr short spread_base_left = 640, spread_base_right = 896;   // up and forward
constexpr int turns = 3;   // spread gun, mine launcher, releaser
constexpr short first_use = -1;
constexpr int open_every = 3, shot_from = 17, shot_every = 10;
constexpr int gun_open_frame = 7;
// Up to 32 bursts fire and a count of 33 ends the phase; after 4 bursts, a robot behind the gun
// jumps the count straight to 33.
constexpr int last_burst = 32, bursts_done = 33, bursts_before_retreat = 4;
constexpr int burst_bullet_kind = 22;
constexpr double muzzle_side = 4, shot_margin = 128;
constexpr int draw_range = 10000, spread_width = 320, spread_half = 160;
constexpr double spread_speed = 2.4, speed_width = 1.6, speed_half = 0.8, speed_lift = 0.8;

constexpr double launcher_rough_radius = 16;
constexpr int launcher_open_frame = 15;
constexpr int last_mine = 16, mines_done = 17;
constexpr int mine_kind = 7;
constexpr short mine_angle_left = 640, mine_angle_right = 896;

// turn picks whose attack the next decision starts, cycling through 0, 1 and 2.
int& turn(EnemyPart& p) { return p.work_i[0]; }
int& shots(EnemyPart& p) { return p.counter; }

bool faces_left(const EnemyPart& p) { return p.facing == 0; }

// The robot's aim point behind the part: right of it while facing left.
bool is_player_behind(const EnemyPart& p)
{
    double tx = player_target_x();
    return faces_left(p) ? tx > p.x : tx < p.x;
}

void start_spread_gun(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = spread_rough_radius;
    p.phase = first_use;
    p.interval = scaled_interval(spread_interval, 0);
    shots(p) = 0;
    turn(p) = 0;
    // With integer division, an interval of 150 gives a starting countdown of 112.
    p.countdown = 3 * p.interval / 4;
}

void decide(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    // Nothing is decided while x8_conductor_held holds the clock; each time the clock fires, the
    // interval is read again so that current scaling applies to the next turn.
    if (!run_fire_clock(p, x8_conductor_held(p, p.y))) return;
    p.interval = scaled_interval(spread_interval, 0);
    EnemyPart* chosen = nullptr;
    switch (turn(p)) {
    case 0:
        p.phase = 1;
        shots(p) = 0;
        break;
    case 1: chosen = x8_mine_launcher(o); break;
    default: chosen = x8_releaser(o); break;
    }
    // A missing launcher or releaser simply loses its turn, and the turn still advances.
    if (chosen) chosen->phase = 1;
    turn(p) = (turn(p) + 1) % turns;
}

void fire_burst(EnemyPart& p, short base)
{
    // order matters: replays draw the angle before the speed
    int spread = sys_rand() % draw_range * spread_width / draw_range - spread_half;
    // The draw of 0-9999 is scaled to 0-319 in whole steps, then 160 is taken off, giving -160 to
    // +159 angle units about the base.
    double a = reduce_angle(base + spread);
    // The speed is 2.4 plus -0.8 to just under +0.8, plus 0.8, so it runs from 2.4 to just below
    // 4.0.
    double s = spread_speed + (sys_rand() % draw_range * speed_width / draw_range - speed_half) + speed_lift;
    // Shots leave 4 px out on the side the gun faces.
    double x = faces_left(p) ? p.x - muzzle_side : p.x + muzzle_side;
    spawn_enemy_bullet(burst_bullet_kind, 1, 0, 0, 0, x, p.y, s, a, shot_margin, 0);
}

void run_burst(EnemyPart& p, short base)
{
    ++p.phase;
    p.countdown = 0;
    if (p.frame < gun_open_frame && p.phase % open_every == 0) ++p.frame;
    // Bursts fire on phases 20, 30, 40 and so on, the multiples of 10 from 17 upward.
    if (p.phase >= shot_from && p.phase % shot_every == 0) {
        ++shots(p);
        if (shots(p) <= last_burst) fire_burst(p, base);
    }
    if (shots(p) >= bursts_before_retreat && is_player_behind(p)) shots(p) = bursts_done;
    if (shots(p) >= bursts_done) p.phase = 0;
}

void update_spread_gun(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 1) start_spread_gun(p);
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    p.facing = o.facing;
    p.angle = o.angle;
    short base = faces_left(p) ? spread_base_left : spread_base_right;
    p.base_angle = base;
    place_part_on_owner(p);
    decide(p);
    if (p.phase > 0) run_burst(p, base);
    else if (p.phase == 0 && p.frame > 0) --p.frame;
    // The spread gun's countdown restarts from 0 on every step the launcher or the releaser is
    // busy.
    if (x8_is_busy(x8_mine_launcher(o)) || x8_is_busy(x8_releaser(o))) p.countdown = 0;
}

void update_mine_launcher(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = launcher_rough_radius;
        p.phase = first_use;
        shots(p) = 0;
        p.countdown = 0;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    p.facing = o.facing;
    p.angle = o.angle;
    p.base_angle = faces_left(p) ? 512 : 0;
    place_part_on_owner(p);
    if (p.phase > 0) {
        ++p.phase;
        p.countdown = 0;
        if (p.frame < launcher_open_frame && p.phase % open_every == 0) ++p.frame;
        if (p.phase >= shot_from && p.phase % shot_every == 0) {
            ++shots(p);
            if (shots(p) <= last_mine)
                spawn_heavy_projectile(mine_kind, 0, p.x, p.y, faces_left(p) ? mine_angle_left : mine_angle_right, 0);
        }
        // The 17th count, on phase 180, ends the volley after 16 mines.
        if (shots(p) >= mines_done) p.phase = 0;
        return;
    }
    // After a volley the phase is 0, and 0 % 3 is always 0, so the launcher closes one frame every
    // step down to its rest frame; at phase -1 (first_use) it stays put.
    if (p.frame > x8_mine_launcher_frame && p.phase % open_every == 0) --p.frame;
    shots(p) = 0;
}

}  // namespace

bool x8_conductor_held(const EnemyPart& p, double view_y)
{
    const Enemy& o = *p.owner;
    // The conductor waits while the robot is down, while the body is still entering or drifting
    // (negative phase), while the body is turning (facing neither 0 nor 255), or while the part
    // lies outside the view by the margin.
    return player.destroyed_timer != 0 || o.phase < 0 || (o.facing != 0 && o.facing != 255) ||
           is_outside_view(p.x, view_y, x8_conductor_view_margin, 1.0);
}

void update_boss_part_k31_area8(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    // The launcher never closes below x8_mine_launcher_frame, so it never drops into the spread
    // gun's branch.
    if (p.frame < x8_mine_launcher_frame) update_spread_gun(p);
    else update_mine_launcher(p);
}
