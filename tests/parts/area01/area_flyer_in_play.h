#pragma once

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/area_world.h"

// An area flyer (enemy kind 22) spawned as the map spawns it in stage 5
// (area 2, whose kind 22 is area 1's flyer and whose flyers' heads fire at
// every difficulty), right of the view, flying in toward the robot, which
// stands still on the floor at (224, 136) in front of it. Its gun is list-1
// entry 1, its head list-2 entry 4; each aims from its point (0, side)
// across its angle, taken as -side while the flyer faces left.
class AreaFlyerInPlay : public AreaWorld {
protected:
    static constexpr int flyer_id = 86;   // kind 22 in the band from slot 160
    AreaFlyerInPlay() : AreaWorld(5) {}

    static Enemy& spawn_flyer()
    {
        Enemy& e = *spawn_enemy(flyer_id, 0, 520, 60, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    static const EnemyPart& gun_of(const Enemy& e) { return enemy_part_table[e.part_list_1[1]]; }
    static const EnemyPart& head_of(const Enemy& e) { return enemy_part_table[e.part_list_2[4]]; }
    // The point while the flyer faces left, turned by the angle the part
    // pointed at before this frame's turn.
    static double point_x(const EnemyPart& p, double side, double base)
    {
        return rotated_offset_x(p.x, 0, -side, base);
    }
    static double point_y(const EnemyPart& p, double side, double base)
    {
        return rotated_offset_y(p.y + p.hit_offset_y, 0, -side, base);
    }
    // The front-arc aim from the point while the flyer faces left, the robot
    // in front: the aim at the robot's target point, clamped into 384-768
    // (the robot stands still, so the aim leads it by nothing).
    static double front_arc_aim_from(const EnemyPart& p, double side, double base)
    {
        short aim = angle_to_point(point_x(p, side, base), point_y(p, side, base), player_target_x(),
                                   player_target_y());
        return clamp_angle_to_arc(384, 768, 0, aim);
    }
};
