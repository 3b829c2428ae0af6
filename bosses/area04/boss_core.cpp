// The area-4 boss's part kind 31: the core, the only weak point, whose
// cycle opens the shell, attacks and closes it again (and on ULTRA throws
// the shell off for a final phase); the beam cannon; the emitters; the
// shell anchors and the shell plates on them.
#include <cmath>

#include "bosses/area04/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// One collision circle: its radius and its offset from the part's centre, written into one hit
// slot.
struct Circle {
    short radius, x, y;
};

// Core ----------------------------------------------------------------------

constexpr int core_hp = 7500, ultra_core_hp = 11000, final_phase_hp = 5500;
// The difficulty value that gives the core more hp and the final phase.
constexpr short ultra = 4;
// Written into hit slots 0-3 in this order; the final phase replaces only slot 0.
constexpr Circle core_circles[4] = {{48, 0, 0}, {7, -48, -22}, {7, -48, 22}, {32, 42, 0}};
constexpr Circle final_first_circle = {32, -12, 0};
constexpr double core_rough_radius = 80;
constexpr int closed_wait = 192;
// Marks a core that has never opened: the first opening spawns the marker and pointer events once
// and sets the timer to 0.
constexpr int no_attack_yet = -9999;
constexpr double far_from_centre = 224;
constexpr int attack_choices = 3, cannon_choice = 2;
// After attack_done the timer keeps counting until the closing step; at difficulty 2 that is 1000
// + 36 - 6 = 1030.
constexpr int attack_done = 1000, attack_idle_check = 128, cannon_start = 16;
constexpr int volleys_from = 32, volleys_until = 160;
// Rows of final_pairs taken in turn; the two rows of -1 fire nothing and act as pauses.
constexpr int final_choices = 9;
constexpr int target_marker_event = 3, pointer_event = 8, core_pointer_radius = 64;
constexpr double amp_x_open_step = 0.12, amp_y_open_step = 0.16;
constexpr double amp_x_closed = 12, amp_y_closed = 16, amp_x_step = 0.06, amp_y_step = 0.08;
constexpr double blast_back = 40, blast_apart = 64;

// The emitter pair of each final-phase choice (list-1 entries), -1 none.
constexpr int final_pairs[final_choices][2] = {{12, 13}, {4, 10}, {2, 8}, {0, 6}, {2, 8},
                                               {4, 10},  {12, 13}, {-1, -1}, {-1, -1}};

// Fields in this kind's roles.
int& attack_timer(EnemyPart& c) { return c.counter; }
// Rotates 0, 1, 2 between openings; starting at -1 makes the first opening choice 0.
int& attack_choice(EnemyPart& c) { return c.work_i[0]; }
// Holds the closed wait in the cycle and counts steps toward the next cannon in the final phase.
int& closed_counter(EnemyPart& c) { return c.interval; }

void set_circle(EnemyPart& p, int i, Circle c)
{
    p.hit_radius[static_cast<size_t>(i)] = c.radius;
    p.hit_x[i] = c.x;
    p.hit_y[i] = c.y;
}

// The core starts closed with a wait of 192 and countdown 0, so the first opening comes once the
// countdown has counted up to 192.
void start_core(EnemyPart& c)
{
    c.state = 2;
    int hp = difficulty == ultra ? ultra_core_hp : core_hp;
    c.hp = c.hp_max = hp;
    c.score_value = boss_score_value(hp);
    c.damage_mode = 2;
    c.collision_class = 2;
    for (int i = 0; i < 4; ++i) set_circle(c, i, core_circles[i]);
    c.rough_radius = core_rough_radius;
    c.back_brightness = 255;
    c.work_d[0] = c.work_d[1] = 0;
    c.phase = a4_closed;
    closed_counter(c) = closed_wait;
    attack_timer(c) = no_attack_yet;
    attack_choice(c) = -1;
    c.countdown = 0;
}

// A part missing from the list counts as idle, so it never holds an attack open.
bool is_idle(const EnemyPart* p) { return !p || p->phase == 0; }

