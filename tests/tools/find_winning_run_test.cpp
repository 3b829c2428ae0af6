// The run finder is run by hand for minutes at a time; the tests hold it to
// its options, so a mistyped goal or a look-ahead that cannot work is
// refused, named, before any search starts. The rest run it for seconds:
// resumed on the kept ULTRA run's keys, or searching a stage or two on the
// fighter's own rule without looking ahead, while processes of the search
// are ended from outside as a machine or a person might end them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/sortie/sortie.h"
#include "support/build_paths.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/helper_start.h"
#include "support/process_work.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string kept(const std::string& name) { return std::string(golden_folder()) + "/replays/" + name; }

std::string data_argument() { return "--data " + in_quotes(generated_data_folder()) + " "; }

// The rest of the first line of a file that starts with PREFIX; "" when none does.
std::string line_after_prefix(const std::string& path, const std::string& prefix)
{
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "";
}

// ---- the processes of a search ----------------------------------------------

// Living processes (not ended and waiting to be waited for) that match.
std::vector<pid_t> living(const std::function<bool(const ProcessEntry&)>& match)
{
    std::vector<pid_t> pids;
    for (const ProcessEntry& p : read_processes())
        if (p.state != 'Z' && p.state != 'X' && match(p)) pids.push_back(p.pid);
    return pids;
}

std::vector<pid_t> children_of(pid_t parent)
{
    return living([parent](const ProcessEntry& p) { return p.parent == parent; });
}

// The living children of a process in the order they were forked: by start
// time, which the stage attempts' tenths of a second apart tell apart.
std::vector<pid_t> children_in_order(pid_t parent)
{
    std::vector<ProcessEntry> children;
    for (const ProcessEntry& p : read_processes())
        if (p.parent == parent && p.state != 'Z' && p.state != 'X') children.push_back(p);
    std::sort(children.begin(), children.end(), [](const ProcessEntry& a, const ProcessEntry& b) {
        return a.started != b.started ? a.started < b.started : a.pid < b.pid;
    });
    std::vector<pid_t> pids;
    for (const ProcessEntry& p : children) pids.push_back(p.pid);
    return pids;
}

// Whether a process forked by a process forked ... `depth` times from `root`
// lives: 1 a child, 2 a grandchild.
bool forks_down_to(pid_t root, int depth)
{
    if (depth == 0) return true;
    for (pid_t child : children_of(root))
        if (forks_down_to(child, depth - 1)) return true;
    return false;
}

// The finder runs in a process group of its own: a process of the search
// that outlived it would still be in it.
std::vector<pid_t> left_in_group(pid_t group)
{
    return living([group](const ProcessEntry& p) { return p.group == group; });
}

// Waits until `done` holds (looked at every few milliseconds); false once
// the processes `watched` reach one of `limits` first, `waited` then saying
// which. Processes told to end (sent a signal, or their parent gone) are
// held to the ending's limits: ending costs them next to nothing, however
// long a loaded machine takes to let them go, while a search left playing
// works on for a minute or more.
bool holds_within(const std::function<bool()>& done, std::vector<Watched> watched, const WaitLimits& limits,
                  std::string* waited)
{
    WorkWatch watch(std::move(watched), limits);
    bool held = wait_until(watch, done, 5);
    *waited = (held ? "done" : watch.over()) + " after " + watch.spent();
    return held;
}

// The work folders a finder left in the folder it ran in (its TMPDIR).
std::vector<std::string> work_folders_left(const std::string& folder)
{
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("marlingrove-run-", 0) == 0) left.push_back(entry.path());
    return left;
}

