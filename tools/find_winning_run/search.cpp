#include "search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "tools/golden_trace/work_folder.h"
#include "tools/scripted_play/whole_run_hands.h"

namespace {

// ---- plans ---------------------------------------------------------------

// One move of a plan, held for a block of frames:
//   bits 0-1  across: 0 stand, 1 left, 2 right, 3 the fighter's own rule
//             (walk on or keep its distance from a boss, climb, face it)
//   bits 2-3  height: 0 none, 1 UP, 2 DOWN, 3 a hop (UP on the first half)
//   bit 4     OMEGA on the block's first frame
//   bit 5     face away from where the rule would face
using Move = uint8_t;
constexpr Move fighter_move = 3;
constexpr int max_blocks = plan_blocks_at_most;

struct Plan {
    Move moves[max_blocks];
};

// The search's own numbers; the game's rand is never drawn.
struct Rng {
    uint64_t s;
    uint32_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 11);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

Move random_move(Rng& r)
{
    static constexpr uint8_t across[8] = {0, 1, 2, 2, 2, 3, 3, 3};
    Move m = across[r.below(8)];
    m |= static_cast<Move>(r.below(4) << 2);
    if (r.below(40) == 0) m |= 16;
    if (r.below(6) == 0) m |= 32;
    return m;
}

// ---- the hands -----------------------------------------------------------

// Everything the hands remember lives here and is copied by every fork, so
// a child and its parent press the same keys for the same plan.
struct Hands {
    WholeRunFighter fighter;
    int turn_wait = 0;
    int changing = 0;   // frames left of a robot change being held
};
Hands hands;

constexpr int turn_wait_frames = 20;
constexpr int change_hold_frames = 160;

int hp_of(int r) { return r >= 0 && r < robot_count ? run.robot_hp[r] : 0; }
int hp_in_play() { return hp_of(run.current_robot); }

int party_alive()
{
    int alive = 0;
    for (int i = 0; i < run.party_size && i < 6; ++i) alive += hp_of(run.party[i]) > 0 ? 1 : 0;
    return alive;
}

// The area-clear bonus the party would be paid now, per difficulty step:
// 100,000 for a living robot and 50,000 for its hit points in full.
double party_bonus()
{
    double sum = 0;
    for (int i = 0; i < run.party_size && i < 6; ++i) {
        int r = run.party[i];
        if (r < 0 || r >= robot_count || hp_of(r) <= 0 || robot_max_hp[r] <= 0) continue;
        sum += 100000.0 + 50000.0 * hp_of(r) / robot_max_hp[r];
    }
    return sum;
}

double party_max_bonus()
{
    return 150000.0 * std::max(1, std::min(run.party_size, 6));
}

double (*boss_hp_of_look)() = nullptr;

double counted_boss_hp()
{
    if (boss_hp_of_look) return boss_hp_of_look();
    double sum = 0;
    for (const Enemy& e : enemy_table)
        if (e.state != 0 && e.counted_boss == 1 && e.hp > 0) sum += e.hp;
    return sum;
}

// A robot worn low is changed for a healthier one: the change is held on
// the ground and a carrier brings the other robot.
bool change_due()
{
    int r = run.current_robot;
    if (r < 0 || r >= robot_count || player.switching != 0) return false;
    int hp = hp_of(r);
    if (hp * 2 >= robot_max_hp[r] && hp >= 90) return false;
    double share = static_cast<double>(hp) / robot_max_hp[r];
    for (int i = 0; i < run.party_size && i < 6; ++i) {
        int other = run.party[i];
        if (other == r || other < 0 || other >= robot_count || robot_max_hp[other] <= 0) continue;
        double other_share = static_cast<double>(hp_of(other)) / robot_max_hp[other];
        if (other_share > share + 0.25 && hp_of(other) > hp + 40) return true;
    }
    return false;
}

bool hold_change(unsigned char keys[256])
{
    if (hands.changing == 0 && change_due()) hands.changing = change_hold_frames;
    if (hands.changing == 0) return false;
    --hands.changing;
    if (player.switching != 0) {
        hands.changing = 0;
        return false;
    }
    hold_binding(keys, BIND_CHANGE_RIGHT);
    return true;
}

void face(bool left, unsigned char keys[256])
{
    if (hands.turn_wait > 0) --hands.turn_wait;
    bool facing_left = player.body_facing == 0;
    bool facing_right = player.body_facing == 255;
    if (hands.turn_wait == 0 && ((left && facing_right) || (!left && facing_left))) {
        hold_binding(keys, BIND_TURN);
        hands.turn_wait = turn_wait_frames;
    }
}

// The keys of frame `at` (0-based) of a block playing `m`.
void press_move(Move m, int at, int block, unsigned char keys[256])
{
    int across = m & 3;
    if (across == 3) {
        hands.fighter.step(frame_counter, keys);
    } else {
        if (frame_counter % 30 < 26) hold_binding(keys, BIND_SHOT);
        if (across == 1) hold_binding(keys, BIND_LEFT);
        if (across == 2) hold_binding(keys, BIND_RIGHT);
        const Enemy* boss = find_boss_target(player.player_x, WholeRunFighter::reach);
        bool left = boss && boss->x < player.player_x;
        face((m & 32) ? !left : left, keys);
    }
    int height = (m >> 2) & 3;
    if (height == 1 || (height == 3 && at < block / 2)) hold_binding(keys, BIND_UP);
    if (height == 2) hold_binding(keys, BIND_DOWN);
    if ((m & 16) && at == 0) hold_binding(keys, BIND_OMEGA_WEAPON);
}

// ---- the look-ahead --------------------------------------------------------

// What a child saw of its plan, read by the parent through a pipe.
struct Outcome {
    int lost;            // a robot of the party was destroyed
    int cleared;         // the stage's boss fell or the stage was cleared
    int frames;          // frames played before reporting
    double bonus_lost;   // area-clear bonus lost to damage, per difficulty step
    double advance;      // rightward progress
    double boss_damage;  // hit points taken off counted bosses
    double score;
};

int horizon = 96;     // frames a child plays; longer in a stage's later attempts
int ways_tried = 16;  // children per decision at most; more in later attempts
Plan plan;            // the plan in play; its first move is being played
int plan_at = 0;      // frames of the first move played
int blocks = 12;
int decisions = 0;
int children = 0;
Rng rng{1};
double furthest_x = 0;
int stalled = 0;      // decisions since the robot last got further right
double last_boss_hp = 0;
int boss_stalled = 0; // decisions near a boss since it last lost hit points
double boss_weight = 30;

bool is_child = false;
int child_frames = 0;
int child_pipe = -1;
short start_stage = 0;
int start_alive = 0;
double start_bonus = 0;
double start_x = 0;
double start_boss_hp = 0;
int start_score = 0;

bool robot_lost() { return party_alive() < start_alive || hp_in_play() <= 0 || player.destroyed_timer > 0; }

double value_of(const Outcome& o, int horizon, bool hurry)
{
    double steps = difficulty + 1.0;
    double v = o.score - o.bonus_lost * steps;
    if (o.lost) v -= 1e9 - o.frames * 1e4;
    if (o.cleared) v += 1e8 + (horizon - o.frames) * 1e3;
    v += o.advance * (hurry ? 400 : 4) + o.boss_damage * boss_weight;
    return v;
}

// ---- the processes of the search ---------------------------------------------

volatile sig_atomic_t stop_signal = 0;   // the stop signal that came; 0 none
void (*say_stopped)(int) = nullptr;      // set in the first process alone

// The processes this one forked and has not reaped. The stop signal's
// handler ends them, so a wait for one of them ends with the stop; it is
// changed only with the stop signals held back, and a process stays in it
// until it is reaped, so the handler never ends a process that took the pid
// of one reaped. At most 16 attempts or 8 look-ahead children live at once.
constexpr int forked_at_most = 32;
pid_t forked[forked_at_most];
int forked_count = 0;

sigset_t stop_signals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

void on_stop_signal(int signal)
{
    if (stop_signal == 0) stop_signal = signal;
    for (int i = 0; i < forked_count; ++i) kill(forked[i], SIGKILL);
}

// Forks a process of the search: 0 in it, its pid here, -1 when none could be
// made. A stop that came first is answered instead.
pid_t fork_search_process()
{
    sigset_t stops = stop_signals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    if (stop_signal != 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        answer_stop_signal();
    }
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // only the first process answers a stop; the others end on it at once
        for (int signal : {SIGINT, SIGTERM}) {
            struct sigaction action {};
            if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == on_stop_signal)
                std::signal(signal, SIG_DFL);
        }
        forked_count = 0;
        say_stopped = nullptr;
    } else if (pid > 0 && forked_count < forked_at_most) {
        forked[forked_count++] = pid;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return pid;
}

