// The walker mid-boss's arm gun waits while its aim origin is off the view:
// the origin hangs `kick` px to the side of the barrel (each arm type of
// each area its own), and the view test with its margin of 32 is made at
// that origin, not at the gun. One frame of the gun's member on a stand-in
// walker, at rest, on the ground, with the robot alive in front of it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_gun_stand_in.h"

namespace {

struct ClockRow {
    const char* name;
    short stage;
    int owner_hp;
    void (*member)(EnemyPart&);
    int frame;      // the arm type's picture
    double kick;    // the type's aim origin beside the barrel
};

const ClockRow clock_rows[] = {
    {"Area1Type0", 1, 2800, update_midboss_part_k31_area1, 4, 6},
    {"Area1Type1", 1, 2800, update_midboss_part_k31_area1, 5, 12},
    {"Area1Type2", 1, 2800, update_midboss_part_k31_area1, 9, 8},
    {"Area2Type0", 5, 5500, update_midboss_part_k31_area2, 4, 13},
    {"Area2Type1", 5, 5500, update_midboss_part_k31_area2, 5, 15},
    {"Area2Type2", 5, 5500, update_midboss_part_k31_area2, 9, 13},
};

class WalkerGunClock : public WalkerGunStandIn, public ::testing::WithParamInterface<ClockRow> {
protected:
    WalkerGunClock() : WalkerGunStandIn(GetParam().stage, GetParam().owner_hp) {}
};

// Facing left with its barrel at 512 (level, as a burst aimed straight
// ahead leaves it), the origin is kick px straight below the gun's centre
// (the side offset turned by 512 - 256). The view is set so that the
// origin's screen row is on an edge of the view grown by 32 (rows -32 and
// 256 still count as in view) or one row past it, while the gun's own row
// lies kick rows above it, on the other side of that edge. In view, the
// countdown (10, below the wait) is left as it is for the part driver's
// step; off it, it is taken one back.
TEST_P(WalkerGunClock, WaitsWhileItsAimOriginIsOffTheView)
{
    const ClockRow& row = GetParam();
    struct Edge {
        const char* name;
        int origin_row;   // the origin's row on screen
        bool held;
    };
    const Edge edges[] = {
        {"on the bottom edge", 256, false},
        {"one row below the bottom edge", 257, true},
        {"on the top edge", -32, false},
        {"one row above the top edge", -33, true},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        EnemyPart& g = gun(row.frame);
        Enemy& o = *g.owner;
        row.member(g);   // the start, held: the robot is down
        ASSERT_EQ(g.state, 2);
        ASSERT_GT(g.interval, 10);
        player.destroyed_timer = 0;
        o.airborne = 0;
        o.appear_phase = 0;
        g.phase = 0;
        g.base_angle = 512;
        g.recoil = 0;
        g.countdown = 10;
        EnemyPart probe = g;
        double ox = 0, oy = 0;
        carry_walker_arm(probe, row.kick, &ox, &oy);
        ASSERT_NEAR(oy, probe.y + probe.hit_offset_y + row.kick, 1e-9);
        ASSERT_NEAR(ox, probe.x, 1e-9);
        ASSERT_GE(std::trunc(oy) - std::trunc(probe.y), 1) << "the gun's row lies across the edge";
        scroll_x = 0;
        scroll_y = edge.origin_row - std::trunc(oy);
        row.member(g);
        EXPECT_EQ(g.countdown, edge.held ? 9 : 10);
        reset_enemy(o, true);
        player.destroyed_timer = 1;
    }
    scroll_y = 0;
}

INSTANTIATE_TEST_SUITE_P(Walkers, WalkerGunClock, ::testing::ValuesIn(clock_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
