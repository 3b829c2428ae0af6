// A beam turret's cover on the area-6 first form, one frame at a time.
// While its step is 1 it opens: its open count (interval) + 1, its close
// count (counter) 0, and on every second open count the frame + 1 up to 7.
// Otherwise it closes: close count + 1, open count 0, and on every second
// close count the frame - 1 down to 0. The small covers and the large one
// share the rule.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;

struct CoverStep {
    const char* name;
    int index;   // list-2 index of the cover
    short phase;
    int interval, counter, frame;                      // before
    int interval_after, counter_after, frame_after;    // after one frame
};

const CoverStep steps[] = {
    {"opening, odd count", 5, 1, 0, 5, 2, 1, 0, 2},
    {"opening, even count", 5, 1, 1, 0, 2, 2, 0, 3},
    {"opening, fully open", 5, 1, 3, 0, 7, 4, 0, 7},
    {"large opening, even count", 3, 1, 5, 2, 6, 6, 0, 7},
    {"closing, odd count", 5, 0, 5, 0, 5, 0, 1, 5},
    {"closing, even count", 5, 0, 0, 1, 5, 0, 2, 4},
    {"closing, shut", 5, 0, 0, 3, 0, 0, 4, 0},
    {"large closing, even count", 3, 0, 9, 5, 1, 0, 6, 0},
    // any step but 1 closes it
    {"closing on another step", 5, 2, 4, 1, 3, 0, 2, 2},
};

class AreaSixCoverStep : public BossStageWorld, public ::testing::WithParamInterface<CoverStep> {};

TEST_P(AreaSixCoverStep, OpensOrClosesAFrameOnEverySecondCount)
{
    const CoverStep& c = GetParam();
    start_empty_stage(boss_stage, 2);
    scroll_x = -(robot_x - 224);
    scroll_y = -(map_height * 16.0 - 224);
    put_robot(robot_x, robot_y);
    Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    run_record(*b, false);
    EnemyPart& cover = *part_at(*b, 2, c.index);
    ASSERT_EQ(cover.state, 2);
    ASSERT_LT(cover.frame, 8) << "a cover, not a turret";
    cover.phase = c.phase;
    cover.interval = c.interval;
    cover.counter = c.counter;
    cover.frame = static_cast<short>(c.frame);
    update_enemy_part(cover, 0);
    EXPECT_EQ(cover.interval, c.interval_after);
    EXPECT_EQ(cover.counter, c.counter_after);
    EXPECT_EQ(cover.frame, c.frame_after);
    EXPECT_EQ(cover.phase, c.phase) << "the turret moves its step, not the cover";
}

INSTANTIATE_TEST_SUITE_P(Steps, AreaSixCoverStep, ::testing::ValuesIn(steps),
                         [](const ::testing::TestParamInfo<CoverStep>& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return s;
                         });

}  // namespace
