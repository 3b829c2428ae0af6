// Kind 16, the harmless companions of beams: the muzzle glow of a warning
// line, the charge sparks that converge on the muzzle, and the pulses that
// run along a real beam.
#include <algorithm>

#include "bullets/bullet_kinds.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy_part.h"
#include "platform/kit_sys.h"

namespace {

// Stored in work_b0 at start and dispatched on each frame by update_bullet_k16.
enum CompanionMode : uint8_t { muzzle_glow = 1, charge_spark = 2, beam_pulse = 3 };

constexpr int glow_first_column = 8;
constexpr int spark_column = 4;

// The source part must be in state 2 with its beam on; otherwise glows and sparks free themselves.
bool part_keeps_beam(const EnemyPart* p) { return p && p->state == 2 && p->beam_on != 0; }

// The muzzle sits at beam_offset from the source, turned by angle a through rotated_offset_x and
// rotated_offset_y.
double muzzle_x(const EnemyBullet& b, short a) { return rotated_offset_x(b.source->x, b.beam_offset[0], b.beam_offset[1], a); }
double muzzle_y(const EnemyBullet& b, short a)
{
    return rotated_offset_y(b.source->y + b.source->hit_offset_y, b.beam_offset[0], b.beam_offset[1], a);
}

void start_companion(EnemyBullet& b)
{
    bool set2 = second_sprite_set();
    b.state = bullet_flying;
    b.harmful = 0;
    b.terrain_mode = 0;
    b.hit_radius[0] = 0;
    b.age = bullet_age_no_muzzle;
    b.view_margin = -1;
    b.blend_mode = set2 ? blend_alpha : blend_additive;
    // The spawn column picks the mode: 8 or more a glow, 4 a spark, any other a beam pulse.
    if (b.anim_frame >= glow_first_column) {
        b.work_b0 = muzzle_glow;
        b.blend_value = 0;
        // E.g. param 96 gives scale 99.
        b.scale = b.param * 99 / 96;
        b.cull_margin = set2 ? 32 : 64;
    } else if (b.anim_frame == spark_column) {
        b.work_b0 = charge_spark;
        b.blend_value = 0;
        double s = b.param * 99 / 64;
        b.scale = s;
        // param is reused as the spark's angle offset from the beam, -160 to 160.
        b.param = sys_rand() % 321 - 160;
        // work1 is the spark's distance from the muzzle and work2 its step, e.g. param 64 gives s
        // 99, a distance of 95.04 closed at 0.396 per frame in 240 frames.
        b.spawn_value = b.work1 = s * 16 * 0.06;
        b.work2 = s * 0.4 / 100;
        b.speed = 0;
        b.length = 0;
        b.cull_margin = 32;
    } else {
        b.work_b0 = beam_pulse;
        b.blend_value = b.parent ? b.parent->blend_value : 0;
        int f = b.anim_frame;
        // param holds the first loop column and anim_interval the last, three further on; the
        // starting column is random, 0 to 3.
        b.param = f;
        b.anim_interval = f + 3;
        b.anim_frame = sys_rand() % 4;
        b.cull_margin = set2 ? 48 : 64;
        // kept as it runs: the scale is still 100 here
        b.cull_margin *= b.scale / 100;
        b.length = 0;
        b.scale = b.parent ? b.parent->beam_half_width * 99 / 32 : 100;
    }
}

void run_muzzle_glow(EnemyBullet& b)
{
    if (!part_keeps_beam(b.source)) {
        b.state = bullet_free;
        return;
    }
    b.picture_angle = b.parent->picture_angle;
    b.x = muzzle_x(b, b.picture_angle);
    b.y = muzzle_y(b, b.picture_angle);
    // Fades in by 5 a frame, from 0 to 255 in 51 frames.
    b.blend_value = static_cast<short>(move_toward(b.blend_value, 255, 5));
    // Columns 8 to 11 loop, one step every 3 frames.
    if (b.frame_counter % 3 == 0 && ++b.anim_frame > 11)
        b.anim_frame = glow_first_column;
    // A non-zero work_i[1] on the source ends the glow.
    if (b.source->work_i[1] != 0)
        b.state = bullet_free;
}

void run_charge_spark(EnemyBullet& b)
{
    if (!part_keeps_beam(b.source)) {
        b.state = bullet_free;
        return;
    }
    short a = static_cast<short>(reduce_angle(b.parent->picture_angle + b.param));
    // The spark is placed at the distance it had before this frame's step.
    double previous = b.work1;
    b.work1 = move_toward(b.work1, 0, b.work2);
    b.speed += b.work2;
    double start = b.spawn_value;
    // a spark of width 0 starts at the muzzle: nothing to fade over
    int blend = start != 0 ? static_cast<int>((start - b.work1) * 255 / start) : 255;
    b.blend_value = static_cast<short>(std::clamp(blend, 0, 255));
    b.x = rotated_offset_x(muzzle_x(b, b.picture_angle), previous, 0, a);
    b.y = rotated_offset_y(muzzle_y(b, b.picture_angle), previous, 0, a);
    if (b.work1 == 0)
        b.state = bullet_free;
}

bool pulse_left_view(const EnemyBullet& b)
{
    int a = reduce_angle(b.picture_angle);
    // Only the edge the pulse is heading toward counts, on a 448 by 224 view shifted by the scroll
    // and widened by cull_margin.
    bool left = cos_table[a] < 0 ? b.x <= -scroll_x - b.cull_margin : b.x >= 448 - scroll_x + b.cull_margin;
    bool up = sin_table[a] < 0 ? b.y <= -scroll_y - b.cull_margin : b.y >= 224 - scroll_y + b.cull_margin;
    return left || up;
}

void run_beam_pulse(EnemyBullet& b)
{
    const EnemyBullet& beam = *b.parent;
    // A pulse runs 16 along the beam each frame and is freed once it comes within 16 of the beam's
    // end.
    b.length += 16;
    if (b.length >= beam.length - 16 || pulse_left_view(b)) {
        b.state = bullet_free;
        return;
    }
    // Pulses show only while the beam's blend is above 128, e.g. 192 gives 128.
    b.blend_value = static_cast<short>(std::clamp((beam.blend_value - 128) * 2, 0, 255));
    b.scale = beam.beam_half_width * 99 / 48;
    b.picture_angle = beam.picture_angle;
    b.x = rotated_offset_x(beam.spawn_x, b.length, 0, b.picture_angle);
    b.y = rotated_offset_y(beam.spawn_y, b.length, 0, b.picture_angle);
    if (b.frame_counter % 4 == 0 && ++b.anim_frame > b.anim_interval)
        b.anim_frame = b.param;
}

}  // namespace

void update_bullet_k16(EnemyBullet& b)
{
    // A companion does nothing else on its start frame.
    if (b.state == bullet_new) {
        start_companion(b);
        return;
    }
    // Companions skip any vanish animation and are freed at once.
    if (b.state == bullet_vanishing) {
        b.state = bullet_free;
        return;
    }
    if (b.state != bullet_flying)
        return;
    // a companion spawned without its beam has nothing to follow
    if (!b.parent || b.parent->state != bullet_flying) {
        b.state = bullet_free;
        return;
    }
    switch (b.work_b0) {
    case muzzle_glow: run_muzzle_glow(b); break;
    case charge_spark: run_charge_spark(b); break;
    default: run_beam_pulse(b); break;
    }
}
