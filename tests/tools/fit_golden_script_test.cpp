// The script fitter: its usage line, the text form it writes, and a short
// fit that golden_trace plays back to the same last frame. Real fits run
// for minutes by hand; the short one here looks ahead over a few frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "support/build_paths.h"
#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"
#include "tools/golden_trace/trace_script.h"

namespace {

std::string line_starting(const std::string& text, const std::string& start)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) return line;
    return "";
}

}  // namespace

TEST(FitGoldenScript, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "a.script", "a.script b.script c.script", "--keep a.script b.script",
                                  "--keep -1 a.script b.script", "--fire 8 a.script b.script",
                                  "--fire 9/8 a.script b.script", "--fire 0/8 a.script b.script",
                                  "--omega-at-boss 1 a.script b.script", "--gauge-weight 4 a.script b.script",
                                  "--gauges --gauge-weight 0 a.script b.script", "--chase 0 a.script b.script",
                                  "--ways 0 a.script b.script", "--block 10 --horizon 5 a.script b.script",
                                  "--attempts 0 a.script b.script", "--frobnicate a.script b.script",
                                  "--seed 1000001 a.script b.script", "--seed -1 a.script b.script",
                                  "--keep 1000001 a.script b.script", "--fire 8/ a.script b.script",
                                  "--fire /8 a.script b.script", "--block 0 a.script b.script",
                                  "--horizon 0 a.script b.script", "--chase -1 a.script b.script",
                                  "--ways 7x a.script b.script", "a.script b.script --keep"}) {
        ToolRun run = run_tool("fit_golden_script", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: fit_golden_script"), std::string::npos) << arguments << ": " << run.output;
    }
}

// Overlapping ranges come out one binding a line, in the order they start;
// the settings and goals as the reader took them.
TEST(FitGoldenScript, WritesAScriptThatReadsBackTheSame)
{
    TempWorkFolder folder;
    folder.write("in.script", "# a comment\nframes 6\nstage 4\npicks 7 0\nupgrades 1 0 2 3\n"
                              "goal robots 9 0\n2-4 SHOT\n1-3 RIGHT\n6 UP\ngoal stage 5 reason 0 by 6\n");
    TraceScript script;
    std::string error;
    ASSERT_TRUE(read_trace_script(folder.path() + "/in.script", script, error)) << error;
    std::string text = format_trace_script(script);
    EXPECT_EQ(text,
              "stage 4\ndifficulty 2\nseed 0\npicks 7 0\nupgrades 1 0 2 3\nframes 6\n"
              "goal robots 9 0\ngoal stage 5 reason 0 by 6\n\n"
              "1-3         RIGHT\n2-4         SHOT\n6           UP\n");
    folder.write("out.script", text);
    TraceScript again;
    ASSERT_TRUE(read_trace_script(folder.path() + "/out.script", again, error)) << error;
    EXPECT_EQ(again.held, script.held);
    const unsigned right = 1u << BIND_RIGHT, shot = 1u << BIND_SHOT, up = 1u << BIND_UP;
    EXPECT_EQ(again.held, (std::vector<unsigned>{right, right | shot, right | shot, shot, 0, up}));
}

