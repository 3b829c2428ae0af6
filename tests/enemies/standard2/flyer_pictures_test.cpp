// The looping pictures of the second set's flyers: the small flyer, the
// small fry of the wall hatch, the volley flyers and the carriers. Each is
// made in the air in front of the robot and run 200 live frames. Made with
// its state timer at 0, it reads 1 to 200 in them: 50 multiples of 4, so 50
// steps of its picture from the first: 6 turns of the eight pictures 0-7,
// ending on 2; 12 turns of the small fry's four pictures 9-12, ending on 11.
#include <gtest/gtest.h>

#include <string>

#include "support/picture_loop.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct PictureCase {
    const char* name;
    int kind;
    short flags;     // spawn flags: 9 makes kind 12 a small fry
    short angle;     // spawn angle: the small fry's heading
    PictureLoop loop;
    int wraps;       // in 200 live frames
    short last_seen; // the picture after them
};

const PictureCase cases[] = {
    {"SmallFlyer", 7, 0, 0, {0, 7}, 6, 2},
    {"SmallFry", 12, 9, 512, {9, 12}, 12, 11},
    {"SprayFlyer", 13, 0, 0, {0, 7}, 6, 2},
    {"FanFlyer", 16, 0, 0, {0, 7}, 6, 2},
    {"RingFlyer", 17, 0, 0, {0, 7}, 6, 2},
    {"HatchCarrier", 18, 0, 0, {0, 7}, 6, 2},
    {"TurretCarrier", 19, 0, 0, {0, 7}, 6, 2},
};

class SecondSetFlyerPictures : public SecondSetFlyerWorld, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SecondSetFlyerPictures, AdvanceEveryFourFramesAndWrap)
{
    const PictureCase& c = GetParam();
    Enemy* e = spawn_enemy(standard_id_base + c.kind, c.angle, spawn_x, 96, -1, -1, c.flags, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    ASSERT_EQ(e->frame, c.loop.first);
    int lived = 0;
    int wraps = run_picture_loop(*e, c.loop, 200, &lived);
    ASSERT_EQ(lived, 200);
    EXPECT_EQ(wraps, c.wraps);
    EXPECT_EQ(e->frame, c.last_seen);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetFlyerPictures, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
