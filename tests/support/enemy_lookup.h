#pragma once

#include "core/world/enemy.h"

// The record of the first live enemy of the kind, or null.
inline Enemy* find_enemy(int kind)
{
    for (Enemy& e : enemy_table)
        if (e.state != enemy_free && e.kind == kind) return &e;
    return nullptr;
}
