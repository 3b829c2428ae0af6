// The area-2 twin bosses: two heavy walkers that leap in from beyond both
// map edges, stand and shoot, and from time to time jump over to flank the
// robot. Twin 0 carries a bomb bay and a spread gun, twin 1 a three-barrel
// mount and a gatling.
#include "bosses/area02/boss_twin_layout.h"
#include "bosses/boss_members.h"
#include "core/effects/explosions.h"
#include "parts/shared/listed_parts.h"

using namespace twins;

namespace {

void blast_huge(short layer, double x, double y) { explode_huge(layer, x, y); }

void blast_big_plain(short layer, double x, double y) { explode_big(layer, x, y, 0, 0); }

void add_front_weapons(Enemy& e, int r, int k)
{
    if (r == 1) {
        attach_enemy_part(mount_index, k + 1, 0, &e, nullptr, mount_frame, 0, -21);
        EnemyPart* mount = listed_part(e, 1, mount_index);
        add_listed_part(e, 2, upper_barrel_index, k + 1, -8, -8, 0, mount, outer_barrel_frame);
        add_listed_part(e, 2, lower_barrel_index, k + 1, -8, 8, 0, mount, outer_barrel_frame);
        add_listed_part(e, 2, middle_barrel_index, k + 1, -8, 0, 0, mount, middle_barrel_frame);
        attach_enemy_part(gatling_index, k, 0, &e, nullptr, gatling_first_frame, 0, -21);
    } else {
        attach_enemy_part(bomb_bay_index, k + 1, 0, &e, nullptr, 0, 0, -21);
        attach_enemy_part(spread_gun_index, k, 0, &e, nullptr, spread_gun_frame, 0, -21);
    }
}

// the box is 32 wide each way, 43 up and 62 down; solid enemies do not stop a jump
const WalkerTwin twin = {
    7800,
    {{26, 0, -28}, {22, 0, 0}, {22, 3, 39}},
    {32, 43, 62, 4.4, 4, 2, 32, false},
    {bomb_bay_index, mount_index},
    {spread_gun_index, gatling_index},
    blast_huge,
    blast_big_plain,
    nullptr,
    add_front_weapons,
};

}  // namespace

void update_boss_k31_area2(Enemy& e) { update_walker_twin(e, twin); }
