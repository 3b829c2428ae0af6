// Part kind 27 of areas 1-3 (and frames 5 and up of the area-4 and area-5
// set pieces): the pieces of the background set pieces. They never attack:
// drifting sparks, blinking lights, sweeping searchlights or an endless
// scrolling layer, by area.
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "platform/kit_sys.h"

namespace {

// area 3: a light over the whole view and a layer scrolling past
constexpr double layer_drift = 12.8;
// When the frame-0 layer falls more than layer_left_edge past the left of the view (x below
// -scroll_x - 112), it jumps right by 672. A layer that moves 12.8 per update therefore loops
// without end.
constexpr double layer_wrap = 672;
constexpr double layer_left_edge = 112;

// area 5: searchlights
struct Sweep {
    // Each searchlight swings its angle between start and end at |speed| per update. The sign of
    // speed decides which end it heads for first.
    double start, end, speed;
};
// Updates a searchlight rests at an end before it turns back.
constexpr int sweep_pause = 32;
// Added to the glow phase each update; the phase indexes cos_table to pulse the alpha.
constexpr int glow_step = 12;

// sparks
constexpr int spark_rest = 64;

// Frame 0 is the scrolling layer, at alpha 192, drifting 12.8 left per update. Every other frame
// is the light over the view, at alpha 128 and scale 2000 percent.
void start_area3_piece(EnemyPart& p)
{
    p.collidable = 1;
    p.state = 2;
    p.rough_radius = 224;
    place_part_on_owner(p);
    p.blend_mode = blend_alpha;
    p.brightness = 255;
    if (p.frame == 0) {
        p.blend_value = 192;
        p.work_d[0] = layer_drift;
    } else {
        p.blend_value = 128;
        p.scale_percent = 2000;
    }
}

void run_area3_piece(EnemyPart& p)
{
    if (p.frame != 0) {
        // The light is held at view position (224, 112) by undoing the scroll. Its alpha is two
        // thirds of the owner's, e.g. an owner at 192 gives 128.
        p.x = 224 - scroll_x;
        p.y = 112 - scroll_y;
        p.blend_value = static_cast<short>(p.owner->blend_value * 2 / 3);
        return;
    }
    p.blend_value = p.owner->blend_value;
    // With scroll_x at 0, a layer reaching x = -112.8 wraps to 559.2.
    p.x -= p.work_d[0];
    if (p.x < -scroll_x - layer_left_edge) p.x += layer_wrap;
}

void start_area2_light(EnemyPart& p)
{
    p.state = 2;
    p.collidable = 1;
    p.rough_radius = 240;
    p.interval = 0;
    place_part_on_owner(p);
    // Frame 2 is opaque, and run_area2_light returns at once for it, so it never blinks.
    p.blend_mode = p.frame == 2 ? blend_opaque : blend_alpha;
    p.blend_value = 255;
    p.brightness = 255;
}

void run_area2_light(EnemyPart& p)
{
    if (p.frame == 2) return;
    // interval holds the blink direction. At 0 the light fades out by 16 per update; at 1 it fades
    // in by 8 per update. A full blink from 255 takes 16 updates out and 32 back in.
    if (p.interval == 0) {
        p.blend_value = step_toward<short>(p.blend_value, 0, 16);
        if (p.blend_value == 0) p.interval = 1;
    } else {
        p.blend_value = step_toward<short>(p.blend_value, 255, 8);
        if (p.blend_value == 255) p.interval = 0;
    }
}

void start_searchlight(EnemyPart& p)
{
    p.collidable = 1;
    p.state = 2;
    p.rough_radius = 252;
    static const Sweep wide_back{672, 864, -0.9}, narrow{736, 800, 0.5}, narrow_quick{736, 800, 0.6},
        wide{672, 864, 0.8}, narrow_back{736, 800, -0.4};
    const Sweep* s = nullptr;
    // Nine list slots share five sweeps; a list_index outside 0-8 leaves work_d unset here.
    switch (p.list_index) {
    case 0:
    case 6: s = &wide_back; break;
    case 1:
    case 5:
    case 7: s = &narrow; break;
    case 2:
    case 8: s = &narrow_quick; break;
    case 3: s = &wide; break;
    case 4: s = &narrow_back; break;
    default: break;
    }
    if (s) {
        p.work_d[0] = s->start;
        p.work_d[1] = s->end;
        p.work_d[2] = s->speed;
    }
    p.interval = 0;
    // Random glow phase, so the lights do not pulse in step.
    p.counter = sys_rand() % 1024;
    place_part_on_owner(p);
    p.blend_mode = blend_alpha;
    p.blend_value = 96;
    p.brightness = 255;
}

void run_searchlight(EnemyPart& p)
{
    // interval counts down the pause at an end; the sweep moves only once it is 0.
    p.interval = step_toward(p.interval, 0, 1);
    double speed = p.work_d[2];
    if (p.interval == 0) {
        // Positive speed heads for work_d[1], negative speed for work_d[0]. turn_toward_angle
        // always gets the magnitude.
        double end = speed >= 0 ? p.work_d[1] : p.work_d[0];
        p.angle = turn_toward_angle(end, p.angle, speed >= 0 ? speed : -speed);
        // Reaching the end starts a 32-update pause and flips the sign of speed, so the next sweep
        // runs back.
        if (p.angle == end) {
            p.interval = sweep_pause;
            p.work_d[2] = -speed;
        }
    }
    p.counter = reduce_angle(p.counter + glow_step);
    // Alpha is 48 plus 96 times the cosine of the glow phase, e.g. 144 at phase 0.
    p.blend_value = static_cast<short>(48 + 96 * cos_table[p.counter]);
}

void start_spark(EnemyPart& p)
{
    p.state = 2;
    p.collidable = 1;
    p.rough_radius = 24;
    // order matters: replays draw these in this order
    p.angle = sys_rand() % 1024;
    // base_angle is the drift direction: 736 plus 0 to 64.
    p.base_angle = reduce_angle(sys_rand() % 65 + 736);
    p.interval = 0;
    // counter is the spin added to angle each update: ±1 or ±2.
    p.counter = sys_rand() % 2 + 1;
    if (sys_rand() % 2 == 0) p.counter = -p.counter;
    // Random wait of 0 to 63 updates before the spark first moves.
    p.work_i[0] = sys_rand() % 64;
    // Drift speed per update, from 0.8 up to just under 5.6.
    p.reach = (sys_rand() % 10000) * 4.8 / 10000 + 0.8;
    place_part_on_owner(p);
    // work_d[0..1] keep the start point the spark returns to after each fade. work_d[2..3] hold
    // its step per update along base_angle.
    p.work_d[0] = p.x;
    p.work_d[1] = p.y;
    int b = truncated_angle(p.base_angle);
    p.work_d[2] = cos_table[b] * p.reach;
    p.work_d[3] = sin_table[b] * p.reach;
    p.blend_mode = blend_alpha;
    p.blend_value = static_cast<short>(sys_rand() % 256);
    p.brightness = 255;
}

void run_spark(EnemyPart& p)
{
    if (p.work_i[0] > 0) {
        --p.work_i[0];
        return;
    }
    p.angle = reduce_angle_double(p.angle + p.counter);
    p.x += p.work_d[2];
    p.y += p.work_d[3];
    // Phase 0 fades toward the owner's alpha by 8 and counts the updates spent at it. After 64
    // such updates, phase 1 fades out by 4. At 0 the spark jumps back to its start and begins
    // again.
    if (p.phase == 0) {
        p.blend_value = step_toward<short>(p.blend_value, p.owner->blend_value, 8);
        if (p.blend_value == p.owner->blend_value && ++p.interval >= spark_rest) p.phase = 1;
    } else {
        p.blend_value = step_toward<short>(p.blend_value, 0, 4);
        if (p.blend_value == 0) {
            p.x = p.work_d[0];
            p.y = p.work_d[1];
            p.interval = 0;
            p.phase = 0;
        }
    }
}

}  // namespace

void update_part_k27_area1(EnemyPart& p)
{
    if (!p.owner) return;
    // Sparks are the default. So area 1, frames 0 and 1 of area 2, area 4 and any other area not
    // named below use sparks.
    int area = area_of_stage(-1);
    void (*start)(EnemyPart&) = start_spark;
    void (*run)(EnemyPart&) = run_spark;
    if (area == 3) {
        start = start_area3_piece;
        run = run_area3_piece;
    } else if (area == 2 && p.frame > 1) {
        start = start_area2_light;
        run = run_area2_light;
    } else if (area == 5) {
        start = start_searchlight;
        run = run_searchlight;
    }
    // a piece of a wiped set piece (state 3) goes on drifting, scrolling,
    // blinking or sweeping as long as its set piece stays drawn
    if (p.state == 1) start(p);
    // Each start sets state 2, so a new piece also takes its first run step in the same update.
    if (p.state >= 2) run(p);
}
