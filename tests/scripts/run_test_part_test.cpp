// scripts/run-test-part.sh, the way ctest runs every test program's parts,
// over a small program of four tests (tests/scripts/probe): a part passes
// only when each test it was dealt passed or was skipped, and a hung test is
// ended, named, with what it started, at a limit: the processor time the
// test may spend for one that works without end, the part's time without
// work for one that waits without end, and its time on the clock seldom
// ready to run for one that looks again and again for what never comes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct PartRun {
    int status = -1;   // the script's exit status; -1 when it had to be killed
    std::string output;
};

// The limits a part is run with (run-test-part.sh's WORK, STUCK, HEAVY, POLL).
struct Limits {
    int work_s, stuck_s;
    std::string heavy;   // the tests that may spend more
    int poll_s = 600;
};

// One processor this process may run on, kept busy by a process of its own
// at normal priority while it lives: a machine busy with other work, as a
// part pinned to it meets it. -1 when there is none.
class BusyProcessor {
public:
    BusyProcessor()
    {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) cpu_ = cpu;
        if (cpu_ < 0) return;
        spinner_ = fork();
        if (spinner_ == 0) {
            pin_to(cpu_);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned long turns = 0;
            for (;;) turns = turns + 1;
        }
    }
    ~BusyProcessor()
    {
        if (spinner_ > 0) {
            kill(spinner_, SIGKILL);
            waitpid(spinner_, nullptr, 0);
        }
    }
    int cpu() const { return spinner_ > 0 ? cpu_ : -1; }
    static void pin_to(int cpu)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }

private:
    int cpu_ = -1;
    pid_t spinner_ = -1;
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
// processor `cpu` when it is not -1; ended (and the run failed) should it
// outlast `patience_s`.
PartRun run_part(const std::string& mode, const Limits& limits, const char* temporary, const std::string& pids_file,
                 double patience_s, int cpu = -1, std::vector<std::string> arguments = {})
{
    if (arguments.empty()) arguments = part_arguments(limits);
    PartRun run;
    int out[2];
    if (pipe(out) != 0) return run;
    auto start = Clock::now();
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
    pollfd reading = {out[0], POLLIN, 0};
    bool ended = false;
    while (!ended && seconds_since(start) < patience_s) {
        if (poll(&reading, 1, 100) <= 0) continue;
        char buffer[4096];
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            ended = true;
        else
            run.output.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    if (!ended) kill(-script, SIGKILL);
    int status = 0;
    waitpid(script, &status, 0);
    if (ended && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// The process has ended (a zombie no one has collected yet counts as ended).
bool process_ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    size_t name_end = line.rfind(')');
    return name_end != std::string::npos && line.size() > name_end + 2 && line[name_end + 2] == 'Z';
}

// How long a test here waits on the clock for the script to end: only a
// backstop. The script ends each case by itself (its limits count work and
// its absence, which a busy machine does not bring sooner), a probe test it
// failed to end shows in its lines, and a script that never ended would be
// ended by the limits of the part running these tests. A machine at load 47
// kept the 3003-test case past 100 s under the sanitizers, so the backstop
// stands far past anything a busy machine takes.
constexpr double script_patience_s = 1500;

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
    // Second works 30 ms a second: never a second without work in the 60 s
    // it may go without, and 20 s on the clock seldom ready to run (a check
    // every 5 s finds it asleep nearly every time)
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

    // the probe's own hang lasts 120 s: a script that waits it out lets the
    // probe's second test pass, which the lines show
    std::optional<BusyProcessor> busy;
    if (c.busy_processor) {
        busy.emplace();
        ASSERT_GE(busy->cpu(), 0) << "no processor to keep busy";
    }
    PartRun run = run_part(c.mode, c.limits, c.temporary, pids_file, script_patience_s, busy ? busy->cpu() : -1);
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
        auto start = Clock::now();
        while (!process_ended(helper) && seconds_since(start) < 30)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
    PartRun run = run_part("long", {60, 60, ""}, nullptr, pids_file, script_patience_s);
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
// does, a skipped one says so as GoogleTest does (ctest takes that for a
// skip), a hung one is ended at the same limits as a part's, and a list of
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
        PartRun run = run_part(c.mode, {}, nullptr, pids_file, script_patience_s, -1,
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
    PartRun list = run_part("", {}, nullptr, pids_file, script_patience_s, -1,
                            {"--alone", "2", "3", "-", "600", part_probe_program(), "--gtest_list_tests"});
    EXPECT_EQ(list.status, 0) << list.output;
    const std::string listed = "\nProbe.\n  First\n  Second\n  Third\n  Skips\n";
    EXPECT_TRUE(list.output.size() > listed.size() &&
                list.output.compare(list.output.size() - listed.size(), listed.size(), listed) == 0)
        << list.output;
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

        auto stopped = Clock::now();
        kill(c.to_group ? -script : script, c.signal);
        while (waitpid(script, &status, c.again ? WNOHANG : 0) != script) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            kill(c.to_group ? -script : script, c.signal);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + c.signal) << read_file_bytes(log);
        // ended as the script ends, not when the probe's own sleep of 120 s
        // would end it: the wait ends by then either way
        while (!processes_carrying(carried).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_LT(seconds_since(stopped), 100) << "the part's program outlived it:\n" << read_file_bytes(log);
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << read_file_bytes(log);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunTestPart, ::testing::ValuesIn(part_cases),
                         [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

}  // namespace
