#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "support/process_work.h"

// How a wait for a helper's start ended.
struct HelperStart {
    enum Outcome { ready, ended, hopeless, over_limit };
    Outcome outcome;
    std::string why;   // what went wrong, naming the helper; empty once it is ready
    int clock_ms;      // the wait's time on the clock
    long work_ms;      // the processor time of the helper, the processes under it and `serving`, meanwhile
};

// Waits for a helper process the test started (a server, a window manager,
// one of its child processes) to be ready. `ready` is asked every few
// milliseconds and must not wait long itself; it answers true once the
// helper is ready, or sets its argument to why that can no longer come (the
// server the helper works with has ended, say). The wait also ends once the
// helper has ended (its exit status or signal named; it is left for the
// caller to collect), or at a limit (process_work.h), counted in the work and
// readiness of the helper, every process under it and `serving` (a window
// manager starting waits on the X server's answers, which are the server's
// work, not its own), and of the test's own other threads: "Xvfb did no work
// for 60 s". A helper at work, or waiting for a processor, is still starting,
// however long a busy machine makes that on the clock.
HelperStart wait_for_helper_start(pid_t helper, const std::string& name,
                                  const std::function<bool(std::string* hopeless)>& ready,
                                  WaitLimits limits = helper_start_limits, const std::vector<pid_t>& serving = {});

// What the wait came to and what it took: "ready after 5400 ms on the clock,
// 1210 ms of work", or its `why` in place of "ready".
std::string start_report(const HelperStart& start);
