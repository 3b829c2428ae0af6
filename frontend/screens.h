#pragma once

#include <cstdint>

// The front end's scenes. Each runs its own frame loop and returns whether
// the program goes on (0 when the window was closed).
int logo_screen(int which);
int title_screen();
// A negative stage means the current stage_id.
int story_scene(int stage);
// Which of the screens before a stage on which the player's hands pick and
// confirm runs its frames: 0 none, else one of these.
enum : uint8_t { selection_mode_select = 1, selection_upgrade = 2, selection_sortie = 3 };
extern uint8_t selection_screen_open;
int mode_select_screen();
int upgrade_screen();
int sortie_screen(int stage, uint8_t first, uint8_t* back);
int area_clear_screen(int start_stage);
int game_over_screen(int kind, uint8_t extra);
int load_screen(uint8_t* cancelled);
int save_screen();
int replay_list_screen(uint8_t* backed_out);