// The fit keeps the first 100 frames' keys, then looks ahead with SHOT held
// only on the first 8 frames of every 32 (frames 101-104, 129-136, 161-168,
// 193-200 of the 220); golden_trace plays the fitted script to the very
// digest the fit ended on.
TEST(FitGoldenScript, AShortFitPlaysBackToTheSameLastFrame)
{
    TempWorkFolder folder;
    folder.write("walk.script", "stage 1\nseed 3\npicks 0 2 4\nframes 220\n1-100 RIGHT\ngoal lasts\n");
    std::string data = "--data " + in_quotes(generated_data_folder()) + " ";
    std::string fitted = folder.path() + "/fitted.script";
    ToolRun fit = run_tool("fit_golden_script", data + "--keep 100 --fire 8/32 --ways 4 --horizon 16 " +
                                                    in_quotes(folder.path() + "/walk.script") + " " +
                                                    in_quotes(fitted));
    ASSERT_EQ(fit.status, 0) << fit.output;
    std::string last = line_starting(fit.output, "last frame: ");
    ASSERT_FALSE(last.empty()) << fit.output;

    TraceScript script;
    std::string error;
    ASSERT_TRUE(read_trace_script(fitted, script, error)) << error;
    EXPECT_EQ(script.stage, 1);
    EXPECT_EQ(script.seed, 3);
    EXPECT_EQ(script.frames, 220);
    ASSERT_EQ(script.goals.size(), 1u);
    EXPECT_EQ(script.goals[0].text, "goal lasts");
    for (int f = 1; f <= 220; ++f) {
        unsigned held = script.held[static_cast<size_t>(f - 1)];
        bool burst = f > 100 && (f - 1) % 32 < 8;
        if (f <= 100) {
            EXPECT_EQ(held, 1u << BIND_RIGHT) << "frame " << f;
        } else if (!burst) {
            EXPECT_EQ(held & (1u << BIND_SHOT), 0u) << "frame " << f;
        }
    }

    ToolRun played = run_tool("golden_trace", data + in_quotes(fitted));
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("\n" + last.substr(std::string("last frame: ").size()) + "\nend 220 stage 1 reason 0\n"),
              std::string::npos)
        << last << "\n" << played.output.substr(played.output.size() > 400 ? played.output.size() - 400 : 0);

    ToolRun nothing_left = run_tool("fit_golden_script", data + "--keep 220 " + in_quotes(folder.path() + "/walk.script") +
                                                             " " + in_quotes(fitted));
    EXPECT_EQ(nothing_left.status, 2);
    EXPECT_NE(nothing_left.output.find("--keep 220 leaves no frame of walk.script to fit"), std::string::npos)
        << nothing_left.output;
}

// SHOT and OK share a key, as do OMEGA and CANCEL: a frame's held key is
// written once, as the first binding of the two, whichever of them the
// kept script named; a key of its own keeps its own name.
TEST(FitGoldenScript, AKeyOfTwoBindingsIsWrittenAsTheFirst)
{
    const unsigned shot = 1u << BIND_SHOT, omega = 1u << BIND_OMEGA_WEAPON, left = 1u << BIND_LEFT;
    struct Case {
        const char* kept;    // the kept script's lines for its frame
        unsigned written;    // the bindings the fitted script holds then
    } cases[] = {
        {"SHOT", shot},
        {"OK", shot},
        {"OMEGA", omega},
        {"CANCEL", omega},
        {"LEFT", left},
        {"OK,CANCEL", shot | omega},
        {"SHOT,OK", shot},
    };
    const int kept_frames = static_cast<int>(std::size(cases));
    std::string text = "stage 1\npicks 0 2 4\nframes " + std::to_string(kept_frames + 1) + "\ngoal lasts\n";
    for (int f = 1; f <= kept_frames; ++f) {
        std::istringstream names(cases[f - 1].kept);
        for (std::string name; std::getline(names, name, ',');) text += std::to_string(f) + " " + name + "\n";
    }
    TempWorkFolder folder;
    folder.write("kept.script", text);
    std::string fitted = folder.path() + "/fitted.script";
    std::string arguments = "--data " + in_quotes(generated_data_folder()) + " --keep " + std::to_string(kept_frames) +
                            " --ways 1 --block 1 --horizon 1 " + in_quotes(folder.path() + "/kept.script") + " " +
                            in_quotes(fitted);
    ToolRun fit = run_tool("fit_golden_script", arguments);
    ASSERT_EQ(fit.status, 0) << fit.output;
    TraceScript script;
    std::string error;
    ASSERT_TRUE(read_trace_script(fitted, script, error)) << error;
    ASSERT_EQ(script.held.size(), static_cast<size_t>(kept_frames + 1));
    for (int f = 1; f <= kept_frames; ++f)
        EXPECT_EQ(script.held[static_cast<size_t>(f - 1)], cases[f - 1].written)
            << "frame " << f << ": " << cases[f - 1].kept;
}

