// Fragments, sparks of broken tiles and rubble: particles that fall, bounce
// off the terrain and fade.
#include "core/geometry/angles.h"
#include "core/effects/effect_kinds.h"
#include "platform/kit_sys.h"
#include "core/world/blend_codes.h"

namespace {


// A small random tilt of the picture, -48..48.
short tilted_picture_angle() { return static_cast<short>(reduce_angle(sys_rand() % 97 - 48)); }

void update_fragment(int slot, short view_size)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_blend(e, blend_alpha);
        e.frame = static_cast<short>(sys_rand() % 8);
        set_effect_margins(e, view_size, static_cast<short>(view_size * 2));
        e.state = 2;
    }
    move_effect_debris(slot, 4, 8);
}

}  // namespace

void update_effect_fragment(int slot) { update_fragment(slot, 12); }
void update_effect_small_fragment(int slot) { update_fragment(slot, 8); }

void update_effect_spark_particle(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_blend(e, blend_additive);
        // order matters: replays draw the frame before the tilt
        e.frame = static_cast<short>(sys_rand() % 4);
        e.view_size = 4;
        e.picture_angle = tilted_picture_angle();
        e.state = 2;
    }
    move_effect_debris(slot, 0, 0);
    if (e.age < 16) e.blend_value = 255;
}

void update_effect_rubble(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    bool big = e.frame >= 6;
    if (e.state == 1) {
        set_effect_blend(e, blend_alpha);
        e.frame = static_cast<short>(sys_rand() % 6 + (big ? 6 : 0));
        e.view_size = big ? 6 : 12;
        e.picture_angle = tilted_picture_angle();
        e.state = 2;
    }
    // the big pieces loop over frames 6-11 with the same step as the small ones
    if (big) e.frame -= 6;
    move_effect_debris(slot, 4, 6);
    if (big) e.frame += 6;
    if (e.age < 32) e.blend_value = 255;
}
