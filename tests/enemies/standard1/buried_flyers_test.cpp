// A flying body buried in solid ground is crushed by its move: it dies
// (state 3) on that frame, whatever phase of its flight it is in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

// flags are the spawn flags; member is the kind's own update, called directly; phase is the flight
// phase forced just before the crushing frame.
struct BuriedRow {
    const char* name;
    int kind;
    short flags;
    void (*member)(Enemy&);
    short phase;
};

const BuriedRow buried_rows[] = {
    {"Kind0Rising", 0, 0, update_enemy_k00_std1, 1},     {"Kind0Chasing", 0, 0, update_enemy_k00_std1, 2},
    {"Kind0ToLanding", 0, 0, update_enemy_k00_std1, 3},  {"Kind4Chasing", 4, 0, update_enemy_k04_std1, 2},
    {"Kind5Chasing", 5, 0, update_enemy_k05_std1, 2},    {"Kind7", 7, 0, update_enemy_k07_std1, 0},
    {"Kind8", 8, 0, update_enemy_k08_std1, 0},           {"Kind11Rising", 11, 0, update_enemy_k11_std1, 1},
    {"Kind11Crossing", 11, 0, update_enemy_k11_std1, 3}, {"Kind12Flier", 12, 9, update_enemy_k12_std1, 1},
    {"Kind13", 13, 0, update_enemy_k13_std1, 0},         {"Kind19", 19, 0, update_enemy_k19_std1, 0},
    {"Kind22", 22, 0, update_enemy_k22_area1, 0},        {"Kind26Rising", 26, 0, update_enemy_k26_area2, 1},
    {"Kind26Chasing", 26, 0, update_enemy_k26_area2, 2}, {"Kind30Drone", 30, 1, update_enemy_k30, 0},
};

class BuriedFlyers : public StandardKindWorld, public ::testing::WithParamInterface<BuriedRow> {};

TEST_P(BuriedFlyers, AreCrushedAndDie)
{
    const BuriedRow& r = GetParam();
    Enemy& e = spawn_kind(r.kind, 314, 60, r.flags, -1, -1, 256);
    // Up to 100 frames until it is out of the spawned state and its appear phase is 0, so the
    // crush is tried on a fully shown body.
    for (int f = 0; f < 100 && (e.state == enemy_spawned || e.appear_phase != 0); ++f) r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    // Columns 14-22 and rows 2-10 become solid; with 16 px tiles (314, 100) is column 19, row 6,
    // well inside the block on every side.
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (int row = 2; row <= 10; ++row)
        for (int c = 14; c <= 22; ++c) tile_collision[row][c] = 1;
    // The body's own parts are set back to phase 0 before its state is forced.
    for (EnemyPart& p : enemy_part_table)
        if (p.owner == &e) p.phase = 0;
    e.x = 314;
    e.y = 100;
    // Every row gets the same airborne flight state, heading, speed and target, so only the phase
    // differs between rows of one kind.
    e.phase = r.phase;
    e.airborne = 1;
    e.heading = 256;
    e.work_d4 = 1.0;
    e.target_x = 400;
    e.target_y = 40;
    e.direction = 1;
    e.counter = 0;
    // One frame is enough: the state must already read dying after it.
    r.member(e);
    EXPECT_EQ(e.state, enemy_dying);
}

INSTANTIATE_TEST_SUITE_P(Table, BuriedFlyers, ::testing::ValuesIn(buried_rows),
                         [](const ::testing::TestParamInfo<BuriedRow>& i) { return std::string(i.param.name); });

}  // namespace
