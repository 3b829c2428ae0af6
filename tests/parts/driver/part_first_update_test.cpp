// A part's first update by kind, sprite set and first frame: the rough
// radius it takes (the margin by which it is still drawn and offered to
// seeking shots outside the view) and, for a gun with a fire timer, its
// interval scaled_interval(B, 0) and first countdown
// scaled_first_delay(owner, interval, 0, n). The robot is down, so a gun's
// timer is held: the member lowers it by 1 and the driver steps it back.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/balance_scaling.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

struct FirstUpdateCase {
    const char* name;
    int kind, frame;
    short stage;
    double rough_radius;
    int interval_base, first_delay_step;   // 0: no fire timer
};

const FirstUpdateCase first_update_cases[] = {
    {"FirstSetRecoilPiece", 8, 0, 1, 32, 0, 0},
    {"FirstSetWalkerHip", 0, 4, 1, 8, 0, 0},
    {"FirstSetWalkerFoot", 0, 0, 1, 8, 0, 0},
    {"SecondSetReleaseHatch", 18, 0, 9, 16, 60, 5},
    {"AreaFlyerGun", 22, 4, 1, 32, 48, 4},
    {"AreaWalkerMainGun", 23, 4, 1, 32, 64, 4},
    {"Area6Bubble", 27, 0, 21, 24, 0, 0},
};

class PartFirstUpdate : public OppositionTest, public ::testing::WithParamInterface<FirstUpdateCase> {};

TEST_P(PartFirstUpdate, TakesItsRoughRadiusAndFireTimer)
{
    const FirstUpdateCase& c = GetParam();
    stage_id = c.stage;
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &owner, nullptr, c.frame);
    ASSERT_GE(slot, 0);
    owner.part_list_2[0] = static_cast<short>(slot);
    owner.part_count_2 = 1;
    EnemyPart& p = enemy_part_table[slot];
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 2);
    EXPECT_DOUBLE_EQ(p.rough_radius, c.rough_radius);
    if (c.interval_base > 0) {
        int interval = scaled_interval(c.interval_base, 0);
        EXPECT_EQ(p.interval, interval);
        EXPECT_EQ(p.countdown, scaled_first_delay(owner, interval, 0, c.first_delay_step));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PartFirstUpdate, ::testing::ValuesIn(first_update_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
