// Heavy projectiles: hit points against shots, burning and beams, solid
// enemies, a lobbed bomb's landing, and the blast it leaves.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

class HeavyProjectileTest : public BulletWorld {
protected:
    // A falling bomb (kind 2 of the first set) with 90 hit points, away from the robot.
    HeavyProjectile& drop_bomb(double x, double y)
    {
        HeavyProjectile* h = spawn_heavy_projectile(2, 90, x, y, 0, 0);
        run_projectile_frames(1);
        return *h;
    }

    static void put_shot(int slot, double x, double y, int damage, short burn)
    {
        PlayerShotTable& s = player_shots;
        clear_player_shot(static_cast<short>(slot));
        s.state[slot] = 2;
        s.can_hit[slot] = 1;
        s.damage[slot] = damage;
        s.circle_radius[slot][0] = 4;
        s.ends_on_hit[slot] = 1;
        s.rough_radius[slot] = 8;
        s.burn[slot] = burn;
        s.x[slot] = x;
        s.y[slot] = y;
        player_shot_high_water[0] = static_cast<short>(slot + 1);
    }

    static void put_beam(int slot, double x, double y, double end_x, int damage)
    {
        PlayerShotTable& s = player_shots;
        clear_player_shot(static_cast<short>(slot));
        s.state[slot] = 2;
        s.can_hit[slot] = 1;
        s.beam[slot] = 1;
        s.damage[slot] = damage;
        s.circle_radius[slot][0] = 2;
        s.x[slot] = x;
        s.y[slot] = y;
        s.end_x[slot][1] = end_x;
        s.end_y[slot][1] = y;
        player_shot_high_water[0] = static_cast<short>(slot + 1);
    }

    static int live_bullets_of_kind(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            n += b.state != 0 && b.kind == kind;
        return n;
    }
};

TEST_F(HeavyProjectileTest, ABombTakesTheFallingBombsValuesFromItsParam)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    EXPECT_EQ(bomb.state, 2);
    EXPECT_EQ(bomb.hp, 90);
    EXPECT_EQ(bomb.damage, 1);
    EXPECT_EQ(bomb.hit_radius[0], 3);
    HeavyProjectile* weak = spawn_heavy_projectile(2, 0, 60, 40, 0, 0);
    run_projectile_frames(1);
    EXPECT_EQ(weak->hp, 10);
}

// A shot of 10 with burn 3: 90 - 10, then 6 on each of the next 2 frames.
TEST_F(HeavyProjectileTest, ShotsAndBurningTakeHitPoints)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, bomb.x, bomb.y, 10, 3);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 80);
    EXPECT_EQ(bomb.burn, 3);
    EXPECT_EQ(player_shots.pending_state[3], 3);
    EXPECT_EQ(player_shots.state[3], 3);
    int sparks = 0;
    for (const Effect& e : effect_table)
        sparks += e.state != 0 && e.kind == 14 && e.frame == 6;
    EXPECT_EQ(sparks, 1);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 74);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 68);
    run_projectile_frames(3);
    EXPECT_EQ(bomb.hp, 68);
    EXPECT_EQ(bomb.burn, 0);
}

// The falling bomb's blast has spawn value 66: damage 60 - trunc(-34 x -0.48) = 44.
TEST_F(HeavyProjectileTest, ADestroyedBombBurstsIntoItsBlast)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, bomb.x, bomb.y, 100, 0);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.state, 3);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.state, 0);
    ASSERT_EQ(live_bullets_of_kind(2), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state != 0 && b.kind == 2) {
            EXPECT_EQ(b.damage, 44);
        }
    }
}

