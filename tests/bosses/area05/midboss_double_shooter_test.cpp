// The area-5 mid-boss's double shooter (srand(1): 41 % 3 = 2 and 18467 % 3
// = 2, the double shooter in list 2, place 5): it aims from where its walker
// stands this frame, and every attack counts its volleys afresh.
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

constexpr short area5_first_stage = 17;

class Area5DoubleShooter : public WalkerMidbossOnAFloor {
protected:
    Area5DoubleShooter() : WalkerMidbossOnAFloor(area5_first_stage) {}

    // The mid-boss through its first frame, the robot down (the gun's clock
    // stands, so nothing attacks but what a test starts): its shooter.
    EnemyPart& shooter_of_a_fresh_midboss()
    {
        SetUp();   // a fresh world for each run
        player.destroyed_timer = 1;
        Enemy& e = appear(0);
        EnemyPart* shooter = part(e, 2, 5);
        EXPECT_NE(shooter, nullptr);
        EXPECT_EQ(shooter->kind, 33);
        return *shooter;
    }

    struct Aim {
        double settled;   // after the frames away
        double now;       // after the frame where it stands
    };
    // The idle shooter run 128 frames with the walker `below` px lower than
    // where it then stands for one more frame.
    Aim aim_after_move(double below)
    {
        EnemyPart& shooter = shooter_of_a_fresh_midboss();
        Enemy& e = *shooter.owner;
        double y = e.y;
        e.y = y + below;
        for (int k = 0; k < 128; ++k) update_midboss_part_k33_area5(shooter);
        Aim a{shooter.base_angle, 0};
        e.y = y;
        update_midboss_part_k33_area5(shooter);
        EXPECT_EQ(shooter.phase, 0) << "idle";
        a.now = shooter.base_angle;
        return a;
    }

    static int live_kind_20()
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0 && b.kind == 20;
        return n;
    }
};

// Idle, it turns toward the robot seen from its place on the walker this
// frame: a shooter whose walker has just moved 3 px turns onto the same
// angle as one whose walker stood there all along.
TEST_F(Area5DoubleShooter, AimsFromWhereItsWalkerStandsThisFrame)
{
    Aim still = aim_after_move(0);
    Aim moved = aim_after_move(3);
    ASSERT_NE(moved.settled, still.settled) << "3 px lower the robot lies at another angle";
    EXPECT_EQ(moved.now, still.now);
}

// Each attack fires one bullet of kind 20, then three pairs, and ends.
TEST_F(Area5DoubleShooter, EveryAttackFiresOneBulletThenThreePairs)
{
    EnemyPart& shooter = shooter_of_a_fresh_midboss();
    Enemy& e = *shooter.owner;
    for (int attack = 1; attack <= 2; ++attack) {
        SCOPED_TRACE(::testing::Message() << "attack " << attack);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        shooter.phase = 1;   // its turn, as the gun hands it
        for (int f = 0; f < 400 && shooter.phase > 0; ++f) update_enemy(e, 0);
        EXPECT_EQ(shooter.phase, 0);
        EXPECT_EQ(live_kind_20(), 7);
    }
}

}  // namespace