// The finder started in the current folder with its output in finder.log,
// watched from outside while it runs; ended with its whole group if a test
// gives up on it. Its work folder is made in the current folder too, so a
// finder ended from outside leaves nothing in the system's; TMPDIR names it
// as "." (relative, as a user may set it), which a stopped finder, standing
// inside its work folder, must still find to remove it.
class WatchedFinder {
public:
    explicit WatchedFinder(std::vector<std::string> arguments, std::vector<std::string> more_environment = {})
    {
        std::string program = std::string(tools_folder()) + "/find_winning_run";
        std::vector<char*> argv{program.data()};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string temp = "TMPDIR=.";
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0) environment.push_back(*e);
        environment.push_back(temp.data());
        for (std::string& e : more_environment) environment.push_back(e.data());
        environment.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            // as from a terminal, whatever the test runner holds back or ignores
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGPIPE, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            int log = open("finder.log", O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
            if (log < 0) _exit(127);
            dup2(log, 1);
            dup2(log, 2);
            execve(program.c_str(), argv.data(), environment.data());
            _exit(127);
        }
        setpgid(pid_, pid_);   // as the child does, whichever runs first
    }
    ~WatchedFinder()
    {
        // a failed test may leave a search playing on in the group
        std::string waited;
        holds_within(
            [this] {
                if (!ended_) kill(-pid_, SIGKILL);   // its pid is still its group's
                for (pid_t left : left_in_group(pid_)) kill(left, SIGKILL);
                return left_in_group(pid_).empty();
            },
            group(), ending_limits, &waited);
        if (!ended_) waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    bool ended()
    {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    // Waits until `reached` holds (looked at every few milliseconds); false
    // once the finder has ended first, or it and every process of its search
    // reach a search's limits, `waited` then saying which. A search at work
    // is still on its way, however long a busy machine makes that on the
    // clock.
    bool reaches(const std::function<bool()>& reached)
    {
        HelperStart start =
            wait_for_helper_start(pid_, "the finder", [&](std::string*) { return reached(); }, search_limits);
        waited_ = start_report(start);
        return start.outcome == HelperStart::ready;
    }
    // What the last wait came to and took.
    const std::string& waited() const { return waited_; }
    // Waits for its end; false when it and the processes of its group reach
    // a search's limits first.
    bool wait() { return holds_within([this] { return ended(); }, group(), search_limits, &waited_); }
    // Waits for its end once it has been told to end; false when its group
    // plays on instead.
    bool stops() { return holds_within([this] { return ended(); }, group(), ending_limits, &waited_); }
    // Waits, once it has ended or been told to, until no process of its
    // group is left; false when they play on instead.
    bool group_ends()
    {
        return holds_within([this] { return left_in_group(pid_).empty(); }, group(), ending_limits, &waited_);
    }
    // Its exit status; -1 when a signal ended it.
    int status() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    // The signal that ended it; 0 when it exited.
    int signal() const { return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    std::string output() const { return read_file_bytes("finder.log"); }

private:
    // it and every process of its search: those whose parent has ended too
    std::vector<Watched> group() const { return {{pid_, Watched::whole_group}}; }

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string waited_;
};

// A stage's attempts, each playing the stage to its end on the fighter's own
// rule: a few tenths of a second each, and all alike, as nothing varies
// without a look-ahead. On ULTRA the kept run's keys take the party through
// area 1's boss; stage 5 is tried (the fighter alone loses robots there, so
// no attempt is kept at once and at least two are tried), and from stage 6
// the hands let go.
std::vector<std::string> ultra_stage_5_attempts(const char* attempts = "2")
{
    return {"--data", generated_data_folder(), "--resume", kept("ultra.rpy"), "--resume-until", "5",
            "--stop-at", "6", "--attempts", attempts, "--no-look-ahead", "ultra", "out.rpy"};
}

// The same with attempt N of the stage held stopped as it starts.
std::vector<std::string> holding_attempt(int attempt, std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--hold-attempt", std::to_string(attempt)});
    return arguments;
}

// The stage attempts a finder forked that are stopped: held as they started.
std::vector<pid_t> held_attempts(pid_t finder)
{
    return living([finder](const ProcessEntry& p) { return p.parent == finder && p.state == 'T'; });
}

// The same, looking ahead: stage 5 is searched for a minute or more, each
// decision forking the children that try its plans, in stage attempts
// forked by the finder, or (with one attempt) by the finder itself.
std::vector<std::string> ultra_stage_5_looking_ahead(const char* attempts)
{
    return {"--data", generated_data_folder(), "--resume", kept("ultra.rpy"), "--resume-until", "5",
            "--stop-at", "6", "--attempts", attempts, "ultra", "out.rpy"};
}

// The main game on EASY from the title, every stage tried in attempts as
// above: the search goes on stage after stage, for many seconds.
std::vector<std::string> easy_main_attempts()
{
    return {"--data", generated_data_folder(), "--difficulty", "0", "--attempts", "2", "--no-look-ahead",
            "main", "out.rpy"};
}

// How many times TEXT appears in OUTPUT.
int count_of(const std::string& output, const std::string& text)
{
    int n = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

// A refused command line names the option and what it takes, then gives the
// usage line. The ranges: difficulty 0-4; 1-64 plans a decision, 8 at a
// time; a block of 1-600 frames and a horizon of one block to 32 (8 to 256
// frames with the default block of 8); 1-8 attempts; a seed that fits an
// unsigned 32-bit number; a resume that starts after the goal's first stage,
// at its last at most (2-25 on the main game and ULTRA, 30 on the extra area,
// which starts at 29), and always with its file; --stop-at 1-25, on ULTRA;
// --difficulty on the main game alone (the extra area is played at INSANE,
// ULTRA at its own). An option whose value is left out takes the goal's word
// for it: the value is named, not the word left in the goal's place. Each
// refusal says one thing.
TEST(FindWinningRun, RefusesBadArgumentsNamingTheOptionAndItsRange)
{
    struct Case {
        const char* arguments;
        const char* message;
    };
    const Case cases[] = {
        {"", "no goal given: main, extra or ultra"},
        {"main", "no OUT.rpy given"},
        {"win out.rpy", "win: no such goal; main, extra or ultra"},
        {"main out.rpy extra", "extra: one goal and one OUT.rpy only"},
        {"--frobnicate main out.rpy", "--frobnicate: no such option"},
        // half given
        {"main out.rpy --data", "--data needs a FOLDER"},
        {"main out.rpy --ways", "--ways needs a value from 1 to 64"},
        {"main out.rpy --horizon", "--horizon needs a number of FRAMES"},
        {"main out.rpy --resume-until", "--resume-until needs a STAGE"},
        {"main out.rpy --resume", "--resume needs a FILE"},
        {"--resume run.rpy main out.rpy", "--resume run.rpy: needs --resume-until, from 2 to 25 for main"},
        {"--resume run.rpy extra out.rpy", "--resume run.rpy: needs --resume-until, 30 for extra"},
        {"--resume-until 5 main out.rpy", "--resume-until 5: needs --resume FILE"},
        // out of range, or no number
        {"--difficulty -1 main out.rpy", "--difficulty -1: must be from 0 to 4"},
        {"--difficulty 5 main out.rpy", "--difficulty 5: must be from 0 to 4"},
        {"--difficulty 65539 main out.rpy", "--difficulty 65539: must be from 0 to 4"},
        {"--ways 0 main out.rpy", "--ways 0: must be from 1 to 64"},
        {"--ways 65 main out.rpy", "--ways 65: must be from 1 to 64"},
        {"--ways 8x main out.rpy", "--ways 8x: must be from 1 to 64"},
        {"--block 0 main out.rpy", "--block 0: must be from 1 to 600"},
        {"--block 601 main out.rpy", "--block 601: must be from 1 to 600"},
        {"--block 30 --horizon 20 main out.rpy", "--horizon 20: must be from 30 to 960 with --block 30"},
        {"--horizon 257 main out.rpy", "--horizon 257: must be from 8 to 256 with --block 8"},
        {"--attempts 0 main out.rpy", "--attempts 0: must be from 1 to 8"},
        {"--attempts 9 main out.rpy", "--attempts 9: must be from 1 to 8"},
        {"--seed -1 main out.rpy", "--seed -1: must be from 0 to 4294967295"},
        {"--seed 4294967296 main out.rpy", "--seed 4294967296: must be from 0 to 4294967295"},
        {"--resume run.rpy --resume-until 1 main out.rpy", "--resume-until 1: must be from 2 to 25 for main"},
        {"--resume run.rpy --resume-until 26 main out.rpy", "--resume-until 26: must be from 2 to 25 for main"},
        {"--resume run.rpy --resume-until 26 ultra out.rpy", "--resume-until 26: must be from 2 to 25 for ultra"},
        {"--resume run.rpy --resume-until 29 extra out.rpy", "--resume-until 29: must be 30 for extra"},
        {"--resume run.rpy --resume-until 31 extra out.rpy", "--resume-until 31: must be 30 for extra"},
        {"--resume run.rpy --resume-until 2x main out.rpy", "--resume-until 2x: must be from 2 to 25 for main"},
        {"--horizon 9999999999 main out.rpy", "--horizon 9999999999: must be from 8 to 256 with --block 8"},
        {"--block 1 --horizon 0 main out.rpy", "--horizon 0: must be from 1 to 32 with --block 1"},
        {"--block 1 --horizon x main out.rpy", "--horizon x: must be from 1 to 32 with --block 1"},
        {"--block 2 --horizon 65 main out.rpy", "--horizon 65: must be from 2 to 64 with --block 2"},
        {"--resume run.rpy --resume-until x main out.rpy", "--resume-until x: must be from 2 to 25 for main"},
        {"--resume run.rpy --resume-until 0 ultra out.rpy", "--resume-until 0: must be from 2 to 25 for ultra"},
        {"--stop-at 0 ultra out.rpy", "--stop-at 0: must be from 1 to 25"},
        {"--stop-at 26 ultra out.rpy", "--stop-at 26: must be from 1 to 25"},
        {"--stop-at 5 main out.rpy", "--stop-at 5: for ultra only"},
        // a stage is tried in twice as many attempts as asked while each loses a robot
        {"main out.rpy --hold-attempt", "--hold-attempt needs an ATTEMPT"},
        {"--hold-attempt 0 main out.rpy", "--hold-attempt 0: must be from 1 to 6 with --attempts 3"},
        {"--hold-attempt 7 main out.rpy", "--hold-attempt 7: must be from 1 to 6 with --attempts 3"},
        {"--hold-attempt 5 --attempts 2 main out.rpy", "--hold-attempt 5: must be from 1 to 4 with --attempts 2"},
        {"--attempts 8 --hold-attempt 17 main out.rpy", "--hold-attempt 17: must be from 1 to 16 with --attempts 8"},
        {"--hold-attempt 2x main out.rpy", "--hold-attempt 2x: must be from 1 to 6 with --attempts 3"},
        {"--attempts 1 --hold-attempt 1 main out.rpy", "--hold-attempt 1: needs --attempts from 2 to 8"},
        {"--difficulty 3 extra out.rpy", "--difficulty 3: for main only"},
        {"--difficulty 4 ultra out.rpy", "--difficulty 4: for main only"},
        // a value left out
        {"--horizon main o.rpy", "--horizon main: must be from 8 to 256 with --block 8"},
        {"--block 4 --horizon ultra o.rpy", "--horizon ultra: must be from 4 to 128 with --block 4"},
        {"--resume run.rpy --resume-until main o.rpy", "--resume-until main: must be a STAGE"},
        {"--resume-until extra", "--resume-until extra: must be a STAGE"},
        {"--difficulty main o.rpy", "--difficulty main: must be from 0 to 4"},
        {"--hold-attempt ultra o.rpy", "--hold-attempt ultra: must be from 1 to 6 with --attempts 3"},
    };
    for (const Case& c : cases) {
        ToolRun run = run_tool("find_winning_run", c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(std::string("find_winning_run: ") + c.message + "\n"), std::string::npos)
            << c.arguments << ": " << run.output;
        EXPECT_NE(run.output.find("usage: find_winning_run"), std::string::npos) << c.arguments << ": " << run.output;
        EXPECT_EQ(count_of(run.output, "find_winning_run: "), 1) << c.arguments << ": " << run.output;
    }
}

// --help prints the usage on stdout and nothing else, wherever it stands,
// and the finder ends at once, successfully, with no search started.
TEST(FindWinningRun, PrintsItsUsageOnHelp)
{
    const std::string finder = in_quotes(std::string(tools_folder()) + "/find_winning_run");
    for (const char* arguments : {"--help", "main out.rpy --help", "--help --frobnicate", "--ways 8 --help extra"}) {
        TempWorkFolder folder;
        ToolRun out = run_command(finder + " " + arguments + " 2>/dev/null");
        EXPECT_EQ(out.status, 0) << arguments << ": " << out.output;
        EXPECT_EQ(out.output.rfind("usage: find_winning_run [--data FOLDER]", 0), 0u) << arguments << ": " << out.output;
        EXPECT_EQ(count_of(out.output, "\n"), 1) << arguments << ": " << out.output;
        ToolRun err = run_command(finder + " " + arguments + " >/dev/null");
        EXPECT_EQ(err.output, "") << arguments;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
        EXPECT_EQ(left, std::vector<std::string>{}) << arguments;
    }
}

// Every option is taken at both ends of its range, a resume up to the last
// stage of each goal: the finder goes as far as reading the file to resume,
// which holds no run.
TEST(FindWinningRun, TakesEveryOptionAtBothEndsOfItsRange)
{
    for (const char* arguments : {
             "--ways 1 --block 1 --horizon 1 --attempts 1 --seed 0 --stop-at 1 "
             "--resume run.rpy --resume-until 2 ultra out.rpy",
             "--ways 64 --block 600 --horizon 19200 --hold-attempt 16 --attempts 8 --seed 4294967295 --stop-at 25 "
             "--resume run.rpy --resume-until 25 ultra out.rpy",
             "--difficulty 0 --block 30 --horizon 30 --attempts 2 --hold-attempt 1 --resume run.rpy --resume-until 25 "
             "main out.rpy",
             "--difficulty 4 --block 30 --horizon 960 --resume run.rpy --resume-until 2 main out.rpy",
             "--resume run.rpy --resume-until 30 extra out.rpy",
             // a block given alone fits the default horizon of 96 frames to itself
             "--block 1 --resume run.rpy --resume-until 2 main out.rpy",
             "--block 600 --resume run.rpy --resume-until 2 main out.rpy",
         }) {
        TempWorkFolder folder;
        ToolRun run = run_tool("find_winning_run", arguments);
        EXPECT_EQ(run.status, 1) << arguments << ": " << run.output;
        EXPECT_NE(run.output.find("/run.rpy: no run to resume\n"), std::string::npos)
            << arguments << ": " << run.output;
        EXPECT_EQ(run.output.find("usage:"), std::string::npos) << arguments << ": " << run.output;
    }
}

// The kept ULTRA run was found to pass area 1's boss: its keys resumed up to
// stage 5, where the hands let go as they did, record it again byte for
// byte, and the stage ends and score it saw live are those its playback
// sees. Let go a stage earlier, the party is lost to area 1's boss; the run
// GAME END saves is not the run asked for, and the finder says so.
TEST(FindWinningRun, KeepsAnUltraRunOnlyPastArea1sBoss)
{
    struct Case {
        const char* let_go_at;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"5", 0, "saved ULTRA-"},
        {"4", 1, "find_winning_run: the run ended before its goal, area 1's boss's fall"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        std::string let_go = c.let_go_at;
        ToolRun run = run_tool("find_winning_run", data_argument() + "--resume " + in_quotes(kept("ultra.rpy")) +
                                                       " --resume-until " + let_go + " --stop-at " + let_go +
                                                       " ultra out.rpy");
        EXPECT_EQ(run.status, c.status) << let_go << ": " << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << let_go << ": " << run.output;
        if (c.status == 0) {
            EXPECT_EQ(folder.read("out.rpy"), read_file_bytes(kept("ultra.rpy")));
            // what the live run saw: the score it ended on and each stage's end,
            // as a playback of the same file sees them
            std::string kept_ends, live_ends;
            std::ifstream expectation(kept("ultra.expect"));
            for (std::string line; std::getline(expectation, line);)
                if (line.rfind("score ", 0) == 0 || line.rfind("stage ", 0) == 0) kept_ends += line + "\n";
            std::istringstream live(folder.read("out.rpy.live"));
            std::string header;
            std::getline(live, header);
            EXPECT_EQ(header.rfind("# the live run's stage ends, stage ID then frame rand stage player score", 0), 0u)
                << header;
            for (std::string line; std::getline(live, line);) live_ends += line + "\n";
            EXPECT_EQ(live_ends, kept_ends);
        }
    }
}

// A resumed stage holds the file's keys, so the game records the file's key
// entries again, but for keys it cannot take as held: LEFT and RIGHT first
// held on the same frame cancel, and neither is recorded. The entries the
// game writes of its own (the header, the picks, each stage's seed) tell a
// file of another run. The kept ULTRA run's file: difficulty 4 and start
// stage 1, the three grid cells picked (a new run has bought no upgrade, so
// no levels), stage 1's seed at entry 5, two entries for each of stage 1's
// frames from entry 6 (the first of a frame's two holds UP, RIGHT, DOWN,
// LEFT, SHOT, OMEGA and TURN from bit 0), then stage 2's seed.
TEST(FindWinningRun, StopsAResumeAtTheFirstEntryThatIsNotTheFiles)
{
    std::string ultra = read_file_bytes(kept("ultra.rpy"));
    ASSERT_GT(ultra.size(), 100u);
    std::ifstream expectation(kept("ultra.expect"));
    int stage1_frames = 0;
    for (std::string line; std::getline(expectation, line);)
        if (line.rfind("stage 1 ", 0) == 0) stage1_frames = std::stoi(line.substr(8));
    ASSERT_GT(stage1_frames, 0);
    auto entry = [&](size_t i) { return static_cast<int>(static_cast<signed char>(ultra[i])); };
    constexpr int right = 2, left = 8;
    // the first frame of stage 1 that holds RIGHT after one that held neither way
    int frame = 2;
    while (frame <= stage1_frames && !((entry(6 + 2 * (frame - 1)) & right) != 0 &&
                                       (entry(6 + 2 * (frame - 2)) & (left | right)) == 0))
        ++frame;
    ASSERT_LE(frame, stage1_frames);
    int frame_entry = 6 + 2 * (frame - 1);
    int both_ways = entry(static_cast<size_t>(frame_entry)) | left;
    int stage2_seed = 6 + 2 * stage1_frames;
    ASSERT_LT(stage2_seed, static_cast<int>(ultra.size()));
    int seed = entry(static_cast<size_t>(stage2_seed));

    struct Case {
        const char* what;
        std::string goal;   // and the arguments before it
        int entry;          // changed to `value` in the file; -1 none
        int value;
        std::string message;
    };
    const std::string header = "before stage 1's seed (the header, upgrades and picks)";
    const Case cases[] = {
        {"the main game from an ULTRA run", "main", -1, 0,
         "entry 0, " + header + ", is 4 in the file but 3 in the run"},
        {"another first pick", "--stop-at 3 ultra", 2, 1, "entry 2, " + header + ", is 1 in the file but 0 in the run"},
        {"LEFT with RIGHT", "--stop-at 3 ultra", frame_entry, both_ways,
         "entry " + std::to_string(frame_entry) + ", stage 1 frame " + std::to_string(frame) + ", is " +
             std::to_string(both_ways) + " in the file but " + std::to_string(both_ways & ~(left | right)) +
             " in the run"},
        {"another seed for stage 2", "--stop-at 3 ultra", stage2_seed, seed + 1,
         "entry " + std::to_string(stage2_seed) + ", stage 2's seed, is " + std::to_string(seed + 1) +
             " in the file but " + std::to_string(seed) + " in the run"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        std::string file = ultra;
        if (c.entry >= 0) file[static_cast<size_t>(c.entry)] = static_cast<char>(c.value);
        folder.write("run.rpy", file);
        ToolRun run = run_tool("find_winning_run", data_argument() + "--resume run.rpy --resume-until 3 " + c.goal +
                                                       " out.rpy");
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find("run.rpy: " + c.message + ": the file is not this run's"), std::string::npos)
            << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy")) << c.what;
    }
}

// An attempt ended from outside before its report has failed: the search
// counts it so and lets the first of the best of the others go on, whether
// it ended while it was the first attempt (attempt 2 then goes on) or while
// the first waited for its verdict (attempt 1 goes on). The run is saved,
// and no process of the search is left when the finder has ended. The
// attempt is held as it starts (--hold-attempt), so the kill comes before
// its report however slowly the test gets to it: an attempt on a busy
// machine can play its whole stage between two looks at the processes.
TEST(FindWinningRun, GoesOnPastAStageAttemptEndedFromOutside)
{
    struct Case {
        int ended;          // the attempt ended, the first or second
        const char* goes_on;
    };
    const Case cases[] = {{1, "  stage 5: attempt 2 goes on"}, {2, "  stage 5: attempt 1 goes on"}};
    for (const Case& c : cases) {
        TempWorkFolder folder;
        WatchedFinder finder(holding_attempt(c.ended, ultra_stage_5_attempts()));
        pid_t ended = -1;
        bool killed = finder.reaches([&] {
            std::vector<pid_t> held = held_attempts(finder.pid());
            if (held.empty()) return false;
            ended = held.front();
            kill(ended, SIGKILL);
            return true;
        });
        ASSERT_TRUE(killed && ended > 0) << c.ended << ": " << finder.waited() << "\n" << finder.output();
        ASSERT_TRUE(finder.wait()) << c.ended << ": " << finder.waited() << "\n" << finder.output();
        std::string output = finder.output();
        EXPECT_EQ(finder.status(), 0) << c.ended << ": " << output;
        std::string attempt = "  stage 5 attempt " + std::to_string(c.ended) + ": ";
        EXPECT_NE(output.find(attempt + "ended by signal 9 before its report"), std::string::npos)
            << c.ended << ": " << output;
        EXPECT_NE(output.find(attempt + "failed"), std::string::npos) << c.ended << ": " << output;
        EXPECT_NE(output.find(c.goes_on), std::string::npos) << c.ended << ": " << output;
        EXPECT_NE(output.find("saved ULTRA-"), std::string::npos) << c.ended << ": " << output;
        EXPECT_TRUE(fs::exists(folder.path() + "/out.rpy")) << c.ended;
        EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{}) << c.ended;
        EXPECT_EQ(work_folders_left(folder.path()), std::vector<std::string>{}) << c.ended;
    }
}

// Asked to hold an attempt, the finder says so on its first line, before
// any stage, as a search that stands still must say why; the attempt stops
// as it starts, before its report, and plays on at SIGCONT. On ULTRA's
// stage 5 (2 attempts asked, each losing a robot, so four tried) attempt 1
// has reported and waits for its verdict while attempt 2, forked after it,
// is held; let go, it reports and the search saves its run, the hold said once.
TEST(FindWinningRun, SaysOnItsFirstLineWhichAttemptItHolds)
{
    TempWorkFolder folder;
    WatchedFinder finder(holding_attempt(2, ultra_stage_5_attempts()));
    pid_t held = -1;
    bool holding = finder.reaches([&] {
        std::vector<pid_t> stopped = held_attempts(finder.pid());
        if (!stopped.empty()) held = stopped.front();
        return held > 0;
    });
    ASSERT_TRUE(holding && held > 0) << finder.waited() << "\n" << finder.output();
    std::string output = finder.output();
    EXPECT_EQ(output.substr(0, output.find('\n') + 1),
              "holding attempt 2 of each stage stopped as it starts (SIGCONT lets it play on)\n")
        << output;
    std::vector<pid_t> attempts = children_in_order(finder.pid());
    ASSERT_EQ(attempts.size(), 2u) << output;
    EXPECT_EQ(attempts[1], held) << output;
    EXPECT_NE(output.find("  stage 5 attempt 1: ended"), std::string::npos) << output;
    EXPECT_EQ(output.find("  stage 5 attempt 2: "), std::string::npos) << output;
    kill(held, SIGCONT);
    ASSERT_TRUE(finder.wait()) << finder.waited() << "\n" << finder.output();
    output = finder.output();
    EXPECT_EQ(finder.status(), 0) << output;
    EXPECT_NE(output.find("  stage 5 attempt 2: ended"), std::string::npos) << output;
    EXPECT_NE(output.find("saved ULTRA-"), std::string::npos) << output;
    EXPECT_EQ(count_of(output, "holding attempt"), 1) << output;
    EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{});
}

// The hold is the command line's alone: a finder started with MG_HOLD_ATTEMPT
// left in its environment (the name a hold once went by, which a shell may
// still set) holds no attempt, says nothing of one, and saves its run. Were an attempt held, the
// finder would wait for it for ever: the wait ends as soon as one is seen
// stopped.
TEST(FindWinningRun, HoldsNoAttemptForAVariableLeftInItsEnvironment)
{
    TempWorkFolder folder;
    WatchedFinder finder(ultra_stage_5_attempts(), {"MG_HOLD_ATTEMPT=1"});
    std::vector<pid_t> held;
    finder.reaches([&] {
        held = held_attempts(finder.pid());
        return !held.empty();
    });
    ASSERT_EQ(held, std::vector<pid_t>{}) << finder.output();
    ASSERT_TRUE(finder.wait()) << finder.waited() << "\n" << finder.output();
    std::string output = finder.output();
    EXPECT_EQ(finder.status(), 0) << output;
    // the first line is the first resumed stage's end
    EXPECT_EQ(output.rfind("stage 1: ", 0), 0u) << output;
    EXPECT_EQ(output.find("holding"), std::string::npos) << output;
    EXPECT_NE(output.find("  stage 5 attempt 1: ended"), std::string::npos) << output;
    EXPECT_NE(output.find("saved ULTRA-"), std::string::npos) << output;
    EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{});
}

