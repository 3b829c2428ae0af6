// Every area-6 kind's dying frame: the second-set explosion preset its rules
// name, in effect layer 1 at its (x, y) (the spinner's and the leaper's with
// debris bullets), then the state it goes to: the spinner's empty frame (4),
// the leaper's wait below (4, timer started over), the riser's respawn wait
// (4, hidden, timer started over), freed for the rest. A bubble pops instead:
// the pop effect (kind 31, picture rand & 1023, layer 2, scale 1) where it
// stood when inside the view widened by 128, nothing outside it.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "support/death_blasts.h"
#include "support/shown_enemy.h"
#include "area6_world.h"

namespace {

constexpr int unchecked = -999;

struct BlastCase {
    const char* name;
    int id;
    double x, y;
    int column, row;
    death_blasts::Preset preset;
    int debris;           // debris bullets it throws
    short state_after;
    int frame_after;      // unchecked: left as it was
    bool timer_restarts;  // state_timer 0
};

void big(double x, double y) { explode_big_std2(x, y, 1); }
void medium(double x, double y) { explode_medium_std2(1, x, y, 1); }
void large(double x, double y) { explode_large_std2(1, x, y); }
void small(double x, double y) { explode_small_std2(1, x, y); }
void pop(double x, double y) { spawn_effect(31, static_cast<short>(sys_rand() & 1023), x, y, 0, 0, 2, 1.0); }

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

const BlastCase blast_cases[] = {
    {"Spinner", 85, 330, 60, -1, -1, big, 5, enemy_waiting, unchecked, false},
    {"Bubble", 86, 330, 100, -1, -1, pop, 0, enemy_free, unchecked, false},
    {"BubbleOutOfView", 86, 448 + 129, 100, -1, -1, nullptr, 0, enemy_free, unchecked, false},
    {"BubbleDrone", 91, 330, 100, -1, -1, small, 0, enemy_free, unchecked, false},
    {"Orb", 215, 330, 100, -1, -1, small, 0, enemy_free, unchecked, false},
    {"Leaper", 89, 200, 100, 12, 6, medium, 3, enemy_waiting, unchecked, true},
    {"Riser", 154, 200, 100, 12, 6, large, 6, enemy_waiting, -1, true},
};

class Area6DeathBlast : public Area6World, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Area6DeathBlast, LeavesItsPresetThenItsNextState)
{
    const BlastCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, c.column, c.row, 0, 0, 0, 0, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    e.x = c.x;   // in the view, where its debris bullets can fly
    e.y = c.y;
    e.state_timer = 9;
    const short frame = e.frame;
    EXPECT_EQ(death_blasts::expect_blast(e, c.preset, 0, 0), c.debris);
    EXPECT_EQ(e.state, c.state_after);
    EXPECT_EQ(e.frame, c.frame_after == unchecked ? frame : c.frame_after);
    EXPECT_EQ(e.state_timer, c.timer_restarts ? 0 : 9);
}

INSTANTIATE_TEST_SUITE_P(Area6, Area6DeathBlast, ::testing::ValuesIn(blast_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The spinner's frame after its blast is empty: it is freed then.
TEST_F(Area6World, SpinnerIsFreedOnTheFrameAfterItsBlast)
{
    death_blasts::expect_freed_on_the_frame_after_its_blast(85);
}

}  // namespace
