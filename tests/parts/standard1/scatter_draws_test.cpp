// The random draws of the first set's scattering guns, worked beside the
// game's generator: the heavy walker's spread (per bullet the angle's draw,
// then the speed's), the repeater's scatter of 21 and the kind-4 walker's
// second gun's scatter of 97.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"
#include "support/runtime_rand.h"

namespace {

// Parameterized over draw_seeds, so each scatter is checked against several generator streams.
class ScatterDraws : public PartRulesTest, public ::testing::WithParamInterface<SeedRow> {
protected:
    // The shots are read from index enemy_bullet_half on, so bullet(0) is the first one that this
    // update spawns.
    static const EnemyBullet& bullet(int n) { return enemy_bullet_table[enemy_bullet_half + n]; }
    static EnemyPart& add(Enemy& owner, int kind, int frame, bool list2, short entry)
    {
        owner.appear_phase = 0;
        owner.facing = 0;
        // The part hangs 16 px above the owner (offset 0, -16) at angle 0, and the owner's facing
        // is zeroed.
        int slot = spawn_enemy_part(entry, kind, 0, -16, 0, &owner, nullptr, frame);
        if (list2) owner.part_list_2[entry] = static_cast<short>(slot);
        else owner.part_list_1[entry] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
};

TEST_P(ScatterDraws, TheHeavyWalkersSpreadDrawsEachAngleBeforeItsSpeed)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& arm = add(owner, 11, 4, true, 3);
    hold_first_update(arm, update_part_k11_std1);
    arm.base_angle = 512;
    arm.phase = 24;
    // Seeding both the game generator and RuntimeRand with the same seed lets r replay the draws,
    // but only if its next() calls follow the part's order exactly.
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_part_k11_std1(arm);
    ASSERT_EQ(live_bullets_of_kind(1), 6);
    for (int i = 0; i < 6; ++i) {
        // The angle's draw comes first for each bullet: mod 49 less 24 gives -24..24 about 512.
        // The speed's draw comes second: 10000 steps over a 1.2 span, giving 3.4 - 0.6 .. 3.4 +
        // 0.6.
        int angle = reduce_angle(512 + r.next() % 49 - 24);
        double speed = 3.4 + (r.next() % 10000) * 1.2 / 10000 - 0.6;
        EXPECT_EQ(bullet(i).spawn_angle, angle) << i;
        EXPECT_DOUBLE_EQ(bullet(i).spawn_speed, speed) << i;
    }
    // Checks r against the game generator after all six bullets, labelled for the failure message.
    expect_draws_taken(r, 0, "the spread");
}

TEST_P(ScatterDraws, TheRepeaterDrawsOneScatterOfTwentyOnePerShot)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = add(owner, 1, 4, true, 3);
    hold_first_update(g, update_part_k01_std1);
    g.base_angle = 512;
    // The phase is set so that this one update fires, which the ASSERT checks.
    g.phase = 19;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_part_k01_std1(g);
    ASSERT_EQ(live_bullets_of_kind(1), 1);
    // 21 values, less 10, give a scatter of -10..10 about the base angle.
    EXPECT_EQ(bullet(0).spawn_angle, reduce_angle(512 + r.next() % 21 - 10));
    expect_draws_taken(r, 0, "the repeater's shot");
}

TEST_P(ScatterDraws, TheWalkersSecondGunDrawsOneScatterOfNinetySevenPerShot)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = add(owner, 4, 3, true, 6);
    held_update(g, update_part_k04_std1);
    g.base_angle = 512;
    g.phase = 19;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_part_k04_std1(g);
    ASSERT_EQ(live_bullets_of_kind(0), 1);
    // 97 values, less 48, give -48..48; unlike the other two parts, this gun gets held_update
    // before the update under test.
    EXPECT_EQ(bullet(0).spawn_angle, reduce_angle(512 + r.next() % 97 - 48));
    expect_draws_taken(r, 0, "the second gun's shot");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScatterDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
