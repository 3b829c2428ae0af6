#pragma once

// How a record (enemy, part, bullet, projectile, shot, effect, event) asks to
// be drawn. The codes are the game's own and differ from the kit's numbering;
// kit_blend_of (world drawing) is the one place that maps them.
constexpr short blend_opaque = 0;
constexpr short blend_additive = 1;
constexpr short blend_alpha = 2;
