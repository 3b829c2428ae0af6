// The map limits of the second set's flyers of kinds 7-19: a map-placed
// one is not created while its kind's live_last is at the limit, and, alive,
// leaves once its kind's live_left is above the limit, or at it with its
// state timer 512 or more. One let out by something else ignores both.
#include <gtest/gtest.h>

#include <string>

#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct LimitCase {
    const char* name;
    int kind;
    int limit;
};

const LimitCase limit_cases[] = {
    {"SmallFlyer", 7, 12}, {"RammingFlyer", 8, 5},   {"FinnedFlyer", 10, 3},   {"SprayFlyer", 13, 6},
    {"FanFlyer", 16, 6},   {"RingFlyer", 17, 2},     {"HatchCarrier", 18, 2}, {"TurretCarrier", 19, 2},
};

class MapLimits : public SecondSetFlyerWorld, public ::testing::WithParamInterface<LimitCase> {
protected:
    void TearDown() override
    {
        live_kind_counts[GetParam().kind] = {};
        SecondSetFlyerWorld::TearDown();
    }
    static Enemy* spawn(const LimitCase& c, uint8_t placed)
    {
        return spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y(), -1, -1, 0, placed, 0, 0, 0);
    }
};

TEST_P(MapLimits, APlacedOneIsNotCreatedAtItsKindsLimit)
{
    const LimitCase& c = GetParam();
    struct Row {
        uint8_t placed;
        int live_last;
        bool created;
    };
    const Row rows[] = {{1, c.limit, false}, {1, c.limit - 1, true}, {0, c.limit, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "placed " << int(r.placed) << " live_last " << r.live_last);
        live_kind_counts[c.kind].live_last = r.live_last;
        Enemy* e = spawn(c, r.placed);
        ASSERT_NE(e, nullptr);
        for (int f = 0; f < 200 && e->state == enemy_spawned; ++f) update_enemy(*e, 0);
        EXPECT_EQ(e->state, r.created ? enemy_live : enemy_free);
        remove_enemy(*e);
    }
}

TEST_P(MapLimits, APlacedOneLeavesWhenTooManyOfItsKindAreLeft)
{
    const LimitCase& c = GetParam();
    struct Row {
        uint8_t placed;
        int live_left;
        int state_timer;
        short leaves;
    };
    const Row rows[] = {
        {1, c.limit + 1, 10, 1}, {1, c.limit, 511, 0}, {1, c.limit, 512, 1},
        {1, c.limit - 1, 600, 0}, {0, c.limit + 1, 600, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "placed " << int(r.placed) << " live_left " << r.live_left << " timer "
                                        << r.state_timer);
        live_kind_counts[c.kind].live_last = 0;
        Enemy* e = spawn(c, r.placed);
        ASSERT_NE(e, nullptr);
        for (int f = 0; f < 300 && (e->state != enemy_live || e->appear_phase != 0); ++f) update_enemy(*e, 0);
        ASSERT_EQ(e->state, enemy_live);
        ASSERT_EQ(e->appear_phase, 0);
        // a placed one's flag is written each frame; another's is left as it was
        e->leave_off_screen = r.placed ? static_cast<uint8_t>(1 - r.leaves) : 0;
        e->state_timer = r.state_timer;
        live_kind_counts[c.kind].live_left = r.live_left;
        update_enemy(*e, 0);
        EXPECT_EQ(e->leave_off_screen, r.leaves);
        remove_enemy(*e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MapLimits, ::testing::ValuesIn(limit_cases),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

}  // namespace
