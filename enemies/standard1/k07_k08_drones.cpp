// Kinds 7 and 8 of the first set: the gun drone that hovers near the robot
// and the drone that homes on it and blows up on touching it.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/distance.h"
#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/standard_score.h"
#include "enemies/shared/step_toward.h"
#include "enemies/standard1/steered_flight.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Only map-placed drones (spawn flag 1) are checked against this: at spawn one is freed at once if
// its kind's live_last count is already 4 or more.
constexpr int placed_limit = 4;        // map-placed drones of a kind alive at once
// With exactly four of its kind alive, a placed drone is set to leave once its state_timer reaches
// 512. With five or more, it is set to leave at once.
constexpr int late = 512;              // frames after which the fourth one may leave
constexpr double drone_turn = 4.8;
constexpr double near_point = 32, near_speed = 0.8;
constexpr int slow_down_every = 192, slow_down_frames = 48;
constexpr double homing_near = 128;
constexpr double balance_speed = 1.2;  // the homing drone's cap before the balance scaling
constexpr int blast_bullet = 2;

// A kind with no count record is never over the limit. The check runs before the drone appears, so
// an extra one is freed without ever showing.
bool is_placed_over_limit(const Enemy& e)
{
    const KindCount* count = kind_count_of(e.kind);
    return e.spawn_flag == 1 && count && count->live_last >= placed_limit;
}

// Drones that are not map-placed keep whatever leave flag they already have. For placed ones the
// flag is recomputed every frame, so it drops back to 0 when live_left falls below four.
void set_leave_rule(Enemy& e)
{
    if (e.spawn_flag != 1) return;
    const KindCount* count = kind_count_of(e.kind);
    int n = count ? count->live_left : 0;
    e.leave_off_screen = n > placed_limit || (n == placed_limit && e.state_timer >= late) ? 1 : 0;
}

bool in_area_2() { return stage_id >= 5 && stage_id <= 8; }

// Both drone kinds share this body. Only the circle's y differs: -1 for the gun drone and 0 for
// the homing drone. The score comes from the 20 hit points.
void set_body(Enemy& e, short circle_y)
{
    e.state = enemy_live;
    e.hp = 20;
    e.hp_max = 20;
    e.score_value = standard_score_value(e.hp_max);
    e.hit_radius[0] = 7;
    e.hit_x[0] = 0;
    e.hit_y[0] = circle_y;
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.rough_radius = 16;
    e.margin_x = 48;
    e.margin_y = 48;
    e.frame = 0;
    e.airborne = 1;
}

// add_listed_part list numbers are one above listed_part's, so the gun added to list 2 at index 0
// is read here as (1, 0).
bool gun_fires(const Enemy& e)
{
    const EnemyPart* gun = listed_part(e, 1, 0);
    return gun && gun->phase > 0;
}

void spawn_gun_drone(Enemy& e)
{
    set_body(e, -1);
    // work_d4 is the current speed that step_toward moves each frame. work_d2 is its cap.
    e.work_d4 = 1.6;
    // the same part kind when the tutorial runs this member for kind 22
    add_listed_part(e, 2, 0, 7, 0, 0, 0, nullptr, 0);
    face_enemy_toward_player(e);
    e.spawn_value = 0;
    // Facing 0 starts it on heading 512, the leftward angle; any other facing starts it on 0.
    e.heading = e.facing == 0 ? 512 : 0;
    // order matters: replays draw x before y
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
    // The cap comes from slot % 5. Slots 0-4 give 1, 1.5, 2, 2.5 and 3. The offsets above are -32
    // to 32 in x and -16 to 16 in y, in steps of 16 and 8.
    e.work_d2 = (e.slot % 5 - 2) * 0.5 + 2;
    e.work_d3 = 0;
    if (in_area_2()) e.liquid_damage = 1;
}

