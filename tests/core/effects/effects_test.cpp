// Particle kinds, the layer walks and the shared steps.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "platform/kit_sys.h"
#include "support/world_fixture.h"

namespace {

class EffectsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        master_enemy_index = -1;
        screen_shake = ScreenShake{};
        sys_srand(7);
    }

    static void step_all_layers()
    {
        for (int layer = 0; layer < effect_layer_count; ++layer) update_effect_layer(layer);
    }
};

struct KindCase {
    int kind;
    short start_frame;   // set after the spawn, as spawners do
    double speed;
    short stage;
    bool moves;
    bool fades;
    int lifetime;        // updates within which it must have freed itself
};

// Every kind that becomes live, in a stage where it does.
const KindCase kind_cases[] = {
    {100, 0, 2.0, 1, true, true, 60},  {101, 0, 2.0, 1, true, true, 60},  {102, 0, 2.0, 1, true, true, 60},
    {103, 0, 2.0, 1, true, true, 60},  {4, 0, 0.0, 1, false, true, 60},   {5, 0, 1.0, 1, true, true, 120},
    {6, 0, 1.0, 1, true, true, 120},   {7, 0, 1.0, 1, true, true, 120},   {108, 0, 1.0, 1, true, true, 40},
    {109, 0, 2.0, 1, true, true, 50},  {110, 0, 2.0, 1, true, true, 60},  {111, 0, 2.0, 1, true, true, 60},
    {112, 0, 2.0, 1, true, true, 60},  {13, 0, 1.0, 1, true, true, 120},  {14, 0, 0.0, 1, false, false, 30},
    {14, 6, 0.0, 1, false, false, 30}, {115, 0, 2.0, 1, true, true, 60},  {16, 0, 1.0, 1, true, true, 40},
    {17, 0, 0.0, 1, false, false, 20}, {17, 0, 1.0, 1, false, false, 20}, {17, 6, 1.0, 1, true, false, 30},
    {118, 0, 1.0, 1, true, true, 60},  {119, 2, 1.0, 1, true, true, 80},  {120, 0, 1.0, 1, true, true, 60},
    {121, 4, 2.0, 1, true, true, 80},  {22, 0, 1.0, 1, true, true, 120},  {24, 6, 1.0, 1, true, true, 120},
    {26, 0, 1.0, 1, true, true, 120},  {27, 0, 0.0, 1, false, true, 60},  {27, 0, 0.0, 9, false, true, 60},
    {28, 0, 1.0, 1, true, false, 30},  {28, 0, 1.0, 9, true, false, 30},  {29, 0, 1.0, 5, true, false, 60},
    {29, 0, 1.0, 17, true, false, 30}, {29, 0, 1.0, 21, true, false, 60}, {30, 0, 1.0, 21, true, false, 40},
    {31, 0, 1.0, 21, true, false, 40}, {132, 0, 2.0, 1, true, true, 40},  {37, 0, 1.0, 20, false, false, 30},
    {37, 0, 0.0, 20, false, false, 20}, {37, 0, 1.0, 30, false, false, 20}, {38, 0, 0.0, 20, false, false, 30},
    {38, 0, 0.0, 30, false, false, 20},
};

TEST_F(EffectsTest, EveryKindSpawnsMovesFadesAndFreesItself)
{
    for (const KindCase& c : kind_cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " frame " + std::to_string(c.start_frame) + " stage " +
                     std::to_string(c.stage));
        reset_stage_objects();
        stage_id = c.stage;
        // straight up, so falling debris stays in view until it fades
        short slot = spawn_effect(c.kind, 0, 224, 150, 768, c.speed, 1, 1.0);
        ASSERT_EQ(slot, 256);
        effect_table[slot].frame = c.start_frame;
        const Effect& e = effect_table[slot];
        double x0 = e.x, y0 = e.y;
        bool moved = false, faded = false, went_live = false;
        int updates = 0;
        while (e.state != 0 && updates < c.lifetime) {
            short before = e.blend_value;
            update_effect_layer(1);
            ++updates;
            went_live = went_live || e.state == 2 || updates == 1;
            if (updates == 1) {
                EXPECT_NE(e.state, 1) << "still waiting for its set-up";
            }
            moved = moved || e.x != x0 || e.y != y0;
            faded = faded || (e.state != 0 && e.blend_value < before);
        }
        EXPECT_EQ(e.state, 0) << "still live after " << c.lifetime << " updates";
        EXPECT_EQ(moved, c.moves);
        if (c.fades) {
            EXPECT_TRUE(faded);
        }
        EXPECT_TRUE(went_live);
    }
}

