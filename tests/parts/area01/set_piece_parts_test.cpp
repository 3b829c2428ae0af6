// The pieces of the set pieces (part kind 27) by area: drifting sparks in
// area 1, blinking lights in area 2's strip, area 3's light and scrolling
// layer.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/geometry/angles.h"
#include "core/world/blend_codes.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

class SetPieceParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        parallax_divisor[0] = 16.0;
        parallax_divisor[1] = 6.0;
        parallax_divisor[2] = 3.0;
    }
    static Enemy& built_set_piece(short stage, short flags)
    {
        stage_id = stage;
        Enemy& e = *spawn_enemy(27, 0, 0, 0, -1, -1, flags, 0, 0, 0, 1);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart& piece(const Enemy& e, int position)
    {
        return enemy_part_table[e.part_list_2[static_cast<size_t>(position)]];
    }
};

TEST_F(SetPieceParts, Area1TowerPiecesAreSparksWithTheirOwnDrift)
{
    Enemy& e = built_set_piece(1, 0);
    ASSERT_EQ(e.part_count_2, 13);
    for (int i = 0; i < 13; ++i) {
        const EnemyPart& p = piece(e, i);
        EXPECT_EQ(p.kind, 27);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.collidable, 1);
        EXPECT_EQ(p.collision_class, 0);  // never hit
        EXPECT_EQ(p.blend_mode, blend_alpha);
        EXPECT_DOUBLE_EQ(p.rough_radius, 24);
        EXPECT_TRUE(p.counter == 1 || p.counter == 2 || p.counter == -1 || p.counter == -2) << i;
        EXPECT_GE(p.work_i[0], 0);
        EXPECT_LT(p.work_i[0], 64);
        EXPECT_GE(p.reach, 0.8);
        EXPECT_LT(p.reach, 5.6);
        // drifting up, within 32 of straight up
        EXPECT_GE(p.base_angle, 736);
        EXPECT_LE(p.base_angle, 800);
    }
}

// A spark starts at its home (kept in its first two work doubles) with the
// velocity (cos, sin) of its base angle times its drift speed; it waits out
// its start delay, then drifts by that velocity and turns by its spin each
// frame. Fading (phase 1) by 4, it returns home once dark.
TEST_F(SetPieceParts, Area1SparkDriftsFromItsHomeAndReturnsWhenDark)
{
    Enemy& e = built_set_piece(1, 0);
    ASSERT_GT(e.part_count_2, 0);
    EnemyPart& p = piece(e, 0);
    EXPECT_EQ(p.brightness, 255);
    EXPECT_DOUBLE_EQ(p.work_d[0], p.x);
    EXPECT_DOUBLE_EQ(p.work_d[1], p.y);
    int b = truncated_angle(p.base_angle);
    EXPECT_DOUBLE_EQ(p.work_d[2], cos_table[b] * p.reach);
    EXPECT_DOUBLE_EQ(p.work_d[3], sin_table[b] * p.reach);
    double x = p.x, y = p.y, angle = p.angle;
    p.work_i[0] = 2;
    update_enemy_part(p, 0);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.work_i[0], 0);
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.angle, angle);
    for (int n = 1; n <= 3; ++n) {
        update_enemy_part(p, 0);
        x += p.work_d[2];
        y += p.work_d[3];
        angle = reduce_angle_double(angle + p.counter);
        EXPECT_DOUBLE_EQ(p.x, x) << n;
        EXPECT_DOUBLE_EQ(p.y, y) << n;
        EXPECT_DOUBLE_EQ(p.angle, angle) << n;
    }
    p.phase = 1;
    p.interval = 20;
    p.blend_value = 8;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.blend_value, 4);
    EXPECT_EQ(p.phase, 1);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.blend_value, 0);
    EXPECT_EQ(p.phase, 0);
    EXPECT_EQ(p.interval, 0);
    EXPECT_DOUBLE_EQ(p.x, p.work_d[0]);
    EXPECT_DOUBLE_EQ(p.y, p.work_d[1]);
}

// A spark that has reached its owner's glow stays lit for 64 frames, then
// starts fading out.
struct SparkRestStep {
    int updates;
    short phase;
};