// A negative index, as in final_pairs, fires nothing; phase 1 makes update_emitter fire one bullet
// and clear it.
void fire_emitter(const Enemy& o, int index)
{
    if (index < 0) return;
    if (EnemyPart* e = listed_part(o, 0, index)) e->phase = 1;
}

void start_cannon(const Enemy& o)
{
    if (EnemyPart* cannon = a4_cannon(o)) cannon->phase = 1;
}

// The timer, choice and cannon count restart from 0, so the final rotation begins with final_pairs
// row 0.
void enter_final_phase(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    c.phase = a4_final;
    c.damage_mode = 1;
    explode_huge(2, o.x - blast_back, o.y - blast_apart);
    explode_huge(2, o.x - blast_back, o.y + blast_apart);
    c.countdown = 0;
    closed_counter(c) = 0;
    attack_timer(c) = 0;
    attack_choice(c) = 0;
    set_circle(c, 0, final_first_circle);
}

// The idle check can end the attack from step 128 on, once the cannon and both emitters are at
// rest; after attack_done nothing more is started.
void run_attack(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    int& g = attack_timer(c);
    ++g;
    if (g < attack_done) {
        bool idle = is_idle(a4_cannon(o)) && is_idle(listed_part(o, 0, a4_upper_emitter_index)) &&
                    is_idle(listed_part(o, 0, a4_lower_emitter_index));
        if (g >= attack_idle_check && idle) {
            g = attack_done;
        } else if (attack_choice(c) == cannon_choice) {
            if (g == cannon_start) start_cannon(o);
        } else {
            // At difficulty 0 the beat is 48, so the emitters fire at steps 48, 96 and 144 while
            // the check above lets the attack run.
            int beat = (12 - difficulty) * 4;
            // a beat of 0 or below (a difficulty past ULTRA) never comes
            if (g >= volleys_from && g <= volleys_until && beat > 0 && g % beat == 0) {
                fire_emitter(o, a4_upper_emitter_index);
                fire_emitter(o, a4_lower_emitter_index);
            }
        }
    }
    if (g >= attack_done + 36 - 3 * difficulty) c.phase = a4_closing;
}

void run_cycle(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    // While the owner is in a non-zero phase or the core is over 224 px above or below the view
    // centre, the wait is held.
    bool out_of_place = o.phase != 0 || std::fabs(c.y - view_centre_y()) > far_from_centre;
    // cancels the part driver's count: the closed wait stands still
    if (out_of_place && c.countdown > 0) --c.countdown;
    if (c.phase == a4_closed && c.countdown >= closed_counter(c)) {
        c.phase = a4_opening;
        request_sound(se_boss_stage_first);
        attack_choice(c) = (attack_choice(c) + 1) % attack_choices;
    }
    // The closed core uses damage mode 2; every other phase uses mode 1.
    c.damage_mode = c.phase == a4_closed ? 2 : 1;
    if (c.phase == a4_closed) return;
    // Held at 0 while open, so each closed wait counts again from 0.
    c.countdown = 0;
    if (attack_timer(c) == no_attack_yet) {
        spawn_stage_event(target_marker_event, 0, 0, 0, c.owner, &c, 0, 0);
        spawn_stage_event(pointer_event, 0, 0, 0, c.owner, &c, core_pointer_radius, 0);
        attack_timer(c) = 0;
    }
    // Closing resets the timer so the next attack counts from 0; the lower anchor moves the phase
    // back to closed.
    if (c.phase == a4_attack) run_attack(c);
    else if (c.phase == a4_closing) attack_timer(c) = 0;
}