// Reaps a process this one forked, which has ended or is about to.
int reap(pid_t pid)
{
    sigset_t stops = stop_signals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int kept = 0;
    for (int i = 0; i < forked_count; ++i)
        if (forked[i] != pid) forked[kept++] = forked[i];
    forked_count = kept;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return status;
}

// Waits for a forked process to end, through interruptions, and reaps it;
// its wait status. A stop that came meanwhile is answered.
int wait_for(pid_t pid)
{
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    int status = reap(pid);
    answer_stop_signal();
    return status;
}

// Whether a forked process has ended, without waiting or reaping.
bool has_ended(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The living children of this process, from /proc: those the search forked
// and the forks of forks whose parent has gone (this process is their reaper).
int children_now(pid_t* pids, int most)
{
    int count = 0;
    pid_t self = getpid();
    DIR* proc = opendir("/proc");
    if (!proc) return 0;
    while (dirent* entry = readdir(proc)) {
        char* end = nullptr;
        long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        int fd = open(path, O_RDONLY);
        if (fd < 0) continue;
        char text[512];
        ssize_t got = read(fd, text, sizeof text - 1);
        close(fd);
        if (got <= 0) continue;
        text[got] = '\0';
        // "PID (NAME) STATE PARENT ...", the name possibly holding spaces
        const char* after_name = std::strrchr(text, ')');
        char state = 0;
        long parent = 0;
        if (!after_name || std::sscanf(after_name + 1, " %c %ld", &state, &parent) != 2) continue;
        if (parent == self && count < most) pids[count++] = static_cast<pid_t>(pid);
    }
    closedir(proc);
    return count;
}

// Ends every process of the search and reaps each, forks of forks too: each
// ends with the one that forked it, and comes to this process to be reaped.
void end_every_search_process()
{
    for (;;) {
        pid_t pids[64];
        int count = children_now(pids, 64);
        for (int i = 0; i < count; ++i) kill(pids[i], SIGKILL);
        int status = 0;
        if (waitpid(-1, &status, 0) < 0 && errno != EINTR) break;   // none is left
    }
    forked_count = 0;
}

// A forked process goes when the one that forked it goes: a search whose
// parent was ended must not play on unseen and save its file later.
void follow_parent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);   // it went before the request was made
}

