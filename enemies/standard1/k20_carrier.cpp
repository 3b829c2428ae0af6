// Kind 20 (both sets): an indestructible carrier that opens its hatch at
// intervals and sends out a walker of another kind, one live child at a time.
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "parts/shared/listed_parts.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr double carrier_rough_radius = 64;
constexpr double carrier_margin = 192;
constexpr double carrier_shift_x = 8, carrier_shift_y = -24;
constexpr int hatch_part_kind = 20;
constexpr int hatch_closed = 1, hatch_open = 9;
constexpr int hatch_beat = 4;            // hatch frames per picture step
constexpr int hatch_settle = 16;         // frames after a launch before the hatch starts to close
constexpr int closed_before_launch = 16;
constexpr int standard_id_base = 64;     // spawn ids of the standard kinds in band 160-479
constexpr double launch_drop = 24;
constexpr short closed = 0, opening = 1, launching = 2;

// The child the spawn flags ask for, with anything unknown falling back to
// a kind the set has.
int child_code(int flags)
{
    short area = area_of_stage(-1);
    if (!is_tutorial_stage(stage_id) && (area == 3 || area == 6)) return flags >= 0 && flags <= 2 ? flags : 0;
    switch (flags) {
    case 1:
    case 2:
    case 3:
    case 9:
    case 10: return flags;
    default: return 1;
    }
}

void spawn_carrier(Enemy& e)
{
    e.rough_radius = carrier_rough_radius;
    e.margin_x = carrier_margin;
    e.margin_y = carrier_margin;
    e.state = enemy_live;
    e.x += carrier_shift_x;
    e.y += carrier_shift_y;
    // it takes no damage and nothing touches it, whatever its spawn flags said
    e.hp = -1;
    e.hp_max = -1;
    e.collision_class = 0;
    e.phase = closed;
    e.spawn_value = 0;
    e.work_i0 = child_code(e.frame);
    e.work_i1 = default_respawn_delay() / 2;
    e.work_i2 = -1;
    e.work_d5 = 0;
    e.frame = 0;
    add_listed_part(e, 2, 0, hatch_part_kind, 0, 0, 0, nullptr, hatch_closed);
    e.counter = e.work_i1 / 2;
}

void forget_dead_child(Enemy& e)
{
    int s = e.work_i2;
    if (s < 0) return;
    // a slot past the table can only come from a corrupt record; forget it
    if (s >= enemy_capacity || enemy_table[s].state != enemy_live || enemy_table[s].parent != &e) e.work_i2 = -1;
}

void wait_closed(Enemy& e, EnemyPart& hatch)
{
    if (hatch.age >= hatch_settle && hatch.age % hatch_beat == 0 && hatch.frame > hatch_closed) --hatch.frame;
    if (hatch.frame == hatch_closed) ++hatch.interval;
    else hatch.interval = 0;
    if (stage_clear_state > 0 || respawn_hold > 0) e.counter = 0;
    // the clock runs on while the hatch settles, and a live child lets its turn pass
    if (hatch.interval >= closed_before_launch && run_fire_clock(e.counter, e.work_i1, false) && e.work_i2 == -1) {
        e.spawn_value = e.x <= aim_point_x() ? 1 : -1;
        e.phase = opening;
    }
}

void launch(Enemy& e, EnemyPart& hatch)
{
    Enemy* child = spawn_enemy(standard_id_base + e.work_i0, 0, e.x, e.y + launch_drop, -1, -1, 0, 1, 0, 0, 0);
    if (child) {
        e.work_i2 = child->slot;
        child->state = enemy_spawned;
        child->appear_phase = 1;
        child->parent = &e;
    }
    e.phase = closed;
    hatch.age = 0;
}

}  // namespace

void update_enemy_k20(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: spawn_carrier(e); break;
    case enemy_live: {
        if (e.phase == closed) deactivate_enemy_off_screen(e);
        forget_dead_child(e);
        EnemyPart* hatch = listed_part(e, 1, 0);
        if (!hatch) break;
        switch (e.phase) {
        case closed: wait_closed(e, *hatch); break;
        case opening:
            if (hatch->age % hatch_beat == 0) ++hatch->frame;
            if (hatch->frame == hatch_open) {
                e.phase = launching;
                hatch->age = 0;
            }
            break;
        case launching: launch(e, *hatch); break;
        default: break;
        }
        break;
    }
    case enemy_dying: e.state = enemy_free; break;
    default: break;
    }
}
