/*
 * Holds the sortie grid tables and the party rules behind the sortie screen: which stages show it,
 * how many picks a party needs, how cells become robots, how living robots are repaired, and how a
 * cell's HP bar is drawn.
 */
#include <algorithm>

#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_gfx.h"
#include "player/robots.h"

uint8_t selection_screen_open;

// Pair k is cells 2k and 2k + 1. For example, cells 0 and 1 are robots 0 and 6.
const int sortie_cell_robot[sortie_cells] = {0, 6, 4, 10, 2, 5, 8, 9, 1, 11, 3, 7};
const int sortie_column_x[sortie_columns] = {12, 79, 153, 220};
const int tutorial_party_cells[tutorial_party_size] = {0, 5, 8};

bool shows_sortie(int stage)
{
    // True for stages 1, 5, 9, 13, 17 and 21, and for 29 and 201.
    return (stage >= 1 && stage <= 24 && stage % 4 == 1) || stage == 29 || stage == 201;
}

int put_robot_in_team(int position, int cell)
{
    // A cell outside the grid returns 0 without asking for a pick.
    if (cell < 0 || cell >= sortie_cells) return 0;
    return pick_party_robot(position, sortie_cell_robot[cell]) ? 1 : 0;
}

int sortie_picks_needed()
{
    int pairs = 0;
    // Counts pairs with at least one robot above 0 HP. Two such pairs give 2 picks.
    for (int k = 0; k < sortie_cells / 2; ++k)
        if (run.robot_hp[sortie_cell_robot[2 * k]] > 0 || run.robot_hp[sortie_cell_robot[2 * k + 1]] > 0) ++pairs;
    return std::min(3, pairs);
}

void repair_living_robots(int amount)
{
    for (int r = 0; r < robot_count; ++r)
        if (run.robot_hp[r] > 0) run.robot_hp[r] = std::min(run.robot_hp[r] + amount, robot_max_hp[r]);
}

void draw_stat_bar(int x, int y, int hp, int shown_hp, int max_hp)
{
    // For example, a max_hp of 258 gives an outline 49 pixels wide, and hp 129 fills 129 * 47 /
    // 258 = 23 of it.
    int w = max_hp * 49 / 258;
    gfx_draw_box(x, y, x + w, y + 7, gfx_make_color(255, 255, 255), 0);
    if (hp <= 0) return;
    // Any positive hp shows at least 1 pixel, and the fill never passes w - 2, so it stays inside
    // the outline.
    int fill = std::max(1, std::min(hp * 47 / 258, w - 2));
    int target = std::max(1, std::min(shown_hp * 47 / 258, w - 2));
    // From frame 16 the repair target shows in red on 2 of every 4 frames.
    if (frame_counter >= 16 && frame_counter % 4 <= 1) {
        gfx_draw_box(x + 1, y + 1, x + 1 + target, y + 6, gfx_make_color(255, 0, 0), 1);
        if (frame_counter >= 17 && frame_counter <= 32) {
            // the flash's alpha runs past the kit's range on its first frames
            gfx_set_blend_mode(GFX_BLEND_ALPHA, std::clamp((32 - frame_counter) * 64, 0, 255));
            gfx_draw_box(x + 1, y + 1, x + 1 + target, y + 6, gfx_make_color(255, 255, 255), 1);
            gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        }
    }
    gfx_draw_box(x + 1, y + 1, x + 1 + fill, y + 6, gfx_make_color(0, 255, 255), 1);
}
