// The volleys of the second set's volley flyers bullet by bullet: the spray
// (kind 13), the fixed fan (kind 16) and the ring thrown behind (kind 17).
// Each flyer comes in level with the robot to its right and fires on its
// 24th update (see the flyer kinds' table); the generator is seeded just
// before that update, so the spray's and the ring's draws are the runtime's
// from that seed: each bullet draws its angle, then its speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr unsigned int volley_seed = 4321;

class VolleyBullets : public SecondSetFlyerWorld {
protected:
    // Runs the flyer up to its volley update, seeds the generator and runs
    // that update; the bullets it fired in slot order, and where it stood.
    static std::vector<const EnemyBullet*> fire_volley(int kind, double* x, double* y, short* aim,
                                                       double from_x = spawn_x)
    {
        Enemy& e = *spawn_enemy(standard_id_base + kind, 0, from_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        step_frames(e, 23);
        EXPECT_EQ(e.state, enemy_live);
        *x = e.x;
        *y = e.y;
        *aim = angle_to_point(e.x, e.y, player_target_x(), player_target_y());
        sys_srand(volley_seed);
        update_enemy(e, 0);
        std::vector<const EnemyBullet*> out;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0) out.push_back(&b);
        std::sort(out.begin(), out.end(), [](const EnemyBullet* a, const EnemyBullet* b) { return a->slot < b->slot; });
        return out;
    }
    // What every volley bullet shares: from the flyer, upper half, its kind,
    // the unscaled speed scaled by class 0, parameter 0, margin 64, value 0.
    static void expect_volley_bullet(const EnemyBullet& b, int kind, double x, double y, int angle, double speed)
    {
        EXPECT_EQ(b.kind, kind);
        EXPECT_DOUBLE_EQ(b.spawn_x, x);
        EXPECT_DOUBLE_EQ(b.spawn_y, y);
        EXPECT_EQ(b.angle, (angle % 1024 + 1024) % 1024);
        EXPECT_DOUBLE_EQ(b.spawn_speed, speed);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, speed));
        EXPECT_GE(b.slot, enemy_bullet_half);
        EXPECT_EQ(b.param, 0);
        EXPECT_DOUBLE_EQ(b.view_margin, 64);
        EXPECT_DOUBLE_EQ(b.spawn_value, 0);
    }
};

// Six bullets, each at the aim + rand % 49 - 24 and at
// rand % 10000 x 1.2 / 10000 - 0.6 + 1.8.
TEST_F(VolleyBullets, SprayScattersSixBulletsAboutTheAim)
{
    double x = 0, y = 0;
    short aim = 0;
    auto bullets = fire_volley(13, &x, &y, &aim);
    ASSERT_EQ(bullets.size(), 6u);
    RuntimeRand r{volley_seed};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int angle = aim + r.next() % 49 - 24;
        double speed = (r.next() % 10000) * 1.2 / 10000 - 0.6 + 1.8;
        expect_volley_bullet(*bullets[i], 6, x, y, angle, speed);
    }
}

// Nine bullets, no draw: the five fast rays (3.0) at the aim, -96, +96,
// -192, +192, then the four slow ones (1.5) at -48, +48, -144, +144.
TEST_F(VolleyBullets, FanThrowsItsFixedNineRaysFastFirst)
{
    double x = 0, y = 0;
    short aim = 0;
    auto bullets = fire_volley(16, &x, &y, &aim);
    ASSERT_EQ(bullets.size(), 9u);
    const int offsets[9] = {0, -96, 96, -192, 192, -48, 48, -144, 144};
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        expect_volley_bullet(*bullets[i], 7, x, y, aim + offsets[i], i < 5 ? 3.0 : 1.5);
    }
}