// Every option at the edges of its range is taken: the fitter goes on to
// read the script, which is not there, and says so (status 2) without its
// usage line. The numbers run to 1000000; a horizon of one block is enough,
// and a gauge weight goes with --gauges, given before it or after.
TEST(FitGoldenScript, TakesEachOptionAtTheEdgesOfItsRange)
{
    for (const char* options :
         {"--keep 0", "--keep 1000000", "--fire 1/1", "--fire 8/8", "--fire 1000000/1000000", "--no-omega",
          "--omega-at-boss 2", "--omega-at-boss 1000000", "--chase 1", "--chase 1000000", "--gauges",
          "--gauges --gauge-weight 1", "--gauge-weight 1000000 --gauges", "--ways 1", "--ways 1000000",
          "--block 1 --horizon 1", "--block 10 --horizon 10", "--block 1000000 --horizon 1000000", "--attempts 1",
          "--attempts 1000000", "--seed 0", "--seed 1000000", "--trace", "--data elsewhere"}) {
        TempWorkFolder folder;
        ToolRun run = run_tool("fit_golden_script", std::string(options) + " missing.script out.script");
        EXPECT_EQ(run.status, 2) << options << ": " << run.output;
        EXPECT_NE(run.output.find("fit_golden_script: missing.script: cannot read\n"), std::string::npos)
            << options << ": " << run.output;
        EXPECT_EQ(run.output.find("usage:"), std::string::npos) << options << ": " << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "/out.script")) << options;
    }
}

// A fit of one frame after two kept ones. The written script opens with
// where it came from: the script read, the look-ahead's seed (1 unless
// given) and how the run ended; the same end is printed after OUT's path,
// with the last frame's trace line. The file is written whether or not the
// goals were met; a goal missed fails the fit (status 1), named with what
// the run did; a file that cannot be written fails it too.
TEST(FitGoldenScript, WritesWhereTheFitCameFromAndNamesAMissedGoal)
{
    struct Case {
        const char* options;
        const char* goal;
        const char* out;      // under the test's folder
        int status;
        const char* first_line;   // of OUT; "" when none is written
        const char* said;         // on stdout or stderr
    };
    const Case cases[] = {
        {"--seed 7", "goal lasts", "fitted.script", 0,
         "# Fitted from kept.script with look-ahead seed 7: end 3 stage 1 reason 0.", ": end 3 stage 1 reason 0; "},
        {"--seed 1000000", "goal stage 1 reason 0 by 3", "fitted.script", 0,
         "# Fitted from kept.script with look-ahead seed 1000000: end 3 stage 1 reason 0.", "\nlast frame: 3 "},
        {"", "goal stage 2 reason 0 by 3", "fitted.script", 1,
         "# Fitted from kept.script with look-ahead seed 1: end 3 stage 1 reason 0.",
         "fit_golden_script: missed goal stage 2 reason 0 by 3: the run ends: end 3 stage 1 reason 0\n"},
        {"--seed 5", "goal lasts", "no/such/folder/fitted.script", 1, "",
         "/no/such/folder/fitted.script\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + std::string(" ") + c.goal);
        TempWorkFolder folder;
        folder.write("kept.script", std::string("stage 1\npicks 0 2 4\nframes 3\n1-2 RIGHT\n") + c.goal + "\n");
        ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) + " " + c.options +
                                                        " --keep 2 --ways 1 --block 1 --horizon 1 kept.script " +
                                                        c.out);
        EXPECT_EQ(fit.status, c.status) << fit.output;
        EXPECT_NE(fit.output.find(c.said), std::string::npos) << fit.output;
        if (*c.first_line == '\0') {
            EXPECT_NE(fit.output.find("fit_golden_script: cannot write " + folder.path() + "/" + c.out + "\n"),
                      std::string::npos)
                << fit.output;
            continue;
        }
        EXPECT_NE(fit.output.find(folder.path() + "/" + c.out + ": end 3 stage 1 reason 0; "), std::string::npos)
            << fit.output;
        std::string text = folder.read(c.out);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
        TraceScript script;
        std::string error;
        ASSERT_TRUE(read_trace_script(folder.path() + "/" + c.out, script, error)) << error;
        EXPECT_EQ(script.name, c.out);
        ASSERT_EQ(script.goals.size(), 1u);
        EXPECT_EQ(script.goals[0].text, c.goal);
        ASSERT_EQ(script.held.size(), 3u);
        EXPECT_EQ(script.held[0], 1u << BIND_RIGHT);
        EXPECT_EQ(script.held[1], 1u << BIND_RIGHT);
    }
}

