// Twin 0's bomb bay (part kind 32 of stage 8) one frame at a time on a
// stand-in twin: started, it opens a frame on every third step to frame 7,
// then fires a missile (heavy projectile kind 1, parameter 100) on every
// third count, fanning from straight ahead by 64 x 5 / 6 toward straight
// up, six in all; at rest it closes a frame every third count.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double fan_step = 64.0 * 5 / 6;

class TwinBombBay : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 8;
    }
    static EnemyPart& bay(short facing)
    {
        Enemy& o = live_enemy(300, 100, 7800);
        o.facing = facing;
        o.angle = 0;
        int slot = spawn_enemy_part(3, 32, 0, -21, 0, &o, nullptr, 0);
        o.part_list_2[3] = static_cast<short>(slot);
        o.part_count_2 = 4;
        EnemyPart& p = enemy_part_table[slot];
        update_boss_part_k32_area2(p);
        return p;
    }
};

TEST_F(TwinBombBay, StartsShutWithItsRoughRadius)
{
    EnemyPart& p = bay(0);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, 64);
    EXPECT_EQ(p.frame, 0);
    EXPECT_DOUBLE_EQ(p.base_angle, 512);   // the twin's tilt + 512 facing left
    EXPECT_DOUBLE_EQ(p.angle, 0);
}

struct BayCase {
    const char* name;
    short facing;
    short phase, frame, counter, shots_fired;
    double fan;
    short to_phase, to_frame, to_counter, to_shots_fired;
    double to_fan;
    int missiles;
    double missile_angle;
};

const BayCase bay_cases[] = {
    {"StartsItsFanLeft", 0, 1, 0, 9, 4, 0, 2, 0, 0, 0, 512, 0, 0},
    {"StartsItsFanRight", 255, 1, 0, 9, 4, 100, 2, 0, 0, 0, 0, 0, 0},
    {"OpensOnTheBeat", 0, 2, 0, 0, 0, 512, 3, 1, 0, 0, 512, 0, 0},
    {"OpensOffTheBeat", 0, 3, 1, 0, 0, 512, 4, 1, 0, 0, 512, 0, 0},
    {"LastOpeningFrame", 0, 20, 6, 0, 0, 512, 21, 7, 0, 0, 512, 0, 0},
    {"FiresOnTheThirdCount", 0, 23, 7, 2, 0, 512, 24, 7, 3, 1, 512 + fan_step, 1, 512},
    {"CountsOffTheBeat", 0, 24, 7, 3, 1, 512 + fan_step, 25, 7, 4, 1, 512 + fan_step, 0, 0},
    {"SixthMissileEnds", 0, 38, 7, 17, 5, 512 + 5 * fan_step, 0, 7, 0, 6, 512 + 6 * fan_step, 1,
     512 + 5 * fan_step},
    {"FiresRight", 255, 23, 7, 2, 0, 0, 24, 7, 3, 1, 1024 - fan_step, 1, 0},
    {"ClosesOnTheThirdCount", 0, 0, 7, 2, 6, 0, 0, 6, 3, 6, 0, 0, 0},
    {"ClosesOffTheBeat", 0, 0, 7, 0, 6, 0, 0, 7, 1, 6, 0, 0, 0},
    {"ShutStaysShut", 0, 0, 0, 2, 6, 0, 0, 0, 2, 6, 0, 0, 0},
};

class TwinBombBayStep : public TwinBombBay, public ::testing::WithParamInterface<BayCase> {};

TEST_P(TwinBombBayStep, TakesOneStep)
{
    const BayCase& c = GetParam();
    EnemyPart& p = bay(c.facing);
    p.phase = c.phase;
    p.frame = c.frame;
    p.counter = c.counter;
    p.work_i[0] = c.shots_fired;
    p.work_d[0] = c.fan;
    p.work_d[1] = c.facing == 0 ? fan_step : -fan_step;
    update_boss_part_k32_area2(p);
    EXPECT_EQ(p.phase, c.to_phase);
    EXPECT_EQ(p.frame, c.to_frame);
    EXPECT_EQ(p.counter, c.to_counter);
    EXPECT_EQ(p.work_i[0], c.to_shots_fired);
    if (c.phase > 0) {
        EXPECT_NEAR(p.work_d[0], c.to_fan, 1e-9);
        EXPECT_NEAR(p.work_d[1], c.facing == 0 ? fan_step : -fan_step, 1e-12);
    }
    int missiles = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        ++missiles;
        EXPECT_EQ(h.kind, 1);
        EXPECT_EQ(h.param, 100);
        // the projectile keeps whole angles
        EXPECT_EQ(h.angle, static_cast<int>(c.missile_angle));
        // the muzzle: 18 px ahead of the bay, 8 px up
        EXPECT_DOUBLE_EQ(h.x, c.facing == 0 ? p.x - 18 : p.x + 18);
        EXPECT_DOUBLE_EQ(h.y, p.y + p.hit_offset_y - 8);
    }
    EXPECT_EQ(missiles, c.missiles);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinBombBayStep, ::testing::ValuesIn(bay_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The recoil draws the bay (and the missile box) back along its base angle
// from its place on the twin: facing left (base 512) by the recoil to the
// right.
TEST_F(TwinBombBay, TheRecoilDrawsTheBayAndTheBoxBack)
{
    for (int frame : {0, 8}) {
        SCOPED_TRACE(frame);
        Enemy& o = live_enemy(300, 100, 7800);
        o.facing = 0;
        o.angle = 0;
        int slot = spawn_enemy_part(5, 32, 0, 0, 0, &o, nullptr, frame);
        o.part_list_2[5] = static_cast<short>(slot);
        o.part_count_2 = 6;
        EnemyPart& p = enemy_part_table[slot];
        update_boss_part_k32_area2(p);
        p.recoil = 6;
        p.base_angle = 512;
        update_boss_part_k32_area2(p);
        EXPECT_NEAR(p.x, 306, 1e-9);
        EXPECT_NEAR(p.y, 100, 1e-9);
        reset_enemy(o, true);
    }
}

}  // namespace

