// The walker mid-boss's walk target and walking direction, one frame at a
// time on a stand-in record (the area-1 mid-boss member), with the robot's
// target point held by a decoy at a known x.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "core/stage/camera.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class WalkerMidbossWalk : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 1;
        scroll_x = 0;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

// The target is the robot's target point moved 160 px away from the
// mid-boss's side (+160 when the mid-boss is right of it, -160 when left of
// it or level with it), kept within x 32 to 416 of the view; a new target
// within 32 px of the old one leaves the old. The walk direction is +1 with
// the mid-boss left of or at its target, -1 right of it, 0 within 4 px.
struct WalkCase {
    const char* name;
    double robot_x;
    double x;
    double old_target;
    double target;
    short direction;
};

const WalkCase walk_cases[] = {
    {"RightOfTheRobot", 220, 230, -1000, 380, 1},
    {"LevelWithTheRobot", 220, 220, -1000, 60, -1},
    {"LeftOfTheRobot", 220, 210, -1000, 60, -1},
    {"OldTargetKeptAbove", 220, 230, 411, 411, 1},
    {"OldTargetReplacedAbove", 220, 230, 412, 380, 1},
    {"OldTargetKeptBelow", 220, 230, 349, 349, 1},
    {"OldTargetReplacedBelow", 220, 230, 348, 380, 1},
    {"WithinFourLeft", 220, 376, 380, 380, 0},
    {"FiveLeft", 220, 375, 380, 380, 1},
    {"WithinFourRight", 220, 384, 380, 380, 0},
    {"FiveRight", 220, 385, 380, 380, -1},
    {"ClampedRight", 300, 310, -1000, 416, 1},
    {"ClampedLeft", 150, 100, -1000, 32, -1},
};

class WalkerMidbossWalkTarget : public WalkerMidbossWalk, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkerMidbossWalkTarget, KeepsItsDistanceFromTheRobot)
{
    const WalkCase& c = GetParam();
    player.decoy_active = 1;
    player.decoy_x = c.robot_x;
    Enemy& e = live_enemy(c.x, 200, 1000);
    e.phase = walker_on_ground;
    e.facing = 0;
    e.target_x = c.old_target;
    update_midboss_k31_area1(e);
    EXPECT_DOUBLE_EQ(e.target_x, c.target);
    EXPECT_EQ(e.direction, c.direction);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerMidbossWalkTarget, ::testing::ValuesIn(walk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
