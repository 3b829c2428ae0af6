// The run finder is run by hand for minutes at a time; the tests hold it to
// its usage line, so a mistyped goal or a look-ahead that cannot work is
// refused before any search starts. The rest run it for seconds: resumed on
// the kept ULTRA run's keys, or searching a stage or two on the fighter's
// own rule without looking ahead, while processes of the search are ended
// from outside as a machine or a person might end them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/generated_data.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

namespace {

namespace fs = std::filesystem;

std::string kept(const std::string& name) { return std::string(MG_GOLDEN_DIR) + "/replays/" + name; }

std::string file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string data_argument() { return "--data " + in_quotes(generated_data_folder()) + " "; }

// ---- the processes of a search ----------------------------------------------

struct ProcessEntry {
    pid_t pid;
    pid_t parent;
    pid_t group;
    char state;
};

// Every process the system shows, from /proc/PID/stat: "PID (NAME) STATE
// PARENT GROUP ...", the name in parentheses possibly holding spaces.
std::vector<ProcessEntry> processes()
{
    std::vector<ProcessEntry> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        // a process may end between the listing and the read: read it plainly
        int fd = open((entry.path() / "stat").c_str(), O_RDONLY);
        if (fd < 0) continue;
        char text[1024];
        ssize_t got = read(fd, text, sizeof text - 1);
        close(fd);
        if (got <= 0) continue;
        std::string stat(text, static_cast<size_t>(got));
        size_t name_end = stat.rfind(')');
        if (name_end == std::string::npos) continue;
        std::istringstream rest(stat.substr(name_end + 1));
        ProcessEntry p{static_cast<pid_t>(std::stol(name)), 0, 0, '?'};
        rest >> p.state >> p.parent >> p.group;
        if (rest) found.push_back(p);
    }
    return found;
}

// Living processes (not ended and waiting to be waited for) that match.
std::vector<pid_t> living(const std::function<bool(const ProcessEntry&)>& match)
{
    std::vector<pid_t> pids;
    for (const ProcessEntry& p : processes())
        if (p.state != 'Z' && p.state != 'X' && match(p)) pids.push_back(p.pid);
    return pids;
}

std::vector<pid_t> children_of(pid_t parent)
{
    return living([parent](const ProcessEntry& p) { return p.parent == parent; });
}

// The finder runs in a process group of its own: a process of the search
// that outlived it would still be in it.
std::vector<pid_t> left_in_group(pid_t group)
{
    return living([group](const ProcessEntry& p) { return p.group == group; });
}

// What a search step may take before a test gives up on it: a sanitized
// build on a machine busy with the other test programs plays a resumed stage
// in tens of seconds; only a failure waits this long.
constexpr double patience = 600;

