#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

// Every first-set kind that can stand in the second area's lava takes its
// damage there: stage ids 5 to 8, and no other stage; so do the area-1
// flyer, armed walker and swarm drone, which area 2 uses too.
struct LiquidCase {
    const char* name;
    int kind;
    short flags;   // 9 makes kind 12 a swarm flier
    short angle;
    void (*member)(Enemy&);
};

const LiquidCase liquid_cases[] = {
    {"Kind0", 0, 0, 0, update_enemy_k00_std1},    {"Kind1", 1, 0, 0, update_enemy_k01_std1},
    {"Kind2", 2, 0, 0, update_enemy_k02_std1},    {"Kind4", 4, 0, 0, update_enemy_k04_std1},
    {"Kind5", 5, 0, 0, update_enemy_k05_std1},    {"Kind7", 7, 0, 0, update_enemy_k07_std1},
    {"Kind8", 8, 0, 0, update_enemy_k08_std1},    {"Kind9", 9, 0, 0, update_enemy_k09_std1},
    {"Kind10", 10, 0, 0, update_enemy_k10_std1},  {"Kind11", 11, 0, 0, update_enemy_k11_std1},
    {"Kind12Flier", 12, 9, 768, update_enemy_k12_std1},
    {"Kind13", 13, 0, 0, update_enemy_k13_std1},  {"Kind19", 19, 0, 0, update_enemy_k19_std1},
    // the area kinds that also serve area 2
    {"Kind22", 22, 0, 0, update_enemy_k22_area1}, {"Kind23", 23, 0, 0, update_enemy_k23_area1},
    {"Kind30Drone", 30, 1, 256, update_enemy_k30},
};

struct StageRow {
    int stage;
    short liquid_damage;
};

const StageRow stage_rows[] = {{4, 0}, {5, 1}, {6, 1}, {8, 1}, {9, 0}, {1, 0}};

// The first set's members run straight, so that a stage of another set can be named.

class LiquidDamage : public StandardKindWorld, public ::testing::WithParamInterface<LiquidCase> {};

TEST_P(LiquidDamage, IsSetOnlyInTheSecondAreasStages)
{
    const LiquidCase& c = GetParam();
    for (const StageRow& row : stage_rows) {
        SCOPED_TRACE(row.stage);
        Enemy& e = spawn_kind(c.kind, spawn_x, c.flags == 9 ? 60 : spawn_y, c.flags, -1, -1, c.angle);
        stage_id = row.stage;
        for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) c.member(e);
        stage_id = 1;
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.liquid_damage, row.liquid_damage);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LiquidDamage, ::testing::ValuesIn(liquid_cases),
                         [](const ::testing::TestParamInfo<LiquidCase>& i) { return std::string(i.param.name); });

}  // namespace
