// The head of the area flyer (part kind 22, frame 5): once the gun hands it
// a shot it aims, holds, fires one kind-17 bullet on phase 50 and is idle
// again five phases later. The shot leaves the muzzle 21 along the barrel
// and 10 to its side.
#include <gtest/gtest.h>

#include <cmath>

#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class FlyerHead : public OppositionTest {};

TEST_F(FlyerHead, FiresOnceOnPhase50AndRestsFivePhasesLater)
{
    difficulty = 4;  // the area-1 head fires only at the top difficulty
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    Enemy& e = live_enemy(player.player_x + 120, player.player_y - 40, 100);
    e.facing = 0;
    int slot = spawn_enemy_part(4, 22, 0, -20, 0, &e, nullptr, 5);
    ASSERT_GE(slot, 0);
    e.part_list_2[4] = static_cast<short>(slot);
    e.part_count_2 = 5;
    EnemyPart& head = enemy_part_table[slot];
    update_enemy(e, 0);
    ASSERT_EQ(head.state, 2);
    head.phase = 1;  // as the gun hands the head its turn
    int shot_phase = -1, rest_after = -1;
    double head_x = 0, head_y = 0, shot_recoil = -1;
    for (int f = 0; f < 100 && rest_after < 0; ++f) {
        update_enemy(e, 0);
        if (shot_phase < 0 && live_bullets_of_kind(17) > 0) {
            shot_phase = head.phase;
            head_x = head.x;
            head_y = head.y + head.hit_offset_y;
            shot_recoil = head.recoil;
        }
        if (shot_phase > 0 && head.phase == 0) rest_after = f;
    }
    EXPECT_EQ(shot_phase, 50);
    EXPECT_DOUBLE_EQ(shot_recoil, 7.5);   // 8, faded once by the driver
    ASSERT_EQ(live_bullets_of_kind(17), 1);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0) {
            EXPECT_DOUBLE_EQ(b.spawn_speed, 2.8);
            // the muzzle is 21 along the barrel and 10 to its side
            EXPECT_NEAR(std::hypot(b.spawn_x - head_x, b.spawn_y - head_y), std::hypot(21.0, 10.0), 0.05);
        }
    EXPECT_EQ(rest_after, 53);  // phases 2..50 took frames 0..48; 55 comes on frame 53
}

}  // namespace
