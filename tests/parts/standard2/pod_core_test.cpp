// The core of the second-set pod (part kinds 5 and 6) takes its hit points
// and the score they are worth on its first update:
// max(4 x trunc(sqrt(hit points)), 2) x (difficulty + 1) x 10.
#include <gtest/gtest.h>

#include <string>

#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

struct CoreScoreCase {
    const char* name;
    int kind, level;
    int hp, score_value;
};

const CoreScoreCase core_score_cases[] = {
    {"SmallCoreEasy", 5, 0, 200, 560},      // 4 x 14 = 56
    {"SmallCoreUltra", 5, 4, 200, 2800},
    {"LargeCoreEasy", 6, 0, 400, 800},      // 4 x 20 = 80
    {"LargeCoreNormal", 6, 2, 400, 2400},
};

class PodCoreScore : public OppositionTest, public ::testing::WithParamInterface<CoreScoreCase> {};

TEST_P(PodCoreScore, IsWorthItsHitPointsAtTheDifficulty)
{
    const CoreScoreCase& c = GetParam();
    stage_id = 9;
    difficulty = c.level;
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &owner, nullptr, 0);
    ASSERT_GE(slot, 0);
    owner.part_list_1[0] = static_cast<short>(slot);
    owner.part_count_1 = 1;
    EnemyPart& p = enemy_part_table[slot];
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, c.hp);
    EXPECT_EQ(p.hp_max, c.hp);
    EXPECT_EQ(p.score_value, c.score_value);
}

INSTANTIATE_TEST_SUITE_P(Table, PodCoreScore, ::testing::ValuesIn(core_score_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