TEST_F(EffectsTest, KindsWithoutABehaviourHereStaySpawnedAndHoldTheLayer)
{
    const int kinds[] = {33, 34, 35, 36, 39, 40};
    for (int kind : kinds) {
        reset_stage_objects();
        short slot = spawn_effect(kind, 0, 224, 112, 0, 0.0, 0, 1.0);
        for (int i = 0; i < 50; ++i) step_all_layers();
        EXPECT_EQ(effect_table[slot].state, 1) << kind;
        EXPECT_EQ(effect_layer_high_water[0], slot + 1);
    }
    // an area animation outside its area never becomes live
    reset_stage_objects();
    stage_id = 1;
    short slot = spawn_effect(29, 0, 224, 112, 0, 0.0, 1, 1.0);
    for (int i = 0; i < 50; ++i) step_all_layers();
    EXPECT_EQ(effect_table[slot].state, 1);
}

TEST_F(EffectsTest, DeceleratingSpawnLosesASpeedThirtySecondPerUpdate)
{
    short slot = spawn_effect(103, 0, 224, 112, 0, 3.2, 2, 1.0);
    ASSERT_EQ(slot, 1300);
    const Effect& e = effect_table[slot];
    EXPECT_EQ(e.kind, 3);
    EXPECT_EQ(e.decelerating, 1);
    EXPECT_DOUBLE_EQ(e.deceleration, 0.1);
    // a thirty-second of 3.2 is exact; each update takes it off once
    const double loss = 3.2 / 32;
    update_effect_layer(2);
    EXPECT_EQ(e.speed, 3.2 - loss);
    EXPECT_EQ(e.x, 224 + 3.2);   // the velocity lags one update behind
    update_effect_layer(2);
    EXPECT_EQ(e.speed, 3.2 - loss - loss);
}

TEST_F(EffectsTest, FullLayerRefusesAndAnEmptyWalkLowersTheHighWater)
{
    for (int i = effect_layer_start[0]; i < effect_layer_end[0]; ++i)
        ASSERT_EQ(spawn_effect(3, 0, 224, 112, 0, 0.0, 7, 1.0), i);   // any odd layer is layer 0
    EXPECT_EQ(spawn_effect(3, 0, 224, 112, 0, 0.0, 0, 1.0), -1);
    EXPECT_EQ(effect_layer_high_water[0], 256);
    effect_table[10].state = 0;
    EXPECT_EQ(spawn_effect(3, 0, 224, 112, 0, 0.0, 0, 1.0), 10);
    EXPECT_EQ(effect_layer_high_water[0], 256);
    for (int i = 0; i < 256; ++i) effect_table[i].state = 0;
    update_effect_layer(0);
    EXPECT_EQ(effect_layer_high_water[0], 0);
}

TEST_F(EffectsTest, ParticleLeavingTheViewBeyondItsKeepMarginIsFreed)
{
    short slot = spawn_effect(3, 0, 224, 112, 0, 0.0, 1, 1.0);
    update_effect_layer(1);
    ASSERT_EQ(effect_table[slot].state, 2);
    effect_table[slot].x = 448 + 25;   // kind 3 keeps 24 px
    update_effect_layer(1);
    EXPECT_EQ(effect_table[slot].state, 0);
    EXPECT_EQ(effect_layer_high_water[1], slot + 1);   // kept until the next walk
    update_effect_layer(1);
    EXPECT_EQ(effect_layer_high_water[1], 256);
}

