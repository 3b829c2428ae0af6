// The sixteen pieces of the area-6 boss's second form (enemy kind 35): each
// orbits the leader, shoots at the robot now and then and every third
// attack charges at where the robot was. They go when the leader goes, and
// each one shot down leaves the form faster and quicker to attack.
#include "bosses/area06/boss_second_form_roles.h"
#include "bosses/boss_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int full_hp = 1000;
constexpr int score_step = 1240;
constexpr short circle_radius = 4, box = 5;
constexpr double rough_radius = 16;
constexpr double start_speed = 1.8;

// attack length: interval(12) a piece left and interval(24) more
constexpr int length_per_piece = 12, length_base = 24;
constexpr short interval_index = 2;
constexpr int attack_modes = 3;
constexpr int charge_mode = 2;
constexpr int fire_step = 17, last_step = 33;
constexpr int charge_frames = 256;

constexpr int shot_kind = 0;
constexpr short shot_class = 2;
constexpr double shot_speed = 3.0, shot_margin = 192;

constexpr double first_orbit[2] = {48, 96}, later_orbit[2] = {20, 40};   // even, odd index
constexpr int orbit_step = 64;
constexpr int new_orbit_every = 64, orbit_slots = 16;
constexpr double slower_than_leader = 0.9;
constexpr double bounce_speed_share = 0.25;
constexpr double near_goal = 32, near_goal_speed = 0.8;
constexpr double attacking_share = 0.25;
constexpr double still_turning = 32;
constexpr double charge_arrived = 16, charge_boost = 2;
constexpr int picture_every = 4, picture_frames = 8;

int& index_of(Enemy& e) { return e.spawn_value; }
int& attack_length(Enemy& e) { return e.work_i0; }
int& attack_mode(Enemy& e) { return e.work_i1; }
int& attack_step(Enemy& e) { return e.work_i2; }
double& orbit_radius(Enemy& e) { return e.work_d0; }
double& orbit_angle(Enemy& e) { return e.work_d1; }
short& charge_count(Enemy& e) { return e.walker_count; }
short& bounce_cooldown(Enemy& e) { return e.phase; }

int new_attack_length()
{
    return scaled_interval(length_per_piece, interval_index) * boss_script_state +
           scaled_interval(length_base, interval_index);
}

void set_orbit(Enemy& e, const double (&radii)[2])
{
    orbit_radius(e) = radii[index_of(e) % 2];
    orbit_angle(e) = index_of(e) * orbit_step;
}

void appear(Enemy& e)
{
    e.state = enemy_live;
    e.hp = e.hp_max = full_hp;
    e.score_value = (difficulty + 1) * score_step;
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    e.rough_radius = rough_radius;
    e.margin_x = e.margin_y = -1;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.work_d4 = start_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    e.heading = e.facing == 0 ? a6_heading_left : a6_heading_right;
    e.facing = 0;
    // the first form hands each piece its place in the ring as spawn flags
    index_of(e) = e.frame;
    attack_length(e) = new_attack_length();
    attack_mode(e) = -1;
    attack_step(e) = 0;
    // order matters: replays draw the clock before the picture
    e.counter = sys_rand() % attack_length(e);
    set_orbit(e, first_orbit);
    e.anchor_x = e.x;
    e.anchor_y = e.y;
    e.frame = static_cast<short>(sys_rand() % picture_frames);
    charge_count(e) = 0;
}

// The record in the leader's slot, or null for a slot outside the table.
const Enemy* leader()
{
    // the slot is -1 until a second form has appeared
    if (boss_script_value < 0 || boss_script_value >= enemy_capacity) return nullptr;
    return &enemy_table[boss_script_value];
}

void run_attack(Enemy& e, short aim)
{
    if (run_fire_clock(e.counter, attack_length(e), a6_attack_clock_held(e))) {
        attack_step(e) = 1;
        attack_length(e) = new_attack_length();
        attack_mode(e) = (attack_mode(e) + 1) % attack_modes;
        charge_count(e) = 0;
    }
    if (attack_step(e) <= 0) return;
    e.counter = 0;
    if (attack_mode(e) != charge_mode) {
        ++attack_step(e);
        if (attack_step(e) == fire_step)
            spawn_enemy_bullet(shot_kind, 1, 0, shot_class, 0, e.x, e.y, shot_speed, aim, shot_margin, 0);
        if (attack_step(e) >= last_step) attack_step(e) = 0;
        return;
    }
    if (charge_count(e) < 1) {
        e.target_x = player_target_x();
        e.target_y = player_target_y();
    }
    if (++charge_count(e) >= charge_frames) attack_step(e) = 0;
}

double steer(Enemy& e, const Enemy* lead, double top)
{
    bool charging = attack_mode(e) == charge_mode && attack_step(e) > 0;
    double gx = e.target_x, gy = e.target_y;
    if (!charging && lead) {
        gx = rotated_offset_x(lead->x, orbit_radius(e), 0, orbit_angle(e));
        gy = rotated_offset_y(lead->y, orbit_radius(e), 0, orbit_angle(e));
    }
    // A charging piece steers toward its goal with the same one turn as an
    // orbiting one; the charge's own rules then read that turn.
    double wanted = a6_steer_toward(e, gx, gy, top);
    if (!charging) {
        if (distance_between(e.x, e.y, gx, gy) < near_goal) wanted = near_goal_speed;
        if (attack_step(e) > 0) wanted *= attacking_share;
    } else {
        short a = angle_to_point(e.x, e.y, gx, gy);
        short off = angle_difference(a, static_cast<short>(truncated_angle(e.heading)));
        if (off >= still_turning || off <= -still_turning) {
            wanted = 0;
        } else if (distance_between(e.x, e.y, gx, gy) < charge_arrived) {
            attack_step(e) = 0;
        } else {
            wanted *= charge_boost;
            // it touched the robot
            if (e.contact_cooldown > 0) attack_step(e) = 0;
        }
    }
    if (e.state_timer % new_orbit_every == 0) {
        index_of(e) = sys_rand() % orbit_slots;
        set_orbit(e, later_orbit);
    }
    return wanted;
}

void live(Enemy& e)
{
    const Enemy* lead = leader();
    if (!lead || lead->state > enemy_live || lead->kind != a6_second_form_kind) e.state = enemy_dying;
    if (e.state_timer % picture_every == 0) e.frame = static_cast<short>((e.frame + 1) % picture_frames);
    set_flight_velocity(e);
    short aim = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    run_attack(e, aim);

    double top = a6_second_form_top_speed() * slower_than_leader;
    double wanted;
    if (bounce_cooldown(e) > 0) {
        --bounce_cooldown(e);
        wanted = top * bounce_speed_share;
    } else {
        wanted = steer(e, lead, top);
    }
    if (a6_fly_and_bounce(e, wanted, top) && attack_mode(e) == charge_mode) attack_step(e) = 0;
}

}  // namespace

void update_boss_k35_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying:
        explode_small_std2(1, e.x, e.y);
        --boss_script_state;
        e.state = enemy_free;
        break;
    default: break;
    }
}
