// The tests' wait for a helper process's start (support/helper_start.h),
// over small stand-ins for a server: a helper that works is still starting,
// however long it takes on the clock; one that has ended, or has done no
// work (nor any process under it) for the limit, has failed, and the wait
// says which. The limits here are a few seconds, so the cases run in seconds.
#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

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
    StartPatience patience;
    HelperStart::Outcome outcome;
    const char* why;        // the whole of it; for `stuck`, how it starts
    int status;             // the exit status the caller still collects; -1 killed, -2 still running
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

// Worked out from each stand-in: `sleep` does nothing after its start, so
// its 2 s without work run out; `sh` exits or is killed at once; the busy
// ones work for 3 s of processor time, so over 3 s on the clock, past the
// 2 s without work that would end a wait on an idle helper; the spinner
// works on without end and only the clock's 3 s end its wait.
const StartCase start_cases[] = {
    {"never_ready", sleeps, "sleep", nullptr, {2000, 60000}, HelperStart::idle, "sleep did no work for 2 s", -2},
    {"exits_at_once", exits_with_3, "sh", nullptr, {2000, 60000}, HelperStart::ended, "sh ended with status 3", 3},
    {"killed_at_once", kills_itself, "sh", nullptr, {2000, 60000}, HelperStart::ended, "sh ended by signal 9", -1},
    {"works_long_then_ready", works_then_ready, "the stand-in", nullptr, {2000, 60000}, HelperStart::ready, "",
     -2},
    {"its_child_works_then_ready", child_works_then_ready, "the stand-in", nullptr, {2000, 60000},
     HelperStart::ready, "", -2},
    {"its_server_ended", sleeps, "sleep", "the X server ended", {2000, 60000}, HelperStart::hopeless,
     "the X server ended", -2},
    {"works_without_end", spins, "spinner", nullptr, {30000, 3000}, HelperStart::stuck,
     "spinner was still not ready after 3 s on the clock, with ", -2},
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
        c.patience);
    EXPECT_EQ(start.outcome, c.outcome) << start.why;
    if (c.outcome == HelperStart::stuck) {
        EXPECT_EQ(start.why.rfind(c.why, 0), 0u) << start.why;
    } else {
        EXPECT_EQ(start.why, c.why);
    }
    // counted from the wait's start, a moment after the stand-in's: well over the 2 s
    if (c.outcome == HelperStart::ready) {
        EXPECT_GT(start.work_ms, c.patience.idle_ms) << "the helper's start is its own work, or its child's";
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
    long work = tree_processor_ms({pid_});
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
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = -1;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cpu = c;
    ASSERT_GE(cpu, 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pid_t busy = fork();
    ASSERT_GE(busy, 0);
    if (busy == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        sched_setaffinity(0, sizeof one, &one);
        volatile unsigned long turns = 0;
        for (;;) turns = turns + 1;
    }
    start([&one](int ready_fd) {
        sched_setaffinity(0, sizeof one, &one);
        setpriority(PRIO_PROCESS, 0, 19);
        auto begun = std::chrono::steady_clock::now();
        volatile unsigned long turns = 0;
        while (std::chrono::steady_clock::now() - begun < std::chrono::seconds(6)) turns = turns + 1;
        if (write(ready_fd, "r", 1) != 1) return 1;
        pause();
        return 0;
    });
    HelperStart start{};
    if (!HasFatalFailure())
        start = wait_for_helper_start(pid_, "the stand-in", [this](std::string*) { return said_ready(); },
                                      {2000, 120000});
    kill(busy, SIGKILL);
    waitpid(busy, nullptr, 0);
    if (HasFatalFailure()) return;
    EXPECT_EQ(start.outcome, HelperStart::ready) << start_report(start);
    EXPECT_GE(start.clock_ms, 5000) << start_report(start);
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
                        {false, HelperStart::idle, "the stand-in did no work for 2 s"}};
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
            pid_, "the stand-in", [this](std::string*) { return said_ready(); }, {2000, 60000}, serving);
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
