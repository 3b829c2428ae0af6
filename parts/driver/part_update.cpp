// The per-part frame of the part driver and the placement of parts.
#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/driver/part_dispatch.h"
#include "parts/driver/part_shot_tests.h"

namespace {

// Age and countdown wrap to 0 after 268435454.
constexpr int timer_wrap = 268435455;
constexpr double recoil_fade = 0.5;
constexpr short flash_step = 16;
constexpr short burn_glow_full = 128;
constexpr short burn_glow_step = 8;
constexpr int burn_damage = 6;

// While burning, the glow rises by 8 a frame up to 128. Burn counts down only on a live,
// collidable mode-1 part with hit points; burn 3 deals 6, 6 and then 0. Otherwise burn is cleared
// at once.
void step_burn(EnemyPart& p)
{
    if (p.burn <= 0) {
        p.burn_glow = 0;
        return;
    }
    p.burn_glow = step_toward<short>(p.burn_glow, burn_glow_full, burn_glow_step);
    if (p.state == 2 && p.collision_class >= 2 && p.damage_mode == 1 && p.collidable && p.hp > 0) {
        --p.burn;
        // the last frame deals 0, which still sounds and flashes the part
        damage_enemy_part(p, p.burn > 0 ? burn_damage : 0);
    } else {
        p.burn = 0;
    }
}

// A freed owner or parent frees the part; a parent's free ends the check. A dying owner or parent
// moves a part in state 1 or 2 to dying.
void sync_state_with_owner(EnemyPart& p)
{
    if (p.state != 0) {
        if (p.owner && p.owner->state == enemy_free) p.state = 0;
        if (p.parent_part && p.parent_part->state == 0) {
            p.state = 0;
            return;
        }
    }
    if (p.state == 1 || p.state == 2) {
        if (p.owner && p.owner->state >= enemy_dying) p.state = 3;
        if (p.parent_part && p.parent_part->state >= 3) p.state = 3;
    }
}

// x along, y across, turned by a (any integer; reduced before the lookup).
void place_about(EnemyPart& p, double base_x, double base_y, int mirror, int a, double s)
{
    // mirror flips only the along offset; both offsets are scaled.
    double along = mirror * p.offset_x * s;
    double side = p.offset_y * s;
    int turned = reduce_angle(a);
    p.x = rotated_offset_x(base_x, along, side, turned);
    p.y = rotated_offset_y(base_y, along, side, turned);
    p.collidable = 1;
}

}  // namespace

// Owner scale times depth over 100: scale 1 at depth 50 gives 0.5. A part without an owner gets 1.
double owner_part_scale(const EnemyPart& p)
{
    if (!p.owner) return 1.0;
    return p.owner->scale * p.owner->depth / 100;
}

void place_part_on_owner(EnemyPart& p)
{
    if (!p.owner) return;
    const Enemy& o = *p.owner;
    // an owner angle may be stored past 1023; reduced before the lookup
    place_about(p, o.x, o.y, o.facing == 0 ? 1 : -1, o.angle, owner_part_scale(p));
}

void place_part_on_parent(EnemyPart& p)
{
    const EnemyPart* parent = p.parent_part;
    // The part stays where it is unless its parent is in state 2 or above; the scale still comes
    // from the part's owner.
    if (!parent || parent->state < 2) return;
    place_about(p, parent->x, parent->y, parent->facing == 0 ? 1 : -1, truncated_angle(parent->angle),
                owner_part_scale(p));
}

// Previous position is saved before the member runs. Shot tests come after the member has moved
// the part. State sync comes last, so a part freed or dying this frame has already had its run.
void update_enemy_part(EnemyPart& p, int)
{
    if (p.state == 0) {
        reset_enemy_part(p);
        return;
    }
    // A live part of a just-spawned owner skips the whole frame.
    if (p.owner && p.owner->state == enemy_spawned && p.state == 2) return;
    p.prev_x = p.x;
    p.prev_y = p.y;
    run_part_kind(p);
    p.age = (p.age + 1) % timer_wrap;
    if (p.recoil > 0) p.recoil = p.recoil - recoil_fade > 0 ? p.recoil - recoil_fade : 0;
    p.hit_flash = step_toward<short>(p.hit_flash, 0, flash_step);
    step_burn(p);
    if (p.owner) {
        // A colliding part whose hits count on the owner marks the owner.
        if (p.collision_class != 0 && p.damage_mode == 0) p.owner->far_parts = 1;
        if (p.owner->appear_phase == 0) p.countdown = (p.countdown + 1) % timer_wrap;
    }
    if (p.parent_part) {
        p.behind_when_left = p.parent_part->behind_when_left;
        p.behind_when_right = p.parent_part->behind_when_right;
    }
    // Only a live, collidable part of class 2 or more with an awake owner is tested against shots.
    if (p.state == 2 && p.owner && p.collision_class >= 2 && p.collidable && p.owner->awake)
        test_part_against_shots(p);
    sync_state_with_owner(p);
}
