#pragma once

// What the whole-run tests share: picking the title's rows by hand, telling
// the stage frames apart from the screens around them, and comparing the
// world digests of a recorded run and its playback.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"
#include "tools/golden_trace/frame_digest.h"

struct StageFrame {
    short stage;
    int frame;
    FrameDigest digest;
};

inline bool title_menu_open()
{
    return stage_id == 0 && title.leave == 0 && title.menu_active == 1 && title.state == TITLE_MAIN &&
           title.frames_in_state >= 2;
}

// Moves the title's cursor to a row, then presses RETURN; true once pressed.
inline bool choose_title_row(short row, int frame, unsigned char keys[256])
{
    if (!title_menu_open() || frame % 6 != 0) return false;
    if (title.cursor == row) {
        keys[KEY_RETURN] = 1;
        return true;
    }
    keys[title.cursor < row ? KEY_DOWN : KEY_UP] = 1;
    return false;
}

struct StageFrameCount {
    short screens_seen_for = 0;   // the stage whose screens last showed
    short last_stage = 0;         // the last stage frame's stage and count
    int last_frame = 0;
};

// A stage frame is presented by the in-stage loop: a stage is running, it is
// not paused and no screen is open over it. Other frames look alike: the
// story (before an area's screens) counts its own frames from 0, and the
// stage's loading shows one frame before the count restarts. So a stage's
// frames are those counted on from its first (frame 1), and an area's first
// stage played live counts only after its screens (a playback shows none,
// and the ending stage has none).
inline bool is_stage_frame(StageFrameCount& c)
{
    constexpr short ending_stage = 25;
    if (stage_id == 0) {
        c.screens_seen_for = 0;
        c.last_stage = 0;
        return false;
    }
    if (selection_screen_open != 0) c.screens_seen_for = stage_id;
    if (paused != 0 || selection_screen_open != 0 || leave_stage != 0) return false;
    bool screens_due = is_area_first_stage(stage_id) && stage_id != ending_stage && !is_replay_playing();
    if (screens_due && c.screens_seen_for != stage_id) return false;
    bool counted_on = stage_id == c.last_stage && (frame_counter == c.last_frame + 1 || frame_counter == c.last_frame);
    if (frame_counter != 1 && !counted_on) return false;
    c.last_stage = stage_id;
    c.last_frame = frame_counter;
    return true;
}

// "" when both runs saw the same stage frames with the same digests, else
// where they first part and which digest groups differ there.
inline std::string first_difference(const std::vector<StageFrame>& a, const std::vector<StageFrame>& b)
{
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const StageFrame& x = a[i];
        const StageFrame& y = b[i];
        std::string groups;
        for (int k = 0; k < digest_group_count; ++k)
            if (x.digest.value[k] != y.digest.value[k] || x.digest.live[k] != y.digest.live[k])
                groups += std::string(groups.empty() ? "" : " ") + digest_group_names[k];
        if (x.stage != y.stage || x.frame != y.frame || !groups.empty()) {
            char where[160];
            std::snprintf(where, sizeof where, "stage frame %zu: recorded stage %d frame %d, played stage %d frame %d",
                          i, x.stage, x.frame, y.stage, y.frame);
            return std::string(where) + (groups.empty() ? "" : "; groups differ: " + groups);
        }
    }
    if (a.size() != b.size())
        return "recorded " + std::to_string(a.size()) + " stage frames, played " + std::to_string(b.size());
    return "";
}
