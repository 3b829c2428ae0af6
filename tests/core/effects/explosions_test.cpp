// The explosion presets: their particles, debris bullets and rand draws.
#include <gtest/gtest.h>

#include <functional>

#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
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

// The particles of one preset, value by value: the rand draws come in the
// order replays depend on.
TEST_F(ExplosionsTest, LargeExplosionDrawsEveryValueInItsOrder)
{
    // the runtime's rand from seed 1 gives 41, 18467, 6334, 26500, 19169, ...;
    // each row below is worked out from those numbers and the preset's formulas
    struct Particle {
        int kind;
        int picture_angle;
        int direction;
        double distance;    // from the centre along the direction (rings and sparks)
        double offset_x, offset_y;   // from the centre (fragments)
        double speed;
        double scale;
    };
    const Particle expected[] = {
        // ring A: d = (r % 6) / 2 + 12, a = r % 1024, s = (r % 15 + 30) / 10, p = r % 1024
        {2, 900, 35, 14, 0, 0, 34 / 10.0, 1.0},
        {2, 686, 364, 14, 0, 0, 33 / 10.0, 1.0},
        {2, 497, 912, 14, 0, 0, 35 / 10.0, 1.0},
        {2, 491, 443, 12, 0, 0, 31 / 10.0, 1.0},
        {2, 316, 678, 12, 0, 0, 42 / 10.0, 1.0},
        {2, 153, 268, 13, 0, 0, 32 / 10.0, 1.0},
        // ring B at half the speed, each followed by its spark at half the distance
        {1, 284, 94, 14, 0, 0, 36 / 20.0, 1.0},
        {9, 94, 94, 7, 0, 0, 38 / 20.0, 0.9},
        {1, 435, 327, 14, 0, 0, 36 / 20.0, 1.0},
        {9, 327, 327, 7, 0, 0, 33 / 20.0, 0.9},
        {1, 699, 456, 13, 0, 0, 32 / 20.0, 1.0},
        {9, 456, 456, 6.5, 0, 0, 40 / 20.0, 0.9},
        // the core
        {1, 678, 0, 0, 0, 0, 0.0, 1.0},
        // fragments: kind 5 + r % 3, p, a = r % 257 + 640, offsets r % 41 - 20, speed (r % 32 + 64) / 16 x 0.8
        {7, 259, 865, 0, 14, -18, 88 * 0.0625 * 0.8, 1.0},
        {5, 543, 880, 0, 1, -16, 92 * 0.0625 * 0.8, 1.0},
        {6, 1013, 888, 0, 6, 11, 77 * 0.0625 * 0.8, 1.0},
        {6, 778, 877, 0, -19, -11, 82 * 0.0625 * 0.8, 1.0},
        {5, 410, 685, 0, -16, 15, 88 * 0.0625 * 0.8, 1.0},
        {7, 253, 853, 0, -15, -4, 86 * 0.0625 * 0.8, 1.0},
        {5, 381, 875, 0, 2, 11, 79 * 0.0625 * 0.8, 1.0},
        {5, 498, 892, 0, 12, -15, 80 * 0.0625 * 0.8, 1.0},
    };
    sys_srand(1);
    explode_large(1, 224, 112);
    int slot = effect_layer_start[1];
    for (const Particle& p : expected) {
        SCOPED_TRACE(slot);
        const Effect& e = effect_table[slot++];
        EXPECT_EQ(e.kind, p.kind);
        EXPECT_EQ(e.picture_angle, p.picture_angle);
        EXPECT_EQ(e.direction, p.direction);
        EXPECT_EQ(e.speed, p.speed);
        EXPECT_EQ(e.scale, p.scale);
        EXPECT_DOUBLE_EQ(e.x, 224 + cos_table[p.direction] * p.distance + p.offset_x);
        EXPECT_DOUBLE_EQ(e.y, 112 + sin_table[p.direction] * p.distance + p.offset_y);
    }
    EXPECT_EQ(effect_table[slot].state, 0);
    // debris bullets: 190 + L at 2.725, then 200 + L at 2.25, each trio aimed
    // 624 - r % 33, r % 33 + 880, r % 129 + 704
    const struct {
        int param;
        double speed;
        int angle;
    } bullets[] = {{191, 2.725, 619}, {191, 2.725, 887}, {191, 2.725, 749},
                   {201, 2.25, 624},  {201, 2.25, 888},  {201, 2.25, 804}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const EnemyBullet& b = enemy_bullet_table[i];
        EXPECT_EQ(b.kind, 15);
        EXPECT_EQ(b.param, bullets[i].param);
        EXPECT_EQ(b.speed, bullets[i].speed);
        EXPECT_EQ(b.angle, bullets[i].angle);
    }
}

}  // namespace
