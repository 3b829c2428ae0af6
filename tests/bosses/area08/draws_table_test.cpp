// The extra boss fight's random draws, member by member: how many a frame
// takes, in which order, and what the member makes of them. The expected
// values come from the runtime's own sequence (state x 214013 + 2531011, the
// result bits 16-30), worked here beside the game's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class X8Draws : public ExtraBossWorld, public ::testing::WithParamInterface<SeedRow> {
protected:
    void SetUp() override { start_open_stage(); }

    static const EnemyBullet* only_bullet(int kind)
    {
        const EnemyBullet* found = nullptr;
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) {
                found = &b;
                ++n;
            }
        return n == 1 ? found : nullptr;
    }
};

// The spread gun's first burst (step 20 of its firing, the boss facing left,
// base angle 640): the angle draw first, 640 + r % 10000 x 320 / 10000 - 160,
// then the speed, 2.4 + (r % 10000 x 1.6 / 10000 - 0.8) + 0.8.
TEST_P(X8Draws, TheSpreadGunDrawsTheAngleThenTheSpeed)
{
    Enemy& b = chasing_boss();
    ASSERT_EQ(b.facing, 0);
    EnemyPart* gun = part_at(b, 2, 0);
    ASSERT_NE(gun, nullptr);
    gun->phase = 1;
    for (int f = 0; f < 18; ++f) run_world(true);
    ASSERT_EQ(gun->phase, 19);
    EXPECT_EQ(only_bullet(22), nullptr);
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    run_world(true);
    const EnemyBullet* shot = only_bullet(22);
    ASSERT_NE(shot, nullptr);
    RuntimeRand want = r;
    int angle = 640 + want.next() % 10000 * 320 / 10000 - 160;
    double speed = 2.4 + (want.next() % 10000 * 1.6 / 10000 - 0.8) + 0.8;
    EXPECT_EQ(shot->spawn_angle, angle);
    EXPECT_DOUBLE_EQ(shot->spawn_speed, speed);
    expect_draws_taken(r, 2, "a burst frame");
}

// An escort's shot (its timer at 64, the first one above 48 divisible by
// 16): the angle to the robot's aim point - 48 + r % 97, one draw.
TEST_P(X8Draws, AnEscortDrawsItsShotsScatter)
{
    boss_script_value = -1;   // no boss: the escort rings round its own point
    Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    run_world();
    e.phase = 0;
    e.spawn_value = 63;
    e.frame = 7;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    run_world();
    const EnemyBullet* shot = only_bullet(24);
    ASSERT_NE(shot, nullptr);
    RuntimeRand want = r;
    int angle = reduce_angle(angle_to_point(e.x, e.y, player_target_x(), player_target_y()) - 48 + want.next() % 97);
    EXPECT_EQ(shot->spawn_angle, angle);
    EXPECT_DOUBLE_EQ(shot->spawn_speed, 3.6);
    expect_draws_taken(r, 1, "an escort's shot frame");
}

// A falling wreck's blast frame (its timer a multiple of 16): the y offset
// drawn first, r % 65 - 32, then the x offset, r % 97 - 48; a medium blast
// without fragments or debris in layer 2, its core (kind 2) at that point.
TEST_P(X8Draws, TheWreckDrawsItsBlastsYThenXWithinItsSpread)
{
    Enemy& b = chasing_boss();
    EnemyPart& core = *part_at(b, 1, 0);
    for (int k = 0; k < 200 && core.damage_mode != 1; ++k) run_world();
    damage_enemy_part(core, 20000);
    run_record(b, true);
    run_record(b, true);
    ASSERT_EQ(b.state, 4);
    b.state_timer = 32;
    b.vy = 0;
    const double x = b.x, y = b.y;
    bool live[effect_capacity];
    for (int s = 0; s < effect_capacity; ++s) live[s] = effect_table[s].state != 0;
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    run_record(b, true);
    ASSERT_EQ(b.state, 4);
    ASSERT_DOUBLE_EQ(b.y, y);
    RuntimeRand want = r;
    double by = y + (want.next() % 65 - 32);
    double bx = x + (want.next() % 97 - 48);
    int cores = 0;
    for (int s = effect_layer_start[2]; s < effect_layer_end[2]; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0 || live[s] || f.decelerating) continue;
        ++cores;
        EXPECT_EQ(f.kind, 2);
        EXPECT_DOUBLE_EQ(f.x, bx);
        EXPECT_DOUBLE_EQ(f.y, by);
    }
    EXPECT_EQ(cores, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, X8Draws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
