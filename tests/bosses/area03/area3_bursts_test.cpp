// How the area-3 boss's pieces burst: a pod gun and the core's gun with
// their debris (three enemy bullets of kind 15, parameter 151: layer 1), a
// neck segment on layer 2 without debris, a gunner with its debris; each
// is freed. The gun carrier's weapons burst too: the one under its body in a
// small blast (second set), the one on its tail in a medium one without
// debris, both in layer 2. The guns also burst from any state past 3.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class AreaThreeBursts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
    }
    static int debris(int param)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 15 && b.param == param) ++n;
        return n;
    }
    static int all_debris()
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 15) ++n;
        return n;
    }
};

struct PartBurst {
    const char* name;
    int kind, frame;
    void (*member)(EnemyPart&);
    int debris_151;
    short state;
    int layer;
    const BlastShape* shape;
};

const PartBurst part_bursts[] = {
    {"PodGun", 32, 0, update_boss_part_k32_area3, 3, 3, 1, &medium_std2_debris_blast},
    {"CoreGun", 33, 0, update_boss_part_k33_area3, 3, 3, 1, &medium_std2_debris_blast},
    {"NeckSegment", 31, 1, update_boss_part_k31_area3, 0, 3, 2, &medium_std2_plain_blast},
    {"PodGunPastThree", 32, 0, update_boss_part_k32_area3, 3, 4, 1, &medium_std2_debris_blast},
    {"CoreGunPastThree", 33, 0, update_boss_part_k33_area3, 3, 4, 1, &medium_std2_debris_blast},
    {"CarrierWeaponUnderTheBody", 31, 0, update_midboss_part_k31_area3, 0, 3, 2, &small_std2_blast},
    {"CarrierWeaponOnTheTail", 33, 0, update_midboss_part_k33_area3, 0, 3, 2, &medium_std2_plain_blast},
};

class AreaThreePartBurst : public AreaThreeBursts, public ::testing::WithParamInterface<PartBurst> {};

TEST_P(AreaThreePartBurst, BurstsAndIsFreed)
{
    const PartBurst& c = GetParam();
    Enemy& o = live_enemy(300, 100, 1000);
    int slot = spawn_enemy_part(1, c.kind, 0, 0, 0, &o, nullptr, c.frame);
    o.part_list_2[1] = static_cast<short>(slot);
    o.part_count_2 = 2;
    EnemyPart& p = enemy_part_table[slot];
    p.state = c.state;
    BlastWatch watch;
    c.member(p);
    EXPECT_EQ(p.state, 0);
    EXPECT_EQ(debris(151), c.debris_151);
    EXPECT_EQ(all_debris(), c.debris_151);
    expect_one_blast(watch, c.layer, *c.shape);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreePartBurst, ::testing::ValuesIn(part_bursts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AreaThreeBursts, AGunnerBurstsWithItsDebris)
{
    Enemy& g = live_enemy(300, 100, 80);
    g.state = enemy_dying;
    update_boss_k33_area3(g);
    EXPECT_EQ(g.state, enemy_free);
    EXPECT_EQ(debris(151), 3);
}

}  // namespace
