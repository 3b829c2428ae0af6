// The riser's rising effects (kind 29): one where it starts below the map,
// two 12 to either side on state timer 24, all with picture 0, still
// (direction 0, speed 0), in effect layer 2, at scale 1.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "area6_world.h"

namespace {

TEST_F(Area6World, RiserRisingEffectsAreStillInLayerTwo)
{
    still_surface(180);
    Enemy& e = *spawn_enemy(154, 0, 200, 88, 12, 5, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    run_frames(e, 24);
    const double deep = map_height * 16.0 + 192;
    EXPECT_EQ(effects_at(29, 200, deep), 1);
    EXPECT_EQ(effects_at(29, 188, deep), 1);
    EXPECT_EQ(effects_at(29, 212, deep), 1);
    int rising = 0;
    for (int s = 0; s < effect_capacity; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || f.kind != 29) continue;
        ++rising;
        EXPECT_EQ(f.picture_angle, 0) << s;
        EXPECT_EQ(f.direction, 0) << s;
        EXPECT_DOUBLE_EQ(f.speed, 0) << s;
        EXPECT_DOUBLE_EQ(f.scale, 1.0) << s;
        EXPECT_GE(s, effect_layer_start[2]);
        EXPECT_LT(s, effect_layer_end[2]);
    }
    EXPECT_EQ(rising, 3);
}

}  // namespace
