// What a bubble's move does to what it meets. A bubble (kind 22) and the
// drone still in its bubble (kind 27) move with no damage and meet hittable
// solid enemies as well as walls: they bounce off either and harm neither
// (no tile loses hit points, no dust flies, no enemy is hit). The hatched
// drone moves with its contact damage, 11 x 3 + 1 = 34, and dies on the
// first contact, having hit what it rammed.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "area6_world.h"

namespace {

constexpr int ceiling_row = 4;   // y 64-79
constexpr double block_x = 200, block_y = 60;
constexpr int block_hp = 50;

struct BubbleKind {
    const char* name;
    int id;
};

const BubbleKind bubble_kinds[] = {{"Bubble", 86}, {"BubbleDrone", 91}};

class BubbleMoveContacts : public Area6World, public ::testing::WithParamInterface<BubbleKind> {
protected:
    // A bubble set up at (200, y), going straight up without wobble: its
    // wanted point is 1.92 above it.
    static Enemy& straight_up_bubble(int id, double y)
    {
        Enemy& e = *spawn_enemy(id, 0, 200, y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        e.heading = 768;
        e.target_y = 0;
        return e;
    }
    // A hittable solid block of box 16, 8, 8 at (200, 60): its underside,
    // widened by a body of box 6, is at y 60 + 8 + 6 = 74.
    Enemy& solid_block()
    {
        Enemy& b = lone_solid_block(block_x, block_y, block_hp, 16);
        EXPECT_EQ(b.solid, 2);
        EXPECT_GT(b.collision_class, 0);
        return b;
    }
    static int live_effects()
    {
        return live_in(effect_table, [](const Effect&) { return true; });
    }
};

// A ceiling of breakable tiles (durability 1, 5 hit points): the bubble at y
// 87 reaches it (top edge 81 - 1.92 = 79.08) and bounces (heading 769 about
// the ceiling: 255), leaving every tile whole and raising no dust.
TEST_P(BubbleMoveContacts, BouncesOffABreakableCeilingWithoutHarmingIt)
{
    for (int c = 0; c < map_width; ++c) {
        tile_collision[ceiling_row][c] = 1;
        tile_durability[ceiling_row][c] = 1;
        tile_hp[ceiling_row][c] = 5;
    }
    Enemy& e = straight_up_bubble(GetParam().id, 87);
    ASSERT_EQ(e.state, enemy_live);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, 255);
    for (int c = 10; c < 16; ++c) {
        EXPECT_EQ(tile_hp[ceiling_row][c], 5) << c;
        EXPECT_EQ(tile_collision[ceiling_row][c], 1) << c;
    }
    EXPECT_EQ(live_effects(), 0);
}

// The same bounce off a plain (unbreakable) ceiling raises no dust either.
TEST_P(BubbleMoveContacts, BouncesOffAPlainCeilingWithoutDust)
{
    for (int c = 0; c < map_width; ++c) tile_collision[ceiling_row][c] = 1;
    Enemy& e = straight_up_bubble(GetParam().id, 87);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, 255);
    EXPECT_EQ(live_effects(), 0);
}

// A hittable solid block above: from y 75.5 the wanted point 73.58 is inside
// its widened box; coming from below it the bubble is pushed back to its
// underside (y 74), a floor-or-ceiling contact: heading 769 comes out as 255.
// The block keeps its 50 hit points and its flash.
TEST_P(BubbleMoveContacts, BouncesOffAHittableSolidEnemyWithoutHittingIt)
{
    Enemy& b = solid_block();
    Enemy& e = straight_up_bubble(GetParam().id, 75.5);
    ASSERT_EQ(e.state, enemy_live);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.heading, 255);
    EXPECT_DOUBLE_EQ(e.y, 74);
    EXPECT_DOUBLE_EQ(e.work_d1, 74);   // the wanted point starts over where it stands
    EXPECT_EQ(b.hp, block_hp);
    EXPECT_EQ(b.flash, 0);
    EXPECT_EQ(b.state, enemy_live);
}

INSTANTIATE_TEST_SUITE_P(Area6, BubbleMoveContacts, ::testing::ValuesIn(bubble_kinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The hatched drone dashing up into the block hits it for 34 and dies.
TEST_F(Area6World, HatchedDroneRamsASolidEnemyWithItsContactDamage)
{
    Enemy& b = lone_solid_block(block_x, block_y, block_hp, 16);
    ASSERT_EQ(b.solid, 2);
    Enemy& e = *spawn_enemy(91, 0, 200, 75.5, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.phase = 12;
    e.heading = 768;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(b.hp, block_hp - 34);
    for (short& s : solid_enemy_list) s = -1;
    solid_enemy_count = 0;
}

}  // namespace
