// The tests' reader of what processes do (support/process_work.h), over
// small stand-ins: a process is working or ready to work when a thread of
// it, any thread, is running or waiting for a processor (a thread that
// spins always is; one asleep never); its processor time is its whole
// tree's, or its whole group's, or, counted by its first thread, that
// thread's alone.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "support/process_work.h"

namespace {

// Spends `ms` of this process's processor time.
void work_for(int ms)
{
    std::clock_t until = std::clock() + static_cast<std::clock_t>(ms) * CLOCKS_PER_SEC / 1000;
    volatile unsigned long turns = 0;
    while (std::clock() < until) turns = turns + 1;
}

[[noreturn]] void spin()
{
    volatile unsigned long turns = 0;
    for (;;) turns = turns + 1;
}

// A stand-in: a child process that runs its body, which writes 'r' to the
// descriptor given once it is as the reading should find it.
using StandIn = std::function<void(int ready_fd)>;

void asleep(int ready_fd)
{
    if (write(ready_fd, "r", 1) == 1) pause();
}
void spinning(int ready_fd)
{
    if (write(ready_fd, "r", 1) == 1) spin();
}
// its second thread works 500 ms, then spins on, its first waiting for it
void second_thread_works(int ready_fd)
{
    std::thread([ready_fd] {
        work_for(500);
        if (write(ready_fd, "r", 1) == 1) spin();
    }).join();
}
// its child works 500 ms, then spins on, the process itself waiting for it
void child_works(int ready_fd)
{
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        work_for(500);
        if (write(ready_fd, "r", 1) == 1) spin();
        _exit(1);
    }
    waitpid(child, nullptr, 0);
}

// it leads a group of its own; its child ends at once, leaving a grandchild
// in the group, no longer under it, that works 500 ms, then spins on while
// the process lives, the process itself asleep
void orphan_works(int ready_fd)
{
    setpgid(0, 0);
    pid_t stand_in = getpid();
    if (fork() == 0) {
        pid_t child = getpid();
        if (fork() == 0) {
            while (getppid() == child) {}
            work_for(500);
            volatile unsigned long turns = 0;
            if (write(ready_fd, "r", 1) == 1)
                while (kill(stand_in, 0) == 0) turns = turns + 1;
        }
        _exit(1);
    }
    wait(nullptr);
    pause();
}

struct WorkCase {
    const char* name;
    StandIn stand_in;
    Watched::Counted counted;
    bool ready;
    long least_ms, most_ms;   // its processor time as read, give or take a few clock ticks
};

void PrintTo(const WorkCase& c, std::ostream* out) { *out << c.name; }

constexpr long any_ms = 1000000;
const WorkCase work_cases[] = {
    {"asleep", asleep, Watched::whole_tree, false, 0, 200},
    {"spinning", spinning, Watched::whole_tree, true, 0, any_ms},
    {"second_thread_works", second_thread_works, Watched::whole_tree, true, 450, any_ms},
    {"second_thread_works_first_thread", second_thread_works, Watched::first_thread, true, 0, 200},
    {"child_works", child_works, Watched::whole_tree, true, 450, any_ms},
    {"child_works_first_thread", child_works, Watched::first_thread, false, 0, 200},
    {"child_works_readiness_only", child_works, Watched::readiness_only, false, 0, 0},
    {"orphan_works", orphan_works, Watched::whole_tree, false, 0, 200},
    {"orphan_works_whole_group", orphan_works, Watched::whole_group, true, 450, any_ms},
};

class ProcessWork : public ::testing::TestWithParam<WorkCase> {};

TEST_P(ProcessWork, ReadsWhatTheProcessDoes)
{
    const WorkCase& c = GetParam();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        c.stand_in(ready[1]);
        _exit(1);
    }
    close(ready[1]);
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1) << "the stand-in ended first";
    close(ready[0]);
    // one that is to be read asleep may still be on its way to its sleep
    ProcessEntry stand_in{};
    while (!c.ready && read_process(pid, &stand_in) && stand_in.state != 'S')
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Work work = read_work({{pid, c.counted}});
    // (a child of it ends with it, and so does a process left in its group)
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(work.ready, c.ready);
    EXPECT_GE(work.ms, c.least_ms);
    EXPECT_LE(work.ms, c.most_ms);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProcessWork, ::testing::ValuesIn(work_cases),
                         [](const ::testing::TestParamInfo<WorkCase>& info) { return std::string(info.param.name); });

// The thread that reads is always running as it reads: no sign that the
// test is at work. Another thread of the test that works is.
TEST(ProcessWorkOfTheTest, TheReadingThreadIsNoSignOfWorkAnotherThreadOfTheTestIs)
{
    EXPECT_FALSE(read_work({{getpid(), Watched::readiness_only}}).ready);
    std::atomic<bool> stop{false};
    std::thread spinner([&stop] {
        while (!stop) {}
    });
    EXPECT_TRUE(read_work({{getpid(), Watched::readiness_only}}).ready);
    stop = true;
    spinner.join();
}

}  // namespace
