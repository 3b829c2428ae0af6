#pragma once

#include <cstdint>

// What the load and save screens share: their pictures and the slot list.

constexpr int slot_list_rows = 9;
constexpr short no_list_cursor = -1;

struct SlotScreenPictures {
    int backdrop;     // data/demo/demoback1.bmp
    int up[2];        // data/selectU.bmp
    int down[2];      // data/selectD.bmp
    int dialog;       // data/dialog_sav2.png, the save screen's only
};

void load_slot_screen_pictures(SlotScreenPictures* p, bool with_dialog);
void free_slot_screen_pictures(SlotScreenPictures* p);
void draw_slot_screen_arrows(const SlotScreenPictures& p);

// Nine rows of save_slot_list from entry first; cursor no_list_cursor marks none.
void draw_save_slot_list(short first, short cursor, uint8_t save_mode);
