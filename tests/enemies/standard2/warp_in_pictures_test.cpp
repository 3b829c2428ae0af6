// The picture of a respawned second-set flyer, from a respawning cell that
// spawned before, on the last frame of its unseen wait and on its warp-in
// frame (its state timer at 128): only the ramming flyer asks the
// appearance for its turn picture (1), over the 0 its set-up gave it; the
// finned flyer shows its own turning picture (8) all the while it appears;
// the others step their picture every 4 frames of the state timer, the wait
// included, from the 0 their set-up gives them, through 8 pictures: 31
// steps by the wait's last frame (7), the 32nd on the warp-in frame (0).
#include <gtest/gtest.h>

#include <string>

#include "support/respawned_enemy.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

// A second-set flyer from a respawning cell that spawned before, at
// (328, 104) in front of the robot: it waits unseen, warps in and fades in
// by 8 a frame.
Enemy& respawned_flyer(int kind)
{
    Enemy* e = respawn_from_cell(standard_id_base + kind, 20, 6);
    EXPECT_NE(e, nullptr);
    return *e;
}

struct WarpPicture {
    const char* name;
    int kind;
    short waiting;   // on the last frame of the wait
    short frame;     // on the warp-in frame
};

const WarpPicture warp_pictures[] = {
    {"SmallFlyer", 7, 7, 0},  {"RammingFlyer", 8, 0, 1},  {"FinnedFlyer", 10, 8, 8},   {"SprayFlyer", 13, 7, 0},
    {"FanFlyer", 16, 7, 0},   {"RingFlyer", 17, 7, 0},    {"HatchCarrier", 18, 7, 0}, {"TurretCarrier", 19, 7, 0},
};

class WarpInPictures : public SecondSetFlyerWorld, public ::testing::WithParamInterface<WarpPicture> {};

TEST_P(WarpInPictures, ShowsItsPictureOnTheWarpInFrame)
{
    const WarpPicture& c = GetParam();
    Enemy& e = respawned_flyer(c.kind);
    for (int f = 0; f < 128; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 2);
    EXPECT_EQ(e.frame, c.waiting);
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WarpInPictures, ::testing::ValuesIn(warp_pictures),
                         [](const ::testing::TestParamInfo<WarpPicture>& i) { return std::string(i.param.name); });

// Faded in (blend 255 after steps of 8), the ramming flyer takes picture 0,
// having shown its turn picture (1) from its warp-in on.
TEST_F(SecondSetFlyerWorld, RammingFlyerSettlesItsPictureOnceFadedIn)
{
    Enemy& e = respawned_flyer(8);
    int frames = 0;
    for (; e.appear_phase == 2 && frames < 200; ++frames) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    for (; e.appear_phase == 1 && frames < 300; ++frames) {
        EXPECT_EQ(e.frame, 1) << frames;
        update_enemy(e, 0);
    }
    EXPECT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.facing, 0);
}

}  // namespace

namespace {

struct FadeCase {
    const char* name;
    int kind;
    short facing;   // from its warp-in to the end of its fade-in
};

// The warp-in turns the kinds told to face the robot one step short of
// facing left (1), the others to 0. Only the ramming flyer asks its
// appearance to settle its facing when the fade-in ends (it faces 0
// already); the others keep the facing they warped in with, where a settle
// would turn 1 to 0.
const FadeCase fade_cases[] = {
    {"SmallFlyer", 7, 0},  {"RammingFlyer", 8, 0},  {"FinnedFlyer", 10, 1},   {"SprayFlyer", 13, 0},
    {"FanFlyer", 16, 0},   {"RingFlyer", 17, 1},    {"HatchCarrier", 18, 0}, {"TurretCarrier", 19, 0},
};

class FadeInEnd : public SecondSetFlyerWorld, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeInEnd, SettlesTheFacingOnlyWhereItsKindAsks)
{
    const FadeCase& c = GetParam();
    Enemy& e = respawned_flyer(c.kind);
    int frames = 0;
    for (; e.appear_phase != 1 && frames < 200; ++frames) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    for (; e.appear_phase == 1 && frames < 300; ++frames) {
        EXPECT_EQ(e.facing, c.facing) << frames;
        update_enemy(e, 0);
    }
    ASSERT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.facing, c.facing);
}

// Through its unseen wait, the 128 frames from its spawn frame on, it
// neither moves nor appears.
TEST_P(FadeInEnd, WaitingUnseenItStaysPut)
{
    const FadeCase& c = GetParam();
    Enemy& e = respawned_flyer(c.kind);
    const double x = e.x, y = e.y;
    for (int f = 0; f < 128; ++f) {
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.appear_phase, 2) << f;
        EXPECT_DOUBLE_EQ(e.x, x) << f;
        EXPECT_DOUBLE_EQ(e.y, y) << f;
    }
}

// Fading in, blend up by 8 a frame from 0 after its warp-in, it does
// nothing else: it stays put.
TEST_P(FadeInEnd, FadingInItStaysPut)
{
    const FadeCase& c = GetParam();
    Enemy& e = respawned_flyer(c.kind);
    const double x = e.x, y = e.y;
    for (int f = 0; f < 129; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    for (int step = 1; step < 32; ++step) {
        update_enemy(e, 0);
        ASSERT_EQ(e.appear_phase, 1) << step;
        EXPECT_EQ(e.blend_value, 8 * step) << step;
        EXPECT_DOUBLE_EQ(e.x, x) << step;
        EXPECT_DOUBLE_EQ(e.y, y) << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FadeInEnd, ::testing::ValuesIn(fade_cases),
                         [](const ::testing::TestParamInfo<FadeCase>& i) { return std::string(i.param.name); });

}  // namespace
