#pragma once

#include <cstdint>

// The in-stage status strip and overlays, drawn on the screen surface.
void draw_score(int mode);
void draw_status_bar();
void draw_message_and_gauges();
void draw_pause_menu();
void draw_area_banner();
void draw_player_marker();
// The whole play screen again from the current state, updating nothing.
void draw_paused_frame();
// Upper-cased ASCII in the 8-pixel bitmap font, glyph i centred on (x + 8 i + 4, y + 5).
void draw_bitmap_text(int x, int y, const char* text, uint8_t set);
void load_pause_menu_texts();
