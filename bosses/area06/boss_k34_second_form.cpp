// The area-6 boss's second form: a body among sixteen orbiting pieces that
// keeps beside the robot, fires rings and fans of bullets and, every fourth
// attack, brakes, turns into its tentacle form, throws the tentacle's tip at
// the robot and dashes after it. The fewer pieces are left, the faster it
// flies and the more often it attacks. Below ULTRA its death clears the
// stage; at ULTRA it brings the last form.
#include <cmath>

#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/area06/boss_second_form_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Runs a state machine from update_boss_k34_area6. appear sets the body up, records its slot and
// hangs the tentacle parts. Each live frame then turns the picture, recomputes velocity, ticks the
// attack clock, plays out the current attack and steers. The attack and lunge state sits in
// Enemy's generic work fields behind the accessors below, so clock, attack, dash and movement
// share it in that order each frame. Death passes through a wreck state that shakes and blasts for
// a fixed span, then a finish state frees the record and, at ULTRA, spawns the last form.
constexpr double rough_radius = 48;
constexpr int full_hp = 5000;
constexpr int score_step = 2800;
constexpr short circle_radius = 18, box = 16;
constexpr double start_speed = 2.4;
constexpr short forms_normal = 1, forms_ultra = 2;   // this form, and at ULTRA the last
constexpr short pointer_radius = 48;
constexpr int list_1_brightness = 192;

constexpr int picture_every = 4;
constexpr short normal_frames = 8, last_transform_frame = 15;
constexpr int se_transform = se_boss_stage_first;

// attack length: interval(4) a piece left and interval(8) more
constexpr int length_per_piece = 4, length_base = 8;
constexpr short interval_index = 2;
constexpr int attack_modes = 4;
// Modes run 0, 1, 2, 3 and wrap: 1 fires the ring, 3 lunges, and 0 and 2 fire the fan, so one
// attack in four is a lunge.
constexpr int ring_mode = 1, lunge_mode = 3;
// A shooting attack fires on step 8 and ends once its step passes 15.
constexpr int fire_step = 8, last_step = 15;

constexpr double shot_margin = 192;
constexpr short shot_class = 2;
constexpr int ring_kind = 12, ring_shots = 8;
// Eight ring shots start at angle 64 and step by 128.
constexpr short ring_first = 64, ring_gap = 128;
constexpr double ring_speed = 1.2, muzzle = 8;
constexpr int fan_kind = 6;
struct FanShot {
    double speed;
    short turn;
};
// order matters: replays take bullet slots in this order
constexpr FanShot fan[] = {{3.6, 0},    {3.6, -100}, {3.6, 100},  {2.4, -50},  {2.4, 50},   {2.4, -150},
                           {2.4, 150},  {1.2, 0},    {1.2, -100}, {1.2, 100},  {1.2, -200}, {1.2, 200}};

constexpr short chase_x_distance = 96, chase_y_distance = 0, chase_x_margin = 32;
// While bouncing, the body flies at a quarter of top speed. Within 32 of its goal it creeps at
// 0.8, and during a shooting attack its speed is cut to a quarter.
constexpr double bounce_speed_share = 0.25;
constexpr double near_goal = 32, near_goal_speed = 0.8;
constexpr double attacking_share = 0.25;
// Every 192 frames the body holds its horizontal place for 48 frames.
constexpr int pause_every = 192, pause_frames = 48;
constexpr short dash_break = 18;

constexpr short wreck_box_bottom = 16;
constexpr int blast_every = 8, blast_frames = 96;
constexpr int blast_reach = 41, blast_spread = 20;
constexpr double wreck_slowdown = 0.1;
constexpr short finish_state = 5;
constexpr int boss_death_flash = 4;
constexpr int last_form_id = 100;