[[noreturn]] void report_and_exit()
{
    Outcome o{};
    o.lost = robot_lost() ? 1 : 0;
    o.cleared = stage_clear_state != 0 || stage_id != start_stage ? 1 : 0;
    o.frames = child_frames;
    o.bonus_lost = std::max(0.0, start_bonus - party_bonus());
    o.advance = player.player_x - start_x;
    o.boss_damage = start_boss_hp - counted_boss_hp();
    o.score = run.score - start_score;
    ssize_t ignored = write(child_pipe, &o, sizeof o);
    (void)ignored;
    _exit(0);
}

Plan shifted(const Plan& p)
{
    Plan q;
    for (int i = 0; i + 1 < blocks; ++i) q.moves[i] = p.moves[i + 1];
    q.moves[blocks - 1] = p.moves[blocks - 1];
    return q;
}

// Candidate n of a decision: 0 the rest of the plan in play, then
// variations of it, then (from the ninth) plans of their own.
Plan candidate(const Plan& rest, int n)
{
    Plan p = rest;
    if (n == 0) return p;
    if (n < 8) {
        int from = rng.below(blocks);
        if (rng.below(2) == 0) {
            Move m = random_move(rng);
            for (int i = from; i < blocks; ++i) p.moves[i] = m;
        } else {
            int to = std::min(blocks, from + 1 + rng.below(3));
            for (int i = from; i < to; ++i) p.moves[i] = random_move(rng);
        }
        return p;
    }
    Move m = random_move(rng);
    for (int i = 0; i < blocks; ++i) {
        if (rng.below(4) == 0) m = random_move(rng);
        p.moves[i] = m;
    }
    return p;
}

