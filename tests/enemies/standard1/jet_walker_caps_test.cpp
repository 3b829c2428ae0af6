// A jet walker's flight caps by kind: chasing (phase 2) it heads for the
// point 1.5 x 144 = 216 px beyond the robot's aim point at the aim point's
// height and wants its chase cap (kinds 0, 4, 5: 2.4, 2.1, 1.8); flying to
// its landing column (phase 3) it wants its landing cap (2.8, 2.4, 2.1). On
// its heading it gains cap / 32 a frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

struct CapRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    short phase;
    double cap;
};

const CapRow cap_rows[] = {
    {"Kind0Chase", 0, update_enemy_k00_std1, 2, 2.4},   {"Kind4Chase", 4, update_enemy_k04_std1, 2, 2.1},
    {"Kind5Chase", 5, update_enemy_k05_std1, 2, 1.8},   {"Kind0Landing", 0, update_enemy_k00_std1, 3, 2.8},
    {"Kind4Landing", 4, update_enemy_k04_std1, 3, 2.4}, {"Kind5Landing", 5, update_enemy_k05_std1, 3, 2.1},
};

constexpr double robot_x = 150;

class JetWalkerCaps : public StandardKindWorld, public ::testing::WithParamInterface<CapRow> {};

TEST_P(JetWalkerCaps, WantsItsKindsCapOnItsHeading)
{
    const CapRow& r = GetParam();
    Enemy& e = spawn_kind(r.kind, 300, spawn_y);
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (EnemyPart& p : enemy_part_table)
        if (p.owner == &e) p.phase = 0;
    player.player_x = robot_x;
    e.phase = r.phase;
    e.airborne = 1;
    e.counter = 0;
    e.spawn_value = 0;
    e.work_d4 = 1.0;
    double heading;
    if (r.phase == 2) {
        // straight above its chase point (366, 112): the aim reads 255
        e.x = robot_x + 216;
        e.y = 12;
        heading = 255;
    } else {
        // straight below its landing point (300, 112); a zero x distance
        // counts as 0.0001, so straight up reads 769
        e.target_x = 300;
        e.x = 300;
        e.y = 152;
        heading = 769;
    }
    e.heading = heading;
    r.member(e);
    player.player_x = 224;
    EXPECT_DOUBLE_EQ(e.work_d2, r.cap);
    EXPECT_DOUBLE_EQ(e.heading, heading);
    EXPECT_NEAR(e.work_d4, 1.0 + r.cap / 32, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerCaps, ::testing::ValuesIn(cap_rows),
                         [](const ::testing::TestParamInfo<CapRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// At the map top (y 0 or above) and climbing, a chasing jet walker turns by
// 4.8 and then 32 more toward its aim and wants to stop; just below the top
// it turns by 4.8 and wants the falloff of its cap (kind 0: 2.4, a step of
// 0.075): from heading 700 the aim 255 is 440.2 off after the turn.
TEST_F(StandardKindWorld, AChasingJetWalkerAtTheMapTopTurnsHardAndStops)
{
    struct Row {
        double y;
        double heading_then;
        double speed_then;
    } const rows[] = {
        {0, 700 - 4.8 - 32, 0.3 - 0.075},
        {-3, 700 - 4.8 - 32, 0.3 - 0.075},
        {0.5, 700 - 4.8, (516 - 440.2) * 2.4 / 516},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        Enemy& e = spawn_kind(0, 300, spawn_y);
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == &e) p.phase = 0;
        player.player_x = 150;
        e.phase = 2;
        e.airborne = 1;
        e.counter = 0;
        e.spawn_value = 0;
        e.x = 150 + 216;
        e.y = r.y;
        e.heading = 700;
        e.work_d4 = 0.3;
        update_enemy_k00_std1(e);
        player.player_x = 224;
        EXPECT_NEAR(e.heading, r.heading_then, 1e-9);
        EXPECT_NEAR(e.work_d4, r.speed_then, 1e-12);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A jet walker's tank: in flight it creeps toward full (800) by 1 a frame
// from either side; on the ground it drains by 8 toward 0.
TEST_F(StandardKindWorld, AJetWalkersTankCreepsTowardFullInFlightAndDrainsOnTheGround)
{
    struct Row {
        bool flying;
        int fuel, fuel_then;
    } const rows[] = {{true, 799, 800}, {true, 800, 800}, {true, 805, 804}, {false, 20, 12}, {false, 5, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.flying << " " << r.fuel);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        Enemy& e = spawn_kind(0, 300, spawn_y);
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) update_enemy_k00_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == &e) p.phase = 0;
        if (r.flying) {
            std::memset(tile_collision, 0, sizeof tile_collision);
            e.phase = 2;
            e.airborne = 1;
            e.y = 40;
            e.heading = 255;
            e.work_d4 = 1.0;
        }
        e.counter = 0;
        e.spawn_value = r.fuel;
        update_enemy_k00_std1(e);
        EXPECT_EQ(e.airborne, r.flying ? 1 : 0);
        EXPECT_EQ(e.spawn_value, r.fuel_then);
        remove_enemy(e);
    }
}

}  // namespace
