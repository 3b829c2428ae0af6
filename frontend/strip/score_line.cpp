#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_state.h"
#include "frontend/strip/status_strip.h"
#include "core/world/player_state.h"

namespace {

constexpr int tutorial_first_stage = 201;
constexpr int extra_hi_score_slot = 5;

bool in_extra_area(int stage) { return stage >= 29 && stage <= 32; }

}  // namespace

void draw_score(int extra)
{
    if (frame_counter <= 1 || hud_hidden == 1 || stage_id >= tutorial_first_stage) return;
    draw_bitmap_text(150, 2, "HI-SCORE+", 1);
    int slot = extra == 1 || in_extra_area(stage_id) ? extra_hi_score_slot : difficulty;
    // a difficulty from a damaged save or replay would index past the table
    int best = slot >= 0 && slot < hi_score_count ? hi_scores[slot] : 0;
    int shown = replay_mode == 0 && run.score > best ? run.score : best;
    // units centred at x 282 (17 places) and at x 112 (14 places)
    draw_bitmap_number(150, 2, shown, 16, 1, 0);
    draw_bitmap_text(4, 2, "SCORE+", 1);
    draw_bitmap_number(4, 2, run.score, 13, 1, 0);
}
