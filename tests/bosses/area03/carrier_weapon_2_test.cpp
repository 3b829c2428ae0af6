// The gun carrier's weapon at the tip of its tail (part kinds 33 and 34 of
// stage 9) on a stand-in carrier facing left at the robot: the beats of
// each volley once the weapon is open past step 32, and what each beat
// fires: the fan's three waves, the curving burst's eight bullets and its
// sign, the scatter gun's twelve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss_part_members.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class CarrierWeaponTwo : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 9;
        player.decoy_active = 1;
        player.decoy_x = 100;
        player.decoy_y = 100;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
    // Weapon 2 open (frame 7 of its picture, or 15 of the second), at rest
    // angle 512 on the robot's line.
    static EnemyPart& weapon(int kind, int frame)
    {
        Enemy& o = live_enemy(300, 100, 6000);
        o.facing = 0;
        int slot = spawn_enemy_part(4, kind, 0, 0, 0, &o, nullptr, frame);
        o.part_list_2[4] = static_cast<short>(slot);
        o.part_count_2 = 5;
        EnemyPart& w = enemy_part_table[slot];
        update_midboss_part_k33_area3(w);
        // at rest its first update closed it a frame: open again
        w.frame = static_cast<short>(frame);
        w.base_angle = 512;
        return w;
    }
    static std::vector<const EnemyBullet*> bullets(int kind)
    {
        std::vector<const EnemyBullet*> out;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) out.push_back(&b);
        return out;
    }
};

// Its start on the record its spawn left: rough radius 48, one circle of
// radius 9 at (10, 0) whose hits count on the carrier.
TEST_F(CarrierWeaponTwo, StartsWithItsCircle)
{
    Enemy& o = live_enemy(300, 100, 6000);
    o.facing = 0;
    int slot = spawn_enemy_part(4, 33, 0, 0, 0, &o, nullptr, 0);
    o.part_list_2[4] = static_cast<short>(slot);
    o.part_count_2 = 5;
    EnemyPart& w = enemy_part_table[slot];
    update_midboss_part_k33_area3(w);
    EXPECT_EQ(w.state, 2);
    EXPECT_EQ(w.rough_radius, 48);
    EXPECT_EQ(w.hit_radius[0], 9);
    EXPECT_EQ(w.hit_x[0], 10);
    EXPECT_EQ(w.hit_y[0], 0);
    EXPECT_EQ(w.collision_class, 2);
    EXPECT_EQ(w.damage_mode, 0);
    EXPECT_EQ(w.interval, 0);
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(w.work_i[0], 0);
}

// The fan (kind 33, second picture): a beat every (9 - 1) x 2 = 16 steps;
// wave 1 five bullets of kind 7 at 3.4 (-80, +80, -40, +40, 0 from the
// aim), wave 2 six at 2.4 (-100, +100, -60, +60, -20, +20), wave 3 seven
// at 1.4 (-120, +120, -80, +80, -40, +40, 0); the fourth count ends it.
struct FanCase {
    const char* name;
    short phase, counter;
    double speed;
    std::vector<short> offsets;
    short to_phase;
};

const FanCase fan_cases[] = {
    {"NotOnTheBeat", 46, 0, 0, {}, 47},
    {"FirstWave", 47, 0, 3.4, {-80, 80, -40, 40, 0}, 48},
    {"SecondWave", 63, 1, 2.4, {-100, 100, -60, 60, -20, 20}, 64},
    {"ThirdWave", 79, 2, 1.4, {-120, 120, -80, 80, -40, 40, 0}, 80},
    {"End", 95, 3, 0, {}, 0},
    {"BeatBeforeTheWindow", 31, 0, 0, {}, 32},
};

class CarrierFan : public CarrierWeaponTwo, public ::testing::WithParamInterface<FanCase> {};

