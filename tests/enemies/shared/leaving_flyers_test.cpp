// The area flyers that climb out of the view when their leave rule tells
// them to leave (area 4's heavy gunship and escort flyer, area 6's spinner),
// each run as itself: told to leave, the heading turns toward the point
// above its chase point at the member's own leave height; while it may stay
// it turns toward the chase point itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "support/area_world.h"

namespace {

struct LeavingFlyer {
    const char* name;
    short stage;
    int id;
    int kind;
    int limit;           // map count limit of its leave rule
    double x_distance;   // Dx with a chase offset of 0
    double leave_y;      // Y, the height it climbs toward
};

// Heavy gunship: Dx 120, Y = -margin_y - 16 = -64 - 16; escort flyer: Dx
// 160, Y -256; spinner: Dx 112, Y -256.
const LeavingFlyer flyers[] = {
    {"Area4HeavyGunship", 13, 90, 26, 2, 120, -80},
    {"Area4EscortFlyer", 13, 91, 27, 2, 160, -256},
    {"Area6Spinner", 21, 85, 21, 4, 112, -256},
};

class LeavingFlyerTest : public AreaWorld, public ::testing::WithParamInterface<LeavingFlyer> {
protected:
    LeavingFlyerTest() : AreaWorld(GetParam().stage) {}
    void SetUp() override
    {
        AreaWorld::SetUp();
        // open air: the tallest box (the escort's, 35 below its centre)
        // would touch the floor at the aim point's height
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
    void TearDown() override
    {
        if (KindCount* count = kind_count_of(GetParam().kind)) *count = {};
        player.destroyed_timer = 0;
        AreaWorld::TearDown();
    }
    // Placed by the map, in the air right of the robot and past its
    // appearance, then set 48 px right of its chase point at the aim
    // point's height, flying (phase 0) with no chase offsets and no hover.
    Enemy& flying_right_of_its_chase_point(double chase_x)
    {
        Enemy& e = *spawn_enemy(GetParam().id, 0, 400, 100, -1, -1, 0, 1, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        for (int f = 0; f < 300 && e.appear_phase != 0; ++f) update_enemy(e, 0);
        EXPECT_EQ(e.appear_phase, 0);
        e.x = chase_x + 48;
        e.y = aim_point_y();
        e.phase = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.spawn_value = 0;
        return e;
    }
};

// The chase point lies 1.5 Dx right of the aim point, kept 32 px inside the
// view's right edge (448), at the aim point's height (the flyer is level
// with it, so the angle to it is 512). The flyer starts on the heading from
// itself to (chase x, Y), the member's own leave height, up and to the left.
// Leaving (more of its kind left than its limit), that is the angle it
// steers by: the heading stays. Staying, it turns from there toward 512 by
// 4.8. (Another leave height, or none, would turn the leaving one too: the
// three heights are 16 angle steps or more apart from each other at 48 px.)
// The robot is down, so that no gun of the flyer fires and holds it back.
TEST_P(LeavingFlyerTest, ClimbsTowardItsLeaveHeightOnlyWhileLeaving)
{
    const LeavingFlyer& c = GetParam();
    player.destroyed_timer = 1;
    double chase_x = std::min(aim_point_x() + 1.5 * c.x_distance, 448.0 - 32);
    KindCount* count = kind_count_of(c.kind);
    ASSERT_NE(count, nullptr);
    for (bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving" : "staying");
        Enemy& e = flying_right_of_its_chase_point(chase_x);
        short climb = angle_to_point(e.x, e.y, chase_x, c.leave_y);
        ASSERT_GT(climb, 512 + 4.8);
        ASSERT_LT(climb, 768);
        e.heading = climb;
        count->live_left = leaving ? c.limit + 1 : 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.leave_off_screen, leaving ? 1 : 0);
        EXPECT_DOUBLE_EQ(e.heading, leaving ? climb : climb - 4.8);
        reset_enemy(e, true);
    }
}

// Told to leave from 48 px right of and 48 px below the point it climbs
// toward, (chase x, Y), it is on the heading to that point (up and to the
// left, 640 less the angle table's truncation) and keeps it.
// So close, a leave height one pixel off would lie more than an angle step
// away, and the heading would turn.
TEST_P(LeavingFlyerTest, LeavesTowardItsOwnLeaveHeightToThePixel)
{
    const LeavingFlyer& c = GetParam();
    player.destroyed_timer = 1;
    double chase_x = std::min(aim_point_x() + 1.5 * c.x_distance, 448.0 - 32);
    KindCount* count = kind_count_of(c.kind);
    ASSERT_NE(count, nullptr);
    Enemy& e = flying_right_of_its_chase_point(chase_x);
    e.y = c.leave_y + 48;
    short climb = angle_to_point(e.x, e.y, chase_x, c.leave_y);
    ASSERT_GE(climb, 639);
    ASSERT_LE(climb, 640);
    ASSERT_NE(angle_to_point(e.x, e.y, chase_x, c.leave_y - 1), climb);
    ASSERT_NE(angle_to_point(e.x, e.y, chase_x, c.leave_y + 1), climb);
    e.heading = climb;
    count->live_left = c.limit + 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_DOUBLE_EQ(e.heading, climb);
    reset_enemy(e, true);
}

INSTANTIATE_TEST_SUITE_P(Members, LeavingFlyerTest, ::testing::ValuesIn(flyers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
