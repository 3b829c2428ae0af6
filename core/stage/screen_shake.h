#pragma once

// The world's shake: its offsets move everything drawn in the world and
// uncover black edges at the play field's borders.
struct ScreenShake {
    int active;
    int elapsed;
    int duration;
    int amplitude;
    int offset_x;
    int offset_y;
};
extern ScreenShake screen_shake;

// Shake for `frames` frames unless a running shake has at least that many left.
void start_screen_shake(int frames);
// Once per frame before the world step; draws rand, so its place in the frame is fixed.
void step_screen_shake();