// An attempt that has reported waits for its verdict while the attempts
// after it play; ended from outside meanwhile, it cannot read the verdict
// sent to it, and the write is refused, not fatal to the search. On ULTRA's
// stage 5 the fighter alone loses robots, so with 6 attempts asked the stage
// is tried 12 times, all alike: the first is let go on, and every other is
// sent its verdict after the last has reported, the second's long after it
// was ended. The search goes on and saves its run.
TEST(FindWinningRun, SendsItsVerdictsPastAnAttemptEndedWhileItWaited)
{
    TempWorkFolder folder;
    WatchedFinder finder(ultra_stage_5_attempts("6"));
    const std::string second_reported = "  stage 5 attempt 2: ended";
    bool reported = finder.reaches([&] { return finder.output().find(second_reported) != std::string::npos; });
    ASSERT_TRUE(reported && !finder.ended()) << finder.waited() << "\n" << finder.output();
    // attempts 1 and 2 wait for their verdicts, attempt 3 plays
    std::vector<pid_t> attempts = children_in_order(finder.pid());
    ASSERT_GE(attempts.size(), 2u) << finder.output();
    pid_t second = attempts[1];
    kill(second, SIGKILL);
    std::string waited;
    ASSERT_TRUE(holds_within([second] { return process_ended(second); }, {{second}}, ending_limits, &waited))
        << waited << "\n" << finder.output();
    size_t ended_at = finder.output().size();
    ASSERT_TRUE(finder.wait()) << finder.waited() << "\n" << finder.output();
    std::string output = finder.output();
    EXPECT_EQ(finder.signal(), 0) << output;
    EXPECT_EQ(finder.status(), 0) << output;
    EXPECT_EQ(count_of(output, "  stage 5 attempt "), 12) << output;
    // the verdicts went out after the second attempt had ended
    EXPECT_NE(output.find("  stage 5 attempt 12: ended", ended_at), std::string::npos) << output;
    EXPECT_NE(output.find("  stage 5: attempt 1 goes on", ended_at), std::string::npos) << output;
    EXPECT_NE(output.find("saved ULTRA-"), std::string::npos) << output;
    EXPECT_TRUE(fs::exists(folder.path() + "/out.rpy"));
    EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{});
}

