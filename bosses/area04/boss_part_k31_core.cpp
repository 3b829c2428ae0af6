// The area-4 boss's core (part kind 31, frame 0), the only weak point: its
// cycle opens the shell, attacks and closes it again, and on ULTRA it
// throws the shell off for a final phase. The kind's other roles live in
// their own files; this one also dispatches the kind by frame.
#include <cmath>

#include "bosses/area04/boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

// Core ----------------------------------------------------------------------

constexpr int core_hp = 7500, ultra_core_hp = 11000, final_phase_hp = 5500;
constexpr short ultra = 4;
constexpr PartCircle core_circles[4] = {{48, 0, 0}, {7, -48, -22}, {7, -48, 22}, {32, 42, 0}};
constexpr PartCircle final_first_circle = {32, -12, 0};
constexpr double core_rough_radius = 80;
constexpr int closed_wait = 192;
// Marks an attack not yet begun in this fight, so the stage events are spawned only on the first
// opening.
constexpr int no_attack_yet = -9999;
constexpr double far_from_centre = 224;
// The attack choice cycles 0, 1, 2. Choice 2 fires the cannon, and the others fire emitter
// volleys.
constexpr int attack_choices = 3, cannon_choice = 2;
// Jumping the timer to attack_done ends the attack. Closing follows 36 - 3 * difficulty frames
// later, so at difficulty 4 it comes at timer 1024.
constexpr int attack_done = 1000, attack_idle_check = 128, cannon_start = 16;
constexpr int volleys_from = 32, volleys_until = 160;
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
// Starts at -1, so the first opening picks choice 0.
int& attack_choice(EnemyPart& c) { return c.work_i[0]; }
// While the shell cycles, this holds the closed wait. In the final phase it counts frames since
// the cannon last ran.
int& closed_counter(EnemyPart& c) { return c.interval; }

void start_core(EnemyPart& c)
{
    c.state = 2;
    int hp = difficulty == ultra ? ultra_core_hp : core_hp;
    c.hp = c.hp_max = hp;
    c.score_value = boss_score_value(hp);
    c.damage_mode = 2;
    c.collision_class = 2;
    for (int i = 0; i < 4; ++i) set_part_circle(c, i, core_circles[i]);
    c.rough_radius = core_rough_radius;
    c.back_brightness = 255;
    c.work_d[0] = c.work_d[1] = 0;
    // The core starts closed and waits closed_wait counts before first opening.
    c.phase = a4_closed;
    closed_counter(c) = closed_wait;
    attack_timer(c) = no_attack_yet;
    attack_choice(c) = -1;
    c.countdown = 0;
}

// A missing part counts as idle, so a lost cannon or emitter cannot stall the attack.
bool is_idle(const EnemyPart* p) { return !p || p->phase == 0; }

void fire_emitter(const Enemy& o, int index)
{
    // The -1 entries of final_pairs land here and fire nothing.
    if (index < 0) return;
    if (EnemyPart* e = listed_part(o, 0, index)) e->phase = 1;
}

void start_cannon(const Enemy& o)
{
    if (EnemyPart* cannon = a4_cannon(o)) cannon->phase = 1;
}

void enter_final_phase(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    c.phase = a4_final;
    // Nothing in the final phase sets damage_mode back to 2.
    c.damage_mode = 1;
    explode_huge(2, o.x - blast_back, o.y - blast_apart);
    explode_huge(2, o.x - blast_back, o.y + blast_apart);
    c.countdown = 0;
    closed_counter(c) = 0;
    attack_timer(c) = 0;
    attack_choice(c) = 0;
    // Only the first hit circle is replaced; the other three keep their places.
    set_part_circle(c, 0, final_first_circle);
}

