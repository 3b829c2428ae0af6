// The area-6 mid-boss at its edges: hidden below the view in the area's
// first stage, held close to the robot by its escort launchers, breaking
// tiles only when it charges, and its attached escorts flying off the moment
// it dies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "midboss_world.h"

namespace {

using namespace area6_midboss;

constexpr short area6_first_stage = 21;
// 224 - scroll_y reaches the map's bottom less a tile (50 x 16 - 16) here
constexpr double waking_scroll_y = 224 - (50 * 16 - 16);

TEST_F(Area6Midboss, InTheFirstStageItWaitsUnseenUntilTheViewReachesTheMapBottom)
{
    stage_id = area6_first_stage;
    hold_the_clock();
    scroll_y = waking_scroll_y + 1;
    Enemy& e = appear(6);
    EXPECT_DOUBLE_EQ(e.y, spawn_y + 96);
    EXPECT_EQ(e.phase, 1000);
    for (int f = 0; f < 30; ++f) update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.x, spawn_x) << "it never moved";
    EXPECT_DOUBLE_EQ(e.y, spawn_y + 96);
    EXPECT_EQ(e.phase, 1000);
    EXPECT_EQ(boss_gauge_count, 0) << "no gauge while it waits";
    scroll_y = waking_scroll_y;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(boss_gauge_count, 1);
    // its first step: heading 0 at speed 1.9
    EXPECT_DOUBLE_EQ(e.x, spawn_x + 1.9);
}

// B = 2 (the escort launcher ring, srand(1) without skipped draws). With the
// ring attacking the body brakes from 1.9 to 0 by 2.4 / 16 a frame (13
// frames), then picks its goal 80 px on its own side of the robot (x 64 +
// 80, the robot's y) without a draw, and holds still there.
TEST_F(Area6Midboss, WithItsLaunchersOutItStopsAndAimsEightyPixelsFromTheRobot)
{
    player.hit_offset_y = 0;
    hold_the_clock();
    Enemy& e = appear(0);
    for (int i = 0; i < 6; ++i) part(e, 2, i)->phase = 1;
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 1) << "a goal is picked";
    EXPECT_DOUBLE_EQ(e.target_x, 64 + 80);
    EXPECT_DOUBLE_EQ(e.target_y, spawn_y);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    double x = e.x, y = e.y;
    for (int f = 0; f < 30; ++f) update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.x, x) << "it waits for the ring";
    EXPECT_DOUBLE_EQ(e.y, y);
}

// The same ring idle: the goal lies 10 to 12 tiles beside the robot and
// -2 to +2 tiles above or below it.
TEST_F(Area6Midboss, WithItsLaunchersIdleItWandersTenToTwelveTilesFromTheRobot)
{
    player.hit_offset_y = 0;
    hold_the_clock();
    Enemy& e = appear(0);
    for (int f = 0; f < 20; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, 1);
    double dx = e.target_x - 64, dy = e.target_y - spawn_y;
    EXPECT_TRUE(dx == 160 || dx == 176 || dx == 192) << dx;
    EXPECT_TRUE(std::fmod(dy, 16) == 0 && dy >= -32 && dy <= 32) << dy;
}

// A column of tiles 48 px right of the body's box (tile column 17, x
// 272-287), crossed by the body heading right on a long leg.
struct TileCase {
    const char* name;
    int mode;            // 1 wander, 3 charge
    double speed;
    int durability;
    bool broken;
};

const TileCase tile_cases[] = {
    {"WanderingStopsAtABreakableTile", 1, 2.4, 128, false},
    {"WanderingStopsAtAnUnbreakableTile", 1, 2.4, 0, false},
    {"TheChargeBreaksABreakableTile", 3, 4.8, 128, true},
    // 20000 is the damage that breaks even the unbreakable class
    {"TheChargeBreaksAnUnbreakableTile", 3, 4.8, 0, true},
};

class Area6MidbossTiles : public Area6Midboss, public ::testing::WithParamInterface<TileCase> {};

constexpr int wall_column = 17;
constexpr short solid_word = 0x3FF;

