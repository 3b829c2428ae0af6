// The jet flame (part kind 14): the first frame its owner gives picks the
// mode. 0 or more is a jump flame that lights only while the owner rises
// faster than 1.6; a negative value is a thruster that shows (from frame 6)
// whenever the owner is in the air; below -1000 its frames swing within a
// range set by the owner's horizontal speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

class JetFlame : public OppositionTest {
protected:
    static EnemyPart& add_flame(Enemy& owner, int first_frame)
    {
        int slot = spawn_enemy_part(0, 14, 0, 0, 0, &owner, nullptr, first_frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }
};

// An owner in the air, not rising: a jump flame stays hidden, a thruster
// starts at frame 6.
struct ModeCase {
    const char* name;
    int first_frame;
    int frame;
};

const ModeCase mode_cases[] = {
    {"JumpFlameOfSizeZero", 0, -1},
    {"JumpFlame", 20, -1},
    {"Thruster", -1, 6},
    {"LargeThruster", -100, 6},
};

class JetFlameMode : public JetFlame, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(JetFlameMode, OnlyAThrusterShowsWhileTheOwnerHangsInTheAir)
{
    const ModeCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    owner.airborne = 1;
    owner.vy = 0;
    EnemyPart& flame = add_flame(owner, c.first_frame);
    update_enemy_part(flame, 0);   // first update: hidden
    ASSERT_EQ(flame.frame, -1);
    update_enemy_part(flame, 0);
    EXPECT_EQ(flame.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, JetFlameMode, ::testing::ValuesIn(mode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A thruster below -1000 at angle 0: pushed by more than 0.8 (against a
// left-facing flame's nose, or either way for a right-facing one) it swings
// over 11-13, by more than 0.4 over 10-12, else over 9-11.
struct RangeCase {
    const char* name;
    short facing;
    double vx;
    int low, high;
};

const RangeCase range_cases[] = {
    {"LeftFacingPushedHard", 0, -1.0, 11, 13},
    {"RightFacingPushedHard", 255, 1.0, 11, 13},
    {"RightFacingBackedHard", 255, -1.0, 11, 13},
    {"RightFacingPushedGently", 255, 0.5, 10, 12},
    {"RightFacingStill", 255, 0.0, 9, 11},
};

class BigThrusterRange : public JetFlame, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BigThrusterRange, SwingsWithinTheRangeOfItsPush)
{
    const RangeCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.facing;
    owner.airborne = 1;
    owner.vx = c.vx;
    EnemyPart& flame = add_flame(owner, -1100);
    flame.facing = c.facing;   // the range reads the flame's own facing
    // six steps of 4 frames take it from 6 into any of the ranges
    for (int f = 0; f < 40; ++f) update_enemy_part(flame, 0);
    int low = 99, high = -99;
    for (int f = 0; f < 60; ++f) {
        update_enemy_part(flame, 0);
        low = std::min(low, flame.frame);
        high = std::max(high, flame.frame);
    }
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
}

INSTANTIATE_TEST_SUITE_P(Table, BigThrusterRange, ::testing::ValuesIn(range_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
