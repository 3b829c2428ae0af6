// The bubble vent's fizz effects (kind 30, on every state timer divisible
// by 3 while it fizzes): each still (direction 0, speed 0), in effect layer
// 2, at scale 1.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "area6_world.h"

namespace {

TEST_F(Area6World, VentFizzEffectsAreStillInLayerTwoAtScaleOne)
{
    Enemy& e = *spawn_enemy(86, 0, 200, 100, -1, -1, 8, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    run_frames(e, 12);
    int fizz = 0;
    for (int s = 0; s < effect_capacity; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || f.kind != 30) continue;
        ++fizz;
        EXPECT_EQ(f.direction, 0) << s;
        EXPECT_DOUBLE_EQ(f.speed, 0) << s;
        EXPECT_DOUBLE_EQ(f.scale, 1.0) << s;
        EXPECT_GE(s, effect_layer_start[2]);
        EXPECT_LT(s, effect_layer_end[2]);
    }
    EXPECT_EQ(fizz, 4);   // timers 3, 6, 9, 12
}

}  // namespace
