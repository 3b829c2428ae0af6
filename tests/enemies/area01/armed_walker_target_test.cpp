// The area-1 armed walker (kind 23): its body as set up, and the ground
// target it walks to, 208 beside the robot, kept inside the view as the view
// scrolls, changed only by 32 or more; it stops choosing a way within 4.
#include <gtest/gtest.h>

#include "core/stage/camera.h"
#include "support/area_world.h"

namespace {

constexpr int walker_id = 87;   // kind 23 in the band from slot 160
constexpr double cell_centre_y = 9 * 16 + 8;

class Area1Walker : public AreaWorld {
protected:
    Area1Walker() : AreaWorld(1) {}
    void TearDown() override
    {
        scroll_x = 0;
        AreaWorld::TearDown();
    }
    static Enemy& spawn_walker(double x, uint8_t placed = 0)
    {
        return *spawn_enemy(walker_id, 0, x, cell_centre_y, -1, -1, 0, placed, 0, 0, 0);
    }
};

TEST_F(Area1Walker, SetsUpItsBody)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 1300);
    EXPECT_EQ(e.hp_max, 1300);
    EXPECT_EQ(e.score_value, 2880);   // 1440 x (difficulty 1 + 1)
    EXPECT_DOUBLE_EQ(e.rough_radius, 32);
    EXPECT_DOUBLE_EQ(e.margin_x, 64);
    EXPECT_DOUBLE_EQ(e.margin_y, 64);
    const int circles[3][3] = {{11, -3, -25}, {14, 0, 0}, {15, -1, 22}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], circles[i][0]) << i;
        EXPECT_EQ(e.hit_x[i], circles[i][1]) << i;
        EXPECT_EQ(e.hit_y[i], circles[i][2]) << i;
    }
    EXPECT_LT(e.hit_radius[3], 0);
    EXPECT_EQ(e.box_half_width, 16);
    EXPECT_EQ(e.box_top, 16);
    EXPECT_EQ(e.box_bottom, 40);
    EXPECT_DOUBLE_EQ(e.y, cell_centre_y - 40 + 8);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.homing_circle, 1);
    EXPECT_EQ(e.liquid_damage, 0);   // area 1: no liquid
}

// The target: robot x + 208 (walker right of the robot) or - 208, held to
// [32 - scroll_x, 448 - scroll_x - 32]; a second robot position then moves it
// only when the new target is 32 or more away.
struct TargetCase {
    const char* name;
    double scroll;
    double robot_x, walker_x;
    double first_target;
    double robot_then, target_then;
};

const TargetCase target_cases[] = {
    {"HeldAtTheRightEdge", 0, 224, 320, 416, 224, 416},
    {"ScrolledRightEdgeFurther", -64, 224, 320, 432, 224, 432},
    {"ScrolledRightEdgeHolds", -64, 300, 400, 480, 300, 480},
    {"HeldAtTheLeftEdge", 0, 224, 100, 32, 224, 32},
    {"ScrolledLeftEdgeFurther", -64, 224, 150, 96, 224, 96},
    // 16 lies within 32 of the 0 a new record holds: never taken
    {"ScrolledLeftEdgeBackNearZero", 64, 224, 100, 0, 224, 0},
    {"ScrolledLeftEdgeBackThenTaken", 64, 224, 100, 0, 160, -32},
    {"ScrolledBackRightEdge", 64, 224, 300, 352, 224, 352},
    {"Moved31Kept", -64, 224, 320, 432, 255, 432},
    {"Moved32Taken", -64, 224, 320, 432, 256, 464},
    {"MovedBack31Kept", -64, 224, 320, 432, 193, 432},
    {"MovedBack32Taken", -64, 224, 320, 432, 192, 400},
};

class Area1WalkerTarget : public Area1Walker, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Area1WalkerTarget, FollowsTheRobotInsideTheView)
{
    const TargetCase& c = GetParam();
    scroll_x = c.scroll;
    player.player_x = c.robot_x;
    Enemy& e = spawn_walker(c.walker_x);
    update_enemy(e, 0);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.target_x, c.first_target);
    player.player_x = c.robot_then;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.target_x, c.target_then);
}

INSTANTIATE_TEST_SUITE_P(Kind23, Area1WalkerTarget, ::testing::ValuesIn(target_cases),
                         [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

// With the target at 432 (view scrolled 64 on), the walker put at x: 0 within
// 4 of it, else +1 toward the right, -1 toward the left.
TEST_F(Area1Walker, StopsChoosingAWayWithinFourOfItsTarget)
{
    struct Case {
        double x;
        short direction;
    };
    const Case cases[] = {{436, 0}, {428, 0}, {437, -1}, {427, 1}, {432, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        scroll_x = -64;
        player.player_x = 224;
        Enemy& e = spawn_walker(320);
        update_enemy(e, 0);
        update_enemy(e, 0);
        ASSERT_DOUBLE_EQ(e.target_x, 432);
        e.x = c.x;
        update_enemy(e, 0);
        EXPECT_EQ(e.direction, c.direction);
        remove_enemy(e);
    }
}

// A walker placed by the map may leave from its state timer 256 on; one
// spawned otherwise never.
TEST_F(Area1Walker, PlacedWalkerMayLeaveFromStateTimer256)
{
    struct Case {
        uint8_t placed;
        int state_timer;
        short leaves;
    };
    const Case cases[] = {{1, 255, 0}, {1, 256, 1}, {0, 300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state_timer);
        Enemy& e = spawn_walker(320, c.placed);
        update_enemy(e, 0);
        e.leave_off_screen = 0;
        e.state_timer = c.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.leave_off_screen, c.leaves);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A turn toward the robot kicks up landing dust (effect 17) as it begins,
// at the walker's feet, once; the turn goes by 32 a frame.
TEST_F(Area1Walker, KicksUpDustAsATurnBegins)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    for (int p = 3; p <= 4; ++p) {
        EnemyPart& gun = enemy_part_table[e.part_list_2[static_cast<size_t>(p)]];
        gun.phase = 0;
        gun.countdown = -100000;
    }
    update_enemy(e, 0);
    ASSERT_EQ(e.facing, 0);
    auto dust = [] { return live_in(effect_table, [](const Effect& f) { return f.kind == 17; }); };
    int before = dust();
    player.player_x = 420;
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, 32);
    EXPECT_EQ(dust(), before + 1);
    // the dust: picture angle 0, still, full size, in effect layer 2, at its feet
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0 || f.kind != 17) continue;
        EXPECT_GE(slot, effect_layer_start[2]);
        EXPECT_DOUBLE_EQ(f.x, e.x);
        EXPECT_DOUBLE_EQ(f.y, e.y + e.box_bottom);
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
    }
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, 64);
    EXPECT_EQ(dust(), before + 1);
}

}  // namespace
