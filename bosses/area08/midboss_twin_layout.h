#pragma once

#include "bosses/common/walker_twin.h"

// Where the extra area's mid-boss twins keep their own weapons: both carry
// an arm gun and, behind it, the hatch their escort drone leaves and docks
// in; a cover on the back turns with the hatch.

namespace twins::extra {

// List 1.
constexpr int hatch_cover_index = 7;
// List 2.
constexpr int arm_gun_index = 3;
constexpr int hatch_index = 4;

constexpr int hatch_cover_kind = 32;
constexpr int hatch_kind = 34;
constexpr int hatch_closed_frame = 7;

// The hatch the escort of this twin leaves from and docks in: the list-2
// entry after the arm gun the holder keeps.
inline EnemyPart* escort_hatch(const Enemy& twin)
{
    const EnemyPart* holder = holder_of(twin);
    return holder ? listed_part(twin, 1, holder->work_i[1] + 1) : nullptr;
}

}  // namespace twins::extra
