#include "search.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "tools/scripted_play/whole_run_hands.h"

namespace {

// What a child saw of its way, read by the parent through a pipe.
struct Outcome {
    int lost;            // the robot in play was destroyed or replaced
    int cleared;         // the stage's boss fell or the stage was cleared
    int frames;          // frames played before reporting
    double hp_lost;
    double advance;      // rightward progress
    double boss_damage;  // hit points taken off counted bosses
    double score;
};

constexpr int max_ways = 32;
constexpr int fixed_ways = 8;   // the fighter and its plain variations; the rest wander

WholeRunFighter fighter;
int way_in_play = 0;
int stretch_left = 0;
unsigned way_seed = 0;   // the wandering ways' keys follow it: the same in a child and its parent
int decisions = 0;
int children = 0;

// In a child: its way, frames left, and where it reports.
bool is_child = false;
int child_way = 0;
int child_frames = 0;
int child_pipe = -1;
short start_stage = 0;
int start_hp = 0;
int start_alive = 0;
// A robot worn low is changed for the healthiest one: the change is held
// on the ground for 49 frames and a carrier brings the other robot.
int changing = 0;   // frames left of a change being held
constexpr int change_hold_frames = 160;
double start_x = 0;
double start_boss_hp = 0;
int start_score = 0;

double counted_boss_hp()
{
    double sum = 0;
    for (const Enemy& e : enemy_table)
        if (e.state != 0 && e.counted_boss == 1 && e.hp > 0) sum += e.hp;
    return sum;
}

int hp_of(int r) { return r >= 0 && r < robot_count ? run.robot_hp[r] : 0; }
int hp_in_play() { return hp_of(run.current_robot); }

int party_hp()
{
    int sum = 0;
    for (int i = 0; i < run.party_size && i < 6; ++i) sum += std::max(0, hp_of(run.party[i]));
    return sum;
}

int party_alive()
{
    int alive = 0;
    for (int i = 0; i < run.party_size && i < 6; ++i) alive += hp_of(run.party[i]) > 0 ? 1 : 0;
    return alive;
}

bool robot_lost() { return party_alive() < start_alive || hp_in_play() <= 0 || player.destroyed_timer > 0; }

// A healthier robot waits in the party while the one in play is worn low.
bool change_due()
{
    int r = run.current_robot;
    if (r < 0 || r >= robot_count || player.switching != 0) return false;
    int hp = hp_of(r);
    if (hp * 5 > robot_max_hp[r] * 2) return false;
    for (int i = 0; i < run.party_size && i < 6; ++i) {
        int other = run.party[i];
        if (other != r && other >= 0 && other < robot_count && hp_of(other) * 2 > robot_max_hp[other] &&
            hp_of(other) > hp + 20)
            return true;
    }
    return false;
}

// While a change is held: CHANGE RIGHT alone, on the ground. True while
// the frame is the change's.
bool hold_change(unsigned char keys[256])
{
    if (changing == 0 && change_due()) changing = change_hold_frames;
    if (changing == 0) return false;
    --changing;
    if (player.switching != 0) {
        changing = 0;
        return false;
    }
    hold_binding(keys, BIND_CHANGE_RIGHT);
    return true;
}

// The keys of one way of playing: the fighter's, then changed.
void way_keys(int way, int frame, unsigned char keys[256])
{
    fighter.step(frame, keys);
    auto release = [&](int binding) {
        int code = key_config[binding];
        if (code >= 0 && code < 256) keys[code] = 0;
    };
    auto is_held = [&](int binding) {
        int code = key_config[binding];
        return code >= 0 && code < 256 && keys[code] != 0;
    };
    bool left = is_held(BIND_LEFT), right = is_held(BIND_RIGHT);
    switch (way) {
    case 0: break;
    case 1: hold_binding(keys, BIND_UP); break;
    case 2: release(BIND_LEFT); release(BIND_RIGHT); break;
    case 3:   // back off
        release(BIND_LEFT);
        release(BIND_RIGHT);
        if (left) hold_binding(keys, BIND_RIGHT);
        if (right || !left) hold_binding(keys, BIND_LEFT);
        break;
    case 4: hold_binding(keys, BIND_DOWN); break;
    case 5:
        release(BIND_LEFT);
        release(BIND_RIGHT);
        if (left) hold_binding(keys, BIND_RIGHT);
        if (right || !left) hold_binding(keys, BIND_LEFT);
        hold_binding(keys, BIND_UP);
        break;
    case 6:
        if (frame % 16 < 8) hold_binding(keys, BIND_UP);
        break;
    case 7: hold_binding(keys, BIND_OMEGA_WEAPON); break;
    default: {
        // a wandering way: every 8 frames a fresh pick of direction and
        // height from the way's own sequence, firing as the fighter does
        unsigned h = way_seed * 2654435761u ^ static_cast<unsigned>(way) * 40503u ^
                     static_cast<unsigned>(frame / 8) * 2246822519u;
        h ^= h >> 15;
        h *= 2654435761u;
        h ^= h >> 13;
        release(BIND_LEFT);
        release(BIND_RIGHT);
        release(BIND_UP);
        switch (h % 4) {
        case 0: hold_binding(keys, BIND_LEFT); break;
        case 1: case 2: hold_binding(keys, BIND_RIGHT); break;
        default: break;
        }
        switch (h / 4 % 3) {
        case 0: hold_binding(keys, BIND_UP); break;
        case 1: hold_binding(keys, BIND_DOWN); break;
        default: break;
        }
        break;
    }
    }
}

double value_of(const Outcome& o, int horizon)
{
    double v = 0;
    if (o.lost) v -= 1e9 - o.frames * 1e4;
    if (o.cleared) v += 1e8 + (horizon - o.frames) * 1e3;
    v -= o.hp_lost * 300;
    v += o.advance + o.boss_damage * 2 + o.score * 0.02;
    return v;
}

[[noreturn]] void report_and_exit()
{
    Outcome o{};
    o.lost = robot_lost() ? 1 : 0;
    o.cleared = stage_clear_state != 0 || stage_id != start_stage ? 1 : 0;
    o.frames = child_frames;
    o.hp_lost = start_hp - party_hp();
    o.advance = player.player_x - start_x;
    o.boss_damage = start_boss_hp - counted_boss_hp();
    o.score = run.score - start_score;
    ssize_t ignored = write(child_pipe, &o, sizeof o);
    (void)ignored;
    _exit(0);
}

}  // namespace

