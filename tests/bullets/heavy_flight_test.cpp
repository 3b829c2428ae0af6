// The flight of heavy projectiles: the aiming missile's columns, rest and
// shot, the falling bomb's fall.
#include <gtest/gtest.h>

#include <cmath>

#include "bullet_world.h"
#include "core/geometry/angles.h"
#include "core/effects/effect.h"
#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

class HeavyFlightTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }
};

// Columns: a step every third frame (counter 3, 6, ...), 4 and above 7
// becoming 5: 0 1 2 3 5 6 7 5 ...
TEST_F(HeavyFlightTest, TheAimingMissilesColumnsSkip4)
{
    stage_id = 17;
    HeavyProjectile* h = spawn_heavy_projectile(5, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    const int expected[][2] = {{1, 0}, {3, 0}, {4, 1}, {7, 2}, {10, 3}, {12, 3}, {13, 5}, {16, 6}, {19, 7}, {22, 5}};
    int done = 0;
    for (const auto& e : expected) {
        run_projectile_frames(e[0] - done);
        done = e[0];
        ASSERT_EQ(h->phase, 0) << "frame " << e[0];
        EXPECT_EQ(h->anim_frame, e[1]) << "frame " << e[0];
    }
}

// Once stopped it shows column 4 while it aims, for (p + 4) x 16 frames,
// then flies at twice its start speed along its picture angle.
TEST_F(HeavyFlightTest, TheAimingMissileRestsItsAimingTimeThenShoots)
{
    difficulty = 4;
    const double s0 = 1000 * 2.4 * 0.0015;
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        reset_stage_objects();
        stage_id = 17;
        HeavyProjectile* h = spawn_heavy_projectile(5, p, 100, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        for (int f = 0; f < 200 && h->phase == 0; ++f)
            run_projectile_frames(1);
        ASSERT_EQ(h->phase, 1);
        EXPECT_EQ(h->speed, 0);
        EXPECT_EQ(h->counter, 0);
        int aiming = (p + 4) * 16;
        for (int k = 1; k < aiming; ++k) {
            run_projectile_frames(1);
            ASSERT_EQ(h->phase, 1) << k;
            EXPECT_EQ(h->anim_frame, 4) << k;
            EXPECT_EQ(h->counter, k);
        }
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, 2);
        EXPECT_NEAR(h->speed, 2 * s0, 1e-12);
        EXPECT_NEAR(h->vx, std::cos(h->sprite_angle * 2 * 3.141592653589793 / 1024) * 2 * s0, 1e-3);
        double x = h->x;
        run_projectile_frames(1);
        EXPECT_NEAR(h->x, x + h->vx, 1e-9);
    }
    difficulty = 1;
}

// It brakes from a distance of 24 on: at speed s0 a frame, the fourth
// flight frame has flown 4 s0 >= 24 only when s0 >= 6; at ULTRA (3.6) the
// seventh (25.2) brakes first.
TEST_F(HeavyFlightTest, TheAimingMissileBrakesFrom24)
{
    difficulty = 4;
    stage_id = 17;
    const double s0 = 1000 * 2.4 * 0.0015;
    HeavyProjectile* h = spawn_heavy_projectile(5, 0, 100, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(7);
    EXPECT_NEAR(h->speed, s0, 1e-12);
    EXPECT_NEAR(h->x, 100 + 6 * s0, 1e-9);
    run_projectile_frames(1);
    EXPECT_NEAR(h->speed, s0 - s0 / 32, 1e-12);
    EXPECT_NEAR(h->x, 100 + 7 * s0, 1e-9);
    difficulty = 1;
}

}  // namespace

