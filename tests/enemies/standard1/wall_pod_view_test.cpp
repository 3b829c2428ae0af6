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

namespace {

// A large floor pod (mount angle 768) may fire while the robot's aim point
// lies no more than a quarter turn (256) from straight up: level with it on
// the right (angle 0, exactly 256 off) still counts; a little below does not.
TEST_F(WallPodView, ALargeFloorPodFiresUpToExactlyAQuarterTurnOff)
{
    struct Row {
        const char* name;
        double robot_x, robot_y;
        short request;
    } const rows[] = {
        {"LevelOnTheRight", 400, 144, 1},
        {"LevelOnTheLeft", 250, 144, 1},
        {"ALittleBelowOnTheRight", 400, 150, 0},
        {"ALittleBelowOnTheLeft", 250, 150, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh_world();
        tile_collision[10][20] = 1;
        Enemy& e = *spawn_enemy(standard_id_base + 6, 0, 328, 152, 20, 9, 2, 0, 0, 0, 0);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.y, 144);
        ASSERT_EQ(e.angle, 768);
        player.player_x = r.robot_x;
        player.player_y = r.robot_y;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        e.counter = 100000;
        update_enemy_k06_std1(e);
        EXPECT_EQ(e.spawn_value, r.request);
    }
}

}  // namespace
