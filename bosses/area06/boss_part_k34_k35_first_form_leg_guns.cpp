// The first form's six legs (part kind 34): three swinging segments each,
// ending in a gun. A gun shot away folds its leg onto the root; after a
// while, once the large turret is idle, the leg regrows with a gun drawn at
// random (kind 34 again, or one of the two variants of kind 35).
#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/boss_part_members.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Runs the six legs of kind 34: each leg is a chain of swinging segments with a gun at its tip,
// and each piece is sent by kind, frame and list position to the segment or the tip code. Segments
// swing on a cosine around the angle they started with. A shot-away tip folds its ancestor
// segments, draws its next gun at random and waits. After 600 frames, and only while the large
// turret exists and is idle, it unfolds the segments and fires again. The tip code runs with ULTRA
// treated as difficulty 3.
constexpr int first_leg_index = 5, last_left_index = 16;
constexpr int segments_per_leg = 4;
constexpr int tip_position = 3;
constexpr int tip_frame = 8;          // the first gun's frames are 8-15
constexpr int first_gun_kind = 34;
constexpr int regrown_kind = 35;
constexpr double segment_rough_radius = 64;
constexpr double swing_targets[3] = {32, 64, 96};   // root, then the middle segments
constexpr double phase_leads[3] = {0, 192, 384};
constexpr double right_phase_base = 512;
constexpr double phase_step = 6.4;
constexpr int swing_share = 64;
constexpr double leg_turn = 3.2;
constexpr short folded = -10, regrowing = -1;
constexpr double folded_root_y = -24;
constexpr double regrow_step = 1;

constexpr short very_hard = 3;
constexpr double tip_rough_radius = 16;
constexpr int first_gun_base = 60, regrown_gun_base = 360;
constexpr short interval_scale = 2;
constexpr int tip_hp = 700;
constexpr int tip_score_step = 1040;
constexpr double tip_reach = 24, tip_reach_step = 1.6;
constexpr short break_half = 12;
constexpr int open_every = 3, fire_after = 16, fire_every = 6;
constexpr double tip_recoil = 8;
constexpr double volley_margin = 192.0;
constexpr int gun_choices = 3;
constexpr int sparks_kind = 12;
constexpr int regrow_after = 600;

constexpr int ancestors = 3;

struct Circle {
    short radius, x, y;
};
const Circle tip_circles[] = {{10, 0, 0}, {8, -15, 0}};

double& base(EnemyPart& p) { return p.work_d[0]; }
double& swing_phase(EnemyPart& p) { return p.work_d[1]; }
double& swing(EnemyPart& p) { return p.work_d[2]; }
double& swing_target(EnemyPart& p) { return p.work_d[3]; }
int& side_word(EnemyPart& p) { return p.work_i[1]; }

// List indexes up to 16 are left legs (-1), higher ones right legs (+1).
int side_of(const EnemyPart& p) { return p.list_index <= last_left_index ? -1 : 1; }
// Position 0 is the root and 3 the tip: list index 9 gives (9-5)%4 = 0, a root.
int position_of(const EnemyPart& p) { return (p.list_index - first_leg_index) % segments_per_leg; }

// 0 the first gun, 1 the triple gun, 2 the curving gun.
int variant_of(const EnemyPart& p)
{
    if (p.kind != regrown_kind) return 0;
    // Kind 35 below frame 8 is the triple gun, and any other kind-35 frame is the curving gun.
    // shoot_away sets these frames.
    return p.frame < tip_frame ? 1 : 2;
}

int gun_interval(int variant)
{
    return scaled_interval(variant == 0 ? first_gun_base : regrown_gun_base, interval_scale);
}

void start_segment(EnemyPart& p)
{
    int s = side_of(p);
    int k = position_of(p);
    double phase_base = s < 0 ? 0 : right_phase_base;
    base(p) = p.angle;
    p.state = 2;
    p.rough_radius = segment_rough_radius;
    swing_target(p) = swing_targets[k];
    swing(p) = 0;
    // Left legs start at minus the lead and right legs at the lead plus 512: a right middle
    // segment with k = 1 starts at 704.
    swing_phase(p) = reduce_angle_double(s * phase_leads[k] + phase_base);
    p.counter = 0;
    // The resting offsets are kept here so that a regrowing segment can step back to them.
    p.work_i[0] = static_cast<int>(p.offset_x);
    p.work_i[1] = static_cast<int>(p.offset_y);
    p.back_brightness = 255;
}

