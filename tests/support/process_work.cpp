/*
 * Reads /proc to find how much processor time the watched processes have spent and whether any of
 * their threads is running or runnable. These readings end test waits that stall. read_work adds
 * up time according to each Watched mode, walking parent-child links from one full process listing
 * whenever a tree or group is asked for. WorkWatch keeps a baseline, the highest total seen, the
 * time of the last activity and a window of readiness checks. over() turns these into the first
 * limit reached, and wait_until polls a condition and checks over() between sleeps.
 */
#include "support/process_work.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <thread>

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

// Converts clock ticks to milliseconds at the system's tick rate: at 100 ticks per second, 250
// ticks give 2500 ms; multiplying first keeps the fraction of a second.
long ticks_to_ms(long ticks) { return ticks * 1000 / sysconf(_SC_CLK_TCK); }

// A stat file of /proc, or empty once its process or thread is gone (it may
// end between the listing and the read: read it plainly).
std::string read_stat_file(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    char text[1024];
    // A single read of up to 1023 bytes; a failed or empty read returns "", which parse_stat
    // rejects because it finds no ')'.
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    return got > 0 ? std::string(text, static_cast<size_t>(got)) : "";
}

// "PID (NAME) STATE PARENT GROUP ...": the name in parentheses may hold
// spaces and parentheses; the user and system times are the 14th and 15th
// fields, the collected children's the 16th and 17th, the start the 22nd.
bool parse_stat(const std::string& stat, ProcessEntry* entry)
{
    // The last ')' ends the name, because the name itself may contain ')'; the fields after it
    // start with the state, the 3rd field.
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) return false;
    std::istringstream fields(stat.substr(name_end + 1));
    ProcessEntry e{static_cast<pid_t>(std::atol(stat.c_str())), 0, 0, '?', 0, 0, 0};
    long skipped = 0, user = 0, system = 0, children_user = 0, children_system = 0;
    fields >> e.state >> e.parent >> e.group;
    for (int field = 6; field < 14; ++field) fields >> skipped;
    fields >> user >> system >> children_user >> children_system;
    for (int field = 18; field < 22; ++field) fields >> skipped;
    fields >> e.started;
    // A line cut short leaves the stream failed, and the entry is left untouched.
    if (!fields) return false;
    e.ticks = user + system;
    e.collected_ticks = children_user + children_system;
    *entry = e;
    return true;
}

bool is_number(const char* name, long* value)
{
    char* end = nullptr;
    *value = std::strtol(name, &end, 10);
    // Only whole positive numbers pass, so entries such as "." and "self" in /proc are skipped.
    return *value > 0 && *end == '\0';
}

// Whether a thread of the process, the calling thread aside, is working or
// ready to work.
bool has_thread_at_work(pid_t pid, pid_t caller)
{
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder) return false;
    bool at_work = false;
    while (dirent* entry = readdir(folder)) {
        long tid = 0;
        if (!is_number(entry->d_name, &tid) || tid == caller) continue;
        ProcessEntry thread{};
        if (parse_stat(read_stat_file(tasks + "/" + entry->d_name + "/stat"), &thread) &&
            (thread.state == 'R' || thread.state == 'D')) {
            at_work = true;
            break;
        }
    }
    closedir(folder);
    return at_work;
}

}  // namespace

bool read_process(pid_t pid, ProcessEntry* entry)
{
    return parse_stat(read_stat_file("/proc/" + std::to_string(pid) + "/stat"), entry);
}

std::vector<ProcessEntry> read_processes()
{
    std::vector<ProcessEntry> found;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* entry = readdir(proc)) {
            long pid = 0;
            ProcessEntry process{};
            if (is_number(entry->d_name, &pid) && read_process(static_cast<pid_t>(pid), &process))
                found.push_back(process);
        }
        closedir(proc);
    }
    return found;
}

bool process_ended(pid_t pid)
{
    ProcessEntry entry{};
    return !read_process(pid, &entry) || entry.state == 'Z' || entry.state == 'X';
}

