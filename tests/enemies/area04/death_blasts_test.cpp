// Every area-4 kind's dying frame: the explosion preset its rules name, in
// effect layer 1 at its (x, y), with fragments and debris bullets where the
// preset takes them; then the state it goes to (0 freed, 4 a gunship's empty
// frame or the emitter's respawn wait, which also hides it and starts its
// timer over).
#include <gtest/gtest.h>

#include <string>

#include "core/effects/explosions.h"
#include "support/death_blasts.h"
#include "support/shown_enemy.h"
#include "area4_world.h"

namespace {

constexpr int unchecked = -999;

struct BlastCase {
    const char* name;
    int id;
    short flags;
    double x, y;
    int column, row;
    short spawn_value;
    death_blasts::Preset preset;
    int debris;           // debris bullets it throws
    short state_after;
    int frame_after;      // unchecked: left as it was
    bool timer_restarts;  // state_timer 0
    bool clears_work_i0;
};

void medium(double x, double y) { explode_medium(1, x, y, 1, 1); }
void big(double x, double y) { explode_big(1, x, y, 1, 1); }
void large(double x, double y) { explode_large(1, x, y); }
void small(double x, double y) { explode_small(1, x, y); }

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

const BlastCase blast_cases[] = {
    {"LargeCrawler", 85, 1, 328, 152, 20, 9, 0, medium, 3, enemy_free, unchecked, false, false},
    {"SmallCrawler", 87, 1, 328, 152, 20, 9, 0, small, 0, enemy_free, unchecked, false, false},
    {"Launcher", 86, 0, 328, 152, 20, 9, 0, big, 5, enemy_free, unchecked, false, false},
    {"Drone", 86, 8, 328, 80, -1, -1, 0, medium, 3, enemy_free, unchecked, false, true},
    {"Emitter", 88, 0, 224, 56, 14, 3, 0, large, 6, enemy_waiting, -1, true, false},
    {"Gunship", 89, 0, 330, 60, -1, -1, 0, big, 5, enemy_waiting, unchecked, false, false},
    {"Roller", 217, 8, 300, 80, -1, 0, 100, medium, 3, enemy_free, unchecked, false, false},
    {"HeavyGunship", 90, 0, 330, 60, -1, -1, 0, big, 5, enemy_free, unchecked, false, false},
    {"Escort", 91, 0, 330, 60, -1, -1, 0, large, 6, enemy_free, unchecked, false, false},
};

class Area4DeathBlast : public Area4World, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Area4DeathBlast, LeavesItsPresetThenItsNextState)
{
    const BlastCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, c.column, c.row, c.flags, 0, 0, c.spawn_value, 0);
    run_until_shown(e);
    ASSERT_EQ(e.state, enemy_live);
    e.x = c.x;   // in the view, where its debris bullets can fly
    e.y = c.y;
    e.state_timer = 9;
    e.work_i0 = 5;
    const short frame = e.frame;
    EXPECT_EQ(death_blasts::expect_blast(e, c.preset, 0, 0), c.debris);
    EXPECT_EQ(e.state, c.state_after);
    EXPECT_EQ(e.frame, c.frame_after == unchecked ? frame : c.frame_after);
    EXPECT_EQ(e.state_timer, c.timer_restarts ? 0 : 9);
    if (c.clears_work_i0) {
        EXPECT_EQ(e.work_i0, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, Area4DeathBlast, ::testing::ValuesIn(blast_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The gunship's frame after its blast is empty: it is freed then, with no
// second blast.
TEST_F(Area4World, GunshipIsFreedOnTheFrameAfterItsBlast)
{
    death_blasts::expect_freed_on_the_frame_after_its_blast(89);
}

}  // namespace
