#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/sound/music.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/results/area_clear.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "support/drawn_requests.h"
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
        // a robot table without a maximum gives no share, only the 100000 of a robot with HP
        {{{1, 50, 0}, {9, 1, -5}}, 0, 4, 100000, 100000, 0, 200000, 1, 200000},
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

namespace {

std::vector<std::string>* clear_lines = nullptr;

void note_clear_line(const char* line)
{
    if (clear_lines) clear_lines->push_back(line);
}

// What the screen asks of the kit up to its first presented frame.
std::vector<std::string> first_frame_lines(int start_stage = 4)
{
    std::vector<std::string> lines;
    clear_lines = &lines;
    test_set_draw_recorder(note_clear_line);
    replay_mode = 1;
    test_close_window_after_frames(test_get_frame_count() + 1);
    area_clear_screen(start_stage);
    test_close_window_after_frames(0);
    test_set_draw_recorder(nullptr);
    clear_lines = nullptr;
    auto present = std::find(lines.begin(), lines.end(), "present");
    lines.erase(present, lines.end());
    return lines;
}

bool starts_with(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

bool ends_with(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string box(int x1, int y1, int x2, int y2, const char* colour, int filled)
{
    char line[96];
    std::snprintf(line, sizeof line, "box %d,%d %d,%d colour %s filled %d", x1, y1, x2, y2, colour, filled);
    return line;
}

}  // namespace

// The clear music starts from its beginning even when the clear tune of an
// earlier screen still plays: the playing slot is stopped first.
TEST_F(AreaClear, TheClearMusicStartsOverFromTheStoppedSlot)
{
    ASSERT_NE(music_volume, 0);
    load_music_set(11);
    play_music_slot(0);
    ASSERT_EQ(music_slot, 0);
    std::vector<std::string> lines = first_frame_lines();
    auto stop = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return starts_with(l, "stop "); });
    auto play = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return starts_with(l, "play "); });
    ASSERT_NE(stop, lines.end());
    ASSERT_NE(play, lines.end());
    EXPECT_LT(stop - lines.begin(), play - lines.begin());
    EXPECT_TRUE(ends_with(*play, " from start 1")) << *play;
    EXPECT_EQ(music_slot, 0);
}

// Each party robot's row at y = 62 + 40 i: a white outline 58..58 + W with
// W = max HP x 86 / 258, and a cyan bar 59..59 + F, F = min(HP x 84 / 258,
// W - 2), at least 1 while the robot has HP, none without; the robot's
// picture, and for a destroyed one the cross, centred at (28, y) mirrored.
TEST_F(AreaClear, EachRobotRowShowsItsHitPointsBar)
{
    struct Case {
        std::vector<Robot> party;
        int row;
        int outline_right, bar_right;   // bar_right 0: no bar
        bool crossed;
    };
    const Case cases[] = {
        {{{0, 258, 258}}, 0, 58 + 86, 59 + 84, false},
        {{{0, 258, 258}, {5, 1, 258}}, 1, 58 + 86, 59 + 1, false},         // 84 / 258 rounds to 0: 1
        {{{0, 258, 258}, {5, 3, 258}}, 1, 58 + 86, 59 + 1, false},         // 252 / 258: 0, still 1
        {{{0, 258, 258}, {5, 4, 258}, {8, 0, 258}}, 2, 58 + 86, 0, true},   // destroyed
        {{{0, 258, 258}, {5, 4, 258}, {8, -5, 258}}, 2, 58 + 86, 0, true},
        {{{0, 258, 258}, {5, 4, 258}}, 1, 58 + 86, 59 + 1, false},         // 336 / 258: 1
        {{{3, 300, 300}}, 0, 58 + 100, 59 + 97, false},                    // 25800 / 258, 25200 / 258
        {{{3, 100, 100}}, 0, 58 + 33, 59 + 31, false},                     // 32 capped at W - 2
        {{{3, 99, 300}}, 0, 58 + 100, 59 + 32, false},                     // 8316 / 258 = 32.2
    };
    int saved_max_hp[robot_count];
    std::copy(robot_max_hp, robot_max_hp + robot_count, saved_max_hp);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " bar to " << c.bar_right);
        run = RunState{};
        set_party(c.party);
        std::vector<std::string> lines = first_frame_lines();
        int y = 62 + 40 * c.row;
        auto has = [&lines](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
        EXPECT_TRUE(has(box(58, y - 4, c.outline_right, y + 12, "ffffff", 0)));
        int bars = 0;
        for (const std::string& l : lines)
            if (starts_with(l, "box 59," + std::to_string(y - 3) + " ")) ++bars;
        if (c.bar_right > 0) {
            EXPECT_TRUE(has(box(59, y - 3, c.bar_right, y + 11, "00ffff", 1)));
            EXPECT_EQ(bars, 1);
        } else {
            EXPECT_EQ(bars, 0);
        }
        std::string at = " at 28," + std::to_string(y) + " scale 1 angle 0 transparent 1 mirror 1,0";
        int pictures = 0, crosses = 0;
        for (const std::string& l : lines) {
            if (!ends_with(l, at)) continue;
            ++pictures;
            if (starts_with(l, "turn data/jiki/x.bmp")) ++crosses;
        }
        EXPECT_EQ(crosses, c.crossed ? 1 : 0);
        EXPECT_EQ(pictures, c.crossed ? 2 : 1);
        // no row below the party's last
        int below = 0;
        for (const std::string& l : lines)
            if (starts_with(l, "box 58," + std::to_string(y + 40 - 4) + " ")) ++below;
        EXPECT_EQ(below, 0);
    }
    std::copy(saved_max_hp, saved_max_hp + robot_count, robot_max_hp);
    run = RunState{};
}