Work read_work(const std::vector<Watched>& watched)
{
    Work work;
    std::map<pid_t, ProcessEntry> processes;
    std::multimap<pid_t, pid_t> children;
    // Tree and group counting need the parent link of every process, so the full listing is read
    // only when some watched entry asks for it.
    auto whole = [](const Watched& w) { return w.counted == Watched::whole_tree || w.counted == Watched::whole_group; };
    bool any_tree = std::any_of(watched.begin(), watched.end(), whole);
    if (any_tree)
        for (const ProcessEntry& p : read_processes()) {
            processes[p.pid] = p;
            children.emplace(p.parent, p.pid);
        }
    long ticks = 0;
    std::set<pid_t> counted, for_readiness;
    for (const Watched& w : watched) {
        if (whole(w)) {
            std::vector<pid_t> tree;
            // A watched process that is already gone adds nothing of its own; in group mode its
            // group's members still count.
            if (processes.count(w.pid)) tree.push_back(w.pid);
            if (w.counted == Watched::whole_group)
                for (const auto& [pid, process] : processes)
                    if (process.group == w.pid && pid != w.pid) tree.push_back(pid);
            while (!tree.empty()) {
                pid_t pid = tree.back();
                tree.pop_back();
                // a process under two watched ones is counted once
                if (!counted.insert(pid).second) continue;
                // Collected ticks keep the time of children that have already ended, while live
                // children add their own ticks as the walk reaches them.
                ticks += processes[pid].ticks + processes[pid].collected_ticks;
                for_readiness.insert(pid);
                auto [first, last] = children.equal_range(pid);
                for (auto child = first; child != last; ++child) tree.push_back(child->second);
            }
        } else {
            ProcessEntry first_thread{};
            // The main thread's task folder is named with the process's own id.
            std::string task = "/proc/" + std::to_string(w.pid) + "/task/" + std::to_string(w.pid) + "/stat";
            if (w.counted == Watched::first_thread && parse_stat(read_stat_file(task), &first_thread))
                ticks += first_thread.ticks;
            for_readiness.insert(w.pid);
        }
    }
    // The calling thread's kernel id, which task folders are named by; getpid would match only the
    // main thread.
    pid_t caller = static_cast<pid_t>(syscall(SYS_gettid));
    for (pid_t pid : for_readiness)
        if (has_thread_at_work(pid, caller)) {
            work.ready = true;
            break;
        }
    work.ms = ticks_to_ms(ticks);
    return work;
}

WorkWatch::WorkWatch(std::vector<Watched> watched, WaitLimits limits)
    : watched_(std::move(watched)), limits_(limits), start_(Clock::now())
{
    watched_.push_back({getpid(), Watched::readiness_only});
    // The first reading is the baseline that work_ms subtracts, so work done before the watch
    // started never counts.
    first_work_ = most_work_ = read_work(watched_).ms;
    last_reading_ = last_active_ = Clock::now();
}

void WorkWatch::read_now()
{
    Work work = read_work(watched_);
    // judged on the time after the reading: this thread may have waited long
    // for a processor in the pass, or before it
    last_reading_ = Clock::now();
    // a process that ended takes its time with it (its parent collects it,
    // or no one watched does)
    if (work.ms > most_work_ || work.ready) last_active_ = last_reading_;
    // Only the highest total is kept, so the drop when an ended process's time leaves the sum
    // never lowers work_ms.
    most_work_ = std::max(most_work_, work.ms);
    // The loop below removes readings older than poll_ms; the newest has age zero, so the deque
    // never empties.
    checks_.push_back({last_reading_, work.ready});
    while (last_reading_ - checks_.front().at > std::chrono::milliseconds(limits_.poll_ms)) checks_.pop_front();
}

const std::string& WorkWatch::over()
{
    // /proc is read in one pass of every process: often enough for limits of seconds
    constexpr int reading_every_ms = 500;
    // A reached limit sticks: once over_ is set, it is returned without reading again.
    if (!over_.empty() || milliseconds_since(last_reading_) < reading_every_ms) return over_;
    read_now();
    long ready = std::count_if(checks_.begin(), checks_.end(), [](const Check& c) { return c.ready; });
    long checks = static_cast<long>(checks_.size());
    // The limits are checked in this order, and only the first one reached is reported: total
    // work, then time since the last activity, then the share of ready checks.
    if (work_ms() >= limits_.work_ms) {
        over_ = "used up its " + seconds_text(limits_.work_ms) + " of processor time";
    } else if (milliseconds_since(last_active_) >= limits_.idle_ms) {
        over_ = "did no work for " + seconds_text(limits_.idle_ms);
    } else if (clock_ms() >= limits_.poll_ms && ready * 3 < checks) {
        over_ = "did next to no work for " + seconds_text(limits_.poll_ms) + " (ready to run at " +
                std::to_string(ready) + " of " + std::to_string(checks) + " checks)";
    }
    return over_;
}

std::string WorkWatch::spent()
{
    // Reads first, so the work figure is current even when over() last read less than half a
    // second ago.
    read_now();
    return std::to_string(clock_ms()) + " ms on the clock, " + std::to_string(work_ms()) + " ms of work";
}

int WorkWatch::clock_ms() const { return milliseconds_since(start_); }

bool wait_until(WorkWatch& watch, const std::function<bool()>& done, int look_ms)
{
    // done is tested before any limit, so a condition already met returns true even when the watch
    // is over.
    while (!done()) {
        if (!watch.over().empty()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(look_ms));
    }
    return true;
}
