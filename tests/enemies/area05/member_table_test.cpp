// The area-5 members, member by member: the cells beside a trap or an
// elevator read past the map's edge but not past the grid's.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/stage/stage_state.h"
#include "platform/kit_sys.h"
#include "area5_world.h"

namespace {

constexpr int pod_id = 149;                 // kind 21 in the band of slots 480-799
constexpr int rising_elevator = 64 + 24;
constexpr int trap_id = 64 + 26;
constexpr int popper_id = 154;              // kind 26 in the band of slots 480-799
constexpr int rising_pods = 64 + 28;
constexpr int first_draw_of_seed_1 = 41;

// A trap on the map's last column reads the grid cell beyond the map's edge
// as written (20: last column 2); on the grid's last column there is no cell
// to read (last column 0). An elevator on the map's last column takes its
// cargo from beyond the edge too (30: kind 3); on the grid's first column it
// has no left cell, and its variant comes from its spawn flags (2).
TEST_F(Area5World, CellsBesideAreReadPastTheMapButNotPastTheGrid)
{
    int last = map_width - 1;
    ASSERT_LT(last + 1, 640);
    map_spawn_param[9][last + 1] = 20;
    Enemy& edge_trap = *spawn_enemy(trap_id, 0, last * 16 + 8, 9 * 16 + 8, last, 9, 0, 0, 0, 0, 0);
    update_enemy(edge_trap, 0);
    EXPECT_EQ(edge_trap.spawn_value, 2);
    Enemy& grid_trap = *spawn_enemy(trap_id, 0, 639 * 16 + 8, 9 * 16 + 8, 639, 9, 0, 0, 0, 0, 0);
    update_enemy(grid_trap, 0);
    EXPECT_EQ(grid_trap.spawn_value, 0);

    map_spawn_param[6][last + 1] = 30;
    Enemy& edge_lift = *spawn_enemy(rising_elevator, 0, last * 16 + 8, 6 * 16 + 8, last, 6, 0, 0, 0, 0, 0);
    update_enemy(edge_lift, 1);
    EXPECT_EQ(edge_lift.work_i0, 3);
    Enemy& first_lift = *spawn_enemy(rising_elevator, 0, 8, 6 * 16 + 8, 0, 6, 2, 0, 0, 0, 0);
    update_enemy(first_lift, 1);
    EXPECT_EQ(first_lift.work_i1, 2);
}

}  // namespace
