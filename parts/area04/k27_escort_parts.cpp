// Part kind 27 of areas 4 and 5: the escort flyer's three-segment leg and its
// beam gun (parts/shared/escort_beam_gun.h). Frames 5 and above are the area
// set pieces' own parts.
#include "core/world/enemy_part.h"
#include "parts/part_members.h"
#include "parts/shared/escort_beam_gun.h"
#include "parts/shared/flyer_leg.h"

namespace {

constexpr int first_set_piece_frame = 5;
constexpr int first_gun_frame = 3;
constexpr FlyerLeg escort_leg = {32, 9};

}  // namespace

void update_part_k27_area4(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.frame >= first_set_piece_frame) {
        update_part_k27_area1(p);
        return;
    }
    if (p.frame < first_gun_frame) {
        swing_flyer_leg(p, escort_leg);
        return;
    }
    update_escort_beam_gun(p, true);
}
