// The area-5 mid-boss's double shooter aims from where the walker stands
// this frame: idle, it turns toward the robot seen from its place on the
// walker this frame, so a shooter whose walker has just moved 3 px turns
// onto the same angle as one whose walker stood there all along.
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

constexpr short area5_first_stage = 17;
constexpr int shooter_draws = 0;   // srand(1): 41 % 3 = 2, the double shooter; 18467 % 3 = 2

class Area5ShooterMovedBody : public WalkerMidbossOnAFloor {
protected:
    Area5ShooterMovedBody() : WalkerMidbossOnAFloor(area5_first_stage) {}

    struct Aim {
        double settled;   // after the frames away
        double now;       // after the frame where it stands
    };
    // The idle shooter run 128 frames with the walker `below` px lower than
    // where it then stands for one more frame, the robot down (no attack).
    Aim aim_after_move(double below)
    {
        SetUp();   // a fresh world for each run
        player.destroyed_timer = 1;
        Enemy& e = appear(shooter_draws);
        EnemyPart* shooter = part(e, 2, 5);
        EXPECT_NE(shooter, nullptr);
        EXPECT_EQ(shooter->kind, 33);
        double y = e.y;
        e.y = y + below;
        for (int k = 0; k < 128; ++k) update_midboss_part_k33_area5(*shooter);
        Aim a{shooter->base_angle, 0};
        e.y = y;
        update_midboss_part_k33_area5(*shooter);
        EXPECT_EQ(shooter->phase, 0) << "idle";
        a.now = shooter->base_angle;
        return a;
    }
};

TEST_F(Area5ShooterMovedBody, TheShooterAimsFromWhereItsWalkerStandsThisFrame)
{
    Aim still = aim_after_move(0);
    Aim moved = aim_after_move(3);
    ASSERT_NE(moved.settled, still.settled) << "3 px lower the robot lies at another angle";
    EXPECT_EQ(moved.now, still.now);
}

}  // namespace
