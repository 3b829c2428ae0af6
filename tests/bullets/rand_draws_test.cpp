// The draws of rand the bullet and projectile kinds make, in their order,
// and the wipes, counters and blasts around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_sys.h"

namespace {

class RandDrawsTest : public BulletWorld {
protected:
    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
    }

    // The next n draws of rand after seeding with s; the seed is set again.
    static std::array<int, 4> draws_after(unsigned s)
    {
        sys_srand(s);
        std::array<int, 4> d{};
        for (int& v : d)
            v = sys_rand();
        sys_srand(s);
        return d;
    }

    static int live_of_kind(int kind)
    {
        int n = 0;
        for (const EnemyBullet& o : enemy_bullet_table)
            n += o.state != 0 && o.kind == kind;
        return n;
    }
};

// The diving missile draws its speed, then its level-flight time, then its
// climb factor.
TEST_F(RandDrawsTest, TheDivingMissileDrawsSpeedLevelTimeAndClimb)
{
    for (unsigned seed : {3u, 11u, 4242u}) {
        SCOPED_TRACE(seed);
        reset_stage_objects();
        stage_id = 30;
        std::array<int, 4> d = draws_after(seed);
        HeavyProjectile* h = spawn_heavy_projectile(7, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_NEAR(h->speed, 2.4 + (d[0] % 10000) * 1.6 / 10000, 1e-12);
        EXPECT_EQ(h->counter, d[1] % 101 - 20);
        EXPECT_EQ(h->work_angle, d[2] % 11 - 2);
    }
}

// The lava ball draws its picture angle, its column, then its speed.
TEST_F(RandDrawsTest, TheLavaBallDrawsAngleColumnAndSpeed)
{
    // 4242's first draw is above 1023
    for (unsigned seed : {5u, 99u, 4242u}) {
        SCOPED_TRACE(seed);
        reset_stage_objects();
        stage_id = 5;
        std::array<int, 4> d = draws_after(seed);
        HeavyProjectile* h = spawn_heavy_projectile(4, 0, 224, 60, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(h->sprite_angle, d[0] % 1024);
        EXPECT_EQ(h->anim_frame, d[1] % 4);
        EXPECT_NEAR(h->speed, 2.7 + (d[2] % 10000) * 3.6 / 10000, 1e-12);
        EXPECT_NEAR(h->spawn_value, 700 * 0.06000000238418579 * 0.0015, 1e-12);
        EXPECT_EQ(h->param, 0);
        EXPECT_NEAR(h->vx, h->speed, 1e-9);
    }
}

// The floating mines draw their launch angle, then their sway phase.
TEST_F(RandDrawsTest, TheFloatingMinesDrawLaunchAngleAndSwayPhase)
{
    const struct {
        short stage;
        int kind;
        double speed;
    } cases[] = {{29, 4, 3.6}, {8, 7, 2.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset_stage_objects();
        stage_id = c.stage;
        std::array<int, 4> d = draws_after(21);
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, 224, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        EXPECT_EQ(h->angle, 720 + d[0] % 97);
        EXPECT_EQ(h->counter, d[1] % 1024);
        EXPECT_NEAR(h->vx, cos_table[720 + d[0] % 97] * c.speed, 1e-9);
        EXPECT_NEAR(h->vy, sin_table[720 + d[0] % 97] * c.speed, 1e-9);
    }
}

// The smoke shot's puffs take a random picture angle each.
TEST_F(RandDrawsTest, TheSmokeShotsPuffTakesADraw)
{
    stage_id = 1;
    EnemyBullet* b = spawn_enemy_bullet(10, 1, 1, 0, 0, 100, 40, 1, 0, 512, 0);
    ASSERT_NE(b, nullptr);
    run_bullet_frames(5);
    // a seed whose first draw is above 1023
    std::array<int, 4> d = draws_after(4242);
    run_bullet_frames(1);
    int found = 0;
    for (const Effect& e : effect_table) {
        if (e.state != 0 && e.kind == 17) {
            ++found;
            EXPECT_EQ(e.picture_angle, d[0] % 1024);
            EXPECT_EQ(e.direction, 0);
            EXPECT_EQ(e.speed, 0);
        }
    }
    EXPECT_EQ(found, 1);
}

// Particles whose picture angle is one draw of rand modulo 1024, drawn in
// the frame they are left: the missiles' smoke (frame 4, counter 3), the
// set-1 plain shot's vanish particle and the energy balls' end particle.
TEST_F(RandDrawsTest, ParticlesTakeTheirPictureAngleFromADraw)
{
    const struct {
        const char* name;
        short stage;
        int kind;
        bool heavy;
        int frames_before;
        bool ended;          // put into its end state before the frame
        int particle;
    } cases[] = {
        {"area 1 k18 missile smoke", 1, 18, false, 3, false, 28},
        {"extra boss stage k23 missile smoke", 30, 23, false, 3, false, 38},
        {"set 1 k11 vanish particle", 1, 11, false, 1, true, 2},
        {"set 1 k12 vanish particle", 1, 12, false, 1, true, 2},
        {"area 4 k4 energy ball end particle", 13, 4, true, 1, true, 2},
        {"area 4 k5 energy ball end particle", 13, 5, true, 1, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        std::fill(std::begin(effect_table), std::end(effect_table), Effect{});
        stage_id = c.stage;
        EnemyBullet* b = nullptr;
        HeavyProjectile* h = nullptr;
        if (c.heavy) {
            h = spawn_heavy_projectile(c.kind, 0, 224, 60, 0, 0);
            ASSERT_NE(h, nullptr);
        } else {
            b = spawn_enemy_bullet(c.kind, 1, 1, 0, 0, 100, 60, 0.25, 0, 1024, 0);
            ASSERT_NE(b, nullptr);
        }
        run_projectile_frames(c.frames_before);
        if (c.ended && h)
            h->state = 3;
        if (c.ended && b)
            b->state = 3;
        std::array<int, 4> d = draws_after(4242);
        run_projectile_frames(1);
        int found = 0;
        for (const Effect& e : effect_table) {
            if (e.state != 0 && e.kind == c.particle) {
                ++found;
                EXPECT_EQ(e.picture_angle, d[0] % 1024);
            }
        }
        EXPECT_EQ(found, 1);
    }
}

// ---------------------------------------------------------------------------
// Wipes: a boss flash of 255 or more, or an EMP (emp_active 1), turns every
// harmful bullet to its vanish in that frame.

TEST_F(RandDrawsTest, AFlashOrAnEmpWipesHarmfulBullets)
{
    const struct {
        short flash;
        int emp;
        int harmful;
        short state;
    } cases[] = {{255, 0, 1, 3}, {254, 0, 1, 2}, {271, 0, 1, 3}, {0, 1, 1, 3}, {0, 2, 1, 2},
                 {0, 0, 1, 2},   {255, 0, 0, 2}, {0, 1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flash << " " << c.emp << " " << c.harmful);
        reset_stage_objects();
        stage_id = 1;
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, 100, 40, 1, 0, 512, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(2);
        b->harmful = static_cast<uint8_t>(c.harmful);
        screen_flash = c.flash;
        emp_active = static_cast<decltype(emp_active)>(c.emp);
        run_bullet_frames(1);
        screen_flash = 0;
        emp_active = 0;
        EXPECT_EQ(b->state, c.state);
    }
}

// A heavy projectile's frame counter rises by 1 a frame.
TEST_F(RandDrawsTest, AHeavyProjectilesFrameCounterCountsItsFrames)
{
    stage_id = 1;
    HeavyProjectile* h = spawn_heavy_projectile(2, 0, 224, 40, 0, 0);
    ASSERT_NE(h, nullptr);
    for (int f = 1; f <= 5; ++f) {
        run_projectile_frames(1);
        EXPECT_EQ(h->frame_counter, f);
    }
}

// The falling bomb's blast is never refused (view margin -1) and has scale
// 66; the dropped bomb's is the default blast with margin 0.
TEST_F(RandDrawsTest, TheBombsLeaveTheirBlasts)
{
    const struct {
        int kind;
        double x;
        double margin;
        double value;
        int blasts;
    } cases[] = {{2, 224, -1, 66, 1}, {2, 448 + 100, -1, 66, 1}, {3, 224, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at " << c.x);
        reset_stage_objects();
        stage_id = 1;
        HeavyProjectile* h = spawn_heavy_projectile(c.kind, 0, c.x, 40, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(2);
        ASSERT_EQ(h->state, 2);
        h->state = 3;
        // only the projectiles: the blast is read before it runs
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(h->state, 0);
        ASSERT_EQ(live_of_kind(2), c.blasts);
        for (const EnemyBullet& o : enemy_bullet_table) {
            if (o.state == 0 || o.kind != 2)
                continue;
            EXPECT_EQ(o.view_margin, c.margin);
            EXPECT_EQ(o.spawn_value, c.value);
            EXPECT_EQ(o.spawn_x, c.x);
        }
    }
}

}  // namespace
