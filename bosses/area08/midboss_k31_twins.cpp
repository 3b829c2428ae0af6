// The extra area's mid-boss twins: the heavy walkers of area 2 again, each
// with an arm gun and a hatch for its escort drone on the back in place of
// area 2's launchers, and a gauge of their own.
#include "bosses/area08/midboss_twin_layout.h"
#include "bosses/boss_members.h"
#include "parts/shared/listed_parts.h"

using namespace twins;
using namespace twins::extra;

namespace {

constexpr int back_brightness = 192;

void add_hatch_cover(Enemy& e, int /*r*/, int /*k*/)
{
    // both twins carry the cover as kind 32
    if (EnemyPart* cover = add_listed_part(e, 1, hatch_cover_index, hatch_cover_kind, 0, -21, 0, nullptr, 0))
        cover->brightness = back_brightness;
}

void add_front_weapons(Enemy& e, int r, int k)
{
    attach_enemy_part(arm_gun_index, k, 0, &e, nullptr, left_arm_frame + r, 0, -21);
    attach_enemy_part(hatch_index, hatch_kind, 0, &e, nullptr, 0, 0, -21);
}

// the box is 32 wide each way, 43 up and 62 down; solid enemies do not stop
// a jump; a wall met in the leap tilts the body as in the rise
const WalkerTwin twin = {
    10000,
    {{30, 0, -18}, {23, 0, 39}, {0, 0, 0}},
    {32, 43, 62, 4.4, 4, 2, 32, false, true},
    {hatch_index, hatch_index},
    {arm_gun_index, arm_gun_index},
    blast_large,
    blast_medium_plain,
    add_hatch_cover,
    add_front_weapons,
};

}  // namespace

void update_midboss_k31_area8(Enemy& e) { update_walker_twin(e, twin); }
