// A part's first update by kind, sprite set and first frame: the rough
// radius it takes (the margin by which it is still drawn and offered to
// seeking shots outside the view).
#include <gtest/gtest.h>

#include <string>

#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

struct FirstUpdateCase {
    const char* name;
    int kind, frame;
    short stage;
    double rough_radius;
};

const FirstUpdateCase first_update_cases[] = {
    {"FirstSetRecoilPiece", 8, 0, 1, 32},
    {"FirstSetWalkerHip", 0, 4, 1, 8},
    {"FirstSetWalkerFoot", 0, 0, 1, 8},
    {"SecondSetReleaseHatch", 18, 0, 9, 16},
};

class PartFirstUpdate : public OppositionTest, public ::testing::WithParamInterface<FirstUpdateCase> {};

TEST_P(PartFirstUpdate, TakesItsRoughRadius)
{
    const FirstUpdateCase& c = GetParam();
    stage_id = c.stage;
    Enemy& owner = live_enemy(320, 100, 100);
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &owner, nullptr, c.frame);
    ASSERT_GE(slot, 0);
    owner.part_list_2[0] = static_cast<short>(slot);
    owner.part_count_2 = 1;
    EnemyPart& p = enemy_part_table[slot];
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 2);
    EXPECT_DOUBLE_EQ(p.rough_radius, c.rough_radius);
}

INSTANTIATE_TEST_SUITE_P(Table, PartFirstUpdate, ::testing::ValuesIn(first_update_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
