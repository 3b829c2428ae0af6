// The rising bubble's frame, for both the bubble (kind 22) and the bubble
// drone (kind 27): the heading turns up by 3, the wobble grows by 0.05 to
// 1.6 while rising and shrinks while slowing, the slowing begins at state
// timer 200 (the drone: 256) and ends it (pop, or hatch) at 0.24 or less.
#include <gtest/gtest.h>

#include <string>

#include "area6_world.h"

namespace {

struct BubbleKind {
    const char* name;
    int id;
    int slowing_at;
    short ended_phase;   // the drone hatches (phase 10); a bubble pops (state 3)
};

const BubbleKind bubble_kinds[] = {
    {"Bubble", 86, 200, -1},
    {"BubbleDrone", 91, 256, 10},
};

class BubbleSteps : public Area6World, public ::testing::WithParamInterface<BubbleKind> {
protected:
    static Enemy& rising_bubble(const BubbleKind& k)
    {
        Enemy& e = *spawn_enemy(k.id, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        e.state_timer = 10;
        return e;
    }
    static bool ended(const BubbleKind& k, const Enemy& e)
    {
        return k.ended_phase < 0 ? e.state == enemy_dying : e.phase == k.ended_phase;
    }
};

TEST_P(BubbleSteps, SetsUpItsWobble)
{
    const BubbleKind& k = GetParam();
    Enemy& e = *spawn_enemy(k.id, 100, 330, 100, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, 0);   // whatever its spawn angle
    EXPECT_EQ(e.phase, 0);
    EXPECT_GE(e.heading, 704);
    EXPECT_LE(e.heading, 832);
    EXPECT_DOUBLE_EQ(e.work_d0, 330);
    EXPECT_DOUBLE_EQ(e.work_d1, 100);
    EXPECT_DOUBLE_EQ(e.work_d2, 0);
    EXPECT_DOUBLE_EQ(e.work_d3, 0.06);
    EXPECT_DOUBLE_EQ(e.target_x, 256);
    EXPECT_EQ(std::abs(e.target_y), 4);
}

TEST_P(BubbleSteps, TurnsUpByThreeAFrameNotPastStraightUp)
{
    const BubbleKind& k = GetParam();
    struct Case {
        double heading, after;
    };
    const Case cases[] = {{704, 707}, {830, 827}, {766, 768}, {770, 768}, {768, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Enemy& e = rising_bubble(k);
        e.heading = c.heading;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.heading, c.after);
        remove_enemy(e);
    }
}

TEST_P(BubbleSteps, WobblesWiderWhileRisingAndSlowsFromItsTimer)
{
    const BubbleKind& k = GetParam();
    struct Case {
        int state_timer;
        double wobble;
        short phase;
        double wobble_after, speed_after;
        short phase_after;
    };
    const Case cases[] = {
        {k.slowing_at - 1, 0.5, 0, 0.55, 1.92, 0},
        {k.slowing_at, 0.5, 0, 0.55, 1.92, 1},   // this frame still widens; the next slows
        {k.slowing_at - 1, 1.58, 0, 1.6, 1.92, 0},
        {50, 1.0, 1, 0.95, 1.86, 1},
        {50, 0.02, 1, 0, 1.86, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state_timer << " " << c.wobble << " " << c.phase);
        Enemy& e = rising_bubble(k);
        e.state_timer = c.state_timer;
        e.work_d2 = c.wobble;
        e.phase = c.phase;
        double wobble_angle = e.target_x;
        update_enemy(e, 0);
        EXPECT_DOUBLE_EQ(e.work_d2, c.wobble_after);
        EXPECT_DOUBLE_EQ(e.work_d4, c.speed_after);
        EXPECT_EQ(e.phase, c.phase_after);
        EXPECT_DOUBLE_EQ(e.target_x, wobble_angle + e.target_y);
        remove_enemy(e);
    }
}

TEST_P(BubbleSteps, EndsWhenSlowedToPointTwoFour)
{
    const BubbleKind& k = GetParam();
    struct Case {
        double speed;
        bool ends;
    };
    const Case cases[] = {{0.24, true}, {0.2400001, false}, {0.1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Enemy& e = rising_bubble(k);
        e.phase = 1;
        e.work_d4 = c.speed;
        e.work_d3 = 0;   // no further slowing this frame
        update_enemy(e, 0);
        EXPECT_EQ(ended(k, e), c.ends);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Area6, BubbleSteps, ::testing::ValuesIn(bubble_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// While still a bubble, the drone's eye turns toward the robot by at most 16
// a frame (the robot down-left of it: from 0 up to 16, then 32).
TEST_F(Area6World, BubbleDroneEyeFollowsTheRobot)
{
    Enemy& e = *spawn_enemy(91, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.angle, 0);
    e.state_timer = 10;
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 16);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 32);
}

}  // namespace
