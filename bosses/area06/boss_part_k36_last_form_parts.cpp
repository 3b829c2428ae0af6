// Part kind 36 of the area-6 boss stage: the escort flyer's glow, and the
// last form's centre glow and its four beam arms. The arms draw nothing;
// the body turns them and orders their beams, and each fires its warning
// line and beam along its own angle.
#include "bosses/area06/boss_last_form_roles.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_ids.h"
#include "core/world/blend_codes.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/driver/part_dispatch.h"
#include "parts/shared/bound_beam.h"

namespace {

constexpr double glow_radius = 48, arm_radius = 48;
constexpr int glow_frame_every = 4;
constexpr int glow_follow_from_age = 2;
constexpr double glow_follow_share = 8;     // it closes an eighth of the gap a frame
constexpr short opaque = 255;
constexpr double full_size = 10000;         // percent of percent: it cancels the body's scale

constexpr int arm_interval = 96;
constexpr int arm_idle_frame_count = 48;
constexpr short arm_retrigger = 1;
// The arms' beams: no kick, the muzzle 8 px out along the arm.
constexpr BoundBeam arm_beam{480, 380, 179, 8.0, 28, se_enemy_beam_first + 1, 0.0};

// States 3 and 4 of the glow and the arms: one frame each, then freed.
bool end_part(EnemyPart& p)
{
    if (p.state == 3) {
        p.state = 4;
        return true;
    }
    if (p.state == 4) {
        p.state = 0;
        return true;
    }
    return false;
}

void update_centre_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = glow_radius;
        p.blend_mode = blend_additive;
        p.blend_value = 0;
        return;
    }
    if (p.state != 2) return;
    const Enemy& body = *p.owner;
    double from_x = p.x, from_y = p.y;
    place_part_on_owner(p);
    if (p.age >= glow_follow_from_age) {
        p.x = from_x + (p.x - from_x) / glow_follow_share;
        p.y = from_y + (p.y - from_y) / glow_follow_share;
    }
    if (p.age % glow_frame_every == 0 && ++p.frame > a6_last_centre_glow_frame) p.frame = a6_centre_glow_frame;
    p.blend_value = static_cast<short>(opaque - body.blend_value);
    // a body at zero size would make the glow infinite; it keeps its last size
    if (body.scale > 0) p.scale_percent = full_size / body.scale;
}

void update_arm(EnemyPart& p)
{
    if (p.state == 1) {
        p.rough_radius = arm_radius;
        p.state = 2;
        p.interval = arm_interval;
        p.counter = 0;
        p.work_i[0] = 0;
        p.work_d[0] = p.angle;
        p.work_d[1] = 0;
        p.countdown = arm_idle_frame_count;
        p.base_angle = p.angle;
    }
    if (p.state != 2) return;
    const Enemy& body = *p.owner;
    p.collidable = 1;
    // the arm turns on from where it pointed last frame
    p.base_angle = reduce_angle_double(a6_arm_spin(body) + p.angle);
    p.x = rotated_offset_x(body.x, p.offset_x, p.offset_y, p.base_angle);
    p.y = rotated_offset_y(body.y, p.offset_x, p.offset_y, p.base_angle);
    if (p.phase == a6_arm_beams_start || p.phase == arm_retrigger) {
        if (p.phase == a6_arm_beams_start) p.counter = 0;
        p.countdown = 0;
        p.phase = arm_beam.warning_phase;
    }
    // order matters: the order to fire starts the warning line this very frame
    if (p.phase > arm_retrigger) {
        p.countdown = 0;
        count_down_bound_beam(p, arm_beam);
    }
    if (p.phase <= 0) p.work_i[1] = 0;
    p.angle = p.base_angle;
}

}  // namespace

void update_boss_part_k36_area6(EnemyPart& p)
{
    if (p.frame < a6_centre_glow_frame) {
        update_part_boss_escort_glow(p);
        return;
    }
    if (!p.owner || end_part(p)) return;
    if (p.frame <= a6_last_centre_glow_frame) update_centre_glow(p);
    else update_arm(p);
}
