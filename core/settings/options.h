#pragma once

#include <cstdint>
#include <vector>

// What the player chose, kept in Option/ one number per file, and what the
// data folder says about languages and fonts.

constexpr int key_config_count = 14;
constexpr int pad_config_count = 13;
constexpr int hi_score_count = 6;   // difficulties 0-4, then the extra area

extern short se_volume;
extern short music_volume;
extern short screen_size_index;
extern uint8_t windowed;
extern uint8_t smooth_scaling;
// Scan codes, stored LEFT, UP, RIGHT, DOWN, SHOT, OMEGA WEAPON, TURN,
// CHANGE LEFT, CHANGE RIGHT, OK, CANCEL, SCREEN SHOT, PAUSE, RESET.
extern int key_config[key_config_count];
// Indices into the pad's held-frame counts (0-3 directions, 4 + b button b, 20/21 triggers).
extern int pad_config[pad_config_count];
extern short language_index;
extern uint8_t story_enabled;
extern uint8_t extra_unlocked;
extern uint8_t ultra_unlocked;
extern uint8_t tutorial_done;
extern uint8_t ending_seen;
extern int next_screenshot_number;
extern int hi_scores[hi_score_count];
extern uint8_t skip_option_save;
extern uint8_t xinput_pad_layout;

struct LanguageRecord {
    char display_name[64];
    char folder_suffix[64];   // the %s of data/txt_%s/
    char font_file[64];       // registered from data/txt/
    char font_face[64];
};
extern std::vector<LanguageRecord> language_list;

extern short base_font_size;
extern short pause_text_pitch;
extern short message_font_size;
extern short message_text_pitch;
extern char language_font_path[100];   // also known as registered_font_path
extern char story_list_line[128];

void load_options();
// The bindings a fresh install has (the pad's by xinput_pad_layout).
void set_default_key_config();
int default_key_binding(int binding);   // a fresh install's key of a Binding, 0 outside them
void set_default_pad_config();
void save_options();
void load_hi_scores();
void save_hiscore(bool extra);
void load_language_list();
// The language record in use; an index beyond the list falls back to the first.
const LanguageRecord& current_language();
void load_language_font();
void unload_language_font();
void load_font_settings();     // data/font_th.txt and data/font_aa.txt
void load_pad_dead_zone();     // data/JoypadDeadZone.txt
void load_story_list_line();
