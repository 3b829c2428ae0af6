// The area-3 core takes the hit points its head hands over (its spawn value),
// 0 included, which the first hit ends. A negative value would leave a core
// no damage lowers (damage passes over negative hit points), so the counted
// record could never be downed and the ULTRA stage never end: it starts at 0.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int core_id = 162;   // kind 34 in the band from slot 480

struct CoreHitPointsCase {
    const char* name;
    short handed_over;
    int hp;
};

const CoreHitPointsCase core_cases[] = {
    {"Plenty", 6600, 6600},
    {"One", 1, 1},
    {"None", 0, 0},
    {"BelowNone", -450, 0},
};

class AreaThreeCoreHitPoints : public OppositionTest, public ::testing::WithParamInterface<CoreHitPointsCase> {};

TEST_P(AreaThreeCoreHitPoints, StartsWithWhatItsHeadLeftAndFallsToItsNextHit)
{
    const CoreHitPointsCase& c = GetParam();
    stage_id = 12;
    Enemy* e = spawn_enemy(core_id, 0, 320, 100, -1, -1, 0, 0, 0, c.handed_over, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    EXPECT_EQ(e->hp, c.hp);
    damage_enemy(*e, 10);
    EXPECT_EQ(e->state, c.hp > 10 ? enemy_live : enemy_dying);
}

INSTANTIATE_TEST_SUITE_P(HandedOver, AreaThreeCoreHitPoints, ::testing::ValuesIn(core_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fault the guard keeps away: a record left at negative hit points takes
// no damage and stays live.
TEST_F(OppositionTest, NegativeHitPointsTakeNoDamage)
{
    Enemy& e = live_enemy(320, 100, 100);
    e.hp = -450;
    damage_enemy(e, 1000);
    EXPECT_EQ(e.hp, -450);
    EXPECT_EQ(e.state, enemy_live);
}

}  // namespace
