// The swinging leg of the area flyers.
#include "parts/shared/flyer_leg.h"

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/shared/part_routines.h"

void swing_flyer_leg(EnemyPart& p, const FlyerLeg& leg)
{
    if (p.state == 1) {
        p.rough_radius = leg.rough_radius;
        p.hit_radius[0] = leg.hit_radius;
        p.hit_x[0] = 0;
        p.hit_y[0] = 0;
        p.collision_class = 2;
        p.damage_mode = 0;
    }
    // Each segment's ends come from its frame's triple; child index 2 lets the frame-2 segment
    // place part 2 of list 1 a quarter turn on from itself.
    aim_part_in_cone(*p.owner, p, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, 2, 1.0);
}
