// The extra boss's core (part kind 32, frame 0), which carries the boss's
// life and opens only once the entry is over, and the escort releaser
// (frame 10). This file also dispatches the kind by frame.
#include "bosses/area08/extra_boss_roles.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "parts/driver/enemy_part_update.h"

namespace {

// Feeds hp and hp_max, which the boss gauge reads every frame.
constexpr int core_hp = 20000;
constexpr double core_rough_radius = 24;
constexpr short core_circle_radius = 28, core_circle_x = 9;
// Phase while waiting to open; once open it is 0, and no code here sets it back.
constexpr short closed = -1;
constexpr int opens_at_age = 128;
// frame rises by one on each age divisible by 3 and stops at 7. Frame 8 would route the core to
// the beam cannon in the dispatch below.
constexpr int open_frame = 7, open_every = 3;
constexpr short pointer_radius = 64;

constexpr double releaser_rough_radius = 32;
// Added to the angle every frame; its sign flips with each release.
constexpr double release_spin = 6.4;
constexpr int escort_spawn_id = 225;
constexpr int escorts = 16;
constexpr short escort_angle_step = 64;
// Phase counts frames from 1. The first multiple of 32 from 33 is 64, so escorts leave at phase
// 64, and the release ends at 96 when counter reaches 2.
constexpr int release_from = 33, release_every = 32;
constexpr int release_count = 1, release_done = 2;

void start_core(EnemyPart& c)
{
    c.state = 2;
    c.rough_radius = core_rough_radius;
    c.hp = c.hp_max = core_hp;
    c.score_value = boss_score_value(core_hp);
    c.hit_radius[0] = core_circle_radius;
    c.hit_x[0] = core_circle_x;
    c.hit_y[0] = 0;
    c.collision_class = 2;
    // shots stop on it, harmless, until it has opened
    c.damage_mode = 2;
    c.phase = closed;
    c.counter = c.countdown = 0;
    c.angle = 0;
}

void open_core(EnemyPart& c)
{
    Enemy& o = *c.owner;
    if (c.phase == closed) {
        // Needs both age 128 and the owner's phase no longer below 0.
        if (c.age < opens_at_age || o.phase < 0) return;
        // from here on the opening runs on this very frame
        c.phase = 0;
        mark_boss_target(o, &c, pointer_radius);
    }
    if (c.frame >= open_frame) return;
    if (c.age % open_every == 0) ++c.frame;
    // Replaces the harmless mode 2 only once the core is fully open.
    if (c.frame == open_frame) c.damage_mode = 1;
}

void update_core(EnemyPart& c)
{
    Enemy& o = *c.owner;
    switch (c.state) {
    // Setup falls through, so the core opens and is placed on its first frame.
    case 1: start_core(c); [[fallthrough]];
    case 2:
        open_core(c);
        c.facing = o.facing;
        place_part_on_owner(c);
        break;
    case 3:
        explode_medium(1, c.x, c.y, 0, 0);
        // Destroying the core sets the whole owner dying.
        o.state = enemy_dying;
        c.state = 4;
        break;
    case 4: c.state = 0; break;
    default: break;
    }
    // Registered in every state. It is shown while the owner is awake, and the last flag holds
    // only in state 2 with hp not below 0.
    register_boss_gauge(0, c.hp_max, c.hp, o.awake != 0, c.state == 2 && c.hp >= 0);
}

double& spin(EnemyPart& r) { return r.work_d[0]; }

void release_escorts(const EnemyPart& r)
{
    for (int i = 0; i < escorts; ++i)
        spawn_enemy(escort_spawn_id, 0, r.x, r.y, -1, -1, static_cast<short>(i * escort_angle_step), 0, 0, 0, 0);
}

}  // namespace

void update_x8_releaser(EnemyPart& r)
{
    if (r.state == 1) {
        r.state = 2;
        r.rough_radius = releaser_rough_radius;
        r.angle = 0;
        // Starts at -1, so the first release flips it to 1 and spins positive.
        r.interval = -1;
        spin(r) = 0;
    }
    if (r.state == 3) {
        r.state = 0;
        return;
    }
    if (r.state != 2) return;
    place_part_on_owner(r);
    // Once phase is 1 from elsewhere, it climbs by one each frame until the release ends.
    if (r.phase > 0) {
        if (r.phase == 1) {
            // each release turns the other way
            r.interval = -r.interval;
            spin(r) = r.interval > 0 ? release_spin : -release_spin;
        }
        ++r.phase;
        r.countdown = 0;
        if (r.phase >= release_from && r.phase % release_every == 0) {
            ++r.counter;
            if (r.counter == release_count) release_escorts(r);
            // Ends the release; spin keeps its last value, so the releaser goes on turning.
            if (r.counter == release_done) r.phase = 0;
        }
    } else {
        // Cleared while idle, so the next release counts from 0 again.
        r.counter = 0;
    }
    r.angle = reduce_angle_double(r.angle + spin(r));
}

void update_boss_part_k32_area8(EnemyPart& p)
{
    // Parts with no owner or not yet started are skipped before any role is picked.
    if (!p.owner || p.state < 1) return;
    switch (p.frame) {
    case x8_beam_cannon_frame: update_x8_beam_cannon(p); break;
    case x8_drop_gun_frame: update_x8_drop_gun(p); break;
    case x8_releaser_frame: update_x8_releaser(p); break;
    // Every other frame, 0-7 while opening, runs the core.
    default: update_core(p); break;
    }
}
