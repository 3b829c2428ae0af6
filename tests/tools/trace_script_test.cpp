// The golden scripts' text form, read in this process: each setting at both
// ends of its range and just past them, each goal's words, each binding's
// name, and the frame ranges up to the last frame; then the ranges written
// back, each padded to its column.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "support/temp_folder.h"
#include "tools/golden_trace/trace_script.h"

namespace {

// Reads TEXT as the file x.script; its error ("" when read) without the path.
std::string read_script(const std::string& text, TraceScript& script)
{
    // TempWorkFolder gives each call a folder of its own, so the file is always named x.script,
    // and the script's name (checked later as "x.script") never depends on the test.
    TempWorkFolder folder;
    folder.write("x.script", text);
    std::string error;
    std::string path = folder.path() + "/x.script";
    if (read_trace_script(path, script, error)) return "";
    // rfind at position 0 only tests whether the error begins with the path and a colon. When it
    // does, the prefix is cut, leaving text such as "3: stage takes one number in 1-999" to match
    // the cases. An error without that prefix gets "no path: " in front, so it can never equal an
    // expected text.
    return error.rfind(path + ":", 0) == 0 ? error.substr(path.size() + 1) : "no path: " + error;
}

}  // namespace

// Line 3 sets one value after "stage 1" and "frames 5"; the value read, and
// the line the runner names when it refuses the state, or why it is refused.
TEST(TraceScript, ReadsEachSettingAtBothEndsOfItsRange)
{
    struct Case {
        const char* line;
        // A pointer to the member the line should set; nullptr for refused lines, whose value is
        // not checked.
        int TraceScript::*field;
        int value;
        int TraceScript::*line_field;   // nullptr: no line kept
        const char* error;              // "" when read
    };
    // Each setting is tried at its lowest and highest values, one past each end, and in malformed
    // text. "seed 7x" shows trailing characters refuse the number. "frames 99999999999" does not
    // fit an int yet gets the same range message.
    const Case cases[] = {
        {"stage 999", &TraceScript::stage, 999, &TraceScript::stage_line, ""},
        {"stage 2", &TraceScript::stage, 2, &TraceScript::stage_line, ""},
        {"stage 0", nullptr, 0, nullptr, "3: stage takes one number in 1-999"},
        {"stage 1000", nullptr, 0, nullptr, "3: stage takes one number in 1-999"},
        {"stage 2 3", nullptr, 0, nullptr, "3: stage takes one number in 1-999"},
        {"difficulty 0", &TraceScript::difficulty, 0, &TraceScript::difficulty_line, ""},
        {"difficulty 4", &TraceScript::difficulty, 4, &TraceScript::difficulty_line, ""},
        {"difficulty -1", nullptr, 0, nullptr, "3: difficulty takes one number in 0-4"},
        {"difficulty 5", nullptr, 0, nullptr, "3: difficulty takes one number in 0-4"},
        {"seed 0", &TraceScript::seed, 0, nullptr, ""},
        {"seed 59", &TraceScript::seed, 59, nullptr, ""},
        {"seed -1", nullptr, 0, nullptr, "3: seed takes one number in 0-59"},
        {"seed 7x", nullptr, 0, nullptr, "3: seed takes one number in 0-59"},
        // the sortie refills every robot's charges: no script sets them
        {"charges 3", nullptr, 0, nullptr, "3: unknown entry 'charges'"},
        {"frames 1", &TraceScript::frames, 1, nullptr, ""},
        {"frames 100000", &TraceScript::frames, 100000, nullptr, ""},
        {"frames 0", nullptr, 0, nullptr, "3: frames takes one number in 1-100000"},
        {"frames 100001", nullptr, 0, nullptr, "3: frames takes one number in 1-100000"},
        {"frames 99999999999", nullptr, 0, nullptr, "3: frames takes one number in 1-100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TraceScript script;
        std::string error = read_script(std::string("stage 1\nframes 5\n") + c.line + "\ngoal lasts\n", script);
        EXPECT_EQ(error, c.error);
        if (c.field) {
            // .* reads the member named by c.field from this script.
            EXPECT_EQ(script.*c.field, c.value);
        }
        if (c.line_field) {
            EXPECT_EQ(script.*c.line_field, 3);
        }
    }
    // what a script leaves unsaid: HARD, seed 0, no line named
    TraceScript plain;
    ASSERT_EQ(read_script("frames 5\n# a comment\nstage 3\ngoal lasts\n", plain), "");
    EXPECT_EQ(plain.name, "x.script");
    EXPECT_EQ(plain.stage, 3);
    EXPECT_EQ(plain.stage_line, 3);
    EXPECT_EQ(plain.difficulty, 2);
    EXPECT_EQ(plain.seed, 0);
    EXPECT_EQ(plain.frames, 5);
    // A line field of 0 means the script never set that value.
    EXPECT_EQ(plain.difficulty_line, 0);
    EXPECT_EQ(plain.picks_line, 0);
    EXPECT_EQ(plain.upgrades_line, 0);
    EXPECT_EQ(plain.picks, std::vector<int>{});
    // upgrades is an array, copied into a vector so it compares with a literal list.
    EXPECT_EQ(std::vector<int>(std::begin(plain.upgrades), std::end(plain.upgrades)), (std::vector<int>{0, 0, 0, 0}));
}

// Picks name 1-3 grid cells of the twelve; upgrades the four tracks' levels 0-3.
TEST(TraceScript, ReadsPicksAndUpgradesWithinTheirRanges)
{
    struct Case {
        const char* line;
        std::vector<int> picks;
        std::vector<int> upgrades;
        const char* error;
    };
    // Picks accept 1 and 3 cells and refuse 0 and 4; cells run 0-11. Upgrades need exactly four
    // levels, each 0-3.
    const Case cases[] = {
        {"picks 11", {11}, {0, 0, 0, 0}, ""},
        {"picks 0 11 5", {0, 11, 5}, {0, 0, 0, 0}, ""},
        {"picks", {}, {}, "3: a sortie picks 1-3 cells"},
        {"picks 0 1 2 3", {}, {}, "3: a sortie picks 1-3 cells"},
        {"picks -1", {}, {}, "3: a grid cell lies in 0-11"},
        {"picks 12", {}, {}, "3: a grid cell lies in 0-11"},
        {"upgrades 3 0 3 1", {}, {3, 0, 3, 1}, ""},
        {"upgrades 0 3 2 3", {}, {0, 3, 2, 3}, ""},
        {"upgrades 0 0 0 -1", {}, {}, "3: an upgrade level lies in 0-3"},
        {"upgrades 4 0 0 0", {}, {}, "3: an upgrade level lies in 0-3"},
        {"upgrades 0 0 0 0 0", {}, {}, "3: upgrades takes the four levels of OMEGA, SPEED, ARMOUR and BOOST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TraceScript script;
        std::string error = read_script(std::string("stage 1\nframes 5\n") + c.line + "\ngoal lasts\n", script);
        EXPECT_EQ(error, c.error);
        // A refused case carries only placeholder values, so nothing more is checked.
        if (*c.error != '\0') continue;
        EXPECT_EQ(script.picks, c.picks);
        // For a picks case the upgrades stay at their defaults of four zeros. For an upgrades case
        // the picks stay empty.
        EXPECT_EQ(std::vector<int>(std::begin(script.upgrades), std::end(script.upgrades)), c.upgrades);
        // The line's first word decides which line field should hold 3. The other must stay 0: for
        // example, "picks 11" gives picks_line 3 and upgrades_line 0.
        bool picks = std::string(c.line).rfind("picks", 0) == 0;
        EXPECT_EQ(script.picks_line, picks ? 3 : 0);
        EXPECT_EQ(script.upgrades_line, picks ? 0 : 3);
    }
}

// Each goal's words and ranges; the frames a goal names reach the script's
// last frame (5) at most.
TEST(TraceScript, ReadsEachGoalWithItsNumbers)
{
    struct Case {
        const char* lines;   // after "stage 1" and "frames 5"
        GoalKind kind;       // of the first goal
        std::vector<int> numbers;
        const char* text;
        const char* error;
    };
    // Thirty-two ids cycling through 0-11, the most a robots goal takes; robots_33 adds one id
    // past that.
    const std::string ids_32 = " 0 1 2 3 4 5 6 7 8 9 10 11 0 1 2 3 4 5 6 7 8 9 10 11 0 1 2 3 4 5 6 7";
    const std::string robots_32 = "goal robots" + ids_32;
    const std::string robots_33 = robots_32 + " 8";
    std::vector<int> ids;
    // i % 12 rebuilds the same sequence as ids_32: 0-11, 0-11, then 0-7.
    for (int i = 0; i < 32; ++i) ids.push_back(i % 12);
    const Case cases[] = {
        {"goal stage 0 reason 9 by 5", goal_end_stage, {0, 9, 5}, "goal stage 0 reason 9 by 5", ""},
        {"goal  stage 999 reason 0   by 1", goal_end_stage, {999, 0, 1}, "goal stage 999 reason 0 by 1", ""},
        {"goal stage 1000 reason 0 by 5", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 reason 10 by 5", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 reason -1 by 5", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 reason 0 by 0", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 cause 0 by 5", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 reason 0 at 5", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal stage 1 reason 0 by 5 6", goal_end_stage, {}, "", "3: a stage goal reads 'goal stage S reason R by FRAME'"},
        {"goal lasts", goal_lasts, {}, "goal lasts", ""},
        {"goal repair\ngoal lasts", goal_repair, {}, "goal repair", ""},
        {"goal repair 1\ngoal lasts", goal_repair, {}, "", "3: 'goal repair' takes nothing more"},
        {"goal robots 11 0\ngoal lasts", goal_robots, {11, 0}, "goal robots 11 0", ""},
        {"goal robots -1\ngoal lasts", goal_robots, {}, "", "3: a robot id lies in 0-11"},
        {"goal robots 12\ngoal lasts", goal_robots, {}, "", "3: a robot id lies in 0-11"},
        {"goal boss 1\ngoal lasts", goal_boss_frames, {1}, "goal boss 1", ""},
        {"goal boss 5\ngoal lasts", goal_boss_frames, {5}, "goal boss 5", ""},
        {"goal boss 0\ngoal lasts", goal_boss_frames, {}, "", "3: a boss goal reads 'goal boss FRAMES'"},
        {"goal boss 1 2\ngoal lasts", goal_boss_frames, {}, "", "3: a boss goal reads 'goal boss FRAMES'"},
        {"goal boss\ngoal lasts", goal_boss_frames, {}, "", "3: a boss goal reads 'goal boss FRAMES'"},
        {"goal\ngoal lasts", goal_lasts, {}, "", "3: unknown goal ''"},
        {"goal stage 2 reason 0 by 5\ngoal lasts", goal_end_stage, {}, "",
         "4: a script says once how its run ends: one 'goal stage' or 'goal lasts'"},
        {"goal lasts\ngoal lasts", goal_lasts, {}, "",
         "4: a script says once how its run ends: one 'goal stage' or 'goal lasts'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TraceScript script;
        // Nothing is appended here, so each case brings its own ending goal.
        std::string error = read_script(std::string("stage 1\nframes 5\n") + c.lines + "\n", script);
        EXPECT_EQ(error, c.error);
        if (*c.error != '\0') continue;
        ASSERT_FALSE(script.goals.empty());
        EXPECT_EQ(script.goals[0].kind, c.kind);
        EXPECT_EQ(script.goals[0].numbers, c.numbers);
        // text is the goal's words joined by single spaces, as the second case shows: "goal  stage
        // 999 reason 0   by 1" becomes "goal stage 999 reason 0 by 1".
        EXPECT_EQ(script.goals[0].text, c.text);
    }
    for (const auto& [line, error] : {std::pair<std::string, std::string>{robots_32, ""},
                                      {robots_33, "3: a robots goal names 1-32 robot ids"}}) {
        TraceScript script;
        EXPECT_EQ(read_script("stage 1\nframes 5\n" + line + "\ngoal lasts\n", script), error) << line;
        if (error.empty()) {
            // Goals are kept in file order: the robots goal, then goal lasts.
            ASSERT_EQ(script.goals.size(), 2u);
            EXPECT_EQ(script.goals[0].numbers, ids);
            EXPECT_EQ(script.goals[1].kind, goal_lasts);
        }
    }
}

// Each binding by its name, held on the frames its range names, from 1 to the
// last frame; a frame holds every binding of every range it lies in.
TEST(TraceScript, HoldsEachNamedBindingOnItsFrames)
{
    struct Name {
        const char* name;
        int binding;
    };
    // Names match exactly: "left" is refused further down.
    const Name names[] = {
        {"LEFT", BIND_LEFT}, {"RIGHT", BIND_RIGHT}, {"UP", BIND_UP}, {"DOWN", BIND_DOWN},
        {"SHOT", BIND_SHOT}, {"OMEGA", BIND_OMEGA_WEAPON}, {"TURN", BIND_TURN},
        {"CHANGE_LEFT", BIND_CHANGE_LEFT}, {"CHANGE_RIGHT", BIND_CHANGE_RIGHT}, {"OK", BIND_OK},
        {"CANCEL", BIND_CANCEL}, {"PAUSE", BIND_PAUSE},
    };
    for (const Name& n : names) {
        SCOPED_TRACE(n.name);
        TraceScript script;
        ASSERT_EQ(read_script(std::string("stage 1\nframes 5\ngoal lasts\n2-5 ") + n.name + "\n", script), "");
        // held has one mask per frame, index 0 being frame 1. With "2-5" on a five-frame script,
        // frame 1 holds nothing and frames 2-5 hold the bit.
        const unsigned bit = 1u << n.binding;
        EXPECT_EQ(script.held, (std::vector<unsigned>{0, bit, bit, bit, bit}));
        // script_binding_name gives back the very name the reader accepted.
        EXPECT_STREQ(script_binding_name(n.binding), n.name);
    }

    struct Case {
        const char* lines;
        std::vector<unsigned> held;
        const char* error;
    };
    const unsigned left = 1u << BIND_LEFT, shot = 1u << BIND_SHOT, up = 1u << BIND_UP;
    // Overlapping ranges OR together: frames 4-5 hold LEFT, SHOT and UP. A bare "2" holds nothing
    // and is still accepted. In "3-3 UP # SHOT", # starts a comment, so SHOT is never held. Frame
    // 0, a reversed range, and any frame past 5 are refused.
    const Case cases[] = {
        {"1 LEFT\n5 SHOT", {left, 0, 0, 0, shot}, ""},
        {"3-3 UP # SHOT", {0, 0, up, 0, 0}, ""},
        {"1-5 LEFT\n4-5 SHOT UP\n2", {left, left, left, left | shot | up, left | shot | up}, ""},
        {"0 LEFT", {}, "3: '0' is no frame range FIRST-LAST (from 1)"},
        {"0-2 LEFT", {}, "3: '0-2' is no frame range FIRST-LAST (from 1)"},
        {"3-2 LEFT", {}, "3: '3-2' is no frame range FIRST-LAST (from 1)"},
        {"2-6 LEFT", {}, "3: the range ends after the last frame"},
        {"6 LEFT", {}, "3: the range ends after the last frame"},
        {"2 left", {}, "3: unknown binding 'left'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TraceScript script;
        std::string error = read_script(std::string("stage 1\nframes 5\n") + c.lines + "\ngoal lasts\n", script);
        EXPECT_EQ(error, c.error);
        if (*c.error == '\0') {
            EXPECT_EQ(script.held, c.held);
        }
    }
    // These two bindings have no script name, so no script can hold them.
    EXPECT_EQ(script_binding_name(BIND_SCREEN_SHOT), nullptr);
    EXPECT_EQ(script_binding_name(BIND_RESET), nullptr);
}

// A range is written in a column 12 wide with its binding after it, one
// space at least: so up to the script's last frame, 100000.
TEST(TraceScript, WritesEachRangePaddedToItsColumn)
{
    TraceScript script;
    // frames 100000 is the highest setting, so ranges here reach the widest numbers a script
    // allows.
    ASSERT_EQ(read_script("stage 1\nframes 100000\ngoal lasts\n"
                          "1 UP\n9-10 LEFT\n99990-99999 TURN\n99999-100000 SHOT\n100000 OK\n",
                          script),
              "");
    std::string text = format_trace_script(script);
    // The test takes the ranges to begin after the first blank line of the written text.
    std::string ranges = text.substr(text.find("\n\n") + 2);
    // Each range is padded to 12 characters: "1" gets 11 spaces, and "99990-99999" (11 characters)
    // gets one. "99999-100000" already fills all 12, so a single space is added past the column,
    // keeping a space before the binding.
    EXPECT_EQ(ranges, "1           UP\n"
                      "9-10        LEFT\n"
                      "99990-99999 TURN\n"
                      "99999-100000 SHOT\n"
                      "100000      OK\n");
}