void decide(const LookAhead& look, unsigned char keys[256])
{
    start_stage = stage_id;
    start_alive = party_alive();
    start_bonus = party_bonus();
    start_x = player.player_x;
    start_boss_hp = counted_boss_hp();
    start_score = run.score;
    bool boss_near = find_boss_target(player.player_x, WholeRunFighter::reach) != nullptr;
    if (player.player_x > furthest_x + 16 || boss_near) {
        furthest_x = std::max(furthest_x, player.player_x);
        stalled = 0;
    } else {
        ++stalled;
    }
    bool hurry = stalled > 40;
    // a boss fight that has dealt no damage for a while weighs damage dealt
    // far above hit points kept: hiding forever never ends the stage
    if (boss_near && start_boss_hp < last_boss_hp) boss_stalled = 0;
    else if (boss_near) ++boss_stalled;
    last_boss_hp = start_boss_hp;
    boss_weight = boss_stalled > 60 ? 600 : 30;

    Plan rest = plan_at < 0 ? plan : shifted(plan);
    int ways = std::clamp(ways_tried, 1, 64);
    Plan best_plan = rest;
    double best_value = -1e300;
    bool whole = false;
    for (int first = 0; first < ways && !whole; first += 8) {
        int last = std::min(ways, first + 8);
        Plan cands[8];
        int pipes[8];
        pid_t pids[8];
        for (int w = first; w < last; ++w) cands[w - first] = candidate(rest, w);
        pid_t parent = getpid();
        for (int w = first; w < last; ++w) {
            int k = w - first;
            int ends[2];
            pids[k] = -1;
            pipes[k] = -1;
            if (pipe(ends) != 0) continue;
            pid_t pid = fork_search_process();
            if (pid == 0) {
                follow_parent(parent);
                for (int j = 0; j < k; ++j)
                    if (pipes[j] >= 0) close(pipes[j]);
                close(ends[0]);
                is_child = true;
                child_pipe = ends[1];
                child_frames = 1;
                plan = cands[k];
                plan_at = 0;
                press_move(plan.moves[0], 0, look.block, keys);
                return;
            }
            close(ends[1]);
            if (pid < 0) {
                close(ends[0]);
                continue;
            }
            pids[k] = pid;
            pipes[k] = ends[0];
            ++children;
        }
        for (int w = first; w < last; ++w) {
            int k = w - first;
            if (pids[k] < 0) continue;
            Outcome o{};
            ssize_t got;
            do got = read(pipes[k], &o, sizeof o);
            while (got < 0 && errno == EINTR);
            close(pipes[k]);
            wait_for(pids[k]);
            if (got != static_cast<ssize_t>(sizeof o)) continue;
            double v = value_of(o, horizon, hurry);
            if (v > best_value) {
                best_value = v;
                best_plan = cands[k];
            }
            if (!o.lost && o.bonus_lost <= 0) whole = true;
        }
    }
    if (look.trace)
        std::fprintf(stderr, "d%d stage %d frame %d x %.0f y %.0f hp %d move %d value %.0f%s\n", decisions, stage_id,
                     frame_counter, player.player_x, player.player_y, hp_in_play(), best_plan.moves[0], best_value,
                     hurry ? " hurry" : "");
    ++decisions;
    plan = best_plan;
    plan_at = 0;
    press_move(plan.moves[0], 0, look.block, keys);
}

// ---- the stage attempts ----------------------------------------------------

struct AttemptReport {
    int reached_end;
    int robots_lost;
    int party_lost;
    double bonus_lost;
    int score_gained;
};

