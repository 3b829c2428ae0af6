// A live wall pod goes to sleep once it is outside the view by its margins
// (2 R), unless its first gun is in the middle of firing.
#include <gtest/gtest.h>

#include "enemies/enemy_members.h"
#include "support/standard_set_world.h"

namespace {

class WallPodView : public StandardSetWorld {};

TEST_F(WallPodView, OffScreenItSleepsUnlessItsFirstGunIsFiring)
{
    struct Row {
        double x;         // the cell's centre; its floor tile is below it
        short gun_phase;  // the first gun's
        unsigned char awake_then;
    } const rows[] = {
        {448 + 200, 0, 0}, {448 + 200, 1, 1}, {448 + 200, 5, 1}, {300, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " gun phase " << r.gun_phase);
        fresh_world();
        int column = static_cast<int>(r.x) / 16;
        tile_collision[10][column] = 1;
        Enemy& e = *spawn_enemy(standard_id_base + 6, 0, column * 16 + 8, 152, column, 9, 0, 0, 0, 0, 0);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.part_count_1, 1);
        enemy_part_table[e.part_list_1[0]].phase = r.gun_phase;
        e.awake = 1;
        update_enemy_k06_std1(e);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.awake, r.awake_then);
    }
}

}  // namespace
