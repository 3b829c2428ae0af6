// The area-3 parts that go off on their own when hit down (state 3 and,
// for the guns, above): each is freed on that update and leaves one blast
// of its size in its layer. The carrier's weapon under the body a small
// blast (second set) in layer 2; the weapon at the tip of its tail and a
// neck segment a medium one in layer 2 without debris; the guns of the
// boss's pods and of the core a medium one in layer 1 with debris.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

enum class Member { carrier_weapon_1, carrier_weapon_2, neck_segment, pod_gun, core_gun };

struct PartBlastCase {
    const char* name;
    Member member;
    short stage;
    int kind, frame;
    short state;
    int layer;
    const BlastShape* shape;
};

const PartBlastCase blast_cases[] = {
    {"CarrierWeaponUnderTheBody", Member::carrier_weapon_1, 9, 31, 0, 3, 2, &small_std2_blast},
    {"CarrierWeaponOnTheTail", Member::carrier_weapon_2, 9, 33, 0, 3, 2, &medium_std2_plain_blast},
    {"NeckSegment", Member::neck_segment, 12, 31, 1, 3, 2, &medium_std2_plain_blast},
    {"PodGun", Member::pod_gun, 12, 32, 0, 3, 1, &medium_std2_debris_blast},
    {"PodGunPastThree", Member::pod_gun, 12, 32, 0, 4, 1, &medium_std2_debris_blast},
    {"CoreGun", Member::core_gun, 12, 33, 0, 3, 1, &medium_std2_debris_blast},
    {"CoreGunPastThree", Member::core_gun, 12, 33, 0, 4, 1, &medium_std2_debris_blast},
};

class AreaThreePartBlast : public OppositionTest, public ::testing::WithParamInterface<PartBlastCase> {};

TEST_P(AreaThreePartBlast, GoesOffAndIsFreed)
{
    const PartBlastCase& c = GetParam();
    stage_id = c.stage;
    Enemy& o = live_enemy(300, 100, 6000);
    int slot = spawn_enemy_part(0, c.kind, 0, 0, 0, &o, nullptr, c.frame);
    ASSERT_GE(slot, 0);
    EnemyPart& p = enemy_part_table[slot];
    p.x = 250;
    p.y = 120;
    p.state = c.state;
    BlastWatch watch;
    switch (c.member) {
    case Member::carrier_weapon_1: update_midboss_part_k31_area3(p); break;
    case Member::carrier_weapon_2: update_midboss_part_k33_area3(p); break;
    case Member::neck_segment: update_boss_part_k31_area3(p); break;
    case Member::pod_gun: update_boss_part_k32_area3(p); break;
    case Member::core_gun: update_boss_part_k33_area3(p); break;
    }
    EXPECT_EQ(p.state, 0);
    expect_one_blast(watch, c.layer, *c.shape);
}

INSTANTIATE_TEST_SUITE_P(Parts, AreaThreePartBlast, ::testing::ValuesIn(blast_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
