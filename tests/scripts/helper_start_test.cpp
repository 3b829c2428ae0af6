// The tests' wait for a helper process's start (support/helper_start.h),
// over small stand-ins for a server: a helper that works, or waits for a
// processor, is still starting, however long it takes on the clock; one that
// has ended, has done no work (nor any process under it) for the limit, or
// has worked on past its limit, has failed, and the wait says which. The
// limits here are a few seconds, so the cases run in seconds.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/busy_processor.h"
#include "support/helper_start.h"

namespace {

// Spends `ms` of this process's own processor time.
void work_for(int ms)
{
    std::clock_t until = std::clock() + static_cast<std::clock_t>(ms) * CLOCKS_PER_SEC / 1000;
    volatile unsigned long turns = 0;
    while (std::clock() < until) turns = turns + 1;
}

// A stand-in helper: a child process that runs `body` and exits with what
// it returns. It says it is ready by writing 'r' to `ready_fd`.
using StandIn = std::function<int(int ready_fd)>;

int sleeps(int) { return execlp("sleep", "sleep", "60", static_cast<char*>(nullptr)); }
int exits_with_3(int) { return execl("/bin/sh", "sh", "-c", "exit 3", static_cast<char*>(nullptr)); }
int kills_itself(int) { return execl("/bin/sh", "sh", "-c", "kill -9 $$", static_cast<char*>(nullptr)); }
int spins(int)
{
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}
// looks for what never comes: 2 ms of work every half second
int polls(int)
{
    for (;;) {
        work_for(2);
        usleep(500000);
    }
}
// busy starting, 3 s of its own work, then ready, and on as a server would
int works_then_ready(int ready_fd)
{
    work_for(3000);
    if (write(ready_fd, "r", 1) != 1) return 1;
    pause();
    return 0;
}
// its child busy starting while it waits for it, as Xvfb waits for xkbcomp
int child_works_then_ready(int ready_fd)
{
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        work_for(3000);
        _exit(write(ready_fd, "r", 1) == 1 ? 0 : 1);
    }
    waitpid(child, nullptr, 0);
    pause();
    return 0;
}

class HelperStartWait : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ready_pipe_), 0); }
    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(ready_pipe_[0]);
        close(ready_pipe_[1]);
    }

    void start(const StandIn& body)
    {
        pid_ = fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready_pipe_[0]);
            _exit(body(ready_pipe_[1]));
        }
    }

    // The stand-in has written its 'r'; never waits.
    bool said_ready()
    {
        pollfd reading = {ready_pipe_[0], POLLIN, 0};
        char c = 0;
        return poll(&reading, 1, 0) == 1 && (reading.revents & POLLIN) && read(ready_pipe_[0], &c, 1) == 1 && c == 'r';
    }

    int ready_pipe_[2] = {-1, -1};
    pid_t pid_ = -1;
};

struct StartCase {
    const char* name;
    StandIn stand_in;
    const char* helper;     // as the wait names it
    const char* hopeless;   // what the look says can no longer come, nullptr for nothing
    WaitLimits limits;
    HelperStart::Outcome outcome;
    std::string why;        // the whole of it; a % at its end stands for any text
    int status;             // the exit status the caller still collects; -1 killed, -2 still running
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// Worked out from each stand-in, with 30 s of work, 2 s without work and
// 60 s seldom ready to work allowed: `sleep` does nothing after its start,
// so its 2 s without work run out; `sh` exits or is killed at once; the busy
// ones work for 3 s of processor time, so over 3 s on the clock, past the
// 2 s without work that would end a wait on an idle helper; the spinner,
// allowed 3 s of work, works on without end and only its work ends its wait;
// the poller, allowed 30 s without work, is ready to run at next to none of
// the readings of its 3 s seldom ready allowed.
constexpr WaitLimits short_limits = {30000, 2000, 60000};
const StartCase start_cases[] = {
    {"never_ready", sleeps, "sleep", nullptr, short_limits, HelperStart::over_limit, "sleep did no work for 2 s", -2},
    {"exits_at_once", exits_with_3, "sh", nullptr, short_limits, HelperStart::ended, "sh ended with status 3", 3},
    {"killed_at_once", kills_itself, "sh", nullptr, short_limits, HelperStart::ended, "sh ended by signal 9", -1},
    {"works_long_then_ready", works_then_ready, "the stand-in", nullptr, short_limits, HelperStart::ready, "", -2},
    {"its_child_works_then_ready", child_works_then_ready, "the stand-in", nullptr, short_limits, HelperStart::ready,
     "", -2},
    {"its_server_ended", sleeps, "sleep", "the X server ended", short_limits, HelperStart::hopeless,
     "the X server ended", -2},
    {"works_without_end", spins, "spinner", nullptr, {3000, 2000, 60000}, HelperStart::over_limit,
     "spinner used up its 3 s of processor time", -2},
    {"looks_without_end", polls, "poller", nullptr, {30000, 30000, 3000}, HelperStart::over_limit,
     "poller did next to no work for 3 s (ready to run at %", -2},
};

class HelperStartCases : public HelperStartWait, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HelperStartCases, EndsAsTheHelperDoes)
{
    const StartCase& c = GetParam();
    start(c.stand_in);
    if (HasFatalFailure()) return;
    HelperStart start = wait_for_helper_start(
        pid_, c.helper,
        [&](std::string* hopeless) {
            if (c.hopeless) *hopeless = c.hopeless;
            return said_ready();
        },
        c.limits);
    EXPECT_EQ(start.outcome, c.outcome) << start.why;
    if (!c.why.empty() && c.why.back() == '%') {
        EXPECT_EQ(start.why.rfind(c.why.substr(0, c.why.size() - 1), 0), 0u) << start.why;
    } else {
        EXPECT_EQ(start.why, c.why);
    }
    // counted from the wait's start, a moment after the stand-in's: well over the 2 s
    if (c.outcome == HelperStart::ready) {
        EXPECT_GT(start.work_ms, c.limits.idle_ms) << "the helper's start is its own work, or its child's";
    }
    // the wait leaves an ended helper to its starter to collect
    int status = 0;
    pid_t collected = waitpid(pid_, &status, WNOHANG);
    int seen = collected == 0 ? -2 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    EXPECT_EQ(seen, c.status);
    if (collected == pid_) pid_ = -1;
}

