// The area-6 mid-boss's core and its centre weapon (part kinds 31 and 32):
// the beam, the spread gun or the escort-flyer launcher. The centre weapon
// owns the attack clock and hands every other turn to the ring.
#include "bosses/area06/midboss_roles.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

constexpr int clock_base = 48;
constexpr double rough_radius = 32;
constexpr int wreck_state = 4;
constexpr int open_every = 3;          // frames (or steps) per picture frame
constexpr int open_after = 32;         // steps before it fires, fully open
constexpr double aim_turn = 9.6;
constexpr double warning_turn = 0.4, beam_turn = 0.1;
constexpr BoundBeam centre_beam = {480, 380, 179, 6.0, 48};
constexpr int spread_kind = 17;
constexpr short spread_class = 2;
constexpr double shot_margin = 64;
constexpr int volleys = 2;             // the second beat ends the attack
// One spread volley: (x, y) turned by the aim, speed, angle off the aim.
constexpr double spread_shots[3][4] = {{8, -12, 0.9, -96}, {8, 12, 1.2, 96}, {15, 0, 0.9, 0}};
constexpr int spread_params[4] = {2, 4, 6, 8};
constexpr int flyer_angles[4] = {128, 384, 640, 896};

int first_frame(const EnemyPart& p) { return p.frame >= 8 ? 8 : 0; }
int& turn_flag(EnemyPart& p) { return p.work_i[0]; }
int& side_or_beam_count(EnemyPart& p) { return p.work_i[1]; }

void arm(EnemyPart& p)
{
    Enemy& o = *p.owner;
    p.state = 2;
    p.rough_radius = rough_radius;
    p.interval = scaled_interval(clock_base, 0);
    p.counter = 0;
    // order matters: replays draw the turn flag before the side
    turn_flag(p) = sys_rand() % 2;
    side_or_beam_count(p) = sys_rand() % 2 == 0 ? -1 : 1;
    p.countdown = scaled_first_delay(o, p.interval, 0, 0);
    p.back_brightness = 255;
}

void fire_clock(EnemyPart& p)
{
    Enemy& o = *p.owner;
    p.interval = scaled_interval(clock_base, 0);
    if (turn_flag(p) == 1) {
        p.phase = 1;
        p.counter = 0;
        turn_flag(p) = 0;
        if (p.kind == 31) {
            if (first_frame(p) == 8) side_or_beam_count(p) = -side_or_beam_count(p);
            else side_or_beam_count(p) = 0;
        }
        o.work_i1 = -o.work_i1;
        return;
    }
    turn_flag(p) = 1;
    for (short i = 0; i < a6_ring_parts; ++i)
        if (EnemyPart* r = listed_part(o, 1, i)) r->phase = 1;
}

// The clock is the frame count that the part update raises once a frame
// while the body has appeared. Before that no rise comes, so there is none
// for the held clock to take back: the count just stands.
void run_clock(EnemyPart& p, bool ring_attacks)
{
    Enemy& o = *p.owner;
    if (o.appear_phase == 0) {
        bool counts = player.destroyed_timer == 0 && !is_outside_view(p.x, p.y, 0, 1.0) && o.spawn_value < 2 &&
                      o.phase < 1000;
        if (run_fire_clock(p, !counts)) fire_clock(p);
    }
    // the ring's turn keeps the clock at its start, whatever else holds it
    if (ring_attacks) p.countdown = 0;
}

void close_up(EnemyPart& p, int bottom)
{
    if (p.frame > bottom) {
        ++p.counter;
        if (p.counter % open_every == 0) --p.frame;
    }
}

void run_beam(EnemyPart& p, double aim)
{
    if (p.phase <= 1) p.base_angle = turn_toward_angle(aim, p.base_angle, aim_turn);
    else if (p.phase > centre_beam.beam_phase) p.base_angle = turn_toward_angle(aim, p.base_angle, warning_turn);
    else p.base_angle = turn_toward_angle(aim, p.base_angle, beam_turn);
    int& count = side_or_beam_count(p);
    if (p.phase == 0) {
        count = 0;
        close_up(p, 0);
    } else if (p.phase == 1) {
        p.countdown = 0;
        ++count;
        if (count % open_every == 0 && p.frame < 7) ++p.frame;
        if (p.frame == 7 && count > open_after) {
            count = 0;
            p.phase = centre_beam.warning_phase;
        }
    } else {
        count_down_bound_beam(p, centre_beam);
    }
}

void fire_spread(EnemyPart& p)
{
    int a = truncated_angle(p.base_angle);
    double c = cos_table[a], s = sin_table[a];
    for (int k : spread_params) {
        for (const auto& shot : spread_shots) {
            double x = p.x + shot[0] * c - shot[1] * s;
            double y = p.y + shot[0] * s + shot[1] * c;
            spawn_enemy_bullet(spread_kind, 1, 0, spread_class, side_or_beam_count(p) * k, x, y, shot[2],
                               reduce_angle_double(p.base_angle + shot[3]), shot_margin, 0);
        }
    }
}

void release_flyers(EnemyPart& p)
{
    short a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    for (int turn : flyer_angles)
        spawn_enemy(a6_flyer_spawn_id, static_cast<short>(reduce_angle(a + turn)), p.x, p.y, -1, -1, 1, 0, 0, 0,
                    0);
}

// The spread gun and the flyer launcher open, fire one volley on the first
// beat and close on the second. They open on every third count of their
// counter, which the turn sets to 0 and which moves only on the beats once
// they are open: so they open a frame every frame (kept on purpose). The
// attack leaves the counter at 2, where the frame would never fall back
// toward closed; closing counts it on as the beam's closing does.
void run_gun(EnemyPart& p, double aim, bool launcher)
{
    int bottom = first_frame(p);
    if (p.phase > 0) {
        ++p.phase;
        p.countdown = 0;
        if (p.counter % open_every == 0 && p.frame < bottom + 7) ++p.frame;
        if (!launcher && p.phase < open_after) p.base_angle = turn_toward_angle(aim, p.base_angle, aim_turn);
        int beat = (9 - difficulty) * 2;
        if (p.phase > open_after && p.frame == bottom + 7 && p.phase % beat == 0) {
            ++p.counter;
            if (p.counter == 1) {
                if (launcher) release_flyers(p);
                else fire_spread(p);
            }
            if (p.counter >= volleys) p.phase = 0;
        }
        return;
    }
    close_up(p, bottom);
    if (!launcher) p.base_angle = turn_toward_angle(aim, p.base_angle, aim_turn);
}

void run_centre(EnemyPart& p)
{
    if (p.state == 1) arm(p);
    if (p.state == 3) p.state = wreck_state;
    place_part_on_owner(p);
    if (p.state == wreck_state) return;
    Enemy& o = *p.owner;
    bool launcher = p.kind == 32;
    double aim = launcher ? 0 : angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    run_clock(p, a6_part_attacking(o, 1));
    if (launcher || first_frame(p) == 8) run_gun(p, aim, launcher);
    else run_beam(p, aim);
    p.angle = p.base_angle;
}

}  // namespace

void update_midboss_part_k31_area6(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.kind == 32 && p.frame == a6_core_frame) {
        place_part_on_owner(p);
        return;
    }
    run_centre(p);
}
