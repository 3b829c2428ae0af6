// fit_golden_script [--data FOLDER] [--keep FRAME] [--fire ON/EVERY] [--no-omega]
//                   [--omega-at-boss EVERY] [--chase PX] [--gauges [--gauge-weight K]] [--ways N]
//                   [--block FRAMES] [--horizon FRAMES] [--attempts N] [--seed N] [--trace]
//                   SCRIPT OUT.script
//
// Fits a golden-trace script to its goals: plays SCRIPT's stage exactly as
// golden_trace enters and runs it, with the run finder's look-ahead for
// hands (search.h), and writes OUT.script: SCRIPT's settings and goals and
// the keys the hands held, as frame ranges. The game being deterministic,
// golden_trace then plays OUT.script as it was fitted.
//
//   --keep FRAME    hold SCRIPT's own keys on frames 1 to FRAME and look
//                   ahead only from the next frame on (a run that shares
//                   another's way and parts from it)
//   --fire ON/EVERY from the first frame looked ahead, hold SHOT only on the
//                   first ON frames of every EVERY frames of the script
//   --no-omega      from the first frame looked ahead, never press OMEGA
//   --omega-at-boss EVERY
//                   while a counted boss is live, press OMEGA on one frame
//                   in every EVERY of the script (a fight spending charges)
//   --chase PX      while the nearest counted boss that shots can hit is
//                   more than PX across from the robot, walk toward it and
//                   climb to its height whatever the plan says (a boss that
//                   leaves for the far side of the map, beyond the plans'
//                   reach)
//   --gauges        weigh damage to the bosses by the status strip's boss
//                   gauges, which also hold the cores and other parts that
//                   take a boss's hits, rather than by the counted bosses'
//                   own hit points
//   --gauge-weight K  weigh each gauge hit point K times as much (default
//                   1): a fight where hiding keeps the armour whole but never
//                   ends the stage
//   --attempts N    tries of the stage from the first frame looked ahead,
//                   the best kept (default 1; a try counts only if the stage
//                   ends before the script's frames run out)
//
// OUT.script is written whether or not the run met its goals; the exit
// status says which: 0 every goal met, 1 a goal missed or the run could not
// start, 2 bad arguments or an unreadable script. It runs for minutes on
// every core, by hand, never by the tests; the game's rand is never drawn by
// the hands (the look-ahead has its own numbers).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "frame_digest.h"
#include "script_goals.h"
#include "script_run.h"
#include "search.h"
#include "trace_compare.h"
#include "trace_script.h"
#include "work_folder.h"

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: fit_golden_script [--data FOLDER] [--keep FRAME] [--fire ON/EVERY] [--no-omega] "
                 "[--omega-at-boss EVERY] [--chase PX] [--gauges [--gauge-weight K]] [--ways N] "
                 "[--block FRAMES] [--horizon FRAMES] [--attempts N] [--seed N] [--trace] SCRIPT OUT.script\n");
    return 2;
}

struct Fit {
    TraceScript source;      // the script read: settings, goals, kept keys
    TraceScript fitted;      // the same settings and goals, the keys held
    LookAhead look;
    int keep = 0;
    int fire_on = 0, fire_every = 0;   // 0: SHOT as the hands hold it
    bool no_omega = false;
    int omega_every = 0;               // 0: OMEGA as the hands press it
    int gauge_weight = 1;
    int chase = 0;                     // 0: the plans walk as they will
    GoalWatch watch;
    int last_frame = 0;
    std::string last_digest; // the last frame's trace line, for a playback to match
    bool keys_lost = false;  // a key no binding of a script presses
};
Fit fit;

bool binding_held(int binding, const unsigned char keys[256])
{
    int code = key_config[binding];
    return code >= 0 && code < 256 && keys[code] != 0;
}

void release_binding(int binding, unsigned char keys[256])
{
    int code = key_config[binding];
    if (code >= 0 && code < 256) keys[code] = 0;
}

