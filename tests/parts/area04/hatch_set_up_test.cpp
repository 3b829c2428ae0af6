// The area-4 hatches in stage 13 (area 4, first stage) rule by rule: the
// crawler hatches' (kinds 21 and 23) and the drone's bomb hatch's (kind 22)
// set-up, closing and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

class Area4Hatches : public AreaPartsTest {
protected:
    Area4Hatches() : AreaPartsTest(13) {}
    static EnemyPart& add_part(Enemy& owner, int kind, double angle)
    {
        return attach_part(owner, 2, 0, kind, 0, 0, 0, angle);
    }
};

struct CrawlerStartCase {
    const char* name;
    int kind;
    short difficulty;
    int interval;    // scaled_interval(b, 1), b by difficulty
    int countdown;   // first delay x 80 / 100 x 12 / 10 (first stage), + 1
};

// b: large 12 (difficulty 2 on) or 24, small 16 or 32; area 4 x 14 / 10
// below difficulty 2, x 12 / 10 from it.
//   large NORMAL: 24 x 1700 / 1000 = 40 x 1.4 = 56;  56 x 0.8 = 44 x 1.2 = 52
//   small NORMAL: 32 x 1.7 = 54 x 1.4 = 75;          75 x 0.8 = 60 x 1.2 = 72
//   large HARD:   12 x 1.7 = 20 x 1.2 = 24;          24 x 0.8 = 19 x 1.2 = 22
//   small HARD:   16 x 1.7 = 27 x 1.2 = 32;          32 x 0.8 = 25 x 1.2 = 30
const CrawlerStartCase crawler_start_cases[] = {
    {"LargeNormal", 21, 1, 56, 53},
    {"SmallNormal", 23, 1, 75, 73},
    {"LargeHard", 21, 2, 24, 23},
    {"SmallHard", 23, 2, 32, 31},
};

class CrawlerHatchStart : public Area4Hatches, public ::testing::WithParamInterface<CrawlerStartCase> {};

