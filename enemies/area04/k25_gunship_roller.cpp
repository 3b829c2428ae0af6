// Kind 25 of area 4: a gunship that flies from one point beside the robot to
// the next and launches rollers from its pod launcher; the roller (spawn
// flags 8 and above) rolls along where it was dropped, firing up and down.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// A frame of 8 or more marks a roller; the gunship's start sets its frame to 0, so one update
// routine serves both.
constexpr short first_roller_frame = 8;

// gunship
constexpr int map_count_limit = 3;
constexpr int gunship_hp = 777;
constexpr double cruise_speed = 1.9;
constexpr double travel_speed = 2.4;
constexpr double slow_speed = 0.6;
constexpr double firing_slowdown = 0.25;
constexpr double speed_step = 0.15;
constexpr double edge_inset = 16;
constexpr int own = 25, jet = 14;

const AreaPartSpec gunship_parts[] = {
    {1, 0, 0, own, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, jet, 7, -9, 192, 0, 0, -40},
    {2, 0, 0, own, 0, 6, 0, 0, 0, 8},
    {2, 1, 1, own, 0, 9, 0, 2, 0, 9},
    {2, 3, 3, own, 0, 13, 0, 2, 1, 10},
    {2, 2, 2, jet, -1, 6, 0, 2, 3, -10020},
    {2, 4, 4, own, 0, 0, 0, 0, 0, 12},
};

// roller
constexpr int roller_hp_max = 140;
constexpr double roller_top_speed = 3.2;
constexpr int roller_bullet = 18;
constexpr double roller_muzzle = 7;
constexpr double roller_shot_speed = 1.8;
constexpr double roller_spread = 256;
constexpr double roller_shot_margin = 64;
constexpr int picture_beat = 4;
constexpr short last_roller_frame = 15;
constexpr int stuck_limit = 2;
constexpr int roller_crush_damage = 10000;
constexpr double view_width = 448;

// A phase above 0 on this part marks a launch in progress; run_gunship reads it to cut its speed
// to a quarter.
EnemyPart* pod_launcher(const Enemy& e) { return listed_part(e, 0, 0); }

void start_gunship(Enemy& e)
{
    if (refuse_over_map_count(e, map_count_limit)) return;
    // A result of 1 leaves the state spawned, so the start is tried again on the next frame.
    if (update_enemy_appearance(e, 1, 1, 1.5) == 1) return;
    e.hp = gunship_hp;
    e.hp_max = gunship_hp;
    e.score_value = area_score_value(e.hp_max);
    e.state = enemy_live;
    e.hit_radius[0] = 15;
    e.hit_x[0] = 0;
    e.hit_y[0] = -9;
    e.hit_radius[1] = 6;
    e.hit_x[1] = 0;
    e.hit_y[1] = 16;
    e.box_half_width = 18;
    e.box_top = 18;
    e.box_bottom = 18;
    e.rough_radius = 32;
    e.margin_x = 64;
    e.margin_y = 64;
    e.frame = 0;
    e.work_d4 = cruise_speed;
    e.airborne = 1;
    for (const AreaPartSpec& s : gunship_parts) add_area_part(e, s);
    face_enemy_toward_player(e);
    e.spawn_value = 0;
    e.heading = e.facing == 0 ? 512 : 0;
    // work_d0 and work_d1 hold the destination, work_d2 the distance flown toward it and work_d3
    // the distance to fly.
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
}

void choose_destination(Enemy& e)
{
    double tx = aim_point_x(), ty = aim_point_y();
    // side is +1 when the ship is right of the robot, else -1, so the destination stays on the
    // ship's side.
    double side = e.x > tx ? 1 : -1;
    // order matters: replays draw x first
    e.work_d0 = tx + side * (sys_rand() % 3 + 11) * 16;
    e.work_d1 = ty + (sys_rand() % 9 - 4) * 16;
    // Example: robot at x 300 and ship at x 400, a draw of 1 gives 300 + 12 × 16 = 492; the y
    // offset runs from -64 to +64, and both are kept 16 pixels inside the map.
    e.work_d0 = std::clamp(e.work_d0, edge_inset, map_width * 16 - edge_inset);
    e.work_d1 = std::clamp(e.work_d1, edge_inset, map_height * 16 - edge_inset);
    e.work_d2 = 0;
    // A ship told to leave flies a full map width away from the robot instead of to the
    // destination.
    if (e.leave_off_screen == 1) {
        e.work_d3 = map_width * 16;
        e.heading = angle_to_point(tx, ty, e.x, e.y);
    } else {
        double dx = e.work_d0 - e.x, dy = e.work_d1 - e.y;
        e.work_d3 = std::sqrt(dx * dx + dy * dy);
        e.heading = angle_to_point(e.x, e.y, e.work_d0, e.work_d1);
    }
    e.spawn_value = 1;
}

