// The area-1 mid-boss: the walker that closes stages 1-3 and the tutorial's
// mid-boss stage, with a shoulder launcher over its arm gun.
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"

namespace {

constexpr WalkerLauncherPiece shoulder(int frame) { return {3, frame, -1, 19, -23, false, false}; }

// The fields in the order of WalkerMidboss.
const WalkerMidboss area1_midboss = {
    2800,
    {{15, 0, -20}, {11, 0, 0}, {16, 0, 23}},
    12, 28, 39,     // box
    8, 32,          // hip, foot
    0, 0, 90,       // jump flame
    2.0, 4.8, 4.0,  // walk, rise, leap
    8.0, 8,         // the wreck's rough radius and landing margin
    0,              // no liquid damage
    {12, 12, 5, 9, 2},  // bones, leg bend
    24, 16,         // arm gun interval, tutorial factor
    {
        {6, 1, 1, 2, 6, 1, 3.4, 49, 26, 6, 6.0},
        {12, 1, 12, 13, 1, 1, 4.1, 21, 32, 12, 6.0},
        {8, 1, 1, 2, 1, 4, 5.6, 0, 31, 8, 8.0},
    },
    {{3, 4}, {3, 4}, {3, 4}},
    {
        {shoulder(0), no_launcher_piece, no_launcher_piece},
        {shoulder(1), no_launcher_piece, no_launcher_piece},
        // the extra piece runs the slow-shell code but nothing fires it
        {shoulder(2), {5, 10, 3, 0, 0, false, true}, no_launcher_piece},
    },
};

}  // namespace

void update_midboss_k31_area1(Enemy& e) { update_walker_midboss(e, area1_midboss); }

void update_midboss_part_k31_area1(EnemyPart& p) { update_walker_midboss_part(p, area1_midboss); }