namespace {

// The missile box (list 1 place 5, frames 8-15) one frame at a time: the
// lid opens a frame on every third step to frame 15; then on every
// (7 - 1) x 4 = 24th count a missile (heavy projectile kind 7, straight
// up) leaves 5 px ahead and 2 x w across, its parameter -w facing left;
// w moves by v, which turns at +2 and -2; the twelfth ends the volley; at
// rest the lid closes a frame every third count.
struct BoxCase {
    const char* name;
    short facing;
    short phase, frame, steps, missiles, w, v;
    short to_phase, to_frame, to_steps, to_missiles, to_w, to_v;
    int launched;
    int param;
    double dx;
};

const BoxCase box_cases[] = {
    {"StartsLeft", 0, 1, 8, 9, 9, 0, 0, 2, 8, 0, 0, 2, 2, 0, 0, 0},
    {"StartsRight", 255, 1, 8, 9, 9, 0, 0, 2, 8, 0, 0, -2, -2, 0, 0, 0},
    {"LidOnItsBeat", 0, 2, 8, 0, 0, 2, 2, 3, 9, 0, 0, 2, 2, 0, 0, 0},
    {"LidOpen", 0, 20, 14, 0, 0, 2, 2, 21, 15, 0, 0, 2, 2, 0, 0, 0},
    {"FirstMissile", 0, 30, 15, 23, 0, 2, 2, 31, 15, 24, 1, 4, -1, 1, -2, 5 + 4},
    {"OffItsBeat", 0, 31, 15, 24, 1, 4, -1, 32, 15, 25, 1, 4, -1, 0, 0, 0},
    {"SwingingBack", 0, 40, 15, 47, 2, 3, -1, 41, 15, 48, 3, 2, -1, 1, -3, 5 + 6},
    {"TurningAtMinusTwo", 0, 40, 15, 71, 4, -1, -1, 41, 15, 72, 5, -2, 1, 1, 1, 5 - 2},
    {"FacingRight", 255, 30, 15, 23, 0, -2, -2, 31, 15, 24, 1, -4, 1, 1, -2, -5 - 4},
    {"TwelfthEnds", 0, 300, 15, 287, 11, 0, 1, 0, 15, 0, 12, 1, 1, 1, 0, 5},
    {"ClosingOnItsBeat", 0, 0, 15, 2, 12, 0, 1, 0, 14, 3, 12, 0, 1, 0, 0, 0},
    {"ClosingOffItsBeat", 0, 0, 15, 3, 12, 0, 1, 0, 15, 4, 12, 0, 1, 0, 0, 0},
    {"Shut", 0, 0, 8, 2, 12, 0, 1, 0, 8, 2, 12, 0, 1, 0, 0, 0},
};

class TwinMissileBoxStep : public TwinBombBay, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TwinMissileBoxStep, TakesOneStep)
{
    const BoxCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 7800);
    o.facing = c.facing;
    o.angle = 0;
    int slot = spawn_enemy_part(5, 32, 16, -32, 0, &o, nullptr, 8);
    o.part_list_1[5] = static_cast<short>(slot);
    o.part_count_1 = 6;
    EnemyPart& p = enemy_part_table[slot];
    update_boss_part_k32_area2(p);
    p.phase = c.phase;
    p.frame = c.frame;
    p.interval = c.steps;
    p.counter = c.missiles;
    p.work_i[0] = c.w;
    p.work_i[1] = c.v;
    update_boss_part_k32_area2(p);
    EXPECT_EQ(p.phase, c.to_phase);
    EXPECT_EQ(p.frame, c.to_frame);
    EXPECT_EQ(p.interval, c.to_steps);
    EXPECT_EQ(p.counter, c.to_missiles);
    EXPECT_EQ(p.work_i[0], c.to_w);
    EXPECT_EQ(p.work_i[1], c.to_v);
    int launched = 0;
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        ++launched;
        EXPECT_EQ(h.kind, 7);
        EXPECT_EQ(h.param, c.param);
        EXPECT_EQ(h.angle, 768);
        // the gravity argument: -1.0 facing left, +1.0 facing right
        EXPECT_DOUBLE_EQ(h.spawn_value, c.facing == 0 ? -1.0 : 1.0);
        EXPECT_DOUBLE_EQ(h.x, p.x + c.dx);
        EXPECT_DOUBLE_EQ(h.y, p.y + p.hit_offset_y - 8);
    }
    EXPECT_EQ(launched, c.launched);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinMissileBoxStep, ::testing::ValuesIn(box_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
