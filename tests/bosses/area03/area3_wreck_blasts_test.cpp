// Where the falling wrecks of area 3 blast, every 16th frame: a medium
// blast (second set, no debris) in layer 2 at the wreck's centre moved by
// rand() % (2 s + 1) - s on each axis, the y offset drawn first; s is 110
// across and 80 down for the boss, 25 for the gun carrier, 16 for the core.
// With srand(1) the draws are 41 and 18467.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "tests/bosses/area03/area3_wreck_world.h"
#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/stage/stage_state.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

enum class Member { boss, carrier, core };

struct WreckBlastCase {
    const char* name;
    Member member;
    short stage;
    double dx, dy;
};

const WreckBlastCase wreck_cases[] = {
    // 18467 % 221 - 110 = 14, 41 % 161 - 80 = -39
    {"Boss", Member::boss, 12, 14, -39},
    // 18467 % 51 - 25 = -20, 41 % 51 - 25 = 16
    {"Carrier", Member::carrier, 9, -20, 16},
    // 18467 % 33 - 16 = 4, 41 % 33 - 16 = -8
    {"Core", Member::core, 12, 4, -8},
};

class AreaThreeWreckBlast : public OppositionTest, public ::testing::WithParamInterface<WreckBlastCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (Effect& f : effect_table) f.state = 0;
    }
};

TEST_P(AreaThreeWreckBlast, BlastsAboutItsCentre)
{
    const WreckBlastCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = live_enemy(300, 100, 1000);
    e.state = boss_wreck_state;
    e.vy = 0;
    e.state_timer = 32;
    e.airborne = 1;
    BlastWatch watch;
    sys_srand(1);
    switch (c.member) {
    case Member::boss: update_boss_k32_area3(e); break;
    case Member::carrier: update_midboss_k31_area3(e); break;
    case Member::core: update_boss_k34_area3(e); break;
    }
    ASSERT_EQ(e.state, boss_wreck_state);
    ASSERT_EQ(e.y, 100);
    expect_one_blast(watch, 2, medium_std2_plain_blast);
    expect_one_core_at(2, 300 + c.dx, 100 + c.dy);
}

INSTANTIATE_TEST_SUITE_P(Members, AreaThreeWreckBlast, ::testing::ValuesIn(wreck_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The core going down, a state at a time. Shot down (state 3) it becomes a
// wreck (state 4) keeping its picture frame, its fallen distance from 0, in
// the air, with a large blast (second set) in layer 2, and ends the fight:
// the stage clears, the screen flashes. Its last blast: a huge blast (second
// set, with debris) and the boss-death flash (kind 4) in layer 1 at the
// core, sound 57, the record freed.
class AreaThreeCoreDown : public AreaThreeWreckWorld {};

TEST_F(AreaThreeCoreDown, ShotDownItBecomesAWreckAndEndsTheFight)
{
    Enemy& e = live_enemy(300, 150, 1000);
    e.state = enemy_dying;
    e.frame = 5;
    e.work_d0 = 77;
    e.vy = 3;
    e.airborne = 0;
    e.state_timer = 9;
    BlastWatch watch;
    update_boss_k34_area3(e);
    EXPECT_EQ(e.state, boss_wreck_state);
    EXPECT_EQ(e.frame, 5);
    EXPECT_EQ(e.work_d0, 0);
    EXPECT_EQ(e.vy, 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.state_timer, 0);
    EXPECT_EQ(e.box_bottom, 16);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, boss_flash_start);
    expect_one_blast(watch, 2, large_std2_blast);
    expect_one_core_at(2, 300, 150);
}

TEST_F(AreaThreeCoreDown, ItsLastBlastFreesIt)
{
    Enemy& e = live_enemy(300, 150, 1000);
    e.state = boss_last_blast_state;
    BlastWatch watch;
    StandInSounds sounds;
    update_boss_k34_area3(e);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_NE(se_request[57], 0);   // the boss-death sound, beside the blast's own
    BlastSeen b = watch.seen();
    // the huge blast's 15 and the flash
    EXPECT_EQ(b.particles[1], 15 + 1);
    ASSERT_EQ(b.cores[1].size(), 2u);
    EXPECT_EQ(b.cores[1][0] + b.cores[1][1], 10 + 4);
    EXPECT_EQ(b.particles[2], 0);
    EXPECT_EQ(b.debris_params.size(), 9u);
    for (int p : b.debris_params) EXPECT_EQ(p % 10, 1) << p;
}

// The gun carrier shot down: a wreck (state 4) with its fallen distance
// from 0, a large blast (second set) in layer 2 and one large particle
// (effect kind 1, still, full size) in layer 0 on its centre; the stage
// clears and the screen flashes.
TEST_F(AreaThreeCoreDown, TheCarrierShotDownThrowsALargeParticle)
{
    stage_id = 9;
    Enemy& e = live_enemy(300, 150, 1000);
    e.state = enemy_dying;
    e.work_d0 = 77;
    BlastWatch watch;
    update_midboss_k31_area3(e);
    EXPECT_EQ(e.state, boss_wreck_state);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.work_d0, 0);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, boss_flash_start);
    BlastSeen b = watch.seen();
    EXPECT_EQ(b.particles[2], large_std2_blast.particles);
    ASSERT_EQ(b.cores[2].size(), 1u);
    EXPECT_EQ(b.cores[2][0], large_std2_blast.core_kind);
    EXPECT_EQ(b.particles[0], 1);
    ASSERT_EQ(b.cores[0].size(), 1u);
    EXPECT_EQ(b.cores[0][0], 1);
    expect_one_core_at(0, 300, 150);
}

}  // namespace
