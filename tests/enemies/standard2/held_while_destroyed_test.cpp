// The fire timers stand still while the robot in play is destroyed: the
// member takes back the driver's step of its activity counter. One table
// over the second set's shooters and the wall hatch.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/camera.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct HeldCase {
    const char* name;
    int spawn_id;
    bool on_floor;
};

const HeldCase held_cases[] = {
    {"SmallFlyer", standard_id_base + 7, false},
    {"SprayFlyer", standard_id_base + 13, false},
    {"FanFlyer", standard_id_base + 16, false},
    {"RingFlyer", standard_id_base + 17, false},
    {"WallHatch", standard_id_base + 12, true},
};

class HeldWhileDestroyed : public SecondSetFlyerWorld, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldWhileDestroyed, TimerStandsStillWhileTheRobotIsDestroyed)
{
    const HeldCase& c = GetParam();
    struct Step {
        short destroyed_timer;
        int counter_after;
    };
    const Step steps[] = {{0, 1}, {5, 0}, {1, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.destroyed_timer);
        Enemy& e = c.on_floor ? *spawn_enemy(c.spawn_id, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                             hatch_row, 0, 0, 0, 0, 0)
                              : *spawn_enemy(c.spawn_id, 0, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.counter = 0;
        e.work_i2 = 0;   // no volley under way
        player.destroyed_timer = s.destroyed_timer;
        update_enemy(e, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(e.counter, s.counter_after);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HeldWhileDestroyed, ::testing::ValuesIn(held_cases),
                         [](const ::testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

// The flyers also hold while outside the view widened by 32: at x 320 the
// screen x is 320 + scroll_x, inside up to 480 and from -32.
// (The hatch holds outside the plain view; see its own tests.)
class HeldOutsideView : public HeldWhileDestroyed {};

TEST_P(HeldOutsideView, FlyerTimerStandsStillOutsideTheViewBy32)
{
    const HeldCase& c = GetParam();
    struct Step {
        double scroll;
        int counter_after;
    };
    const Step steps[] = {{160, 1}, {161, 0}, {-352, 1}, {-353, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scroll);
        Enemy& e = *spawn_enemy(c.spawn_id, 0, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.x, spawn_x);
        e.counter = 0;
        e.work_i2 = 0;
        e.vx = e.vy = e.work_d4 = 0;
        scroll_x = s.scroll;
        double x = e.x;
        update_enemy(e, 0);
        scroll_x = 0;
        ASSERT_NEAR(e.x, x, 0.5);
        EXPECT_EQ(e.counter, s.counter_after);
        remove_enemy(e);
    }
}

// the table's first four rows, the flyers
INSTANTIATE_TEST_SUITE_P(Flyers, HeldOutsideView, ::testing::ValuesIn(held_cases, held_cases + 4),
                         [](const ::testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// Their medium explosion throws its fan of three debris bullets (up-left,
// up-right, up).
TEST_F(SecondSetFlyerWorld, MediumFlyersBurstWithAFanOfThreeDebrisBullets)
{
    const int kinds[] = {8, 13, 16};
    for (int kind : kinds) {
        SCOPED_TRACE(kind);
        Enemy& e = spawn_in_front(kind);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        int bullet_kind = -1;
        ASSERT_EQ(live_bullets(&bullet_kind), 0);
        damage_enemy(e, e.hp);
        update_enemy(e, 0);
        EXPECT_EQ(live_bullets(&bullet_kind), 3);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        remove_enemy(e);
    }
}

}  // namespace