// From its verdict on, the attempt let go on is the search's run. Stopped
// then, before the next stage's first frame, the finder names that attempt,
// not the one that started last. On ULTRA's stage 5 the fighter alone loses
// robots, so with 2 attempts asked four are tried, all alike, and the first
// goes on; held (SIGSTOP) while it waits for its verdict, it stays short of
// stage 6, where the hands let go. (Were the hold too late, the stop may
// find the run in stage 6, where it is named so.)
TEST(FindWinningRun, NamesTheAttemptLetGoOnWhenStoppedAfterItsVerdict)
{
    TempWorkFolder folder;
    WatchedFinder finder(ultra_stage_5_attempts());
    bool reported = finder.reaches([&] { return finder.output().find("  stage 5 attempt 1: ") != std::string::npos; });
    ASSERT_TRUE(reported && !finder.ended()) << finder.waited() << "\n" << finder.output();
    std::vector<pid_t> attempts = children_in_order(finder.pid());
    ASSERT_FALSE(attempts.empty()) << finder.output();
    kill(attempts[0], SIGSTOP);
    bool went_on =
        finder.reaches([&] { return finder.output().find("  stage 5: attempt 1 goes on") != std::string::npos; });
    ASSERT_TRUE(went_on && !finder.ended()) << finder.waited() << "\n" << finder.output();
    kill(finder.pid(), SIGTERM);
    ASSERT_TRUE(finder.stops()) << finder.waited() << "\n" << finder.output();
    std::string output = finder.output();
    EXPECT_EQ(finder.signal(), SIGTERM) << output;
    EXPECT_NE(output.find("  stage 5 attempt 4: "), std::string::npos) << output;
    bool named = output.find("find_winning_run: stopped by SIGTERM in stage 5, attempt 1; ") != std::string::npos;
    bool in_6 =
        output.find("find_winning_run: stopped by SIGTERM in stage 6, where the hands let go; ") != std::string::npos;
    EXPECT_TRUE(named || in_6) << output;
    EXPECT_TRUE(finder.group_ends()) << finder.waited();
}

