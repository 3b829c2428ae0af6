// What a cruising second-set flyer draws and derives at its set-up: the
// chase offsets, x first, (rand % 5 - 2) x 16 and (rand % 5 - 2) x 8, the
// first draws of its set-up frame; and its cruise speed from its slot,
// ((slot % 5) - 2) x step + base. Each is made in slot 167 (167 % 5 = 2,
// where % 4 and % 6 give 3 and 5), the generator seeded just before.
#include <gtest/gtest.h>

#include <string>

#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr unsigned int set_up_seed = 2024;
constexpr int band_start = 160;   // spawn ids 64-127
constexpr int cruise_slot = 167;

struct DrawCase {
    const char* name;
    int kind;
    double step, base;   // of the cruise speed
};

const DrawCase draw_cases[] = {
    {"SmallFlyer", 7, 0.2, 1.5}, {"RammingFlyer", 8, 0.5, 2.0},  {"SprayFlyer", 13, 0.5, 2.0},
    {"FanFlyer", 16, 0.5, 2.0},  {"RingFlyer", 17, 0.5, 2.0},    {"HatchCarrier", 18, 0.5, 2.0},
    {"TurretCarrier", 19, 0.4, 1.6},
};

class CruiseDraws : public SecondSetFlyerWorld, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(CruiseDraws, DrawsItsChaseOffsetsAndTakesItsCruiseSpeedFromItsSlot)
{
    const DrawCase& c = GetParam();
    Enemy* made = spawn_enemy(standard_id_base + c.kind, 0, spawn_x, player_target_y(), -1, -1, 0, 0,
                              static_cast<short>(cruise_slot - band_start), 0, 0);
    ASSERT_NE(made, nullptr);
    Enemy& e = *made;
    ASSERT_EQ(e.slot, cruise_slot);
    sys_srand(set_up_seed);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    RuntimeRand r{set_up_seed};
    double ox = (r.next() % 5 - 2) * 16;
    double oy = (r.next() % 5 - 2) * 8;
    EXPECT_DOUBLE_EQ(e.work_d0, ox);
    EXPECT_DOUBLE_EQ(e.work_d1, oy);
    EXPECT_DOUBLE_EQ(e.work_d2, (cruise_slot % 5 - 2) * c.step + c.base);
    EXPECT_DOUBLE_EQ(e.work_d3, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CruiseDraws, ::testing::ValuesIn(draw_cases),
                         [](const ::testing::TestParamInfo<DrawCase>& i) { return std::string(i.param.name); });

}  // namespace