void run_gunship(Enemy& e)
{
    if (update_enemy_appearance(e, 1, 1, 1.6) == 1) return;
    set_leave_by_map_count(e, map_count_limit);
    set_flight_velocity(e);
    EnemyPart* gun = pod_launcher(e);
    short gun_phase = gun ? gun->phase : 0;
    turn_facing_toward_player(e, gun_phase == 0 ? 1 : 0, 0, 1);
    if (e.facing != 0 && e.facing != 255) e.angle = 0;
    double wanted;
    if (e.phase > 0) {
        wanted = slow_speed;
        --e.phase;
    } else if (e.spawn_value == 0) {
        wanted = 0;
        // A new destination is chosen only once the speed has stepped all the way to 0, so the
        // ship halts between legs.
        if (e.work_d4 == 0) choose_destination(e);
    } else {
        // Arrival is judged by the speed summed over frames, not by the position reached.
        e.work_d2 += e.work_d4;
        if (e.work_d2 >= e.work_d3) e.spawn_value = 0;
        wanted = travel_speed;
    }
    if (gun_phase > 0) wanted *= firing_slowdown;
    // Example: braking from cruise_speed 1.9 by 0.15 a frame reaches 0 after 13 frames.
    e.work_d4 = step_toward(e.work_d4, wanted, speed_step);
    short turned = 0;
    int result = fly_flyer(e, 0, &turned);
    if (bounce_flyer(e, result, turned)) e.spawn_value = 0;
}

void start_roller(Enemy& e)
{
    e.hp_max = roller_hp_max;
    e.score_value = area_score_value(e.hp_max);
    // The roller's hit points come from the spawn value it was spawned with; hp_max stays fixed
    // and only sets the score.
    e.hp = e.spawn_value;
    e.state = enemy_live;
    e.hit_radius[0] = 5;
    e.hit_x[0] = -5;
    e.hit_y[0] = 0;
    e.hit_radius[1] = 7;
    e.hit_x[1] = 6;
    e.hit_y[1] = 0;
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.rough_radius = 16;
    e.facing = static_cast<short>(e.cell_row);
    e.heading = e.cell_row == 0 ? 512 : 0;
    e.margin_x = 80;
    e.margin_y = 48;
    e.airborne = 1;
    e.work_d4 = 0;
    e.vy = 0;
    e.contact_damage = -damage_of_class(4);
    e.work_i0 = 0;
    // spawn_value is then reused as the firing interval: difficulty 3 gives (7 − 3) × 4 = 16
    // frames between pairs.
    e.spawn_value = (7 - difficulty) * 4;
    e.work_i1 = 0;
    e.work_d2 = roller_spread;
    e.work_d0 = scaled_speed(1, roller_top_speed);
    // work_d0 is the top speed and work_d1 a sixteenth of it, so the roller reaches full speed 16
    // frames after starting from 0.
    e.work_d1 = e.work_d0 / 16;
}

void run_roller(Enemy& e)
{
    if (e.state_timer % picture_beat == 0 && ++e.frame > last_roller_frame) e.frame = first_roller_frame;
    e.work_d4 = step_toward(e.work_d4, e.work_d0, e.work_d1);
    // Only vx is driven and vy was zeroed at start, so the roller moves along a horizontal line.
    e.vx = cos_table[truncated_angle(e.heading)] * e.work_d4;
    // nothing holds the count and it starts at 0, so it meets its interval
    // before it could pass it
    if (run_fire_clock(e.counter, e.spawn_value, false)) {
        // The muzzle sits 7 pixels to the right for facing 0 and to the left otherwise; the pair
        // leaves at the heading turned by -work_d2 and by +work_d2.
        double mx = e.facing == 0 ? e.x + roller_muzzle : e.x - roller_muzzle;
        double up = reduce_angle_double(e.heading - e.work_d2);
        double down = reduce_angle_double(e.heading + e.work_d2);
        spawn_enemy_bullet(roller_bullet, 1, 0, 0, 0, mx, e.y, roller_shot_speed, up, roller_shot_margin, 0);
        spawn_enemy_bullet(roller_bullet, 1, 0, 0, 0, mx, e.y, roller_shot_speed, down, roller_shot_margin, 0);
    }
    double old_x = e.x;
    int result = fly_flyer(e, roller_crush_damage);
    // A blocked move that leaves x unchanged counts toward a stall; the third such frame in a row
    // destroys the roller, and any other frame resets the count.
    if (result > 0 && e.x == old_x) {
        if (++e.work_i1 > stuck_limit) e.state = enemy_dying;
    } else {
        e.work_i1 = 0;
    }
    if (e.margin_x >= 0) {
        // x becomes a screen position through the scroll and shake; beyond margin_x past either
        // side of the 448-wide view the roller is freed with no explosion.
        double sx = std::trunc(std::trunc(e.x) + scroll_x + screen_shake.offset_x);
        if (sx < -e.margin_x || sx > view_width + e.margin_x) e.state = enemy_free;
    }
}

}  // namespace

void update_enemy_k25_area4(Enemy& e)
{
    bool roller = e.frame >= first_roller_frame;
    switch (e.state) {
    case enemy_spawned:
        if (roller) start_roller(e);
        else start_gunship(e);
        break;
    case enemy_live:
        if (roller) run_roller(e);
        else run_gunship(e);
        break;
    case enemy_dying:
        if (roller) {
            explode_medium(1, e.x, e.y, 1, 1);
            e.state = enemy_free;
        } else {
            explode_big(1, e.x, e.y, 1, 1);
            e.state = enemy_waiting;
        }
        break;
    case enemy_waiting:
        // the gunship's explosion frame is followed by one empty frame
        if (!roller) e.state = enemy_free;
        break;
    default: break;
    }
}