TEST_F(EffectsTest, SpawnLeavesTheSlotsKeepMarginAsItsLastParticleLeftIt)
{
    // a never-used slot since the reset holds 0; dust and rubble set none of their own
    short slot = spawn_effect(22, 0, 224, 112, 0, 0.0, 1, 1.0);
    ASSERT_EQ(slot, 256);
    EXPECT_EQ(effect_table[slot].keep_margin, 0);
    update_effect_layer(1);
    effect_table[slot].x = 448 + 1;   // one pixel beyond the view
    effect_table[slot].vx = effect_table[slot].vy = 0;
    update_effect_layer(1);
    EXPECT_EQ(effect_table[slot].state, 0);

    // a kind-0 explosion keeps 100 px; the dust that takes its slot next inherits it
    reset_stage_objects();
    slot = spawn_effect(0, 0, 224, 112, 0, 0.0, 1, 1.0);
    update_effect_layer(1);
    ASSERT_EQ(effect_table[slot].keep_margin, 100);
    effect_table[slot].state = 0;
    short dust = spawn_effect(13, 0, 448 + 90, 112, 0, 0.0, 1, 1.0);
    ASSERT_EQ(dust, slot);
    EXPECT_EQ(effect_table[dust].keep_margin, 100);
    update_effect_layer(1);
    EXPECT_EQ(effect_table[dust].state, 2) << "kept within the inherited margin";
}

TEST_F(EffectsTest, KindsLiveExactlyTheirNumberOfUpdates)
{
    // worked out from each kind's step: animate_effect(a, b) steps one frame
    // every a updates (the first update has age 1) and ends at frame b; the
    // explosion kinds draw their tick rate r % 3 + 2 from rand, 41 % 3 + 2 = 4
    // with seed 1, and kind 16 keeps the spawner's frame when rand (41) is odd;
    // the warp flash rises by 16 for its 16 held updates, then loses 8 per
    // update from 255 and ends on the update that finds 7
    struct Case {
        int kind;
        short start_frame;
        double speed;
        int updates;
    } cases[] = {
        {0, 0, 0.0, 4 * 12},  {3, 0, 0.0, 4 * 12},  {8, 0, 0.0, 2 * 12},  {9, 0, 0.0, 5 * 8},
        {14, 0, 0.0, 3 * 6},  {14, 6, 0.0, 3 * 6},  {16, 0, 0.0, 3 * 11}, {17, 0, 0.0, 5 * 3},
        {17, 0, 1.0, 5 * 3},  {17, 6, 0.0, 4 * 6},  {18, 0, 0.0, 3 * 12}, {18, 2, 0.0, 6 * 12},
        {27, 0, 0.0, 16 + 32},     {28, 0, 0.0, 4 * 6},  {32, 0, 0.0, 3 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.start_frame << " speed " << c.speed);
        reset_stage_objects();
        sys_srand(1);
        short slot = spawn_effect(c.kind, 0, 224, 112, 0, c.speed, 1, 1.0);
        ASSERT_GE(slot, 0);
        effect_table[slot].frame = c.start_frame;
        int updates = 0;
        while (effect_table[slot].state != 0 && updates < 500) {
            update_effect_layer(1);
            ++updates;
        }
        EXPECT_EQ(updates, c.updates);
    }
}

TEST_F(EffectsTest, PulseFlashesTheFieldAndRaisesFourAlternatingColumns)
{
    short pulse = spawn_effect(21, 0, 0, 0, 0, 0.0, 2, 1.0);
    update_effect_layer(2);   // the columns spawned above the walk are set up in the same walk
    EXPECT_EQ(effect_table[pulse].scale, 10000.0);
    EXPECT_EQ(effect_table[pulse].blend_mode, 1);
    EXPECT_EQ(effect_layer_high_water[2], pulse + 5);
    const double column_x[] = {56, 168, 280, 392};
    for (int c = 0; c < 4; ++c) {
        const Effect& column = effect_table[pulse + 1 + c];
        EXPECT_EQ(column.state, 2);
        EXPECT_EQ(column.x, column_x[c]);
        EXPECT_EQ(column.y, 112);
    }
    short first_frames[4];
    for (int c = 0; c < 4; ++c) first_frames[c] = effect_table[pulse + 1 + c].frame;
    update_effect_layer(2);
    for (int c = 0; c < 4; ++c) {
        short f = effect_table[pulse + 1 + c].frame;
        EXPECT_TRUE(f == 1 || f == 2);
        EXPECT_TRUE(f != first_frames[c] || effect_table[pulse + 1 + c].age % 2 != 0);
    }
    // 255 down to 128 in 8 updates (the 8th is the first of 32 held), then 8 fading ones
    int updates = 2;
    while (effect_table[pulse].state != 0 && updates < 100) {
        update_effect_layer(2);
        ++updates;
    }
    EXPECT_EQ(updates, 8 + 31 + 8);
}

