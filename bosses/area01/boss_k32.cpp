// The area-1 boss: a hovering war machine that fights from one of two fixed
// positions of its arena and, between fights, folds up and charges to the
// other position through the blocks in its way.
#include <algorithm>
#include <cmath>

#include "bosses/area01/boss_shared.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

using namespace boss1;

namespace {

constexpr int full_hp = 10890;
constexpr double rough_radius = 192;
constexpr double wreck_rough_radius = 8;   // while the wreck moves
constexpr double wreck_margin = 8;
constexpr double wreck_spread = 25;
constexpr short wreck_frame = 3;
constexpr short turning_frame = 1;
constexpr short pointer_radius = 64;
constexpr short box_half = 24;
constexpr int back_brightness = 192;

constexpr double travel_speed = 6.4;
constexpr double braking_reach = 96;
constexpr double slowest_arrival = 0.4;
constexpr int charge_sound_at = 96;        // travel frames before the charge sound and the braking
constexpr double travel_accel = 0.8;

constexpr int fight_frames = 512;
constexpr int fight_frames_ultra = 256;
constexpr int unfold_frames = 32;
constexpr double stand_off = 32;
constexpr double above_player = 48;
constexpr double tilt_step = 2;
constexpr double hover_speed_x = 1.2, hover_near_x = 16, hover_stop_x = 1, hover_least = 0.1;
constexpr double hover_speed_y = 2.4, hover_near_y = 32, hover_stop_y = 1.2;
constexpr double hover_accel = 0.8;
constexpr double bob_calm = 0.2, bob_full = 0.6, bob_step = 0.3;
constexpr double bob_turn = 4;
constexpr double bob_x_share = 0.8;
constexpr short facing_turn_step = 32;

// the stage's first sound, the unfolding, is the cannon's to request
constexpr int se_fold = se_boss_stage_first + 1;
constexpr int se_charge_run = se_boss_stage_first + 2;

// One row of the part table: which list and slot the part takes, its kind, its first frame (which
// picks its role for kind 32), the slot of its parent in the same list or -1, its offset from the
// parent or body, and its starting angle.
struct PartSpec {
    signed char list, index, kind;
    short frame;
    signed char parent;   // index in the same list, -1 none
    signed char ox, oy;
    short angle;
};

// in creation order; the roles are chosen by the first frame
const PartSpec parts[] = {
    {1, 0, 32, 0, -1, -11, 38, 128},   {1, 1, 32, 1, 0, 0, 31, 960},     {1, 2, 32, 2, 1, 0, 91, 960},
    {1, 3, 32, 4, -1, -9, -8, 0},      {1, 4, 32, 7, 3, -32, 0, 0},      {1, 5, 32, 8, -1, -16, 37, 0},
    {1, 6, 32, 9, -1, 9, -9, 192},     {1, 7, 31, 0, 6, 20, -4, 192},    {1, 8, 31, 0, 6, 34, -4, 192},
    {1, 9, 31, 0, 6, 48, -4, 192},     {1, 10, 32, 11, 4, 0, 0, 0},      {2, 0, 32, 0, -1, -11, 38, 128},
    {2, 1, 32, 1, 0, 0, 31, 960},      {2, 2, 32, 2, 1, 0, 91, 960},     {2, 3, 14, -10080, 1, 0, 54, 0},
    {2, 4, 32, 4, -1, -9, -8, 0},      {2, 5, 32, 5, 4, -32, 0, 0},      {2, 6, 32, 14, -1, -79, -6, 0},
    {2, 7, 32, 10, 5, 0, 0, 0},
};

// Each parent in the table comes earlier than its children, so the parent is already made when the
// lookup runs.
void make_parts(Enemy& e)
{
    for (const PartSpec& s : parts) {
        // The table numbers its lists from 1 while listed_part counts from 0, so list 1 looks in 0
        // and list 2 in 1.
        EnemyPart* parent = s.parent >= 0 ? listed_part(e, s.list == 1 ? 0 : 1, s.parent) : nullptr;
        EnemyPart* p = add_listed_part(e, s.list, s.index, s.kind, s.ox, s.oy, s.angle, parent, s.frame);
        // The part routines test brightness == 255 to pick their cones and draw order, so dimming
        // list 1 marks its parts as the far side.
        if (p && s.list == 1) p->brightness = back_brightness;
    }
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = full_hp;
    e.score_value = boss_score_value(full_hp);
    e.hit_radius[0] = 22;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.hit_radius[1] = 18;
    e.hit_x[1] = -23;
    e.hit_y[1] = 13;
    e.box_half_width = box_half;
    e.box_top = box_half;
    e.box_bottom = box_half;
    e.direction = -1;
    e.facing = 0;
    e.facing_target = 0;
    // a full part table frees the body here; the rest still runs, so the
    // driver counts the boss off at once and the stage clears without a fight
    make_parts(e);
    e.draw_variant = 1;
    e.airborne = 1;
    // the pointer's value is 64 although the body's rough radius is larger
    boss_appear(e, 1, boss_hold, nullptr, pointer_radius);
    // The boss enters in the travelling phase with the script state at 1, so its first stop is
    // home_x(1).
    e.counter = 0;
    e.phase = travelling;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d2 = 0;
    boss_script_state = 1;
    boss_script_value = entry_countdown;
    boss_k32_area1_work = 0;
    // work_d4 already holds travel_speed and heading 512 is the leftward heading travel() tests,
    // so the boss charges in leftward at full speed from 256 past map_width * 16.
    e.x = map_width * 16.0 + 256;
    e.work_d4 = travel_speed;
    e.heading = 512;
}

// A phase above 0 covers the cannon's swing phases (1000 and up) as well as bursts, so a swing
// also counts as firing.
bool part_fires(const Enemy& e, int list, int index)
{
    const EnemyPart* p = listed_part(e, list, index);
    return p && p->phase > 0;
}

bool weapons_fire(const Enemy& e)
{
    return part_fires(e, 0, sweep_gun_index) || part_fires(e, 1, cannon_index);
}

// An equal value still gives +speed, so callers set the speed to 0 themselves once close enough.
double signed_toward(double value, double target, double speed) { return value > target ? -speed : speed; }

double hover_speed_x_toward(const Enemy& e, double target_x)
{
    double dx = std::fabs(e.x - target_x);
    double speed = hover_speed_x;
    // Within 16 the speed shrinks in proportion: dx 8 gives 8 * 1.2 / 16 = 0.6, never below 0.1,
    // and under 1 the hover stops.
    if (dx < hover_near_x) speed = std::max(hover_least, dx * hover_speed_x / hover_near_x);
    if (dx < hover_stop_x) return 0;
    return signed_toward(e.x, target_x, speed);
}

// One step of the hover: the speeds move toward their targets and the bob
// rides on top of them.
void hover(Enemy& e, double speed_x, double speed_y, double bob_target)
{
    // work_d0 is the bob's size, eased by 0.3 a frame, and work_d1 its phase in 1024ths of a turn:
    // at 4 a frame, one bob takes 256 frames.
    e.work_d0 = step_toward(e.work_d0, bob_target, bob_step);
    e.work_d1 = std::fmod(e.work_d1 + bob_turn, 1024.0);
    int bob = truncated_angle(e.work_d1);
    // The bob is added into vx and vy themselves, so the next frame's easing starts from a speed
    // that still holds it.
    e.vx = step_toward(e.vx, speed_x, hover_accel) + bob_x_share * e.work_d0 * cos_table[bob];
    e.vy = step_toward(e.vy, speed_y, hover_accel) + e.work_d0 * sin_table[bob];
    e.x += e.vx;
    e.y += e.vy;
}

void turn_body_level(Enemy& e)
{
    e.angle = static_cast<short>(turn_toward_angle(0, e.angle, tilt_step));
}

void fight(Enemy& e, double home)
{
    // The pods stay shut and the cannon does not swing until this countdown reaches 0, and
    // unfold() keeps it full until the fight starts.
    if (boss_script_value > 0) --boss_script_value;
    bool firing = weapons_fire(e);
    turn_facing_toward_player(e, firing ? 0 : 1, 0, 1);
    bool left = faces_left(e.facing);
    // The boss holds 32 off its home on the side opposite its facing, and 48 above the player's
    // target point.
    double tx = left ? home + stand_off : home - stand_off;
    double ty = player_target_y() - above_player;

    short aim = angle_to_point(e.x, e.y + e.hit_y_offset, player_target_x(), player_target_y());
    // The tilt toward the player stays within a 32-unit arc, shifted by 512 when the boss faces
    // left.
    double tilt = left ? clamp_angle_to_arc(480, 512, 0, aim) + 512 : clamp_angle_to_arc(0, 32, 0, aim);
    e.angle = static_cast<short>(turn_toward_angle(tilt, e.angle, tilt_step));

    double speed_x = hover_speed_x_toward(e, tx);
    double dy = std::fabs(e.y - ty);
    double speed_y = hover_speed_y;
    // dy 16 gives 16 * 2.4 / 32 = 1.2; firing then trims that by a third, and the stop test comes
    // after so it holds either way.
    if (dy < hover_near_y) speed_y = std::max(hover_least, dy * hover_speed_y / hover_near_y);
    double bob_target = bob_full;
    if (firing) {
        bob_target = bob_calm;
        speed_y = speed_y * 2 / 3;
    }
    if (dy < hover_stop_y) speed_y = 0;
    hover(e, speed_x, signed_toward(e.y, ty, speed_y), bob_target);

    int length = difficulty == ultra ? fight_frames_ultra : fight_frames;
    // A fight can overrun its length while either gun is busy, and a cannon swing counts as busy.
    // The home is saved for start_travel.
    if (e.counter > length && !firing) {
        e.counter = 0;
        e.phase = starting_travel;
        boss_k32_area1_work = home;
        request_sound(se_fold);
    }
}

void start_travel(Enemy& e)
{
    // This runs for one frame only: after a single hover step the boss is snapped onto the home it
    // is leaving, stopped, and handed to the turn.
    double tx = faces_left(e.facing) ? boss_k32_area1_work + stand_off : boss_k32_area1_work - stand_off;
    turn_body_level(e);
    hover(e, hover_speed_x_toward(e, tx), 0, 0);
    double left_home = home_x(boss_script_state);
    // The state alternates 1 to 0 and 0 to 1; state 0 gives heading 512 and the left turn, state 1
    // heading 0 and the right turn.
    boss_script_state = static_cast<short>((boss_script_state + 1) % 2);
    e.counter = 0;
    e.work_d4 = 0;
    e.vx = 0;
    e.vy = 0;
    e.x = left_home;
    e.heading = boss_script_state == 0 ? 512 : 0;
    e.phase = boss_script_state == 0 ? turning_left : turning_right;
}

void turn_round(Enemy& e)
{
    // Facing runs from 0 to 255 in steps of 32, showing turning_frame until it lands on the
    // target.
    short target = e.phase == turning_left ? 0 : 255;
    e.facing_target = target;
    e.facing = step_toward<short>(e.facing, target, facing_turn_step);
    e.frame = e.facing != target ? turning_frame : 0;
    if (e.facing == target) e.phase = travelling;
}

void travel(Enemy& e, double home)
{
    double ahead = faces_left(e.facing) ? -1 : 1;
    // A small box 112 ahead of the nose and a 46-wide box around the body clear the blocks in the
    // charge's path.
    break_blocks_in_rect(8, 8, e.x + ahead * 112, e.y + 1);
    break_blocks_in_rect(46, 46, e.x + ahead * 7, e.y + 12);

    double distance = std::fabs(e.x - home);
    double target = travel_speed;
    // Within 96 of home the target speed falls in proportion: 48 away gives 3.2, and 5 away gives
    // 0.33, lifted to 0.4.
    if (distance < braking_reach) target = std::max(slowest_arrival, distance * travel_speed / braking_reach);
    if (e.counter == charge_sound_at) request_sound(se_charge_run);
    // Until frame 96 work_d4 keeps its value: 0 after start_travel, so the boss waits, or
    // travel_speed on the entry charge.
    if (e.counter > charge_sound_at) e.work_d4 = step_toward(e.work_d4, target, travel_accel);

    int heading = truncated_angle(e.heading);
    set_flight_velocity(e);
    e.x += e.vx;
    e.y += e.vy;
    bool leftward = heading == 512;
    // Passing home in either direction snaps the boss onto it. Only a heading of exactly 512
    // counts as leftward.
    if ((leftward && e.x <= home) || (!leftward && e.x >= home)) {
        e.work_d4 = 0;
        e.x = home;
        e.phase = arrived;
    }
    // While arrived the counter stays 0; the cannon, once held level, moves the phase on to
    // unfolding.
    if (e.phase == arrived) e.counter = 0;
    turn_body_level(e);
}

void unfold(Enemy& e)
{
    // Holding the countdown full here starts it fresh when the fight begins.
    boss_script_value = entry_countdown;
    if (e.counter >= unfold_frames) {
        e.counter = 0;
        e.phase = fighting;
    }
}

void live(Enemy& e)
{
    // The home is read before the dispatch, so start_travel's change of state shows from the next
    // frame.
    double home = home_x(boss_script_state);
    switch (e.phase) {
    case unfolding: unfold(e); break;
    case fighting: fight(e, home); break;
    case starting_travel: start_travel(e); break;
    case turning_left:
    case turning_right: turn_round(e); break;
    case travelling:
    case ramming:
    case arrived: travel(e, home); break;
    default: break;
    }
}

}  // namespace

void update_boss_k32_area1(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned:
        appear(e);
        break;
    case enemy_live:
        live(e);
        break;
    case enemy_dying:
        begin_boss_wreck(e, 0, true, blast_large);
        break;
    // The radius is small only during the fall and is restored after it, so other code sees the
    // full radius between frames.
    case boss_wreck_state: {
        e.frame = wreck_frame;
        e.rough_radius = wreck_rough_radius;
        int landed = fall_boss_wreck(e, wreck_margin, wreck_spread, blast_medium_plain);
        e.rough_radius = rough_radius;
        if (landed) e.state = boss_last_blast_state;
        break;
    }
    case boss_last_blast_state:
        e.frame = wreck_frame;
        finish_boss_wreck(e, true, false);
        break;
    default:
        break;
    }
    // The gauge is registered on every frame and in every state, including the wreck.
    register_boss_gauge(e, 0);
}
