// The area-5 boss fight's random draws, member by member: how many each one
// takes on the frame that draws, in which order, and what it makes of them.
// The expected values come from the runtime's own sequence (state x 214013 +
// 2531011, the result bits 16-30), worked here beside the game's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bosses/area05/boss_roles.h"
#include "bosses/boss_members.h"
#include "core/effects/effect.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class A5Draws : public AreaFiveBossWorld, public ::testing::WithParamInterface<SeedRow> {};

// A piece's first frame draws its chase offsets, x then y: (r % 5 - 2) x 16
// and (r % 5 - 2) x 8; nothing else of it draws.
TEST_P(A5Draws, APieceDrawsItsChaseOffsetsXThenY)
{
    start_boss_stage(1);
    const int spawn_ids[3] = {98, 99, 98};
    const short flags[3] = {0, 0, 8};
    for (int gauge = 0; gauge < 3; ++gauge) {
        sys_srand(GetParam().seed + static_cast<unsigned int>(gauge));
        RuntimeRand r{GetParam().seed + static_cast<unsigned int>(gauge)};
        Enemy* e = spawn_enemy(spawn_ids[gauge], 0, centre_x(), 500, -1, gauge, flags[gauge], 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        run_frames(*e, 1);
        RuntimeRand want = r;
        EXPECT_DOUBLE_EQ(e->work_d0, (want.next() % 5 - 2) * 16) << "piece " << gauge;
        EXPECT_DOUBLE_EQ(e->work_d1, (want.next() % 5 - 2) * 8) << "piece " << gauge;
        expect_draws_taken(r, 2, "a piece's first frame");
    }
}

// The boss's first frame draws only for the blade's first attack choice, at
// ULTRA (r % 4); below ULTRA the choice is 1 and nothing is drawn.
TEST_P(A5Draws, TheBossDrawsTheBladesFirstChoiceOnlyAtUltra)
{
    for (short level : {short(1), short(4)}) {
        start_boss_stage(level);
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        Enemy& boss = bring_boss();
        run_frames(boss, 1, true);
        const EnemyPart* blade = a5_blade(boss);
        ASSERT_NE(blade, nullptr);
        RuntimeRand want = r;
        EXPECT_EQ(blade->counter, level == 4 ? want.next() % 4 : 1) << "level " << level;
        expect_draws_taken(r, level == 4 ? 1 : 0, "the boss's first frame");
    }
}

// A funnel bit's first frame draws its point counter (r % 8), and only that.
TEST_P(A5Draws, AFunnelBitDrawsItsPointCounter)
{
    start_boss_stage(1);
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    Enemy* e = spawn_enemy(funnel_bit_id, 896, centre_x(), 512, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    run_frames(*e, 1);
    RuntimeRand want = r;
    EXPECT_EQ(e->spawn_value, want.next() % 8);
    expect_draws_taken(r, 1, "a funnel bit's first frame");
}

// A falling wreck's blast on every 16th frame lands within 16 px of the
// body: y offset drawn first, then x, each r % 33 - 16.
TEST_P(A5Draws, TheWrecksBlastDrawsItsOffsetYThenXWithinSixteen)
{
    start_boss_stage(1);
    Enemy& boss = boss_hovering();
    damage_enemy(boss, 14400);
    run_frames(boss, 1);
    ASSERT_EQ(boss.state, 4);
    // high in the view, clear of the ground, so that it is still falling
    boss.y = -scroll_y + 112;
    boss.vy = 0;
    boss.state_timer = 16;
    bool taken[effect_capacity];
    for (int i = 0; i < effect_capacity; ++i) taken[i] = effect_table[i].state != 0;
    sys_srand(GetParam().seed);
    RuntimeRand want{GetParam().seed};
    update_boss_k32_area5(boss);
    ASSERT_EQ(boss.state, 4) << "still in the air";
    double dy = want.next() % 33 - 16;
    double dx = want.next() % 33 - 16;
    int cores = 0;
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& f = effect_table[i];
        if (taken[i] || f.state == 0 || f.kind != 1 || f.decelerating != 0) continue;
        ++cores;
        EXPECT_EQ(f.x, boss.x + dx);
        EXPECT_EQ(f.y, boss.y + dy);
    }
    EXPECT_EQ(cores, 1) << "one big blast, one core that does not drift";
}

INSTANTIATE_TEST_SUITE_P(Seeds, A5Draws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
