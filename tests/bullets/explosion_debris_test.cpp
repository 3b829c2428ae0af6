// The debris the explosion presets throw (bullet kind 15).
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"

namespace {

class ExplosionDebrisTest : public BulletWorld {};

// explode_large in layer 1: 190 + 1 at 2.725 up-left, up-right, up; then
// 200 + 1 at 2.25 the same way. The param splits into particle kind 19 or
// 20 and layer 1; kind 19 trails every 8 frames after 30 px, others every 6
// after 15 px, the first particle being kind 18 or 19 at scale 1.2.
TEST_F(ExplosionDebrisTest, TheLargePresetThrowsSixDebrisBullets)
{
    explode_large(1, 224, 112);
    const int params[6] = {191, 191, 191, 201, 201, 201};
    const double speeds[6] = {2.725, 2.725, 2.725, 2.25, 2.25, 2.25};
    const int lowest_angle[3] = {592, 880, 704};
    const int highest_angle[3] = {624, 912, 832};
    for (int i = 0; i < 6; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.state, 1);
        EXPECT_EQ(b.kind, 15);
        EXPECT_EQ(b.param, params[i]);
        EXPECT_EQ(b.speed, speeds[i]);
        EXPECT_GE(b.angle, lowest_angle[i % 3]);
        EXPECT_LE(b.angle, highest_angle[i % 3]);
    }
    EXPECT_EQ(enemy_bullet_table[6].state, 0);

    run_bullet_frames(1);
    for (int i = 0; i < 6; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.state, 2);
        EXPECT_EQ(b.param, i < 3 ? 19 : 20);
        EXPECT_EQ(b.sub_param, 1);
        EXPECT_EQ(b.anim_interval, i < 3 ? 8 : 6);
        EXPECT_EQ(b.spawn_angle, i < 3 ? 18 : 19);
        EXPECT_EQ(b.harmful, 0);
        EXPECT_EQ(b.anim_frame, -1);
    }
}

TEST_F(ExplosionDebrisTest, DebrisTrailsParticlesAndEndsWithinItsLife)
{
    explode_large(1, 224, 112);
    int particles_before = 0;
    for (const Effect& e : effect_table)
        particles_before += e.state != 0;
    run_bullet_frames(162);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(enemy_bullet_table[i].state, 0) << i;
    int first_particles = 0;
    int trail = 0;
    for (int i = effect_layer_start[1]; i < effect_layer_end[1]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0)
            continue;
        if (e.scale == 1.2 && e.frame == 1 && (e.kind == 18 || e.kind == 19))
            ++first_particles;
        if (e.kind == 20 && e.scale == 1.0)
            ++trail;
    }
    EXPECT_GT(first_particles, 0);
    EXPECT_GT(trail, 0);
}

TEST_F(ExplosionDebrisTest, DebrisFromOffTheViewIsNeverThrown)
{
    explode_large(1, 2000, 112);
    for (const EnemyBullet& b : enemy_bullet_table)
        EXPECT_EQ(b.state, 0);
}

}  // namespace