// The run that went on is itself a searching process: ended from outside,
// with the stage after it being tried by attempts of its own, it is not a
// verdict of the search, and its stage is played again, up to three runs of
// it in all: the search goes on to the next stage after one such loss, and
// gives up, failing, at the third.
TEST(FindWinningRun, PlaysAStageAgainWhenTheRunThatWentOnIsEndedFromOutside)
{
    struct Case {
        size_t runs_ended;
        int played_again;   // times stage 1 is played again
        bool gives_up;
    };
    const Case cases[] = {{1, 1, false}, {3, 2, true}};
    for (const Case& c : cases) {
        TempWorkFolder folder;
        WatchedFinder finder(easy_main_attempts());
        std::vector<pid_t> ended;
        bool killed = finder.reaches([&] {
            for (pid_t child : children_of(finder.pid()))
                if (std::find(ended.begin(), ended.end(), child) == ended.end() && !children_of(child).empty()) {
                    kill(child, SIGKILL);
                    ended.push_back(child);
                }
            return ended.size() == c.runs_ended;
        });
        ASSERT_TRUE(killed && ended.size() == c.runs_ended)
            << c.runs_ended << ": " << finder.waited() << "\n" << finder.output();
        ASSERT_TRUE(finder.wait()) << c.runs_ended << ": " << finder.waited() << "\n" << finder.output();
        std::string output = finder.output();
        EXPECT_EQ(finder.signal(), 0) << output;
        std::string again = "  stage 1: the run that went on was ended by signal 9; the stage is played again";
        EXPECT_EQ(count_of(output, again), c.played_again) << output;
        // the search before each loss, and again after it
        EXPECT_EQ(count_of(output, "  stage 1: attempt 1 goes on"), c.played_again + 1) << output;
        std::string gives_up =
            "  stage 1: the run that went on was ended by signal 9, run 3 of at most 3; the search gives up";
        if (c.gives_up) {
            EXPECT_EQ(finder.status(), 1) << output;
            EXPECT_NE(output.find(gives_up), std::string::npos) << output;
        } else {
            EXPECT_EQ(output.find(gives_up), std::string::npos) << output;
            size_t played_again = output.find(again);
            ASSERT_NE(played_again, std::string::npos) << output;
            EXPECT_NE(output.find("  stage 2 attempt 1: ", played_again), std::string::npos) << output;
        }
        // the last run ended took its attempts with it, though a loaded
        // machine may take a while to show it when the finder gives up at once
        EXPECT_TRUE(finder.group_ends()) << c.runs_ended << ": " << finder.waited();
        // the run that was ended could not remove the work folder: the
        // search's first process does, as it ends
        EXPECT_EQ(work_folders_left(folder.path()), std::vector<std::string>{}) << c.runs_ended;
    }
}

