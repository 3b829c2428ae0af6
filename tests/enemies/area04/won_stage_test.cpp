// Once the stage is won (stage_clear_state 1 or more), the edge spawner
// shows no sign and sends nothing: its member lowers its activity counter
// by 2 a frame. Before (0) the member leaves the counter to the driver.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "area4_world.h"

namespace {

TEST_F(Area4World, EdgeSpawnerOfAStageJustWonCountsDown)
{
    struct Case {
        short clear;
        short counter_after;   // from 100
    };
    const Case cases[] = {{0, 100}, {1, 98}, {2, 98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        Enemy& e = *spawn_enemy(85, 0, 8, 88, 0, 5, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        stage_clear_state = c.clear;
        e.counter = 100;
        run_enemy_kind(e);
        EXPECT_EQ(e.counter, c.counter_after);
        stage_clear_state = 0;
        remove_enemy(e);
    }
}

}  // namespace