TEST_P(CarrierFan, FiresItsWaveOnTheBeat)
{
    const FanCase& c = GetParam();
    EnemyPart& w = weapon(33, 15);
    w.phase = c.phase;
    w.counter = c.counter;
    update_midboss_part_k33_area3(w);
    EXPECT_EQ(w.phase, c.to_phase);
    auto shot = bullets(7);
    ASSERT_EQ(shot.size(), c.offsets.size());
    for (size_t i = 0; i < shot.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shot[i]->angle, 512 + c.offsets[i]);
        EXPECT_DOUBLE_EQ(shot[i]->spawn_speed, c.speed);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CarrierFan, ::testing::ValuesIn(fan_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The curving burst (kind 33, first picture): on its first beat (step 48)
// eight bullets of kind 17 at 1.2 along the aim, their parameters s x 1 ...
// s x 8 with s the sweep sign, which then flips; the second beat ends it.
TEST_F(CarrierWeaponTwo, TheCurvingBurstCurvesByItsSign)
{
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
        EnemyPart& w = weapon(33, 7);
        w.work_i[1] = sign;
        w.phase = 47;
        w.counter = 0;
        update_midboss_part_k33_area3(w);
        auto shot = bullets(17);
        ASSERT_EQ(shot.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(shot[static_cast<size_t>(i)]->param, sign * (i + 1));
            EXPECT_EQ(shot[static_cast<size_t>(i)]->angle, 512);
            EXPECT_DOUBLE_EQ(shot[static_cast<size_t>(i)]->spawn_speed, 1.2);
        }
        EXPECT_EQ(w.work_i[1], -sign);
        EXPECT_EQ(w.phase, 48);
        w.phase = 63;
        update_midboss_part_k33_area3(w);
        EXPECT_EQ(w.phase, 0);
        EXPECT_EQ(w.work_i[1], -sign);
        EXPECT_EQ(bullets(17).size(), 8u);
        reset_enemy(*w.owner, true);
    }
}

// In the firing window (past step 32, open) only the fan follows the robot,
// by at most 1.6 a frame; the curving burst and the scatter gun hold the
// angle they opened at. The robot's point lies a little below the line, so
// the aim (about 476) is off the base angle of 512.
TEST_F(CarrierWeaponTwo, OnlyTheFanTurnsInItsFiringWindow)
{
    struct Case {
        const char* name;
        int kind, frame;
        double base_after;
    } cases[] = {{"CurvingBurst", 33, 7, 512}, {"Fan", 33, 15, 512 - 1.6}, {"ScatterGun", 34, 7, 512}};
    player.decoy_y = 140;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyPart& w = weapon(c.kind, c.frame);
        w.phase = 40;
        w.counter = 0;
        update_midboss_part_k33_area3(w);
        ASSERT_EQ(w.phase, 41);
        EXPECT_DOUBLE_EQ(w.base_angle, c.base_after);
        reset_enemy(*w.owner, true);
    }
}

// The scatter gun (kind 34): a beat every 8 steps, one bullet of kind 6 on
// counts 1-12, the 13th ending the volley.
TEST_F(CarrierWeaponTwo, TheScatterGunFiresTwelve)
{
    const struct {
        short phase, counter;
        size_t shots;
        short to_phase;
    } cases[] = {{39, 11, 1, 40}, {39, 12, 0, 0}, {38, 0, 0, 39}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
        EnemyPart& w = weapon(34, 7);
        w.phase = c.phase;
        w.counter = c.counter;
        update_midboss_part_k33_area3(w);
        EXPECT_EQ(bullets(6).size(), c.shots);
        EXPECT_EQ(w.phase, c.to_phase);
        reset_enemy(*w.owner, true);
    }
}

// A robot that leaves the front ends the fan's volley on its next beat.
TEST_F(CarrierWeaponTwo, ARobotBehindEndsTheFanOnTheBeat)
{
    EnemyPart& w = weapon(33, 15);
    player.decoy_x = 500;
    w.phase = 47;
    w.counter = 0;
    update_midboss_part_k33_area3(w);
    EXPECT_EQ(bullets(7).size(), 5u);
    EXPECT_EQ(w.counter, 4);
    EXPECT_EQ(w.phase, 0);
}

}  // namespace
