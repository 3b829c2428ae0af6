#pragma once

#include <cstdint>

#include "frontend/common/bitmap_text.h"

// What the in-stage frame draws over the composed play field, onto the
// 448 x 252 screen surface. None of it changes the run or the robot.

// The score line; extra 1 shows the extra area's hi-score.
void draw_score(int extra);
// The strip at the bottom: bars, omega pips, party panels, change indicator, pilot face, caution.
void draw_status_bar();
// The energy sign over the robot in play (drawn on the play field).
void draw_player_marker();
void draw_message_and_gauges();
void draw_pause_menu();
void draw_area_banner();
// The paused stage's picture, updating nothing: the world passes on the
// play field, then (after the frame composition) the stage events and the
// strip. draw_paused_frame of the program flow runs them around the composition.
void draw_paused_world();
void draw_paused_overlays();
void draw_paused_frame();

// The pause menu's help texts: 8 entries of 4 lines, by language.
constexpr int pause_help_entries = 8;
constexpr int pause_help_lines = 4;
constexpr int pause_help_line_capacity = 129;
extern char pause_help_text[pause_help_entries][pause_help_lines][pause_help_line_capacity];
void load_pause_menu_texts();