INSTANTIATE_TEST_SUITE_P(Cases, HelperStartCases, ::testing::ValuesIn(start_cases),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The work of a process tree counts what runs under it and what ran under
// it and was collected: the stand-in collects a child that works 1 s, then
// starts another that works 1 s and stays, and only then is ready.
TEST_F(HelperStartWait, CountsTheWorkOfChildrenRunningAndCollected)
{
    start([](int ready_fd) {
        for (int child = 0; child < 2; ++child) {
            pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                work_for(1000);
                if (child == 1 && write(ready_fd, "r", 1) != 1) _exit(1);
                if (child == 1) pause();
                _exit(0);
            }
            if (child == 0) waitpid(pid, nullptr, 0);
        }
        pause();
        return 0;
    });
    if (HasFatalFailure()) return;
    HelperStart start = wait_for_helper_start(pid_, "stand-in", [this](std::string*) { return said_ready(); });
    ASSERT_EQ(start.outcome, HelperStart::ready) << start.why;
    long work = read_work({{pid_}}).ms;
    EXPECT_GE(work, 1900);
    // its own part is a few forks; nothing else on the machine is counted
    EXPECT_LT(work, 2500);
}

// A helper starting on a processor that something else keeps busy at a
// normal priority, itself at the lowest: it gets next to no processor time
// for 6 s on the clock, three times the 2 s without work that end the wait
// on an idle helper, but it waits for the processor, ready to run, all the
// while, as a helper on a busy machine does; then it is ready.
TEST_F(HelperStartWait, AHelperWaitingForAProcessorIsStillStarting)
{
    BusyProcessor busy;
    ASSERT_GE(busy.cpu(), 0) << "no processor to keep busy";
    int cpu = busy.cpu();
    start([cpu](int ready_fd) {
        BusyProcessor::pin_to(cpu);
        setpriority(PRIO_PROCESS, 0, 19);
        auto begun = std::chrono::steady_clock::now();
        volatile unsigned long turns = 0;
        while (std::chrono::steady_clock::now() - begun < std::chrono::seconds(6)) turns = turns + 1;
        if (write(ready_fd, "r", 1) != 1) return 1;
        pause();
        return 0;
    });
    if (HasFatalFailure()) return;
    HelperStart start = wait_for_helper_start(pid_, "the stand-in", [this](std::string*) { return said_ready(); },
                                              {30000, 2000, 60000});
    EXPECT_EQ(start.outcome, HelperStart::ready) << start_report(start);
    EXPECT_GE(start.clock_ms, 5000) << start_report(start);
}

// The wait itself starved: its thread reads at the lowest priority on a
// processor that something else keeps busy at a normal one, so that each
// pass over the processes takes it far longer on the clock than the 0.1 s
// without work allowed, while the stand-in, on any processor, works 3 s of
// processor time, then is ready. Every reading finds it at work: however
// long the reading took, it never ends the wait.
TEST_F(HelperStartWait, AWaitStarvedAsItReadsEndsOnlyOnWhatItRead)
{
    BusyProcessor busy;
    ASSERT_GE(busy.cpu(), 0) << "no processor to keep busy";
    start(works_then_ready);
    if (HasFatalFailure()) return;
    HelperStart start{};
    std::thread waiting([&] {
        // (the priority is the calling thread's own, and goes with it)
        BusyProcessor::pin_to(busy.cpu());
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        start = wait_for_helper_start(pid_, "the stand-in", [this](std::string*) { return said_ready(); },
                                      {30000, 100, 60000});
    });
    waiting.join();
    EXPECT_EQ(start.outcome, HelperStart::ready) << start_report(start);
}

// A helper that waits for a server's answer: the server's work is its start
// when the wait counts it, and without it the helper did nothing. The
// server works 3 s of processor time before it answers; the helper waits
// 2 s at most without work.
TEST_F(HelperStartWait, CountsTheWorkOfTheServerItWaitsForWhenTold)
{
    struct Row {
        bool server_counted;
        HelperStart::Outcome outcome;
        const char* why;
    };
    const Row rows[] = {{true, HelperStart::ready, ""},
                        {false, HelperStart::over_limit, "the stand-in did no work for 2 s"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.server_counted ? "server counted" : "server not counted");
        int answer[2];
        ASSERT_EQ(pipe(answer), 0);
        pid_t server = fork();
        ASSERT_GE(server, 0);
        if (server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            work_for(3000);
            _exit(write(answer[1], "a", 1) == 1 ? 0 : 1);
        }
        start([&answer](int ready_fd) {
            char c = 0;
            if (read(answer[0], &c, 1) != 1 || write(ready_fd, "r", 1) != 1) return 1;
            pause();
            return 0;
        });
        if (HasFatalFailure()) return;
        std::vector<pid_t> serving;
        if (row.server_counted) serving.push_back(server);
        HelperStart start = wait_for_helper_start(
            pid_, "the stand-in", [this](std::string*) { return said_ready(); }, {30000, 2000, 60000}, serving);
        EXPECT_EQ(start.outcome, row.outcome) << start.why;
        EXPECT_EQ(start.why, row.why);
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        close(answer[0]);
        close(answer[1]);
    }
}

}  // namespace