// Stage 4's boss comes in from the right long before its fight starts at
// frame 547, and hovers above the robot standing at its start point, well
// to its left. Kept still to frame 560, the fit's six frames then press
// OMEGA on the frames the --omega-at-boss count divides (never on the
// others with --no-omega), and with --chase walk right toward the boss and
// climb, never left or down, whatever the plans say. Stage 1's opening has
// no boss: neither option presses anything there, nor stops the fit.
TEST(FitGoldenScript, PressesOmegaAndChasesTheBossWhileItIsLive)
{
    const unsigned left = 1u << BIND_LEFT, right = 1u << BIND_RIGHT, up = 1u << BIND_UP, down = 1u << BIND_DOWN,
                   omega = 1u << BIND_OMEGA_WEAPON;
    const char* boss = "stage 4\nseed 7\npicks 0 5 6\nframes 566\ngoal lasts\n";
    const char* no_boss = "stage 1\nseed 7\npicks 0 5 6\nframes 566\ngoal lasts\n";
    struct Case {
        const char* script;
        const char* options;
        unsigned held_every_frame;      // on every fitted frame
        unsigned never;                 // on none
        int omega_every;                // OMEGA on the frames this divides, and only those; 0: no rule
    };
    const Case cases[] = {
        {boss, "--no-omega --omega-at-boss 2", 0, 0, 2},
        {boss, "--no-omega --omega-at-boss 3", 0, 0, 3},
        {boss, "--no-omega --chase 1", right | up, left | down | omega, 0},
        {no_boss, "--no-omega --omega-at-boss 2", 0, omega, 0},
        {no_boss, "--no-omega --chase 1", 0, omega, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script).substr(0, 7) + c.options);
        TempWorkFolder folder;
        folder.write("kept.script", c.script);
        ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) + " " + c.options +
                                                        " --keep 560 --ways 1 --block 1 --horizon 1 kept.script "
                                                        "fitted.script");
        ASSERT_EQ(fit.status, 0) << fit.output;
        TraceScript script;
        std::string error;
        ASSERT_TRUE(read_trace_script(folder.path() + "/fitted.script", script, error)) << error;
        ASSERT_EQ(script.held.size(), 566u);
        for (int f = 1; f <= 560; ++f) EXPECT_EQ(script.held[static_cast<size_t>(f - 1)], 0u) << "frame " << f;
        for (int f = 561; f <= 566; ++f) {
            unsigned held = script.held[static_cast<size_t>(f - 1)];
            EXPECT_EQ(held & c.held_every_frame, c.held_every_frame) << "frame " << f;
            EXPECT_EQ(held & c.never, 0u) << "frame " << f;
            if (c.omega_every > 0) {
                EXPECT_EQ((held & omega) != 0, f % c.omega_every == 0) << "frame " << f;
            }
        }
    }
}

