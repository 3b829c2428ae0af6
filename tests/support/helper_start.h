#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// The processor time the processes and every process under them have
// spent, in milliseconds, read from /proc in one pass: those still running,
// and those that ended and were collected (counted in their collector's
// children's time). A process gone counts 0. With any_ready, also says
// whether a thread of any of them is running or waiting for a processor.
long tree_processor_ms(const std::vector<pid_t>& roots, bool* any_ready = nullptr);

// How long a helper process (a server, a window manager) may take to start.
// A helper that works is still starting, however busy the machine keeps it
// from getting on; only one that has ended, or that has done no work for a
// long stretch, has failed. The limit on the clock stands far behind, for a
// helper stuck working on without end.
struct StartPatience {
    int idle_ms = 60000;     // on the clock without work by the helper, a process under it or `serving`
    int clock_ms = 600000;   // on the clock in all
};

// How a wait for a helper's start ended.
struct HelperStart {
    enum Outcome { ready, ended, idle, stuck, hopeless };
    Outcome outcome;
    std::string why;   // what went wrong, naming the helper; empty once it is ready
    int clock_ms;      // the wait's time on the clock
    long work_ms;      // the processor time of the helper, the processes under it and `serving`, meanwhile
};

// Waits for a helper the test started (one of its child processes) to be
// ready. `ready` is asked every few milliseconds and must not wait long
// itself; it answers true once the helper is ready, or sets its argument to
// why that can no longer come (the server the helper works with has ended,
// say). The wait also ends once the helper has ended (its exit status or
// signal named; it is left for the caller to collect), or once it and every
// process under it have done no work for `patience.idle_ms` ("Xvfb did no
// work for 60 s"), or at `patience.clock_ms`. A reading that finds one of
// them ready to run counts as work: waiting for a processor is not idling. The work of `serving` counts
// as the helper's: a window manager starting waits on the X server's
// answers, which are the server's work, not its own.
HelperStart wait_for_helper_start(pid_t helper, const std::string& name,
                                  const std::function<bool(std::string* hopeless)>& ready,
                                  StartPatience patience = {}, const std::vector<pid_t>& serving = {});

// What the wait came to and what it took: "ready after 5400 ms (1210 ms of
// work)", or its `why` in place of "ready".
std::string start_report(const HelperStart& start);
