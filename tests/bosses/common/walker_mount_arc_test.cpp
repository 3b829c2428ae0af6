// The walker mid-boss's barrel mount aims only within its front arc:
// facing left from 384 to 768 (down-left round to up), facing right from
// 768 to 128 (up round to down-right). The robot just below the lower edge
// is aimed at from that edge; the mount, already there, stays. (Past the
// upper edge, straight up, the robot is behind the mount, which then turns
// to rest instead.)
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "support/opposition_fixture.h"

namespace {

using WalkerMountArc = OppositionTest;

// Puts the robot's aim point about 200 px from (x, y) where the angle to it
// is exactly `toward`.
bool put_robot_at_angle(double x, double y, short toward)
{
    player.player_x = player.player_y = 0;
    double ox = player_target_x(), oy = player_target_y();
    for (double d = 150; d < 250; d += 0.25) {
        double tx = x + d * cos_table[toward] + 0.5, ty = y + d * sin_table[toward] + 0.5;
        for (double nudge = -2; nudge <= 2; nudge += 0.25) {
            if (angle_to_point(x, y, tx + nudge, ty) != toward) continue;
            player.player_x = tx + nudge - ox;
            player.player_y = ty - oy;
            return true;
        }
    }
    return false;
}

TEST_F(WalkerMountArc, AimsFromTheEdgeOfItsFrontArc)
{
    struct Row {
        short facing, toward;
        double edge;
    };
    const Row rows[] = {{0, 383, 384}, {255, 129, 128}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "facing " << r.facing << " toward " << r.toward);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        Enemy& o = live_enemy(300, 100, 5500);
        o.facing = r.facing;
        int slot = spawn_enemy_part(5, 32, 0, -16, 0, &o, nullptr, 8);
        EnemyPart& mount = enemy_part_table[slot];
        o.part_list_2[5] = static_cast<short>(slot);
        o.part_count_2 = 6;
        update_midboss_part_k32_area2(mount);   // started and placed
        ASSERT_TRUE(put_robot_at_angle(mount.x, mount.y + mount.hit_offset_y, r.toward));
        // the aim is the robot's only when the robot is in front
        ASSERT_EQ(r.facing == 0, player_target_x() < mount.x);
        mount.phase = 5;
        mount.base_angle = r.edge;
        update_midboss_part_k32_area2(mount);
        EXPECT_EQ(mount.phase, 6);
        EXPECT_DOUBLE_EQ(mount.base_angle, r.edge);
        o.state = enemy_free;
    }
}

}  // namespace
