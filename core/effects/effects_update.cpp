// The layer walks and the two shared particle steps.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/effects/effect_kinds.h"
#include "core/world/scene_state.h"
#include "core/geometry/view_test.h"
#include "core/drawing/world_drawing.h"

namespace {

// Ages run 0 to 268435454 and then wrap to 0.
constexpr int effect_age_wrap = 268435455;
constexpr double debris_gravity = 0.11250000447034836;   // 0.1125 as a float
constexpr double debris_step = 16.0;

}  // namespace

// Indexed by kind 0-40. Kinds 10-12 and 15 reuse the explosions, kinds 22-26 all use rubble, and
// kinds 33-36, 39 and 40 do nothing.
const EffectMember effect_kind_table[effect_kind_count] = {
    update_effect_explosion_xl, update_effect_explosion_l, update_effect_explosion_m,   // 0-2
    update_effect_explosion_s, update_effect_boss_death, update_effect_fragment,        // 3-5
    update_effect_small_fragment, update_effect_small_fragment, update_effect_smoke,    // 6-8
    update_effect_spark, update_effect_explosion_xl, update_effect_explosion_l,         // 9-11
    update_effect_explosion_m, update_effect_spark_particle, update_effect_hit_flash,   // 12-14
    update_effect_explosion_s, update_effect_kind16, update_effect_kind17,              // 15-17
    update_effect_kind18, update_effect_kind19, update_effect_kind20,                   // 18-20
    update_effect_emp, update_effect_rubble, update_effect_rubble,                      // 21-23
    update_effect_rubble, update_effect_rubble, update_effect_rubble,                   // 24-26
    update_effect_warp, update_effect_kind28, update_effect_kind29,                     // 27-29
    update_effect_kind30, update_effect_kind31, update_effect_kind32,                   // 30-32
    update_effect_none, update_effect_none, update_effect_none,                         // 33-35
    update_effect_none, update_effect_kind37, update_effect_kind38,                     // 36-38
    update_effect_none, update_effect_none,                                             // 39-40
};

// Four stages per area: stages 1-4 give 1, 5-8 give 2, 21-24 give 6, and 29-32 give 8. Stages
// above 200 give 0.
int effect_area() { return stage_id <= 200 ? (stage_id - 1) / 4 + 1 : 0; }

bool effect_uses_second_set()
{
    int area = effect_area();
    return area == 3 || area == 6;
}

void update_effect_none(int) {}

void update_effect_layer(int layer)
{
    if (layer < 0 || layer >= effect_layer_count) return;
    short& high_water = effect_layer_high_water[layer];
    const int first = effect_layer_start[layer];
    // An empty layer only pulls its high water back to the layer's start.
    if (first >= high_water) {
        high_water = static_cast<short>(first);
        return;
    }
    const short high_water_at_start = high_water;
    int new_high_water = first;
    // the bound is read again every step: a particle spawned above the walk's
    // position during the walk is updated in the same walk
    for (int i = first; i < high_water && i < effect_capacity; ++i) {
        Effect& e = effect_table[i];
        // A slot counts toward the new high water if it is live when reached, even if its update
        // or the cull frees it.
        if (e.kind >= 0 && e.state > 0) new_high_water = i + 1;
        if (e.kind >= 0 && e.kind < effect_kind_count && e.state >= 1) {
            // The age rises before the member runs, so a particle's first update sees age 1.
            e.age = (e.age + 1) % effect_age_wrap;
            effect_kind_table[e.kind](i);
        }
        // Only state 2 is culled, by keep_margin, or drawn. A record still in state 1 is neither.
        if (e.state == 2) {
            if (is_outside_view(e.x, e.y, e.keep_margin, 1.0))
                e.state = 0;
            else
                draw_effect(i);
        }
    }
    // If a spawn raised the high water during the walk, the raised value is kept. Otherwise it
    // shrinks to just past the last live slot: live slots 0-9 under a high water of 40 give 10.
    if (high_water == high_water_at_start) high_water = static_cast<short>(new_high_water);
}

void animate_effect(int slot, short ticks, short frames)
{
    Effect& e = effect_table[slot];
    // A ticks value of 0 never advances the frame.
    if (ticks > 0 && e.age % ticks == 0) ++e.frame;
    // On the second-to-last frame the blend is pulled toward 160: 255 becomes 239, 150 snaps to
    // 160, and 100 becomes 116. On the last frame the same is done toward 64.
    if (e.frame == frames - 2) {
        if (e.blend_value >= 176) e.blend_value -= 16;
        else if (e.blend_value >= 145) e.blend_value = 160;
        else e.blend_value += 16;
    }
    if (e.frame == frames - 1) {
        if (e.blend_value >= 80) e.blend_value -= 16;
        else if (e.blend_value >= 49) e.blend_value = 64;
        else e.blend_value += 16;
    }
    // The particle ends on reaching frames, but still moves on this update.
    if (e.frame >= frames) e.state = 0;
    move_effect(e);
    if (!e.decelerating) return;
    // the velocity lags one update behind the speed
    int d = reduce_angle(e.direction);
    e.vx = cos_table[d] * e.speed;
    e.vy = sin_table[d] * e.speed;
    if (e.phase == 0) {
        // The deceleration is a 32nd of the spawn speed. Speed 4 loses 0.125 per update, stops
        // after 32 updates, and the step halves to 0.0625.
        e.speed -= e.deceleration;
        if (e.speed <= 0) {
            e.speed = 0;
            e.phase = 1;
            e.deceleration /= 2;
        }
    } else {
        ++e.phase;
        // after a pause the particle drifts back along its direction
        if (e.phase > 24) e.speed -= e.deceleration;
    }
}

void move_effect_debris(int slot, short ticks, short frames)
{
    Effect& e = effect_table[slot];
    if (ticks > 0 && e.age % ticks == 0) ++e.frame;
    // Frames loop over 0 to frames-1. With frames 0 the frame stays 0.
    if (e.frame >= frames) e.frame = 0;
    // After age 16 the blend falls 3 per update, and 255 falls below 1 after 85 updates.
    if (e.age > 16) {
        e.blend_value -= 3;
        if (e.blend_value < 1) {
            e.blend_value = 0;
            e.state = 0;
        }
    }
    // The target uses the velocity from before gravity, so the gravity added next takes effect on
    // the following update.
    double target_x = e.x + e.vx, target_y = e.y + e.vy;
    e.vy += debris_gravity;
    short heading = angle_to_point(0, 0, e.vx, e.vy);
    int wall = move_circle(&e.x, &e.y, 0, 0, 0, &heading, 0, circle_mode_slide, 0, 0, target_x, target_y,
                           debris_step);
    if (wall == wall_stopped) {
        e.state = 0;
    } else if (wall >= 0) {
        // A bounce keeps half the velocity's length along the returned heading: vx 3 with vy 4
        // gives speed 2.5. Negative results other than a stop keep the velocity.
        e.speed = std::sqrt(e.vx * e.vx + e.vy * e.vy) / 2;
        int h = reduce_angle(heading);
        e.vx = cos_table[h] * e.speed;
        e.vy = sin_table[h] * e.speed;
    }
}
