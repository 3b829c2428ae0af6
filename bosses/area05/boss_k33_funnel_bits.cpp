// The funnel bits of the area-5 boss (enemy kind 33), launched six at a
// time by its booster: each hops between fixed points of the view, stops at
// six of them to shoot at the robot, then flies off the screen. Two sets
// differ in their pictures and their shots.
#include "bosses/area05/boss_k33_funnel_bits.h"
#include "bosses/boss_members.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "platform/kit_sys.h"

namespace {

// A sixth of the view in from both edges.
constexpr double sixth_x = 149.33333333333334, sixth_y = 74.66666666666667;
// Points 0 to 3 are the corners inset by a sixth of the 448x224 view. Points 4 to 7 are the
// middles of the right, bottom, left and top edges.
constexpr double point_x[8] = {224 - sixth_x, 224 - sixth_x, 224 + sixth_x, 224 + sixth_x, 448, 224, 0, 224};
constexpr double point_y[8] = {112 - sixth_y, 112 + sixth_y, 112 + sixth_y, 112 - sixth_y, 112, 224, 112, 0};
constexpr int top_middle = 7;

constexpr int full_hp = 120;
constexpr short circle_radius = 6, box_half = 8;
constexpr double rough_radius = 24;
constexpr double hop_speed = 4.8, brake = 1.6;
constexpr double launch_flight = 48;
constexpr int launch_wait = 24, launch_wait_per_level = 3;
// Bits whose heading has a cosine of zero or more start their tour 10 further on. Example: a
// spawn_value of 3 gives point 3, or (10+3)%8 = 5.
constexpr int right_offset = 10;
constexpr int last_stop = 6;
// Hops stop 32 to 63 px short of their point. Example: a distance of 200 gives a hop length of 137
// to 168.
constexpr int short_of_point = 32;
constexpr double face_turn = 16;
constexpr short interval_index = 1;
constexpr double muzzle = 11, shot_margin = 128;
constexpr double first_set_speed = 2.5, second_set_speed = 2.0;
constexpr short fan = 128;
// These times go through scaled_interval. The first set fires at 22, 32 and 42, and then holds its
// aim to 50 and hops at 52. The second set fires its fan at 22, holds to 30 and hops at 32.
constexpr int first_set_end = 42, second_set_end = 22, first_shot = 22, second_shot = 32;
constexpr int hold_aim = 8, next_hop_after = 10;
// A frame of 8 or more marks the second set. live strips the 8 for the picture code and adds it
// back at the end.
constexpr int second_set = 8;
// Pictures 0 to 3 unfold once, one per frame. Pictures 4 to 7 then loop, advancing every third
// frame.
constexpr int unfold_frames = 4, last_frame = 7, frame_every = 3;
constexpr int trail_kind = 37;

int& hop_step(Enemy& e) { return e.work_i0; }
int& hop_length(Enemy& e) { return e.work_i1; }
int& point_offset(Enemy& e) { return e.work_i2; }
double& facing_angle(Enemy& e) { return e.work_d0; }
double& flown(Enemy& e) { return e.work_d1; }

int point_index(short n)
{
    // The C++ remainder keeps the sign, so n = -3 gives -3, which maps to point 7.
    int i = n % 8;
    return i < 0 ? top_middle : i;
}

void appear(Enemy& e)
{
    e.state = enemy_live;
    e.rough_radius = rough_radius;
    e.margin_x = -1;
    e.margin_y = -1;
    e.awake = 1;
    e.hp = e.hp_max = full_hp;
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.box_half_width = box_half;
    e.box_top = box_half;
    e.box_bottom = box_half;
    e.score_value = 0;
    // A random start from 0 to 7 on the point tour.
    e.spawn_value = sys_rand() % 8;
    hop_step(e) = 0;
    hop_length(e) = 0;
    e.airborne = 1;
    e.work_d4 = hop_speed;
    flown(e) = 0;
    e.work_d2 = e.work_d3 = 0;
    point_offset(e) = cos_table[truncated_angle(e.heading)] < 0 ? 0 : right_offset;
    facing_angle(e) = e.heading;
    e.angle = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
}

void start_hop(Enemy& e)
{
    ++hop_step(e);
    e.work_d4 = hop_speed;
    flown(e) = 0;
    // Each hop moves one point further round the tour, because spawn_value goes up after each hop.
    short n = static_cast<short>(point_offset(e) + e.spawn_value);
    e.work_d2 = get_anchor_point_x(n);
    e.work_d3 = get_anchor_point_y(n);
    ++e.spawn_value;
    e.heading = angle_to_point(e.x, e.y, e.work_d2, e.work_d3);
    double d = distance_between(e.x, e.y, e.work_d2, e.work_d3);
    // The cast truncates the distance before the random shortfall is taken off.
    hop_length(e) = static_cast<int>(d) - sys_rand() % short_of_point - short_of_point;
}

void shoot(const Enemy& e, int kind, double speed, short turn_by)
{
    // Shots leave 11 px ahead of the bit along its aim.
    double x = rotated_offset_x(e.x, muzzle, 0, e.angle);
    double y = rotated_offset_y(e.y, muzzle, 0, e.angle);
    spawn_enemy_bullet(kind, 1, 0, 0, 0, x, y, speed, reduce_angle(e.angle + turn_by), shot_margin, 0);
}

// A stop at a point: the shots of the set, the aim held while they go,
// then the next hop. Returns false when the facing must not turn.
bool stand_and_shoot(Enemy& e, bool second, double* face_target)
{
    auto s = [](int n) { return scaled_interval(n, interval_index); };
    int c = e.counter;
    bool turns = true;
    int end = second ? second_set_end : first_set_end;
    if (second) {
        if (c == s(first_shot)) {
            // order matters: replays take bullet slots in this order
            shoot(e, 1, second_set_speed, -fan);
            shoot(e, 1, second_set_speed, fan);
            shoot(e, 1, second_set_speed, 0);
        }
    } else {
        // In the first set the facing is frozen from the first shot to the last.
        if (c >= s(first_shot) && c <= s(first_set_end)) turns = false;
        if (c == s(first_shot) || c == s(second_shot) || c == s(first_set_end)) shoot(e, 0, first_set_speed, 0);
    }
    // Setting the target to the current facing holds the aim still for this window.
    if (c >= s(end) && c <= s(end + hold_aim)) *face_target = facing_angle(e);
    // start_hop gives the bit speed again, so live leaves this branch. counter is not reset here.
    if (c >= s(end + next_hop_after)) start_hop(e);
    return turns;
}

void brake_now(Enemy& e)
{
    // A brake of 1.6 a frame takes a speed of 4.8 to zero in 3 frames. counter is held at 0 until
    // the bit stops, so the shot times count from the frame it stands still.
    e.work_d4 = step_toward(e.work_d4, 0.0, brake);
    e.counter = 0;
}

void next_picture(Enemy& e)
{
    if (e.frame < unfold_frames) ++e.frame;
    else if (e.state_timer % frame_every == 0) e.frame = e.frame >= last_frame ? unfold_frames : e.frame + 1;
}

void live(Enemy& e)
{
    bool second = e.frame >= second_set;
    if (second) e.frame -= second_set;
    set_flight_velocity(e);
    double face_target = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    bool turns = true;
    flown(e) += e.work_d4;
    // Hop 0 is the launch: the bit flies 48 px, brakes, then waits 24 - 3*difficulty counter
    // frames before the first hop.
    if (hop_step(e) == 0) {
        if (e.work_d4 > 0) {
            if (flown(e) >= launch_flight) brake_now(e);
        } else if (e.counter >= launch_wait - launch_wait_per_level * difficulty) {
            start_hop(e);
        }
    } else if (hop_step(e) <= last_stop) {
        if (e.work_d4 > 0) {
            if (flown(e) >= hop_length(e)) brake_now(e);
        } else {
            turns = stand_and_shoot(e, second, &face_target);
        }
    } else if (is_outside_view(e.x, e.y, e.rough_radius, 1.0)) {
        e.state = enemy_free;
        return;
    }
    next_picture(e);
    if (turns) facing_angle(e) = turn_toward_angle(face_target, facing_angle(e), face_turn);
    e.angle = static_cast<short>(facing_angle(e));
    short turned;
    int moved = fly_flyer(e, 0, &turned);
    // A bit stopped by a wall dies at once.
    if (moved == wall_stopped) {
        e.state = enemy_dying;
    } else if (moved >= 0) {
        // it glances off a wall while hopping; leaving, it breaks on it
        if (hop_step(e) <= last_stop) e.heading = turned;
        else e.state = enemy_dying;
    }
    // While moving, the bit leaves a trail every other frame. The second set's trail gets 1.0
    // where the first set's gets 0.0.
    if (e.work_d4 > 0 && e.state_timer % 2 == 0) {
        short a = static_cast<short>(truncated_angle(e.heading));
        spawn_effect(trail_kind, a, e.x, e.y, a, second ? 1.0 : 0.0, 1, 1.0);
    }
    if (second) e.frame += second_set;
}

}  // namespace

// The point is given in view terms minus the scroll, so it follows the view as the view moves.
double get_anchor_point_x(short index) { return point_x[point_index(index)] - scroll_x; }

double get_anchor_point_y(short index) { return point_y[point_index(index)] - scroll_y; }

void update_boss_k33_area5(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying:
        explode_medium(1, e.x, e.y, 1, 1);
        // hop_step is cleared as the bit is freed.
        hop_step(e) = 0;
        e.state = enemy_free;
        break;
    default: break;
    }
}