// The countdown fires the next emitter pair each time it reaches the scaled 32; the cannon count
// starts the cannon at the scaled 192.
void run_final_phase(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    ++closed_counter(c);
    if (c.countdown >= scaled_interval(32, 2)) {
        const int* pair = final_pairs[attack_choice(c)];
        fire_emitter(o, pair[0]);
        fire_emitter(o, pair[1]);
        attack_choice(c) = (attack_choice(c) + 1) % final_choices;
        c.countdown = 0;
    }
    if (closed_counter(c) >= scaled_interval(closed_wait, 2)) start_cannon(o);
    c.phase = is_idle(a4_cannon(o)) ? a4_final : a4_final_cannon;
    // Held at 0 while the cannon is busy, so the next cannon waits a full interval after this one
    // ends.
    if (c.phase == a4_final_cannon) closed_counter(c) = 0;
}

// Amplitudes in work_d[0] and [1]: eased toward 12 and 16 while closed, and toward 0 at twice
// those rates otherwise.
void sway(EnemyPart& c)
{
    if (c.phase == a4_closed) {
        c.work_d[0] = step_toward(c.work_d[0], amp_x_closed, amp_x_step);
        c.work_d[1] = step_toward(c.work_d[1], amp_y_closed, amp_y_step);
    } else {
        c.work_d[0] = step_toward(c.work_d[0], 0.0, amp_x_open_step);
        c.work_d[1] = step_toward(c.work_d[1], 0.0, amp_y_open_step);
    }
}

void update_core(EnemyPart& c)
{
    Enemy& o = *c.owner;
    switch (c.state) {
    case 1: start_core(c); [[fallthrough]];
    case 2:
        place_part_on_owner(c);
        // Only on ULTRA, and only once, since the final phases are not below a4_final.
        if (difficulty == ultra && c.hp <= final_phase_hp && c.phase < a4_final) enter_final_phase(c);
        if (c.phase < a4_final) run_cycle(c);
        else run_final_phase(c);
        sway(c);
        break;
    case 3:
        explode_big(0, c.x, c.y, 1, 0);
        o.state = enemy_dying;
        c.state = 4;
        break;
    case 4: place_part_on_owner(c); break;
    default: break;
    }
    // Registered in every state; shown while the owner is awake, and the last flag holds only
    // while the core is in state 2 with hp not below 0.
    register_boss_gauge(0, c.hp_max, c.hp, o.awake != 0, c.state == 2 && c.hp >= 0);
}

// Beam cannon ---------------------------------------------------------------

constexpr double cannon_rough_radius = 32;
constexpr double cannon_aim_turn = 8, cannon_follow_turn = 3.2;
constexpr int cannon_aim_frames = 33;
// The warning line is fired at 480 and the count runs down to 380, a hundred steps; the beam then
// jumps the count to 179 for the sweep.
constexpr short cannon_warning_phase = 480, cannon_beam_phase = 380, cannon_after_beam = 179;
constexpr double cannon_first_acceleration = 1.6, cannon_sweep_acceleration = 0.1, cannon_sweep_speed = 1.28;
constexpr double beam_speed = 15.0, beam_muzzle = 18.0, beam_recoil = 16;
constexpr int warning_param = -24, beam_width = 48;

// The sweep's rate, its easing per step and the rate it eases toward.
double& spin(EnemyPart& p) { return p.work_d[0]; }
double& spin_step(EnemyPart& p) { return p.work_d[1]; }
double& spin_goal(EnemyPart& p) { return p.work_d[2]; }

// Kind 9 bound to the cannon as source, with the muzzle 18 ahead; beam_width gives the beam,
// warning_param the warning line. Nothing is set up when the pool has no room.
void fire_beam(EnemyPart& p, int param)
{
    EnemyBullet* b = spawn_enemy_bullet(9, 1, 1, 0, param, 0, 0, beam_speed, p.base_angle, -1, 0);
    if (!b) return;
    b->source = &p;
    b->beam_offset[0] = beam_muzzle;
    b->beam_offset[1] = 0.0;
    b->angle = 0;
}

void set_cannon_angle(EnemyPart& p, double a)
{
    p.base_angle = a;
    p.angle = a;
}