constexpr int max_stage_runs = 3;

int attempt_in_play = 0;
void (*note_attempt_going_on)(int) = nullptr;
int attempt_report_fd = -1;
int attempt_verdict_fd = -1;
int attempt_alive = 0;
double attempt_bonus = 0;
int attempt_score = 0;

double attempt_value(const AttemptReport& r)
{
    if (!r.reached_end) return -1e300;
    double steps = difficulty + 1.0;
    return r.score_gained - r.bonus_lost * steps - r.robots_lost * 1e9 - r.party_lost * 1e12;
}

struct Tried {
    pid_t pid;     // -1 once it has ended and been waited for
    int verdict;   // the pipe its verdict goes down, -1 once closed
    AttemptReport report;
};

// How a forked attempt ended, from its wait status, for the log.
void say_how_it_ended(int attempt, int status, const char* when)
{
    if (WIFSIGNALED(status))
        std::printf("  stage %d attempt %d: ended by signal %d %s\n", stage_id, attempt, WTERMSIG(status), when);
    else
        std::printf("  stage %d attempt %d: exited with %d %s\n", stage_id, attempt,
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1, when);
}

bool send_verdict(int fd, char go)
{
    ssize_t sent;
    do sent = write(fd, &go, 1);
    while (sent < 0 && errno == EINTR);
    return sent == 1;
}

int best_attempt(const Tried* tried, int count)
{
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (tried[i].report.reached_end &&
            (best < 0 || attempt_value(tried[i].report) > attempt_value(tried[best].report)))
            best = i;
    return best;
}

// Lets `chosen` (or, when it is -1 or has ended meanwhile, the best attempt
// still waiting) go on and ends the others, waiting for each; the attempt
// that goes on, or -1 when none can.
int send_verdicts(Tried* tried, int count, int chosen)
{
    for (;;) {
        if (chosen < 0) chosen = best_attempt(tried, count);
        if (chosen < 0) break;
        Tried& t = tried[chosen];
        if (!has_ended(t.pid)) {
            if (note_attempt_going_on) note_attempt_going_on(chosen + 1);
            std::printf("  stage %d: attempt %d goes on\n", stage_id, chosen + 1);
            std::fflush(stdout);
            if (send_verdict(t.verdict, 1)) break;
            // its end of the pipe closed after the look: it has ended
        }
        say_how_it_ended(chosen + 1, wait_for(t.pid), "while it waited for its verdict");
        close(t.verdict);
        t = {-1, -1, AttemptReport{}};
        chosen = -1;
    }
    for (int i = 0; i < count; ++i) {
        if (i == chosen || tried[i].verdict < 0) continue;
        send_verdict(tried[i].verdict, 0);   // it may have ended already: nothing to tell
        close(tried[i].verdict);
        if (tried[i].pid > 0) wait_for(tried[i].pid);
    }
    if (chosen >= 0) close(tried[chosen].verdict);
    return chosen;
}

