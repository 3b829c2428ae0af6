#pragma once

#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"

// The chargers' kind numbers, which their parts read as well: the small
// charger is kind 22 in the extra area and kind 28 elsewhere.

constexpr int extra_area = 8;
constexpr int small_charger_extra_kind = 22, small_charger_elsewhere_kind = 28;

// The first frames the charger gives its parts: they choose the part's role.
constexpr int charger_saw_frame = 0, charger_gun_frame = 1, charger_barrel_frame = 2,
              charger_middle_barrel_frame = 3, charger_glow_frame = 6;

// the tutorial stages have an area of their own (201)
inline bool is_extra_area_stage() { return area_of_stage(stage_id) == extra_area; }
inline int small_charger_kind()
{
    return is_extra_area_stage() ? small_charger_extra_kind : small_charger_elsewhere_kind;
}
