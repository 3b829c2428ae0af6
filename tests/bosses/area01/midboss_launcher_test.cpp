// The area-1 mid-boss's shoulder launcher (part kind 32) one frame at a
// time on a stand-in owner: its start, its rest, and the steps of a burst
// (turn, hold, shots every fifth step) for each launcher type.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class MidbossLauncher : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 1;
    }
    static EnemyPart& launcher(short facing, int frame)
    {
        Enemy& o = live_enemy(200, 100, 1000);
        o.facing = facing;
        int slot = spawn_enemy_part(3, 32, 19, -23, 0, &o, nullptr, frame);
        o.part_list_2[3] = static_cast<short>(slot);
        o.part_count_2 = 4;
        return enemy_part_table[slot];
    }
    static int live_heavy(int kind)
    {
        int n = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == kind) ++n;
        return n;
    }
    static int live_bullets(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) ++n;
        return n;
    }
};

// First update: rough radius 48 for types 0 and 1, 32 for type 2 and the
// extra piece; countdown 0; work points cleared.
TEST_F(MidbossLauncher, StartsWithItsTypesRoughRadius)
{
    const struct {
        int frame;
        double rough_radius;
    } cases[] = {{0, 48}, {1, 48}, {2, 32}, {10, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        EnemyPart& p = launcher(0, c.frame);
        p.countdown = 7;
        p.work_d[0] = 3;
        p.work_d[1] = 4;
        update_midboss_part_k32_area1(p);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, c.rough_radius);
        EXPECT_EQ(p.countdown, 0);
        EXPECT_EQ(p.work_d[0], 0);
        EXPECT_EQ(p.work_d[1], 0);
        p.state = 3;
        update_midboss_part_k32_area1(p);
        EXPECT_EQ(p.state, 0);
    }
}

// One frame of the launcher: idle it turns toward its rest angle (512
// facing left, 0 right) by 8; firing, the step rises and the countdown is
// held at 0; steps 2-16 turn toward the type's aim (type 0 640/896, type 1
// 544/992, type 2 576/960) by 16, steps 17-24 hold, and from step 25 every
// fifth step raises the counter and shoots while it is below the end (4
// for type 0, 2 otherwise); at the end phase and counter return to 0. Type
// 0 shoots missiles (heavy projectile kind 1) numbered by its salvo count
// 0-4, types 1 and 2 a bullet of kind 17 or 20; each shot recoils 6. The
// drawn angle is the base + 512 facing left.
struct StepCase {
    const char* name;
    int frame;
    short facing;
    short phase;
    short counter;
    double base;
    short to_phase;
    short to_counter;
    double to_base;
    int missiles, bullets17, bullets20;
    int salvo_after;
};

const StepCase step_cases[] = {
    {"IdleLeft", 0, 0, 0, 0, 500, 0, 0, 508, 0, 0, 0, 4},
    {"IdleRight", 0, 255, 0, 0, 10, 0, 0, 2, 0, 0, 0, 4},
    {"IdleRightNearZero", 1, 255, 0, 0, 1010, 0, 0, 1018, 0, 0, 0, 4},
    {"IdleRightReachingZero", 1, 255, 0, 0, 1020, 0, 0, 0, 0, 0, 0, 4},
    {"Type0FirstTurn", 0, 0, 1, 0, 512, 2, 0, 528, 0, 0, 0, 4},
    {"Type0LastTurn", 0, 0, 15, 0, 600, 16, 0, 616, 0, 0, 0, 4},
    {"Type0FirstHold", 0, 0, 16, 0, 600, 17, 0, 600, 0, 0, 0, 4},
    {"Type0LastHold", 0, 0, 23, 0, 600, 24, 0, 600, 0, 0, 0, 4},
    {"Type0FirstMissile", 0, 0, 24, 0, 640, 25, 1, 640, 1, 0, 0, 0},
    {"Type0OffBeat", 0, 0, 25, 1, 640, 26, 1, 640, 0, 0, 0, 4},
    {"Type0ThirdMissile", 0, 0, 34, 2, 640, 35, 3, 640, 1, 0, 0, 0},
    {"Type0End", 0, 0, 39, 3, 640, 0, 0, 640, 0, 0, 0, 4},
    {"Type0RightTurn", 0, 255, 1, 0, 0, 2, 0, 1008, 0, 0, 0, 4},
    {"Type1RightTurn", 1, 255, 1, 0, 0, 2, 0, 1008, 0, 0, 0, 4},
    {"Type1LeftTurn", 1, 0, 1, 0, 512, 2, 0, 528, 0, 0, 0, 4},
    {"Type1LeftNearAim", 1, 0, 5, 0, 550, 6, 0, 544, 0, 0, 0, 4},
    {"Type1Shot", 1, 0, 24, 0, 544, 25, 1, 544, 0, 1, 0, 4},
    {"Type1End", 1, 0, 29, 1, 544, 0, 0, 544, 0, 0, 0, 4},
    {"Type2LeftNearAim", 2, 0, 5, 0, 570, 6, 0, 576, 0, 0, 0, 4},
    {"Type2RightNearAim", 2, 255, 5, 0, 950, 6, 0, 960, 0, 0, 0, 4},
    {"Type2Shot", 2, 0, 24, 0, 576, 25, 1, 576, 0, 0, 1, 4},
    {"Type2End", 2, 0, 29, 1, 576, 0, 0, 576, 0, 0, 0, 4},
    {"Type2RightEnd", 2, 255, 29, 1, 960, 0, 0, 960, 0, 0, 0, 4},
};