namespace {

// An energy ball ends in a particle of kind 2 (kind 4) or 3 (kind 5).
TEST_F(HeavyFlightTest, AnEnergyBallEndsInItsParticle)
{
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        reset_stage_objects();
        stage_id = 13;
        HeavyProjectile* h = spawn_heavy_projectile(kind, 0, 200, 60, 0, 1.0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(2);
        h->state = 3;
        double x = h->x;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state, 0);
        int found = 0;
        for (int i = 0; i < effect_capacity; ++i) {
            const Effect& e = effect_table[i];
            if (e.state == 0 || e.kind != (kind == 4 ? 2 : 3) || e.x != x)
                continue;
            ++found;
            // still, full size, on layer 0, where the ball was
            EXPECT_EQ(e.y, 60);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.speed, 0);
            EXPECT_EQ(e.scale, 1.0);
            EXPECT_LT(i, effect_layer_end[0]);
        }
        EXPECT_EQ(found, 1);
    }
}

// It flies straight along its spawn angle at its spawn speed (the spawn
// value), from its second frame; its picture cycle starts at 0 whatever
// the record held.
TEST_F(HeavyFlightTest, AnEnergyBallFliesStraightAlongItsAngle)
{
    const struct {
        int kind;
        double angle;
        double dx;   // per frame at speed 2
        double dy;
    } cases[] = {{4, 256, 0, 2}, {5, 768, 0, -2}, {4, 512, -2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.angle);
        reset_stage_objects();
        stage_id = 13;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 200, 100, c.angle, 2.0);
        ASSERT_NE(h, nullptr);
        h->counter = 3;
        run_projectile_frames(1);
        EXPECT_EQ(h->counter, 0);
        run_projectile_frames(5);
        ASSERT_EQ(h->state, 2);
        EXPECT_NEAR(h->x, 200 + 5 * c.dx, 1e-9);
        EXPECT_NEAR(h->y, 100 + 5 * c.dy, 1e-9);
    }
}

// Its picture: column = cycle + 4 x growth; growth +1 on even frames up to
// 3, the cycle +1 every third frame.
TEST_F(HeavyFlightTest, AnEnergyBallSwellsWhileItFlies)
{
    stage_id = 13;
    HeavyProjectile* h = spawn_heavy_projectile(4, 0, 100, 60, 0, 2.0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    EXPECT_EQ(h->speed, 2.0);
    // frame n sees counter n - 1 and shows the growth and cycle counted
    // before it: growth 1 after counter 2, 2 after 4, 3 after 6; the cycle
    // 1 after counter 3, 2 after 6, 3 after 9
    const int expected[][2] = {{2, 0}, {3, 0}, {4, 4}, {5, 5}, {6, 9}, {7, 9}, {8, 14}, {11, 15}};
    int done = 1;
    for (const auto& e : expected) {
        run_projectile_frames(e[0] - done);
        done = e[0];
        EXPECT_EQ(h->anim_frame, e[1]) << "frame " << e[0];
    }
    EXPECT_NEAR(h->x, 100 + 2.0 * 10, 1e-9);
}

}  // namespace

namespace {

// The homing missiles' columns: a step every third frame, 4-7 (set 1 and
// 2) or 0-7 (area 3).
TEST_F(HeavyFlightTest, HomingMissilesStepAColumnEveryThirdFrame)
{
    const struct {
        short stage;
        int kind;
        int loop_from;
    } cases[] = {{1, 0, 4}, {9, 0, 4}, {9, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " " << c.kind);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        int column = 0;
        for (int n = 2; n <= 30; ++n) {
            run_projectile_frames(1);
            if ((n - 1) % 3 == 0 && ++column > 7)
                column = c.loop_from;
            ASSERT_EQ(h->anim_frame, column) << "frame " << n;
        }
    }
}

}  // namespace

