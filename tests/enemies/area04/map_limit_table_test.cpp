// The map count limit L of the kinds that have one, one table over the
// areas: a map-placed one is not made while L of its kind were live on the
// last frame; live, a map-placed one leaves once off screen when more than L
// of its kind are left in the map, or L and its state timer is 512 or more.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"

namespace {

struct LimitCase {
    const char* name;
    short stage;
    int id;
    int kind;
    int limit;
};

const LimitCase limit_cases[] = {
    {"SmallFlyer2", 9, 64 + 7, 7, 12},
    {"RammingFlyer2", 9, 64 + 8, 8, 5},
    {"FinnedFlyer2", 9, 64 + 10, 10, 3},
    {"SprayFlyer2", 9, 64 + 13, 13, 6},
    {"FanFlyer2", 9, 64 + 16, 16, 6},
    {"RingFlyer2", 9, 64 + 17, 17, 2},
    {"HatchCarrier2", 9, 64 + 18, 18, 2},
    {"TurretCarrier2", 9, 64 + 19, 19, 2},
    {"Area1Flyer", 1, 64 + 22, 22, 2},
    {"JetWalker", 5, 64 + 26, 26, 3},
    {"Gunship", 13, 64 + 25, 25, 3},
    {"HeavyGunship", 13, 64 + 26, 26, 2},
    {"Escort", 13, 64 + 27, 27, 2},
    {"Area6Spinner", 21, 64 + 21, 21, 4},
    {"ExtraSpinner", 29, 64 + 21, 21, 2},
    {"SmallCharger", 29, 64 + 22, 22, 5},
    {"LargeCharger", 29, 64 + 24, 24, 2},
    {"ExtraGunship", 29, 128 + 26, 26, 2},
};

class MapLimit : public AreaWorld, public ::testing::WithParamInterface<LimitCase> {
protected:
    MapLimit() : AreaWorld(1) {}
    Enemy& spawn_placed(const LimitCase& c)
    {
        // in the air right of the robot, no map cell: nothing to stand on
        return *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 1, 0, 0, 0);
    }
};

TEST_P(MapLimit, PlacedOneIsNotMadeAtTheLimit)
{
    const LimitCase& c = GetParam();
    stage_id = c.stage;
    KindCount* count = kind_count_of(c.kind);
    ASSERT_NE(count, nullptr);
    count->live_last = c.limit;
    Enemy& refused = spawn_placed(c);
    update_enemy(refused, 0);
    EXPECT_EQ(refused.state, enemy_free);
    update_enemy(refused, 0);
    count->live_last = c.limit - 1;
    Enemy& made = spawn_placed(c);
    update_enemy(made, 0);
    EXPECT_EQ(made.state, enemy_live);
    count->live_last = 0;
}

TEST_P(MapLimit, PlacedOneLeavesWhenTooManyAreLeft)
{
    const LimitCase& c = GetParam();
    stage_id = c.stage;
    KindCount* count = kind_count_of(c.kind);
    ASSERT_NE(count, nullptr);
    struct Step {
        int left_over_limit;
        int state_timer;
        int leaves;
    };
    const Step steps[] = {{1, 10, 1}, {0, 511, 0}, {0, 512, 1}, {-1, 600, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "left L" << (s.left_over_limit >= 0 ? "+" : "") << s.left_over_limit
                                        << " timer " << s.state_timer);
        count->live_last = 0;
        Enemy& e = spawn_placed(c);
        for (int i = 0; i < 3 && e.state == enemy_spawned; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.leave_off_screen = 0;
        count->live_left = c.limit + s.left_over_limit;
        e.state_timer = s.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.leave_off_screen, s.leaves);
        remove_enemy(e);
        count->live_left = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MapLimit, ::testing::ValuesIn(limit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
