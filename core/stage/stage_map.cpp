/*
 * Defines the stage-load globals. Both background axes wrap, and the start point is -1.0 until a
 * map places one. The file also picks each stage's map folder: stage_variant gives the difficulty
 * letter of split stages, and stage_map_folder builds the path from the area and the stage within
 * it.
 */
#include "core/stage/stage_map.h"

#include <cstdio>

#include "core/stage/balance_scaling.h"

int background_map[background_layer_count][background_grid_rows][background_grid_columns];
short background_map_width;
short background_map_height;
uint8_t background_wrap_x = 1;
uint8_t background_wrap_y = 1;
double stage_start_x = -1.0;
double stage_start_y = -1.0;
short respawn_cell_x[respawn_cell_capacity];
short respawn_cell_y[respawn_cell_capacity];
short respawn_cell_count;

char stage_variant(int stage, int difficulty_level)
{
    if (stage >= 201) return 0;
    int area = area_of_stage(static_cast<short>(stage));
    int s = stage_in_area(static_cast<short>(stage));
    // For example, area 1, stage 4, on difficulty 4 gives 'u'.
    if ((area == 1 || area == 2) && s == 4 && difficulty_level == 4) return 'u';
    bool split = ((area == 1 || area == 2 || area == 5 || area == 6) && s == 3) || (area == 3 && s == 2) ||
                 (area == 4 && (s == 2 || s == 3));
    // Difficulty 0 or 1 uses the 'e' folder, and higher levels use 'h'.
    if (split) return difficulty_level <= 1 ? 'e' : 'h';
    return 0;
}

void stage_map_folder(int stage, int difficulty_level, char* out, int capacity)
{
    if (stage >= 201) {
        std::snprintf(out, static_cast<size_t>(capacity), "data_noenc/map/tutorial_%02d/",
                      stage_in_area(static_cast<short>(stage)));
        return;
    }
    // A zero variant makes an empty suffix; area 3, stage 2, on difficulty 3 gives "stage03_02h/".
    char variant[2] = {stage_variant(stage, difficulty_level), 0};
    std::snprintf(out, static_cast<size_t>(capacity), "data_noenc/map/stage%02d_%02d%s/",
                  area_of_stage(static_cast<short>(stage)), stage_in_area(static_cast<short>(stage)), variant);
}
