#pragma once

#include <algorithm>
#include <cmath>

#include "core/world/scene_state.h"

// What a standard enemy of the first set is worth: tougher ones more, and
// every difficulty step another full share.
inline int standard_score_value(int hp_max)
{
    int root = static_cast<int>(std::sqrt(static_cast<double>(hp_max)));
    return std::max(2, root * 4) * (difficulty + 1) * 10;
}