void update_segment(EnemyPart& p)
{
    if (p.state == 1) start_segment(p);
    if (p.state != 2) {
        p.state = 0;
        return;
    }
    bool root = position_of(p) == 0;
    if (root) place_part_on_owner(p);
    else place_part_on_parent(p);
    if (p.phase != folded) {
        swing_phase(p) = reduce_angle_double(swing_phase(p) + side_of(p) * phase_step);
        // The swing grows from 0 toward its target in 64 even steps: a target of 96 adds 1.5 per
        // frame.
        swing(p) = step_toward(swing(p), swing_target(p), swing_target(p) / swing_share);
    }
    double goal = base(p) + swing(p) * cos_table[truncated_angle(swing_phase(p))];
    // The segment turns toward base + swing * cos(phase) by at most 3.2 per frame.
    p.angle = turn_toward_angle(reduce_angle_double(goal), p.angle, leg_turn);
    // Folded, the segment drops its offsets and the root is pulled up by 24. Each piece takes its
    // parent's angle, so the whole leg lies flat on the root.
    if (p.phase == folded) {
        p.offset_x = 0;
        p.offset_y = root ? folded_root_y : 0;
        p.angle = root || !p.parent_part ? base(p) : p.parent_part->angle;
        swing(p) = 0;
    } else if (p.phase == regrowing) {
        swing(p) = 0;
        p.offset_x = step_toward(p.offset_x, static_cast<double>(p.work_i[0]), regrow_step);
        p.offset_y = step_toward(p.offset_y, static_cast<double>(p.work_i[1]), regrow_step);
        // Offsets step back by 1 px a frame, and the swing restarts from 0 only once both offsets
        // match the stored ones.
        if (p.offset_x == p.work_i[0] && p.offset_y == p.work_i[1]) p.phase = 0;
    }
}

void set_ancestors_step(EnemyPart& p, short step)
{
    EnemyPart* a = p.parent_part;
    // Walks up at most three parents: the tip's segments, ending at the root.
    for (int i = 0; i < ancestors && a; ++i, a = a->parent_part) a->phase = step;
}

void fire_volley(EnemyPart& p)
{
    short a = angle_to_point(p.x, p.y, player_target_x(), player_target_y());
    switch (variant_of(p)) {
    case 0: spawn_enemy_bullet(7, 1, 0, 0, 0, p.x, p.y, 2.0, a, volley_margin, 0); break;
    case 1:
        for (int turn : {64, -64, 0})
            spawn_enemy_bullet(6, 1, 0, 0, 0, p.x, p.y, 1.2, reduce_angle(a + turn), volley_margin, 0);
        break;
    default:
        for (int k = 2; k <= 8; k += 2)
            spawn_enemy_bullet(17, 1, 0, 2, k * side_word(p), p.x, p.y, 0.9, a, volley_margin, 0);
        // the next volley curves the other way
        side_word(p) = -side_word(p);
        break;
    }
}

void start_tip(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = tip_rough_radius;
    p.interval = gun_interval(variant_of(p));
    p.counter = 0;
    for (double& d : p.work_d) d = 0;
    p.countdown = 0;
    p.hp = p.hp_max = tip_hp;
    p.score_value = (difficulty + 1) * tip_score_step;
    for (int i = 0; i < 2; ++i) {
        p.hit_radius[static_cast<size_t>(i)] = tip_circles[i].radius;
        p.hit_x[i] = tip_circles[i].x;
        p.hit_y[i] = tip_circles[i].y;
    }
    p.collision_class = 2;
    p.damage_mode = 1;
    p.back_brightness = 255;
    // The curving gun's first volley bends against the leg's side.
    side_word(p) = -side_of(p);
}

void place_tip(EnemyPart& p)
{
    place_part_on_parent(p);
    if (p.parent_part) p.angle = p.parent_part->angle;
}

