// An area-3 boss neck segment's first update on the record its spawn left:
// its set-up (a hit circle of 15 at its centre that cannot be hurt, rough
// radius 32, drawn at full brightness), a drawn angle of rand() % 1024 and
// its first pulse step.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_part.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"

namespace {

// The runtime's rand after srand(1): 41, 18467, 6334, 26500, ...
struct SegmentCase {
    short list_index;
    int skipped_draws;
    double angle;       // the draw % 1024
    double pulse;       // (list index % 4) x 256 + 16
};

const SegmentCase segment_cases[] = {
    {1, 0, 41, 272},     // 41
    {2, 1, 35, 528},     // 18467 = 18 x 1024 + 35
    {4, 2, 190, 16},     // 6334 = 6 x 1024 + 190
    {7, 3, 900, 784},    // 26500 = 25 x 1024 + 900
};

class AreaThreeNeckSegmentStart : public OppositionTest, public ::testing::WithParamInterface<SegmentCase> {};

TEST_P(AreaThreeNeckSegmentStart, SetsItselfUpAndDrawsItsAngle)
{
    const SegmentCase& c = GetParam();
    Enemy& body = live_enemy(300, 100, 6000);
    int slot = spawn_enemy_part(c.list_index, 31, 0, 96, 0, &body, nullptr, 1);
    ASSERT_GE(slot, 0);
    EnemyPart& p = enemy_part_table[slot];
    sys_srand(1);
    for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
    update_boss_part_k31_area3(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.hp, -1);
    EXPECT_EQ(p.hp_max, -1);
    EXPECT_EQ(p.collision_class, 2);
    EXPECT_EQ(p.damage_mode, 1);
    EXPECT_EQ(p.hit_radius[0], 15);
    EXPECT_EQ(p.hit_x[0], 0);
    EXPECT_EQ(p.hit_y[0], 0);
    EXPECT_EQ(p.rough_radius, 32);
    EXPECT_EQ(p.back_brightness, 255);
    EXPECT_EQ(p.angle, c.angle);
    EXPECT_EQ(p.work_d[0], c.pulse);
    EXPECT_DOUBLE_EQ(p.scale_percent, 100 + 10 * cos_table[static_cast<int>(c.pulse)]);
    // drawn on the body for its first frames
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 100 + 96);
}

INSTANTIATE_TEST_SUITE_P(Draws, AreaThreeNeckSegmentStart, ::testing::ValuesIn(segment_cases));

}  // namespace

namespace {

// During its first two frames of age (0 and 1) a segment places itself on
// the body; from age 2 on it leaves its place to the head.
struct SegmentAgeCase {
    short age;
    bool on_body;
};

const SegmentAgeCase segment_age_cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};

class AreaThreeNeckSegmentAge : public OppositionTest, public ::testing::WithParamInterface<SegmentAgeCase> {};

TEST_P(AreaThreeNeckSegmentAge, SitsOnTheBodyOnlyForItsFirstTwoFrames)
{
    const SegmentAgeCase& c = GetParam();
    Enemy& body = live_enemy(300, 100, 6000);
    int slot = spawn_enemy_part(2, 31, 0, 96, 0, &body, nullptr, 1);
    ASSERT_GE(slot, 0);
    EnemyPart& p = enemy_part_table[slot];
    p.state = 2;
    p.x = 7;
    p.y = 9;
    p.age = c.age;
    update_boss_part_k31_area3(p);
    EXPECT_EQ(p.x, c.on_body ? 300 : 7);
    EXPECT_EQ(p.y, c.on_body ? 100 + 96 : 9);
}

INSTANTIATE_TEST_SUITE_P(Ages, AreaThreeNeckSegmentAge, ::testing::ValuesIn(segment_age_cases));

}  // namespace
