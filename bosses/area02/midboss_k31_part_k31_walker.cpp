// The area-2 mid-boss: the area-1 walker grown heavier, with its own arm-gun
// patterns and three launchers of its own, and hurt by the liquid line.
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"

namespace {

constexpr WalkerLauncherPiece on_shoulder(short index, int frame) { return {index, frame, -1, 0, -16, false, false}; }

// The fields in the order of WalkerMidboss.
const WalkerMidboss area2_midboss = {
    5500,
    {{14, 0, -27}, {15, 0, 0}, {16, 0, 30}},
    12, 32, 47,     // box
    9, 37,          // hip, foot
    3, 11, 100,     // jump flame
    2.4, 5.6, 4.8,  // walk, rise, leap
    48.0, 48,       // the wreck keeps its rough radius and lands that far down
    1,              // the liquid line hurts it
    {15, 16, 6, 10, 2},  // bones, leg bend
    45, 1,          // arm gun interval, no tutorial stage in this area
    {
        {13, 1, 1, 2, 6, 3, 3.4, 97, 35, 13, 6.0},
        {15, 1, 12, 13, 1, 3, 4.1, 21, 37, 15, 6.0},
        {13, 1, 1, 2, 1, 19, 4.1, 21, 39, 13, 10.0},
    },
    {{3, 4}, {5, 6}, {3, 4}},
    {
        {on_shoulder(3, 0), no_launcher_piece, no_launcher_piece},
        // the barrels sit before their mount in the list
        {on_shoulder(5, 8), {3, 9, 5, -7, -5, true, false}, {4, 9, 5, -7, 5, true, false}},
        // the shell launcher has no picture; the piece after the arm gun shows it
        {on_shoulder(3, 11), {5, 10, 3, 0, 0, false, true}, no_launcher_piece},
    },
};

}  // namespace

void update_midboss_k31_area2(Enemy& e) { update_walker_midboss(e, area2_midboss); }

void update_midboss_part_k31_area2(EnemyPart& p) { update_walker_midboss_part(p, area2_midboss); }
