#pragma once

#include <cstdint>

// The logical screen every scene draws on, and the play field the world is
// drawn on before it is composed onto the screen.
constexpr int screen_width = 448;
constexpr int screen_height = 252;
constexpr int playfield_width = 448;
constexpr int playfield_height = 224;

extern int screen_surface;
extern int playfield_surface;
extern int screenshot_surface;
extern uint8_t frame_open;
extern uint8_t playfield_drawn;
extern int last_frame_time;

// Ends every frame of every scene: screenshot, scale to the window, pump the
// window messages, flip and hold the frame period. false once the window
// was closed or a program restart was requested.
bool present_frame();
// Black edges where the shake uncovered the play field.
void draw_shake_borders();
// Composes the play field onto the screen with the staff roll, the veils and the time limit.
void draw_stage_texts();