// The look-ahead decides on the first frame it plays and then once a block,
// forking a child for each way tried, eight at a time, and past the first
// eight only while none of them kept the party whole. Stage 1's opening
// holds the robot still, unhurt, so every plan keeps the party whole there:
// 9 or 16 ways fork 8 children a decision. With --trace each decision is a
// line, numbered from 0.
TEST(FitGoldenScript, DecidesOnceABlockForkingAChildForEachWay)
{
    struct Case {
        int frames, keep;
        const char* options;
        int block;
        int decisions, children;
    };
    const Case cases[] = {
        {3, 2, "--ways 1 --block 1 --horizon 1", 1, 1, 1},
        {8, 2, "--ways 3 --block 2 --horizon 4", 2, 3, 9},
        {8, 1, "--ways 8 --block 3 --horizon 3", 3, 3, 24},
        {9, 1, "--ways 2 --block 4 --horizon 8", 4, 2, 4},
        {9, 0, "--ways 9 --block 3 --horizon 6", 3, 3, 24},
        {6, 0, "--ways 16 --block 1 --horizon 2", 1, 6, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        TempWorkFolder folder;
        folder.write("kept.script", "stage 1\npicks 0 2 4\nframes " + std::to_string(c.frames) + "\ngoal lasts\n");
        ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) + " --trace --keep " +
                                                        std::to_string(c.keep) + " " + c.options +
                                                        " kept.script fitted.script");
        ASSERT_EQ(fit.status, 0) << fit.output;
        std::string counts = "; " + std::to_string(c.decisions) + " decisions, " + std::to_string(c.children) +
                             " children, ";
        EXPECT_NE(fit.output.find(folder.path() + "/fitted.script: end " + std::to_string(c.frames) +
                                  " stage 1 reason 0" + counts),
                  std::string::npos)
            << fit.output;
        // each decision's line: "dN stage 1 frame F x X y Y hp H move M value V", a block
        // of frames after the one before
        int previous_frame = 0;
        for (int d = 0; d <= c.decisions; ++d) {
            std::string start = "d" + std::to_string(d) + " stage 1 frame ";
            size_t at = fit.output.rfind(start, 0) == 0 ? 0 : fit.output.find("\n" + start);
            EXPECT_EQ(at != std::string::npos, d < c.decisions) << "decision " << d << "\n" << fit.output;
            if (at == std::string::npos) continue;
            std::string line = fit.output.substr(at + (at == 0 ? 0 : 1));
            line = line.substr(0, line.find('\n'));
            int number = -1, stage = -1, frame = -1, hp = -1, move = -1;
            double x = 0, y = 0, value = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "d%d stage %d frame %d x %lf y %lf hp %d move %d value %lf", &number,
                                  &stage, &frame, &x, &y, &hp, &move, &value),
                      8)
                << line;
            if (d > 0) {
                EXPECT_EQ(frame - previous_frame, c.block) << line;
            }
            previous_frame = frame;
            // nothing scored, lost, cleared, advanced or hurt while the robot stands
            // still: every plan is worth 0, and the first, the rest of the plan in
            // play (the fighter's own rule, move 3, from the stage's start), is kept
            EXPECT_EQ(value, 0.0) << line;
            EXPECT_EQ(move, 3) << line;
            EXPECT_EQ(stage, 1) << line;
            EXPECT_EQ(number, d) << line;
        }
    }
}

// The hands hold only keys the game reads: while stage 1 fades in under its
// area banner the robot stands still (128 frames of the banner), and the
// fitted script holds nothing there, whatever the plans pressed.
TEST(FitGoldenScript, HoldsNothingWhileTheStageFadesIn)
{
    TempWorkFolder folder;
    folder.write("kept.script", "stage 1\npicks 0 2 4\nframes 130\ngoal lasts\n");
    ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) +
                                                    " --ways 2 --block 8 --horizon 8 kept.script fitted.script");
    ASSERT_EQ(fit.status, 0) << fit.output;
    TraceScript script;
    std::string error;
    ASSERT_TRUE(read_trace_script(folder.path() + "/fitted.script", script, error)) << error;
    ASSERT_EQ(script.held.size(), 130u);
    for (int f = 10; f <= 120; ++f) EXPECT_EQ(script.held[static_cast<size_t>(f - 1)], 0u) << "frame " << f;
}