void run_attack(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    int& g = attack_timer(c);
    ++g;
    if (g < attack_done) {
        bool idle = is_idle(a4_cannon(o)) && is_idle(listed_part(o, 0, a4_upper_emitter_index)) &&
                    is_idle(listed_part(o, 0, a4_lower_emitter_index));
        // The idle check runs before the volleys. With the cannon and both emitters idle, the
        // attack ends at frame 128.
        if (g >= attack_idle_check && idle) {
            g = attack_done;
        } else if (attack_choice(c) == cannon_choice) {
            if (g == cannon_start) start_cannon(o);
        } else {
            // At difficulty 4 the beat is 32, so volleys fire at 32, 64 and 96. At 128 the idle
            // check ends the attack first.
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
    // The closed wait is held while the body is not hovering or the core is more than
    // far_from_centre from the view's centre.
    bool out_of_place = o.phase != 0 || std::fabs(c.y - view_centre_y()) > far_from_centre;
    // cancels the part driver's count: the closed wait stands still.
    // not run_fire_clock: the hold takes the count back only above 0, so a
    // wait held from 0 stands at 1, and the open phases, not the turn, start
    // it over
    if (out_of_place && c.countdown > 0) --c.countdown;
    if (c.phase == a4_closed && c.countdown >= closed_counter(c)) {
        c.phase = a4_opening;
        request_sound(se_boss_stage_first);
        // Each opening moves to the next attack choice.
        attack_choice(c) = (attack_choice(c) + 1) % attack_choices;
    }
    // The core takes damage mode 2 only while closed and mode 1 in every other phase.
    c.damage_mode = c.phase == a4_closed ? 2 : 1;
    if (c.phase == a4_closed) return;
    c.countdown = 0;
    if (attack_timer(c) == no_attack_yet) {
        spawn_stage_event(target_marker_event, 0, 0, 0, c.owner, &c, 0, 0);
        spawn_stage_event(pointer_event, 0, 0, 0, c.owner, &c, core_pointer_radius, 0);
        attack_timer(c) = 0;
    }
    if (c.phase == a4_attack) run_attack(c);
    else if (c.phase == a4_closing) attack_timer(c) = 0;
}

void run_final_phase(EnemyPart& c)
{
    const Enemy& o = *c.owner;
    ++closed_counter(c);
    // nothing holds this clock
    if (run_fire_clock(c.countdown, scaled_interval(32, 2), false)) {
        const int* pair = final_pairs[attack_choice(c)];
        fire_emitter(o, pair[0]);
        fire_emitter(o, pair[1]);
        attack_choice(c) = (attack_choice(c) + 1) % final_choices;
    }
    // Once the counter reaches the scaled closed wait, the cannon is started. Zeroing the counter
    // while the cannon is busy makes the next beam wait the full time again.
    if (closed_counter(c) >= scaled_interval(closed_wait, 2)) start_cannon(o);
    c.phase = is_idle(a4_cannon(o)) ? a4_final : a4_final_cannon;
    if (c.phase == a4_final_cannon) closed_counter(c) = 0;
}

void sway(EnemyPart& c)
{
    // Closed, the amplitudes grow to 12 and 16, taking 200 frames at 0.06 and 0.08. Open, they
    // fall twice as fast.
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
        // Only on ULTRA, once the hp drops to 5500 or below, and only once, since the phase then
        // stays at a4_final or above.
        if (difficulty == ultra && c.hp <= final_phase_hp && c.phase < a4_final) enter_final_phase(c);
        if (c.phase < a4_final) run_cycle(c);
        else run_final_phase(c);
        sway(c);
        break;
    case 3:
        // A destroyed core sends the body into its wreck and then keeps following it in state 4.
        explode_big(0, c.x, c.y, 1, 0);
        o.state = enemy_dying;
        c.state = 4;
        break;
    case 4: place_part_on_owner(c); break;
    default: break;
    }
    // The gauge is reported every frame. The last flag is set only while the core runs in state 2
    // with hp at 0 or above.
    register_boss_gauge(0, c.hp_max, c.hp, o.awake != 0, c.state == 2 && c.hp >= 0);
}

}  // namespace

void update_boss_part_k31_area4(EnemyPart& p)
{
    // Parts without an owner, or in state 0 or below, are not updated.
    if (!p.owner || p.state < 1) return;
    switch (p.frame) {
    case a4_core_frame: update_core(p); break;
    case a4_cannon_frame: update_boss_cannon_area4(p); break;
    case a4_emitter_frame: update_boss_emitter_area4(p); break;
    case a4_anchor_frame: update_boss_anchor_area4(p); break;
    default: update_boss_plate_area4(p); break;
    }
}
