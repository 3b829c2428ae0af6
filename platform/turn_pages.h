// Where kept turned pictures live: a few large texture pages filled shelf by
// shelf. One texture per kept turn would make SDL's software blitter walk a
// list as long as the count of textures ever drawn onto a target whenever a
// draw changes a texture's blend state, which costs more than the turning.
// When every page is full the page used longest ago is emptied whole.
#pragma once

#include <SDL.h>

#include <cstdint>

struct PagePlace {
    int page;
    int x, y;
};

constexpr int turn_page_side = 1024;

// A free place of w x h (each at most turn_page_side) on a page, emptying
// the least recently used page when none is left (the turned-picture table
// forgets that page's turns first); false when the texture cannot be made.
bool turn_page_place(int w, int h, PagePlace* out);
SDL_Texture* turn_page_texture(int page);
void turn_page_touch(int page);     // the page served a draw now
void release_turn_pages();

// Filled by the turned-picture table: every kept turn on the page is dropped.
void forget_turns_on_page(int page);