// Ended from outside (SIGKILL, which no program can answer) while an
// attempt it forked searches stage 5 looking ahead, the finder leaves
// nothing behind: the attempt, left alone, would search on for a minute or
// more, but it and the children trying its plans end with the finder at
// once, and nothing saves a file later.
TEST(FindWinningRun, LeavesNoProcessPlayingOnWhenItIsEndedFromOutside)
{
    TempWorkFolder folder;
    WatchedFinder finder(ultra_stage_5_looking_ahead("2"));
    bool searching = finder.reaches([&] { return forks_down_to(finder.pid(), 2); });
    ASSERT_TRUE(searching && !finder.ended()) << finder.waited() << "\n" << finder.output();
    kill(finder.pid(), SIGKILL);
    ASSERT_TRUE(finder.stops()) << finder.waited() << "\n" << finder.output();
    EXPECT_EQ(finder.signal(), SIGKILL) << finder.output();
    // each process ends when the one that forked it does: a chain of a few
    // processes, each gone at once, though a loaded machine may take a while
    // to show it
    EXPECT_TRUE(finder.group_ends()) << finder.waited() << ", left playing: "
                                     << testing::PrintToString(left_in_group(finder.pid())) << "\n"
                                     << finder.output();
    EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy"));
}

// Stopped by a person while it searches, by kill (SIGTERM, to the finder
// alone) or Ctrl-C (SIGINT, to every process of the terminal's group), the
// finder ends the search: every process it forked, and theirs, has ended
// when it ends, by the same signal; its work folder (made in the test's
// folder) is gone, and it says where the search stood and what it saved.
// Resumed to ULTRA's stage 5 and searching it, in its first attempt or in
// the finder itself: stages 1-4 are saved in OUT.rpy.partial, the kept run's
// first entries (5 of the header and the picks, then each stage's seed and
// two entries a frame). On EASY from the title, while the run let go on
// from stage 1 searches stage 2 in attempts of its own: stage 1 is saved, a
// run on EASY (its first entry) from stage 1 (its second).
TEST(FindWinningRun, StopsTheSearchOnKillOrCtrlC)
{
    struct Case {
        const char* how;
        int signal;
        bool to_group;
        std::vector<std::string> arguments;
        int depth;           // a process forked so many times down searches the stage
        const char* where;
        const char* saved;
    };
    const char* stages_1_to_4 =
        "the run through stage 4 is saved in out.rpy.partial (--resume out.rpy.partial --resume-until 5 goes on from "
        "there); every process of the search has ended and its work folder is removed\n";
    const Case cases[] = {
        {"kill, an attempt searching", SIGTERM, false, ultra_stage_5_looking_ahead("2"), 2,
         "stopped by SIGTERM in stage 5, attempt 1; ", stages_1_to_4},
        {"Ctrl-C, an attempt searching", SIGINT, true, ultra_stage_5_looking_ahead("2"), 2,
         "stopped by SIGINT in stage 5, attempt 1; ", stages_1_to_4},
        {"kill, the finder searching", SIGTERM, false, ultra_stage_5_looking_ahead("1"), 1,
         "stopped by SIGTERM in stage 5; ", stages_1_to_4},
        {"Ctrl-C, the finder searching", SIGINT, true, ultra_stage_5_looking_ahead("1"), 1,
         "stopped by SIGINT in stage 5; ", stages_1_to_4},
        // what is saved is what had ended: on a busy machine the run let go
        // on may have ended stage 2, or more, by the time the stop comes
        {"kill, the run that went on searching", SIGTERM, false, easy_main_attempts(), 2, "stopped by SIGTERM in stage ",
         nullptr},
    };
    std::string ultra = read_file_bytes(kept("ultra.rpy"));
    size_t through_stage_4 = 5;
    std::ifstream expectation(kept("ultra.expect"));
    for (std::string line; std::getline(expectation, line);)
        for (char stage : {'1', '2', '3', '4'})
            if (line.rfind(std::string("stage ") + stage + " ", 0) == 0)
                through_stage_4 += 1 + 2 * std::stoul(line.substr(8));
    ASSERT_GT(through_stage_4, 5u + 4 * 2000u);
    for (const Case& c : cases) {
        TempWorkFolder folder;
        WatchedFinder finder(c.arguments);
        bool searching = finder.reaches([&] { return forks_down_to(finder.pid(), c.depth); });
        ASSERT_TRUE(searching && !finder.ended()) << c.how << ": " << finder.waited() << "\n" << finder.output();
        kill(c.to_group ? -finder.pid() : finder.pid(), c.signal);
        ASSERT_TRUE(finder.stops()) << c.how << ": " << finder.waited() << "\n" << finder.output();
        std::string output = finder.output();
        EXPECT_EQ(finder.signal(), c.signal) << c.how << ": " << output;
        EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{}) << c.how;
        EXPECT_EQ(work_folders_left(folder.path()), std::vector<std::string>{}) << c.how;
        size_t said = output.find(std::string("find_winning_run: ") + c.where);
        ASSERT_NE(said, std::string::npos) << c.how << ": " << output;
        std::string saved = c.saved ? c.saved : "";
        if (!c.saved) {
            // the last stage the output says had ended before the stop: the
            // stop names it (its attempt let go on) or the one after it
            int ended = 0;
            std::istringstream lines(output.substr(0, said));
            for (std::string line; std::getline(lines, line);) {
                int stage = 0, frames = 0;
                char after = 0;
                if (std::sscanf(line.c_str(), "stage %d: %d frame%c", &stage, &frames, &after) == 3) ended = stage;
            }
            ASSERT_GE(ended, 1) << c.how << ": " << output;
            int stopped_in = std::atoi(output.c_str() + said + std::strlen("find_winning_run: ") + std::strlen(c.where));
            EXPECT_TRUE(stopped_in == ended || stopped_in == ended + 1) << c.how << ": " << output;
            saved = "the run through stage " + std::to_string(ended) +
                    " is saved in out.rpy.partial (--resume out.rpy.partial --resume-until " + std::to_string(ended + 1) +
                    " goes on from there); every process of the search has ended and its work folder is removed\n";
        }
        EXPECT_NE(output.find(saved, said), std::string::npos) << c.how << ": " << output;
        std::string partial = folder.read("out.rpy.partial");
        if (saved == stages_1_to_4) {
            EXPECT_EQ(partial, ultra.substr(0, through_stage_4)) << c.how;
        } else {
            ASSERT_GT(partial.size(), 6u) << c.how;
            EXPECT_EQ(partial[0], 0) << c.how;
            EXPECT_EQ(partial[1], 1) << c.how;
        }
        EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy")) << c.how;
    }
}