// Six bullets 120 apart from its back - 360 (its back is 512 while it faces
// right, facing below 128), each jittered by rand % 101 - 50, at
// rand % 10000 x 2.4 / 10000 - 1.2 + 2.4.
TEST_F(VolleyBullets, RingThrowsSixBulletsRoundItsBack)
{
    double x = 0, y = 0;
    short aim = 0;
    auto bullets = fire_volley(17, &x, &y, &aim);
    ASSERT_EQ(bullets.size(), 6u);
    RuntimeRand r{volley_seed};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int angle = 512 - 360 + 120 * static_cast<int>(i) + r.next() % 101 - 50;
        double speed = (r.next() % 10000) * 2.4 / 10000 - 1.2 + 2.4;
        expect_volley_bullet(*bullets[i], 11, x, y, angle, speed);
    }
}

// Left of the robot it faces right (255), and its back is 0.
TEST_F(VolleyBullets, RingFromTheRobotsLeftIsCentredOnTheOtherSide)
{
    double x = 0, y = 0;
    short aim = 0;
    auto bullets = fire_volley(17, &x, &y, &aim, 120);
    ASSERT_EQ(bullets.size(), 6u);
    RuntimeRand r{volley_seed};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int angle = 0 - 360 + 120 * static_cast<int>(i) + r.next() % 101 - 50;
        double speed = (r.next() % 10000) * 2.4 / 10000 - 1.2 + 2.4;
        expect_volley_bullet(*bullets[i], 11, x, y, angle, speed);
    }
}

}  // namespace

namespace {

struct AgainCase {
    const char* name;
    int kind;
    int volley_size;
};

const AgainCase again_cases[] = {{"Spray", 13, 6}, {"Fan", 16, 9}, {"Ring", 17, 6}, {"SmallFlyer", 7, 1}};

class VolleyAgain : public SecondSetFlyerWorld, public ::testing::WithParamInterface<AgainCase> {};

// A new volley starts from no shots fired: a shot interval after the first
// volley the flyer throws a whole second one, and only one.
TEST_P(VolleyAgain, ThrowsAWholeSecondVolleyAnIntervalLater)
{
    const AgainCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    step_frames(e, 24);
    int kind = -1;
    ASSERT_EQ(live_bullets(&kind), c.volley_size);
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    int interval = e.work_i0;
    int f = 0;
    while (live_bullets(&kind) == 0 && f < interval + 64) {
        update_enemy(e, 0);
        ++f;
    }
    EXPECT_EQ(live_bullets(&kind), c.volley_size);
    EXPECT_GE(f, interval);
    step_frames(e, 16);
    EXPECT_EQ(live_bullets(&kind), c.volley_size) << "one volley at a time";
}

// The wait stands at 0 while a volley runs (1 after each frame's tick), so
// the next volley's wait counts from the end of the last: the frame that
// reads the interval, the interval-th after the one that ended the volley,
// starts the next.
TEST_P(VolleyAgain, TheNextWaitCountsFromTheLastVolleysEnd)
{
    const AgainCase& c = GetParam();
    Enemy& e = spawn_in_front(c.kind);
    for (int f = 0; f < 200 && e.work_i2 == 0; ++f) update_enemy(e, 0);
    ASSERT_GT(e.work_i2, 0) << "a volley runs";
    for (int f = 0; f < 200 && e.work_i2 != 0; ++f) {
        update_enemy(e, 0);
        if (e.work_i2 != 0) {
            ASSERT_EQ(e.counter, 1);
        }
    }
    ASSERT_EQ(e.work_i2, 0);
    EXPECT_EQ(e.counter, 1);
    int interval = e.work_i0;
    int frames = 0;
    while (e.work_i2 == 0 && frames < interval + 64) {
        update_enemy(e, 0);
        ++frames;
    }
    EXPECT_EQ(frames, interval);
}

INSTANTIATE_TEST_SUITE_P(Table, VolleyAgain, ::testing::ValuesIn(again_cases),
                         [](const ::testing::TestParamInfo<AgainCase>& i) { return std::string(i.param.name); });

}  // namespace
