// Every area-5 kind's dying frame: the explosion preset its rules name, in
// effect layer 1 (medium and big with fragments and debris bullets), then the
// state it goes to. The hover pod waits to come back (state 4), hidden, its
// timer started over; the platforms wait for their return (state 5) the same
// way. An elevator of the wide variant (1 and up) blows up large, the rest
// and every pod platform big. A popper blows up 4 above its centre once it
// has started to rise (frame above 1), and goes silently before.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/explosions.h"
#include "support/death_blasts.h"
#include "support/shown_enemy.h"
#include "area5_world.h"

namespace {

constexpr int unchecked = -999;
constexpr short waiting_to_return = 5;

struct BlastCase {
    const char* name;
    int id;
    short flags;
    int column, row;
    int right_cell;       // map parameter of the cell right of its own
    int pass;             // 1: a solid platform, run in the late pass
    int frame_before;     // unchecked: as its frames left it
    death_blasts::Preset preset;
    int debris;           // debris bullets it throws
    double dy;
    short state_after;
    int frame_after;      // unchecked: left as it was
    bool timer_restarts;  // state_timer 0
};

void big(double x, double y) { explode_big(1, x, y, 1, 1); }
void large(double x, double y) { explode_large(1, x, y); }
void medium(double x, double y) { explode_medium(1, x, y, 1, 1); }

void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }

const BlastCase blast_cases[] = {
    {"HoverPod", 149, 0, 14, 3, 0, 0, unchecked, big, 5, 0, enemy_waiting, -1, true},
    {"RisingElevator", 64 + 24, 0, 14, 6, 0, 1, unchecked, big, 5, 0, waiting_to_return, -1, true},
    {"WideRisingElevator", 64 + 24, 1, 14, 6, 0, 1, unchecked, large, 6, 0, waiting_to_return, -1, true},
    {"WideSinkingElevator", 64 + 25, 2, 14, 6, 0, 1, unchecked, large, 6, 0, waiting_to_return, -1, true},
    {"SinkingElevator", 64 + 25, 0, 14, 6, 0, 1, unchecked, big, 5, 0, waiting_to_return, -1, true},
    {"RisingPodPlatform", 64 + 28, 0, 14, 6, 10, 1, unchecked, big, 5, 0, waiting_to_return, -1, true},
    {"SinkingPodPlatform", 64 + 29, 0, 14, 6, 20, 1, unchecked, big, 5, 0, waiting_to_return, -1, true},
    {"RisingPopper", 154, 1, 13, 10, 0, 0, 2, medium, 3, -4, enemy_free, 2, false},
    {"HiddenPopper", 154, 1, 13, 10, 0, 0, 1, nullptr, 0, 0, enemy_free, 1, false},
};

class Area5DeathBlast : public Area5World, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(Area5DeathBlast, LeavesItsPresetThenItsNextState)
{
    const BlastCase& c = GetParam();
    map_spawn_param[c.row][c.column + 1] = static_cast<short>(c.right_cell);
    Enemy& e = *spawn_enemy(c.id, 0, c.column * 16 + 8, c.row * 16 + 8, c.column, c.row, c.flags, 0, 0, 0, 0);
    run_until_shown(e, [&](Enemy& r) { update_enemy(r, c.pass); });
    ASSERT_EQ(e.state, enemy_live);
    if (c.frame_before != unchecked) e.frame = static_cast<short>(c.frame_before);
    e.x = c.column * 16 + 8;   // in the view, where its debris bullets can fly
    e.y = c.row * 16 + 8;
    e.state_timer = 9;
    const short frame = e.frame;
    EXPECT_EQ(death_blasts::expect_blast(e, c.preset, 0, c.dy), c.debris);
    EXPECT_EQ(e.state, c.state_after);
    EXPECT_EQ(e.frame, c.frame_after == unchecked ? frame : c.frame_after);
    EXPECT_EQ(e.state_timer, c.timer_restarts ? 0 : 9);
}

INSTANTIATE_TEST_SUITE_P(Area5, Area5DeathBlast, ::testing::ValuesIn(blast_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