void end_child_at_stage_end()
{
    // a child reports before the run loop writes the next stage's autosave
    if (is_child) report_and_exit();
}

void start_stage_search()
{
    fighter = WholeRunFighter{};
    changing = 0;
    way_in_play = 0;
    stretch_left = 0;
}

int decisions_taken() { return decisions; }
int children_run() { return children; }

void play_stage_frame(const LookAhead& look, unsigned char keys[256])
{
    if (is_child) {
        if (child_frames >= look.horizon || robot_lost() || stage_clear_state != 0 || stage_id != start_stage)
            report_and_exit();
        ++child_frames;
        if (!hold_change(keys)) way_keys(child_way, frame_counter, keys);
        return;
    }
    if (hold_change(keys)) {
        stretch_left = 0;
        return;
    }
    if (stretch_left > 0) {
        --stretch_left;
        way_keys(way_in_play, frame_counter, keys);
        return;
    }

    start_stage = stage_id;
    start_hp = party_hp();
    start_alive = party_alive();
    start_x = player.player_x;
    start_boss_hp = counted_boss_hp();
    start_score = run.score;
    way_seed = static_cast<unsigned>(decisions) + 1;
    int ways = look.ways < 1 ? 1 : look.ways > max_ways ? max_ways : look.ways;
    int best = 0;
    double best_value = -1e300;
    bool whole = false;
    // the fixed ways first; the wandering ones only when none kept the robot whole
    for (int first = 0; first < ways && !whole; first += fixed_ways) {
        int last = std::min(ways, first + fixed_ways);
        int pipes[fixed_ways];
        pid_t pids[fixed_ways];
        for (int w = first; w < last; ++w) {
            int k = w - first;
            int ends[2];
            pids[k] = -1;
            pipes[k] = -1;
            if (pipe(ends) != 0) continue;
            pid_t pid = fork();
            if (pid == 0) {
                for (int j = 0; j < k; ++j)
                    if (pipes[j] >= 0) close(pipes[j]);
                close(ends[0]);
                is_child = true;
                child_way = w;
                child_pipe = ends[1];
                child_frames = 1;
                way_keys(w, frame_counter, keys);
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
            int status = 0;
            while (waitpid(pids[k], &status, 0) < 0 && errno == EINTR) {
            }
            if (got != static_cast<ssize_t>(sizeof o)) continue;
            double v = value_of(o, look.horizon);
            if (v > best_value) {
                best_value = v;
                best = w;
            }
            if (!o.lost && o.hp_lost <= 0) whole = true;
        }
    }
    if (look.trace)
        std::fprintf(stderr, "d%d stage %d frame %d x %.0f y %.0f hp %d best way %d value %.0f\n", decisions, stage_id,
                     frame_counter, player.player_x, player.player_y, hp_in_play(), best, best_value);
    ++decisions;
    way_in_play = best;
    stretch_left = look.stretch - 1;
    way_keys(best, frame_counter, keys);
}
