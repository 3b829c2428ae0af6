// Every extra-area kind's dying frame: the explosion preset its rules name,
// in effect layer 1 at its (x, y) (medium and big with fragments and debris
// bullets): the small charger medium, the large one big, the others large;
// then freed, or for the sinking hatch and the rising body their respawn
// wait (state 4, hidden, timer started over).
#include <gtest/gtest.h>

#include <string>

#include "core/effects/explosions.h"
#include "support/death_blasts.h"
#include "support/shown_enemy.h"
#include "area8_world.h"

namespace {

constexpr int unchecked = -999;

struct BlastCase {
    const char* name;
    int id;
    death_blasts::Preset preset;
    int debris;           // debris bullets it throws
    short state_after;
    int frame_after;      // unchecked: left as it was
    bool timer_restarts;  // state_timer 0
};

void medium(double x, double y) { explode_medium(1, x, y, 1, 1); }
void big(double x, double y) { explode_big(1, x, y, 1, 1); }
void large(double x, double y) { explode_large(1, x, y); }

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

const BlastCase blast_cases[] = {
    {"Spinner", 64 + 21, large, 6, enemy_free, unchecked, false},
    {"SmallCharger", 64 + 22, medium, 3, enemy_free, unchecked, false},
    {"LargeCharger", 64 + 24, big, 5, enemy_free, unchecked, false},
    {"SinkingHatch", 128 + 23, large, 6, enemy_waiting, -1, true},
    {"RisingBody", 128 + 25, large, 6, enemy_waiting, -1, true},
    {"Gunship", 128 + 26, large, 6, enemy_free, unchecked, false},
};

class Area8DeathBlast : public Area8World, public ::testing::WithParamInterface<BlastCase> {};

// In the air right of the robot, with no map cell.
TEST_P(Area8DeathBlast, LeavesItsPresetThenItsNextState)
{
    const BlastCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    e.x = 330;   // in the view, where its debris bullets can fly
    e.y = 60;
    e.state_timer = 9;
    const short frame = e.frame;
    EXPECT_EQ(death_blasts::expect_blast(e, c.preset, 0, 0), c.debris);
    EXPECT_EQ(e.state, c.state_after);
    EXPECT_EQ(e.frame, c.frame_after == unchecked ? frame : c.frame_after);
    EXPECT_EQ(e.state_timer, c.timer_restarts ? 0 : 9);
}

INSTANTIATE_TEST_SUITE_P(Area8, Area8DeathBlast, ::testing::ValuesIn(blast_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
