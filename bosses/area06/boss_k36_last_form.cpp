// The area-6 boss's last form, brought at ULTRA by the second form's death.
// It fades out, glides to where the robot was, fades back in, and spends
// each cycle on a ring of bullets, every fifth cycle on its four turning
// beam arms instead; the cycles shorten and the arms' turn flips after each
// beam cycle. Faded, it cannot be hit. It dies at once, without a wreck.
#include <cmath>

#include "bosses/area06/boss_last_form_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/stage_state.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

// Driven from update_boss_k36_area6. appear sets the body up invisible and untouchable with its
// four arms and glow, and fight runs each live frame. Death goes through one blast state that
// finish ends on the next update. Each frame, fight steps the fade cycle in run_fade, whose active
// step runs attack. It then derives scale from the blend value and the collision class from scale,
// and eases the arm spin. attack ends a cycle only when the counter has reached the cycle length
// and every arm is idle, so a beam cycle lasts as long as its arms do.
constexpr int full_hp = 10000;
constexpr int score_per_level = 4000;
constexpr double rough_radius = 48;
constexpr short pointer_radius = 48;
constexpr short hit_radius = 29;
constexpr short box = 25;
constexpr double start_speed = 2.4;
constexpr short the_only_form = 1;
constexpr int part_kind = 36;

// Each cycle is 8 frames shorter than the last, from 160 down to 40, which takes fifteen cycles.
constexpr int first_cycle = 160, shortest_cycle = 40, cycle_step = 8;
constexpr int beam_cycle = 4;                  // the fifth cycle fires the arms
// Fading out stops at 16, not 0, so a faded body keeps a scale of 6 percent (16*100/255).
constexpr short fade_step = 8, faded = 16, opaque = 255;
constexpr int glide_steps = 16;
constexpr int settle_frames = 8;
// settling leads back to fading_in, so the cycle runs fading_in, active, fading_out, gliding,
// settling and round again.
enum FadeStep : short { fading_in = -1, active = 0, fading_out = 1, gliding = 2, settling = 3 };

constexpr int ring_bullets = 32;
constexpr short ring_first_angle = 16;
constexpr int ring_kind = 7;
constexpr double ring_speed = 2.0, ring_muzzle = 8, ring_margin = 192;

constexpr double hittable_above = 95;       // percent of full size
constexpr short body_class = 2;
constexpr short break_half = 23;

// Spin climbs 0.2 a frame to 3.2, which takes 16 frames from rest, and falls 0.8 a frame, which
// takes 4 frames back to rest.
constexpr double arm_top_spin = 3.2, spin_up = 0.2, spin_down = 0.8;
constexpr double arm_reach = 12;
constexpr short arm_angles[a6_last_arm_count] = {0, 256, 512, 768};
constexpr int list_1_brightness = 192;

constexpr short last_blast_state = boss_last_blast_state;
constexpr short wreck_box_bottom = 16;
constexpr int boss_death_flash = 4;

// cycle_length lives in spawn_value and fade in walker_count.
int& cycle_length(Enemy& e) { return e.spawn_value; }
int& spin_sign(Enemy& e) { return e.work_i0; }
int& cycle_count(Enemy& e) { return e.work_i1; }
short& fade(Enemy& e) { return e.walker_count; }

// Arms 0 to 3 go on part list 1 at reach 12 and angles 0, 256, 512 and 768, brightened to 192; the
// centre glow goes on list 2.
void make_parts(Enemy& e)
{
    for (int i = 0; i < a6_last_arm_count; ++i) {
        // a full pool frees the body; the rest goes on as the boss always has
        EnemyPart* arm = add_listed_part(e, 1, static_cast<short>(i), part_kind, arm_reach, 0, arm_angles[i], nullptr,
                                         a6_arm_frame);
        if (arm) arm->brightness = list_1_brightness;
    }
    add_listed_part(e, 2, 0, part_kind, 0, 0, 0, nullptr, a6_centre_glow_frame);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = full_hp;
    e.score_value = (difficulty + 1) * score_per_level;
    e.hit_radius[0] = hit_radius;
    e.hit_x[0] = e.hit_y[0] = 0;
    // untouchable until it has faded in
    e.collision_class = 0;
    e.box_half_width = e.box_top = e.box_bottom = box;
    e.frame = 0;
    e.work_d4 = start_speed;
    e.airborne = 1;
    face_enemy_toward_player(e);
    cycle_length(e) = first_cycle;
    e.heading = e.facing == 0 ? 512 : 0;
    e.facing = 0;
    cycle_count(e) = 0;
    e.phase = 0;
    e.counter = 0;
    // The starting spin direction is drawn at random; attack flips it after each beam cycle.
    spin_sign(e) = sys_rand() % 2 != 0 ? -1 : 1;
    fade(e) = fading_in;
    // the second form's pieces left behind see a leader of another kind and die
    boss_script_value = e.slot;
    e.work_d0 = e.work_d1 = e.work_d2 = e.work_d3 = 0;
    e.anchor_x = e.x;
    e.anchor_y = e.y;
    boss_appear(e, the_only_form, boss_hold, nullptr, pointer_radius);
    make_parts(e);
    e.blend_mode = blend_alpha;
    // The body starts fully transparent; fight recomputes scale from blend_value from the first
    // live frame.
    e.blend_value = 0;
    e.scale = 0;
}

