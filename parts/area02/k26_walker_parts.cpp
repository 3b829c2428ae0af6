// Part kind 26 of area 2: the pieces of the area-2 walker. Frame 1 is the
// gun that rises out of the body and fires a ring of bullets straight up
// its barrel's line, frame 2 a piece mirrored under its parent, other
// frames the body that squashes in the air.
#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int gun_frame = 1, mirrored_frame = 2;
// The gun rests at offset_y -1 and rises to -7 to fire, turning by 8 while sinking and 16 while
// raised.
constexpr double sunk_offset = -1, raised_offset = -7;
constexpr double sink_turn = 8, raise_turn = 16;
constexpr double firing_angle = 896;
constexpr int lead_in = 20;
constexpr int beat = 8;
// 16 bullets at 64-unit spacing cover the whole 1024-unit turn.
constexpr int ring_bullets = 16;
constexpr int ring_step = 64;
constexpr int bullet_kind = 0;
constexpr double ring_speed = 1.0;
constexpr double shot_margin = 64;
constexpr double muzzle_rise = 8;

bool is_gun_held(const EnemyPart& p, double mx, double my)
{
    const Enemy& o = *p.owner;
    // Any owner phase other than 0, 2, 3 or 4 holds the gun, as does a running appear phase, a
    // robot being destroyed, or a muzzle point out of view.
    bool busy = o.phase != 0 && o.phase != 2 && o.phase != 3 && o.phase != 4;
    return player.destroyed_timer != 0 || o.appear_phase != 0 || busy || is_outside_view(mx, my, 0, 1.0);
}

void run_gun(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 24;
        p.interval = scaled_interval(48, 0);
        p.counter = 0;
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 3);
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    // The muzzle point sits 8 above the hit centre.
    double mx = p.x, my = p.y + p.hit_offset_y - muzzle_rise;
    if (run_fire_clock(p, is_gun_held(p, mx, my))) {
        p.interval = scaled_interval(48, 0);
        p.phase = 1;
    }
    // With no attack running, the gun sinks and turns back to angle 0.
    if (p.phase <= 0) {
        p.offset_y = step_toward(p.offset_y, sunk_offset, 1.0);
        p.angle = turn_toward_angle(0, p.angle, sink_turn);
        return;
    }
    p.offset_y = step_toward(p.offset_y, raised_offset, 1.0);
    // The gun turns toward 896 only once it is fully raised.
    if (p.offset_y == raised_offset) p.angle = turn_toward_angle(firing_angle, p.angle, raise_turn);
    p.countdown = 0;
    // Phases are counted only while the barrel is at 896.
    if (p.angle != firing_angle) return;
    ++p.phase;
    // After the 20-phase lead-in, counter rises on every 8th phase. Phase 24 fires the ring, phase
    // 32 does nothing, and phase 40 ends the attack.
    if (p.phase <= lead_in || p.phase % beat != 0) return;
    ++p.counter;
    if (p.counter == 1)
        for (int i = 0; i < ring_bullets; ++i)
            spawn_enemy_bullet(bullet_kind, 1, 0, 0, 0, mx, my, ring_speed, i * ring_step, shot_margin, 0);
    if (p.counter == 3) {
        p.phase = 0;
        p.counter = 0;
    }
}

void run_mirrored_piece(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 24;
    }
    if (p.state != 2) return;
    place_part_on_parent(p);
    // Mirrored angle: a parent at 100 gives 924.
    if (p.parent_part) p.angle = reduce_angle_double(1024 - p.parent_part->angle);
}

void run_body(EnemyPart& p)
{
    Enemy& o = *p.owner;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 24;
        p.interval = 0;
        p.angle = 0;
    }
    if (p.state != 2) return;
    // On the ground the body eases back to full scale, and the owner's hit offset follows
    // landing_pause / 3 (9 gives 3). In the air it squashes toward half scale, 5 percent per
    // update.
    if (!o.airborne) {
        p.scale_percent = step_toward(p.scale_percent, 100.0, 5.0);
        p.hit_offset_y = 0;
        o.hit_y_offset = static_cast<short>(o.landing_pause / 3);
    } else {
        p.scale_percent = step_toward(p.scale_percent, 50.0, 5.0);
    }
    place_part_on_owner(p);
}

}  // namespace

void update_part_k26_area2(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame == gun_frame) run_gun(p);
    else if (p.frame == mirrored_frame) run_mirrored_piece(p);
    else run_body(p);
}