// The bindings a script can name that the keys hold; the keys must be
// exactly those the bindings press, or the script would play otherwise.
unsigned bindings_of(const unsigned char keys[256])
{
    unsigned bits = 0;
    for (int b = 0; b < key_config_count; ++b) {
        if (!script_binding_name(b) || !binding_held(b, keys)) continue;
        // bindings that share a key (SHOT and OK) are one press: name the first
        bool named = false;
        for (int earlier = 0; earlier < b; ++earlier)
            named = named || ((bits >> earlier & 1) && key_config[earlier] == key_config[b]);
        if (!named) bits |= 1u << b;
    }
    unsigned char pressed[256] = {};
    press_script_bindings(bits, pressed);
    if (std::memcmp(pressed, keys, 256) != 0) fit.keys_lost = true;
    return bits;
}

constexpr double chase_height_slack = 24;

// The nearest live counted boss that shots can hit, or nullptr.
const Enemy* nearest_counted_boss()
{
    const Enemy* nearest = nullptr;
    for (const Enemy& e : enemy_table) {
        if (e.state != enemy_live || e.counted_boss != 1 || e.hp <= 0) continue;
        if (e.collision_class != 2 && e.collision_class != 3) continue;
        if (!nearest || std::fabs(e.x - player.player_x) < std::fabs(nearest->x - player.player_x)) nearest = &e;
    }
    return nearest;
}

void walk_toward_a_far_boss(unsigned char keys[256])
{
    const Enemy* boss = nearest_counted_boss();
    if (!boss || std::fabs(boss->x - player.player_x) <= fit.chase) return;
    release_binding(BIND_LEFT, keys);
    release_binding(BIND_RIGHT, keys);
    int code = key_config[boss->x < player.player_x ? BIND_LEFT : BIND_RIGHT];
    if (code >= 0 && code < 256) keys[code] = 1;
    // at the boss's height, over the pits and steps of the way
    if (player.player_y > boss->y + chase_height_slack) {
        release_binding(BIND_DOWN, keys);
        code = key_config[BIND_UP];
        if (code >= 0 && code < 256) keys[code] = 1;
    }
}

void hold_fitted_keys(int frame, unsigned char keys[256])
{
    if (frame <= fit.keep) {
        press_script_bindings(fit.source.held[static_cast<size_t>(frame - 1)], keys);
    } else {
        if (frame == fit.keep + 1) start_stage_search(fit.look);
        play_stage_frame(fit.look, keys);
        // the filters apply in every look-ahead child too: each one returns
        // through here, so the plans are judged as they will be played
        if (fit.fire_every > 0 && (frame - 1) % fit.fire_every >= fit.fire_on) release_binding(BIND_SHOT, keys);
        if (fit.no_omega) release_binding(BIND_OMEGA_WEAPON, keys);
        if (fit.chase > 0) walk_toward_a_far_boss(keys);
        if (fit.omega_every > 0 && frame % fit.omega_every == 0 && counted_boss_live()) {
            int code = key_config[BIND_OMEGA_WEAPON];
            if (code >= 0 && code < 256) keys[code] = 1;
        }
    }
    fit.fitted.held[static_cast<size_t>(frame - 1)] = bindings_of(keys);
}

// What the status strip's boss gauges show, each gauge from 0, times the
// weight the plans give them.
double boss_gauge_hp()
{
    double sum = 0;
    for (int g = 0; g < boss_gauge_count && g < boss_gauge_slots; ++g) sum += std::max(0, boss_gauge_value[g]);
    return sum * fit.gauge_weight;
}

void watch_frame(int frame, bool)
{
    fit.last_frame = frame;
    watch_goals_after_frame(fit.watch);
}

// A look-ahead child reports here and ends; a stage attempt reports and
// waits for its verdict. The run that goes on notes its last frame.
void end_of_frames()
{
    end_child_at_stage_end();
    fit.last_digest = format_digest(fit.last_frame, digest_world());
}