// Missing arms count as idle, so with no arms this is true.
bool arms_idle(const Enemy& e)
{
    for (int i = 0; i < a6_last_arm_count; ++i) {
        const EnemyPart* arm = a6_last_arm(e, i);
        if (arm && arm->phase != 0) return false;
    }
    return true;
}

void fire_ring(const Enemy& e)
{
    // Bullets are spaced angle_steps/32 apart from angle 16, each leaving 8 units out along its
    // own angle.
    for (int k = 0; k < ring_bullets; ++k) {
        int a = ring_first_angle + k * (angle_steps / ring_bullets);
        spawn_enemy_bullet(ring_kind, 1, 0, 2, 0, e.x + ring_muzzle * cos_table[a], e.y + ring_muzzle * sin_table[a],
                           ring_speed, a, ring_margin, 0);
    }
}

void attack(Enemy& e)
{
    // Fires once, at the cycle's midpoint (80 in the first 160-frame cycle); the equality test
    // needs the counter to pass through that value.
    if (e.counter == cycle_length(e) / 2) {
        if (cycle_count(e) == beam_cycle) {
            for (int i = 0; i < a6_last_arm_count; ++i)
                if (EnemyPart* arm = a6_last_arm(e, i)) arm->phase = a6_arm_beams_start;
        } else {
            fire_ring(e);
        }
    }
    // Beams still running past the cycle's end hold the fade-out back.
    if (e.counter < cycle_length(e) || !arms_idle(e)) return;
    fade(e) = fading_out;
    cycle_length(e) = step_toward(cycle_length(e), shortest_cycle, cycle_step);
    // cycle_count runs 0 to 4. On passing 4 it wraps to 0 and the spin turns the other way for the
    // next beam cycle.
    if (++cycle_count(e) > beam_cycle) {
        cycle_count(e) = 0;
        spin_sign(e) = -spin_sign(e);
    }
}

void run_fade(Enemy& e)
{
    switch (fade(e)) {
    case fading_in:
        e.blend_value = step_toward(e.blend_value, opaque, fade_step);
        if (e.blend_value == opaque) {
            fade(e) = active;
            e.counter = 0;
        }
        break;
    case active: attack(e); break;
    case fading_out:
        e.blend_value = step_toward(e.blend_value, faded, fade_step);
        if (e.blend_value == faded) {
            fade(e) = gliding;
            e.target_x = player_target_x();
            e.target_y = player_target_y();
            // Each step is a sixteenth of that axis's distance. step_toward takes its absolute
            // size, so both axes arrive together, and an axis with no distance is already there.
            e.work_d0 = (e.target_x - e.x) / glide_steps;
            e.work_d1 = (e.target_y - e.y) / glide_steps;
        }
        break;
    case gliding:
        e.x = step_toward(e.x, e.target_x, std::fabs(e.work_d0));
        e.y = step_toward(e.y, e.target_y, std::fabs(e.work_d1));
        if (e.x == e.target_x && e.y == e.target_y) {
            fade(e) = settling;
            e.counter = 0;
        }
        break;
    case settling:
        // counter was reset on arrival, so the body waits until it reaches 8 before fading in.
        if (e.counter == settle_frames) fade(e) = fading_in;
        break;
    default: break;
    }
}

void fight(Enemy& e)
{
    if (e.state_timer % 4 == 0) e.frame = static_cast<short>((e.frame + 1) % 8);
    run_fade(e);
    // a whole percent: recorded runs hit-test and size the glow by it
    e.scale = e.blend_value * 100 / opaque;
    // Scale must pass 95: a blend of 255 gives 100 and 244 gives 95, so the blend must be at least
    // 245.
    e.collision_class = e.scale > hittable_above ? body_class : 0;
    if (e.collision_class == body_class) break_blocks_in_rect(break_half, break_half, e.x, e.y);
    const EnemyPart* lead_arm = a6_last_arm(e, 0);
    // Only arm 0's phase is read. While it is idle the spin slows toward 0; otherwise it eases
    // toward 3.2 in spin_sign's direction.
    if (!lead_arm || lead_arm->phase == 0) a6_arm_spin(e) = step_toward(a6_arm_spin(e), 0.0, spin_down);
    else a6_arm_spin(e) = step_toward(a6_arm_spin(e), spin_sign(e) * arm_top_spin, spin_up);
}

// There is no wreck phase: the state jumps straight to the last blast state, and the stage is
// marked cleared at once.
void begin_death(Enemy& e)
{
    e.airborne = 1;
    e.state = last_blast_state;
    e.vy = 0;
    e.box_bottom = wreck_box_bottom;
    e.state_timer = 0;
    screen_flash = boss_flash_start;
    stage_clear_state = 1;
}

void finish(Enemy& e)
{
    explode_large_std2(1, e.x, e.y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, e.x, e.y, 0, 0, 1, 1.0);
    stage_clear_state = 1;
}

}  // namespace

void update_boss_k36_area6(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: fight(e); break;
    case enemy_dying: begin_death(e); break;
    case last_blast_state: finish(e); break;
    default: break;
    }
    // The gauge is registered on every frame, whatever the state.
    register_boss_gauge(e, 0);
}
