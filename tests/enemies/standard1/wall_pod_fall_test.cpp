// A wall pod whose mount is gone starts its fall from rest: the frame that
// finds it lost clears both velocities, whatever the record held, so the
// first falling frame moves it by gravity alone.
#include <gtest/gtest.h>

#include "enemies/enemy_members.h"
#include "support/standard_set_world.h"

namespace {

constexpr int pod_column = 20, pod_row = 9;   // the cell; its centre is (328, 152)
constexpr double pod_cell_x = 328, pod_cell_y = 152;
constexpr double gravity = 0.09000000357627869;

class WallPodFall : public StandardSetWorld {};

TEST_F(WallPodFall, ALostMountClearsBothVelocitiesBeforeTheFall)
{
    struct Row {
        short flags;
        double y_on_floor;   // the cell centre less (R - 16)
        short frame_falling; // the variant value + 1
    } const rows[] = {{0, 152, 1}, {1, 148, 3}, {2, 144, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        fresh_world();
        tile_collision[pod_row + 1][pod_column] = 1;
        Enemy& e = *spawn_enemy(standard_id_base + 6, 0, pod_cell_x, pod_cell_y, pod_column, pod_row, r.flags, 0, 0,
                                0, 0);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.y, r.y_on_floor);
        e.vx = 1.5;
        e.vy = -2.0;
        tile_collision[pod_row + 1][pod_column] = 0;
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 5);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.vx, 0);
        EXPECT_DOUBLE_EQ(e.vy, 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.box_bottom, 4);
        EXPECT_EQ(e.frame, r.frame_falling);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.vy, gravity);
        EXPECT_DOUBLE_EQ(e.x, pod_cell_x);
        EXPECT_NEAR(e.y, r.y_on_floor + gravity, 1e-9);
    }
}

}  // namespace