TEST_P(Area6MidbossTiles, OnlyItsChargeBreaksTiles)
{
    const TileCase& c = GetParam();
    hold_the_clock();
    Enemy& e = appear(6);
    for (int r = 0; r < 20; ++r) {
        tile_collision[r][wall_column] = solid_word;
        tile_durability[r][wall_column] = c.durability;
        tile_hp[r][wall_column] = 128;
    }
    e.spawn_value = c.mode;
    e.heading = 0;
    e.work_d4 = c.speed;
    e.work_d2 = 0;
    e.work_d3 = 1000;
    bool bounced = false;
    for (int f = 0; f < 40 && !bounced; ++f) {
        update_enemy(e, 0);
        bounced = e.phase == 64;
    }
    const int row = static_cast<int>(spawn_y) / 16;
    if (c.broken) {
        EXPECT_FALSE(bounced);
        EXPECT_EQ(tile_collision[row][wall_column], 0) << "broken";
        EXPECT_GT(e.x, 16 * wall_column + 16) << "it went on through";
    } else {
        ASSERT_TRUE(bounced);
        EXPECT_NE(tile_collision[row][wall_column], 0) << "standing";
        EXPECT_EQ(tile_hp[row][wall_column], 128);
        EXPECT_DOUBLE_EQ(e.heading, 512) << "turned back off the wall";
        EXPECT_DOUBLE_EQ(e.work_d4, 1.2) << "half its speed";
        EXPECT_DOUBLE_EQ(e.work_d2, e.work_d3 + 1) << "the leg ended at the wall";
    }
}

INSTANTIATE_TEST_SUITE_P(Tiles, Area6MidbossTiles, ::testing::ValuesIn(tile_cases),
                         [](const ::testing::TestParamInfo<TileCase>& i) { return std::string(i.param.name); });

// The escort rides out along its ring part; the body is shot down while it
// is attached. With the robot level with the body on its left, the escort
// lets go at its next frame heading 512 about the body's position, turning
// as the ring turned, before the death's flash wipes it.
TEST_F(Area6Midboss, AttachedEscortsLetGoTheMomentItDies)
{
    Enemy* body = nullptr;
    Enemy* orbiter = attach_first_escort(body);
    ASSERT_NE(orbiter, nullptr);
    Enemy& e = *body;
    ASSERT_EQ(orbiter->work_i0, 0) << "attached";
    const EnemyPart& ring = *part(e, 2, orbiter->spawn_value);
    ASSERT_GT(ring.phase, 0) << "its ring part still attacks";
    ASSERT_DOUBLE_EQ(e.y, spawn_y);

    e.state = enemy_dying;
    update_enemy(e, 0);
    ASSERT_GT(e.state, enemy_dying);
    double ring_aim = ring.base_angle;
    double spin = part(e, 1, 0)->work_d[1];
    update_enemy(*orbiter, 0);
    EXPECT_EQ(orbiter->work_i0, 1) << "free";
    EXPECT_DOUBLE_EQ(orbiter->margin_x, 144);
    EXPECT_DOUBLE_EQ(orbiter->heading, 512) << "toward the robot";
    EXPECT_DOUBLE_EQ(orbiter->work_d2, ring_aim) << "its orbit starts at its ring part's aim";
    EXPECT_DOUBLE_EQ(orbiter->work_d3, spin);
    EXPECT_DOUBLE_EQ(orbiter->target_x, e.x) << "it circles where the body was";
    EXPECT_DOUBLE_EQ(orbiter->target_y, e.y);
    // the death's flash (271, at least 255) wipes it in the same frame
    EXPECT_EQ(orbiter->state, enemy_dying);
    update_enemy(*orbiter, 0);
    EXPECT_EQ(orbiter->state, enemy_free);
}

// Shot down in its own update, the body is dying (state 3) before the
// escorts' band runs later in that frame: an attached escort lets go in that
// same frame, about the body's position, not a frame later where the falling
// wreck has got to.
TEST_F(Area6Midboss, AnAttachedEscortLetsGoInTheFrameTheBodyIsShotDown)
{
    Enemy* body = nullptr;
    Enemy* orbiter = attach_first_escort(body);
    ASSERT_NE(orbiter, nullptr);
    Enemy& e = *body;
    ASSERT_EQ(orbiter->work_i0, 0) << "attached";
    ASSERT_GT(part(e, 2, orbiter->spawn_value)->phase, 0) << "its ring part still attacks";

    update_enemy(e, 0);
    damage_enemy(e, e.hp);   // the shot that ends the body's update
    ASSERT_EQ(e.state, enemy_dying);
    update_enemy(*orbiter, 0);
    EXPECT_EQ(orbiter->work_i0, 1) << "free";
    EXPECT_DOUBLE_EQ(orbiter->target_x, e.x);
    EXPECT_DOUBLE_EQ(orbiter->target_y, e.y);
    EXPECT_EQ(orbiter->state, enemy_live) << "no flash yet: the wreck starts next frame";
}

}  // namespace