// Forks the attempts of the stage and lets the best go on: its pid, or -1
// when none ended the stage; 0 in an attempt, which plays on.
pid_t try_stage(const LookAhead& look)
{
    Tried tried[16];
    int count = 0;
    int chosen = -1;
    int attempts = std::clamp(look.attempts, 1, 8);
    double limit = look.accept * party_max_bonus();
    bool robot_kept = false;   // by an attempt so far
    pid_t parent = getpid();
    for (int a = 0; a < attempts || (!robot_kept && a < 2 * attempts); ++a) {
        int report[2], verdict[2];
        if (pipe(report) != 0) break;
        if (pipe(verdict) != 0) {
            close(report[0]);
            close(report[1]);
            break;
        }
        pid_t pid = fork_search_process();
        if (pid == 0) {
            follow_parent(parent);
            attempt_in_play = a + 1;
            for (int j = 0; j < count; ++j)
                if (tried[j].verdict >= 0) close(tried[j].verdict);
            close(report[0]);
            close(verdict[1]);
            attempt_report_fd = report[1];
            attempt_verdict_fd = verdict[0];
            attempt_alive = party_alive();
            attempt_bonus = party_bonus();
            attempt_score = run.score;
            rng.s ^= 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(a + 1);
            rng.next();
            // each later attempt looks further ahead, among more plans
            horizon = std::min(max_blocks * look.block, horizon + 32 * a);
            blocks = std::clamp((horizon + look.block - 1) / look.block, 1, max_blocks);
            if (a > 0) ways_tried = std::max(ways_tried, 24);
            // How fast an attempt reaches its report depends on the machine;
            // its start is the one point it is sure not to have passed.
            if (attempt_in_play == look.hold_attempt) raise(SIGSTOP);
            return 0;
        }
        close(report[1]);
        close(verdict[0]);
        if (pid < 0) {
            close(report[0]);
            close(verdict[1]);
            break;
        }
        AttemptReport r{};
        ssize_t got;
        do got = read(report[0], &r, sizeof r);
        while (got < 0 && errno == EINTR);
        close(report[0]);
        if (got != static_cast<ssize_t>(sizeof r)) {
            // it closed its end without a report: it has ended, and failed
            say_how_it_ended(a + 1, wait_for(pid), "before its report");
            close(verdict[1]);
            r = AttemptReport{};
            pid = -1;
            verdict[1] = -1;
        }
        tried[count++] = {pid, verdict[1], r};
        robot_kept = robot_kept || (r.reached_end && r.robots_lost == 0);
        std::printf("  stage %d attempt %d: %s, robots lost %d, bonus lost %.0f, score +%d\n", stage_id, a + 1,
                    r.reached_end ? "ended" : "failed", r.robots_lost, r.bonus_lost, r.score_gained);
        std::fflush(stdout);
        if (r.reached_end && r.robots_lost == 0 && r.bonus_lost <= limit) {
            chosen = count - 1;
            break;
        }
    }
    chosen = send_verdicts(tried, count, chosen);
    return chosen < 0 ? -1 : tried[chosen].pid;
}

// Returns only in an attempt, which plays on; the parent waits for the run
// it let go on and exits with its status.
void begin_attempts(const LookAhead& look)
{
    // a verdict written to an attempt that has ended must fail, not end the search
    std::signal(SIGPIPE, SIG_IGN);
    // a run ended by a signal (from outside) is no verdict of the search:
    // its stage is played again, a few times at most
    for (int runs = 1;; ++runs) {
        pid_t went_on = try_stage(look);
        if (went_on == 0) return;
        if (went_on < 0) {
            remove_entered_work_folder();
            _exit(1);
        }
        int status = wait_for(went_on);
        if (WIFSIGNALED(status) && runs < max_stage_runs) {
            std::printf("  stage %d: the run that went on was ended by signal %d; the stage is played again\n",
                        stage_id, WTERMSIG(status));
            std::fflush(stdout);
            continue;
        }
        if (WIFSIGNALED(status)) {
            std::printf("  stage %d: the run that went on was ended by signal %d, run %d of at most %d; the search "
                        "gives up\n",
                        stage_id, WTERMSIG(status), runs, max_stage_runs);
            std::fflush(stdout);
        }
        // the run that went on removed the folder as it ended, unless it was
        // ended from outside
        remove_entered_work_folder();
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
}

}  // namespace

void end_child_at_stage_end()
{
    // a child reports before the run loop writes the next stage's autosave
    if (is_child) report_and_exit();
    if (attempt_report_fd < 0) return;
    AttemptReport r{};
    // a stage the hands gave up on (its frame budget) did not end
    r.reached_end = stage_finished != 0 || stage_exit_reason == 1 ? 1 : 0;
    r.robots_lost = std::max(0, attempt_alive - party_alive());
    r.party_lost = stage_exit_reason == 1 ? 1 : 0;
    r.bonus_lost = std::max(0.0, attempt_bonus - party_bonus());
    r.score_gained = run.score - attempt_score;
    ssize_t ignored = write(attempt_report_fd, &r, sizeof r);
    (void)ignored;
    close(attempt_report_fd);
    attempt_report_fd = -1;
    char go = 0;
    ssize_t got;
    do got = read(attempt_verdict_fd, &go, 1);
    while (got < 0 && errno == EINTR);
    close(attempt_verdict_fd);
    attempt_verdict_fd = -1;
    if (got != 1 || go != 1) _exit(0);
}