namespace {

// A still falling bomb (set 1, kind 2, 90 hit points from its param) well
// away from the robot, flying.
HeavyProjectile& still_bomb(double x, double y, int hp)
{
    stage_id = 1;
    HeavyProjectile* h = spawn_heavy_projectile(2, hp, x, y, 0, 0);
    EXPECT_NE(h, nullptr);
    update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
    EXPECT_EQ(h->state, 2);
    return *h;
}

// Burning: b frames of burn cost 6 hit points on each of the next b - 1
// frames, the glow rising by 8; a projectile of class 1 does not burn.
TEST_F(HeavyFlightTest, ABurningProjectileLosesSixAFrame)
{
    const struct {
        short burn;
        int hp;
        short collision_class;
        int hp_after;
        short state_after;
    } cases[] = {{5, 90, 2, 90 - 24, 2}, {1, 90, 2, 90, 2}, {5, 12, 2, 0, 3}, {5, 90, 1, 90, 2}, {3, 90, 3, 78, 2},
                 // without hit points above 0 the burn is put out at once
                 {3, 0, 2, 0, 2}, {3, -1, 2, -1, 2}, {3, 1, 2, -5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.burn << " " << c.hp << " " << c.collision_class);
        reset_stage_objects();
        HeavyProjectile& h = still_bomb(300, 30, c.hp);
        h.hp = c.hp;
        h.vy = 0;
        h.spawn_value = 0;
        h.collision_class = c.collision_class;
        h.burn = c.burn;
        for (int f = 0; f < c.burn + 1 && h.state == 2; ++f) {
            h.vy = 0;
            update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
            if (f == 0 && c.collision_class >= 2 && c.burn > 1 && c.hp > 6) {
                EXPECT_EQ(h.burn_glow, 8);
            }
        }
        EXPECT_EQ(h.hp, c.hp_after);
        EXPECT_EQ(h.state, c.state_after);
        if (c.state_after == 2) {
            EXPECT_EQ(h.burn, 0);
            EXPECT_EQ(h.burn_glow, 0);
        }
    }
}

// Below the master enemy's y (the liquid line) a projectile loses 10 a
// frame.
TEST_F(HeavyFlightTest, BelowTheLiquidLineAProjectileLosesTen)
{
    const struct {
        int master;
        double line;
        int hp;
        int hp_after;
        short state_after;
    } cases[] = {{4, 20, 90, 80, 2}, {4, 40, 90, 90, 2}, {-1, 20, 90, 90, 2}, {4, 20, 10, 0, 3}, {4, 20, 11, 1, 2},
                 // 0 hit points still sink (to -10); a negative value cannot be damaged
                 {4, 20, 0, -10, 3}, {4, 20, -1, -1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.line << " " << c.hp);
        reset_stage_objects();
        HeavyProjectile& h = still_bomb(300, 30, c.hp);
        h.hp = c.hp;
        h.vy = 0;
        master_enemy_index = static_cast<short>(c.master);
        enemy_table[4].y = c.line;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        master_enemy_index = -1;
        EXPECT_EQ(h.hp, c.hp_after);
        EXPECT_EQ(h.state, c.state_after);
    }
}

// With both margins 0 or more a projectile more than its cull margin off
// the map is freed, even inside its view margin.
TEST_F(HeavyFlightTest, AProjectileOffTheMapIsFreed)
{
    const struct {
        double x;
        double y;
        bool kept;
    } cases[] = {{200, -15, true}, {200, -17, false}, {-14, 100, true}, {-18, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_stage_objects();
        stage_id = 29;
        // a floating mine: view margin 1024, cull margin 16; it rises
        HeavyProjectile* h = spawn_heavy_projectile(4, 0, 200, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        // sinking: x = base + amplitude x sin(sway), the amplitude from 0
        h->x = c.x;
        h->work1 = c.x;
        h->spawn_value = 0;
        h->y = c.y;
        h->vx = h->vy = 0;
        h->work2 = 0;
        h->phase = 1;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state != 0, c.kept);
    }
}

// The robot is hurt by contact only when it is in play, not changing, with
// hit points and no field, and the projectile is of class 1 or 2 and its
// damage 0 or more.
TEST_F(HeavyFlightTest, OnlyAProjectileOfClass1Or2HurtsARobotInPlay)
{
    const struct {
        const char* name;
        short collision_class;
        int damage;
        int scripted;
        short switching;
        short field;
        bool hurt;
    } cases[] = {{"class 2", 2, 5, 0, 0, -1, true},      {"class 1", 1, 5, 0, 0, -1, true},
                 {"class 3", 3, 5, 0, 0, -1, false},     {"class 0", 0, 5, 0, 0, -1, false},
                 {"damage 0", 2, 0, 0, 0, -1, true},     {"negative damage", 2, -1, 0, 0, -1, false},
                 {"scripted", 2, 5, 1, 0, -1, false},    {"changing", 2, 5, 0, 3, -1, false},
                 {"energy field", 2, 5, 0, 0, 7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        player.destroyed_timer = 0;
        run.robot_hp[0] = 1000;
        player.hit_recovery_timer = 0;
        HeavyProjectile& h = still_bomb(300, 30, 90);
        h.collision_class = c.collision_class;
        h.damage = c.damage;
        h.x = 224;
        h.y = 112;
        h.vy = 0;
        scripted_input = c.scripted;
        player.switching = c.switching;
        player.energy_field_slot = c.field;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        scripted_input = 0;
        player.switching = 0;
        player.energy_field_slot = -1;
        EXPECT_EQ(h.state != 2, c.hurt);
        EXPECT_EQ(player.hit_recovery_timer, c.hurt ? 32 : 0);
        player.destroyed_timer = 1;
    }
}

}  // namespace

namespace {

// Either field of the player, in any slot from 0 on, keeps the robot from
// contact.
TEST_F(HeavyFlightTest, EitherFieldOfThePlayerKeepsTheRobotFromContact)
{
    const struct {
        short energy;
        short arrival;
        bool hurt;
    } cases[] = {{-1, -1, true}, {0, -1, false}, {-1, 0, false}, {5, -1, false}, {-1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.energy << " " << c.arrival);
        reset_stage_objects();
        player.destroyed_timer = 0;
        run.robot_hp[0] = 1000;
        player.hit_recovery_timer = 0;
        HeavyProjectile& h = still_bomb(300, 30, 90);
        h.x = 224;
        h.y = 112;
        h.vy = 0;
        player.energy_field_slot = c.energy;
        player.arrival_field_slot = c.arrival;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        player.energy_field_slot = -1;
        player.arrival_field_slot = -1;
        player.destroyed_timer = 1;
        EXPECT_EQ(h.state != 2, c.hurt);
        EXPECT_EQ(run.robot_hp[0] < 1000, c.hurt);
    }
}

// The diving missile (view margin -1, never removed by the view) frees
// itself at 16 x map height + 24 or lower.
TEST_F(HeavyFlightTest, TheDivingMissileIsFreedBelowTheMap)
{
    const struct {
        double y;
        bool kept;
    } cases[] = {{823, true}, {824, false}, {900, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        reset_stage_objects();
        stage_id = 30;
        HeavyProjectile* h = spawn_heavy_projectile(7, 0, 200, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->speed = 0;
        h->phase = 2;
        h->y = c.y;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state != 0, c.kept);
    }
}

}  // namespace

namespace {

// The turn rate of the homing missiles climbs by its step from 0: m / 16
// for both sets (m = 6.4 x 1000 / k2), m / 128 in areas 3 and 6 (m = 12.0
// x 1000 / k2); on NORMAL k2 is 1400.
TEST_F(HeavyFlightTest, HomingMissilesClimbByTheirStep)
{
    const struct {
        short stage;
        int kind;
        double step;
    } cases[] = {{1, 0, 6.4 * 1000 / 1400 / 16}, {9, 0, 6.4 * 1000 / 1400 / 16}, {9, 4, 12.0 * 1000 / 1400 / 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << " kind " << c.kind);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(h->spawn_value, 0);
        run_projectile_frames(1);
        EXPECT_NEAR(h->spawn_value, c.step, 1e-12);
        run_projectile_frames(1);
        EXPECT_NEAR(h->spawn_value, 2 * c.step, 1e-12);
    }
}

}  // namespace

namespace {

// Edges, all strict: the liquid line hurts only below the master enemy's y;
// the falling bomb is freed only below 16 x map height + 16; a projectile
// exactly at its cull margin off the map stays.
TEST_F(HeavyFlightTest, TheLiquidLineAndTheMapEdgesAreStrict)
{
    // the liquid line at the bomb's own height
    HeavyProjectile& h = still_bomb(300, 30, 90);
    h.vy = 0;
    h.spawn_value = 0;
    master_enemy_index = 4;
    enemy_table[4].y = 30;
    update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
    master_enemy_index = -1;
    EXPECT_EQ(h.hp, 90);

    // the falling bomb at exactly 816, and just below
    for (double y : {816.0, 816.5}) {
        SCOPED_TRACE(y);
        reset_stage_objects();
        HeavyProjectile& bomb = still_bomb(300, 30, 90);
        bomb.y = y;
        bomb.vy = 0;
        bomb.spawn_value = 0;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(bomb.state != 0, y == 816.0);
    }
}

// A floating mine exactly at its cull margin (16) past an edge of the map
// stays; the removal is strict on every side.
TEST_F(HeavyFlightTest, AProjectileAtItsCullMarginOffTheMapStays)
{
    const struct {
        double x;
        double y;
    } cases[] = {{200, -16}, {-16, 100}, {1616, 100}, {200, 816}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_stage_objects();
        stage_id = 29;
        HeavyProjectile* m = spawn_heavy_projectile(4, 0, 200, 100, 0, 0);
        ASSERT_NE(m, nullptr);
        run_projectile_frames(1);
        m->x = c.x;
        m->work1 = c.x;
        m->spawn_value = 0;
        m->y = c.y;
        // sinking with vy rising from -0.01 to 0 this frame: it stays put
        m->vx = 0;
        m->vy = -0.01;
        m->work2 = 0;
        m->phase = 1;
        m->counter = 0;   // sway phase 0: no sway this frame
        // the view over the right edge for that case
        scroll_x = c.x > 1000 ? -1200 : 0;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        scroll_x = 0;
        EXPECT_NE(m->state, 0);
    }
}

// The diving missile, ended, leaves its blast and is freed.
TEST_F(HeavyFlightTest, AnEndedDivingMissileIsFreed)
{
    stage_id = 30;
    HeavyProjectile* h = spawn_heavy_projectile(7, 0, 200, 100, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    h->state = 3;
    update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
    EXPECT_EQ(h->state, 0);
    int blasts = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        blasts += b.state != 0 && b.kind == 2;
    EXPECT_EQ(blasts, 1);
}

}  // namespace

namespace {

// Aiming, the missile turns toward the aim point (below it: the angle a to
// the robot) by at most 16 a frame, its picture angle the whole heading;
// once shot off it flies on by its velocity.
TEST_F(HeavyFlightTest, TheAimingMissileTurnsBy16AndFliesOnItsVelocity)
{
    const double a = angle_to_point(224, 60, 224, 112);
    ASSERT_GT(a, 240);
    ASSERT_LT(a, 272);
    const struct {
        double angle;
        double after;
    } cases[] = {{0, 16}, {a - 6, a}, {512, 496}, {a - 16, a}, {a - 16.5, a - 0.5}, {1020, 12}, {a + 17, a + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        reset_stage_objects();
        stage_id = 17;
        HeavyProjectile* h = spawn_heavy_projectile(5, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->phase = 1;
        h->speed = 0;
        h->counter = 0;
        h->angle = c.angle;
        run_projectile_frames(1);
        EXPECT_EQ(h->phase, 1);
        EXPECT_EQ(h->angle, c.after);
        EXPECT_EQ(h->sprite_angle, static_cast<short>(c.after));
        EXPECT_EQ(h->anim_frame, 4);
        EXPECT_EQ(h->x, 224);
        EXPECT_EQ(h->y, 60);
    }
    reset_stage_objects();
    stage_id = 17;
    HeavyProjectile* h = spawn_heavy_projectile(5, 0, 224, 60, 0, 0);
    ASSERT_NE(h, nullptr);
    run_projectile_frames(1);
    h->phase = 2;
    h->vx = 1.5;
    h->vy = -0.5;
    run_projectile_frames(2);
    EXPECT_EQ(h->x, 227);
    EXPECT_EQ(h->y, 59);
}

}  // namespace

namespace {

// Every kind ends in the explosion of its table, on effect layer 1: the
// small one of the first set (core particle kind 3), the medium one of the
// second (core 12) or the second set's small one (core 15).
TEST_F(HeavyFlightTest, EveryKindEndsInItsExplosionOnLayer1)
{
    const struct {
        const char* name;
        short stage;
        int kind;
        int core;
    } cases[] = {
        {"homing missile, set 1", 1, 0, 3},   {"homing missile, set 2", 9, 0, 12}, {"homing missile, area 3", 9, 4, 15},
        {"zig-zag, set 1", 1, 1, 3},          {"zig-zag, set 2", 9, 1, 12},        {"zig-zag, area 5", 17, 4, 3},
        {"falling bomb, set 1", 1, 2, 3},     {"falling bomb, set 2", 9, 2, 12},   {"dropped bomb, set 1", 1, 3, 3},
        {"dropped bomb, set 2", 9, 3, 12},    {"lava ball", 5, 4, 3},              {"aiming missile", 17, 5, 3},
        {"floating mine, extra area", 29, 4, 3}, {"floating mine, area 2", 8, 7, 3}, {"diving missile", 30, 7, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        stage_id = c.stage;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 200, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        ASSERT_EQ(h->state, 2);
        for (Effect& e : effect_table)
            e.state = 0;
        h->state = 3;
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state, 0);
        int cores = 0;
        int in_layer_1 = 0;
        int elsewhere = 0;
        for (int layer = 0; layer < 3; ++layer) {
            for (int i = effect_layer_start[layer]; i < effect_layer_end[layer]; ++i) {
                const Effect& e = effect_table[i];
                if (e.state == 0)
                    continue;
                if (layer != 1) {
                    ++elsewhere;
                    continue;
                }
                ++in_layer_1;
                // the rings' particles are the decelerating variants
                cores += e.kind == c.core && e.decelerating == 0;
            }
        }
        EXPECT_EQ(cores, 1);
        EXPECT_EQ(in_layer_1, c.core == 12 ? 9 : 8);
        EXPECT_EQ(elsewhere, 0);
    }
}

}  // namespace

namespace {

// The falling bomb moves by its vy and only then gains its gravity, balance
// entry 5 x 0.09 (single precision) x 0.0015 (NORMAL 900, ULTRA 1000): after
// n flying frames vy = n g and it has fallen g n (n - 1) / 2, x unchanged.
TEST_F(HeavyFlightTest, TheFallingBombFallsByItsBalanceScaledGravity)
{
    const struct {
        int difficulty;
        double entry;
    } cases[] = {{1, 900}, {4, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.difficulty);
        reset_stage_objects();
        difficulty = c.difficulty;
        HeavyProjectile& h = still_bomb(300, 30, 90);
        const double g = c.entry * 0.09000000357627869 * 0.0015;
        const int frames[] = {1, 2, 5};
        int done = 0;
        for (int n : frames) {
            for (; done < n; ++done)
                update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
            ASSERT_EQ(h.state, 2) << n;
            EXPECT_NEAR(h.vy, n * g, 1e-12) << n;
            EXPECT_NEAR(h.y, 30 + g * n * (n - 1) / 2, 1e-12) << n;
            EXPECT_EQ(h.x, 300) << n;
        }
    }
}

}  // namespace
