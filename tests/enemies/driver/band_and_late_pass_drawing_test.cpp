// The driver draws an enemy in its band's pass and never in the late pass
// of the solid enemies (force 1); a solid enemy's band pass only draws it,
// and its late pass runs it without drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/assets.h"
#include "core/stage/stage_state.h"
#include "support/drawn_requests.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

class PassDrawing : public SecondSetFlyerWorld {
protected:
    void SetUp() override
    {
        SecondSetFlyerWorld::SetUp();
        load_area_assets(second_set_stage);
    }
    void TearDown() override
    {
        fast_forward_phase = 1;
        free_area_assets();
        SecondSetFlyerWorld::TearDown();
    }
    static std::vector<std::string> drawn_by_update(Enemy& e, int force)
    {
        return requests_of_call([&] { update_enemy(e, force); });
    }
};

TEST_F(PassDrawing, AnEnemyIsDrawnOnlyInItsBandsPass)
{
    Enemy& e = spawn_in_front(7);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    fast_forward_phase = 0;
    EXPECT_FALSE(drawn_by_update(e, 0).empty());
    int timer = e.state_timer;
    EXPECT_TRUE(drawn_by_update(e, 1).empty());
    EXPECT_EQ(e.state_timer, timer + 1);   // the late pass still ran its frame
}

TEST_F(PassDrawing, ASolidEnemysBandPassOnlyDrawsIt)
{
    Enemy& e = spawn_in_front(7);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.solid = 1;
    fast_forward_phase = 0;
    int timer = e.state_timer;
    EXPECT_FALSE(drawn_by_update(e, 0).empty());
    EXPECT_EQ(e.state_timer, timer);
    EXPECT_TRUE(drawn_by_update(e, 1).empty());
    EXPECT_EQ(e.state_timer, timer + 1);
}

}  // namespace