// Its explosion throws no debris (bullet kind 15), in either sprite set, and
// its blast (upper half) stands still:
// the first set's small one has none, the second set's medium one is asked
// for none.
TEST_F(HeavyProjectileTest, ADestroyedBombsExplosionThrowsNoDebris)
{
    for (short stage : {1, 9}) {
        SCOPED_TRACE(stage);
        reset_stage_objects();
        stage_id = stage;
        HeavyProjectile& bomb = drop_bomb(100, 40);
        put_shot(3, bomb.x, bomb.y, 100, 0);
        run_projectile_frames(2);
        EXPECT_EQ(bomb.state, 0);
        EXPECT_EQ(live_bullets_of_kind(2), 1);
        EXPECT_EQ(live_bullets_of_kind(15), 0);
        // the blast stands still at the bomb: speed 0, angle 0
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state != 0 && b.kind == 2) {
                EXPECT_EQ(b.spawn_speed, 0);
                EXPECT_EQ(b.spawn_angle, 0);
                EXPECT_EQ(b.vx, 0);
                EXPECT_EQ(b.vy, 0);
                EXPECT_GE(b.slot, enemy_bullet_half);
            }
        }
    }
}

TEST_F(HeavyProjectileTest, ASurvivingProjectileCutsAPlayerBeam)
{
    HeavyProjectile& bomb = drop_bomb(200, 40);
    put_beam(4, 100, 40, 400, 5);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 85);
    // the bomb's circle of 3 widened by the beam's 2
    EXPECT_DOUBLE_EQ(player_shots.end_x[4][1], 195);
    EXPECT_DOUBLE_EQ(player_shots.beam_length[4][1], 95);
}

TEST_F(HeavyProjectileTest, ABeamThatDestroysTheProjectileIsNotCut)
{
    HeavyProjectile& bomb = drop_bomb(200, 40);
    put_beam(4, 100, 40, 400, 90);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.state, 3);
    EXPECT_DOUBLE_EQ(player_shots.end_x[4][1], 400);
}

TEST_F(HeavyProjectileTest, APiercingMissilePassesASolidEnemyAndHurtsIt)
{
    stage_id = 17;   // area 5: kind 5 is the aiming missile, piercing with 9999
    Enemy& block = enemy_table[20];
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = 1;
    block.collision_class = 2;
    block.hp = 100000;
    block.rough_radius = 32;
    block.hit_radius[0] = 10;
    block.x = 150;
    block.y = 112;
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;

    HeavyProjectile* missile = spawn_heavy_projectile(5, 0, 100, 112, 0, 0);
    run_projectile_frames(1);
    missile->phase = 2;   // straight on, as after its aim
    missile->vx = 3;
    missile->vy = 0;
    run_projectile_frames(30);
    EXPECT_EQ(missile->state, 2);
    EXPECT_GT(missile->x, 166);
    EXPECT_LT(block.hp, 100000);
    EXPECT_EQ((100000 - block.hp) % 9999, 0);
}

TEST_F(HeavyProjectileTest, ABombEndsOnASolidEnemyAndHurtsIt)
{
    Enemy& block = enemy_table[20];
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = 1;
    block.collision_class = 2;
    block.hp = 1000;
    block.rough_radius = 32;
    block.hit_radius[0] = 10;
    block.x = 100;
    block.y = 60;
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;
    HeavyProjectile& bomb = drop_bomb(100, 40);
    for (int f = 0; f < 100 && bomb.state == 2; ++f)
        run_projectile_frames(1);
    ASSERT_EQ(bomb.state, 3);
    EXPECT_EQ(block.hp, 1000 - 1);
    // then its blast (44 a frame) hurts the enemy on every frame of contact
    run_projectile_frames(40);
    EXPECT_EQ(bomb.state, 0);
    EXPECT_LT(block.hp, 999);
    EXPECT_EQ((999 - block.hp) % 44, 0);
}

