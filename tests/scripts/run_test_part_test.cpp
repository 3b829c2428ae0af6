// scripts/run-test-part.sh, the way ctest runs every test program's parts,
// over a small program of four tests (tests/scripts/probe): a part passes
// only when each test it was dealt passed or was skipped, and a hung test is
// ended, named, with what it started, at a limit: the processor time the
// test may spend for one that works without end, the part's time without
// work for one that waits without end, and its time on the clock seldom
// ready to run for one that looks again and again for what never comes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/busy_processor.h"
#include "support/file_bytes.h"
#include "support/process_work.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

struct PartRun {
    int status = -1;   // the script's exit status; -1 when a signal ended it
    std::string output;
};

// The limits a part is run with (run-test-part.sh's WORK, STUCK, HEAVY, POLL).
struct Limits {
    int work_s, stuck_s;
    std::string heavy;   // the tests that may spend more
    int poll_s = 600;
};

// The script's arguments that run the probe as one part of one, with the
// limits given.
std::vector<std::string> part_arguments(const Limits& limits)
{
    return {part_probe_program(), "0", "1", std::to_string(limits.work_s), std::to_string(limits.stuck_s),
            limits.heavy, std::to_string(limits.poll_s)};
}

// Runs the script with the arguments given (over the probe as one part of
// one, by default), the probe's second test doing what `mode` asks, with the
// limits given and TMPDIR as `temporary` (nullptr: as it is), pinned to
// processor `cpu` when it is not -1. The script ends each case by itself:
// its limits count work and its absence, which a busy machine does not
// bring sooner; a script that never ended would be ended by the limits of
// the part running these tests.
PartRun run_part(const std::string& mode, const Limits& limits, const char* temporary, const std::string& pids_file,
                 int cpu = -1, std::vector<std::string> arguments = {})
{
    if (arguments.empty()) arguments = part_arguments(limits);
    PartRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    pid_t script = fork();
    if (script == 0) {
        if (cpu >= 0) BusyProcessor::pin_to(cpu);
        close(out[0]);
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[1]);
        setpgid(0, 0);
        // the declared order, so the tests that never run are known
        unsetenv("SHUFFLE_SEED");
        setenv("MG_PROBE", mode.c_str(), 1);
        setenv("MG_PROBE_PIDS", pids_file.c_str(), 1);
        if (temporary) setenv("TMPDIR", temporary, 1);
        std::vector<char*> words = {const_cast<char*>(run_test_part_script())};
        for (std::string& argument : arguments) words.push_back(argument.data());
        words.push_back(nullptr);
        execv(run_test_part_script(), words.data());
        _exit(127);
    }
    close(out[1]);
    if (script < 0) {
        close(out[0]);
        return run;
    }
    // the script's output until it closes it, which it does as it ends
    char buffer[4096];
    for (;;) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    waitpid(script, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// Whether the text is a number of seconds as the script writes them: N.N.
bool is_seconds(const std::string& number)
{
    size_t dot = number.find('.');
    return dot != std::string::npos && dot > 0 && dot + 2 == number.size() &&
           number.find_first_not_of("0123456789.") == std::string::npos;
}

// Whether a line ends as a passing part's does: " (N.N s of processor time)",
// or " (N.N s of processor time; Suite.Test seen spending N.N s)" when a test
// was seen running at two of the script's checks or more.
bool ends_with_work(const std::string& line)
{
    const std::string tail = " s of processor time";
    size_t open = line.rfind(" (");
    if (open == std::string::npos || line.back() != ')') return false;
    std::string inside = line.substr(open + 2, line.size() - open - 3);
    size_t semicolon = inside.find("; ");
    std::string total = inside.substr(0, semicolon);
    if (total.size() < tail.size() || total.compare(total.size() - tail.size(), tail.size(), tail) != 0 ||
        !is_seconds(total.substr(0, total.size() - tail.size())))
        return false;
    if (semicolon == std::string::npos) return true;
    std::string heaviest = inside.substr(semicolon + 2);
    const std::string spending = " seen spending ";
    size_t at = heaviest.find(spending);
    return at != std::string::npos && heaviest.find('.') < at && heaviest.size() > at + spending.size() + 2 &&
           heaviest.compare(heaviest.size() - 2, 2, " s") == 0 &&
           is_seconds(heaviest.substr(at + spending.size(), heaviest.size() - at - spending.size() - 2));
}

const std::string probe = "part_probe part 1 of 1";
const std::string repeat_second = "repeat: " + std::string(part_probe_program()) + " --gtest_filter=Probe.Second";

// What the script prints for each way the probe's second test can go. The
// probe's tests run in their declared order: First, Second, Third, Skips.
// A passing part's line ends with the processor time it took, which the
// lines here leave out.
struct PartCase {
    const char* name;
    const char* mode;
    Limits limits;
    const char* temporary;               // TMPDIR; nullptr: the test's own
    int status;
    std::vector<std::string> lines;      // whole lines of the output, in this order; a % stands for any text
    std::vector<std::string> not_shown;  // text the output must not hold
    bool busy_processor = false;         // the part runs on a processor something else keeps busy
};

// A line as a case wants it, where a % stands for any text.
bool line_matches(const std::string& line, const std::string& wanted)
{
    size_t any = wanted.find('%');
    if (any == std::string::npos) return line == wanted;
    std::string before = wanted.substr(0, any), after = wanted.substr(any + 1);
    return line.size() >= before.size() + after.size() && line.compare(0, before.size(), before) == 0 &&
           line.compare(line.size() - after.size(), after.size(), after) == 0;
}

const std::vector<std::string> hung_second = {"---- failed: Probe.Second    " + repeat_second,
                                              "---- never ran: Probe.Skips", "---- never ran: Probe.Third"};

std::vector<std::string> with(std::vector<std::string> first, const std::vector<std::string>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const PartCase part_cases[] = {
    {"passes", "", {60, 60, ""}, nullptr, 0, {probe + ": [  PASSED  ] 3 tests. [  SKIPPED ] 1 test: Probe.Skips"}, {"----"}},
    // 3003 tests whose filter (some 290 KB) is longer than one argument may be
    {"many_tests", "many", {60, 60, ""}, nullptr, 0,
     {probe + ": [  PASSED  ] 3003 tests. [  SKIPPED ] 1 test: Probe.Skips"}, {"----"}},
    // Second ends the process with status 0: First passed, Third and Skips never ran
    {"exit_0_midway",
     "exit",
     {60, 60, ""},
     nullptr,
     1,
     with({"---- " + probe + ": the program ended (exit 0) with 1 of its 4 tests passed or skipped; 2 never ran"},
          hung_second),
     {"PASSED"}},
    // Second and the process it started wait: no work for the 3 s the part may go without
    {"hang",
     "hang",
     {60, 3, ""},
     nullptr,
     1,
     with({"---- " + probe + ": timed out: did no work for 3 s while running Probe.Second"}, hung_second),
     {"PASSED"}},
    // Second waits while the process it started works on: its work is the test's, up to the 2 s it may spend
    {"spin",
     "spin",
     {2, 60, "Probe.First=30"},
     nullptr,
     1,
     with({"---- " + probe + ": timed out: used up its 2 s of processor time while running Probe.Second"},
          hung_second),
     {"PASSED"}},
    // a test named among the heavy ones, by a pattern, may spend its own limit
    {"spin_heavy",
     "spin",
     {2, 60, "Probe.First=30 Probe.Sec*=6"},
     nullptr,
     1,
     with({"---- " + probe + ": timed out: used up its 6 s of processor time while running Probe.Second"},
          hung_second),
     {"PASSED"}},
    // Second works 5 ms a second: work now and then, and 20 s on the clock
    // seldom ready to run (a check every 5 s finds it asleep nearly every
    // time, even at a twentieth of a core, where its 5 ms take some 100 ms),
    // long before the 60 s without work it may go
    {"poll",
     "poll",
     {60, 60, "", 20},
     nullptr,
     1,
     with({"---- " + probe + ": timed out: did next to no work for 20 s (ready to run at % checks) while running "
                             "Probe.Second"},
          hung_second),
     {"PASSED"}},
    // Second works for 30 s on the clock at the lowest priority, on a
    // processor that something else keeps busy at a normal one: it gets
    // next to no processor time (under a second in its 10 s without work),
    // but waits for it, ready to run, at every check, as a test slowed down
    // by a busy machine does; past both its limits it goes on to pass
    {"starved",
     "starved",
     {60, 10, "", 20},
     nullptr,
     0,
     {probe + ": [  PASSED  ] 3 tests. [  SKIPPED ] 1 test: Probe.Skips"},
     {"----"},
     true},
    // the same, the work in another thread while the test's first one
    // waits for it: the process is ready to run when any thread of it is
    {"starved_in_a_thread",
     "starved_thread",
     {60, 10, "", 20},
     nullptr,
     0,
     {probe + ": [  PASSED  ] 3 tests. [  SKIPPED ] 1 test: Probe.Skips"},
     {"----"},
     true},
    // without a folder of its own the part would write its files at the top of the file system
    {"no_temporary_folder",
     "",
     {60, 60, ""},
     "/nonexistent/marlingrove-no-such-folder",
     1,
     {"---- " + probe +
      ": cannot make a temporary folder (TMPDIR=/nonexistent/marlingrove-no-such-folder); set TMPDIR to a folder "
      "that can be written"},
     {"PASSED", "Probe."}},
};

void PrintTo(const PartCase& c, std::ostream* out) { *out << c.name; }

class RunTestPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(RunTestPart, PassesOnlyAPartWhoseTestsAllRanAndEndsAHungOne)
{
    const PartCase& c = GetParam();
    // where the probe writes its helper's id
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::string pids_file = folder.file("pids");

    // the probe's own hang lasts 120 s, its spin 60 s of processor time: a
    // script that waits either out lets the probe's second test pass, which
    // the lines show
    std::optional<BusyProcessor> busy;
    if (c.busy_processor) {
        busy.emplace();
        ASSERT_GE(busy->cpu(), 0) << "no processor to keep busy";
    }
    PartRun run = run_part(c.mode, c.limits, c.temporary, pids_file, busy ? busy->cpu() : -1);
    EXPECT_EQ(run.status, c.status) << run.output;
    std::vector<std::string> lines;
    std::istringstream text(run.output);
    int lines_with_work = 0;
    for (std::string line; std::getline(text, line);) {
        if (line.find("PASSED") != std::string::npos && ends_with_work(line)) {
            line.erase(line.rfind(" ("));
            ++lines_with_work;
        }
        lines.push_back(line);
    }
    size_t at = 0;
    for (const std::string& wanted : c.lines) {
        while (at < lines.size() && !line_matches(lines[at], wanted)) ++at;
        EXPECT_LT(at, lines.size()) << "no line (in order) \"" << wanted << "\" in:\n" << run.output;
    }
    for (const std::string& absent : c.not_shown)
        EXPECT_EQ(run.output.find(absent), std::string::npos) << run.output;
    if (c.status == 0) {
        EXPECT_EQ(lines_with_work, 1) << "a passing part's line ends with the processor time it took:\n" << run.output;
    }

    // the process the hung test started, in a group of its own, was ended with it
    pid_t helper = 0;
    std::ifstream(pids_file) >> helper;
    if (std::string(c.mode) == "hang" || std::string(c.mode) == "spin") {
        ASSERT_GT(helper, 0) << "the probe's second test did not start";
        // ended, it is gone at once, however busy the machine; left running,
        // it sleeps or spins on
        WorkWatch left({{helper}}, ending_limits);
        wait_until(left, [&] { return process_ended(helper); }, 20);
        EXPECT_TRUE(process_ended(helper)) << "the hung test's own process was left running";
        if (!process_ended(helper)) kill(helper, SIGKILL);
    }
}

// A passing part's line names the test that was seen spending the most
// between the script's checks (every 5 s), what the limits are set from:
// the probe's second test works for 12 s of processor time, so two checks
// at least see it, and what it spent between them is all its own.
TEST(RunTestPartLine, NamesTheTestSeenSpendingTheMost)
{
    // where the probe writes its helper's id
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::string pids_file = folder.file("pids");
    PartRun run = run_part("long", {60, 60, ""}, nullptr, pids_file);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string named = "; Probe.Second seen spending ";
    size_t at = run.output.find(named);
    ASSERT_NE(at, std::string::npos) << run.output;
    double seconds = std::atof(run.output.c_str() + at + named.size());
    EXPECT_GE(seconds, 2.0) << run.output;
    EXPECT_LE(seconds, 13.0) << run.output;
}

// A build with no parts runs each test alone through the script, as ctest
// gives it the program and the test's filter: it passes or fails as the test
// does, a skipped one says so as GoogleTest does, in a line of its own
// (ctest takes that alone for a skip), a hung one is ended at the same limits as a part's, and a list of
// the tests is the program's own.
TEST(RunTestPartAlone, RunsOneTestUnderAPartsLimits)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::string pids_file = folder.file("pids");
    struct Case {
        const char* name;
        const char* mode;
        const char* test;
        int status;
        std::string line;   // a whole line of the output; a % stands for any text
    };
    const std::string second = "part_probe Probe.Second";
    const Case cases[] = {
        {"a passing test", "", "Probe.Second", 0, second + ": [  PASSED  ] 1 test.%"},
        {"a skipped test", "", "Probe.Skips", 0, "part_probe Probe.Skips: [  PASSED  ] 0 tests. [  SKIPPED ] 1 test: Probe.Skips%"},
        {"a test ending the program", "exit", "Probe.Second", 1, "---- " + second + " failed (exit 0)"},
        {"a hung test", "hang", "Probe.Second", 1,
         "---- " + second + ": timed out: did no work for 3 s while running Probe.Second"},
        {"a spinning test", "spin", "Probe.Second", 1,
         "---- " + second + ": timed out: used up its 2 s of processor time while running Probe.Second"},
        {"a heavy test", "spin", "Probe.Second", 1,
         "---- " + second + ": timed out: used up its 4 s of processor time while running Probe.Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string heavy = std::string(c.name) == "a heavy test" ? "Probe.Sec*=4" : "-";
        PartRun run = run_part(c.mode, {}, nullptr, pids_file, -1,
                               {"--alone", "2", "3", heavy, "600", part_probe_program(),
                                std::string("--gtest_filter=") + c.test, "--gtest_also_run_disabled_tests"});
        EXPECT_EQ(run.status, c.status) << run.output;
        std::istringstream text(run.output);
        bool found = false;
        for (std::string line; !found && std::getline(text, line);) found = line_matches(line, c.line);
        EXPECT_TRUE(found) << "no line \"" << c.line << "\" in:\n" << run.output;
        pid_t helper = 0;
        std::ifstream(pids_file) >> helper;
        if (helper > 0) kill(helper, SIGKILL);
        std::remove(pids_file.c_str());
    }
    PartRun list = run_part("", {}, nullptr, pids_file, -1,
                            {"--alone", "2", "3", "-", "600", part_probe_program(), "--gtest_list_tests"});
    EXPECT_EQ(list.status, 0) << list.output;
    const std::string listed = "\nProbe.\n  First\n  Second\n  Third\n  Skips\n";
    EXPECT_TRUE(list.output.size() > listed.size() &&
                list.output.compare(list.output.size() - listed.size(), listed.size(), listed) == 0)
        << list.output;
}

// ctest over a build with no parts, as tests/CMakeLists.txt hands it each
// test (tests/run_alone.cmake), here the probe's: a test that fails reads as
// failed, though its message quotes a part's line naming a skipped test, and
// the skipped test, alone, reads as skipped; the others pass. ctest's last
// lines list what did not run and what failed.
TEST(RunTestPartAlone, UnderCtestAFailedTestReadsAsFailedWhateverItsOutputQuotes)
{
    if (run_command("command -v cmake && command -v ctest && command -v ninja").status != 0)
        GTEST_SKIP() << "cmake, ctest or ninja is not installed";
    TempWorkFolder folder{TempWorkFolder::no_cd};
    folder.write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.20)\n"
                                   "project(alone NONE)\n"
                                   "enable_testing()\n"
                                   "include(" + std::string(scripts_folder()) + "/../tests/run_alone.cmake)\n"
                                   "add_executable(part_probe IMPORTED)\n"
                                   "set_target_properties(part_probe PROPERTIES IMPORTED_LOCATION " +
                                       part_probe_program() + ")\n"
                                   "add_tests_run_alone(part_probe 60 60 \"\" 600 600 0 MG_PROBE=quote_skip)\n");
    ToolRun configured = run_command("cmake -G Ninja -S " + in_quotes(folder.path()) + " -B " +
                                     in_quotes(folder.file("build")));
    ASSERT_EQ(configured.status, 0) << configured.output;
    ToolRun tested = run_command("ctest --test-dir " + in_quotes(folder.file("build")));
    EXPECT_NE(tested.status, 0) << tested.output;
    // the indented lines under a heading of ctest's
    auto listed = [&tested](const std::string& heading) {
        std::istringstream text(tested.output);
        std::string line, found;
        while (std::getline(text, line) && line != heading) {}
        while (std::getline(text, line) && !line.empty() && line[0] == '\t') found += line + "\n";
        return found;
    };
    EXPECT_EQ(listed("The following tests did not run:"), "\t  4 - Probe.Skips (Skipped)\n") << tested.output;
    EXPECT_EQ(listed("The following tests FAILED:"), "\t  2 - Probe.Second (Failed)\n") << tested.output;
}

