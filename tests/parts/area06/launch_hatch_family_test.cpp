// The launch hatches (the riser's, kind 26 in area 6, and the rising
// body's, kind 25 in the extra area) on an owner set up by hand: their
// set-up and the exact edges of what holds them.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "core/world/heavy_projectile.h"
#include "parts/area_parts_fixture.h"
#include "support/runtime_rand.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class LaunchHatchFamily : public AreaPartsTest {
protected:
    static EnemyPart& add_hatch(Enemy& owner, int kind) { return attach_part(owner, 1, 0, kind, 0); }
};

struct StartCase {
    const char* name;
    short stage;
    int kind;
    short difficulty;
    int interval;    // scaled_interval(b, 0), index 0 taken as 1 in these areas
    int countdown;   // the first delay, + 1 by the driver
};

// Area 6 (first stage 21): b 72, first delay x 80 / 100 (first stage of its
// area). Extra area (stage 29): b 24, n 3, slot 4 not divisible: x 80 / 100.
//   72: NORMAL 72 x 1700 / 1000 = 122 -> 97; ULTRA 72 -> 57
//   24: NORMAL 40 -> 32; EASY 24 x 2050 / 1000 = 49 -> 39
const StartCase start_cases[] = {
    // stage 22 is not the area's first: n 4 divides slot 4, so 122 x 90 / 100
    {"RiserLaterStage", 22, 26, 1, 122, 110},
    {"RiserNormal", 21, 26, 1, 122, 98},
    {"RiserUltra", 21, 26, 4, 72, 58},
    {"RisingBodyNormal", 29, 25, 1, 40, 33},
    {"RisingBodyEasy", 29, 25, 0, 49, 40},
};

class LaunchHatchStart : public LaunchHatchFamily, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LaunchHatchStart, SetsUpItsTimerAndCounters)
{
    const StartCase& c = GetParam();
    stage_id = c.stage;
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& hatch = add_hatch(owner, c.kind);
    hatch.rough_radius = 1;
    hatch.counter = 5;
    hatch.work_i[0] = 3;
    hatch.work_i[1] = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 32);
    EXPECT_EQ(hatch.interval, c.interval);
    EXPECT_EQ(hatch.countdown, c.countdown);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.work_i[0], 0);
    EXPECT_EQ(hatch.work_i[1], -1);
    EXPECT_EQ(hatch.phase, 0);
    // the countdown reaching the interval starts the attack
    hatch.countdown = c.interval - 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.countdown, c.interval);
    hatch.counter = 4;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 1);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.countdown, 1);
    EXPECT_EQ(hatch.interval, c.interval);
    // destroyed while closed: hidden picture, state 5
    hatch.phase = 0;
    hatch.state = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 5);
    EXPECT_EQ(hatch.frame, -1);
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchHatchStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EdgeCase {
    const char* name;
    double hatch_x;
    double target_x;   // the decoy's x, at the hatch's height
    short destroyed_timer;
    bool held;
};

// Held while the target point is farther than 448, while the hatch lies
// outside the view by more than 32 (the view is 448 wide) or while the
// robot is destroyed.
const EdgeCase edge_cases[] = {
    {"TargetAt448", owner_x, owner_x - 448, 0, false},
    {"TargetAt449", owner_x, owner_x - 449, 0, true},
    {"HatchOnTheViewMargin", 448 + 32, 448 + 32 - 100, 0, false},
    {"HatchPastTheViewMargin", 448 + 33, 448 + 33 - 100, 0, true},
    {"RobotDestroyed", owner_x, owner_x - 100, 2, true},
};

class LaunchHatchEdge : public LaunchHatchFamily, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(LaunchHatchEdge, HoldsExactlyBeyondItsReach)
{
    const EdgeCase& c = GetParam();
    stage_id = 21;
    Enemy& owner = live_enemy(c.hatch_x, owner_y, 100);
    EnemyPart& hatch = add_hatch(owner, 26);
    update_enemy_part(hatch, 0);
    player.decoy_active = 1;
    player.decoy_x = c.target_x;
    player.decoy_y = owner_y;
    player.destroyed_timer = c.destroyed_timer;
    hatch.countdown = hatch.interval;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, c.held ? 0 : 1);
    EXPECT_EQ(hatch.countdown, c.held ? hatch.interval : 1);
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchHatchEdge, ::testing::ValuesIn(edge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class LaunchHatchDraws : public LaunchHatchFamily, public ::testing::WithParamInterface<SeedRow> {};

// Each launch draws one number: the heading 672 + r % 193 (up to 96 either
// side of straight up). Open, on the phase before a step (NORMAL: the
// riser's step scaled_interval(6, 2) = 8, the rising body's (4, 2) = 5).
TEST_P(LaunchHatchDraws, EachLaunchDrawsItsHeading)
{
    struct Row {
        short stage;
        int kind;
        short phase_before;
    };
    const Row rows[] = {{21, 26, 23}, {29, 25, 19}};
    for (const Row& row : rows) {
        SetUp();
        stage_id = row.stage;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& hatch = add_hatch(owner, row.kind);
        update_enemy_part(hatch, 0);
        hatch.frame = 7;
        hatch.phase = row.phase_before;
        hatch.countdown = 0;
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.counter, 1) << row.kind;
        RuntimeRand want = r;
        short heading = static_cast<short>(672 + want.next() % 193);
        int found = 0;
        if (row.kind == 26) {
            for (const Enemy& e : enemy_table)
                if (e.state != 0 && e.kind == 27) {
                    ++found;
                    EXPECT_EQ(e.angle, heading);
                    // no map cell, spawn flag or value
                    EXPECT_EQ(e.cell_column, -1);
                    EXPECT_EQ(e.cell_row, -1);
                    EXPECT_EQ(e.spawn_flag, 0);
                    EXPECT_EQ(e.spawn_value, 0);
                }
        } else {
            for (const HeavyProjectile& h : heavy_projectile_table)
                if (h.state != 0) {
                    ++found;
                    EXPECT_EQ(h.angle, heading);
                    // parameter 0, no gravity
                    EXPECT_EQ(h.param, 0);
                    EXPECT_DOUBLE_EQ(h.spawn_value, 0);
                }
        }
        EXPECT_EQ(found, 1) << row.kind;
        expect_draws_taken(r, 1, "a launch");
    }
}

INSTANTIATE_TEST_SUITE_P(Launch, LaunchHatchDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draws are large (1000: 3304, 20000: 32582), so that a
// draw taken modulo a number one off lands elsewhere.
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(LaunchWide, LaunchHatchDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