// These accessors give generic Enemy fields this form's meanings. pause_count lives in spawn_value
// and bounce_cooldown in phase, so those fields hold these values while the form lives.
int& attack_length(Enemy& e) { return e.work_i0; }
int& attack_mode(Enemy& e) { return e.work_i1; }
int& attack_step(Enemy& e) { return e.work_i2; }
int& pause_count(Enemy& e) { return e.spawn_value; }
short& bounce_cooldown(Enemy& e) { return e.phase; }
short& lunge(Enemy& e) { return e.walker_count; }
double& lunge_angle(Enemy& e) { return e.work_d0; }
double& lunge_travelled(Enemy& e) { return e.work_d1; }
double& lunge_distance(Enemy& e) { return e.work_d2; }
double& speed(Enemy& e) { return e.work_d4; }

// Hangs the tentacle segments and tip on part list 1 at brightness 192 and the overlay on list 2.
// A part that cannot be added comes back null and is skipped.
void make_tentacle(Enemy& e)
{
    // order matters: recorded runs take their part slots in this order
    for (short i = 0; i < a6_segment_count; ++i) {
        EnemyPart* p = add_listed_part(e, 1, i, a6_tentacle_kind, 0, 0, 0, nullptr, a6_segment_frame);
        if (p) p->brightness = list_1_brightness;
    }
    EnemyPart* tip = add_listed_part(e, 1, a6_tip_index, a6_tentacle_kind, 0, 0, 0, nullptr, a6_tip_frame);
    if (tip) tip->brightness = list_1_brightness;
    add_listed_part(e, 2, a6_overlay_index, a6_tentacle_kind, 0, 0, 0, nullptr, a6_overlay_frame);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = full_hp;
    e.score_value = (difficulty + 1) * score_step;
    e.hit_radius[0] = circle_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.frame = 0;
    speed(e) = start_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    // Starts at -1 so the first attack the clock fires is mode 0, a fan.
    attack_mode(e) = -1;
    // face_enemy_toward_player sets facing, which picks the starting heading; facing is then
    // cleared to 0.
    e.heading = e.facing == 0 ? a6_heading_left : a6_heading_right;
    e.facing = 0;
    attack_length(e) = attack_step(e) = 0;
    lunge_angle(e) = lunge_travelled(e) = lunge_distance(e) = 0;
    e.counter = 0;
    lunge(e) = a6_no_lunge;
    // the pieces follow whichever record holds this slot
    boss_appear(e, difficulty == a6_ultra ? forms_ultra : forms_normal, midboss_hold, nullptr, pointer_radius);
    // The pieces' leader() reads this slot each frame, and a piece dies once the record there is
    // missing, past live, or of another kind.
    boss_script_value = e.slot;
    e.anchor_x = e.x;
    e.anchor_y = e.y;
    make_tentacle(e);
    e.blend_mode = 2;
    e.blend_value = a6_opaque;
}

// Acts every fourth frame. Outside a lunge it cycles frames 0 to 7, first walking a transform
// frame down one step at a time (15 back to 7 takes eight steps). In a lunge it jumps to frame 8
// with the transform sound, climbs to 15 and then hides the body by zeroing its blend.
void step_picture(Enemy& e)
{
    if (e.state_timer % picture_every != 0) return;
    if (lunge(e) == a6_no_lunge) {
        if (e.frame >= normal_frames) --e.frame;
        else e.frame = static_cast<short>((e.frame + 1) % normal_frames);
        e.blend_value = a6_opaque;
    } else if (e.frame < normal_frames) {
        e.frame = normal_frames;
        request_sound(se_transform);
    } else if (e.frame == last_transform_frame) {
        // the body vanishes; the overlay shows the tentacle form
        e.blend_value = 0;
    } else {
        ++e.frame;
    }
}

// Recomputes the length every frame from boss_script_state, which each downed piece decrements, so
// the gap between attacks shortens as pieces fall. When the clock fires, the mode advances and the
// new attack starts at step 1.
void run_attack_clock(Enemy& e)
{
    attack_length(e) = scaled_interval(length_per_piece, interval_index) * boss_script_state +
                       scaled_interval(length_base, interval_index);
    // the length shrinks as pieces fall: a clock already past it fires at once
    if (run_fire_clock(e.counter, attack_length(e), a6_attack_clock_held(e))) {
        attack_mode(e) = (attack_mode(e) + 1) % attack_modes;
        attack_step(e) = 1;
        lunge(e) = a6_no_lunge;
    }
}

