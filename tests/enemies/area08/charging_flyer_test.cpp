// The move the extra area's spinner and chargers share, called straight on a
// bare record 2 px short of a breakable wall filling tile column 20
// (x 320-335), and their contact damage.
//
// Ramming, the saw takes 10000 off a tile at each of its probes that meets
// it (the box's two right corners both lie in row 6) and goes on through
// every tile that yields to it; an unbreakable tile holds and turns it.
// Hovering, it takes nothing off and a wall turns it.
// A wall met from the side mirrors the heading 32 about 768: 480. The turn
// halves the speed, but leaves it at least 0.8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/area08/charging_flyer.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int wall_column = 20;

class ChargingFlyer : public OppositionTest {
protected:
    void TearDown() override
    {
        clear_tiles();
        OppositionTest::TearDown();
    }
    static void clear_tiles()
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        std::memset(tile_hp, 0, sizeof tile_hp);
    }
    // A breakable wall (durability 50) whose every tile has `hp` hit points.
    static void build_wall(int hp, int durability = 50)
    {
        clear_tiles();
        for (int r = 0; r < map_height; ++r) {
            tile_collision[r][wall_column] = 1;
            tile_durability[r][wall_column] = durability;
            tile_hp[r][wall_column] = hp;
        }
    }
    static Enemy flyer(double speed)
    {
        Enemy e;
        e.state = enemy_live;
        e.x = 310;
        e.y = 104;
        e.vx = 4;
        e.vy = 0;
        e.heading = 32;
        e.heading_copy = 7;
        e.work_d4 = speed;
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 7;
        return e;
    }
};

struct RamCase {
    const char* name;
    bool ramming;
    int durability, tile_hp;
    // after
    bool goes_on;      // the frame goes on (a wall turned it)
    int hp_then;       // of the tile in front of its centre (row 6)
    bool tile_left;
    short heading;
    double x;
    double speed_then;
};

const RamCase ram_cases[] = {
    // two probes of 10000 break a tile of 20000 exactly; the saw passes on
    {"RammingCutsATileOfTwentyThousand", true, 50, 20000, false, 0, false, 32, 314, 3},
    // one more hit point is left standing, but the saw still passes on
    {"RammingLeavesOneOfTwentyThousandAndOne", true, 50, 20001, false, 1, true, 32, 314, 3},
    {"RammingLeavesTheRestOfAHardTile", true, 50, 30000, false, 10000, true, 32, 314, 3},
    // 10000 does not touch an unbreakable tile: it holds and turns the saw
    {"RammingTurnsOffAnUnbreakableWall", true, 0, 20000, true, 20000, true, 480, 310, 1.5},
    // hovering cuts nothing
    {"HoveringTurnsOffTheWall", false, 50, 10000, true, 10000, true, 480, 310, 1.5},
};

class ChargingFlyerRam : public ChargingFlyer, public ::testing::WithParamInterface<RamCase> {};

TEST_P(ChargingFlyerRam, CutsOrTurnsAtTheWall)
{
    const RamCase& c = GetParam();
    build_wall(c.tile_hp, c.durability);
    Enemy e = flyer(3);
    EXPECT_EQ(move_charging_flyer(e, c.ramming), c.goes_on);
    EXPECT_EQ(tile_hp[6][wall_column], c.hp_then);
    EXPECT_EQ(tile_collision[6][wall_column] != 0, c.tile_left);
    EXPECT_EQ(e.heading, c.heading);
    EXPECT_EQ(e.heading_copy, c.goes_on ? c.heading : 7);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_DOUBLE_EQ(e.work_d4, c.speed_then);
    EXPECT_EQ(e.state, enemy_live);
}