// Polls until the condition holds or the time is up; whether it held.
bool within(double seconds, const std::function<bool()>& condition)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The finder started in the current folder with its output in finder.log,
// watched from outside while it runs; ended with its whole group if a test
// gives up on it. Its work folder is made in the current folder too, so a
// finder ended from outside leaves nothing in the system's.
class WatchedFinder {
public:
    explicit WatchedFinder(std::vector<std::string> arguments)
    {
        std::string program = std::string(MG_TOOLS_DIR) + "/find_winning_run";
        std::vector<char*> argv{program.data()};
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::string temp = "TMPDIR=" + fs::current_path().string();
        std::vector<char*> environment;
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("TMPDIR=", 0) != 0) environment.push_back(*e);
        environment.push_back(temp.data());
        environment.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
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
        if (!ended_) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (pid_t left : left_in_group(pid_)) kill(left, SIGKILL);
    }
    pid_t pid() const { return pid_; }
    bool ended()
    {
        if (!ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
        return ended_;
    }
    // Waits for its end; false when it had not ended within the time.
    bool wait(double seconds) { return within(seconds, [this] { return ended(); }); }
    // Its exit status; -1 when a signal ended it.
    int status() const { return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
    std::string output() const { return file_bytes("finder.log"); }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// A stage's attempts, each playing the stage to its end on the fighter's own
// rule: a few tenths of a second each, and all alike, as nothing varies
// without a look-ahead. On ULTRA the kept run's keys take the party through
// area 1's boss; stage 5 is tried (the fighter alone loses robots there, so
// no attempt is kept at once and at least two are tried), and from stage 6
// the hands let go.
std::vector<std::string> ultra_stage_5_attempts()
{
    return {"--data", generated_data_folder(), "--resume", kept("ultra.rpy"), "--resume-until", "5",
            "--stop-at", "6", "--attempts", "2", "--no-look-ahead", "ultra", "out.rpy"};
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

TEST(FindWinningRun, RefusesBadArgumentsWithItsUsageLine)
{
    for (const char* arguments : {"", "main", "win out.rpy", "--difficulty 5 main out.rpy",
                                  "--ways 0 main out.rpy", "--block 0 main out.rpy",
                                  "--block 30 --horizon 20 main out.rpy", "--attempts 0 main out.rpy",
                                  "--stop-at 5 main out.rpy", "--frobnicate main out.rpy",
                                  "main out.rpy extra",
                                  // a resume names the stage the search starts at, after the run's first
                                  "--resume run.rpy main out.rpy", "--resume-until 5 main out.rpy",
                                  "--resume run.rpy --resume-until 1 main out.rpy",
                                  "--resume run.rpy --resume-until 26 ultra out.rpy",
                                  "--resume run.rpy --resume-until 29 extra out.rpy"}) {
        ToolRun run = run_tool("find_winning_run", arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: find_winning_run"), std::string::npos) << arguments << ": " << run.output;
    }
}

// The kept ULTRA run was found to pass area 1's boss: its keys resumed up to
// stage 5, where the hands let go as they did, record it again byte for
// byte. Let go a stage earlier, the party is lost to area 1's boss; the run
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
            EXPECT_EQ(folder.read("out.rpy"), file_bytes(kept("ultra.rpy")));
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
    std::string ultra = file_bytes(kept("ultra.rpy"));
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
// and no process of the search is left when the finder has ended.
TEST(FindWinningRun, GoesOnPastAStageAttemptEndedFromOutside)
{
    struct Case {
        int ended;          // the attempt ended, the finder's first child or second
        const char* goes_on;
    };
    const Case cases[] = {{1, "  stage 5: attempt 2 goes on"}, {2, "  stage 5: attempt 1 goes on"}};
    for (const Case& c : cases) {
        TempWorkFolder folder;
        WatchedFinder finder(ultra_stage_5_attempts());
        std::vector<pid_t> seen;
        pid_t ended = -1;
        bool killed = within(patience, [&] {
            for (pid_t child : children_of(finder.pid()))
                if (std::find(seen.begin(), seen.end(), child) == seen.end()) seen.push_back(child);
            if (static_cast<int>(seen.size()) < c.ended) return finder.ended();
            ended = seen[static_cast<size_t>(c.ended - 1)];
            kill(ended, SIGKILL);
            return true;
        });
        ASSERT_TRUE(killed && ended > 0) << c.ended << ": " << finder.output();
        ASSERT_TRUE(finder.wait(patience)) << c.ended << ": " << finder.output();
        std::string output = finder.output();
        EXPECT_EQ(finder.status(), 0) << c.ended << ": " << output;
        std::string attempt = "  stage 5 attempt " + std::to_string(c.ended) + ": ";
        EXPECT_NE(output.find(attempt + "ended by signal 9 before its report"), std::string::npos) << output;
        EXPECT_NE(output.find(attempt + "failed"), std::string::npos) << output;
        EXPECT_NE(output.find(c.goes_on), std::string::npos) << output;
        EXPECT_NE(output.find("saved ULTRA-"), std::string::npos) << output;
        EXPECT_TRUE(fs::exists(folder.path() + "/out.rpy")) << c.ended;
        EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{}) << c.ended;
    }
}

// The run that went on is itself a searching process: ended from outside,
// with the stage after it being tried by attempts of its own, it is not a
// verdict of the search, and its stage is played again; the search goes on
// to the next stage.
TEST(FindWinningRun, PlaysAStageAgainWhenTheRunThatWentOnIsEndedFromOutside)
{
    TempWorkFolder folder;
    WatchedFinder finder(easy_main_attempts());
    pid_t run = -1;
    bool killed = within(patience, [&] {
        for (pid_t child : children_of(finder.pid()))
            if (!children_of(child).empty()) run = child;
        if (run < 0) return finder.ended();
        kill(run, SIGKILL);
        return true;
    });
    ASSERT_TRUE(killed && run > 0) << finder.output();
    ASSERT_TRUE(finder.wait(patience)) << finder.output();
    std::string output = finder.output();
    EXPECT_NE(finder.status(), -1) << output;
    std::string again = "  stage 1: the run that went on was ended by signal 9; the stage is played again";
    size_t played_again = output.find(again);
    ASSERT_NE(played_again, std::string::npos) << output;
    // the search before the loss, and again after it
    EXPECT_EQ(count_of(output, "  stage 1: attempt 1 goes on"), 2) << output;
    EXPECT_NE(output.find("  stage 2 attempt 1: ", played_again), std::string::npos) << output;
    EXPECT_EQ(left_in_group(finder.pid()), std::vector<pid_t>{});
}

// Ended from outside while the run it let go on searches the next stage,
// the finder leaves nothing behind: the run and its attempts end with it
// at once, and nothing saves a file a moment later.
TEST(FindWinningRun, LeavesNoProcessPlayingOnWhenItIsEndedFromOutside)
{
    TempWorkFolder folder;
    WatchedFinder finder(easy_main_attempts());
    bool killed = within(patience, [&] {
        for (pid_t child : children_of(finder.pid()))
            if (!children_of(child).empty()) {
                kill(finder.pid(), SIGKILL);
                return true;
            }
        return finder.ended();
    });
    ASSERT_TRUE(killed) << finder.output();
    ASSERT_TRUE(finder.wait(60)) << finder.output();
    EXPECT_EQ(finder.status(), -1) << finder.output();
    // each process ends when the one that forked it does: a chain of a few
    // processes, each gone at once, though a loaded machine may take a while
    // to show it
    EXPECT_TRUE(within(10, [&] { return left_in_group(finder.pid()).empty(); })) << finder.output();
    EXPECT_FALSE(fs::exists(folder.path() + "/out.rpy"));
}
