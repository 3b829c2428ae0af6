#pragma once

#include <cstdint>

// The title scene's state, shared by its menus and the configuration
// menus that run as its states. It lives for one call of title_screen.

enum TitleState : short {
    TITLE_MAIN = 0,
    TITLE_DIFFICULTY = 1,
    TITLE_CONFIG = 3,
    TITLE_KEY_CONFIG = 4,
    TITLE_PAD_CONFIG = 5,
    TITLE_SOUND = 6,
    TITLE_DISPLAY = 7,
    TITLE_DATA_RESET = 8,
    TITLE_EXTRA_NOTICE = 9,
    TITLE_TUTORIAL_NOTICE = 10,
    TITLE_ULTRA_NOTICE = 11,
    TITLE_LANGUAGE = 12,
};

constexpr int notice_line_count = 9;
constexpr int notice_line_capacity = 129;
constexpr int title_picture_count = 20;

struct TitleScene {
    short state;
    short cursor;
    short frames_in_state;
    uint8_t menu_active;
    short intro_phase;         // 0 normal, -1 intro to be started, -2 intro running
    int logo_alpha;
    int flash;
    short idle_frames;
    uint8_t leave;
    uint8_t result;
    uint8_t tutorial_config;   // the reduced CONFIG menu before the tutorial
    uint8_t capturing;
    uint8_t saved_windowed;
    short saved_screen_size;
    short saved_language;
    short intro_sprite;
    short background_sprite;
    int captured_key;          // this frame's capture inputs, read before update_input
    int captured_pad;
    char notice_lines[notice_line_count][notice_line_capacity];
    int pictures[title_picture_count];
    int logo_pieces[2];
    int overlay;               // data/ast.bmp
    int backdrop;              // data/demo/demoback1.bmp
    int select_left[2];
    int select_right[2];
    int notice_window;
};

extern TitleScene title;

// Changes the state; the cursor goes where the caller says.
void set_title_state(short state, short cursor);
// Bitmap text of a menu entry, bright under the cursor.
void draw_menu_entry(int y, const char* text, bool selected);
void draw_menu_heading(const char* text);

// Reloads the language's title logo and the three notices.
void load_title_logo_and_notices();

// The states that are not configuration menus.
void run_title_main();
void run_title_difficulty();
void run_title_extra_notice();
void run_title_ultra_notice();
void run_title_tutorial_notice();
// The configuration menus.
void run_title_config();
void run_title_key_config();
void run_title_pad_config();
void run_title_sound();
void run_title_display();
void run_title_language();
void run_title_data_reset();
// The name of a scan code at x 230 (nothing for a code without a name).
void key_name(int y, int scan_code, uint8_t selected);
// Read once per frame before update_input.
int capture_config_key();
int capture_pad_input();

// The title's sprites (in slots like the effects'), drawn plainly or as quads.
constexpr int title_sprite_capacity = 1600;
void clear_title_sprites();
short spawn_title_sprite(int kind, int x, int y, int value, int first_slot);
// One step of the sprite's kind; a new sprite takes its set-up first. A free
// slot or one outside the table stays as it is.
void update_title_sprite(short slot);
void update_and_draw_title_sprites();
bool title_sprite_finished(short slot);   // reached its last step, or freed
