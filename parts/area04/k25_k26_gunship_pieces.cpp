// The hull piece and the leg of the area-4 gunships.
#include "parts/area04/k25_k26_gunship_pieces.h"

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

void update_gunship_fixed_piece(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
    }
    // no step of its own for state 3: it stays until its owner is freed
    if (p.state != 2) return;
    p.facing = p.owner->facing;
    place_part_on_owner(p);
}

void update_gunship_leg(EnemyPart& p, double rough_radius)
{
    constexpr int frame_shift = gunship_first_leg_frame;
    if (p.state == 1) p.rough_radius = rough_radius;
    // the segments swing as the first frames of the shared leg swing
    p.frame -= frame_shift;
    aim_part_in_cone(*p.owner, p, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, 2, 1.0);
    p.frame += frame_shift;
}
