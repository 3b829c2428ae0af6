// The area-2 mid-boss's shell launcher one step at a time, with the robot
// behind it (so its aim is straight ahead, 512, facing left) and its base
// angle 48 off that: steps 2-32 turn it by 8, 33-48 hold it still (even on
// a beat of 15), from 49 each beat of 15 counts a volley: the first (step
// 60) fires one shell with a recoil of 10, the second (step 75) ends the
// attack. Idle, it turns toward its rest angle, also 512.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int shell_launcher_frame = 11;
constexpr int shell_kind = 20;

struct ShellStep {
    const char* name;
    short phase, counter;
    double base_angle;
    short to_phase, to_counter;
    int shells;
    double recoil;
};

const ShellStep shell_steps[] = {
    {"Idle", 0, 0, 552, 0, 0, 0, 0},
    {"FirstAimStep", 1, 0, 552, 2, 0, 0, 0},
    {"LastAimStep", 31, 0, 552, 32, 0, 0, 0},
    {"FirstHoldStep", 32, 0, 560, 33, 0, 0, 0},
    {"BeatInsideTheHold", 44, 0, 560, 45, 0, 0, 0},
    {"LastHoldStep", 47, 0, 560, 48, 0, 0, 0},
    {"PastTheHoldOffTheBeat", 48, 0, 560, 49, 0, 0, 0},
    {"ShellBeat", 59, 0, 560, 60, 1, 1, 10},
    {"EndBeat", 74, 1, 560, 0, 0, 0, 0},
};

class Area2MidbossShellStep : public OppositionTest, public ::testing::WithParamInterface<ShellStep> {};

TEST_P(Area2MidbossShellStep, TurnsHoldsAndFiresByItsStep)
{
    const ShellStep& c = GetParam();
    Enemy& o = live_enemy(300, 100, 5500);
    o.facing = 0;
    player.decoy_active = 1;   // the robot's target point behind it
    player.decoy_x = 600;
    player.decoy_y = 100;
    int slot = spawn_enemy_part(3, 32, 0, -16, 0, &o, nullptr, shell_launcher_frame);
    o.part_list_2[3] = static_cast<short>(slot);
    o.part_count_2 = 4;
    EnemyPart& launcher = enemy_part_table[slot];
    launcher.state = 2;
    launcher.phase = c.phase;
    launcher.counter = c.counter;
    launcher.base_angle = 560;
    launcher.recoil = 0;
    update_midboss_part_k32_area2(launcher);
    player.decoy_active = 0;
    EXPECT_DOUBLE_EQ(launcher.base_angle, c.base_angle);
    EXPECT_EQ(launcher.phase, c.to_phase);
    EXPECT_EQ(launcher.counter, c.to_counter);
    EXPECT_DOUBLE_EQ(launcher.recoil, c.recoil);
    int shells = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state == 1 && b.kind == shell_kind) ++shells;
    EXPECT_EQ(shells, c.shells);
}

INSTANTIATE_TEST_SUITE_P(Table, Area2MidbossShellStep, ::testing::ValuesIn(shell_steps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
