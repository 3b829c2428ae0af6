#pragma once

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"

// Creates a part at its index in one of the owner's lists (1: drawn behind
// the body, 2: in front). A full part table frees the owner with the parts
// made so far; the caller goes on with the next part regardless, as the
// owners always have.
inline EnemyPart* add_listed_part(Enemy& owner, int list, short index, int kind, double offset_x, double offset_y,
                                  double angle, EnemyPart* parent, int parameter)
{
    int slot = spawn_enemy_part(index, kind, offset_x, offset_y, angle, &owner, parent, parameter);
    if (slot < 0) {
        owner.state = enemy_free;
        return nullptr;
    }
    if (list == 1) {
        owner.part_list_1[index] = static_cast<short>(slot);
        if (owner.part_count_1 < index + 1) owner.part_count_1 = static_cast<short>(index + 1);
    } else {
        owner.part_list_2[index] = static_cast<short>(slot);
        if (owner.part_count_2 < index + 1) owner.part_count_2 = static_cast<short>(index + 1);
    }
    return &enemy_part_table[slot];
}
