// Kinds 28 and 29 of area 5: a small platform that rises from below the
// view with a wall pod standing on it (kind 28) or sinks from above with the
// pod hanging under it (kind 29); a parameter above 2 in the cell right of
// its own makes the cargo a flyer mother instead.
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/area05/lift_platforms.h"
#include "enemies/enemy_members.h"

namespace {

constexpr int rising_kind = 28;
constexpr double view_height = 224;
constexpr double launch_beyond = 40;
constexpr double cargo_offset = 16;
constexpr short pod_kind = 6, mother_kind = 12;
constexpr int pod_id = 64 + pod_kind;          // band of slots 160-479
constexpr int mother_id = 128 + mother_kind;   // band of slots 480-799
constexpr int largest_pod_flags = 2;
constexpr short standing = 768, hanging = 256;

LiftRules rules_of(const Enemy& e) { return {e.kind == rising_kind, true}; }

void launch_pod_platform(Enemy& e)
{
    bool rises = e.kind == rising_kind;
    e.y = rises ? view_height - scroll_y + launch_beyond : -scroll_y - launch_beyond;
    int id = e.work_i0 == mother_kind ? mother_id : pod_id;
    double cargo_y = rises ? e.y - cargo_offset : e.y + cargo_offset;
    board_cargo(e, spawn_enemy(id, rises ? standing : hanging, e.x, cargo_y, -1, -1,
                               static_cast<short>(e.work_i1), 0, 0, 0, 0));
}

void start_pod_platform(Enemy& e)
{
    e.work_i0 = pod_kind;
    e.work_i1 = 0;
    int p = 0;
    if (cell_parameter(e.cell_column + 1, e.cell_row, &p)) {
        e.work_i1 = p;
        if (p > largest_pod_flags) {
            e.work_i0 = mother_kind;
            e.work_i1 = 0;
        }
    }
    // the small elevator's picture whatever the spawn flags
    e.frame = 0;
    start_lift(e, rules_of(e), 0);
}

}  // namespace

void update_enemy_k28_area5(Enemy& e)
{
    if (e.state == enemy_spawned) start_pod_platform(e);
    else if (e.state == enemy_live) run_lift(e, rules_of(e), launch_pod_platform);
    else end_lift(e, rules_of(e));
}
