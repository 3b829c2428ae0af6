// golden_trace [--data FOLDER] [--raster] [--draws FILE] SCRIPT [--write TRACE | --check TRACE]
//
// Runs the stage an input script names, headless, from its seed, holding
// the script's bindings on its frames, and prints one digest line per frame
// (or writes them to TRACE, or compares them with TRACE and names the first
// frame and the field groups that differ). FOLDER holds data/ and
// data_noenc/ (default: the current folder); the run works in a fresh
// temporary folder that links to them, so no option file is read or written.
// The frames are drawn only with --raster: the world must not depend on it.
// --draws writes, for each frame, one digest of what it asked the kit to
// draw and play ("FRAME DIGEST", raster or not) into FILE.
// A run that misses a goal of its script prints, writes and checks nothing:
// it names the goal, and the script is refitted rather than its trace moved.
// Exit status: 0 done or equal, 1 different or the stage could not run,
// 2 bad arguments, an unreadable script or one that sets a state no
// player's run starts the stage with, 3 a goal was missed.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_digest.h"
#include "platform/testing/test_hooks.h"
#include "script_goals.h"
#include "script_run.h"
#include "trace_compare.h"
#include "trace_script.h"
#include "work_folder.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: golden_trace [--data FOLDER] [--raster] [--draws FILE] SCRIPT "
                         "[--write TRACE | --check TRACE]\n");
    return 2;
}

constexpr int missed_goal_status = 3;

const TraceScript* traced_script;
std::vector<std::string>* traced_lines;
GoalWatch goal_watch;

void hold_script_keys(int frame, unsigned char keys[256])
{
    press_script_bindings(traced_script->held[static_cast<size_t>(frame - 1)], keys);
}

// What the frames asked the kit for, one FNV-1a digest per presented frame.
uint64_t draw_digest = 14695981039346656037ull;
std::vector<uint64_t> drawn_frames;

void note_draw_request(const char* line)
{
    for (const char* c = line; *c; ++c)
        draw_digest = (draw_digest ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    draw_digest = (draw_digest ^ '\n') * 1099511628211ull;
    if (std::strcmp(line, "present") == 0) {
        drawn_frames.push_back(draw_digest);
        draw_digest = 14695981039346656037ull;
    }
}

std::string format_drawn_frames()
{
    std::string text;
    char line[64];
    for (size_t f = 0; f < drawn_frames.size(); ++f) {
        std::snprintf(line, sizeof line, "%zu %016llx\n", f + 1, static_cast<unsigned long long>(drawn_frames[f]));
        text += line;
    }
    return text;
}

void note_frame(int frame, bool)
{
    traced_lines->push_back(format_digest(frame, digest_world()));
    watch_goals_after_frame(goal_watch);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string data = ".", script_path, write_path, check_path, draws_path;
    bool raster = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        if (a == "--data" && has_value) data = argv[++i];
        else if (a == "--raster") raster = true;
        else if (a == "--draws" && has_value && draws_path.empty()) draws_path = argv[++i];
        else if (a == "--write" && has_value && check_path.empty()) write_path = argv[++i];
        else if (a == "--check" && has_value && write_path.empty()) check_path = argv[++i];
        else if (!a.empty() && a[0] != '-' && script_path.empty()) script_path = a;
        else return usage();
    }
    if (script_path.empty()) return usage();

    std::string error;
    if (!draws_path.empty()) {
        // the run goes on in a folder of its own
        std::string given = draws_path;
        draws_path = absolute_path(given, &error);
        if (draws_path.empty()) {
            std::fprintf(stderr, "golden_trace: --draws %s: %s\n", given.c_str(), error.c_str());
            return 1;
        }
    }
    // a script named from a folder since removed leads nowhere: that is said,
    // not that the script cannot be read
    if (absolute_path(script_path, &error).empty()) {
        std::fprintf(stderr, "golden_trace: %s: %s\n", script_path.c_str(), error.c_str());
        return 1;
    }
    TraceScript script;
    if (!read_trace_script(script_path, script, error)) {
        std::fprintf(stderr, "golden_trace: %s\n", error.c_str());
        return 2;
    }
    std::vector<std::string> lines;
    traced_script = &script;
    traced_lines = &lines;
    ScriptRunHooks hooks;
    hooks.hold_keys = hold_script_keys;
    hooks.after_frame = note_frame;
    ScriptRunEnd end;
    if (!draws_path.empty()) test_set_draw_recorder(note_draw_request);
    int status = run_script_stage(script, data, raster, hooks, end);
    test_set_draw_recorder(nullptr);
    if (status != 0) return status;
    if (!draws_path.empty() && !write_text_file(draws_path, format_drawn_frames())) {
        std::fprintf(stderr, "golden_trace: cannot write %s\n", draws_path.c_str());
        return 1;
    }
    lines.push_back(format_end_line(end));

    std::vector<std::string> missed = missed_goals(script, goal_watch, end);
    for (const std::string& m : missed)
        std::fprintf(stderr, "golden_trace: %s: missed %s\n", script.name.c_str(), m.c_str());
    if (!missed.empty()) {
        std::fprintf(stderr, "golden_trace: %s: refit the script to its goals; no trace was written or checked\n",
                     script.name.c_str());
        return missed_goal_status;
    }

    std::string text = trace_file_header(script) + join_lines(lines);
    if (!check_path.empty()) return check_trace(script, check_path, lines) ? 0 : 1;
    if (write_path.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    if (!write_text_file(write_path, text)) {
        std::fprintf(stderr, "golden_trace: cannot write %s\n", write_path.c_str());
        return 1;
    }
    return 0;
}