TEST_F(EffectsTest, BossFlashKeepsTheScreenShaking)
{
    short slot = spawn_effect(4, 0, 224, 112, 0, 0.0, 2, 1.0);
    int updates = 0;
    while (effect_table[slot].state != 0 && updates < 100) {
        update_effect_layer(2);
        ++updates;
        EXPECT_EQ(screen_shake.active, 1);
        EXPECT_GE(screen_shake.duration - screen_shake.elapsed, 8);
    }
    EXPECT_LT(updates, 100);
    EXPECT_GT(effect_table[slot].scale, 0.15);
}

TEST_F(EffectsTest, SetUpDrawsRandInTheGivenOrder)
{
    // kind 13: the frame, then the tilt
    sys_srand(11);
    int frame = sys_rand() % 4;
    int tilt = (sys_rand() % 97 - 48) & 1023;
    uint32_t after = sys_get_rand_state();
    sys_srand(11);
    short slot = spawn_effect(13, 0, 224, 112, 0, 0.0, 1, 1.0);
    update_effect_layer(1);
    EXPECT_EQ(sys_get_rand_state(), after);
    EXPECT_EQ(effect_table[slot].frame, 0);   // held at 0 by its step whatever the draw gave
    EXPECT_EQ(effect_table[slot].picture_angle, tilt);
    (void)frame;
}

}  // namespace

// Kind 21 started at frames 4-12 is the second set's spark: its frame rises
// when its age (1 in its first update) is a multiple of 5, and it ends on
// reaching frame 12; from frame 4 that is its 40th update.
TEST_F(EffectsTest, TheSecondSetsSparkEndsInItsFortiethUpdateFromFrame4)
{
    reset_stage_objects();
    stage_id = 9;
    short slot = spawn_effect(21, 0, 224, 150, 0, 0.0, 1, 1.0);
    ASSERT_EQ(slot, 256);
    effect_table[slot].frame = 4;
    for (int update = 1; update <= 39; ++update) {
        update_effect_layer(1);
        ASSERT_NE(effect_table[slot].state, 0) << update;
        EXPECT_EQ(effect_table[slot].frame, 4 + update / 5) << update;
    }
    update_effect_layer(1);
    EXPECT_EQ(effect_table[slot].state, 0);
}

// A pulse column on its own, update by update: its column and first picture
// come from the frame it was given, it stands at column x 112 + 56 less the
// scroll and mid-height; it brightens by 32 to 192, holds there for 16
// updates, then fades by 8 and frees itself at 0, stepping its picture
// between 1 and 2 on even ages.
TEST_F(EffectsTest, APulseColumnRisesHoldsAndFadesInItsColumn)
{
    struct Column {
        short given_frame;
        double x;
        short first_picture;
    } columns[] = {{1, 56 - 10, 2}, {2, 168 - 10, 1}, {3, 280 - 10, 2}, {13, 392 - 10, 1}, {14, 392 - 10, 1}};
    struct Step {
        int update;
        short blend_value, phase, state;
    } steps[] = {{1, 223, 0, 2},  {2, 192, 0, 2},  {3, 192, 0, 2}, {16, 192, 0, 2},
                 {17, 192, 1, 2}, {18, 184, 1, 2}, {40, 8, 1, 2},  {41, 0, 1, 0}};
    stage_id = 1;
    scroll_x = 10;
    scroll_y = 5;
    for (const Column& c : columns) {
        SCOPED_TRACE(c.given_frame);
        for (Effect& e : effect_table) e = Effect{};
        effect_layer_high_water[2] = effect_layer_start[2];
        short slot = spawn_effect(21, 0, 0, 0, 0, 0.0, 2, 1.0);
        ASSERT_GE(slot, 0);
        effect_table[slot].frame = c.given_frame;
        const Effect& e = effect_table[slot];
        int update = 0;
        for (const Step& s : steps) {
            while (update < s.update) {
                update_effect_layer(2);
                ++update;
                if (e.state == 0) break;
                EXPECT_EQ(e.x, c.x) << update;
                EXPECT_EQ(e.y, 112 - 5) << update;
                short picture = (update / 2) % 2 == 0 ? c.first_picture : static_cast<short>(3 - c.first_picture);
                EXPECT_EQ(e.frame, picture) << update;
            }
            SCOPED_TRACE(s.update);
            EXPECT_EQ(e.blend_value, s.blend_value);
            EXPECT_EQ(e.phase, s.phase);
            EXPECT_EQ(e.state, s.state);
        }
    }
}
