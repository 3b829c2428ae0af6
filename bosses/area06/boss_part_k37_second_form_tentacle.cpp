// The tentacle of the area-6 boss's second form (part kind 37): the overlay
// that shows the transformed body, 28 segments and the tip. When the body
// lunges, the tip waits until the body has braked and vanished, shoots out
// to where the robot was, holds there and waits for the body's dash; the
// segments hang on the line from the body to the tip.
#include "bosses/area06/boss_second_form_roles.h"
#include "bosses/boss_part_members.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/distance.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr int full_brightness = 255;   // lifts the list's 192 while drawn
constexpr double overlay_rough_radius = 48, tentacle_rough_radius = 32;
constexpr short overlay_circle = 18, segment_circle = 11, tip_circle = 13;
constexpr short passes_hits_on = 0, own_hit_points = 1;
constexpr int picture_every = 3;
constexpr int segment_frames = 4, tip_frames = 4, overlay_frames = 8;
constexpr int placed_while_younger = 2;
constexpr int hold_frames = 16;
constexpr short tip_break = 16;
constexpr int se_tentacle = se_boss_stage_first + 1;

void set_one_circle(EnemyPart& p, short radius)
{
    p.hit_radius[0] = radius;
    p.hit_x[0] = p.hit_y[0] = 0;
}

// The tentacle's pieces show a picture cycle of their own, one step every
// third frame of their age.
void step_cycle(EnemyPart& p, int first, int frames)
{
    if (p.age % picture_every != 0) return;
    ++p.frame;
    if (p.frame >= first + frames) p.frame = first;
}

void update_overlay(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = overlay_rough_radius;
        p.back_brightness = full_brightness;
        p.angle = 0;
        set_one_circle(p, overlay_circle);
        p.collision_class = 2;
        p.damage_mode = passes_hits_on;
        p.blend_mode = 2;
        p.blend_value = a6_opaque;
    }
    if (p.state >= 3) {
        p.state = 0;
        return;
    }
    p.blend_value = static_cast<short>(a6_opaque - p.owner->blend_value);
    place_part_on_owner(p);
    step_cycle(p, a6_overlay_frame, overlay_frames);
}

void update_segment(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = tentacle_rough_radius;
        p.back_brightness = full_brightness;
        p.angle = 0;
        set_one_circle(p, segment_circle);
        p.collision_class = 2;
        p.damage_mode = own_hit_points;
        p.hp = p.hp_max = -1;
        p.frame = p.list_index % segment_frames;
        p.scale_percent = 0;
    }
    if (p.state >= 3) {
        explode_small(1, p.x, p.y);
        p.state = 0;
        return;
    }
    if (p.age < placed_while_younger) place_part_on_owner(p);
    step_cycle(p, a6_segment_frame, segment_frames);
}

void go_out(EnemyPart& tip, const Enemy& body)
{
    if (body.work_d4 != 0 || body.blend_value != 0) return;
    double tx = player_target_x(), ty = player_target_y();
    tip.angle = angle_to_point(tip.x, tip.y, tx, ty);
    tip.interval = 0;
    tip.work_d[1] = 0;
    tip.work_d[2] = distance_between(tip.x, tip.y, tx, ty);
    tip.scale_percent = 100;
    tip.collision_class = 2;
    request_sound(se_tentacle);
    tip.phase = a6_tip_out;
}

void fly_out(EnemyPart& tip)
{
    double remaining = tip.work_d[2] - tip.work_d[1];
    double d = a6_lunge_step(remaining);
    tip.work_d[0] = d;
    tip.work_d[1] += d;
    int a = truncated_angle(tip.angle);
    tip.x += cos_table[a] * d;
    tip.y += sin_table[a] * d;
    break_blocks_in_rect(tip_break, tip_break, tip.x, tip.y);
    if (remaining <= 0) tip.phase = a6_tip_holding;
}

void hang_segments(const EnemyPart& tip, const Enemy& body)
{
    constexpr double spans = a6_segment_count + 1;
    for (int k = 1; k <= a6_segment_count; ++k) {
        EnemyPart* s = listed_part(body, 0, k - 1);
        if (!s) continue;
        s->x = body.x + (tip.x - body.x) * k / spans;
        s->y = body.y + (tip.y - body.y) * k / spans;
        s->scale_percent = tip.scale_percent;
        s->collision_class = tip.collision_class;
    }
}

void update_tip(EnemyPart& p)
{
    Enemy& body = *p.owner;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = tentacle_rough_radius;
        p.back_brightness = full_brightness;
        p.angle = 0;
        p.scale_percent = 0;
        set_one_circle(p, tip_circle);
        p.collision_class = 2;
        p.damage_mode = own_hit_points;
        p.hp = -1;
        p.phase = a6_tip_resting;
    }
    if (p.state >= 3) {
        // it takes no damage: this is the body's own death reaching it, which
        // starts the body's death once more; freed, it cannot keep restarting it
        explode_medium_std2(1, p.x, p.y, 0);
        body.state = enemy_dying;
        p.state = 0;
        return;
    }
    step_cycle(p, a6_tip_frame, tip_frames);
    switch (p.phase) {
    case a6_tip_resting:
        p.scale_percent = 0;
        p.collision_class = 0;
        place_part_on_owner(p);
        break;
    case a6_tip_waiting:
        place_part_on_owner(p);
        go_out(p, body);
        break;
    case a6_tip_out: fly_out(p); break;
    case a6_tip_holding:
        if (++p.interval > hold_frames) p.phase = a6_tip_done;
        break;
    default: break;
    }
    hang_segments(p, body);
}

}  // namespace

void update_boss_part_k37_area6(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame >= a6_overlay_frame) update_overlay(p);
    else if (p.frame >= a6_tip_frame) update_tip(p);
    else update_segment(p);
}
