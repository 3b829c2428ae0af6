// The sinking hatch lets its fry out only for a robot within 336 px of it
// (the aim point from the hatch's centre): at 336 its release starts when
// its clock is up (phase 2, counted on to 3 that frame); at 337 it is held.
// Each release it starts lets out five fry.
#include <gtest/gtest.h>

#include "enemies/driver/enemy_update.h"
#include "support/area_world.h"

namespace {

class ExtraHatchWorld : public AreaWorld {
protected:
    ExtraHatchWorld() : AreaWorld(29) {}
};

TEST_F(ExtraHatchWorld, HatchReachIsThreeHundredThirtySix)
{
    struct Case {
        double distance;
        short phase;
    };
    const Case cases[] = {{336, 3}, {337, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Enemy& e = *spawn_enemy(151, 0, 18 * 16 + 8, 5 * 16 + 8, 18, 5, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        for (int i = 0; i < 400 && e.phase != 0; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        player.player_x += e.x + c.distance - aim_point_x();
        player.player_y += e.y - aim_point_y();
        ASSERT_DOUBLE_EQ(aim_point_x(), e.x + c.distance);
        ASSERT_DOUBLE_EQ(aim_point_y(), e.y);
        e.counter = e.spawn_value;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, c.phase);
        remove_enemy(e);
    }
}

// Each release counts its frames and its fry afresh: release after release
// the hatch opens, lets out five fry (kind 12) and closes, and the next
// release does the same once the hatch has shut again.
TEST_F(ExtraHatchWorld, EveryReleaseLetsOutFiveFry)
{
    Enemy& e = *spawn_enemy(151, 0, 18 * 16 + 8, 5 * 16 + 8, 18, 5, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    for (int i = 0; i < 400 && e.phase != 0; ++i) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    auto fry = [] {
        int n = 0;
        for (const Enemy& o : enemy_table) n += o.state != enemy_free && o.kind == 12;
        return n;
    };
    for (int release = 1; release <= 2; ++release) {
        SCOPED_TRACE(::testing::Message() << "release " << release);
        int before = fry();
        e.counter = e.spawn_value;   // its interval is up
        update_enemy(e, 0);
        ASSERT_GT(e.phase, 0);
        for (int i = 0; i < 1000 && e.phase != 0; ++i) update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0);
        EXPECT_EQ(fry() - before, 5);
        for (int i = 0; i < 100 && e.frame > 0; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.frame, 0) << "shut again";
    }
}

}  // namespace
