#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/results/area_clear.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"

namespace {

struct Robot {
    int id, hp, max_hp;
};

void set_party(const std::vector<Robot>& robots)
{
    run.party_size = static_cast<int>(robots.size());
    for (size_t i = 0; i < robots.size(); ++i) {
        run.party[i] = robots[i].id;
        run.robot_hp[robots[i].id] = robots[i].hp;
        robot_max_hp[robots[i].id] = robots[i].max_hp;
    }
}

}  // namespace

// b = trunc(h x 50000.0 / m + 100000) for a robot with HP, 0 for a destroyed
// one; B = (difficulty + 1, or 5 in the extra area) x the total.
TEST(AreaClearBonus, FollowsThePartysHitPoints)
{
    struct Case {
        std::vector<Robot> party;
        short difficulty_index, stage_arg;
        int b0, b1, b2, total, multiplier, bonus;
    };
    const Case cases[] = {
        // full 150000, half 125000, destroyed 0; EASY multiplies by 1
        {{{0, 258, 258}, {5, 129, 258}, {8, 0, 258}}, 0, 4, 150000, 125000, 0, 275000, 1, 275000},
        // the same party on ULTRA: x 5
        {{{0, 258, 258}, {5, 129, 258}, {8, 0, 258}}, 4, 4, 150000, 125000, 0, 275000, 5, 1375000},
        // 1 x 50000 / 258 = 193.79...: 100193; NORMAL doubles
        {{{2, 1, 258}}, 1, 8, 100193, 0, 0, 100193, 2, 200386},
        // 100 x 50000 / 300 = 16666.6...: 116666; the extra area always x 5, whatever the difficulty
        {{{3, 100, 300}, {4, 300, 300}}, 2, 30, 116666, 150000, 0, 266666, 5, 1333330},
        // the whole party destroyed: nothing
        {{{6, 0, 200}, {7, -3, 200}}, 3, 12, 0, 0, 0, 0, 4, 0},
    };
    // the maxima are the program's robot table: put them back afterwards
    int saved_max_hp[robot_count];
    std::copy(robot_max_hp, robot_max_hp + robot_count, saved_max_hp);
    for (const Case& c : cases) {
        run = RunState{};
        set_party(c.party);
        difficulty = c.difficulty_index;
        AreaClearBonus b = area_clear_bonus(c.stage_arg);
        EXPECT_EQ(b.robot_bonus[0], c.b0);
        EXPECT_EQ(b.robot_bonus[1], c.b1);
        EXPECT_EQ(b.robot_bonus[2], c.b2);
        EXPECT_EQ(b.total, c.total);
        EXPECT_EQ(b.multiplier, c.multiplier);
        EXPECT_EQ(b.bonus, c.bonus);
    }
    std::copy(saved_max_hp, saved_max_hp + robot_count, robot_max_hp);
    run = RunState{};
}

// The multiplier by the stage the screen is given: a negative argument
// stands for the current stage_id and counts as that stage, so a cleared
// stage 30 multiplies by 5 however it was named; any other stage (the extra
// area's first, 29, included) by difficulty + 1.
TEST(AreaClearBonus, ANegativeStageArgumentIsTheCurrentStage)
{
    struct Case {
        short stage_arg, current_stage, difficulty_index;
        short stage;
        int multiplier;
    };
    const Case cases[] = {
        {4, 4, 0, 4, 1},
        {4, 4, 4, 4, 5},
        {30, 30, 1, 30, 5},
        {30, 0, 0, 30, 5},
        {-1, 30, 1, 30, 5},
        {-1, 30, 0, 30, 5},
        {-3, 30, 2, 30, 5},
        {-1, 8, 2, 8, 3},
        {-1, 29, 0, 29, 1},
        {29, 29, 3, 29, 4},
        {-1, 24, 4, 24, 5},
    };
    int saved_max_hp[robot_count];
    std::copy(robot_max_hp, robot_max_hp + robot_count, saved_max_hp);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "argument " << c.stage_arg << ", stage_id " << c.current_stage);
        run = RunState{};
        set_party({{0, 258, 258}});   // 150000
        stage_id = c.current_stage;
        difficulty = c.difficulty_index;
        EXPECT_EQ(area_clear_stage(c.stage_arg), c.stage);
        AreaClearBonus b = area_clear_bonus(c.stage_arg);
        EXPECT_EQ(b.multiplier, c.multiplier);
        EXPECT_EQ(b.bonus, 150000 * c.multiplier);
    }
    std::copy(saved_max_hp, saved_max_hp + robot_count, robot_max_hp);
    run = RunState{};
    stage_id = 0;
}