INSTANTIATE_TEST_SUITE_P(Table, ChargingFlyerRam, ::testing::ValuesIn(ram_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The halved speed is held at 0.8 or more: 1.6 halves to 0.8 on the dot.
TEST_F(ChargingFlyer, ATurnHalvesTheSpeedToNoLessThanPointEight)
{
    struct Row {
        double speed, then;
    } const rows[] = {{3, 1.5}, {1.6, 0.8}, {1.58, 0.8}, {1.62, 0.81}, {0.5, 0.8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.speed);
        build_wall(50);
        Enemy e = flyer(r.speed);
        EXPECT_TRUE(move_charging_flyer(e, false));
        EXPECT_DOUBLE_EQ(e.work_d4, r.then);
    }
}

// Buried in the terrain it is crushed: it dies and the frame goes on.
TEST_F(ChargingFlyer, ACrushKillsIt)
{
    clear_tiles();
    for (int r = 2; r <= 10; ++r)
        for (int col = 14; col <= 22; ++col) {
            tile_collision[r][col] = 1;
            tile_durability[r][col] = 0;
        }
    Enemy e = flyer(3);
    e.x = 314;
    EXPECT_TRUE(move_charging_flyer(e, false));
    EXPECT_EQ(e.state, enemy_dying);
}

// In open air the frame must end with the body moved and nothing turned.
TEST_F(ChargingFlyer, InOpenAirItMovesOnUnturned)
{
    clear_tiles();
    Enemy e = flyer(3);
    EXPECT_FALSE(move_charging_flyer(e, true));
    EXPECT_DOUBLE_EQ(e.x, 314);
    EXPECT_EQ(e.heading, 32);
    EXPECT_EQ(e.heading_copy, 7);
    EXPECT_DOUBLE_EQ(e.work_d4, 3);
    EXPECT_EQ(e.state, enemy_live);
}

// Class 4 (45) while ramming and not just bounced off the robot (a contact
// cooldown of 0 or less), else class 0 (1).
TEST_F(ChargingFlyer, RammingWithoutACooldownHitsAsClassFour)
{
    struct Row {
        bool ramming;
        double cooldown;
        int damage;
    } const rows[] = {{true, 0, 45}, {true, -1, 45}, {true, 0.5, 1}, {true, 1, 1}, {false, 0, 1}, {false, 1, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.ramming << " " << r.cooldown);
        Enemy e = flyer(3);
        e.contact_cooldown = r.cooldown;
        e.contact_damage = -7;
        set_ramming_contact_damage(e, r.ramming);
        EXPECT_EQ(e.contact_damage, r.damage);
    }
}

// The distance from the body to the robot's aim point.
TEST_F(ChargingFlyer, MeasuresTheStraightDistanceToTheAimPoint)
{
    Enemy e = flyer(3);
    e.x = player_target_x() + 30;
    e.y = player_target_y() - 40;
    EXPECT_DOUBLE_EQ(distance_to_aim_point(e), 50);
}

}  // namespace

namespace {

// A hittable solid block (box 16, 8, 8) whose left side, widened by the
// flyer's box 8, is at 312: the move from 310 toward 314 meets it. Hovering
// (slide mode, no damage) the flyer is put against that side and turns off
// it like off a wall (480), the block unhurt; ramming (break mode, 10000)
// it is stopped dead, crushed, after hitting the block for 10000.
TEST_F(ChargingFlyer, MeetsASolidEnemyAsItsModeSays)
{
    struct Row {
        bool ramming;
        double x;
        short heading;
        short state;
        int block_hp;
    } const rows[] = {{false, 312, 480, enemy_live, 20000}, {true, 310, 32, enemy_dying, 10000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.ramming);
        clear_tiles();
        for (short& s : solid_enemy_list) s = -1;
        solid_enemy_count = 0;
        Enemy& b = live_enemy(336, 104, 20000);
        b.awake = 1;
        b.box_half_width = 16;
        b.box_top = 8;
        b.box_bottom = 8;
        b.target_x = b.x;
        b.target_y = b.y;
        register_solid_enemy(b);
        ASSERT_EQ(b.solid, 2);
        Enemy e = flyer(3);
        EXPECT_TRUE(move_charging_flyer(e, r.ramming));
        EXPECT_DOUBLE_EQ(e.x, r.x);
        EXPECT_EQ(e.state, r.state);
        EXPECT_EQ(b.hp, r.block_hp);
        if (!r.ramming) {
            EXPECT_EQ(e.heading, r.heading);
            EXPECT_DOUBLE_EQ(e.work_d4, 1.5);
        }
        remove_enemy(b);
        for (short& s : solid_enemy_list) s = -1;
        solid_enemy_count = 0;
    }
}

}  // namespace
