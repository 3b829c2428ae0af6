// The roller's move crushes what it rolls into with damage 10000, sliding
// along solid enemies (hittable ones too) and stopping at walls: a block or
// a tile with 10000 hit points or fewer goes, one with more is left with the
// rest.
#include <gtest/gtest.h>

#include <string>

#include "area4_world.h"

namespace {

// Launched facing right (cell row 255) with 100 hit points, its first
// frame's roll is 0.24.
Enemy& roller_at(double x) { return *spawn_enemy(217, 0, x, 150, -1, 255, 8, 0, 0, 100, 0); }

struct CrushCase {
    const char* name;
    int hp;
    bool destroyed;
    int hp_left;
};

void PrintTo(const CrushCase& c, std::ostream* os) { *os << c.name; }

const CrushCase crush_cases[] = {
    {"TenThousand", 10000, true, 0},
    {"OneMore", 10001, false, 1},
};

class RollerCrush : public Area4World, public ::testing::WithParamInterface<CrushCase> {};

// A hittable solid block (box 16, 8, 8) whose left side, widened by the
// roller's box 8, is at 100.1: the roll from 100 to 100.24 goes into it and
// the roller is pushed back onto that side, hitting the block for 10000.
TEST_P(RollerCrush, CrushesASolidEnemyItRollsInto)
{
    const CrushCase& c = GetParam();
    Enemy& e = roller_at(100);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    const double block_x = 124.1;
    Enemy& b = lone_solid_block(block_x, 150, c.hp, 16);
    ASSERT_EQ(b.solid, 2);
    ASSERT_GT(b.collision_class, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, block_x - 16 - 8);
    EXPECT_EQ(e.work_i1, 0);   // it moved: not stuck
    EXPECT_EQ(b.hp, c.hp_left);
    EXPECT_EQ(b.state, c.destroyed ? enemy_dying : enemy_live);
}

// A breakable tile (durability 1) in column 7 (x 112-127), row 8: from
// 103.9 the roll to 104.14 puts the roller's front at 112.14, inside it. The
// wall stops the roller where it was (one stuck frame) and takes the damage.
TEST_P(RollerCrush, CrushesABreakableTileItRollsInto)
{
    const CrushCase& c = GetParam();
    tile_collision[8][7] = 1;
    tile_durability[8][7] = 1;
    tile_hp[8][7] = c.hp;
    Enemy& e = roller_at(103.9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, 103.9);
    EXPECT_EQ(e.work_i1, 1);
    EXPECT_EQ(tile_collision[8][7] != 0, !c.destroyed);
    if (!c.destroyed) {
        EXPECT_EQ(tile_hp[8][7], c.hp_left);
    }
}

// A plain tile (durability 0) is no weaker for being met with its edge: the
// same tile in row 8 stops it even though the roller's centre (y 150) is 14
// below the tile's (136); 10000 does not break it.
TEST_F(Area4World, RollerStopsAtAPlainTileItMeetsWithItsUpperHalf)
{
    tile_collision[8][7] = 1;
    Enemy& e = roller_at(103.9);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.x, 103.9);
    EXPECT_EQ(e.work_i1, 1);
    EXPECT_EQ(tile_collision[8][7], 1);
    tile_collision[8][7] = 0;
}

// A ceiling met exactly at the box's top (y 152, top 144, the plain tiles
// of row 8 ending at 144) holds the roller where it was frame after frame,
// but the contact reports angle 0 (the probe came from above the ground):
// no stuck frame, so it never ends there.
TEST_F(Area4World, RollerHeldUnderACeilingAtItsTopIsNotStuck)
{
    constexpr double y = 152;
    for (int col = 0; col < 20; ++col) tile_collision[8][col] = 1;
    Enemy& e = *spawn_enemy(217, 0, 100, y, -1, 255, 8, 0, 0, 100, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_live);
        EXPECT_DOUBLE_EQ(e.x, 100);
        EXPECT_EQ(e.y, y);
        EXPECT_EQ(e.work_i1, 0);
    }
    for (int col = 0; col < 20; ++col) tile_collision[8][col] = 0;
}

INSTANTIATE_TEST_SUITE_P(Area4, RollerCrush, ::testing::ValuesIn(crush_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// When its activity counter equals its interval (24 on NORMAL) it fires two
// bullets of kind 18, upper half of the pool first, 7 px ahead of its
// centre on the side it faces (x + 7 facing 0, x - 7 facing 255), speed
// 1.8, parameter 0, margin 64, spawn value 0: one at heading - 256, one at
// heading + 256.
// A count short of the interval fires nothing.
TEST_F(Area4World, RollerFiresFromItsMuzzleOnItsInterval)
{
    struct Case {
        short facing;   // the launcher's facing, passed as the cell row
        double muzzle;
        short heading;
    };
    const Case cases[] = {{0, 7, 512}, {255, -7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        Enemy& e = *spawn_enemy(217, 0, 200, 150, -1, c.facing, 8, 0, 0, 100, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.spawn_value, 24);
        e.counter = 23;
        update_enemy(e, 0);
        EXPECT_EQ(live_bullets(), 0);
        ASSERT_EQ(e.counter, 24);
        const double x = e.x, y = e.y;
        update_enemy(e, 0);
        ASSERT_EQ(live_bullets_of_kind(18), 2);
        int ups = 0, downs = 0;
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0) continue;
            EXPECT_GE(s, enemy_bullet_half);
            EXPECT_DOUBLE_EQ(b.x, x + c.muzzle);
            EXPECT_DOUBLE_EQ(b.y, y);
            EXPECT_DOUBLE_EQ(b.spawn_speed, 1.8);
            EXPECT_EQ(b.param, 0);
            EXPECT_DOUBLE_EQ(b.view_margin, 64);
            EXPECT_DOUBLE_EQ(b.spawn_value, 0);
            ups += b.angle == (c.heading + 1024 - 256) % 1024;
            downs += b.angle == (c.heading + 256) % 1024;
        }
        EXPECT_EQ(ups, 1);
        EXPECT_EQ(downs, 1);
        EXPECT_EQ(e.counter, 1);   // started over, then this frame's count
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The roller is gone once its screen x (truncated toward 0) is beyond
// -80 or 448 + 80, its margins, and not on them. Rolling left (facing 0)
// or right (255) at 0.24 on its first frame.
TEST_F(Area4World, RollerLeavesOnlyPastItsMargins)
{
    struct Case {
        short facing;
        double x;        // before the frame's 0.24
        bool gone;
    };
    const Case cases[] = {
        {0, -79.9, false},   // -80.14: -80 on screen
        {0, -80.9, true},    // -81.14
        {255, 528.5, false}, // 528.74: 528
        {255, 528.8, true},  // 529.04
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = *spawn_enemy(217, 0, 300, 150, -1, c.facing, 8, 0, 0, 100, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.x = c.x;
        update_enemy(e, 0);
        EXPECT_EQ(e.state == enemy_free, c.gone);
        remove_enemy(e);
    }
}

}  // namespace
