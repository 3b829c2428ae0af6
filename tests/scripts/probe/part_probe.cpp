// A program for run-test-part.sh's own test, not a test of the game: four
// tests of one suite, the last skipped, whose second does what MG_PROBE asks:
// "hang" (with a process of its own, in a group of its own, hanging too; its
// id written to MG_PROBE_PIDS), "spin" (the same, but the process of its own
// works on, for 60 s of its own processor time, while the test waits for it
// to end), "exit" (the process ends there with status 0), "long" (it works
// for 12 s of processor time, then passes), "poll" (it works 5 ms, sleeps a
// second, and again, 120 times, as a wait that looks again and again for
// what never comes), "starved" (it works at the lowest priority for 30 s on the clock,
// then passes: on a processor that something else keeps busy it gets next
// to none of it), "starved_thread" (the same work in a thread of its own,
// the test's first thread waiting for it), "quote_skip" (it fails, its
// message quoting a part's line that names a skipped test), anything else
// passes. With "many" the program has 3000 more tests, whose names together
// run past what the system takes in one argument.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>

namespace {

std::string probe_mode()
{
    const char* mode = std::getenv("MG_PROBE");
    return mode ? mode : "";
}

TEST(Probe, First) {}

TEST(Probe, Second)
{
    if (probe_mode() == "exit") std::exit(0);
    if (probe_mode() == "quote_skip")
        ADD_FAILURE() << "a part said: part_probe part 1 of 1: [  PASSED  ] 3 tests. [  SKIPPED ] 1 test: Probe.Skips";
    if (probe_mode() == "long") {
        volatile unsigned long turns = 0;
        while (std::clock() < 12 * CLOCKS_PER_SEC) turns = turns + 1;
    }
    // it ends by itself in the end, should nothing end it
    if (probe_mode() == "poll") {
        volatile unsigned long turns = 0;
        for (int look = 0; look < 120; ++look) {
            std::clock_t until = std::clock() + CLOCKS_PER_SEC * 5 / 1000;
            while (std::clock() < until) turns = turns + 1;
            sleep(1);
        }
    }
    auto start = std::chrono::steady_clock::now();
    auto seconds = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    // (the priority is the calling thread's own)
    auto work_starved = [&seconds] {
        setpriority(PRIO_PROCESS, 0, 19);
        volatile unsigned long turns = 0;
        while (seconds() < 30) turns = turns + 1;
    };
    if (probe_mode() == "starved") work_starved();
    if (probe_mode() == "starved_thread") std::thread(work_starved).join();
    if (probe_mode() == "hang" || probe_mode() == "spin") {
        // A hang that ends by itself in the end, should nothing end it: the
        // spinner after far more work than any limit it is run with, however
        // long a busy machine makes that on the clock.
        bool spins = probe_mode() == "spin";
        pid_t helper = fork();
        if (helper == 0) {
            setpgid(0, 0);
            if (spins) {
                volatile unsigned long turns = 0;
                while (std::clock() < 60 * CLOCKS_PER_SEC) turns = turns + 1;
                _exit(0);
            }
            sleep(120);
            _exit(0);
        }
        if (const char* pids = std::getenv("MG_PROBE_PIDS")) std::ofstream(pids) << helper << "\n";
        if (spins)
            waitpid(helper, nullptr, 0);
        else
            sleep(120);
    }
}

TEST(Probe, Third) {}

TEST(Probe, Skips) { GTEST_SKIP() << "skipped on purpose"; }

class ProbeMany : public ::testing::TestWithParam<int> {};

TEST_P(ProbeMany, ATestWhoseNameIsLongEnoughThatThreeThousandOfThemFillMoreThanOneArgument) {}

INSTANTIATE_TEST_SUITE_P(Many, ProbeMany, ::testing::Range(0, probe_mode() == "many" ? 3000 : 0));
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProbeMany);

}  // namespace
