// The area-4 mid-boss's gun (part kinds 31 and 32): the fan gun, the ring
// gun or the spread gun. The gun owns the clock of both weapons and decides
// whose turn it is.
#include "bosses/area04/midboss_loadout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Scaled for the gun's interval and also passed as the base to take_weapon_turn.
constexpr int interval_base = 18;
constexpr int opening_step = 3;          // the opening picture rises every third phase
// A volley may start only once the phase passes 32 and the picture has opened to its top frame.
constexpr int volley_after = 32;
constexpr double shot_margin = 64;
constexpr int spread_gun_kind = 32;
constexpr int fan_top_frame = 7, ring_top_frame = 15;

constexpr int fan_lead_kind = 19, fan_kind = 20;
constexpr double fan_speed = 1.2;
// The fan's first volley fires one lead shot and 6 × 4 = 24 fan shots; each gets the parameter
// sign * side * (row + spread), for example 1 * 1 * (112 - 8) = 104.
constexpr int fan_rows[6] = {112, 212, 312, 412, 512, 612};
constexpr int fan_spread[4] = {-8, 0, 8, 16};
// The first on-beat volley fires, and the second only ends the phase.
constexpr int fan_volleys = 2;

constexpr double ring_speed = 2.4, ring_muzzle = 16, ring_turn = 3.2;
// Each ring is 9 shots 128 apart, 8 * 128 = 1024, and the next ring is aimed 32 further in the
// sweep direction, for 9 rings in all.
constexpr int ring_shots = 9, ring_step = 128, rings = 9, ring_shift = 32;

// A spread turn fires at most 3 volleys of 17 shots; the count reaching 4 ends the turn.
constexpr int spread_kind = 21, spread_shots = 17, spread_volleys = 3, spread_end = 4;
constexpr double spread_speed = 2.0, spread_muzzle = 12;
constexpr short spread_speed_class = 2;
constexpr int spread_shift = 48, spread_param = 300, spread_wrap = 32, spread_roll = 8;
constexpr double spread_turn_firing = 1.6, spread_turn_idle = 8;

// Fields in this kind's roles.
int& turn_flag(EnemyPart& g) { return g.work_i[0]; }   // the next turn (take_weapon_turn): 1 the gun, 0 the arm
int& sweep_sign(EnemyPart& g) { return g.work_i[1]; }
int& volleys(EnemyPart& g) { return g.counter; }
double& ring_aim(EnemyPart& g) { return g.work_d[0]; }
double& ring_turn_step(EnemyPart& g) { return g.work_d[1]; }
short& spread_roll_offset(EnemyPart& g) { return g.pose_angle; }

// Kind 32 is always the spread gun; a kind-31 gun is the ring gun from frame 8 up and the fan gun
// below it.
bool is_ring_gun(const EnemyPart& g) { return g.kind != spread_gun_kind && g.frame >= a4_ring_gun_frame; }
int bottom_frame(const EnemyPart& g) { return is_ring_gun(g) ? a4_ring_gun_frame : 0; }
int top_frame(const EnemyPart& g) { return is_ring_gun(g) ? ring_top_frame : fan_top_frame; }

void fire(int kind, double x, double y, double speed, double angle, int param)
{
    spawn_enemy_bullet(kind, 1, 0, 0, param, x, y, speed, reduce_angle_double(angle), shot_margin, 0);
}

void start_gun(EnemyPart& g)
{
    g.state = 2;
    g.collision_class = 2;
    g.damage_mode = 0;
    g.interval = scaled_interval(interval_base, 0);
    // The first delay is derived from the owner and the scaled interval.
    g.countdown = scaled_first_delay(*g.owner, g.interval, 0, 0);
    // order matters: replays draw the first turn, then the sweep sign
    turn_flag(g) = sys_rand() % 2;
    sweep_sign(g) = sys_rand() % 2 == 1 ? -1 : 1;
    ring_aim(g) = 0;
    ring_turn_step(g) = unscale_by_balance(ring_turn);
    spread_roll_offset(g) = 0;
}

// The clock of both weapons: it counts while the robot is in front of a gun
// in view and the body is not charging, and stops while the arm fires.
void run_turns(EnemyPart& g)
{
    const Enemy& o = *g.owner;
    EnemyPart* arm = a4_weapon(o, 0);
    bool counts = player.destroyed_timer == 0 && is_player_in_front_of_part(g) &&
                  !is_outside_view(g.x, g.y, 0, 1.0) && o.spawn_value < 2;
    // While the gun or the arm is firing, the countdown is held at 0, so the next turn waits until
    // both are done.
    if (g.phase > 0 || (arm && arm->phase >= 1)) g.countdown = 0;
    // When the clock runs out, take_weapon_turn hands the next turn to a weapon.
    if (run_fire_clock(g, !counts)) take_weapon_turn(g, arm, interval_base);
}

// For example, difficulty 2 gives a beat of 32 phases.
int beat() { return (10 - difficulty) * 4; }

// A beat of 0 or below (a difficulty past ULTRA from a damaged replay)
// never comes.
bool on_beat(int phase)
{
    int b = beat();
    return b > 0 && phase % b == 0;
}

