// The extra area's saw.
#include "parts/area08/k21_k22_k24_k28_k29_saw.h"

#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// The saw rests at half size and runs at full size: growing from 50 to 100 by 5 takes ten frames,
// and shrinking back by 2.5 takes twenty.
constexpr double rest_scale = 50, full_scale = 100;
constexpr double grow_step = 5, shrink_step = 2.5;
constexpr double whirl_step = 48;

}  // namespace

void update_saw_part(EnemyPart& p, double rough_radius)
{
    if (p.state == 1) {
        p.state = 2;
        p.scale_percent = rest_scale;
        p.rough_radius = rough_radius;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    if (p.phase > 0) {
        // The sound plays only on the first running frame from rest, since one step lifts the
        // scale to 55.
        if (p.scale_percent <= rest_scale) request_sound(se_area_saw);
        p.scale_percent = step_toward(p.scale_percent, full_scale, grow_step);
    } else {
        p.scale_percent = step_toward(p.scale_percent, rest_scale, shrink_step);
    }
    // It keeps whirling 48 a frame while it shrinks, and stops only once it is back at rest size.
    if (p.scale_percent > rest_scale) p.angle = reduce_angle_double(p.angle + whirl_step);
}
