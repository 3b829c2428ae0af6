// A lift platform waiting to return (state 5) is freed on its next frame
// once the stage is won (stage_clear_state 1 or more); before, it waits on.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "area5_world.h"

namespace {

TEST_F(Area5World, WaitingPlatformOfAWonStageIsFreed)
{
    struct Case {
        short clear;
        short state_after;
    };
    const Case cases[] = {{0, 5}, {1, enemy_free}, {2, enemy_free}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        Enemy& e = *spawn_enemy(64 + 24, 0, 14 * 16 + 8, 6 * 16 + 8, 14, 6, 0, 0, 0, 0, 0);
        update_enemy(e, 1);
        ASSERT_EQ(e.state, enemy_live);
        e.state = enemy_dying;
        run_enemy_kind(e);
        ASSERT_EQ(e.state, 5);
        stage_clear_state = c.clear;
        run_enemy_kind(e);
        EXPECT_EQ(e.state, c.state_after);
        stage_clear_state = 0;
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Its wait over and its cargo gone, a platform comes back: live, launching
// again (phase 0) from beyond the view, solid for walkers and the robot
// (solid 2), with its hit points whole.
TEST_F(Area5World, PlatformComesBackSolidAndWhole)
{
    Enemy& e = *spawn_enemy(64 + 24, 0, 14 * 16 + 8, 6 * 16 + 8, 14, 6, 0, 0, 0, 0, 0);
    update_enemy(e, 1);
    ASSERT_EQ(e.state, enemy_live);
    e.state = enemy_dying;
    run_enemy_kind(e);
    ASSERT_EQ(e.state, 5);
    e.spawn_value = -1;   // no cargo
    e.state_timer = 10000;
    e.solid = 1;
    e.hp = 1;
    e.phase = 2;
    run_enemy_kind(e);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.solid, 2);
    EXPECT_EQ(e.hp, e.hp_max);
    EXPECT_EQ(e.frame, 0);
}

}  // namespace
