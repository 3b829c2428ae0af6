// The area-4 gunship's trips (kind 25): stopped, it picks a point 176-208
// px beyond the robot on its own side and up to 64 above or below it (x
// drawn first), inside the map by 16; it flies there at 2.4, speeding up by
// 0.15 a frame, and stops choosing anew once it has flown the distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/runtime_rand.h"
#include "area4_world.h"

namespace {

constexpr int gunship_id = 89;

class GunshipTrip : public Area4World, public ::testing::WithParamInterface<SeedRow> {
protected:
    // Live and stopped, its gun quiet: it chooses on its next frame.
    static Enemy& stopped_gunship(double x, double y)
    {
        Enemy& e = *spawn_enemy(gunship_id, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        enemy_part_table[e.part_list_1[0]].phase = 0;
        enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.work_d4 = 0;
        e.spawn_value = 0;
        e.phase = 0;
        return e;
    }
};

TEST_P(GunshipTrip, ChoosesItsPointBeyondTheRobotOnItsSide)
{
    struct Case {
        double x, y;            // the gunship
        double robot_x, robot_y;
    };
    const double right_edge = map_width * 16 - 16;
    const Case cases[] = {
        {330, 60, 224, 136},                 // right of the robot
        {120, 60, 224, 136},                 // left of it
        {right_edge - 50, 60, right_edge - 100, 136},   // held 16 inside the map's right edge
        {120, 60, 250, 20},                  // near the top: held at 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.robot_x << " " << c.robot_y);
        player.player_x = c.robot_x;
        player.player_y = c.robot_y;
        Enemy& e = stopped_gunship(c.x, c.y);
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        int dx_draw = r.next(), dy_draw = r.next();
        double side = c.x > c.robot_x ? 1 : -1;
        double tx = std::clamp(c.robot_x + side * (dx_draw % 3 + 11) * 16, 16.0, right_edge);
        double ty = std::clamp(c.robot_y + (dy_draw % 9 - 4) * 16, 16.0, map_height * 16 - 16.0);
        double x = e.x, y = e.y;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, 1);
        EXPECT_DOUBLE_EQ(e.work_d0, tx);
        EXPECT_DOUBLE_EQ(e.work_d1, ty);
        EXPECT_DOUBLE_EQ(e.work_d2, 0);
        EXPECT_DOUBLE_EQ(e.work_d3, std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)));
        EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x, y, tx, ty));
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GunshipTrip, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Told to leave, it flies straight away from the robot as far as the map is wide.
TEST_F(Area4World, LeavingGunshipFliesStraightAwayFromTheRobot)
{
    Enemy& e = *spawn_enemy(gunship_id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    enemy_part_table[e.part_list_1[0]].phase = 0;
    e.work_d4 = 0;
    e.spawn_value = 0;
    e.leave_off_screen = 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_DOUBLE_EQ(e.work_d3, map_width * 16);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(224, 136, 330, 60));
}

// On its trip it speeds up by 0.15 toward 2.4 and counts the distance flown;
// reaching the trip's length, it stops to choose again.
TEST_F(Area4World, GunshipFliesItsTripAndStopsAtItsLength)
{
    Enemy& e = *spawn_enemy(gunship_id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    enemy_part_table[e.part_list_1[0]].phase = 0;
    enemy_part_table[e.part_list_1[0]].countdown = -100000;
    e.spawn_value = 1;
    e.phase = 0;
    e.work_d2 = 0;
    e.work_d3 = 100;
    e.work_d4 = 1.0;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d2, 1.0);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.15);
    EXPECT_EQ(e.spawn_value, 1);
    struct Case {
        double flown;
        int spawn_value;
    };
    const Case cases[] = {{100 - 1.15 - 0.001, 1}, {100 - 1.15, 0}};
    for (const Case& c : cases) {
        e.spawn_value = 1;
        e.work_d4 = 1.15;
        e.work_d2 = c.flown;
        update_enemy(e, 0);
        EXPECT_EQ(e.spawn_value, c.spawn_value) << c.flown;
    }
    // slowed after a wall: 0.6 for its slow frames
    e.phase = 5;
    e.spawn_value = 1;
    e.work_d4 = 1.0;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 4);
    EXPECT_DOUBLE_EQ(e.work_d4, 0.85);
}

}  // namespace
