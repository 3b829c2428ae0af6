// A gun drone's chase point: its kind's distances plus its chase offsets,
// 1.5 x (x distance + x offset) beyond the robot's aim point on the drone's
// side and (y distance + y offset) / 3 toward the drone from the aim point's
// height. Straight above that point and heading for it, the drone wants its
// whole cap; within 32 px of it, 0.8.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"
#include "support/shown_enemy.h"

namespace {

struct ChaseKind {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    double x_distance, y_distance;
};

const ChaseKind chase_kinds[] = {
    {"Kind7", 7, update_enemy_k07_std1, 144, 96},
    {"Kind13", 13, update_enemy_k13_std1, 128, 96},
    {"Kind17", 17, update_enemy_k17_std1, 160, 112},
};

constexpr double robot_x = 150, aim_y = 112;
constexpr double offset_x = -32, offset_y = 16;

class GunDroneChasePoint : public StandardKindWorld, public ::testing::WithParamInterface<ChaseKind> {
protected:
    // One frame from the member with the drone at (x, y), heading straight
    // down at speed s, cap 2 (a step of 0.0625).
    static Enemy& fly_one_frame(const ChaseKind& k, double x, double y, double s)
    {
        Enemy& e = spawn_kind(k.kind, x, 40);
        run_until_shown(e, k.member);
        EXPECT_EQ(e.state, enemy_live);
        e.x = x;
        e.y = y;
        e.work_d0 = offset_x;
        e.work_d1 = offset_y;
        e.work_d2 = 2;
        e.heading = 255;
        e.spawn_value = 0;
        e.phase = 0;
        e.state_timer = 1;
        e.work_d4 = s;
        part_of(e, 2, 0).phase = 0;
        k.member(e);
        return e;
    }
};

TEST_P(GunDroneChasePoint, LiesByItsKindsDistancesAndItsOffsets)
{
    const ChaseKind& k = GetParam();
    player.player_x = robot_x;
    const double chase_x = robot_x + 1.5 * (k.x_distance + offset_x);
    const double chase_y = aim_y - (k.y_distance + offset_y) / 3;
    {
        SCOPED_TRACE("straight above it, on its heading: the whole cap");
        Enemy& e = fly_one_frame(k, chase_x, 20, 1.99);
        EXPECT_DOUBLE_EQ(e.heading, 255);
        EXPECT_DOUBLE_EQ(e.work_d4, 2.0);
        remove_enemy(e);
    }
    {
        SCOPED_TRACE("31 px above it: 0.8");
        Enemy& e = fly_one_frame(k, chase_x, chase_y - 31, 0.85);
        EXPECT_DOUBLE_EQ(e.work_d4, 0.8);
        remove_enemy(e);
    }
    player.player_x = 224;
}

INSTANTIATE_TEST_SUITE_P(Table, GunDroneChasePoint, ::testing::ValuesIn(chase_kinds),
                         [](const ::testing::TestParamInfo<ChaseKind>& i) { return std::string(i.param.name); });

}  // namespace