// Set up level (angle 0) whatever angle it was made with, rough radius 16.
TEST_P(CrawlerHatchStart, StartsLevelWithItsTimer)
{
    const CrawlerStartCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, c.kind, 200);
    hatch.rough_radius = 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 16);
    EXPECT_DOUBLE_EQ(hatch.angle, 0);
    EXPECT_EQ(hatch.interval, c.interval);
    EXPECT_EQ(hatch.countdown, c.countdown);
    EXPECT_EQ(hatch.phase, 0);
    // the attack comes as the countdown reaches the interval
    hatch.countdown = c.interval - 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 0);
    hatch.counter = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.phase, 1);
    EXPECT_EQ(hatch.counter, 0);
    EXPECT_EQ(hatch.countdown, 1);
    EXPECT_EQ(hatch.interval, c.interval);
    hatch.state = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Area4, CrawlerHatchStart, ::testing::ValuesIn(crawler_start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaunchPhaseCase {
    const char* name;
    int kind;
    short difficulty;
    int first_phase;   // the first multiple of (7 - difficulty) x m above 16
    int beat;
};

// Open, the hatch launches on the phases above 16 divisible by its beat
// (7 - difficulty) x m, m 3 (large) or 4 (small); the seventh step closes
// it: six launches.
const LaunchPhaseCase launch_phase_cases[] = {
    {"LargeNormal", 21, 1, 18, 18}, {"LargeHard", 21, 2, 30, 15},  {"LargeUltra", 21, 4, 18, 9},
    {"SmallHard", 23, 2, 20, 20},   {"SmallInsane", 23, 3, 32, 16}, {"SmallUltra", 23, 4, 24, 12},
};

class CrawlerLaunchPhase : public Area4Hatches, public ::testing::WithParamInterface<LaunchPhaseCase> {};

TEST_P(CrawlerLaunchPhase, LaunchesOnItsBeatAboveSixteen)
{
    const LaunchPhaseCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, c.kind, 0);
    update_enemy_part(hatch, 0);
    std::vector<int> launch_phases = open_hatch_launch_phases(hatch);
    std::vector<int> expected;
    for (int i = 0; i < 6; ++i) expected.push_back(c.first_phase + i * c.beat);
    EXPECT_EQ(launch_phases, expected);
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.counter, 7);
    // from the hatch itself, parameter 0, of the hatch's own kind
    for (const HeavyProjectile& h : heavy_projectile_table) {
        if (h.state == 0) continue;
        EXPECT_EQ(h.param, 0);
        EXPECT_EQ(h.kind, c.kind == 21 ? 4 : 5);
        EXPECT_DOUBLE_EQ(h.x, owner_x);
        EXPECT_DOUBLE_EQ(h.y, owner_y);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, CrawlerLaunchPhase, ::testing::ValuesIn(launch_phase_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LaterStageDelayCase {
    const char* name;
    int kind;
    int countdown;   // after the first (held) update
};

// Outside an area's first stage (stage 14) the first delay is shortened to
// delay x (100 - r / 2) / 100, without the area's factor, for an owner whose
// slot (4) the part's n divides; otherwise delay x (100 - r) / 100 x 12 / 10.
//   crawler hatch (n 2): 56 x 90 / 100 = 50
//   bullet hatch (n 3):  151 x 80 / 100 = 120 x 1.2 = 144
//   pod launcher (n 3, index 1, r 40): 228 x 60 / 100 = 136 x 1.2 = 163
const LaterStageDelayCase later_stage_delay_cases[] = {
    {"CrawlerHatch", 21, 50},
    {"BulletHatch", 26, 144},
    {"PodLauncher", 25, 163},
};

class LaterStageDelay : public Area4Hatches, public ::testing::WithParamInterface<LaterStageDelayCase> {};

TEST_P(LaterStageDelay, FirstDelayByTheOwnersSlot)
{
    const LaterStageDelayCase& c = GetParam();
    stage_id = 14;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& p = add_part(owner, c.kind, 0);
    player.destroyed_timer = 1;   // held: the driver's step given back
    update_enemy_part(p, 0);
    EXPECT_EQ(p.countdown, c.countdown);
}

INSTANTIATE_TEST_SUITE_P(Area4, LaterStageDelay, ::testing::ValuesIn(later_stage_delay_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Idle, an open crawler hatch closes one picture on every age divisible by
// 3; it is held (the countdown given back) while the robot is destroyed or
// the hatch lies outside the view by more than 32.
TEST_F(Area4Hatches, CrawlerHatchClosesOnEveryThirdAgeAndHoldsOutOfReach)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 21, 0);
    update_enemy_part(hatch, 0);
    player.destroyed_timer = 1;   // no attack meanwhile
    hatch.frame = 7;
    int age = hatch.age;
    int expected = 7;
    for (int i = 0; i < 9; ++i) {
        if (age % 3 == 0) --expected;
        update_enemy_part(hatch, 0);
        ++age;
        EXPECT_EQ(hatch.frame, expected) << i;
    }
    struct Row {
        double x;
        short destroyed_timer;
        bool held;
    };
    const Row rows[] = {{448 + 32, 0, false}, {448 + 33, 0, true}, {owner_x, 1, true}};
    for (const Row& r : rows) {
        owner.x = r.x;
        player.destroyed_timer = r.destroyed_timer;
        hatch.phase = 0;
        hatch.countdown = hatch.interval;
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.phase, r.held ? 0 : 1) << r.x;
        EXPECT_EQ(hatch.countdown, r.held ? hatch.interval : 1) << r.x;
    }
}

// The bomb hatch starts level with rough radius 16; idle it closes one
// picture on every third frame of its own count; in state 3 it is freed.
TEST_F(Area4Hatches, BombHatchStartsLevelClosesOnItsBeatAndGoesWithItsOwner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 22, 300);
    hatch.rough_radius = 1;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 2);
    EXPECT_DOUBLE_EQ(hatch.rough_radius, 16);
    EXPECT_DOUBLE_EQ(hatch.angle, 0);
    EXPECT_EQ(hatch.counter, 1);
    hatch.frame = 7;
    hatch.counter = 0;
    const int frames[] = {7, 7, 6, 6, 6, 5, 5, 5, 4};
    for (int i = 0; i < 9; ++i) {
        update_enemy_part(hatch, 0);
        EXPECT_EQ(hatch.frame, frames[i]) << i;
    }
    hatch.state = 3;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 0);
}

}  // namespace
