#pragma once

#include <string>

#include "trace_script.h"

// One run of a script's stage, headless, as the run loop enters it: the
// script's upgrade levels and seed saved and loaded back as a player's run
// is, the sortie's refill and picks, the stage's load and start, then the
// frame loop one frame at a time. The golden-trace
// tool and the script fitter both play a script through this, so a fitted
// script replays exactly as it was fitted.
struct ScriptRunHooks {
    // The keys held on a frame of the script (1 to frames); the kit asks
    // for them once per presented frame, for the next one. Frames outside
    // the script hold nothing and are never asked for.
    void (*hold_keys)(int frame, unsigned char keys[256]) = nullptr;
    // After each frame's step, with whether the stage's frame loop ended.
    void (*after_frame)(int frame, bool ended) = nullptr;
    // After the last frame, before the program ends.
    void (*after_last_frame)() = nullptr;
};

struct ScriptRunEnd {
    int frame = 0;     // the frames played
    int stage = 0;     // the stage id then: the next stage's once a stage is cleared
    int reason = 0;    // the stage's exit reason
};

// 0 when the stage ran, 1 when the kit or the stage could not start, 2 when
// the script sets a state no player's run starts the stage with: a stage no
// run enters, a difficulty the stage is not played at, upgrade levels other
// than the points the run has spent, a save that would not load, picks the
// sortie refuses (a message on stderr naming the script's line).
int run_script_stage(const TraceScript& script, const std::string& data, bool raster, const ScriptRunHooks& hooks,
                     ScriptRunEnd& end);

// Presses the keys the default key configuration gives a frame's bindings
// (a bit per binding index, as TraceScript::held keeps them).
void press_script_bindings(unsigned held, unsigned char keys[256]);

// The run's closing line, as the traces end: "end FRAME stage ID reason R".
std::string format_end_line(const ScriptRunEnd& end);
