#include "core/effects/effect.h"

#include "core/geometry/angles.h"

Effect effect_table[effect_capacity];
short effect_layer_high_water[effect_layer_count] = {0, 256, 1300};

short spawn_effect(int kind, short picture_angle, double x, double y, short direction, double speed, short layer,
                   double scale)
{
    // any other layer number counts as layer 0 and never indexes the tables
    if (layer != 1 && layer != 2)
        layer = 0;
    int slot = -1;
    for (int i = effect_layer_start[layer]; i < effect_layer_end[layer]; ++i) {
        if (effect_table[i].state == 0) {
            slot = i;
            break;
        }
    }
    if (slot < 0)
        return -1;
    if (slot + 1 > effect_layer_high_water[layer])
        effect_layer_high_water[layer] = static_cast<short>(slot + 1);

    Effect& p = effect_table[slot];
    // keep_margin stays as the slot's previous particle left it (0 after a
    // stage reset): dust and rubble set none of their own, and how long they
    // live decides how much the next broken tile throws, so replays depend on it
    short kept_margin = p.keep_margin;
    p = Effect{};
    p.keep_margin = kept_margin;
    p.state = 1;
    if (kind >= effect_decelerating_kind) {
        kind -= effect_decelerating_kind;
        p.decelerating = 1;
    }
    p.kind = kind;
    p.picture_angle = picture_angle;
    p.direction = direction;
    p.x = x;
    p.y = y;
    p.speed = speed;
    int d = reduce_angle(direction);
    p.vx = cos_table[d] * speed;
    p.vy = sin_table[d] * speed;
    p.scale = scale;
    p.deceleration = p.decelerating ? speed * 0.03125 : 0.0;
    return static_cast<short>(slot);
}