// The dropped bomb (kind 3) with vx 2: after k frames of flight x = 100 + 2k,
// y = 50 + g k (k - 1) / 2 with g the single-precision 0.09. Its circle (2 px
// for the terrain) meets the floor at y 160 in flight frame 50 (y would be
// 160.25), and it stays where flight frame 49 left it.
TEST_F(HeavyProjectileTest, ADroppedBombFallsUnderGravityToTheFloor)
{
    const double g = 0.09000000357627869;
    for (int c = 0; c < 100; ++c)
        wall(c, 10, 10, 0);
    HeavyProjectile* bomb = spawn_heavy_projectile(3, 0, 100, 50, 0, 2.0);
    run_projectile_frames(1);
    ASSERT_EQ(bomb->state, 2);
    run_projectile_frames(20);
    EXPECT_DOUBLE_EQ(bomb->x, 140);
    EXPECT_NEAR(bomb->y, 50 + g * 20 * 19 / 2, 1e-9);
    run_projectile_frames(29);
    EXPECT_EQ(bomb->state, 2);
    run_projectile_frames(1);
    EXPECT_EQ(bomb->state, 3);
    EXPECT_DOUBLE_EQ(bomb->x, 198);
    EXPECT_NEAR(bomb->y, 50 + g * 49 * 48 / 2, 1e-9);
    run_projectile_frames(1);
    EXPECT_EQ(bomb->state, 0);
    // the default blast where it burst
    ASSERT_EQ(live_bullets_of_kind(2), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 2)
            continue;
        EXPECT_DOUBLE_EQ(b.x, 198);
        EXPECT_EQ(b.damage, 60);
        EXPECT_EQ(b.hit_radius[0], 38);
    }
}

TEST_F(HeavyProjectileTest, TouchingTheRobotHurtsItAndEndsTheProjectile)
{
    // circles 3 + 8 apart by 7
    HeavyProjectile& bomb = drop_bomb(224, 105);
    run_projectile_frames(1);
    // 1 for the contact, and the bomb's blast (44) bursts on the robot in the
    // same frame, inside the hit window the contact opened: 44 - 1 + 1 / 4
    EXPECT_EQ(robot_hp(), 1000 - 1 - 43);
    EXPECT_EQ(bomb.state, 0);
}

// Shots of both bands are tested: one in the upper band (from slot 100),
// below that band's mark, hits as well.
TEST_F(HeavyProjectileTest, AShotInTheUpperBandHitsToo)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(120, bomb.x, bomb.y, 10, 0);
    player_shot_high_water[0] = 0;
    player_shot_high_water[1] = 121;
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 80);
    EXPECT_EQ(player_shots.state[120], 3);
    clear_player_shot(120);
    player_shot_high_water[1] = 100;
}

// The contact hurts only a robot with hit points, by a damage of 0 or more;
// otherwise the projectile flies on.
TEST_F(HeavyProjectileTest, TouchingTheRobotNeedsItsHitPointsAndADamageOf0OrMore)
{
    const struct {
        int robot_hp;
        int damage;
        short state;
    } cases[] = {{1000, 1, 0}, {0, 1, 2}, {1000, -1, 2}, {1000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.robot_hp << " " << c.damage);
        reset_stage_objects();
        run.robot_hp[0] = c.robot_hp;
        player.hit_recovery_timer = 0;
        HeavyProjectile& bomb = drop_bomb(224, 105);
        bomb.damage = c.damage;
        run_projectile_frames(1);
        EXPECT_EQ(bomb.state, c.state);
    }
}

// Burning, its glow rises by 8 a frame up to 255 exactly: 248 after 31
// frames, 255 after 32.
TEST_F(HeavyProjectileTest, ItsBurnGlowRisesBy8To255)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    bomb.hp = 1000;
    bomb.burn = 40;
    run_projectile_frames(1);
    EXPECT_EQ(bomb.burn_glow, 8);
    run_projectile_frames(30);
    EXPECT_EQ(bomb.burn_glow, 248);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.burn_glow, 255);
    EXPECT_EQ(bomb.hp, 1000 - 32 * 6);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.burn_glow, 255);
}

TEST_F(HeavyProjectileTest, ProjectilesOfAKindWithoutAMemberHoldTheirSlot)
{
    HeavyProjectile* h = spawn_heavy_projectile(6, 0, 100, 40, 0, 0);
    run_projectile_frames(10);
    EXPECT_EQ(h->state, 1);
    EXPECT_EQ(heavy_projectile_high_water[1], 65);
}

}  // namespace

namespace {

TEST_F(HeavyProjectileTest, ASeekingShotThatMissesIsOfferedTheProjectile)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, 300, 150, 10, 0);
    player_shots.seek_mode[3] = 1;  // takes the first point offered
    player_shots.counter[3] = 1;   // homing shots look on odd counts
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 90);
    EXPECT_EQ(player_shots.seek_x[3], bomb.x);
    EXPECT_EQ(player_shots.seek_y[3], bomb.y);
}

