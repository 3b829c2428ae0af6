#pragma once

// Conventions every menu of the front end follows.

constexpr int menu_sound_cursor = 0;
constexpr int menu_sound_confirm = 1;
constexpr int menu_sound_back = 2;

// A held direction acts on its first frame, then every 8th frame after the 16th.
bool menu_repeat(int held_frames);
// Requests a menu sound by the game's rule (effects on, slot loaded, no cooldown).
void request_menu_sound(int slot);
// UP and DOWN of the pad entries the configuration chose (the keyboard
// merged in by update_input): moves *cursor over count entries, wrapping,
// with the cursor sound. True when a direction fired.
bool move_menu_cursor(short* cursor, int count);
// Held-frame count of a direction binding (BIND_LEFT .. BIND_DOWN) on the pad entries.
int direction_held(int binding);
// Held count of a menu binding (OK or CANCEL): the larger of its pad
// button and its key, without the Return and Escape keys.
int menu_binding_held(int binding);
// A black box over the whole 448 x 252 screen with the given alpha.
void draw_black_veil(int alpha);
