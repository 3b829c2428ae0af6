// Every timed part of the standard sets takes its interval afresh each time
// its timer triggers, so a change of balance (here the difficulty) counts
// from the next wait on, not only from the part's first update.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

using Member = void (*)(EnemyPart&);

struct TriggerRow {
    const char* name;
    Member member;
    int kind, frame;
    short owner_angle;   // the pod guns aim about their mount
    int interval_base;   // in area 1
};

const TriggerRow trigger_rows[] = {
    {"PodSlowGun", update_part_k06_std1, 6, 0, 512, 32},
    {"PodBurstGun", update_part_k06_std1, 6, 1, 512, 24},
    {"Kind7FlyerGun", update_part_k07_std1, 7, 0, 0, 36},
    {"Kind13FlyerGun", update_part_k13_std1, 13, 0, 0, 32},
    {"Kind16FlyerGun", update_part_k16_std1, 16, 0, 0, 50},
    {"Kind18FlyerGun", update_part_k18_std1, 18, 0, 0, 100},   // twice 50 in areas 1-3
    {"MissileHatch", update_part_k17_std1, 17, 0, 0, 160},     // twice 80 in areas 1-3
    {"Spinner", update_part_k00_std2, 0, 4, 0, 45},
    {"SlowSpinner", update_part_k00_std2, 1, 4, 0, 50},
    {"Lobber", update_part_k00_std2, 2, 4, 0, 30},
    {"FlyerEye", update_part_k08_std2, 8, 0, 0, 24},
    {"FinnedFlyerGun", update_part_k10_std2, 10, 0, 0, 9},
    {"ReleaseHatch", update_part_k18_std2, 18, 0, 0, 60},
    {"RingTurret", update_part_k19_std2, 19, 0, 0, 64},
};

class TriggerInterval : public PartRulesTest, public ::testing::WithParamInterface<TriggerRow> {};

TEST_P(TriggerInterval, ATriggerTakesTheIntervalAfresh)
{
    const TriggerRow& r = GetParam();
    stage_id = 2;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    owner.appear_phase = 0;
    owner.angle = r.owner_angle;
    int slot = spawn_enemy_part(0, r.kind, 0, 0, 0, &owner, nullptr, r.frame);
    owner.part_list_1[0] = static_cast<short>(slot);
    owner.part_count_1 = 1;
    EnemyPart& p = enemy_part_table[slot];
    hold_first_update(p, r.member);
    ASSERT_EQ(p.state, 2);
    int first = p.interval;
    EXPECT_EQ(first, scaled_interval(r.interval_base, 0));
    difficulty = 4;
    int rolled = scaled_interval(r.interval_base, 0);
    ASSERT_NE(rolled, first);
    p.base_angle = 512;   // on the robot, level to the left
    p.countdown = first;
    r.member(p);
    EXPECT_EQ(p.countdown, 0);   // triggered
    EXPECT_EQ(p.interval, rolled);
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerInterval, ::testing::ValuesIn(trigger_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