void start_cannon_part(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = cannon_rough_radius;
    p.back_brightness = 255;
    p.hp = -1;
    set_cannon_angle(p, 512);
    spin(p) = 0;
    spin_step(p) = cannon_first_acceleration;
    p.countdown = 0;
}

// Phase 0 first eases any leftover spin to 0, then follows the player at 3.2 per step; phase 1
// aims at 8 per step for 33 steps.
void run_cannon(EnemyPart& p)
{
    place_boss_part_with_recoil(p);
    double a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    if (p.phase == 0) {
        if (spin(p) != 0) spin(p) = step_toward(spin(p), 0.0, spin_step(p));
        else set_cannon_angle(p, turn_toward_angle(a, p.base_angle, cannon_follow_turn));
        return;
    }
    if (p.phase == 1) {
        set_cannon_angle(p, turn_toward_angle(a, p.base_angle, cannon_aim_turn));
        if (++p.work_i[1] >= cannon_aim_frames) {
            // the count restarts: the warning line glows while it is 0
            p.work_i[1] = 0;
            p.phase = cannon_warning_phase;
            spin(p) = 0;
            spin_step(p) = cannon_sweep_acceleration;
            spin_goal(p) = 0;
        }
        return;
    }
    if (p.phase > cannon_beam_phase) {
        // d is wrapped into -512..512, the short way round; d below 0 means the player lies at a
        // higher angle, so the goal is a positive spin.
        double d = p.base_angle - a;
        if (d > 512) d -= 1024;
        if (d < -512) d += 1024;
        spin_goal(p) = d < 0 ? cannon_sweep_speed : -cannon_sweep_speed;
    } else {
        // The sweep runs on the step the beam fires and from phase 179 down, easing the spin by
        // 0.1 per step toward 1.28.
        spin(p) = step_toward(spin(p), spin_goal(p), spin_step(p));
        set_cannon_angle(p, reduce_angle_double(p.base_angle + spin(p)));
    }
    if (p.phase == cannon_beam_phase) {
        // the beam ends the warning line's muzzle glow
        p.work_i[1] = 1;
        request_sound(se_enemy_beam_first);
        fire_beam(p, beam_width);
        p.recoil = beam_recoil;
        p.phase = cannon_after_beam;
        return;
    }
    if (p.phase == cannon_warning_phase) {
        request_sound(se_enemy_charge);
        fire_beam(p, warning_param);
    }
    --p.phase;
    // Phase 1 means aiming, so the count skips from 2 to 0 and leaves the cannon idle.
    if (p.phase == 1) p.phase = 0;
}

void update_cannon(EnemyPart& p)
{
    switch (p.state) {
    case 1: start_cannon_part(p); [[fallthrough]];
    case 2: run_cannon(p); break;
    // A destroyed cannon is removed over two steps.
    case 3: p.state = 4; break;
    case 4: p.state = 0; break;
    default: break;
    }
}

// Emitters ------------------------------------------------------------------

constexpr double emitter_rough_radius = 16;
constexpr double emitter_speed = 3.0, emitter_margin = 64, emitter_muzzle_back = 12, emitter_recoil = 8;

// Any state from 3 up removes the emitter at once.
void update_emitter(EnemyPart& p)
{
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = emitter_rough_radius;
        p.back_brightness = 255;
        p.hp = -1;
        p.base_angle = p.angle = 512;
    }
    place_boss_part_with_recoil(p);
    if (p.phase != 1) return;
    // The emitter above the owner's centre fires kind 22, the one below it kind 23; it fires only
    // on the step its phase is 1.
    int kind = p.offset_y < 0 ? 22 : 23;
    spawn_enemy_bullet(kind, 1, 0, 0, 0, p.x - emitter_muzzle_back, p.y, emitter_speed, p.base_angle, emitter_margin,
                       0);
    p.recoil = emitter_recoil;
    p.phase = 0;
}

// Shell anchors and plates --------------------------------------------------

