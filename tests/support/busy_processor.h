#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// One processor this process may run on, kept busy by a process of its own
// at normal priority while it lives: a machine busy with other work, as a
// process pinned to that processor meets it. cpu() is -1 when there is none.
class BusyProcessor {
public:
    BusyProcessor()
    {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) cpu_ = cpu;
        if (cpu_ < 0) return;
        spinner_ = fork();
        if (spinner_ == 0) {
            pin_to(cpu_);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            volatile unsigned long turns = 0;
            for (;;) turns = turns + 1;
        }
    }
    ~BusyProcessor()
    {
        if (spinner_ > 0) {
            kill(spinner_, SIGKILL);
            waitpid(spinner_, nullptr, 0);
        }
    }
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;
    int cpu() const { return spinner_ > 0 ? cpu_ : -1; }
    // Pins the calling thread (and what it forks from then on) to the processor.
    static void pin_to(int cpu)
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }

private:
    int cpu_ = -1;
    pid_t spinner_ = -1;
};
