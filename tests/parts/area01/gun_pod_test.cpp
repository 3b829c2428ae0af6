// The area-1 hover pod's gun pod (part kind 21, stage 1) on an owner set
// up by hand: its glow, its one volley and its rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/world/blend_codes.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/parts/area01/area1_guns_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); facing 0 (left)

// ---------------------------------------------------------------- gun pod

// Set up: rough radius 16, countdown 0, its work doubles 0, additive and
// dark; it sits on the owner.
TEST_F(Area1Guns, GunPodStartsDarkOnItsOwner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 6, 10, 256);
    pod.countdown = 40;
    pod.work_d[0] = 3;
    pod.work_d[1] = 3;
    pod.blend_mode = 0;
    pod.blend_value = 200;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 2);
    EXPECT_DOUBLE_EQ(pod.rough_radius, 16);
    EXPECT_EQ(pod.countdown, 1);   // 0, and the driver's step
    EXPECT_DOUBLE_EQ(pod.work_d[0], 0);
    EXPECT_DOUBLE_EQ(pod.work_d[1], 0);
    EXPECT_EQ(pod.blend_mode, blend_additive);
    EXPECT_EQ(pod.blend_value, 0);
    // on the owner as stored (facing 0): 6 right of it and 10 down
    EXPECT_NEAR(pod.x, owner_x + 6, 1e-9);
    EXPECT_NEAR(pod.y, owner_y + 10, 1e-9);
}

// Ordered to fire it glows up by 8 (full on the 32nd frame), the countdown
// held at 0 until then; 32 frames after full glow, three kind-0 shots at
// 1.8 leave along its angle and 96 either side; then phase 2, no more.
TEST_F(Area1Guns, GunPodFiresOneThreeWaySpreadThirtyTwoFramesAfterFullGlow)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 0, 0, 256);
    update_enemy_part(pod, 0);
    pod.phase = 1;
    run_part(pod, 31);
    EXPECT_EQ(pod.blend_value, 248);
    EXPECT_EQ(pod.countdown, 1);
    update_enemy_part(pod, 0);   // 32: full
    EXPECT_EQ(pod.blend_value, 255);
    EXPECT_EQ(pod.countdown, 2);
    run_part(pod, 30);   // 62: the countdown was 31 at its start
    EXPECT_TRUE(bullets_of_kind(0).empty());
    EXPECT_EQ(pod.phase, 1);
    update_enemy_part(pod, 0);   // 63
    EXPECT_EQ(pod.phase, 2);
    auto shots = bullets_of_kind(0);
    ASSERT_EQ(shots.size(), 3u);
    std::vector<int> angles;
    for (const EnemyBullet* b : shots) {
        angles.push_back(b->angle);
        EXPECT_DOUBLE_EQ(b->spawn_speed, 1.8);
        EXPECT_GE(b->slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_NEAR(b->x, owner_x, 1e-6);
        EXPECT_NEAR(b->y, owner_y, 1e-6);
        EXPECT_DOUBLE_EQ(b->view_margin, b->angle == 256 ? 64 : 32) << b->angle;
    }
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{160, 256, 352}));
    run_part(pod, 200);
    EXPECT_EQ(bullets_of_kind(0).size(), 3u);
    EXPECT_EQ(pod.blend_value, 255);
}

// Told to stop (phase 0 or less) it dims by 16 a frame and rests (phase 0)
// once dark: 255 takes 16 frames.
TEST_F(Area1Guns, GunPodDimsBy16AndRestsWhenDark)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& pod = add_part(owner, 2, 0, 21, 0, 0, 0, 256);
    update_enemy_part(pod, 0);
    pod.phase = -1;
    pod.blend_value = 255;
    pod.countdown = 20;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.blend_value, 239);
    EXPECT_EQ(pod.countdown, 1);
    run_part(pod, 14);
    EXPECT_EQ(pod.blend_value, 15);
    EXPECT_EQ(pod.phase, -1);
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.blend_value, 0);
    EXPECT_EQ(pod.phase, 0);
    pod.state = 3;
    update_enemy_part(pod, 0);
    EXPECT_EQ(pod.state, 0);
}

}  // namespace