// The texts, formatted once at the start, leading blanks included: the
// area's number ((id - 1) / 4 + 1, or 201 for the tutorial) or the extra
// stage's title for the argument 30, each robot's bonus on its row (y 62 +
// 40 i), the total, the level line (the difficulty's name and d, or EXTRA
// and 5) and the bonus, all from x 36 in the highlighted glyph set.
TEST_F(AreaClear, ShowsItsTextsByTheStageTheDifficultyAndTheParty)
{
    struct Case {
        int stage;
        short difficulty_index;
        std::vector<Robot> party;
        const char* title;
        std::vector<const char*> robots;
        const char* total;
        const char* level;
        const char* bonus;
    };
    const Case cases[] = {
        {4, 0, {{0, 258, 258}}, "               AREA1 CLEARED", {"              HP BONUS : 150000 PTS"},
         "        HP TOTAL BONUS : 150000 PTS", "                 LEVEL : EASY (BONUS * 1)",
         "                 BONUS : 150000 PTS"},
        {5, 4, {{0, 258, 258}}, "               AREA2 CLEARED", {"              HP BONUS : 150000 PTS"},
         "        HP TOTAL BONUS : 150000 PTS", "                 LEVEL : ULTRA (BONUS * 5)",
         "                 BONUS : 750000 PTS"},
        {24, 3, {{0, 258, 258}, {5, 129, 258}}, "               AREA6 CLEARED",
         {"              HP BONUS : 150000 PTS", "              HP BONUS : 125000 PTS"},
         "        HP TOTAL BONUS : 275000 PTS", "                 LEVEL : INSANE (BONUS * 4)",
         "                 BONUS : 1100000 PTS"},
        {29, 2, {{0, 258, 258}, {5, 129, 258}, {8, 0, 258}}, "               AREA8 CLEARED",
         {"              HP BONUS : 150000 PTS", "              HP BONUS : 125000 PTS",
          "              HP BONUS : 0 PTS"},
         "        HP TOTAL BONUS : 275000 PTS", "                 LEVEL : HARD (BONUS * 3)",
         "                 BONUS : 825000 PTS"},
        {30, 2, {{3, 100, 300}}, "           EXTRA STAGE CLEARED", {"              HP BONUS : 116666 PTS"},
         "        HP TOTAL BONUS : 116666 PTS", "                 EXTRA : (BONUS * 5)",
         "                 BONUS : 583330 PTS"},
        {210, 1, {{2, 1, 258}}, "               AREA201 CLEARED", {"              HP BONUS : 100193 PTS"},
         "        HP TOTAL BONUS : 100193 PTS", "                 LEVEL : NORMAL (BONUS * 2)",
         "                 BONUS : 200386 PTS"},
    };
    int saved_max_hp[robot_count];
    std::copy(robot_max_hp, robot_max_hp + robot_count, saved_max_hp);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " difficulty " << c.difficulty_index);
        run = RunState{};
        set_party(c.party);
        difficulty = c.difficulty_index;
        std::vector<std::string> lines = first_frame_lines(c.stage);
        auto shown = [&lines](int y, const char* text) {
            std::vector<std::string> want = text_requests(36, y, text, 1);
            return std::search(lines.begin(), lines.end(), want.begin(), want.end()) != lines.end();
        };
        EXPECT_TRUE(shown(40, c.title)) << c.title;
        for (size_t i = 0; i < c.robots.size(); ++i)
            EXPECT_TRUE(shown(62 + 40 * static_cast<int>(i), c.robots[i])) << c.robots[i];
        EXPECT_TRUE(shown(184, c.total)) << c.total;
        EXPECT_TRUE(shown(196, c.level)) << c.level;
        EXPECT_TRUE(shown(208, c.bonus)) << c.bonus;
    }
    std::copy(saved_max_hp, saved_max_hp + robot_count, robot_max_hp);
    run = RunState{};
}

