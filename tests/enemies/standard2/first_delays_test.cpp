// The first fire delay each second-set shooter asks for: its interval
// through scaled_first_delay with the n of its rule (small flyer 2, spray
// and fan flyers 3, ring flyer 4, wall hatch 4). n only counts outside an
// area's first stage, so these run in stage 10 (area 3, stage 2), and each
// is placed in two slots: one that n divides and its neighbours do not, one
// that n does not divide and a neighbour does. Also the shot intervals the
// flyers set up and take anew with each volley.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "enemies/enemy_members.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr short second_stage_of_area_3 = 10;
constexpr int band_start = 160;  // spawn ids 64-127

class FirstDelayWorld : public SoundedSetWorld {
protected:
    FirstDelayWorld() : SoundedSetWorld(2, floor_row, second_stage_of_area_3) {}
};

struct DelayCase {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    bool on_floor;      // the hatch sits on the floor; the flyers come in level with the robot
    short n;
    int slot_divided, slot_not_divided;
};

const DelayCase delay_cases[] = {
    {"SmallFlyer", 7, update_enemy_k07_std2, false, 2, 164, 163},
    {"SprayFlyer", 13, update_enemy_k13_std2, false, 3, 165, 164},
    {"FanFlyer", 16, update_enemy_k13_std2, false, 3, 165, 164},
    {"RingFlyer", 17, update_enemy_k17_std2, false, 4, 164, 162},
    {"WallHatch", 12, update_enemy_k12_std2, true, 4, 164, 162},
};

class FirstDelays : public FirstDelayWorld, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(FirstDelays, TakesTheFirstDelayOfItsRule)
{
    const DelayCase& c = GetParam();
    ASSERT_EQ(stage_in_area(-1), 2);
    for (int slot : {c.slot_divided, c.slot_not_divided}) {
        SCOPED_TRACE(slot);
        short offset = static_cast<short>(slot - band_start);
        Enemy* made = c.on_floor ? spawn_enemy(standard_id_base + c.kind, 0, hatch_column * 16 + 8,
                                               hatch_row * 16 + 8, hatch_column, hatch_row, 0, 0, offset, 0, 0)
                                 : spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y(), -1, -1, 0,
                                               0, offset, 0, 0);
        ASSERT_NE(made, nullptr);
        Enemy& e = *made;
        ASSERT_EQ(e.slot, slot);
        c.member(e);
        ASSERT_EQ(e.state, enemy_live);
        // the interval it keeps: the hatch's spawn value, the flyers' shot interval
        int interval = c.kind == 12 ? e.spawn_value : e.work_i0;
        int expected = scaled_first_delay(e, interval, 0, c.n);
        // the slot tells n from its neighbours
        short neighbour = static_cast<short>(slot == c.slot_divided ? c.n + 1 : c.n - 1);
        EXPECT_NE(expected, scaled_first_delay(e, interval, 0, neighbour));
        EXPECT_EQ(e.counter, expected);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FirstDelays, ::testing::ValuesIn(delay_cases),
                         [](const ::testing::TestParamInfo<DelayCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

using namespace second_set_flyers;

struct IntervalCase {
    const char* name;
    int kind;
    int interval;   // scaled_interval(base, 0) in stage 9 at difficulty 1, one robot left
};

// base x k0 2000 / 1000, x 16 / 10 in area 3, x 8 / 6: 20 -> 85, 60 -> 256, 110 -> 469.
const IntervalCase interval_cases[] = {
    {"SmallFlyer", 7, 85}, {"SprayFlyer", 13, 256}, {"FanFlyer", 16, 256}, {"RingFlyer", 17, 469},
};

class ShotIntervals : public SecondSetFlyerWorld, public ::testing::WithParamInterface<IntervalCase> {};

// The shot interval is set up from balance index 0 and taken anew, the same,
// as each volley starts.
TEST_P(ShotIntervals, TakesItsIntervalFromTheFirstBalanceFactor)
{
    const IntervalCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.work_i0, c.interval);
    e.work_i0 = 3;   // a volley is due
    e.work_i2 = 0;
    e.counter = 10;
    update_enemy(e, 0);
    ASSERT_GT(e.work_i2, 0);
    EXPECT_EQ(e.work_i0, c.interval);
}

INSTANTIATE_TEST_SUITE_P(Table, ShotIntervals, ::testing::ValuesIn(interval_cases),
                         [](const ::testing::TestParamInfo<IntervalCase>& i) { return std::string(i.param.name); });

}  // namespace
