// The second set's cruising flyers slow down while busy: the carriers while
// their part works (its phase above 0; the hatch carrier wants an eighth of
// its speed, the turret carrier none), the volley flyers and the small
// flyer during a volley (a quarter), the ramming flyer while its eye's busy
// word is 1-99 (a quarter). Each is put 1 px from its chase point (1.5 D
// beside the robot's aim point, kept 32 inside the view, E / 3 above it),
// where the cruise wants 0.8, flying at 0.09; the speed then steps a 32nd
// of its cruise speed toward the wanted one, never past it. Flying just
// above the wanted speed (by 0.01, less than a step), it lands on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

enum class Busy { carried_part, volley, eye };

struct BusyCase {
    const char* name;
    int kind;
    double d, e;           // the cruise's chase distances
    Busy by;
    short busy_word;       // the part's phase, the volley frames, or the eye's phase
    double busy_factor;    // on the wanted speed; 1: not busy
};

void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

const BusyCase busy_cases[] = {
    {"HatchCarrierIdle", 18, 80, 80, Busy::carried_part, 0, 1.0},
    {"HatchBusySlowdown", 18, 80, 80, Busy::carried_part, 1, 0.125},
    {"TurretCarrierIdle", 19, 112, 64, Busy::carried_part, 0, 1.0},
    {"TurretBusySlowdown", 19, 112, 64, Busy::carried_part, 1, 0.0},
    {"SmallFlyerIdle", 7, 51.2, 25.6, Busy::volley, 0, 1.0},
    {"SmallFlyerInAVolley", 7, 51.2, 25.6, Busy::volley, 4, 0.25},
    {"SprayFlyerIdle", 13, 96, 48, Busy::volley, 0, 1.0},
    {"SprayFlyerInAVolley", 13, 96, 48, Busy::volley, 4, 0.25},
    {"FanFlyerInAVolley", 16, 96, 48, Busy::volley, 4, 0.25},
    {"RingFlyerIdle", 17, 120, 72, Busy::volley, 0, 1.0},
    {"RingFlyerInAVolley", 17, 120, 72, Busy::volley, 4, 0.25},
    {"RammingFlyerEyeIdle", 8, 176, 64, Busy::eye, 0, 1.0},
    {"RammingFlyerEyeBusy1", 8, 176, 64, Busy::eye, 1, 0.25},
    {"RammingFlyerEyeBusy99", 8, 176, 64, Busy::eye, 99, 0.25},
    {"RammingFlyerEyeAt100", 8, 176, 64, Busy::eye, 100, 1.0},
};

class BusySlowdown : public SecondSetFlyerWorld, public ::testing::WithParamInterface<BusyCase> {
protected:
    // The flyer of the case set 1 px from its chase point, busy as the case
    // says, flying at `speed`.
    static Enemy& busy_near_its_chase_point(const BusyCase& c, double speed)
    {
        double px = std::min(player_target_x() + 1.5 * c.d, 448.0 - 32);
        double py = player_target_y() - c.e / 3;
        Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, px, py - 1, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        if (c.by == Busy::carried_part) {
            EnemyPart& part = enemy_part_table[e.part_list_2[0]];
            part.countdown = -100000;
            part.phase = c.busy_word;
        } else if (c.by == Busy::eye) {
            EnemyPart& eye = enemy_part_table[e.part_list_1[0]];
            eye.countdown = -100000;
            eye.phase = c.busy_word;
        } else {
            e.counter = 0;      // no volley starts
            e.work_i1 = 0;
            e.work_i2 = c.busy_word;
        }
        e.phase = 0;
        e.spawn_value = 0;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.work_d4 = speed;
        return e;
    }
};

TEST_P(BusySlowdown, SlowsWhileItsPartWorks)
{
    const BusyCase& c = GetParam();
    Enemy& e = busy_near_its_chase_point(c, 0.09);
    double cruise = e.work_d2;
    update_enemy(e, 0);
    double wanted = 0.8 * c.busy_factor;
    double step = cruise / 32;
    double expected = wanted > 0.09 ? std::min(0.09 + step, wanted) : std::max(0.09 - step, wanted);
    EXPECT_DOUBLE_EQ(e.work_d4, expected);
}

TEST_P(BusySlowdown, LandsOnItsBusySpeed)
{
    const BusyCase& c = GetParam();
    double wanted = 0.8 * c.busy_factor;
    Enemy& e = busy_near_its_chase_point(c, wanted + 0.01);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, wanted);
}

INSTANTIATE_TEST_SUITE_P(Table, BusySlowdown, ::testing::ValuesIn(busy_cases),
                         [](const ::testing::TestParamInfo<BusyCase>& i) { return std::string(i.param.name); });

}  // namespace
