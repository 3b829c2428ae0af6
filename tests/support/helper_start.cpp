#include "support/helper_start.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_since(Clock::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string seconds_text(long ms)
{
    std::ostringstream text;
    text << static_cast<double>(ms) / 1000 << " s";
    return text.str();
}

struct ProcessWork {
    pid_t parent;
    long ticks;   // its own processor time and its collected children's
};

// A stat file of /proc; empty once its process or thread is gone (it may
// end between the listing and the read: read it plainly).
std::string read_stat_file(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char text[1024];
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    return got > 0 ? std::string(text, static_cast<size_t>(got)) : "";
}

// The fields of /proc/PID/stat that matter here; false once the process is gone.
bool read_stat(pid_t pid, char* state, ProcessWork* work)
{
    std::string stat = read_stat_file("/proc/" + std::to_string(pid) + "/stat");
    if (stat.empty()) return false;
    // after the name in parentheses (which may hold spaces and parentheses):
    // state, parent, then 9 fields up to utime, stime, cutime and cstime
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return false;
    std::istringstream fields(stat.substr(name_end + 1));
    long parent = 0, skipped = 0, user = 0, system = 0, children_user = 0, children_system = 0;
    fields >> *state >> parent;
    for (int i = 0; i < 9; ++i) fields >> skipped;
    fields >> user >> system >> children_user >> children_system;
    if (!fields) return false;
    *work = {static_cast<pid_t>(parent), user + system + children_user + children_system};
    return true;
}

// Whether any thread of the process is running or waiting for a processor
// ('R'): a helper kept off the processors by a busy machine has not stopped
// starting, though it gains no processor time.
bool has_ready_thread(pid_t pid)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) return false;
    bool ready = false;
    while (dirent* entry = readdir(folder)) {
        char* end = nullptr;
        long tid = std::strtol(entry->d_name, &end, 10);
        if (tid <= 0 || *end != '\0') continue;
        std::string stat = read_stat_file(tasks + "/" + entry->d_name + "/stat");
        size_t name_end = stat.rfind(')');
        if (name_end != std::string::npos && name_end + 2 < stat.size() && stat[name_end + 2] == 'R') {
            ready = true;
            break;
        }
    }
    closedir(folder);
    return ready;
}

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
    char state = '?';
    ProcessWork work{};
    if (read_stat(pid, &state, &work) && state != 'Z' && state != 'X') return false;
    *how = "ended";
    return true;
}

}  // namespace

long tree_processor_ms(const std::vector<pid_t>& roots, bool* any_ready)
{
    if (any_ready) *any_ready = false;
    std::map<pid_t, ProcessWork> processes;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            char* end = nullptr;
            long pid = std::strtol(entry->d_name, &end, 10);
            char state = '?';
            ProcessWork work{};
            if (pid > 0 && *end == '\0' && read_stat(static_cast<pid_t>(pid), &state, &work))
                processes[static_cast<pid_t>(pid)] = work;
        }
        closedir(proc);
    }
    std::multimap<pid_t, pid_t> children;
    for (const auto& [pid, work] : processes) children.emplace(work.parent, pid);
    long ticks = 0;
    std::vector<pid_t> tree;
    for (pid_t root : roots)
        if (processes.count(root)) tree.push_back(root);
    std::set<pid_t> counted;
    while (!tree.empty()) {
        pid_t pid = tree.back();
        tree.pop_back();
        // a root under another root is counted once
        if (!counted.insert(pid).second) continue;
        ticks += processes[pid].ticks;
        if (any_ready && !*any_ready) *any_ready = has_ready_thread(pid);
        auto [first, last] = children.equal_range(pid);
        for (auto child = first; child != last; ++child) tree.push_back(child->second);
    }
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

HelperStart wait_for_helper_start(pid_t helper, const std::string& name,
                                  const std::function<bool(std::string* hopeless)>& ready, StartPatience patience,
                                  const std::vector<pid_t>& serving)
{
    // /proc is read in one pass of every process: often enough for a limit of seconds
    constexpr int reading_every_ms = 500, look_every_ms = 10;
    std::vector<pid_t> watched = serving;
    watched.insert(watched.begin(), helper);
    auto start = Clock::now();
    long first_work = tree_processor_ms(watched), most_work = first_work;
    auto last_work = start, last_reading = start;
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
            long work = std::max(most_work, tree_processor_ms(watched));
            return {outcome, why, milliseconds_since(start), work - first_work};
        }
        // judged only on a reading just taken: this process may itself have
        // waited long for a processor since the last one
        if (milliseconds_since(last_reading) >= reading_every_ms) {
            last_reading = Clock::now();
            bool waiting_for_a_processor = false;
            long work = tree_processor_ms(watched, &waiting_for_a_processor);
            if (work > most_work || waiting_for_a_processor) last_work = last_reading;
            most_work = std::max(most_work, work);
            if (milliseconds_since(last_work) >= patience.idle_ms)
                return {HelperStart::idle, name + " did no work for " + seconds_text(patience.idle_ms),
                        milliseconds_since(start), most_work - first_work};
        }
        if (milliseconds_since(start) >= patience.clock_ms)
            return {HelperStart::stuck,
                    name + " was still not ready after " + seconds_text(patience.clock_ms) + " on the clock, with " +
                        seconds_text(most_work - first_work) + " of work",
                    milliseconds_since(start), most_work - first_work};
        std::this_thread::sleep_for(std::chrono::milliseconds(look_every_ms));
    }
}

std::string start_report(const HelperStart& start)
{
    return (start.outcome == HelperStart::ready ? "ready" : start.why) + " after " + std::to_string(start.clock_ms) +
           " ms (" + std::to_string(start.work_ms) + " ms of work)";
}
