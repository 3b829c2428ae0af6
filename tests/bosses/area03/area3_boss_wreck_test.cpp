// The area-3 boss going down, one state at a time on a stand-in body. Shot
// down (state 3) it becomes a wreck (state 4) with its first picture, its
// fallen distance from 0, a huge blast (second set, with debris) in layer 2
// and a burst (effect kind 0, still, full size) in layer 0 on its centre;
// below ULTRA that ends the fight (the stage clears, the screen flashes),
// at ULTRA the core fights on. The last blast goes off at the view's bottom
// edge below it: a huge blast with debris in layer 1, a burst in layer 0 and
// the boss-death flash (kind 4) in layer 1.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "tests/bosses/area03/area3_wreck_world.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class AreaThreeBossWreck : public AreaThreeWreckWorld, public ::testing::WithParamInterface<short> {
protected:
    // The still bursts (kind 0, not slowing) in layer 0 at the point.
    static int bursts_at(double x, double y)
    {
        int n = 0;
        for (int s = effect_layer_start[0]; s < effect_layer_end[0]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state == 0 || f.kind != 0 || f.decelerating) continue;
            EXPECT_DOUBLE_EQ(f.x, x);
            EXPECT_DOUBLE_EQ(f.y, y);
            EXPECT_EQ(f.direction, 0);
            EXPECT_EQ(f.speed, 0);
            EXPECT_EQ(f.scale, 1.0);
            ++n;
        }
        return n;
    }
};

TEST_P(AreaThreeBossWreck, ShotDownItBecomesAWreck)
{
    difficulty = GetParam();
    Enemy& e = live_enemy(300, 150, 1000);
    e.state = enemy_dying;
    e.frame = 5;
    e.work_d0 = 77;
    BlastWatch watch;
    update_boss_k32_area3(e);
    EXPECT_EQ(e.state, boss_wreck_state);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.work_d0, 0);
    bool ends = difficulty != 4;
    EXPECT_EQ(stage_clear_state, ends ? 1 : 0);
    EXPECT_EQ(screen_flash, ends ? 271 : 0);
    BlastSeen b = watch.seen();
    EXPECT_EQ(b.particles[2], 15);
    ASSERT_EQ(b.cores[2].size(), 1u);
    EXPECT_EQ(b.cores[2][0], 10);
    EXPECT_EQ(b.particles[1], 0);
    EXPECT_EQ(b.particles[0], 1);
    EXPECT_EQ(b.debris_params.size(), 9u);
    for (int p : b.debris_params) EXPECT_EQ(p % 10, 2) << p;
    EXPECT_EQ(bursts_at(300, 150), 1);
}

TEST_P(AreaThreeBossWreck, TheLastBlastGoesOffAtTheViewsBottomEdge)
{
    difficulty = GetParam();
    scroll_y = -40;
    Enemy& e = live_enemy(300, 600, 1000);
    e.state = boss_last_blast_state;
    BlastWatch watch;
    update_boss_k32_area3(e);
    EXPECT_EQ(e.state, enemy_free);
    BlastSeen b = watch.seen();
    // the huge blast's 15 and the flash
    EXPECT_EQ(b.particles[1], 15 + 1);
    ASSERT_EQ(b.cores[1].size(), 2u);
    EXPECT_EQ(b.cores[1][0] + b.cores[1][1], 10 + 4);
    EXPECT_EQ(b.particles[2], 0);
    EXPECT_EQ(b.particles[0], 1);
    EXPECT_EQ(b.debris_params.size(), 9u);
    for (int p : b.debris_params) EXPECT_EQ(p % 10, 1) << p;
    EXPECT_EQ(bursts_at(300, 224 + 40), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaThreeBossWreck, ::testing::Values(short{1}, short{4}));

}  // namespace
