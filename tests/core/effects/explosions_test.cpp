// The explosion presets: their particles, debris bullets and rand draws.
#include <gtest/gtest.h>

#include <functional>

#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "core/effects/explosions.h"
#include "platform/kit_sys.h"
#include "support/world_fixture.h"

namespace {

class ExplosionsTest : public WorldTest {};

int live_particles()
{
    int n = 0;
    for (const Effect& e : effect_table) n += e.state != 0;
    return n;
}

int live_bullets()
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0;
    return n;
}

struct PresetCase {
    const char* name;
    std::function<void(double x, double y)> explode;
    int rand_draws;   // per ring particle 4 (+1 for its spark), core 1 unless unturned, fragment 6, bullet 1
    int particles;
    int bullets;      // with the centre in view
};

const PresetCase presets[] = {
    {"huge", [](double x, double y) { explode_huge(1, x, y); }, 6 * 4 + 4 * 5 + 0 + 10 * 6 + 9, 25, 9},
    {"large", [](double x, double y) { explode_large(1, x, y); }, 6 * 4 + 3 * 5 + 1 + 8 * 6 + 6, 21, 6},
    {"big", [](double x, double y) { explode_big(1, x, y, 1, 1); }, 6 * 4 + 3 * 5 + 1 + 8 * 6 + 5, 21, 5},
    {"big bare", [](double x, double y) { explode_big(1, x, y, 0, 0); }, 6 * 4 + 3 * 5 + 1, 13, 0},
    {"medium", [](double x, double y) { explode_medium(0, x, y, 1, 1); }, 3 * 5 + 2 * 4 + 1 + 6 * 6 + 3, 15, 3},
    {"medium bare", [](double x, double y) { explode_medium(0, x, y, 0, 0); }, 3 * 5 + 2 * 4 + 1, 9, 0},
    {"small", [](double x, double y) { explode_small(2, x, y); }, 3 * 4 + 2 * 5 + 1, 8, 0},
    {"huge 2", [](double x, double y) { explode_huge_std2(1, x, y, 1); }, 6 * 4 + 4 * 5 + 9, 15, 9},
    {"large 2", [](double x, double y) { explode_large_std2(1, x, y); }, 6 * 4 + 3 * 5 + 1 + 6, 13, 6},
    {"big 2", [](double x, double y) { explode_big_std2(x, y, 1); }, 6 * 4 + 3 * 5 + 1 + 5, 13, 5},
    {"medium 2", [](double x, double y) { explode_medium_std2(1, x, y, 1); }, 3 * 5 + 2 * 4 + 1 + 3, 9, 3},
    {"small 2", [](double x, double y) { explode_small_std2(1, x, y); }, 3 * 4 + 2 * 5 + 1, 8, 0},
    {"robot", [](double x, double y) { explode_player_robot(0, x, y); }, 6 * 4 + 3 * 4 + 1 + 8 * 6 + 5, 18, 5},
    {"robot final", [](double x, double y) { explode_player_robot(1, x, y); }, 6 * 4 + 3 * 4 + 1 + 8 * 6 + 5, 19,
     5},
};

uint32_t state_after_draws(uint32_t seed, int draws)
{
    sys_srand(seed);
    for (int i = 0; i < draws; ++i) sys_rand();
    return sys_get_rand_state();
}

TEST_F(ExplosionsTest, EachPresetDrawsRandAsOftenAsItsMakeUpSays)
{
    for (const PresetCase& c : presets) {
        SCOPED_TRACE(c.name);
        for (bool in_view : {true, false}) {
            reset_stage_objects();
            sys_srand(1234);
            double x = in_view ? 224 : 2000;
            c.explode(x, 112);
            EXPECT_EQ(sys_get_rand_state(), state_after_draws(1234, c.rand_draws));
            EXPECT_EQ(live_particles(), c.particles);
            // the debris bullets are only thrown from a centre in view
            EXPECT_EQ(live_bullets(), in_view ? c.bullets : 0);
        }
    }
}

TEST_F(ExplosionsTest, FullLayerStillDrawsEveryRandomValue)
{
    for (int i = effect_layer_start[1]; i < effect_layer_end[1]; ++i) effect_table[i].state = 2;
    sys_srand(99);
    explode_large_std2(1, 224, 112);
    EXPECT_EQ(sys_get_rand_state(), state_after_draws(99, 6 * 4 + 3 * 5 + 1 + 6));
    EXPECT_EQ(live_particles(), 1300 - 256);
}

TEST_F(ExplosionsTest, RingsThrowDeceleratingParticlesAndSecondSetSparksShowFrameFour)
{
    sys_srand(5);
    explode_huge_std2(2, 224, 112, 0);
    int rings = 0, sparks = 0, cores = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0) continue;
        if (e.kind == 11) {
            ++rings;
            EXPECT_EQ(e.decelerating, 1);
            EXPECT_GE(e.speed, 2.0);   // ring A at 4.0-5.9, ring B at half that
        } else if (e.kind == 21) {
            ++sparks;
            EXPECT_EQ(e.frame, 4);
            EXPECT_EQ(e.scale, 1.0);
        } else if (e.kind == 10) {
            ++cores;
            EXPECT_EQ(e.picture_angle, 0);
            EXPECT_EQ(e.speed, 0.0);
        }
    }
    EXPECT_EQ(rings, 10);
    EXPECT_EQ(sparks, 4);
    EXPECT_EQ(cores, 1);
}

TEST_F(ExplosionsTest, FinalRobotExplosionGoesToTheFrontLayer)
{
    explode_player_robot(1, 224, 112);
    int in_front = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i)
        if (effect_table[i].state != 0) {
            EXPECT_EQ(effect_table[i].kind, 32);
            ++in_front;
        }
    EXPECT_EQ(in_front, 1);
}

}  // namespace