void fly_gun_drone(Enemy& e)
{
    // A result of 1 means it is still appearing, and the frame ends here.
    if (update_enemy_appearance(e, 1, 1, 0.5) == 1) return;
    set_leave_rule(e);
    set_flight_velocity(e);
    bool firing = gun_fires(e);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    double cap = e.work_d2;
    double wanted;
    // While phase is nonzero it counts down by one each frame and aims at a quarter of the cap
    // instead of chasing.
    if (e.phase == 0) {
        double cx = e.x, cy = e.y;
        clamp_chase_point(32, e.box_top, e.box_bottom, &cx, &cy, 144 + e.work_d0, 96 + e.work_d1);
        bool slowing = e.spawn_value > 0;
        if (slowing) {
            --e.spawn_value;
            cx = e.x;   // straight above or below itself
        }
        // A leaving drone aims 16 above its own top margin, that is at y = -64, so it exits
        // upward.
        if (e.leave_off_screen) cy = -e.margin_y - 16;
        wanted = steer_flight(e, cx, cy, drone_turn, cap);
        if (slowing) wanted /= 16;
        // This runs after the slowing divide, so within 32 of the point the speed is 0.8 even
        // while slowing.
        if (distance_between(e.x, e.y, cx, cy) < near_point) wanted = near_speed;
        // On frames where state_timer is a multiple of 192, a 48-frame slowdown starts. During it
        // the drone aims straight up or down and runs at a sixteenth of the speed.
        if (e.state_timer % slow_down_every == 0) e.spawn_value = slow_down_frames;
    } else {
        --e.phase;
        wanted = cap * 0.25;
    }
    if (firing) wanted *= 0.25;
    // Speed changes by at most cap/32 per frame; with a cap of 2 that is 0.0625.
    e.work_d4 = step_toward(e.work_d4, wanted, cap / 32);
    fly_and_bounce(e);
}

void spawn_homing_drone(Enemy& e)
{
    set_body(e, 0);
    e.work_d4 = 0;
    add_listed_part(e, 2, 0, 8, -2, 2, 0, nullptr, 0);
    face_enemy_toward_player(e);
    e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
    e.work_d2 = scaled_speed(2, balance_speed);
    e.contact_damage = -damage_of_class(0);   // it bursts on touching the robot
    if (in_area_2()) e.liquid_damage = 1;
}

void fly_homing_drone(Enemy& e)
{
    // The heading is re-aimed before the appearance check, so it keeps pointing at the robot
    // through the frames that return early.
    if (e.appear_phase == 1) e.heading = angle_to_point(e.x, e.y, aim_point_x(), aim_point_y());
    if (update_enemy_appearance(e, 1, 1, 0.5) == 1) return;
    set_leave_rule(e);
    set_flight_velocity(e);
    if (e.appear_phase == 0) {
        // it turns to face where it flies
        if (e.vx < 0 && e.facing == 255) e.facing_target = 0;
        else if (e.vx > 0 && e.facing == 0) e.facing_target = 255;
        // Facing moves 32 per frame, so a full swing from 0 to 255 takes 8 frames. Frame 1 shows
        // only mid-turn.
        e.facing = step_toward<short>(e.facing, e.facing_target, 32);
        e.frame = e.facing > 0 && e.facing < 255 ? 1 : 0;
    }
    double cap = e.work_d2;
    double wanted;
    if (e.phase == 0) {
        double ax = aim_point_x(), ay = aim_point_y();
        wanted = steer_flight(e, ax, ay, unscale_by_balance(drone_turn), cap);
        // Within 128 of the robot the wanted speed is a third; for example, a cap of 2.4 gives
        // 0.8.
        if (distance_between(e.x, e.y, ax, ay) < homing_near) wanted /= 3;
    } else {
        --e.phase;
        wanted = cap * 0.25;
    }
    e.work_d4 = step_toward(e.work_d4, wanted, cap / 32);
    fly_and_bounce(e);
}

void update_drone(Enemy& e, void (*spawn)(Enemy&), double appear_factor, void (*fly)(Enemy&), bool blast)
{
    switch (e.state) {
    case enemy_spawned:
        if (is_placed_over_limit(e)) {
            e.state = enemy_free;
            return;
        }
        if (update_enemy_appearance(e, 1, 1, appear_factor) == 1) return;
        spawn(e);
        break;
    case enemy_live: fly(e); break;
    case enemy_dying:
        // The homing drone leaves a bullet at its death spot before the shared medium explosion.
        if (blast) spawn_enemy_bullet(blast_bullet, 1, 0, 0, 0, e.x, e.y, 0, 0, 0, 0);
        explode_medium(1, e.x, e.y, 1, 1);
        e.state = enemy_free;
        break;
    default: break;
    }
}

}  // namespace

// The gun drone appears with factor 0.75 and the homing drone with 1.25; the factor is used only
// while still in the spawned state.
void update_enemy_k07_std1(Enemy& e) { update_drone(e, spawn_gun_drone, 0.75, fly_gun_drone, false); }
void update_enemy_k08_std1(Enemy& e) { update_drone(e, spawn_homing_drone, 1.25, fly_homing_drone, true); }
