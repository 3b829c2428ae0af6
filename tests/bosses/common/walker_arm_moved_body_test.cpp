// The walker mid-boss's arm gun aims from where its walker stands this
// frame: carried on the body before it takes its aim, a gun whose walker
// has just moved 3 px turns onto the same aim as one whose walker stood
// there all along (a stand-in walker, the area-1 member, stage 1).
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "tests/bosses/common/walker_gun_stand_in.h"

namespace {

class WalkerArmMovedBody : public WalkerGunStandIn {
protected:
    WalkerArmMovedBody() : WalkerGunStandIn(1, 2800) {}

    struct Aim {
        double settled;   // after the frames below
        double now;       // after the frame where it stands
    };
    // A burst's turning steps (phase 10 on) run 16 frames with the walker
    // `below` px lower than where it then stands for one more frame.
    Aim aim_after_move(double below)
    {
        SetUp();   // a fresh world for each run
        EnemyPart& g = gun(4);
        Enemy& o = *g.owner;
        update_midboss_part_k31_area1(g);
        g.phase = 10;
        g.recoil = 0;
        double y = o.y;
        o.y = y + below;
        for (int k = 0; k < 16; ++k) update_midboss_part_k31_area1(g);
        Aim a{g.base_angle, 0};
        o.y = y;
        update_midboss_part_k31_area1(g);
        EXPECT_LE(g.phase, 32) << "still in the burst's turning steps";
        a.now = g.base_angle;
        return a;
    }
};

TEST_F(WalkerArmMovedBody, TheArmGunAimsFromWhereItsWalkerStandsThisFrame)
{
    Aim still = aim_after_move(0);
    Aim moved = aim_after_move(3);
    ASSERT_NE(moved.settled, still.settled) << "3 px lower the robot lies at another angle";
    EXPECT_EQ(moved.now, still.now);
}

}  // namespace
