// The part members that the part driver runs itself: pieces kept on their
// owners, glows, a hatch, a bubble and the extra mid-boss's release hatch.
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/driver/part_dispatch.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// fade_toward moves blend_value by up to 16 a frame, so a full fade between 0 and 255 takes 16
// frames.
constexpr short fade_step = 16;
constexpr short glow_half = 128;
constexpr short glow_full = 255;
constexpr int bubble_burst_effect = 31;
constexpr int released_escort_id = 225;     // kind 33 in slots 800-959
constexpr double release_hatch_orbit = 3.0;
constexpr short release_hatch_closed = 7;

void fade_toward(EnemyPart& p, short target) { p.blend_value = step_toward<short>(p.blend_value, target, fade_step); }

void run_fading_glow(EnemyPart& p, double rough_radius)
{
    if (p.state == 1) {
        p.state = 2;
        p.blend_mode = blend_alpha;
        p.blend_value = 0;
        p.rough_radius = rough_radius;
        // The first live frame returns before placing, so the glow is positioned only from the
        // next frame on.
        return;
    }
    if (p.state < 2 || !p.owner) return;
    place_part_on_owner(p);
    // Eight pictures, one every fourth frame, make a round of 32 frames.
    if (p.age % 4 == 0) p.frame = (p.frame + 1) % 8;
    // this owner keeps its attack step in spawn_value
    if (p.owner->spawn_value > 0) fade_toward(p, glow_half);
}

}  // namespace

void update_part_recoil_piece(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
    } else if (p.state == 2 && p.owner) {
        mount_part(p, false);   // the piece keeps its own facing
        if (p.age % 3 == 0) p.frame = (p.frame + 1) % 4;
    } else if (p.state == 3) {
        // it vanishes without an explosion
        p.state = 0;
    }
}

void update_part_fading_glow(EnemyPart& p) { run_fading_glow(p, 32); }

void update_part_escort_glow(EnemyPart& p) { run_fading_glow(p, 48); }

void update_part_boss_escort_glow(EnemyPart& p) { run_fading_glow(p, 64); }

void update_part_hatch(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = uses_second_sprite_set(stage_id) ? 48 : 32;
    }
    // The hatch is placed in every state from 1 up, so it stays on its owner while dying too.
    if (p.state >= 1) place_part_on_owner(p);
}

void update_part_charge_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 64;
        p.blend_mode = blend_additive;
        p.blend_value = 0;
        p.angle = 0;
        return;
    }
    if (p.state < 2) return;
    place_part_on_owner(p);
    if (p.age % 4 == 0) p.frame = (p.frame + 1) % 4;
    // the owner copies its own phase into the glow every frame
    fade_toward(p, p.state == 2 && p.phase > 0 ? glow_full : 0);
}

void update_part_phase_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 48;
        p.blend_mode = blend_alpha;
        p.blend_value = 0;
        // Here phase serves only as a placed-once flag, starting at 0.
        p.phase = 0;
        return;
    }
    if (p.state != 2 || !p.owner) return;
    // placed once: it stays where its owner was at that moment
    if (p.phase == 0) {
        place_part_on_owner(p);
        p.phase = 1;
    }
    if (p.age % 3 == 0) p.frame = (p.frame + 1) % 8;
    // The glow shows fully while the owner's phase is 0 and fades out in any other owner phase.
    fade_toward(p, p.owner->phase == 0 ? glow_full : 0);
}

void update_part_bubble(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 24;
    } else if (p.state == 2 && p.owner) {
        place_part_on_owner(p);
        if (p.age % 3 == 0) p.frame = (p.frame + 1) % 8;
        p.angle = 0;
        // Once the owner's phase reaches 10, the bubble bursts on the next frame through the
        // state-3 branch.
        if (p.owner->phase >= 10) p.state = 3;
    } else if (p.state == 3) {
        // The burst effect gets a random angle from 0 to 1023.
        spawn_effect(bubble_burst_effect, static_cast<short>(sys_rand() % 1024), p.x, p.y, 0, 0, 2, 1.0);
        request_sound(se_area_bubble);
        // Frame -1 and part_destroyed end the bubble after its one burst.
        p.frame = -1;
        p.state = part_destroyed;
    }
}

void update_part_release_hatch(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 16;
        p.frame = release_hatch_closed;
    } else if (p.state == 2 && p.owner) {
        // not the bobbing mount: the hatch keeps the facing it was made with,
        // and bobs on that side whichever way its owner faces
        place_bobbing_part(p, false, release_hatch_orbit);
        // The spawn point is kept in work_d; it is taken after the bob and includes the hit
        // offset.
        p.work_d[0] = p.x;
        p.work_d[1] = p.y + p.hit_offset_y;
        // Phase 1, set outside this routine, releases one escort tied to the owner's slot and
        // moves the hatch to phase 2 at frame 0.
        if (p.phase == 1) {
            spawn_enemy(released_escort_id, 0, p.work_d[0], p.work_d[1], -1, -1, p.owner->slot, 0, 0, 0, 0);
            p.phase = 2;
            p.frame = 0;
        }
        // Only in phase 0 does the frame climb back toward 7, one step every third frame; in phase
        // 2 it stays at 0.
        if (p.phase == 0 && p.frame < release_hatch_closed && p.age % 3 == 0) ++p.frame;
    } else if (p.state == 3) {
        p.state = 0;
    }
}

void update_part_locked_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 48;
        return;
    }
    if (p.state < 2 || !p.owner) return;
    p.facing = p.owner->facing;
    p.angle = p.owner->angle;
    place_part_on_owner(p);
    // The pulse doubles in speed once the owner's spawn_value reaches 2: one picture every 4
    // frames instead of 8.
    int every = p.owner->spawn_value < 2 ? 8 : 4;
    if (p.age % every == 0 && ++p.frame >= 8) p.frame = 0;
}

void update_part_cone_gun(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.rough_radius = 64;
        p.hit_radius[0] = 8;
        p.hit_x[0] = 0;
        p.hit_y[0] = 0;
        // Frame 0 gets two hit circles; any other frame gets three, reaching further out.
        if (p.frame == 0) {
            p.hit_radius[1] = 12;
            p.hit_x[1] = 5;
            p.hit_y[1] = 9;
        } else {
            p.hit_radius[1] = 7;
            p.hit_x[1] = 15;
            p.hit_y[1] = 8;
            p.hit_radius[2] = 5;
            p.hit_x[2] = 31;
            p.hit_y[2] = 18;
        }
        p.collision_class = 2;
        // hits count on the mid-boss
        p.damage_mode = 0;
    }
    // The cone aim runs on every call once the owner exists, whatever the state.
    aim_part_in_cone(*p.owner, p, 542, 462, 382, 492, 342, 192, -1, -1, -1, 0, 2, 1.0);
}

void update_part_boss_glow(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.blend_mode = blend_alpha;
        p.blend_value = 0;
        p.interval = 0;
        p.counter = 0;
    } else if (p.state == 2 && p.owner) {
        p.facing = p.owner->facing;
        place_part_on_owner(p);
        if (p.owner->phase >= 100) {
            // The sound marks the start of a fade-in from dark, either when the owner's phase
            // first reaches 100 or when it returns there after the glow has fully faded.
            if (p.blend_value == 0) request_sound(se_boss_stage_first);
            fade_toward(p, glow_full);
        } else {
            fade_toward(p, 0);
        }
        if (p.age % 3 == 0) p.frame = (p.frame + 1) % 4;
    } else if (p.state == 3) {
        p.state = 0;
    }
}