class MidbossLauncherStep : public MidbossLauncher, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MidbossLauncherStep, TakesOneStepOfItsBurst)
{
    const StepCase& c = GetParam();
    EnemyPart& p = launcher(c.facing, c.frame);
    update_midboss_part_k32_area1(p);
    ASSERT_EQ(p.state, 2);
    p.phase = c.phase;
    p.counter = c.counter;
    p.base_angle = c.base;
    p.countdown = 9;
    p.recoil = 0;
    p.work_i[0] = 4;
    update_midboss_part_k32_area1(p);
    EXPECT_EQ(p.phase, c.to_phase);
    EXPECT_EQ(p.counter, c.to_counter);
    EXPECT_DOUBLE_EQ(p.base_angle, c.to_base);
    EXPECT_DOUBLE_EQ(p.angle, c.facing == 0 ? c.to_base + 512 - (c.to_base + 512 >= 1024 ? 1024 : 0) : c.to_base);
    EXPECT_EQ(p.countdown, c.phase > 0 ? 0 : 9);
    EXPECT_EQ(live_heavy(1), c.missiles);
    EXPECT_EQ(live_bullets(17), c.bullets17);
    EXPECT_EQ(live_bullets(20), c.bullets20);
    EXPECT_EQ(p.work_i[0], c.salvo_after);
    EXPECT_DOUBLE_EQ(p.recoil, c.missiles + c.bullets17 + c.bullets20 > 0 ? 6 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MidbossLauncherStep, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The missiles are numbered by the salvo count, which wraps after 4.
TEST_F(MidbossLauncher, NumbersItsMissilesZeroToFour)
{
    EnemyPart& p = launcher(0, 0);
    update_midboss_part_k32_area1(p);
    const struct {
        short salvo, next;
    } cases[] = {{0, 1}, {3, 4}, {4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.salvo);
        for (HeavyProjectile& h : heavy_projectile_table) h.state = 0;
        p.phase = 24;
        p.counter = 0;
        p.work_i[0] = c.salvo;
        update_midboss_part_k32_area1(p);
        EXPECT_EQ(p.work_i[0], c.next);
        int found = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0) {
                ++found;
                EXPECT_EQ(h.kind, 1);
            }
        EXPECT_EQ(found, 1);
    }
}

// Each shot leaves the muzzle 21 px along the base angle and 9 px to the
// side (9 while facing left, -9 facing right), along the base angle: type
// 0 a missile (heavy kind 1) carrying its salvo number, with no gravity;
// types 1 and 2 a bullet of kind 17 at 2.8 or of kind 20 at 1.8 in the
// upper half of the table.
struct ShotCase {
    const char* name;
    int frame;
    short facing;
    double base;
    int bullet_kind;   // 0: a missile
    double speed;
};

const ShotCase shot_cases[] = {
    {"MissileLeft", 0, 0, 640, 0, 0},      {"MissileRight", 0, 255, 896, 0, 0},
    {"Kind17Left", 1, 0, 544, 17, 2.8},    {"Kind17Right", 1, 255, 992, 17, 2.8},
    {"Kind20Left", 2, 0, 576, 20, 1.8},    {"Kind20Right", 2, 255, 960, 20, 1.8},
};

class MidbossLauncherShot : public MidbossLauncher, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(MidbossLauncherShot, LeavesTheMuzzleAlongTheBaseAngle)
{
    const ShotCase& c = GetParam();
    EnemyPart& p = launcher(c.facing, c.frame);
    update_midboss_part_k32_area1(p);
    p.phase = 24;
    p.counter = 0;
    p.base_angle = c.base;
    p.work_i[0] = 3;
    update_midboss_part_k32_area1(p);
    ASSERT_DOUBLE_EQ(p.base_angle, c.base);
    double side = c.facing == 0 ? 9 : -9;
    double mx = rotated_offset_x(p.x, 21, side, c.base);
    double my = rotated_offset_y(p.y + p.hit_offset_y, 21, side, c.base);
    int found = 0;
    if (c.bullet_kind == 0) {
        for (const HeavyProjectile& h : heavy_projectile_table) {
            if (h.state == 0) continue;
            ++found;
            EXPECT_EQ(h.kind, 1);
            EXPECT_EQ(h.param, 3) << "its salvo number";
            EXPECT_EQ(h.angle, static_cast<int>(c.base));
            EXPECT_DOUBLE_EQ(h.spawn_value, 0) << "no gravity";
            EXPECT_NEAR(h.x, mx, 1e-9);
            EXPECT_NEAR(h.y, my, 1e-9);
        }
    } else {
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0) continue;
            ++found;
            EXPECT_GE(s, enemy_bullet_half);
            EXPECT_EQ(b.kind, c.bullet_kind);
            EXPECT_DOUBLE_EQ(b.spawn_speed, c.speed);
            EXPECT_EQ(b.angle, static_cast<short>(c.base));
            EXPECT_NEAR(b.x, mx, 1e-9);
            EXPECT_NEAR(b.y, my, 1e-9);
        }
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MidbossLauncherShot, ::testing::ValuesIn(shot_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
