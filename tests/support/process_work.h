#pragma once

// The tests' one reader of what processes are doing (/proc), and the one
// rule for a process at work that the tests' waits and the part script
// (scripts/run-test-part.sh) share: a process is working or ready to work
// when a thread of it is in state R (running, or waiting for a processor)
// or D (waiting for the disk). A process that waits for a processor on a
// busy machine gains no processor time, yet it has not stopped.

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/wait_limits.h"

// One process as /proc/PID/stat shows it.
struct ProcessEntry {
    pid_t pid, parent, group;
    char state;                  // R, S, D, Z (ended, not yet collected), ...
    long ticks;                  // its own processor time, in clock ticks
    long collected_ticks;        // that of the children it has ended and collected
    unsigned long long started;  // clock ticks after the system started
};

// One process; false once it is gone (it may end between a listing and the read).
bool read_process(pid_t pid, ProcessEntry* entry);
// Every process there is, in one pass.
std::vector<ProcessEntry> read_processes();
// Whether the process has ended: gone, or a zombie its parent has not collected.
bool process_ended(pid_t pid);

// A process a wait watches, counted as
// - whole_tree: it and every process under it, however they grouped
//   themselves, with the children each has collected;
// - whole_group: the same for every process of the process group it leads,
//   under it or not: a process whose parent has ended is left to the system,
//   yet it is still in the group, working on;
// - first_thread: its first thread's processor time alone (the game's
//   frames, the server's answers, the kit's frames in the test's own
//   process), and any thread of it for readiness: the OpenGL rasterizer
//   draws in a thread per core, and what those threads spend on a frame
//   follows the machine's cores and load, not how far the program has come;
// - readiness_only: any thread of it for readiness, none of its time.
struct Watched {
    enum Counted { whole_tree, whole_group, first_thread, readiness_only };
    pid_t pid;
    Counted counted = whole_tree;
};

// What the watched processes have done: their processor time, and whether a
// thread of them is working or ready to work. The thread that reads is left
// out of the readiness: it is always running as it reads.
struct Work {
    long ms = 0;
    bool ready = false;
};
Work read_work(const std::vector<Watched>& watched);

// A wait's watch over the processes that do what it waits for, and over the
// test's own process (its threads but the waiting one, for readiness), with
// a wait's limits. It reads every half second or so; each judgement is made
// on the time taken after the reading it rests on, so a reading that found
// work or readiness never ends the wait, however long the pass, or the
// test's own wait for a processor, took.
class WorkWatch {
public:
    WorkWatch(std::vector<Watched> watched, WaitLimits limits);
    // Empty while the wait may go on; else the limit it reached: "used up
    // its 10 s of processor time", "did no work for 60 s", "did next to no
    // work for 180 s (ready to run at 3 of 360 checks)". Reads when a
    // reading is due.
    const std::string& over();
    // Takes a reading now, so that work_ms counts all done so far.
    void read_now();
    // What the wait has taken so far, read now: "5400 ms on the clock, 1210
    // ms of work".
    std::string spent();
    int clock_ms() const;
    long work_ms() const { return most_work_ - first_work_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Check {
        Clock::time_point at;
        bool ready;
    };
    std::vector<Watched> watched_;
    WaitLimits limits_;
    Clock::time_point start_, last_reading_, last_active_;
    long first_work_ = 0, most_work_ = 0;
    std::deque<Check> checks_;   // those of the last poll_ms
    std::string over_;
};

// Looks at `done` every `look_ms` until it holds (true), or until the watch
// reaches one of its limits first (false; its over() says which).
bool wait_until(WorkWatch& watch, const std::function<bool()>& done, int look_ms);
