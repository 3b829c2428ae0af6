#pragma once

#include <cstdint>

// Particles: 1600 records in three layers drawn at three places of the
// painter's order. The behaviour of each kind is the particle update's.

constexpr int effect_capacity = 1600;
constexpr int effect_layer_count = 3;
constexpr int effect_layer_start[effect_layer_count] = {0, 256, 1300};
constexpr int effect_layer_end[effect_layer_count] = {256, 1300, 1600};
constexpr int effect_kind_count = 41;
constexpr int effect_decelerating_kind = 100;  // kinds from here spawn kind - 100, decelerating

// A fresh record is what a spawn starts from before its arguments.
struct Effect {
    int state = 0;                   // 0 free, 1 spawned, 2 live
    int age = 0;
    int kind = 0;                    // 0-40
    short frame = 0;
    short phase = 0;
    short hold = 0;
    short tick_rate = 0;
    double work_a = 0, work_b = 0, work_c = 0;
    short picture_angle = 0;
    short direction = 0;
    double x = 0, y = 0;
    double speed = 0;
    double vx = 0, vy = 0;
    short blend_mode = 0;
    short blend_value = 255;
    double scale = 0;                // 1.0 = the picture's own size
    double deceleration = 0;
    uint8_t decelerating = 0;
    short view_size = 60;
    // -1: kept only while at least 1 px inside the view; a spawn keeps the
    // value the slot's previous particle left
    short keep_margin = 0;
};

extern Effect effect_table[effect_capacity];
extern short effect_layer_high_water[effect_layer_count];

// Takes the first free particle of the layer (any layer but 1 and 2 means 0).
// Returns its slot, or -1 with the layer full.
short spawn_effect(int kind, short picture_angle, double x, double y, short direction, double speed, short layer,
                   double scale);

// One walk of a layer: each live particle moves by its kind and is drawn.
void update_effect_layer(int layer);

// The two steps most kinds end with. animate_effect: one frame every `ticks`
// updates, fading over the last two of `frames`, ending at `frames`; moves
// and decelerates. move_effect_debris: falls under gravity and bounces off
// the terrain at half speed, looping `frames` pictures and fading after 16 updates.
void animate_effect(int slot, short ticks, short frames);
void move_effect_debris(int slot, short ticks, short frames);