// Each shot leaves 8 units out along its own angle.
void fire_ring(const Enemy& e)
{
    for (int i = 0; i < ring_shots; ++i) {
        short a = static_cast<short>(ring_first + i * ring_gap);
        double x = rotated_offset_x(e.x, muzzle, 0, a);
        double y = rotated_offset_y(e.y, muzzle, 0, a);
        spawn_enemy_bullet(ring_kind, 1, 0, shot_class, 0, x, y, ring_speed, a, shot_margin, 0);
    }
}

// Aims at the robot's target point and fires the twelve fan shots from the body's centre, each
// turned and paced by its table entry. reduce_angle brings a + turn back into range when a turn
// such as -200 crosses zero.
void fire_fan(const Enemy& e)
{
    short a = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
    for (const FanShot& s : fan)
        spawn_enemy_bullet(fan_kind, 1, 0, shot_class, 0, e.x, e.y, s.speed, reduce_angle(a + s.turn), shot_margin,
                           0);
}

// Between attacks this does nothing. While an attack runs, it holds e.counter at 0 so the clock
// only starts again afterwards. A lunge first sets the tip waiting. Once the tip reports done, the
// tip's point, distance and angle are fixed for the dash.
void run_attack(Enemy& e)
{
    if (attack_step(e) <= 0) return;
    e.counter = 0;
    if (attack_mode(e) != lunge_mode) {
        ++attack_step(e);
        if (attack_step(e) == fire_step) {
            if (attack_mode(e) == ring_mode) fire_ring(e);
            else fire_fan(e);
        }
        if (attack_step(e) > last_step) attack_step(e) = 0;
        return;
    }
    EnemyPart* tip = a6_tentacle_tip(e);
    if (lunge(e) == a6_no_lunge) {
        if (tip) tip->phase = a6_tip_waiting;
        lunge(e) = a6_lunge_waiting;
    } else if (lunge(e) == a6_lunge_waiting && tip && tip->phase == a6_tip_done) {
        lunge(e) = a6_lunge_dash;
        e.target_x = tip->x;
        e.target_y = tip->y;
        lunge_distance(e) = distance_between(e.x, e.y, tip->x, tip->y);
        lunge_travelled(e) = 0;
        lunge_angle(e) = angle_to_point(e.x, e.y, tip->x, tip->y);
    }
}

// One frame of the dash after the tip; false once it has arrived (the
// tentacle is drawn back and the body stops).
bool dash(Enemy& e)
{
    // Travelled is the sum of the steps taken, so the dash ends when that sum reaches the recorded
    // distance, not when the body's position meets the tip's point.
    double remaining = lunge_distance(e) - lunge_travelled(e);
    if (remaining > 0) {
        double d = a6_lunge_step(remaining);
        e.heading = lunge_angle(e);
        speed(e) = d;
        lunge_travelled(e) += d;
        // Heading and speed feed set_flight_velocity; move then adds the velocity straight to the
        // position.
        set_flight_velocity(e);
        return true;
    }
    // Ending clears the attack, rests the tip and zeroes speed.
    attack_step(e) = 0;
    if (EnemyPart* tip = a6_tentacle_tip(e)) tip->phase = a6_tip_resting;
    lunge(e) = a6_no_lunge;
    speed(e) = 0;
    return false;
}