// With --attempts above 1 the stage is tried from the first frame looked
// ahead, and a try counts only if it ends the stage: in ten frames of stage
// 1's still opening none does, losing nothing and scoring nothing, so no
// try kept a robot, twice the attempts are tried (of 8 at most) and the fit
// fails, none going on.
TEST(FitGoldenScript, TriesTwiceTheAttemptsWhenNoneEndsTheStage)
{
    struct Case {
        const char* attempts;
        int tried;
    };
    const Case cases[] = {{"2", 4}, {"9", 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attempts);
        TempWorkFolder folder;
        folder.write("kept.script", "stage 1\npicks 0 2 4\nframes 10\ngoal lasts\n");
        std::filesystem::create_directory(folder.path() + "/tmp");
        ToolRun fit = run_command("TMPDIR=" + in_quotes(folder.path() + "/tmp") + " " +
                                  in_quotes(std::string(tools_folder()) + "/fit_golden_script") + " --data " +
                                  in_quotes(generated_data_folder()) + " --attempts " + c.attempts +
                                  " --keep 5 --ways 1 --block 1 --horizon 1 kept.script fitted.script");
        EXPECT_EQ(fit.status, 1) << fit.output;
        // no attempt went on to remove the work folder as it ended: the
        // process that made it does
        EXPECT_TRUE(std::filesystem::is_empty(folder.path() + "/tmp")) << fit.output;
        for (int a = 1; a <= c.tried + 1; ++a) {
            std::string line = "  stage 1 attempt " + std::to_string(a) + ": failed, robots lost 0, bonus lost 0, score +0\n";
            EXPECT_EQ(fit.output.find(line) != std::string::npos, a <= c.tried) << line << fit.output;
        }
        EXPECT_EQ(fit.output.find("goes on"), std::string::npos) << fit.output;
    }
}

// A run that ends before the script's frames do: the kept keys pause stage
// 1 once it has faded in (frame 200), move the pause menu's cursor up from
// RESUME round to its last row, RETURN TO TITLE (205), and press OK (210,
// the key SHOT shares): the run is back at the title at once, exit reason
// 0. No frame after it is asked for, so the fitted script holds nothing
// there, and the look-ahead, due from frame 251, never starts.
TEST(FitGoldenScript, HoldsNothingAfterTheRunHasEnded)
{
    TempWorkFolder folder;
    folder.write("kept.script", "stage 1\npicks 0 2 4\nframes 260\n200 PAUSE\n205 UP\n210 OK\n"
                                "goal stage 0 reason 0 by 260\n");
    ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) +
                                                    " --keep 250 --ways 1 --block 1 --horizon 1 kept.script "
                                                    "fitted.script");
    ASSERT_EQ(fit.status, 0) << fit.output;
    EXPECT_NE(fit.output.find("/fitted.script: end 210 stage 0 reason 0; 0 decisions, 0 children, "), std::string::npos)
        << fit.output;
    std::string text = folder.read("fitted.script");
    EXPECT_EQ(text.substr(0, text.find('\n')), "# Fitted from kept.script with look-ahead seed 1: end 210 stage 0 reason 0.");
    EXPECT_EQ(text.substr(text.find("\n\n") + 2), "200         PAUSE\n205         UP\n210         SHOT\n");
}

