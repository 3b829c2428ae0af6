// A program for run-test-part.sh's own test, not a test of the game: four
// tests of one suite, the last skipped, whose second does what MG_PROBE asks:
// "hang" (with a process of its own, in a group of its own, hanging too; its
// id written to MG_PROBE_PIDS), "exit" (the process ends there with status
// 0), anything else passes.
#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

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
    if (probe_mode() == "hang") {
        // A hang that ends by itself in the end, should nothing end it.
        pid_t helper = fork();
        if (helper == 0) {
            setpgid(0, 0);
            sleep(120);
            _exit(0);
        }
        if (const char* pids = std::getenv("MG_PROBE_PIDS")) std::ofstream(pids) << helper << "\n";
        sleep(120);
    }
}

TEST(Probe, Third) {}

TEST(Probe, Skips) { GTEST_SKIP() << "skipped on purpose"; }

}  // namespace