const SparkRestStep spark_rest_steps[] = {{1, 0}, {63, 0}, {64, 1}};

TEST_F(SetPieceParts, Area1SparkRestsAtTheOwnersGlowFor64Frames)
{
    Enemy& e = built_set_piece(1, 0);
    ASSERT_GT(e.part_count_2, 0);
    EnemyPart& p = piece(e, 0);
    p.work_i[0] = 0;   // no start delay
    p.blend_value = e.blend_value;
    int done = 0;
    for (const SparkRestStep& s : spark_rest_steps) {
        for (; done < s.updates; ++done) update_enemy_part(p, 0);
        EXPECT_EQ(p.phase, s.phase) << s.updates;
        EXPECT_EQ(p.interval, s.updates) << s.updates;
    }
}

// Frame 2 of the strip is opaque and still; frame 3 fades out by 16 (16
// frames), then back in by 8 (32 frames).
TEST_F(SetPieceParts, Area2StripLightsBlink)
{
    Enemy& e = built_set_piece(8, 1);
    EnemyPart& still = piece(e, 0);
    EnemyPart& blinking = piece(e, 1);
    EXPECT_EQ(still.blend_mode, blend_opaque);
    EXPECT_EQ(blinking.blend_mode, blend_alpha);
    EXPECT_EQ(blinking.blend_value, 255 - 16);
    for (int f = 1; f < 16; ++f) update_enemy(e, 0);
    EXPECT_EQ(blinking.blend_value, 0);
    EXPECT_EQ(blinking.interval, 1);
    for (int f = 0; f < 31; ++f) update_enemy(e, 0);
    EXPECT_EQ(blinking.blend_value, 248);
    update_enemy(e, 0);
    EXPECT_EQ(blinking.blend_value, 255);
    EXPECT_EQ(blinking.interval, 0);
    EXPECT_EQ(still.blend_value, 255);
}

// The light (frame 1) fills the view's centre at 2/3 of the owner's blend;
// the layer pieces scroll left by 12.8 and jump 672 right past 112 beyond
// the view's left edge.
TEST_F(SetPieceParts, Area3LayerScrollsEndlesslyUnderTheLight)
{
    Enemy& e = built_set_piece(9, 0);
    const EnemyPart& light = piece(e, 4);
    EXPECT_DOUBLE_EQ(light.x, 224);
    EXPECT_DOUBLE_EQ(light.y, 112);
    EXPECT_EQ(light.blend_value, 170);
    EXPECT_DOUBLE_EQ(light.scale_percent, 2000);
    const EnemyPart& layer = piece(e, 0);
    // placed at 448 - 336, then the first step
    EXPECT_NEAR(layer.x, 112 - 12.8, 1e-9);
    for (int f = 0; f < 16; ++f) update_enemy(e, 0);
    EXPECT_NEAR(layer.x, 112 - 12.8 * 17, 1e-9);
    update_enemy(e, 0);
    EXPECT_NEAR(layer.x, 112 - 12.8 * 18 + 672, 1e-9);
    EXPECT_EQ(layer.blend_value, 255);
}

// Area 5's searchlights (first frame 5 and up, below them the escort
// flyer's parts) glow in and out: each frame their glow angle turns on by
// 12 and their see-through value is 48 + 96 x cos of it.
TEST_F(SetPieceParts, Area5SearchlightsGlowInAndOut)
{
    stage_id = 17;
    Enemy& owner = live_enemy(224, 112, 100);
    int slot = spawn_enemy_part(0, 27, 0, 0, 0, &owner, nullptr, 6);
    ASSERT_GE(slot, 0);
    owner.part_list_2[0] = static_cast<short>(slot);
    owner.part_count_2 = 1;
    EnemyPart& light = enemy_part_table[slot];
    update_enemy_part(light, 0);
    ASSERT_EQ(light.state, 2);
    for (int f = 0; f < 100; ++f) {
        int glow = light.counter;
        update_enemy_part(light, 0);
        int turned = (glow + 12) % 1024;
        ASSERT_EQ(light.counter, turned) << f;
        EXPECT_EQ(light.blend_value, static_cast<short>(48 + 96 * cos_table[turned])) << f;
    }
}

}  // namespace
