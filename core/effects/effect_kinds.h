#pragma once

// The particle kinds' members and what they share. Only the particle files
// include this; everything else spawns through spawn_effect.

#include "core/effects/effect.h"

using EffectMember = void (*)(int slot);
extern const EffectMember effect_kind_table[effect_kind_count];

// The area a particle belongs to: 1-8 for stage ids up to 200, 0 in the tutorial.
int effect_area();
// Areas 3 and 6 draw from the second sprite set.
bool effect_uses_second_set();

// Set-up helpers: both margins of the view tests, and a blend at full strength.
inline void set_effect_margins(Effect& e, short view_size, short keep_margin)
{
    e.view_size = view_size;
    e.keep_margin = keep_margin;
}
inline void set_effect_blend(Effect& e, short mode)
{
    e.blend_mode = mode;
    e.blend_value = 255;
}
inline void move_effect(Effect& e)
{
    e.x += e.vx;
    e.y += e.vy;
}

void update_effect_explosion_xl(int slot);
void update_effect_explosion_l(int slot);
void update_effect_explosion_m(int slot);
void update_effect_explosion_s(int slot);
void update_effect_boss_death(int slot);
void update_effect_fragment(int slot);
void update_effect_small_fragment(int slot);
void update_effect_smoke(int slot);
void update_effect_spark(int slot);
void update_effect_spark_particle(int slot);
void update_effect_hit_flash(int slot);
void update_effect_kind16(int slot);
void update_effect_kind17(int slot);
void update_effect_kind18(int slot);
void update_effect_kind19(int slot);
void update_effect_kind20(int slot);
void update_effect_emp(int slot);
void update_effect_rubble(int slot);
void update_effect_warp(int slot);
void update_effect_kind28(int slot);
void update_effect_kind29(int slot);
void update_effect_kind30(int slot);
void update_effect_kind31(int slot);
void update_effect_kind32(int slot);
void update_effect_kind37(int slot);
void update_effect_kind38(int slot);
void update_effect_none(int slot);
