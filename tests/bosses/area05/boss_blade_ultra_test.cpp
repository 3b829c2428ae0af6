// The area-5 boss's attack choice at ULTRA (difficulty 4): the blade draws
// its first choice as rand() % 4, and each next one as a new rand() % 4,
// taking (old + 1) % 4 instead when the draw repeats the old choice. Below
// ULTRA the first choice is 1 and each next one (choice + 1) % 4, whatever
// rand would give. Then by choice: 0 starts the lower pod, 1 the booster,
// 2 the cannon, 3 the body's run (its phase 1).
#include <gtest/gtest.h>

#include "bosses/boss_members.h"
#include "core/stage/balance_scaling.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

constexpr short hard = 3, ultra = 4;

class AreaFiveBladeChoice : public AreaFiveBossWorld {
protected:
    static EnemyPart& blade(const Enemy& b) { return *part_at(b, 2, 4); }

    // A seed whose first rand() % 4 is r.
    static unsigned int seed_for(int r)
    {
        for (unsigned int seed = 1;; ++seed) {
            sys_srand(seed);
            if (sys_rand() % 4 == r) return seed;
        }
    }

    // The boss hovering at the level, the robot far to its left (out of the blade's reach).
    static Enemy& hovering_at(short level)
    {
        start_boss_stage(level);
        EXPECT_EQ(difficulty, level);
        put_robot(centre_x() - 250, 520);
        return boss_hovering();
    }

    // Whether the choice's attack was started, and nothing else.
    static void expect_started(const Enemy& boss, int choice)
    {
        EXPECT_EQ(part_at(boss, 2, 7)->phase, choice == 0 ? 1 : 0) << "lower pod";
        EXPECT_EQ(part_at(boss, 1, 4)->phase, choice == 1 ? 1 : 0) << "booster";
        EXPECT_EQ(part_at(boss, 1, 3)->phase, choice == 2 ? 1 : 0) << "cannon";
        EXPECT_EQ(boss.phase, choice == 3 ? 1 : 0) << "body";
    }
};

// The blade's first update, on the record its spawn left (the body has
// just made its parts), draws once at ULTRA and takes the draw as its
// choice; below ULTRA it draws nothing and takes 1. Either way it starts
// no attack.
TEST_F(AreaFiveBladeChoice, TheFirstChoiceIsDrawnOnlyAtUltra)
{
    struct Case {
        short level;
        int drawn, choice;
    };
    const Case cases[] = {{ultra, 0, 0}, {ultra, 1, 1}, {ultra, 2, 2}, {ultra, 3, 3}, {hard, 0, 1}, {hard, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " draw " << c.drawn);
        start_boss_stage(c.level);
        ASSERT_EQ(difficulty, c.level);
        put_robot(centre_x() - 250, 520);
        Enemy& boss = bring_boss();
        update_boss_k32_area5(boss);
        EnemyPart& b = blade(boss);
        ASSERT_EQ(b.state, 1);
        const short arriving = boss.phase;
        sys_srand(seed_for(c.drawn));
        const RuntimeRand before{sys_get_rand_state()};
        player.destroyed_timer = 1;
        update_enemy_part(b, 0);
        player.destroyed_timer = 0;
        expect_draws_taken(before, c.level == ultra ? 1 : 0, "the blade's first update");
        EXPECT_EQ(b.state, 2);
        EXPECT_EQ(b.counter, c.choice);
        EXPECT_EQ(b.interval, scaled_interval(96, 2));
        EXPECT_EQ(part_at(boss, 2, 7)->phase, 0) << "lower pod";
        EXPECT_EQ(part_at(boss, 1, 4)->phase, 0) << "booster";
        EXPECT_EQ(part_at(boss, 1, 3)->phase, 0) << "cannon";
        EXPECT_EQ(boss.phase, arriving) << "body";
    }
}

TEST_F(AreaFiveBladeChoice, TheNextChoiceNeverRepeatsAtUltra)
{
    struct Case {
        short level;
        int old, drawn, choice;
    };
    const Case cases[] = {
        {ultra, 1, 1, 2}, {ultra, 3, 3, 0}, {ultra, 0, 0, 1}, {ultra, 2, 2, 3},   // a repeat moves on by one
        {ultra, 0, 3, 3}, {ultra, 2, 1, 1}, {ultra, 3, 0, 0}, {ultra, 1, 2, 2},   // else the draw
        {hard, 0, 3, 1},  {hard, 3, 1, 0},  {hard, 1, 1, 2},                      // below ULTRA: in turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " old " << c.old << " draw " << c.drawn);
        Enemy& boss = hovering_at(c.level);
        EnemyPart& b = blade(boss);
        ASSERT_EQ(b.phase, 0);
        b.counter = c.old;
        b.interval = 5;
        b.countdown = 5;   // the wait reached, the clock running
        sys_srand(seed_for(c.drawn));
        update_enemy_part(b, 0);
        EXPECT_EQ(b.counter, c.choice);
        EXPECT_EQ(b.interval, scaled_interval(96, 2));
        expect_started(boss, c.choice);
    }
}

}  // namespace
