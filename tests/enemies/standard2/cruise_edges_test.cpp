// The cruise of the second set's volley flyers and carriers at the map's
// top and bottom: at or above the top (y 0 or less) while moving up, or at
// or below the bottom (y 800 or more) while moving down, the heading turns
// by up to 32 a frame; anywhere else, or moving level or back into the map,
// by its usual 4.8. Each starts far (more than 32) off the angle to its
// chase point. And a flyer told to leave heads for its leaving height: the
// volley flyers just above their margin (-margin_y - 16), the carriers
// higher, at -256. The chase point is held 32 inside the view. The small
// and ramming flyers' own steering keeps the same edge and leaves just
// above their margin too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct EdgeRow {
    double y;
    short heading;   // 768 moving up, 256 moving down, 0 level
    double turn;
};

const EdgeRow edge_rows[] = {
    {0, 768, 32},     {0, 0, 4.8},   {0, 256, 4.8},   {0.5, 768, 4.8}, {-10, 768, 32},
    {800, 256, 32},   {800, 0, 4.8}, {799.5, 256, 4.8}, {810, 256, 32}, {400, 768, 4.8},
};

struct CruiseKind {
    const char* name;
    int kind;
    double d, e;           // the chase distances beside and above the robot
    double leave_y;        // where it heads once told to leave
};

const CruiseKind cruise_kinds[] = {
    {"SprayFlyer", 13, 96, 48, -56 - 16},   {"FanFlyer", 16, 96, 48, -56 - 16},
    {"RingFlyer", 17, 120, 72, -56 - 16},   {"HatchCarrier", 18, 80, 80, -256},
    {"TurretCarrier", 19, 112, 64, -256},
};

class CruiseEdges : public SecondSetFlyerWorld, public ::testing::WithParamInterface<CruiseKind> {
protected:
    static Enemy& cruising_at(const CruiseKind& c, double x, double y, short heading)
    {
        Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        if (e.part_count_2 > 0) enemy_part_table[e.part_list_2[0]].countdown = -100000;
        e.x = x;
        e.y = y;
        e.heading = heading;
        e.work_d4 = 1.0;
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.state_timer = 5;
        return e;
    }
};

TEST_P(CruiseEdges, TurnsHardOnlyMovingOutOfTheMap)
{
    const CruiseKind& c = GetParam();
    for (const EdgeRow& r : edge_rows) {
        SCOPED_TRACE(testing::Message() << "y " << r.y << " heading " << r.heading);
        Enemy& e = cruising_at(c, 300, r.y, r.heading);
        update_enemy(e, 0);
        double d = e.heading - r.heading;
        while (d > 512) d -= 1024;
        while (d <= -512) d += 1024;
        EXPECT_NEAR(std::fabs(d), r.turn, 1e-9);
        remove_enemy(e);
    }
}

// Told to leave, 20 px right of its chase x and 10 below its leaving height,
// heading straight at that point: it keeps its heading.
TEST_P(CruiseEdges, HeadsForItsLeavingHeight)
{
    const CruiseKind& c = GetParam();
    double cx = std::min(player_target_x() + 1.5 * c.d, 448.0 - 32);
    double x = cx + 20, y = c.leave_y + 10;
    short aim = angle_to_point(x, y, cx, c.leave_y);
    Enemy& e = cruising_at(c, x, y, aim);
    e.work_d4 = 0;   // level: no edge turn
    e.leave_off_screen = 1;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.heading, aim);
    // a point one pixel higher or lower lies at another angle from here
    ASSERT_NE(aim, angle_to_point(x, y, cx, c.leave_y - 1));
    ASSERT_NE(aim, angle_to_point(x, y, cx, c.leave_y + 1));
}

// With the robot's aim point at x 400, 1.5 D beyond it lies past the view:
// the chase x is held 32 inside its right edge (416). The flyer, 20 above
// that point, keeps a heading set straight at it.
TEST_P(CruiseEdges, HoldsItsChasePointThirtyTwoInsideTheView)
{
    const CruiseKind& c = GetParam();
    player.decoy_active = 1;
    player.decoy_x = 400;
    player.decoy_y = 136;
    double px = 448 - 32, py = 136 - c.e / 3;
    double x = px, y = py - 20;
    short aim = angle_to_point(x, y, px, py);
    Enemy& e = cruising_at(c, x, y, aim);
    e.work_d4 = 0;
    update_enemy(e, 0);
    player.decoy_active = 0;
    EXPECT_DOUBLE_EQ(e.heading, aim);
    ASSERT_NE(angle_to_point(x, y, px - 1, py), aim);
}

INSTANTIATE_TEST_SUITE_P(Table, CruiseEdges, ::testing::ValuesIn(cruise_kinds),
                         [](const ::testing::TestParamInfo<CruiseKind>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

struct ChaseKind {
    const char* name;
    int kind;
    double d, e;     // the chase distances
    double margin;   // the cull margins, x and y alike
};

const ChaseKind chase_kinds[] = {{"SmallFlyer", 7, 51.2, 25.6, 44}, {"RammingFlyer", 8, 176, 64, 56}};

class ChaseEdges : public SecondSetFlyerWorld, public ::testing::WithParamInterface<ChaseKind> {
protected:
    void TearDown() override
    {
        player.decoy_active = 0;
        SecondSetFlyerWorld::TearDown();
    }
    // Live, no chase offsets, no hold, not slowed, heading straight at (px, py).
    static Enemy& steering_at(const ChaseKind& c, double x, double y, double px, double py)
    {
        Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, x, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        if (c.kind == 8) enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.x = x;
        e.y = y;
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.work_d4 = 0;
        e.state_timer = 5;
        e.heading = angle_to_point(x, y, px, py);
        return e;
    }
};

// With the robot's aim point at x 400, 1.5 D beyond it lies past the view:
// the chase x is held 32 inside its right edge (416). The flyer, 20 above
// that point, keeps a heading set straight at it.
TEST_P(ChaseEdges, HoldsItsChasePointThirtyTwoInsideTheView)
{
    const ChaseKind& c = GetParam();
    player.decoy_active = 1;
    player.decoy_x = 400;
    player.decoy_y = 136;
    double px = 448 - 32, py = 136 - c.e / 3;
    double x = px, y = py - 20;
    Enemy& e = steering_at(c, x, y, px, py);
    double heading = e.heading;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.heading, heading);
    ASSERT_NE(angle_to_point(x, y, px - 1, py), angle_to_point(x, y, px, py));
}

// Told to leave, it heads for a point just above its cull margin: y =
// -margin_y - 16.
TEST_P(ChaseEdges, HeadsForItsLeavingHeight)
{
    const ChaseKind& c = GetParam();
    double px = std::min(player_target_x() + 1.5 * c.d, 448.0 - 32);
    double leave_y = -c.margin - 16;
    double x = px + 20, y = leave_y + 10;
    Enemy& e = steering_at(c, x, y, px, leave_y);
    e.leave_off_screen = 1;
    double heading = e.heading;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.heading, heading);
    ASSERT_NE(angle_to_point(x, y, px, leave_y - 1), angle_to_point(x, y, px, leave_y));
    ASSERT_NE(angle_to_point(x, y, px, leave_y + 1), angle_to_point(x, y, px, leave_y));
}

INSTANTIATE_TEST_SUITE_P(Table, ChaseEdges, ::testing::ValuesIn(chase_kinds),
                         [](const ::testing::TestParamInfo<ChaseKind>& i) { return std::string(i.param.name); });

}  // namespace