void fire_fan(EnemyPart& g, double aim)
{
    if (!on_beat(g.phase)) return;
    ++volleys(g);
    if (volleys(g) == 1) {
        fire(fan_lead_kind, g.x, g.y, fan_speed, aim, 0);
        // Facing 255 keeps the sweep sign as it is, and any other facing flips it, so the fan
        // curls the same way on both sides.
        int side = g.facing == 255 ? 1 : -1;
        for (int row : fan_rows)
            for (int d : fan_spread) fire(fan_kind, g.x, g.y, fan_speed, aim, sweep_sign(g) * side * (row + d));
        sweep_sign(g) = -sweep_sign(g);
    }
    if (volleys(g) >= fan_volleys) g.phase = 0;
}

void fire_ring(EnemyPart& g)
{
    if (volleys(g) >= rings) return;
    // The ring turns toward its next aim at ring_turn_step per frame and fires only on the frame
    // it lands exactly on it.
    g.base_angle = turn_toward_angle(ring_aim(g), g.base_angle, ring_turn_step(g));
    if (g.base_angle != ring_aim(g)) return;
    // the ninth shot repeats the first direction
    for (int k = 0; k < ring_shots; ++k) {
        double a = g.base_angle + ring_step * k;
        fire(0, rotated_offset_x(g.x, ring_muzzle, 0, a), rotated_offset_y(g.y, ring_muzzle, 0, a), ring_speed, a, 0);
    }
    ring_aim(g) = reduce_angle_double(ring_aim(g) + sweep_sign(g) * ring_shift);
    ++volleys(g);
    if (volleys(g) < rings) return;
    sweep_sign(g) = -sweep_sign(g);
    g.phase = 0;
    // Once the ninth ring is fired, the aim is left at the current angle, so the next turn starts
    // without turning.
    ring_aim(g) = g.base_angle;
}

void fire_spread(EnemyPart& g)
{
    if (on_beat(g.phase)) {
        ++volleys(g);
        if (volleys(g) <= spread_volleys) {
            double a = g.base_angle;
            // Volley 1 is unshifted; because the sign flips after each volley, volleys 2 and 3 are
            // shifted 48 to opposite sides.
            if (volleys(g) >= 2) a += sweep_sign(g) > 0 ? spread_shift : -spread_shift;
            double mx = rotated_offset_x(g.x, spread_muzzle, 0, g.base_angle);
            double my = rotated_offset_y(g.y, spread_muzzle, 0, g.base_angle);
            int side = g.facing == 255 ? 1 : -1;
            for (int i = 0; i < spread_shots; ++i) {
                int t = spread_roll_offset(g) + i;
                // The parameter index wraps past 32: with roll 24 and i = 16, t = 40 becomes 8.
                if (t > spread_wrap) t -= spread_wrap;
                spawn_enemy_bullet(spread_kind, 1, 0, spread_speed_class, sweep_sign(g) * side * (t + spread_param),
                                   mx, my, spread_speed, reduce_angle_double(a), shot_margin, 0);
            }
            // The roll advances 0, 8, 16, 24 and then back to 0.
            spread_roll_offset(g) = static_cast<short>(spread_roll_offset(g) + spread_roll);
            if (spread_roll_offset(g) >= spread_wrap) spread_roll_offset(g) = 0;
            sweep_sign(g) = -sweep_sign(g);
        }
    }
    // A robot behind the gun ends the spread turn at once.
    if (!is_player_in_front_of_part(g)) volleys(g) = spread_end;
    if (volleys(g) >= spread_end) g.phase = 0;
}

void run_gun(EnemyPart& g)
{
    Enemy& o = *g.owner;
    if (g.state == 1) start_gun(g);
    g.facing = o.facing;
    place_part_on_owner(g);
    double aim = angle_to_point(g.x, g.y, player_target_x(), player_target_y());
    run_turns(g);
    bool spread = g.kind == spread_gun_kind;
    if (g.phase >= 1) {
        g.countdown = 0;
        ++g.phase;
        // The picture opens one frame every third phase, up to frame 7 for the fan or 15 for the
        // ring.
        if (g.phase % opening_step == 0 && g.frame < top_frame(g)) ++g.frame;
        if (spread) g.base_angle = turn_toward_angle(aim, g.base_angle, spread_turn_firing);
        if (g.phase > volley_after && g.frame == top_frame(g)) {
            if (spread) fire_spread(g);
            else if (is_ring_gun(g)) fire_ring(g);
            else fire_fan(g, aim);
        }
    } else {
        // When idle, the picture closes one frame every third tick of age, down to frame 0 or 8.
        if (g.age % opening_step == 0 && g.frame > bottom_frame(g)) --g.frame;
        if (spread) g.base_angle = turn_toward_angle(aim, g.base_angle, spread_turn_idle);
    }
    // While the owner is appearing, or its facing is between the two sides, the aim snaps to
    // straight ahead: 512 for facings up to 127, else 0.
    if (o.appear_phase != 0 || (g.facing != 0 && g.facing != 255)) {
        g.base_angle = o.facing <= 127 ? 512 : 0;
        ring_aim(g) = g.base_angle;
    }
    // For facings up to 127 the drawn angle is turned half a turn.
    g.angle = g.facing <= 127 ? reduce_angle_double(g.base_angle + 512) : g.base_angle;
}

}  // namespace

void update_midboss_part_k31_area4(EnemyPart& g)
{
    if (!g.owner || g.state < 1) return;
    // States 3 and above clear the part back to 0.
    if (g.state >= 3) {
        g.state = 0;
        return;
    }
    run_gun(g);
}
