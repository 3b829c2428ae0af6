#pragma once

#include <cstdint>

// The screens that pick one entry of a long list: a save slot to load, a
// replay to play. Each brings its entries, its picture and what OK does.
struct ListScreen {
    int count;   // entries
    int rows;    // shown at once
    // The frame's picture: the backdrop, the rows from `first` with the
    // cursor, the arrows.
    void (*draw)(short first, short cursor, int count);
    // OK on the cursor's entry: true when that ends the screen, with
    // *backed_out set to 1 when it backs out.
    bool (*choose)(short cursor, int count, uint8_t* backed_out);
};

// Runs such a screen from its first entry until an entry is chosen, CANCEL
// backs out (*backed_out 1, 0 otherwise) or the window is gone. Each frame:
// input and the list cursor; from the third frame on, the list scrolled to
// the cursor and drawn, then OK or CANCEL; the frame's end
// (end_screen_frame). True when the last frame was shown.
bool run_list_screen(const ListScreen& screen, uint8_t* backed_out);
