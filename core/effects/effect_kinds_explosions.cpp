// Explosions, smoke, sparks, flashes and ground dust: the particles that
// play a picture row once and end.
#include "core/effects/effect_kinds.h"
#include "core/stage/screen_shake.h"
#include "platform/kit_sys.h"
#include "core/world/blend_codes.h"

namespace {


// Kinds 0-3, 10-12 and 15 differ only in their margins.
void update_explosion(int slot, short view_size)
{
    Effect& e = effect_table[slot];
    // Slots in any state other than 1 or 2 are left untouched.
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_margins(e, view_size, static_cast<short>(view_size * 2));
        set_effect_blend(e, blend_alpha);
        // A random pace of one frame every 2, 3 or 4 updates, so the 12 frames last about 24 to 48
        // updates.
        e.tick_rate = static_cast<short>(sys_rand() % 3 + 2);
        e.state = 2;
    }
    // The tick rate is read from the record on each update.
    animate_effect(slot, e.tick_rate, 12);
}

// Kinds 18-20: the start frame chosen by the spawner selects the pace.
void update_explosion_from_start_frame(int slot, short view_size)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        // The spawner's start frame is kept only as a pace flag: non-zero gives a frame every 6
        // updates, zero every 3. The animation itself always starts from frame 0.
        e.phase = e.frame;
        e.frame = 0;
        set_effect_margins(e, view_size, static_cast<short>(view_size * 2));
        set_effect_blend(e, blend_alpha);
        e.state = 2;
    }
    animate_effect(slot, static_cast<short>(e.phase != 0 ? 6 : 3), 12);
}

}  // namespace

// The view size grows with the explosion: 50, 32, 20, 12. The keep margin is twice it.
void update_effect_explosion_xl(int slot) { update_explosion(slot, 50); }
void update_effect_explosion_l(int slot) { update_explosion(slot, 32); }
void update_effect_explosion_m(int slot) { update_explosion(slot, 20); }
void update_effect_explosion_s(int slot) { update_explosion(slot, 12); }
void update_effect_kind18(int slot) { update_explosion_from_start_frame(slot, 16); }
void update_effect_kind19(int slot) { update_explosion_from_start_frame(slot, 12); }
void update_effect_kind20(int slot) { update_explosion_from_start_frame(slot, 8); }

void update_effect_boss_death(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        e.frame = 0;
        e.scale = 0.15;
        // The scale is reset here, so the spawner's scale argument has no effect.
        set_effect_margins(e, 640, -1);
        set_effect_blend(e, blend_additive);
        e.work_a = 0.075;   // growth per update
        e.state = 2;
    }
    e.scale += e.work_a;
    // After frame 4 the growth shrinks toward 0 by 0.003 per update, so 0.075 takes 25 updates to
    // stop. The blend drops 10 per update, and 255 falls below 1 on the 26th.
    if (e.frame > 4) {
        e.work_a = e.work_a > 0.003 ? e.work_a - 0.003 : (e.work_a < -0.003 ? e.work_a + 0.003 : 0.0);
        e.blend_value -= 10;
        if (e.blend_value < 1) {
            e.blend_value = 0;
            e.state = 0;
        }
    }
    // The frame stops at 7 while the flash keeps fading.
    if (e.age % 3 == 0 && e.frame < 7) ++e.frame;
    // the screen shakes as long as the flash lives, and 8 frames more
    start_screen_shake(8);
}

void update_effect_smoke(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_margins(e, 12, 24);
        set_effect_blend(e, blend_alpha);
        e.state = 2;
    }
    animate_effect(slot, 2, 12);
    // An extra fade from frame 5, clamped at 0 rather than going negative. From 255 it reaches 0
    // after 15 updates.
    if (e.frame >= 5) e.blend_value = static_cast<short>(e.blend_value > 18 ? e.blend_value - 18 : 0);
}

void update_effect_spark(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        // No blend is set, so the mode stays the fresh record's.
        set_effect_margins(e, 64, 128);
        e.state = 2;
    }
    animate_effect(slot, 5, 8);
}

void update_effect_hit_flash(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        // A random rotation anywhere in 0-1023.
        e.picture_angle = static_cast<short>(sys_rand() % 1024);
        set_effect_margins(e, 16, 32);
        e.phase = static_cast<short>(e.frame + 6);   // the end frame: six pictures from the spawner's start
        e.state = 2;
    }
    if (e.age % 3 == 0) ++e.frame;
    // The flash never moves. It ends six frames after its start, with one frame every 3 updates.
    if (e.frame >= e.phase) e.state = 0;
}

void update_effect_kind16(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_margins(e, 16, 32);
        // Half the spawns, chosen at random, skip frame 0.
        if (sys_rand() % 2 == 0) e.frame = 1;
        set_effect_blend(e, blend_alpha);
        e.state = 2;
    }
    if (e.age % 3 == 0) ++e.frame;
    if (e.frame > 10) e.state = 0;
    move_effect(e);
    // Fades 8 per update from frame 4 and ends after frame 10.
    if (e.frame >= 4) e.blend_value = static_cast<short>(e.blend_value > 8 ? e.blend_value - 8 : 0);
}

void update_effect_kind17(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    // Start frames below 6 are dust in place, with a frame every 5 updates. Start frames of 6 and
    // up are a moving cloud played to frame 11.
    if (e.frame < 6) {
        // dust in place: a moving spawner asks for the wide cloud
        if (e.state == 1) {
            if (e.speed > 0) e.frame = 3;
            if (e.frame < 3) set_effect_margins(e, 40, 80);
            else set_effect_margins(e, 64, 128);
            // Dust plays three frames: a moving spawner's frame 3 ends at 6.
            e.phase = static_cast<short>(e.frame + 3);
            e.state = 2;
        }
        if (e.age % 5 == 0) ++e.frame;
        if (e.frame >= e.phase) e.state = 0;
        return;
    }
    if (e.state == 1) {
        set_effect_margins(e, 20, 40);
        e.picture_angle = 0;
        e.state = 2;
    }
    if (e.age % 4 == 0) ++e.frame;
    if (e.frame > 11) e.state = 0;
    move_effect(e);
}

void update_effect_kind32(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_margins(e, 48, 96);
        set_effect_blend(e, blend_opaque);
        // tick_rate is set, but the animation is given its own literal pace of 3.
        e.tick_rate = 3;
        e.state = 2;
    }
    animate_effect(slot, 3, 10);
}
