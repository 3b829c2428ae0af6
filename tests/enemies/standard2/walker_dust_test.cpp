// The second set's walkers (kinds 0-2) kick up one landing-dust effect
// (kind 17, layer 2) at their feet, (x, y + box bottom), as a turn begins,
// from either side: looking left (0) or right (255).
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/world/enemy_part.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct DustCase {
    const char* name;
    int kind;
    int column;          // of its floor cell; the robot stands at 224
    double robot_then;   // where the robot goes to start the turn
    short facing_before, facing_after;
    double box_bottom;
};

const DustCase dust_cases[] = {
    {"Walker0FromLeft", 0, 20, 420, 0, 32, 16},   {"Walker0FromRight", 0, 8, 20, 255, 223, 16},
    {"Walker1FromRight", 1, 8, 20, 255, 223, 24}, {"Walker2FromLeft", 2, 20, 420, 0, 32, 24},
};

class WalkerDust : public SecondSetFlyerWorld, public ::testing::WithParamInterface<DustCase> {
protected:
    static int dust_in_layer_2()
    {
        int n = 0;
        for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i)
            n += effect_table[i].state != 0 && effect_table[i].kind == 17;
        return n;
    }
};

TEST_P(WalkerDust, KicksUpDustAtItsFeetAsATurnBegins)
{
    const DustCase& c = GetParam();
    Enemy& e = *spawn_enemy(standard_id_base + c.kind, 0, c.column * 16 + 8, (floor_row - 1) * 16 + 8, c.column,
                            floor_row - 1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    EnemyPart& gun = enemy_part_table[e.part_list_1[3]];
    gun.phase = 0;
    gun.countdown = -100000;
    update_enemy(e, 0);
    ASSERT_EQ(e.facing, c.facing_before);
    int dust = dust_in_layer_2();
    player.player_x = c.robot_then;
    update_enemy(e, 0);
    ASSERT_EQ(e.facing, c.facing_after);
    EXPECT_EQ(dust_in_layer_2(), dust + 1);
    EXPECT_DOUBLE_EQ(e.box_bottom, c.box_bottom);
    int at_feet = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& f = effect_table[i];
        at_feet += f.state != 0 && f.kind == 17 && f.x == e.x && f.y == e.y + c.box_bottom;
    }
    EXPECT_EQ(at_feet, 1);
    update_enemy(e, 0);
    EXPECT_EQ(dust_in_layer_2(), dust + 1);   // only as the turn begins
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerDust, ::testing::ValuesIn(dust_cases),
                         [](const ::testing::TestParamInfo<DustCase>& i) { return std::string(i.param.name); });

}  // namespace