void run_tip(EnemyPart& p)
{
    const Enemy& body = *p.owner;
    p.seekable = 0;
    // The gun slides out to 24 px at 1.6 px a frame.
    p.offset_x = step_toward(p.offset_x, tip_reach, tip_reach_step);
    place_tip(p);
    break_blocks_in_rect(break_half, break_half, p.x, p.y);
    // Once the clock runs out the gun starts opening at phase 1. The clock is held while the
    // player is destroyed or the body's phase is below zero.
    if (run_fire_clock(p, player.destroyed_timer != 0 || body.phase < 0)) {
        p.interval = gun_interval(variant_of(p));
        p.phase = 1;
        p.counter = 0;
    }
    // The gun's frames run from bottom to bottom + 7: frame 10 gives 8 to 15, and frame 3 gives 0
    // to 7.
    int bottom = p.frame >= tip_frame ? tip_frame : 0;
    int top = bottom + tip_frame - 1;
    // Idle, the gun closes one frame per update.
    if (p.phase < 1) {
        if (p.frame > bottom) --p.frame;
        return;
    }
    ++p.phase;
    p.countdown = 0;
    // Opening raises the frame every third phase step. Reaching the top frame resets the phase to
    // 1, so the firing count starts from there.
    if (p.frame < top) {
        if (p.phase % open_every == 0) ++p.frame;
        if (p.frame == top) p.phase = 1;
        return;
    }
    // Firing counts from phase 1: the volley goes at phase 18, and at phase 24 the second count
    // sets phase 0 and the gun closes.
    if (p.phase > fire_after && p.phase % fire_every == 0) {
        ++p.counter;
        if (p.counter == 1) {
            fire_volley(p);
            p.recoil = tip_recoil;
        } else if (p.counter == 2) {
            p.phase = 0;
        }
    }
}

void shoot_away(EnemyPart& p)
{
    explode_medium_std2(1, p.x, p.y, 1);
    // Age restarts so that the 600-frame wait is counted from the shot.
    p.age = 0;
    p.state = 4;
    p.offset_x = 0;
    p.collision_class = 0;
    // A draw of 0 gives kind 34 at frame 8, 1 the triple gun (kind 35, frame 0), and 2 the curving
    // gun (kind 35, frame 8).
    int gun = sys_rand() % gun_choices;
    p.kind = gun == 0 ? first_gun_kind : regrown_kind;
    p.frame = gun == 1 ? 0 : tip_frame;
    // This interval is used after regrowing whatever gun was drawn, because start_tip does not run
    // again.
    p.interval = scaled_interval(regrown_gun_base, interval_scale);
    set_ancestors_step(p, folded);
    EnemyPart* a = p.parent_part;
    for (int i = 0; i < ancestors && a; ++i, a = a->parent_part)
        spawn_effect(sparks_kind, 0, a->x, a->y, static_cast<short>(sys_rand() % angle_steps), 0, 0, 1.0);
}

void wait_to_regrow(EnemyPart& p)
{
    const Enemy& body = *p.owner;
    place_part_on_parent(p);
    // A dying body frees the waiting tip instead of letting it regrow.
    if (body.state >= enemy_dying) {
        p.state = 0;
        return;
    }
    const EnemyPart* large = a6_large_turret(body);
    // The leg regrows only once the age is past 600 and the large turret exists at phase 0.
    if (p.age <= regrow_after || !large || large->phase != 0) return;
    p.state = 2;
    set_ancestors_step(p, regrowing);
    p.collision_class = 2;
    p.countdown = 0;
    side_word(p) = -side_of(p);
    p.hp = p.hp_max;
}

void update_tip(EnemyPart& p)
{
    switch (p.state) {
    case 1:
        start_tip(p);
        // On its first frame the tip is set up and also runs.
        run_tip(p);
        break;
    case 2: run_tip(p); break;
    case 3: shoot_away(p); break;
    case 4: wait_to_regrow(p); break;
    default: break;
    }
}

}  // namespace

void update_boss_part_k34_area6(EnemyPart& p)
{
    if (!p.owner) return;
    // Kind 35 is always a tip. Kind 34 is a tip from frame 8 up or at position 3; any other piece
    // is a segment.
    if (p.kind != regrown_kind && p.frame < tip_frame && position_of(p) != tip_position) {
        update_segment(p);
        return;
    }
    // the guns fire, score and time as on difficulty 3 at ULTRA
    short kept = difficulty;
    // The global difficulty is swapped only around the tip update and restored right after it.
    if (difficulty == a6_ultra) difficulty = very_hard;
    update_tip(p);
    difficulty = kept;
}
