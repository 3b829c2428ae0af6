#pragma once

#include <cstdint>

// Item and carrier kinds.
enum AuxKind : int {
    AUX_OMEGA_CHARGE = 0,
    AUX_REPAIR = 1,
    AUX_ENERGY = 2,
    AUX_CHANGE_LEFT = 3,
    AUX_CHANGE_RIGHT = 4,
    AUX_ENERGY_FIELD = 5,
    AUX_ARRIVAL = 6,
};
constexpr int aux_kind_count = 7;

// Takes the first free record of slots 0-63. Returns its slot, or -1 when
// all 64 are in use and nothing was created.
short spawn_aux_object(short kind, uint8_t falls, double x, double y);

// The robot's body point touches the record: strictly inside the sum of the
// robot's hit radius and the record's pick-up radius.
bool robot_touches_aux_object(int slot);

// The first free shot slot of 0-99, -1 none.
short find_free_band0_shot_slot();

// The carriers' half of update_aux_object.
void update_carrier(int slot);