namespace {

// The processes, zombies aside, whose environment holds `entry` (NAME=VALUE):
// a part's program and all it started carry what the part was started with.
std::vector<pid_t> processes_carrying(const std::string& entry)
{
    std::vector<pid_t> found;
    for (const auto& process : std::filesystem::directory_iterator("/proc")) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream environment(process.path() / "environ", std::ios::binary);
        for (std::string word; std::getline(environment, word, '\0');) {
            if (word == entry) {
                pid_t pid = std::stoi(name);
                if (!process_ended(pid)) found.push_back(pid);
                break;
            }
        }
    }
    return found;
}

}  // namespace

// A part stopped while its test runs (a Ctrl-C, ctest or test.sh ending it)
// ends its program with all it started, the process the test put in a
// group of its own too, removes its folder, and exits non-zero as the
// signal asks: 128 and its number. A stop that comes again and again while
// it does so, as an impatient Ctrl-C, cuts none of that short. The probe's
// hung test and its process would live another 120 s by themselves.
TEST(RunTestPartStop, EndsItsProgramAndRemovesItsFolder)
{
    struct Case {
        const char* name;
        int signal;
        bool to_group;   // as a terminal sends Ctrl-C: to the script and its program alike
        bool again;      // sent again every few milliseconds until the script ends
    };
    const Case cases[] = {
        {"SIGINT to the group", SIGINT, true, false},     {"SIGINT", SIGINT, false, false},
        {"SIGTERM", SIGTERM, false, false},                {"SIGHUP", SIGHUP, false, false},
        {"SIGINT to the group, again and again", SIGINT, true, true},
        {"SIGINT again and again", SIGINT, false, true},   {"SIGTERM again and again", SIGTERM, false, true},
        {"SIGHUP again and again", SIGHUP, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkFolder folder{TempWorkFolder::no_cd};
        const std::string pids_file = folder.file("pids"), temporary = folder.file("tmp"), log = folder.file("log");
        std::filesystem::create_directory(temporary);
        std::vector<std::string> arguments = part_arguments({600, 600, ""});
        pid_t script = fork();
        if (script == 0) {
            setpgid(0, 0);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0) _exit(127);
            dup2(out, 1);
            dup2(out, 2);
            // as from a terminal, whatever the test runner holds back or ignores
            for (int stop : {SIGINT, SIGTERM, SIGHUP}) signal(stop, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            unsetenv("SHUFFLE_SEED");
            setenv("MG_PROBE", "hang", 1);
            setenv("MG_PROBE_PIDS", pids_file.c_str(), 1);
            setenv("TMPDIR", temporary.c_str(), 1);
            std::vector<char*> words = {const_cast<char*>(run_test_part_script())};
            for (std::string& argument : arguments) words.push_back(argument.data());
            words.push_back(nullptr);
            execv(run_test_part_script(), words.data());
            _exit(127);
        }
        ASSERT_GT(script, 0);
        setpgid(script, script);   // as the child does, whichever runs first
        // the probe's second test writes its process's id once it has started
        // it; the wait ends with the script should it end first
        pid_t helper = 0;
        int status = 0;
        bool script_ended = false;
        while (helper <= 0 && !script_ended) {
            std::ifstream(pids_file) >> helper;
            if (helper <= 0) {
                script_ended = waitpid(script, &status, WNOHANG) == script;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        ASSERT_FALSE(script_ended) << "the part ended before its test hung:\n" << read_file_bytes(log);
        const std::string carried = "MG_PROBE_PIDS=" + pids_file;
        EXPECT_GE(processes_carrying(carried).size(), 2u) << "the probe and its process run";

        kill(c.to_group ? -script : script, c.signal);
        while (waitpid(script, &status, c.again ? WNOHANG : 0) != script) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            kill(c.to_group ? -script : script, c.signal);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal) << read_file_bytes(log);
        // ended, they are gone at once, however busy the machine; left
        // running, they sleep on (the probe's own sleep of 120 s)
        std::vector<Watched> left_running;
        for (pid_t pid : processes_carrying(carried)) left_running.push_back({pid});
        WorkWatch left(left_running, ending_limits);
        wait_until(left, [&] { return processes_carrying(carried).empty(); }, 20);
        EXPECT_EQ(processes_carrying(carried).size(), 0u) << "the part's program outlived it:\n" << read_file_bytes(log);
        for (pid_t pid : processes_carrying(carried)) kill(pid, SIGKILL);
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << read_file_bytes(log);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunTestPart, ::testing::ValuesIn(part_cases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

}  // namespace