// The extra goal starts EXTRA from the title (the finder unlocks it in its
// work folder) and its stages are 29 and 30. Resumed on the kept extra run's
// keys up to stage 30, stage 29 records the file's entries again; stopped
// once it has ended, the finder says it saved the run through stage 29, the
// file's entries up to stage 30's seed (all but stage 30's seed and its two
// entries a frame), and how to go on from stage 30, the extra area's last.
// Traced, it names each stage id it meets once, the title's first.
TEST(FindWinningRun, ResumesTheExtraAreaFromTheTitlesExtraRow)
{
    std::string extra = read_file_bytes(kept("extra.rpy"));
    std::ifstream expectation(kept("extra.expect"));
    size_t stage30_frames = 0;
    for (std::string line; std::getline(expectation, line);)
        if (line.rfind("stage 30 ", 0) == 0) stage30_frames = std::stoul(line.substr(9));
    ASSERT_GT(stage30_frames, 0u);
    ASSERT_GT(extra.size(), 1 + 2 * stage30_frames);
    // stage 29's end as the kept run's expectation holds it: frame, rand, stage, player, score ...
    std::istringstream stage29_end(line_after_prefix(kept("extra.expect"), "stage 29 "));
    std::string frames29, rand29, stage29, player29, score29;
    stage29_end >> frames29 >> rand29 >> stage29 >> player29 >> score29;
    ASSERT_FALSE(score29.empty());
    const std::string through_stage_29 = extra.substr(0, extra.size() - (1 + 2 * stage30_frames));

    TempWorkFolder folder;
    WatchedFinder finder({"--data", generated_data_folder(), "--resume", kept("extra.rpy"), "--resume-until", "30",
                          "--no-look-ahead", "--attempts", "1", "--trace", "extra", "out.rpy"});
    bool ended_29 = finder.reaches([&] { return finder.output().find("stage 29: ") != std::string::npos; });
    ASSERT_TRUE(ended_29 && !finder.ended()) << finder.waited() << "\n" << finder.output();
    kill(finder.pid(), SIGTERM);
    ASSERT_TRUE(finder.stops()) << finder.waited() << "\n" << finder.output();
    std::string output = finder.output();
    EXPECT_EQ(finder.signal(), SIGTERM) << output;
    // the stop may come before stage 30's first frame or after it
    bool in_30 = output.find("find_winning_run: stopped by SIGTERM in stage 30; ") != std::string::npos;
    bool after_29 =
        output.find("find_winning_run: stopped by SIGTERM in stage 29, on the resumed run's keys; ") != std::string::npos;
    EXPECT_TRUE(in_30 || after_29) << output;
    EXPECT_NE(output.find("the run through stage 29 is saved in out.rpy.partial (--resume out.rpy.partial "
                          "--resume-until 30 goes on from there); every process of the search has ended"),
              std::string::npos)
        << output;
    EXPECT_EQ(folder.read("out.rpy.partial"), through_stage_29);
    EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy"));
    EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{});
    // --trace names each stage id the hands meet, once, from the title on the first frame
    EXPECT_EQ(output.rfind("kit frame 1: stage id 0\n", 0), 0u) << output.substr(0, 200);
    EXPECT_EQ(count_of(output, ": stage id 0\n"), 1) << output;
    EXPECT_EQ(count_of(output, ": stage id 29\n"), 1) << output;
    // it played in a work folder of its own: nothing else is left where it was run
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"finder.log", "out.rpy.partial"}));

    // the stage's end: its frames, the score, and each robot of the party
    // as ID:HP/MAXIMUM, in the order they were picked
    const std::string said = "stage 29: " + frames29 + " frames, score " + score29 + ", party ";
    size_t at = output.find(said);
    ASSERT_NE(at, std::string::npos) << output;
    std::istringstream party(output.substr(at + said.size(), output.find(';', at) - at - said.size()));
    // the header ends with the three grid cells picked, before stage 29's seed
    size_t header = through_stage_29.size() - (1 + 2 * std::stoul(frames29));
    ASSERT_GE(header, 5u);
    std::vector<int> robots;
    for (size_t i = header - 3; i < header; ++i) robots.push_back(sortie_cell_robot[static_cast<int>(extra[i])]);
    std::vector<int> listed;
    for (std::string member; party >> member;) {
        int robot = -1, hp = -1, most = -1;
        ASSERT_EQ(std::sscanf(member.c_str(), "%d:%d/%d", &robot, &hp, &most), 3) << member;
        EXPECT_EQ(member, std::to_string(robot) + ":" + std::to_string(hp) + "/" + std::to_string(most));
        EXPECT_GT(hp, 0) << member;
        EXPECT_LE(hp, most) << member;
        listed.push_back(robot);
    }
    EXPECT_EQ(listed, robots) << output;
}

// A file to resume holds a run from its third entry on (a difficulty, a
// start stage and something after them): two entries are no run, and the
// finder stops before it starts; three are read, and their first entry,
// EASY, is not the run asked for (INSANE by default).
TEST(FindWinningRun, ResumesOnlyAFileOfThreeEntriesOrMore)
{
    struct Case {
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {std::string("\x00\x01", 2), "/run.rpy: no run to resume\n"},
        {std::string("\x00\x01\x00", 3),
         "run.rpy: entry 0, before stage 1's seed (the header, upgrades and picks), is 0 in the file but 3 in the run: "
         "the file is not this run's\n"},
    };
    for (const Case& c : cases) {
        TempWorkFolder folder;
        folder.write("run.rpy", c.bytes);
        ToolRun run = run_tool("find_winning_run", data_argument() + "--resume run.rpy --resume-until 2 main out.rpy");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy"));
    }
}
