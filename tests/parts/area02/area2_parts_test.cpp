// The area-2 part kinds spawned directly on a still owner in stage 5 (area
// 2, stage 1): the launcher's missile hatch and the walker's gun, mirrored
// piece and body.
#include <gtest/gtest.h>

#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;

class Area2Parts : public AreaPartsTest {
protected:
    Area2Parts() : AreaPartsTest(5) {}
    // A part of the kind in the still owner's list 2, not yet updated.
    static EnemyPart& add_part(Enemy& owner, short position, int kind, int frame, EnemyPart* parent)
    {
        return attach_part(owner, 2, position, kind, frame, 0, 0, 0, parent);
    }
    static int missiles()
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) n += h.state != 0 && h.kind == 4;
        return n;
    }
    static int bullets()
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0;
        return n;
    }
};

// The hatch's first countdown is its interval, 16 x 1700 / 1000 x 18 / 10 =
// 48: it attacks on its first frame. It opens a picture every third frame
// (ages 0, 3, ... 18: open on the 19th frame), then its phase climbs from 2
// and a missile leaves on every phase above 16 that is a multiple of the
// beat 6 x 1400 / 1000 x 18 / 10 = 14: phases 28 (frame 46), 42, ... 182
// (frame 200), twelve in all; at 196 (frame 214) it closes.
TEST_F(Area2Parts, HatchOpensAndLaunchesTwelveMissilesUpward)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 21, 0, nullptr);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_EQ(hatch.phase, 1);
    // the next attack waits 48 x 2000 / 1000 x 18 / 10 = 172 frames
    EXPECT_EQ(hatch.interval, 172);
    EXPECT_EQ(hatch.frame, 1);
    run_part(hatch, 17);
    EXPECT_EQ(hatch.frame, 6);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.frame, 7);
    run_part(hatch, 26);
    EXPECT_EQ(missiles(), 0);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(missiles(), 1);
    run_part(hatch, 154);
    EXPECT_EQ(missiles(), 12);
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_DOUBLE_EQ(h.x, owner_x);
        EXPECT_GE(h.angle, 672);   // within 96 of straight up
        EXPECT_LE(h.angle, 864);
    }
    run_part(hatch, 13);
    EXPECT_EQ(hatch.phase, 195);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    run_part(hatch, 30);
    EXPECT_EQ(hatch.frame, 0);    // closed again
    EXPECT_EQ(missiles(), 12);
}

TEST_F(Area2Parts, HatchWaitsWhileTheRobotIsOutOfReach)
{
    // the robot's point 487 px away, the hatch still in view
    player.player_x = 0;
    player.player_y = 0;
    Enemy& owner = live_enemy(440, 210, 100);
    EnemyPart& hatch = add_part(owner, 0, 21, 0, nullptr);
    run_part(hatch, 300);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(missiles(), 0);
    player.player_x = 300;
    player.player_y = 150;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 1);
}

TEST_F(Area2Parts, HatchOfADyingOwnerStaysClosedInItsList)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 21, 0, nullptr);
    update_enemy_part(hatch, 0);
    owner.state = enemy_dying;
    update_enemy_part(hatch, 0);   // the owner's dying reaches the part
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, part_destroyed);
    EXPECT_EQ(hatch.frame, -1);
}

// The gun's first delay 172 x 80 / 100 x 14 / 10 = 191 is past its interval:
// it rises at once, one offset step a frame to -7 (frame 7), then turns
// 16 a frame to 896 (frame 14); its phase climbs from 2 there and the ring
// leaves on phase 24 (frame 36); at phase 40 (frame 52) it sinks again.
TEST_F(Area2Parts, WalkerGunRisesTurnsUpAndFiresOneRing)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 0, 26, 1, nullptr);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 1);
    EXPECT_DOUBLE_EQ(gun.offset_y, -1);
    run_part(gun, 6);
    EXPECT_DOUBLE_EQ(gun.offset_y, -7);
    EXPECT_DOUBLE_EQ(gun.angle, 1008);
    run_part(gun, 7);
    EXPECT_DOUBLE_EQ(gun.angle, 896);
    EXPECT_EQ(gun.phase, 2);
    run_part(gun, 21);
    EXPECT_EQ(bullets(), 0);
    update_enemy_part(gun, 0);
    ASSERT_EQ(bullets(), 16);
    bool angle_seen[16] = {};
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.kind, 0);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.0);
        EXPECT_NEAR(b.speed, 1.0 * 700 * 0.0015, 1e-12);   // speed class 0 (NORMAL 700)
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        EXPECT_GE(b.slot, enemy_bullet_half);   // the upper half preferred
        EXPECT_EQ(b.param, 0);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
        // the muzzle: the gun 7 above the owner, and 8 more
        EXPECT_DOUBLE_EQ(b.x, owner_x);
        EXPECT_DOUBLE_EQ(b.y, owner_y - 15);
        ASSERT_EQ(b.angle % 64, 0);
        angle_seen[b.angle / 64] = true;
    }
    for (bool seen : angle_seen) EXPECT_TRUE(seen);
    run_part(gun, 15);
    EXPECT_EQ(gun.phase, 39);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    // from the next frame it sinks: the offset back to -1 by 1 (6 frames),
    // the angle back to 0 by 8 (16 frames)
    run_part(gun, 15);
    EXPECT_DOUBLE_EQ(gun.offset_y, -1);
    EXPECT_DOUBLE_EQ(gun.angle, 1016);
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.angle, 0);
    EXPECT_EQ(bullets(), 16);
}

TEST_F(Area2Parts, WalkerBodySquashesInTheAirAndItsMirrorFollowsTheParent)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& body = add_part(owner, 0, 26, 0, nullptr);
    EnemyPart& mirrored = add_part(owner, 1, 26, 2, &body);
    owner.airborne = 1;
    update_enemy_part(body, 0);
    update_enemy_part(mirrored, 0);
    EXPECT_DOUBLE_EQ(body.scale_percent, 95);
    run_part(body, 9);
    EXPECT_DOUBLE_EQ(body.scale_percent, 50);
    owner.airborne = 0;
    owner.landing_pause = 12;
    update_enemy_part(body, 0);
    EXPECT_DOUBLE_EQ(body.scale_percent, 55);
    EXPECT_EQ(owner.hit_y_offset, 4);
    body.angle = 100;
    update_enemy_part(mirrored, 0);
    EXPECT_DOUBLE_EQ(mirrored.angle, 924);
}

}  // namespace