constexpr double shell_closed = 64, shell_open = 96, shell_step = 3.2;
// Closing waits 96 steps, with the sound on the 96th, before the shell moves.
constexpr int open_wait = 96;
constexpr double fly_off_step = 4;
// Screen y bounds beyond which a flying anchor is removed.
constexpr double fly_off_top = -256, fly_off_bottom = 480;
constexpr Circle upper_plate_circles[2] = {{48, 0, 16}, {24, -44, -8}};
constexpr Circle lower_plate_circle = {53, -12, -12};
constexpr double plate_rough_radius = 128;

// A flying anchor's direction: 1 down for the lower, -1 up for the upper, 0 when not flying.
int& fly_off(EnemyPart& p) { return p.counter; }

// The side comes from offset_y's sign, so each anchor moves on its own side; an offset of exactly
// 0 counts as the lower side.
void move_shell(EnemyPart& p, double reach)
{
    double side = p.offset_y < 0 ? -1 : 1;
    p.offset_y = step_toward(p.offset_y, side * reach, shell_step);
}

// Only the lower anchor reports arrival, moving the core from opening to attack and from closing
// to closed.
void run_anchor(EnemyPart& p)
{
    Enemy& o = *p.owner;
    EnemyPart* core = a4_core(o);
    place_part_on_owner(p);
    if (!core) return;
    bool lower = p.offset_y > 0;
    if (core->phase >= a4_final) {
        p.state = 3;
        fly_off(p) = lower ? 1 : -1;
        // From here offset_y is a speed of 4 px per step rather than a mount offset.
        p.offset_y = fly_off_step * fly_off(p);
        return;
    }
    if (core->phase == a4_opening) {
        // Reset while opening so the closing wait starts from 0.
        p.interval = 0;
        move_shell(p, shell_open);
        if (lower && p.offset_y == shell_open) core->phase = a4_attack;
    } else if (core->phase == a4_closing) {
        ++p.interval;
        if (p.interval == open_wait) request_sound(se_boss_stage_first + 1);
        if (p.interval >= open_wait) {
            move_shell(p, shell_closed);
            if (lower && p.offset_y == shell_closed) core->phase = a4_closed;
        }
    }
}

void fly_anchor_off(EnemyPart& p)
{
    // An anchor in state 4 with no fly direction stays mounted and closes its shell.
    if (fly_off(p) == 0) {
        move_shell(p, shell_closed);
        place_part_on_owner(p);
        return;
    }
    p.y += p.offset_y;
    double sy = screen_coordinate(p.y, scroll_y, screen_shake.offset_y);
    if (sy < fly_off_top || sy > fly_off_bottom) p.state = 0;
}

void update_anchor(EnemyPart& p)
{
    switch (p.state) {
    case 1:
        p.state = 2;
        // Radius 0 with hp -1: the anchor carries the plates and has no collision circles of its
        // own.
        p.rough_radius = 0;
        p.hp = -1;
        [[fallthrough]];
    case 2: run_anchor(p); break;
    case 3: p.state = 4; break;
    case 4: fly_anchor_off(p); break;
    default: break;
    }
}

void update_plate(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.hp = p.hp_max = -1;
        p.score_value = 0;
        p.damage_mode = 1;
        p.collision_class = 2;
        p.rough_radius = plate_rough_radius;
        // An upper plate gets two circles, any other plate one.
        if (p.frame == a4_upper_plate_frame) {
            set_circle(p, 0, upper_plate_circles[0]);
            set_circle(p, 1, upper_plate_circles[1]);
        } else {
            set_circle(p, 0, lower_plate_circle);
        }
    }
    // with its anchor gone it stays where it was
    place_part_on_parent(p);
}

}  // namespace

void update_boss_part_k31_area4(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    switch (p.frame) {
    case a4_core_frame: update_core(p); break;
    case a4_cannon_frame: update_cannon(p); break;
    case a4_emitter_frame: update_emitter(p); break;
    case a4_anchor_frame: update_anchor(p); break;
    // Any frame not named above is taken for a shell plate.
    default: update_plate(p); break;
    }
}
