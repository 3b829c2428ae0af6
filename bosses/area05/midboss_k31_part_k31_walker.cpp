// The area-5 mid-boss: the walker that keeps its distance and leaps over the
// robot at the end of stages 1-3, carrying an arm weapon and a gun drawn at
// random when it appears.
#include "bosses/area05/midboss_loadout.h"
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr WalkerLauncherPiece on_shoulder(short index, int frame, int kind)
{
    return {index, frame, -1, 0, -16, false, false, kind};
}

}  // namespace

// The fields in the order of WalkerMidboss.
const WalkerMidboss area5_midboss = {
    7000,
    {{18, 0, -24}, {12, 0, 5}, {14, 0, 33}},
    12, 32, 47,     // box
    9, 37,          // hip, foot
    3, 11, 100,     // jump flame
    2.4, 5.6, 4.8,  // walk, rise, leap
    48.0, 48,       // the wreck keeps its rough radius and lands that far down
    0,              // no liquid line hurts it
    {15, 16, 6, 10, 2},  // bones, leg bend
    28, 1,          // gun interval, no tutorial stage in this area
    {},             // the guns are area 5's own
    {{3, 4}, {5, 6}, {3, 4}},
    {
        {on_shoulder(3, 0, 32), no_launcher_piece, no_launcher_piece},
        // the barrels sit before their base in the list
        {on_shoulder(5, 8, 32), {3, 9, 5, -7, -5, true, false, 32}, {4, 9, 5, -7, 5, true, false, 32}},
        // the blank mount is the weapon the body waits for; the double
        // shooter fires while the body walks on
        {on_shoulder(3, 10, 32), on_shoulder(area5_double_shooter_index, 0, 33), no_launcher_piece},
    },
    {area5_scatter_gun_frame, area5_beam_gun_frame, area5_single_gun_frame},
};

EnemyPart* area5_gun_partner(const Enemy& boss)
{
    const EnemyPart* holder = midboss_holder(boss);
    if (!holder) return nullptr;
    if (holder->interval == area5_double_shooter_type) return listed_part(boss, 1, area5_double_shooter_index);
    return listed_part(boss, 1, holder->work_i[0]);
}

EnemyPart* area5_waited_weapon(const Enemy& boss)
{
    const EnemyPart* holder = midboss_holder(boss);
    return holder ? listed_part(boss, 1, holder->work_i[0]) : nullptr;
}

void update_midboss_k31_area5(Enemy& e) { update_walker_midboss(e, area5_midboss); }

void update_midboss_part_k31_area5(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.frame >= area5_scatter_gun_frame && p.frame <= area5_single_gun_frame) update_area5_midboss_gun(p);
    else update_walker_midboss_part(p, area5_midboss);
}
