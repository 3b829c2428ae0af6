// The carriers (kinds 18 and 19) slow down while their part works (its
// phase above 0): the hatch carrier wants an eighth of its speed, the turret
// carrier none. Each is put 1 px from its chase point (1.5 D beside the
// robot's aim point, E / 3 above it), where the cruise wants 0.8, flying at
// 0.09; the speed then steps a 32nd of its cruise speed toward the wanted
// one, never past it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct BusyCase {
    const char* name;
    int kind;
    double d, e;           // the cruise's chase distances
    short part_phase;
    double busy_factor;    // on the wanted speed; 1: the part is idle
};

const BusyCase busy_cases[] = {
    {"HatchCarrierIdle", 18, 80, 80, 0, 1.0},
    {"HatchCarrierBusy", 18, 80, 80, 1, 0.125},
    {"TurretCarrierIdle", 19, 112, 64, 0, 1.0},
    {"TurretCarrierBusy", 19, 112, 64, 1, 0.0},
};

class CarrierBusy : public SecondSetFlyerWorld, public ::testing::WithParamInterface<BusyCase> {};

TEST_P(CarrierBusy, SlowsWhileItsPartWorks)
{
    const BusyCase& c = GetParam();
    double px = player_target_x() + 1.5 * c.d;
    double py = player_target_y() - c.e / 3;
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, px, py - 1, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.part_count_2, 1);
    EnemyPart& part = enemy_part_table[e.part_list_2[0]];
    part.countdown = -100000;
    part.phase = c.part_phase;
    e.phase = 0;
    e.spawn_value = 0;
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.work_d4 = 0.09;
    double cruise = e.work_d2;
    update_enemy(e, 0);
    double wanted = 0.8 * c.busy_factor;
    double step = cruise / 32;
    double expected = wanted > 0.09 ? std::min(0.09 + step, wanted) : std::max(0.09 - step, wanted);
    EXPECT_DOUBLE_EQ(e.work_d4, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierBusy, ::testing::ValuesIn(busy_cases),
                         [](const ::testing::TestParamInfo<BusyCase>& i) { return std::string(i.param.name); });

}  // namespace