void start_stage_search(const LookAhead& look)
{
    hands = Hands{};
    attempt_in_play = 0;
    boss_hp_of_look = look.boss_hp;
    horizon = std::clamp(look.horizon, look.block, max_blocks * look.block);
    ways_tried = look.ways;
    blocks = std::clamp((horizon + look.block - 1) / look.block, 1, max_blocks);
    for (Move& m : plan.moves) m = fighter_move;
    plan_at = -1;
    furthest_x = player.player_x;
    stalled = 0;
    last_boss_hp = 0;
    boss_stalled = 0;
    boss_weight = 30;
    if (rng.s == 1) rng.s = 0x2545F4914F6CDD1Dull ^ look.seed;
    if (look.attempts > 1 && !is_child) begin_attempts(look);
}

int decisions_taken() { return decisions; }
int children_run() { return children; }
int stage_attempt() { return attempt_in_play; }

void when_an_attempt_goes_on(void (*note)(int attempt)) { note_attempt_going_on = note; }

void stop_search_on_signals(void (*say)(int signal))
{
    say_stopped = say;
    // the forks of a fork that ended come here, so that a stop can reap them all
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    action.sa_mask = stop_signals();
    action.sa_flags = 0;   // no restart: a wait that the signal cuts short looks again
    for (int signal : {SIGINT, SIGTERM}) {
        // a finder started in the background of a script keeps ignoring Ctrl-C
        struct sigaction before {};
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

void answer_stop_signal()
{
    if (stop_signal == 0 || !say_stopped) return;
    int signal = stop_signal;
    sigset_t stops = stop_signals();
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    end_every_search_process();
    say_stopped(signal);
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    raise(signal);
    sigprocmask(SIG_UNBLOCK, &stops, nullptr);
    _exit(128 + signal);
}

namespace {

// The keys a recording keeps are those the game reads: while it reads none
// (a scripted stretch, the pause) nothing is held, and never both keys of a
// direction, so a playback's counters, rebuilt from the recorded bits, match
// the hands' keys on every frame.
void keep_to_recorded_keys(unsigned char keys[256])
{
    if (scripted_input != 0 || paused != 0) {
        std::memset(keys, 0, 256);
        return;
    }
    auto held = [&](int binding) {
        int code = key_config[binding];
        return code >= 0 && code < 256 && keys[code] != 0;
    };
    auto release = [&](int binding) {
        int code = key_config[binding];
        if (code >= 0 && code < 256) keys[code] = 0;
    };
    if (held(BIND_UP) && held(BIND_DOWN)) release(BIND_UP);
    if (held(BIND_LEFT) && held(BIND_RIGHT)) release(BIND_LEFT);
}

void play_plan_frame(const LookAhead& look, unsigned char keys[256]);

}  // namespace

void play_stage_frame(const LookAhead& look, unsigned char keys[256])
{
    if (look.look_ahead) play_plan_frame(look, keys);
    else if (!hold_change(keys)) hands.fighter.step(frame_counter, keys);
    keep_to_recorded_keys(keys);
}

namespace {

void play_plan_frame(const LookAhead& look, unsigned char keys[256])
{
    if (is_child) {
        if (child_frames >= horizon || robot_lost() || stage_clear_state != 0 || stage_id != start_stage)
            report_and_exit();
        ++child_frames;
        if (hold_change(keys)) return;
        if (++plan_at >= look.block) {
            plan_at = 0;
            plan = shifted(plan);
        }
        press_move(plan.moves[0], plan_at, look.block, keys);
        return;
    }
    if (hold_change(keys)) {
        plan_at = -1;
        for (Move& m : plan.moves) m = fighter_move;
        return;
    }
    if (plan_at >= 0 && plan_at + 1 < look.block) {
        ++plan_at;
        press_move(plan.moves[0], plan_at, look.block, keys);
        return;
    }
    decide(look, keys);
}

}  // namespace