// The aiming missile of area 5 starts at s0 = k4 x 2.4 x 0.0015 (k4 the
// balance table's fifth entry for the difficulty: 700, 800, 800, 900, 1000),
// brakes by s0 / 32 and later shoots off at 2 s0.
struct AimingMissileCase {
    short difficulty;
    double speed;
};

const AimingMissileCase aiming_missile_cases[] = {
    {0, 2.52}, {1, 2.88}, {2, 2.88}, {3, 3.24}, {4, 3.6},
};

class AimingMissileTest : public HeavyProjectileTest, public ::testing::WithParamInterface<AimingMissileCase> {};

TEST_P(AimingMissileTest, TheAimingMissilesSpeedsFollowTheBalanceTable)
{
    const AimingMissileCase& c = GetParam();
    stage_id = 17;
    difficulty = c.difficulty;
    HeavyProjectile* missile = spawn_heavy_projectile(5, 0, 100, 60, 0, 0);
    ASSERT_NE(missile, nullptr);
    run_projectile_frames(1);
    EXPECT_NEAR(missile->speed, c.speed, 1e-9);
    EXPECT_NEAR(missile->work1, c.speed / 32, 1e-9);
    EXPECT_NEAR(missile->work2, 2 * c.speed, 1e-9);
    EXPECT_EQ(missile->hp, 160);
    EXPECT_EQ(missile->damage, 78);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, AimingMissileTest, ::testing::ValuesIn(aiming_missile_cases));

// The homing missile (kind 0) starts with 10 hit points, still, at picture
// 0, its turn rate and phase at 0.
TEST_F(HeavyProjectileTest, AHomingMissileStartsStillAtPicture0)
{
    for (short stage : {1, 9}) {
        SCOPED_TRACE(stage);
        stage_id = stage;
        difficulty = 1;
        HeavyProjectile* missile = spawn_heavy_projectile(0, 0, 100, 60, 0, 0);
        ASSERT_NE(missile, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(missile->hp, 10);
        EXPECT_EQ(missile->anim_frame, 0);
        EXPECT_EQ(missile->param, 0);
        EXPECT_EQ(missile->spawn_value, 0);
        missile->state = 0;
    }
}

// A dropped bomb's blast takes a view margin of 0: a bomb that bursts a
// whole screen pixel outside the view (x truncated toward 0) leaves no blast
// (the explosion still happens).
TEST_F(HeavyProjectileTest, ADroppedBombOutsideTheViewLeavesNoBlast)
{
    const struct {
        double x;
        int blasts;
    } cases[] = {{10, 1}, {-0.5, 1}, {-1.5, 0}, {449.5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        for (EnemyBullet& b : enemy_bullet_table)
            b.state = 0;
        HeavyProjectile* bomb = spawn_heavy_projectile(3, 0, 100, 50, 0, 2.0);
        ASSERT_NE(bomb, nullptr);
        run_projectile_frames(1);
        bomb->x = c.x;
        bomb->state = 3;
        run_projectile_frames(1);
        EXPECT_EQ(bomb->state, 0);
        EXPECT_EQ(live_bullets_of_kind(2), c.blasts);
    }
}

}  // namespace

namespace {

// A shot that goes on through what it hits tests all its circles; its
// damage is weighed by the first circle that touched (here circle 0, x 1.0,
// not circle 1, x 0.5).
TEST_F(HeavyProjectileTest, APassingShotsDamageIsWeighedByItsFirstTouchingCircle)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, bomb.x, bomb.y, 20, 0);
    PlayerShotTable& s = player_shots;
    s.ends_on_hit[3] = 0;
    s.circle_radius[3][1] = 4;
    s.circle_offset_x[3][1] = 2;
    s.circle_multiplier[3][0] = 1.0;
    s.circle_multiplier[3][1] = 0.5;
    s.circle_radius[3][2] = 0;
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, 90 - 20);
    EXPECT_EQ(s.state[3], 2);
}

}  // namespace
