// What each area-3 boss member that flies with the circle move does when it
// meets a wall: every one of them flies on along its heading mirrored off
// the wall (a side wall at 768 turns 600 into 936, a floor at 0 turns 300
// into 724), never along the wall's own angle. The gun carrier also keeps
// that heading as its body angle, halves its speed (2.4 to 1.2), is stunned
// for 64 frames and ends its drift leg.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/area03/midboss_and_boss_drift_and_charge.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

enum class Member { carrier, core, gunner };

struct WallCase {
    const char* name;
    Member member;
    bool side_wall;        // a solid column left of the body, else a solid floor under it
    double heading_in;
    double heading_out;
};

constexpr int wall_column = 10;   // x 160-175
constexpr int floor_row = 20;     // y 320-335

const WallCase wall_cases[] = {
    {"CarrierIntoASideWall", Member::carrier, true, 600, 936},
    {"CarrierOntoAFloor", Member::carrier, false, 300, 724},
    {"CoreIntoASideWall", Member::core, true, 600, 936},
    {"CoreOntoAFloor", Member::core, false, 300, 724},
    {"GunnerIntoASideWall", Member::gunner, true, 600, 936},
    {"GunnerOntoAFloor", Member::gunner, false, 300, 724},
};

class AreaThreeWallContact : public OppositionTest, public ::testing::WithParamInterface<WallCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static void build_wall(bool side_wall)
    {
        if (side_wall) {
            for (int r = 0; r < map_height; ++r) tile_collision[r][wall_column] = 1;
        } else {
            for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        }
    }
    // The body put 1 px clear of the wall: the frame's move carries it in.
    static void put_by_the_wall(Enemy& e, bool side_wall, double half_width, double bottom)
    {
        if (side_wall) {
            e.x = (wall_column + 1) * 16 + 1 + half_width;
            e.y = 200;
        } else {
            e.x = 300;
            e.y = floor_row * 16 - 1 - bottom;
        }
    }
};

TEST_P(AreaThreeWallContact, FliesOnAlongTheHeadingMirroredOffTheWall)
{
    const WallCase& c = GetParam();
    Enemy* e = nullptr;
    switch (c.member) {
    case Member::carrier:
        stage_id = 9;
        e = spawn_enemy(64 + 31, 0, 320, 200, -1, -1, 0, 0, 0, 0, 0);
        break;
    case Member::core:
        stage_id = 12;
        e = spawn_enemy(162, 0, 320, 200, -1, -1, 0, 0, 0, 1000, 0);
        break;
    case Member::gunner:
        stage_id = 12;
        e = spawn_enemy(161, 0, 320, 200, -1, -1, 0, 0, 0, 0, 0);
        break;
    }
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    build_wall(c.side_wall);
    if (c.member == Member::gunner) {
        put_by_the_wall(*e, c.side_wall, 7, 7);
    } else {
        // drifting at the drift speed, on a long leg, not stunned
        bool carrier = c.member == Member::carrier;
        put_by_the_wall(*e, c.side_wall, carrier ? 45 : 32, carrier ? 45 : 32);
        e->spawn_value = 1;
        e->phase = 0;
        e->work_d2 = 0;
        e->work_d3 = 1000;
        e->work_d4 = 2.4;
    }
    if (c.member == Member::carrier) {
        // no volley slows it
        for (int list = 0; list < 2; ++list)
            for (int i = 0; i < 6; ++i) {
                short slot = list == 0 ? e->part_list_1[i] : e->part_list_2[i];
                if (slot >= 0) enemy_part_table[slot].phase = 0;
            }
    }
    e->heading = c.heading_in;
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
    if (c.member == Member::carrier) {
        EXPECT_EQ(e->heading_copy, c.heading_out) << "the body angle is the bounced heading too";
        EXPECT_DOUBLE_EQ(e->work_d4, 1.2);
        EXPECT_EQ(e->phase, 64);
        EXPECT_DOUBLE_EQ(e->work_d2, 1000 + 1) << "the drift leg ends";
    }
    if (c.member == Member::core) {
        EXPECT_DOUBLE_EQ(e->work_d4, 1.2);
        EXPECT_EQ(e->phase, 64);
        EXPECT_DOUBLE_EQ(e->work_d2, 1000 + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, AreaThreeWallContact, ::testing::ValuesIn(wall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The gun carrier (half width 45) at x 222 moving left at 2.4 on a long
// leg, the robot far off, a column of unbreakable tiles (durability 0, 10
// million hit points) at column 10 (x 160-175) from the map's top to its
// bottom: the move takes its leading probes (x 177) to 174.6, into the
// column. Charging or braking it rams with a hit of 20000, which breaks
// into any tile: each probe in the column takes 20000 off its tile and the
// carrier moves on to 219.6, unturned. Settling, drifting or aiming, the column is a wall: no damage,
// the carrier put back and stunned.
struct CarrierStepCase {
    const char* name;
    int step;
    bool smashes;
};

const CarrierStepCase carrier_step_cases[] = {
    {"Settling", drift_settling, false}, {"Drifting", drift_drifting, false}, {"Aiming", drift_aiming, false},
    {"Charging", drift_charging, true},  {"Braking", drift_braking, true},
};

constexpr int carrier_wall_column = 10;
constexpr int tile_hit_points = 10000000;

class AreaThreeCarrierSteps : public OppositionTest, public ::testing::WithParamInterface<CarrierStepCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        clear_tiles();
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
    }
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
    static long long damage_to_the_wall()
    {
        long long lost = 0;
        for (int r = 0; r < map_height; ++r) lost += tile_hit_points - tile_hp[r][carrier_wall_column];
        return lost;
    }
};

TEST_P(AreaThreeCarrierSteps, ChargingAndBrakingSmashThroughTilesWithAHitOf20000)
{
    const CarrierStepCase& c = GetParam();
    stage_id = 9;
    Enemy& e = *spawn_enemy(64 + 31, 0, 320, 200, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    for (int r = 0; r < map_height; ++r) {
        tile_collision[r][carrier_wall_column] = edge_bits_all;
        tile_durability[r][carrier_wall_column] = durability_unbreakable;
        tile_hp[r][carrier_wall_column] = tile_hit_points;
    }
    player.player_x = 1500;
    player.player_y = 200;
    // no volley slows it
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 6; ++i) {
            short slot = list == 0 ? e.part_list_1[i] : e.part_list_2[i];
            if (slot >= 0) enemy_part_table[slot].phase = 0;
        }
    e.x = 222;
    e.y = 200;
    e.spawn_value = c.step;
    e.phase = 0;
    e.heading = 512;
    e.work_d4 = 2.4;
    e.work_d2 = 0;
    e.work_d3 = 1000;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.spawn_value, c.step) << "the step holds for the frame";
    long long lost = damage_to_the_wall();
    if (c.smashes) {
        EXPECT_GT(lost, 0);
        EXPECT_EQ(lost % 20000, 0) << lost << ": every hit takes 20000";
        EXPECT_EQ(e.phase, 0) << "no bounce";
        EXPECT_DOUBLE_EQ(e.x, 222 - 2.4);
        EXPECT_DOUBLE_EQ(e.heading, 512);
    } else {
        EXPECT_EQ(lost, 0);
        EXPECT_EQ(e.phase, 64) << "bounced off the column";
        EXPECT_EQ(e.x, 222);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AreaThreeCarrierSteps, ::testing::ValuesIn(carrier_step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
