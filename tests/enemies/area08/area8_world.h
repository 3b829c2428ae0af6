#pragma once

#include <cmath>

#include "core/geometry/angles.h"
#include "support/area_world.h"

// Stage 29 (the extra area's first stage) on NORMAL: the area world's floor
// along row 10 (solid from y 160), the robot at (224, 136).
class Area8World : public AreaWorld {
protected:
    Area8World() : AreaWorld(29) {}
    static EnemyPart& list1(const Enemy& e, int i) { return enemy_part_table[e.part_list_1[static_cast<size_t>(i)]]; }
    static EnemyPart& list2(const Enemy& e, int i) { return enemy_part_table[e.part_list_2[static_cast<size_t>(i)]]; }
    // Live enemy bullets of a kind.
    static int bullets_of_kind(int kind)
    {
        return live_in(enemy_bullet_table, [kind](const EnemyBullet& b) { return b.kind == kind; });
    }
    static double distance_to_aim(const Enemy& e)
    {
        return std::hypot(player_target_x() - e.x, player_target_y() - e.y);
    }
};