namespace {

class AreaClear : public FrontEnd {
protected:
    void SetUp() override
    {
        FrontEnd::SetUp();
        open_program();
        replay_mode = 0;
        difficulty = 0;
        stage_id = 4;
        run = RunState{};
        set_party({{0, 258, 258}});   // 150000 on EASY
        run.score = 1000;
    }
    int frames_at_start = 0;
};

}  // namespace

// Untouched, the screen lasts 1800 frames and adds the bonus after its 384th.
TEST_F(AreaClear, LastsEighteenHundredFramesAndAddsTheBonusOnce)
{
    std::vector<int> scores;
    use_hands({});
    hands().observe = [&](int) { scores.push_back(run.score); };
    int before = test_get_frame_count();
    ASSERT_EQ(area_clear_screen(4), 1);
    EXPECT_EQ(test_get_frame_count() - before, 1800);
    EXPECT_EQ(run.score, 151000);
    EXPECT_EQ(stage_id, 4);
    ASSERT_GT(scores.size(), 390u);
    EXPECT_EQ(scores[380], 1000);
    EXPECT_EQ(scores[390], 151000);
}

// OK jumps to the fade (n 1736) and the bonus reaches the score on that
// frame; 64 frames of fade follow.
TEST_F(AreaClear, OkSkipsToTheFadeAndAddsTheBonusAtOnce)
{
    std::vector<int> scores;
    use_hands({{0, 40}, {KEY_RETURN}});   // OK once, on relative frame 4 + 40 + 3
    hands().observe = [&](int) { scores.push_back(run.score); };
    int before = test_get_frame_count();
    ASSERT_EQ(area_clear_screen(4), 1);
    int presented = test_get_frame_count() - before;
    EXPECT_EQ(run.score, 151000);
    // OK read on frame 47 or 48 (by where the devices are read); 64 more follow
    EXPECT_GE(presented, 47 + 64 - 1);
    EXPECT_LE(presented, 48 + 64 + 1);
    ASSERT_GT(scores.size(), 60u);
    EXPECT_EQ(scores[30], 1000);
    EXPECT_EQ(scores[60], 151000);
}

// During playback the count jumps from 16 to 1416: 16 + 384 frames in all,
// the bonus added on the jump.
TEST_F(AreaClear, PlaybackJumpsFromSixteen)
{
    replay_mode = 1;
    int before = test_get_frame_count();
    ASSERT_EQ(area_clear_screen(4), 1);
    EXPECT_EQ(test_get_frame_count() - before, 400);
    EXPECT_EQ(run.score, 151000);
}

// The screen given -1 after stage 30 clears the extra area: on EASY the
// bonus is still 5 x 150000.
TEST_F(AreaClear, TheCurrentExtraStageMultipliesByFive)
{
    stage_id = 30;
    replay_mode = 1;
    ASSERT_EQ(area_clear_screen(-1), 1);
    EXPECT_EQ(run.score, 1000 + 750000);
    EXPECT_EQ(stage_id, 30);
}

// The score stops at 99,999,999.
TEST_F(AreaClear, TheScoreIsCapped)
{
    run.score = 99990000;
    replay_mode = 1;
    ASSERT_EQ(area_clear_screen(4), 1);
    EXPECT_EQ(run.score, 99999999);
}

// The reset key and a closed window end the screen at once with stage 0.
TEST_F(AreaClear, ResetOrAClosedWindowLeaves)
{
    key_config[BIND_RESET] = KEY_F1;
    use_hands({{KEY_F1}});
    int before = test_get_frame_count();
    ASSERT_EQ(area_clear_screen(4), 1);
    EXPECT_LT(test_get_frame_count() - before, 20);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(run.score, 1000);

    stage_id = 4;
    close_after(10);
    EXPECT_EQ(area_clear_screen(4), 0);
    EXPECT_EQ(stage_id, 0);
}