namespace {

std::vector<std::vector<std::string>> clear_frames(1);

void note_clear_frame_line(const char* line)
{
    if (std::string(line) == "present") clear_frames.emplace_back();
    else clear_frames.back().push_back(line);
}

}  // namespace

// A live screen writes "            OK BUTTON : SKIP" at (218, 240) after
// each frame from its 16th until the fade, so it leads the next frame's
// picture; playback never shows it. The fade's black cover then grows 4 a
// frame, 4 to 252, over the last frames (never drawn at 0 or 255).
TEST_F(AreaClear, TheSkipHintLeadsEachLiveFrameAndTheFadeGrowsFourAFrame)
{
    struct Case {
        const char* name;
        short mode;
        std::vector<Press> plan;
        bool hint;
    };
    const Case cases[] = {
        {"live, skipped", 0, {{0, 40}, {KEY_RETURN}}, true},
        {"playback", 1, {}, false},
    };
    const std::vector<std::string> hint = text_requests(218, 240, "            OK BUTTON : SKIP", 1);
    std::vector<int> want_covers;
    for (int a = 4; a <= 252; a += 4) want_covers.push_back(a);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        replay_mode = c.mode;
        run.score = 1000;
        clear_frames.assign(1, {});
        use_hands(c.plan);
        test_set_draw_recorder(note_clear_frame_line);
        ASSERT_EQ(area_clear_screen(4), 1);
        test_set_draw_recorder(nullptr);
        ASSERT_GT(clear_frames.size(), 80u);
        // entry k holds what was drawn after the k-th present
        size_t first_hint = 0, last_hint = 0;
        int hints = 0;
        std::vector<int> covers;
        for (size_t k = 0; k < clear_frames.size(); ++k) {
            const std::vector<std::string>& f = clear_frames[k];
            if (shows(f, hint)) {
                if (hints == 0) first_hint = k;
                last_hint = k;
                ++hints;
            }
            for (size_t i = 0; i + 2 < f.size(); ++i)
                if (f[i].rfind("blend 1 ", 0) == 0 && f[i + 1] == "box 0,0 448,252 colour 000000 filled 1" &&
                    f[i + 2] == "blend 0 0")
                    covers.push_back(std::stoi(f[i].substr(8)));
        }
        if (c.hint) {
            EXPECT_EQ(first_hint, 16u);
            EXPECT_EQ(static_cast<size_t>(hints), last_hint - first_hint + 1);
            EXPECT_GE(hints, 20);
            // the cover starts on the second frame after the one that took OK
            EXPECT_LT(last_hint + 60, clear_frames.size());
        } else {
            EXPECT_EQ(hints, 0);
        }
        EXPECT_EQ(covers, want_covers);
    }
}
