// The picture of a respawned second-set flyer on its warp-in frame (its
// state timer at 128, after the unseen wait): only the ramming flyer asks
// the appearance for its turn picture (1); the finned flyer shows its own
// turning picture (8) while it appears; the others keep the picture their
// own 4-frame step gives it (128 is a multiple of 4: 5 becomes 6).
#include <gtest/gtest.h>

#include <string>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct WarpPicture {
    const char* name;
    int kind;
    short frame;   // after the warp-in frame, from 5
};

const WarpPicture warp_pictures[] = {
    {"SmallFlyer", 7, 6},  {"RammingFlyer", 8, 1},  {"FinnedFlyer", 10, 8},   {"SprayFlyer", 13, 6},
    {"FanFlyer", 16, 6},   {"RingFlyer", 17, 6},    {"HatchCarrier", 18, 6}, {"TurretCarrier", 19, 6},
};

class WarpInPictures : public SecondSetFlyerWorld, public ::testing::WithParamInterface<WarpPicture> {};

TEST_P(WarpInPictures, ShowsItsPictureOnTheWarpInFrame)
{
    const WarpPicture& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.appear_phase = 2;
    e.state_timer = 128;
    e.frame = 5;
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WarpInPictures, ::testing::ValuesIn(warp_pictures),
                         [](const ::testing::TestParamInfo<WarpPicture>& i) { return std::string(i.param.name); });

// Faded in (blend 255 after steps of 8), the ramming flyer takes picture 0
// and settles its facing to the nearer side.
TEST_F(SecondSetFlyerWorld, RammingFlyerSettlesItsPictureAndFacingOnceFadedIn)
{
    Enemy& e = spawn_in_front(8);
    update_enemy(e, 0);
    e.appear_phase = 1;
    e.blend_value = 247;
    e.frame = 1;
    e.facing = 100;
    update_enemy(e, 0);
    EXPECT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.facing, 0);
}

}  // namespace

namespace {

struct FadeCase {
    const char* name;
    int kind;
    short facing_after;   // from 100 on the frame the fade-in ends
};

// Only the ramming flyer asks its appearance to settle its facing when the
// fade-in ends; the others keep the facing they had on that frame.
const FadeCase fade_cases[] = {
    {"SmallFlyer", 7, 100},  {"RammingFlyer", 8, 0},  {"FinnedFlyer", 10, 100},   {"SprayFlyer", 13, 100},
    {"FanFlyer", 16, 100},   {"RingFlyer", 17, 100},  {"HatchCarrier", 18, 100}, {"TurretCarrier", 19, 100},
};

class FadeInEnd : public SecondSetFlyerWorld, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeInEnd, SettlesTheFacingOnlyWhereItsKindAsks)
{
    const FadeCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.appear_phase = 1;
    e.blend_value = 247;
    e.facing = 100;
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.facing, c.facing_after);
}

// A respawned flyer waiting unseen (before its state timer reaches 128)
// neither moves nor appears.
TEST_P(FadeInEnd, WaitingUnseenItStaysPut)
{
    const FadeCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.appear_phase = 2;
    e.state_timer = 10;
    e.work_d4 = 2.0;
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.appear_phase, 2);
    EXPECT_DOUBLE_EQ(e.x, x);
    EXPECT_DOUBLE_EQ(e.y, y);
}

// Fading in (blend below 255 after its step of 8), it does nothing else:
// it stays put.
TEST_P(FadeInEnd, FadingInItStaysPut)
{
    const FadeCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.appear_phase = 1;
    e.blend_value = 100;
    e.work_d4 = 2.0;
    double x = e.x, y = e.y;
    update_enemy(e, 0);
    EXPECT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.blend_value, 108);
    EXPECT_DOUBLE_EQ(e.x, x);
    EXPECT_DOUBLE_EQ(e.y, y);
}

INSTANTIATE_TEST_SUITE_P(Table, FadeInEnd, ::testing::ValuesIn(fade_cases),
                         [](const ::testing::TestParamInfo<FadeCase>& i) { return std::string(i.param.name); });

}  // namespace
