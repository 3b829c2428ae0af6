// Kinds 24 and 25 of area 5: an elevator that rises from below the view
// (kind 24) or sinks from above it (kind 25) with an enemy standing on it.
// The map cells beside its own choose the cargo and the size.
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "enemies/area05/lift_platforms.h"
#include "enemies/enemy_members.h"

namespace {

constexpr int rising_kind = 24;
constexpr double view_height = 224;
constexpr int cargo_band_id = 64;     // + the cargo kind: the band of slots 160-479
constexpr short plain_cargo = 1;
constexpr double plain_height = 28;   // how far above the platform's centre the cargo stands
constexpr double tall_height = 40;    // cargo kinds 2, 3 and 23
constexpr double tallest_height = 48; // cargo kind 11
constexpr double large_edge = 16, small_edge = 8;

LiftRules rules_of(const Enemy& e) { return {e.kind == rising_kind, false}; }

double cargo_height(int cargo_kind)
{
    switch (cargo_kind) {
    case 2:
    case 3:
    case 23: return tall_height;
    case 11: return tallest_height;
    default: return plain_height;
    }
}

void launch_elevator(Enemy& e)
{
    double h = cargo_height(e.work_i0);
    double edge = e.work_i1 != 0 ? large_edge : small_edge;
    e.y = e.kind == rising_kind ? view_height - scroll_y + 2 * h + edge : -scroll_y - edge;
    board_cargo(e, spawn_enemy(cargo_band_id + e.work_i0, 0, e.x, e.y - h, -1, -1, 0, 1, 0, 0, 0));
}

void start_elevator(Enemy& e)
{
    int c = e.cell_column, r = e.cell_row;
    int p = 0;
    int n = cell_parameter(c + 1, r, &p) ? p : plain_cargo;
    e.work_i0 = cell_parameter(c + 1, r - 1, &p) ? p + n : n;
    if (cell_parameter(c - 1, r, &p)) e.frame = static_cast<short>(p);
    e.work_i1 = e.frame;
    start_lift(e, rules_of(e), e.work_i1);
}

}  // namespace

void update_enemy_k24_area5(Enemy& e)
{
    if (e.state == enemy_spawned) start_elevator(e);
    else if (e.state == enemy_live) run_lift(e, rules_of(e), launch_elevator);
    else end_lift(e, rules_of(e));
}