// A plan is worth the boss hit points it takes off, not those the boss
// keeps. Stage 4's kept keys pause the boss fight at frame 562 (the fight
// starts at 547, the boss hovering far to the robot's right) and the fit
// looks ahead from frame 571 on: the pause holds every plan (the game reads
// no key of a plan while paused), so the frame stands still, the boss keeps
// every hit point and each decision's best plan is worth exactly 0, whether
// the damage is weighed by the counted bosses' own hit points or by the
// boss gauges, however heavily. --chase 1 shows the boss live through the
// fit: it holds RIGHT and UP toward it on every frame looked ahead.
TEST(FitGoldenScript, ValuesAPlanThatLeavesTheBossWholeAtNothing)
{
    const unsigned right = 1u << BIND_RIGHT, up = 1u << BIND_UP;
    const char* measures[] = {"", "--gauges", "--gauges --gauge-weight 1000000"};
    constexpr int paused_at = 562, keep = 570, frames = 600, block = 4;
    constexpr int decisions = (frames - keep + block - 1) / block;
    for (const char* measure : measures) {
        SCOPED_TRACE(measure);
        TempWorkFolder folder;
        folder.write("kept.script", "stage 4\nseed 7\npicks 0 5 6\nframes " + std::to_string(frames) +
                                        "\ngoal lasts\n140-560 SHOT\n" + std::to_string(paused_at) + " PAUSE\n");
        ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) + " " + measure +
                                                        " --chase 1 --trace --keep " + std::to_string(keep) +
                                                        " --ways 2 --block " + std::to_string(block) +
                                                        " --horizon 8 kept.script fitted.script");
        ASSERT_EQ(fit.status, 0) << fit.output;
        EXPECT_NE(fit.output.find("/fitted.script: end " + std::to_string(frames) + " stage 4 reason 0; " +
                                  std::to_string(decisions) + " decisions, "),
                  std::string::npos)
            << fit.output;
        int seen = 0;
        std::istringstream lines(fit.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() < 2 || line[0] != 'd' || line[1] < '0' || line[1] > '9') continue;
            int number = -1, stage = -1, frame = -1, hp = -1, move = -1;
            double x = 0, y = 0, value = -1;
            ASSERT_EQ(std::sscanf(line.c_str(), "d%d stage %d frame %d x %lf y %lf hp %d move %d value %lf", &number,
                                  &stage, &frame, &x, &y, &hp, &move, &value),
                      8)
                << line;
            EXPECT_EQ(number, seen) << line;
            EXPECT_EQ(stage, 4) << line;
            EXPECT_EQ(frame, paused_at) << line;
            EXPECT_EQ(value, 0.0) << line;
            ++seen;
        }
        EXPECT_EQ(seen, decisions) << fit.output;
        TraceScript script;
        std::string error;
        ASSERT_TRUE(read_trace_script(folder.path() + "/fitted.script", script, error)) << error;
        ASSERT_EQ(script.held.size(), static_cast<size_t>(frames));
        for (int f = keep + 1; f <= frames; ++f)
            EXPECT_EQ(script.held[static_cast<size_t>(f - 1)], right | up) << "frame " << f;
    }
}

// Unpaused, the same fight's robot, on the fighter's own rule from frame
// 561, fires at the boss and takes gauge points off it in every block the
// fit looks ahead. With one way a decision the plans are the same whatever
// the weight, so the runs play alike, decision for decision; only the worth
// of the hit points taken off changes, each weighing K times as much: the
// value grows with K, by the same step from 1 to 2 as from 2 to 3 (the
// trace rounds each value to a whole number).
TEST(FitGoldenScript, ValuesTheGaugePointsAPlanTakesOffByTheirWeight)
{
    constexpr int keep = 560, frames = 600, block = 8;
    constexpr int decisions = (frames - keep) / block;
    const int weights[] = {1, 2, 3};
    std::vector<std::string> decided[3];   // each decision's line up to its value
    std::vector<double> values[3];
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(weights[w]);
        TempWorkFolder folder;
        folder.write("kept.script", "stage 4\nseed 7\npicks 0 5 6\nframes " + std::to_string(frames) +
                                        "\ngoal lasts\n140-560 SHOT\n");
        ToolRun fit = run_tool("fit_golden_script", "--data " + in_quotes(generated_data_folder()) +
                                                        " --gauges --gauge-weight " + std::to_string(weights[w]) +
                                                        " --trace --keep " + std::to_string(keep) +
                                                        " --ways 1 --block " + std::to_string(block) + " --horizon " +
                                                        std::to_string(block) + " kept.script fitted.script");
        ASSERT_EQ(fit.status, 0) << fit.output;
        std::istringstream lines(fit.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() < 2 || line[0] != 'd' || line[1] < '0' || line[1] > '9') continue;
            size_t at = line.find(" value ");
            ASSERT_NE(at, std::string::npos) << line;
            decided[w].push_back(line.substr(0, at));
            values[w].push_back(std::stod(line.substr(at + 7)));
        }
        ASSERT_EQ(values[w].size(), static_cast<size_t>(decisions)) << fit.output;
    }
    for (size_t d = 0; d < static_cast<size_t>(decisions); ++d) {
        SCOPED_TRACE(decided[0][d]);
        EXPECT_EQ(decided[1][d], decided[0][d]);
        EXPECT_EQ(decided[2][d], decided[0][d]);
        double step = values[1][d] - values[0][d];
        EXPECT_GT(step, 0.0) << values[0][d] << " " << values[1][d];
        EXPECT_NEAR(values[2][d] - values[1][d], step, 1.0) << values[1][d] << " " << values[2][d];
    }
}
