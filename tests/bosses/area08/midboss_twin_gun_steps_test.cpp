// The extra mid-boss twins' guns step by step: on which firing steps each
// counts a burst, which counts send shots and which end the burst, and where
// the shots leave (along and beside the gun's aim), their margin and the
// gun's kick.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct GunStep {
    const char* name;
    int r;               // the twin
    bool arm;            // the arm gun, else the back gun
    short phase;         // before the step; -1: one before the left arm's first beat from 49 on
    int counter;         // before the step
    int shots;           // bullets sent this step
    int counter_after;
    bool ends;           // the burst ends (phase 0)
};

// Left arm gun (twin 0): on steps from 49 on divisible by scaled_interval
// (24, 2), count 1 sends 8 curving shots, count 2 ends. Right arm gun (twin
// 1): on steps from 49 on divisible by 8, counts 1-8 send a pair, 9 ends.
// Back gun: on steps from 49 on divisible by 5, count 1 sends one shot,
// count 2 ends.
const GunStep gun_steps[] = {
    {"left arm, first beat", 0, true, -1, 0, 8, 1, false},
    {"left arm, second beat ends", 0, true, -1, 1, 0, 2, true},
    {"right arm, step 56", 1, true, 55, 0, 2, 1, false},
    {"right arm, step 48 still holds", 1, true, 47, 0, 0, 0, false},
    {"right arm, step 57 is no beat", 1, true, 56, 1, 0, 1, false},
    {"right arm, eighth pair", 1, true, 111, 7, 2, 8, false},
    {"right arm, ninth count ends", 1, true, 119, 8, 0, 9, true},
    {"back gun, step 50", 0, false, 49, 0, 1, 1, false},
    {"back gun, step 45 still holds", 1, false, 44, 0, 0, 0, false},
    {"back gun, step 51 is no beat", 1, false, 50, 1, 0, 1, false},
    {"back gun, second beat ends", 1, false, 54, 1, 0, 2, true},
};

class ExtraTwinGunSteps : public ExtraTwins, public ::testing::WithParamInterface<GunStep> {};

TEST_P(ExtraTwinGunSteps, EachGunCountsItsBeatsFiresAndEnds)
{
    const GunStep& c = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& e = *pair[static_cast<size_t>(c.r)];
    EnemyPart& gun = c.arm ? arm_gun(e) : back_gun(e);
    const int left_beat = scaled_interval(24, 2);
    short phase = c.phase >= 0 ? c.phase : static_cast<short>((48 / left_beat + 1) * left_beat - 1);
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    player.destroyed_timer = 1;   // no decisions
    gun.phase = phase;
    gun.counter = c.counter;
    gun.recoil = 0;
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    EXPECT_EQ(gun.counter, c.counter_after);
    EXPECT_EQ(gun.phase, c.ends ? 0 : phase + 1);
    EXPECT_EQ(live_bullets(), c.shots);
    if (c.shots == 0) {
        EXPECT_DOUBLE_EQ(gun.recoil, 0);
        return;
    }
    // muzzle (along, beside): left arm (45, 16), right arm (48, 20), back gun
    // (50, 16); margins 128, 128, 64; kicks 6, 6, 10 (faded by 0.5 after the member)
    const double along = !c.arm ? 50 : c.r == 0 ? 45 : 48;
    const double beside = c.arm && c.r == 1 ? 20 : 16;
    const double margin = c.arm ? 128 : 64;
    const double kick = c.arm ? 6 : 10;
    EXPECT_DOUBLE_EQ(gun.recoil, kick - 0.5);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_DOUBLE_EQ(b.view_margin, margin);
        EXPECT_NEAR(std::hypot(b.x - gun.x, b.y - (gun.y + gun.hit_offset_y)), std::hypot(along, beside), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, ExtraTwinGunSteps, ::testing::ValuesIn(gun_steps),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
