#include "support/helper_start.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

// Whether the child has ended, and how, without collecting it: the caller's
// own wait still finds it. A process that is not this one's child has ended
// once it is gone or a zombie.
bool has_ended(pid_t pid, std::string* how)
{
    siginfo_t info = {};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
        if (info.si_pid != pid) return false;
        *how = info.si_code == CLD_EXITED ? "ended with status " + std::to_string(info.si_status)
                                          : "ended by signal " + std::to_string(info.si_status);
        return true;
    }
    if (!process_ended(pid)) return false;
    *how = "ended";
    return true;
}

}  // namespace

HelperStart wait_for_helper_start(pid_t helper, const std::string& name,
                                  const std::function<bool(std::string* hopeless)>& ready, WaitLimits limits,
                                  const std::vector<pid_t>& serving)
{
    std::vector<Watched> watched = {{helper}};
    for (pid_t server : serving) watched.push_back({server});
    WorkWatch watch(watched, limits);
    for (;;) {
        // an end seen before the look: anything the helper did before it shows in the look
        std::string how;
        bool ended = has_ended(helper, &how);
        std::string hopeless;
        bool is_ready = ready(&hopeless);
        if (is_ready || ended || !hopeless.empty()) {
            HelperStart::Outcome outcome = is_ready ? HelperStart::ready
                                           : ended  ? HelperStart::ended
                                                    : HelperStart::hopeless;
            std::string why = is_ready ? "" : ended ? name + " " + how : hopeless;
            watch.read_now();
            return {outcome, why, watch.clock_ms(), watch.work_ms()};
        }
        if (!watch.over().empty())
            return {HelperStart::over_limit, name + " " + watch.over(), watch.clock_ms(), watch.work_ms()};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string start_report(const HelperStart& start)
{
    return (start.outcome == HelperStart::ready ? "ready" : start.why) + " after " + std::to_string(start.clock_ms) +
           " ms on the clock, " + std::to_string(start.work_ms) + " ms of work";
}