void move(Enemy& e)
{
    double top = a6_second_form_top_speed();
    double wanted = 0;
    bool dashing = false;
    // After a bounce the body flies on at a quarter of top speed until the cooldown runs out.
    if (bounce_cooldown(e) > 0) {
        --bounce_cooldown(e);
        wanted = top * bounce_speed_share;
    } else {
        bool lunging = attack_mode(e) == lunge_mode && attack_step(e) > 0;
        double gx = e.target_x, gy = e.target_y;
        if (!lunging) {
            gx = e.x;
            gy = e.y;
            // Outside a lunge, the goal is derived from the body's own position by
            // clamp_chase_point with the chase distances and margin.
            clamp_chase_point(chase_x_margin, e.box_top, e.box_bottom, &gx, &gy, chase_x_distance,
                              chase_y_distance);
        }
        bool pausing = pause_count(e) > 0;
        if (pausing) {
            --pause_count(e);
            // A pause keeps the goal's x at the body's own, so only vertical steering remains.
            gx = e.x;
        }
        // This is called in every case, even when the speed is overridden below.
        wanted = a6_steer_toward(e, gx, gy, top);
        if (lunging) {
            if (lunge(e) < a6_lunge_dash) wanted = 0;
            else dashing = dash(e);
        } else {
            if (pausing) wanted = 0;
            // This check comes after the pause, so a paused body within 32 of its goal still
            // creeps at 0.8 instead of stopping.
            if (distance_between(e.x, e.y, gx, gy) < near_goal) wanted = near_goal_speed;
            if (attack_step(e) > 0) wanted *= attacking_share;
        }
    }
    // This is set after this frame's decrement, so the 48-frame pause begins on the next frame.
    if (e.state_timer % pause_every == 0) pause_count(e) = pause_frames;
    if (dashing) {
        e.x += e.vx;
        e.y += e.vy;
        // A dash skips a6_fly_and_bounce. It adds the velocity itself and breaks blocks around the
        // new position.
        break_blocks_in_rect(dash_break, dash_break, e.x, e.y);
        return;
    }
    a6_fly_and_bounce(e, wanted, top);
}

void live(Enemy& e)
{
    // Velocity is refreshed before the attack and movement steps, so they work from this frame's
    // heading and speed; a dash refreshes it again.
    step_picture(e);
    set_flight_velocity(e);
    run_attack_clock(e);
    run_attack(e);
    move(e);
}

// Switches to the wreck state and restarts state_timer, so the blasts and the 96-frame limit count
// from here. Below ULTRA the stage is marked cleared at once.
void begin_death(Enemy& e)
{
    e.airborne = 1;
    e.state = boss_wreck_state;
    e.vy = 0;
    e.box_bottom = wreck_box_bottom;
    e.state_timer = 0;
    screen_flash = boss_flash_start;
    if (difficulty != a6_ultra) stage_clear_state = 1;
}

void blow_apart(Enemy& e)
{
    if (e.state_timer % blast_every == 0) {
        restart_boss_shake();
        // order matters: replays draw the y offset before the x offset
        double by = e.y + (sys_rand() % blast_reach - blast_spread);
        // Each offset falls in -20 to 20.
        double bx = e.x + (sys_rand() % blast_reach - blast_spread);
        explode_medium_std2(2, bx, by, 0);
    }
    // Speed falls by 0.1 a frame, so a body at 2.4 drifts to a stop in 24 frames while sweeping
    // through terrain.
    speed(e) = step_toward(speed(e), 0.0, wreck_slowdown);
    set_flight_velocity(e);
    sweep_through_terrain(e, e.x + e.vx, e.y + e.vy);
    if (e.state_timer >= blast_frames) e.state = finish_state;
}

void finish(Enemy& e)
{
    // the last form may take this very slot: keep the point
    double x = e.x, y = e.y;
    explode_large_std2(1, x, y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, x, y, 0, 0, 1, 1.0);
    // At ULTRA the last form spawns at the wreck's final point.
    if (difficulty == a6_ultra) spawn_enemy(last_form_id, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
}

}  // namespace

void update_boss_k34_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying: begin_death(e); break;
    case boss_wreck_state: blow_apart(e); break;
    case finish_state: finish(e); break;
    default: break;
    }
    // The gauge is registered on every frame, whatever the state.
    register_boss_gauge(e, 0);
}
