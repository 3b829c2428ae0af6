// The small steps the bullet kinds share: stepping toward a value, the
// balance scaling and its cap, which sprite set a stage uses, the stage
// within its area and the robot's centre as the bullets see it.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "bullets/bullet_kinds.h"
#include "core/settings/balance.h"
#include "core/world/scene_state.h"

namespace {

struct TowardCase {
    double value;
    double target;
    double step;
    double result;
};

// A step that would reach or pass the target stops on it.
const TowardCase toward_cases[] = {
    {5, 10, 3, 8},  {8, 10, 2, 10}, {8, 10, 3, 10}, {9, 10, 0.5, 9.5}, {10, 5, 3, 7}, {7, 5, 2, 5},
    {7, 5, 1, 6},   {6, 5, 3, 5},   {5, 5, 3, 5},   {-3, 0, 1, -2},    {0, -4, 4, -4},
};

TEST(BulletStepsTest, MoveTowardStepsAndStopsOnTheTarget)
{
    for (const TowardCase& c : toward_cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.target << " by " << c.step);
        EXPECT_EQ(move_toward(c.value, c.target, c.step), c.result);
    }
}

class BulletStepsWorldTest : public BulletWorld {};

// entry x factor x 0.0015, at most 16: with every level's entry 3 at 1000,
// factor 10 gives 15, 10.6 gives 15.9, 11 would give 16.5 and is held at 16.
TEST_F(BulletStepsWorldTest, BalanceScalingIsCappedAt16)
{
    for (auto& level : balance_table)
        level[3] = 1000;
    const struct {
        double factor;
        double result;
    } cases[] = {{10, 15}, {10.6, 15.9}, {11, 16}, {20, 16}, {1, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_NEAR(balance_scaled(3, c.factor), c.result, 1e-9);
    }
    EXPECT_EQ(balance_entry(3), 1000);
}

// Areas 3 and 6 (stages 9-12 and 21-24) draw from the second set.
TEST_F(BulletStepsWorldTest, AreasThreeAndSixUseTheSecondSpriteSet)
{
    const struct {
        short stage;
        bool second;
        int area;
        int stage_in_area;
    } cases[] = {
        {1, false, 1, 1},  {4, false, 1, 4},  {8, false, 2, 4},  {9, true, 3, 1},   {12, true, 3, 4},
        {13, false, 4, 1}, {20, false, 5, 4}, {21, true, 6, 1},  {23, true, 6, 3},  {24, true, 6, 4},
        {25, false, 7, 1}, {29, false, 8, 1}, {30, false, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        stage_id = c.stage;
        EXPECT_EQ(second_sprite_set(), c.second);
        EXPECT_EQ(current_area(), c.area);
        EXPECT_EQ(current_stage_in_area(), c.stage_in_area);
    }
}

// The robot's centre moves by its hit offset toward the side it faces:
// facing 0 adds it, facing 255 subtracts it, a facing between (turning)
// leaves the plain position.
TEST_F(BulletStepsWorldTest, TheRobotsCentreFollowsItsFacing)
{
    player.hit_offset_x = 6;
    player.hit_offset_y = -10;
    const struct {
        short facing;
        double x;
    } cases[] = {{0, 230}, {255, 218}, {128, 224}, {1, 224}, {254, 224}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        player.body_facing = c.facing;
        EXPECT_EQ(robot_centre_x(), c.x);
        EXPECT_EQ(robot_centre_y(), 102);
    }
}

}  // namespace