bool parse_number(const char* text, int lowest, int& value)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < lowest || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = ".", script_path, out_path;
    fit.look.attempts = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        int n = 0;
        bool ok = true;
        if (a == "--data" && has_value) data = argv[++i];
        else if (a == "--keep" && has_value) ok = parse_number(argv[++i], 0, fit.keep);
        else if (a == "--fire" && has_value) {
            std::string v = argv[++i];
            size_t slash = v.find('/');
            ok = slash != std::string::npos && parse_number(v.substr(0, slash).c_str(), 1, fit.fire_on) &&
                 parse_number(v.substr(slash + 1).c_str(), 1, fit.fire_every) && fit.fire_on <= fit.fire_every;
        } else if (a == "--no-omega") fit.no_omega = true;
        else if (a == "--gauges") fit.look.boss_hp = boss_gauge_hp;
        else if (a == "--chase" && has_value) ok = parse_number(argv[++i], 1, fit.chase);
        else if (a == "--gauge-weight" && has_value) ok = parse_number(argv[++i], 1, fit.gauge_weight);
        else if (a == "--omega-at-boss" && has_value) ok = parse_number(argv[++i], 2, fit.omega_every);
        else if (a == "--ways" && has_value) ok = parse_number(argv[++i], 1, fit.look.ways);
        else if (a == "--block" && has_value) ok = parse_number(argv[++i], 1, fit.look.block);
        else if (a == "--horizon" && has_value) ok = parse_number(argv[++i], 1, fit.look.horizon);
        else if (a == "--attempts" && has_value) ok = parse_number(argv[++i], 1, fit.look.attempts);
        else if (a == "--seed" && has_value) {
            ok = parse_number(argv[++i], 0, n);
            fit.look.seed = static_cast<unsigned>(n);
        } else if (a == "--trace") fit.look.trace = true;
        else if (!a.empty() && a[0] != '-' && script_path.empty()) script_path = a;
        else if (!a.empty() && a[0] != '-' && out_path.empty()) out_path = a;
        else return usage();
        if (!ok) return usage();
    }
    if (script_path.empty() || out_path.empty() || fit.look.horizon < fit.look.block ||
        (fit.gauge_weight != 1 && !fit.look.boss_hp))
        return usage();
    // the run works in a folder of its own
    std::string error, given = out_path;
    out_path = absolute_path(given, &error);
    if (out_path.empty()) {
        std::fprintf(stderr, "fit_golden_script: %s: %s\n", given.c_str(), error.c_str());
        return 1;
    }

    // a script named from a folder since removed leads nowhere: that is said,
    // not that the script cannot be read
    if (absolute_path(script_path, &error).empty()) {
        std::fprintf(stderr, "fit_golden_script: %s: %s\n", script_path.c_str(), error.c_str());
        return 1;
    }
    if (!read_trace_script(script_path, fit.source, error)) {
        std::fprintf(stderr, "fit_golden_script: %s\n", error.c_str());
        return 2;
    }
    if (fit.keep >= fit.source.frames) {
        std::fprintf(stderr, "fit_golden_script: --keep %d leaves no frame of %s to fit\n", fit.keep,
                     fit.source.name.c_str());
        return 2;
    }
    fit.fitted = fit.source;
    fit.fitted.held.assign(fit.source.held.size(), 0);

    auto started = std::chrono::steady_clock::now();
    ScriptRunHooks hooks;
    hooks.hold_keys = hold_fitted_keys;
    hooks.after_frame = watch_frame;
    hooks.after_last_frame = end_of_frames;
    ScriptRunEnd end;
    int status = run_script_stage(fit.source, data, false, hooks, end);
    if (status != 0) return status;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // the frames after the run's end were never asked for
    for (size_t f = static_cast<size_t>(end.frame); f < fit.fitted.held.size(); ++f) fit.fitted.held[f] = 0;
    std::string text = "# Fitted from " + fit.source.name + " with look-ahead seed " + std::to_string(fit.look.seed) +
                       ": " + format_end_line(end) + ".\n" + format_trace_script(fit.fitted);
    if (!write_text_file(out_path, text)) {
        std::fprintf(stderr, "fit_golden_script: cannot write %s\n", out_path.c_str());
        return 1;
    }
    std::printf("%s: %s; %d decisions, %d children, %.0f s\nlast frame: %s\n", out_path.c_str(),
                format_end_line(end).c_str(), decisions_taken(), children_run(), seconds, fit.last_digest.c_str());
    if (fit.keys_lost) {
        std::fprintf(stderr, "fit_golden_script: the hands held a key no script binding presses\n");
        return 1;
    }
    std::vector<std::string> missed = missed_goals(fit.source, fit.watch, end);
    for (const std::string& m : missed) std::fprintf(stderr, "fit_golden_script: missed %s\n", m.c_str());
    return missed.empty() ? 0 : 1;
}
