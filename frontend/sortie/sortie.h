#pragma once

#include <cstdint>

#include "core/world/player_state.h"

// The sortie's robot grid: 4 columns by 3 rows, cell = column + 4 x row, a
// cell for every robot. Cells 2k and 2k + 1 hold the two robots of pair k,
// who share pilot k.
constexpr int sortie_cells = robot_count;
constexpr int sortie_columns = 4;
constexpr int sortie_rows = 3;
static_assert(sortie_columns * sortie_rows == sortie_cells);
extern const int sortie_cell_robot[sortie_cells];
extern const int sortie_column_x[sortie_columns];
// The tutorial's party, set without a screen: grid cells, picked as the
// screen picks them (robots 0, 5 and 1).
constexpr int tutorial_party_size = 3;
extern const int tutorial_party_cells[tutorial_party_size];

// Stages whose start shows the sortie: the first stage of each area, the
// extra area (29) and the tutorial (201).
bool shows_sortie(int stage);
// Puts the robot of `cell` at party position 1-3 by the party rules; 1 when it went in.
int put_robot_in_team(int position, int cell);
// Picks a party needs: one per pair with a robot whose hit points are above 0, at most 3.
int sortie_picks_needed();
// The upgrade points a run has spent by the time it plays `stage`: one at
// each of areas 2-6, five at the extra area, whose start clears the levels
// as the tutorial's does; the upgrade screen is left only once its points
// are spent.
int upgrade_points_by_stage(int stage);
// Moves every robot with hit points toward its maximum by `amount`.
void repair_living_robots(int amount);
// The HP bar of a grid cell: the hit points, the target of the repair
// (flashing red) and the maximum as the outline's width.
void draw_stat_bar(int x, int y, int hp, int shown_hp, int max_hp);
