// Timings of the area-4 lightning column and of the blast.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"

namespace {

class LightningTest : public BulletWorld {
protected:
    Enemy& caster = enemy_table[50];

    void SetUp() override
    {
        BulletWorld::SetUp();
        stage_id = 13;   // area 4
        reset_enemy(caster, false);
        caster.state = 2;
        caster.kind = 21;
        caster.x = 100;
        caster.y = -300;
    }

    EnemyBullet& cast() { return *spawn_enemy_bullet(17, 1, 1, 0, 50, 100, 100, 0, 256, 512, 0); }
};

// Frame 1 sets it up; from frame 2 its counter is f - 1. The blend value
// creeps to 24 by 2 while the counter is at most 16, then climbs by 16 and
// reaches 255 at counter 31 (24 + 15 x 16 passes 255): it strikes from
// frame 32 for 49 frames, then fades by 8 from 255 over 32 frames.
TEST_F(LightningTest, TheColumnFadesInStrikesFor49FramesAndFadesOut)
{
    EnemyBullet& column = cast();
    run_bullet_frames(1);
    EXPECT_EQ(column.cull_margin, 480);
    EXPECT_EQ(column.hit_radius[13], 50);
    run_bullet_frames(16);
    EXPECT_EQ(column.blend_value, 24);
    run_bullet_frames(14);
    EXPECT_EQ(column.harmful, 0);
    EXPECT_EQ(player_shots.state[100], 0);
    EXPECT_EQ(column.param, 0);
    run_bullet_frames(1);   // frame 32
    EXPECT_EQ(column.param, 1);
    EXPECT_EQ(column.anim_interval, 0);
    EXPECT_EQ(column.harmful, 1);
    EXPECT_EQ(column.damage, 1);
    EXPECT_EQ(column.y, -300 + 400);
    // the strike starts shot kind 29 in the first free slot from 100, carrying
    // the caster's slot and 1.5, at the column's point and picture angle
    EXPECT_EQ(player_shots.state[100], 1);
    EXPECT_EQ(player_shots.kind[100], 29);
    EXPECT_EQ(player_shots.param_a[100], 50);
    EXPECT_EQ(player_shots.param_b[100], 1.5);
    EXPECT_EQ(player_shots.x[100], 100);
    EXPECT_EQ(player_shots.y[100], 100);
    EXPECT_EQ(player_shots.state[101], 0);
    run_bullet_frames(48);  // frame 80
    EXPECT_EQ(column.harmful, 1);
    EXPECT_EQ(column.param, 1);
    EXPECT_EQ(column.anim_interval, 48);
    run_bullet_frames(1);
    EXPECT_EQ(column.param, 2);
    EXPECT_EQ(column.harmful, 0);
    EXPECT_EQ(column.damage, 0);
    run_bullet_frames(31);
    EXPECT_EQ(column.state, 2);
    EXPECT_EQ(column.blend_value, 255 - 31 * 8);
    run_bullet_frames(1);
    EXPECT_EQ(column.state, 0);
    EXPECT_EQ(column.blend_value, 0) << "held at 0 as it frees itself";
}

TEST_F(LightningTest, ItsCastersDeathFadesItAtOnce)
{
    EnemyBullet& column = cast();
    run_bullet_frames(40);
    ASSERT_EQ(column.harmful, 1);
    caster.state = 3;
    run_bullet_frames(1);
    EXPECT_EQ(column.harmful, 0);
    EXPECT_EQ(column.blend_value, 255 - 16);
    run_bullet_frames(14);
    EXPECT_EQ(column.state, 2);
    run_bullet_frames(1);
    EXPECT_EQ(column.state, 0);
}

// Fading, it is freed once its blend falls to 0 or below, whatever the
// blend it started the fade from.
TEST_F(LightningTest, AFadingColumnIsFreedAtABlendOfZeroOrBelow)
{
    const struct {
        short blend;
        short blend_after;
        short state_after;
    } cases[] = {{17, 1, 2}, {16, 0, 0}, {15, 0, 0}, {33, 17, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blend);
        SetUp();
        EnemyBullet& column = cast();
        run_bullet_frames(40);
        caster.state = 3;
        column.blend_value = c.blend;
        run_bullet_frames(1);
        EXPECT_EQ(column.blend_value, c.blend_after);
        EXPECT_EQ(column.state, c.state_after);
    }
}

TEST_F(LightningTest, WithEveryUpperShotSlotTakenItStillStrikes)
{
    for (int s = 100; s < PLAYER_SHOT_CAPACITY; ++s) {
        player_shots.state[s] = 2;
        player_shots.kind[s] = 0;
    }
    EnemyBullet& column = cast();
    run_bullet_frames(32);
    EXPECT_EQ(column.harmful, 1);
    for (int s = 100; s < PLAYER_SHOT_CAPACITY; ++s) ASSERT_EQ(player_shots.kind[s], 0) << s;
    for (int s = 0; s < 100; ++s) ASSERT_EQ(player_shots.state[s], 0) << "band 0 is never used: " << s;
}

TEST_F(LightningTest, AColumnNamingNoEnemySlotIsFreedAtOnce)
{
    const struct {
        int slot;
        bool kept;
    } cases[] = {{960, false}, {-1, false}, {0, true}, {959, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        reset_stage_objects();
        EnemyBullet* column = spawn_enemy_bullet(17, 1, 1, 0, c.slot, 100, 100, 0, 256, 512, 0);
        ASSERT_NE(column, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(column->state, c.kept ? 2 : 0);
        if (c.kept) {
            EXPECT_EQ(column->sub_param, c.slot);
        }
    }
}

class BlastTest : public BulletWorld {};

// From frame 2 the frame counter is f - 1 and the picture steps on its
// multiples of 4: column 4 at frame 17, when the tiles around it (empty ones
// inside the map count) raise param from 10 (the robot hit) to 11, which
// ends it in frame 18; column 8 at frame 33 frees it.
TEST_F(BlastTest, ABlastHurtsTheRobotOnceAndIsGoneAfter33Frames)
{
    EnemyBullet& blast = *spawn_enemy_bullet(2, 1, 1, 0, 0, 224, 112, 0, 0, 64, 0);
    run_bullet_frames(1);
    EXPECT_EQ(robot_hp(), 1000 - 60);
    EXPECT_EQ(blast.hit_radius[0], 38);
    EXPECT_EQ(blast.param, 10);
    run_bullet_frames(16);
    EXPECT_EQ(blast.state, 2);
    EXPECT_EQ(blast.anim_frame, 4);
    EXPECT_EQ(blast.param, 11);
    run_bullet_frames(1);
    EXPECT_EQ(blast.state, 3);
    EXPECT_EQ(blast.harmful, 0);
    EXPECT_EQ(blast.param, 12);
    run_bullet_frames(14);
    EXPECT_EQ(blast.state, 3);
    EXPECT_EQ(robot_hp(), 1000 - 60);
    run_bullet_frames(1);
    EXPECT_EQ(blast.state, 0);
}

// The first update by the scale s (the spawn value) it was given: damage 60
// - trunc((s - 100) x -0.48), radius trunc(14 s / 100) and cull margin
// 48 s / 100 above 0, else 60, 38 and 48; additive at 255, through terrain,
// column 0, no muzzle, picture angle and param 0, whatever was left there.
TEST_F(BlastTest, ABlastTakesItsSizeAndDamageFromItsScale)
{
    const struct {
        double s;
        int damage;
        short radius;
        double cull_margin;
    } cases[] = {{0, 60, 38, 48}, {-5, 60, 38, 48}, {100, 60, 14, 48}, {133, 75, 18, 63.84},
                 {50, 36, 7, 24},  {250, 132, 35, 120}, {1, 13, 0, 0.48}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        reset_stage_objects();
        EnemyBullet& blast = *spawn_enemy_bullet(2, 1, 1, 0, 0, 100, 60, 0, 0, 64, c.s);
        blast.age = 5;
        blast.picture_angle = 7;
        blast.param = 3;
        blast.terrain_mode = 1;
        blast.anim_frame = 3;
        blast.blend_value = 4;
        blast.blend_mode = 2;
        run_bullet_frames(1);
        EXPECT_EQ(blast.state, 2);
        EXPECT_EQ(blast.damage, c.damage);
        EXPECT_EQ(blast.hit_radius[0], c.radius);
        EXPECT_NEAR(blast.cull_margin, c.cull_margin, 1e-12);
        if (c.s > 0) {
            EXPECT_EQ(blast.scale, c.s);
        }
        EXPECT_EQ(blast.blend_mode, 1);
        EXPECT_EQ(blast.blend_value, 255);
        EXPECT_EQ(blast.terrain_mode, 0);
        EXPECT_EQ(blast.anim_frame, 0);
        EXPECT_EQ(blast.age, 99);
        EXPECT_EQ(blast.picture_angle, 0);
        EXPECT_EQ(blast.param, 0);
    }
}

// The radius follows the picture: trunc(scale x d / 100) with d 14, 23, 27,
// 32 for columns 0-3 and 38 from column 4 on; column c shows from frame
// 4c + 1.
TEST_F(BlastTest, ABlastsRadiusFollowsItsPicture)
{
    const struct {
        double s;
        short radius[8];   // frames 2, 4, 5, 9, 13, 17, 21, 29
    } cases[] = {{200, {28, 28, 46, 54, 64, 76, 76, 76}}, {50, {7, 7, 11, 13, 16, 19, 19, 19}}};
    const int frames[] = {2, 4, 5, 9, 13, 17, 21, 29};
    const short columns[] = {0, 0, 1, 2, 3, 4, 5, 7};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        reset_stage_objects();
        EnemyBullet& blast = *spawn_enemy_bullet(2, 1, 1, 0, 0, 100, 60, 0, 0, 64, c.s);
        int done = 0;
        for (int i = 0; i < 8; ++i) {
            run_bullet_frames(frames[i] - done);
            done = frames[i];
            EXPECT_EQ(blast.anim_frame, columns[i]) << "frame " << frames[i];
            EXPECT_EQ(blast.hit_radius[0], c.radius[i]) << "frame " << frames[i];
            EXPECT_EQ(blast.state, frames[i] >= 21 ? 3 : 2) << "frame " << frames[i];
        }
    }
}

}  // namespace

namespace {

// Its first update: 14 circles of 50 at 64 i (i = -7..6) along its length,
// sub_param the caster's slot, harmless, additive from 0, no muzzle.
TEST_F(LightningTest, TheColumnStartsWithItsRowOfCircles)
{
    EnemyBullet& column = cast();
    column.terrain_mode = 1;
    column.anim_frame = 7;
    column.param = 50;
    run_bullet_frames(1);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column.hit_radius[i], 50);
        EXPECT_EQ(column.hit_x[i], 64 * (i - 7));
        EXPECT_EQ(column.hit_y[i], 0);
    }
    EXPECT_EQ(column.sub_param, 50);
    EXPECT_EQ(column.terrain_mode, 0);
    EXPECT_EQ(column.harmful, 0);
    EXPECT_EQ(column.damage, 0);
    EXPECT_EQ(column.blend_mode, 1);
    EXPECT_EQ(column.age, 99);
}

}  // namespace

namespace {

// The thunder (sound slot 67) sounds only for a column whose screen x (its
// x, whole, plus the scroll) lies from -192 to 640.
TEST_F(LightningTest, TheThunderSoundsOnlyNearTheView)
{
    const struct {
        double x;
        double scroll;
        int heard;
    } cases[] = {{-192, 0, 1}, {-193, 0, 0}, {640, 0, 1}, {641, 0, 0}, {-192.9, 0, 1},
                 {740, -100, 1}, {741, -100, 0}, {-92, -100, 1}, {-93, -100, 0}};
    short saved_volume = se_volume;
    se_volume = 100;
    se_handle[67] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        scroll_x = c.scroll;
        se_request[67] = 0;
        se_cooldown[67] = 0;
        EnemyBullet* column = spawn_enemy_bullet(17, 1, 1, 0, 50, c.x, 100, 0, 256, 512, 0);
        ASSERT_NE(column, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(column->state, 2);
        EXPECT_EQ(se_request[67], c.heard);
        column->state = 0;
        run_bullet_frames(1);
    }
    scroll_x = 0;
    se_request[67] = 0;
    se_cooldown[67] = 0;
    se_handle[67] = 0;
    se_volume = saved_volume;
}

// Its picture steps on even counters (frame n sees n - 1) while harmless,
// on every frame while it strikes (from frame 33; the strike starts in
// frame 32 after that frame's step).
TEST_F(LightningTest, ItsPictureStepsFasterWhileItStrikes)
{
    EnemyBullet& column = cast();
    const struct {
        int frame;
        short column;
    } steps[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {31, 3}, {32, 3}, {33, 0}, {34, 1}, {35, 2}};
    int done = 0;
    for (const auto& s : steps) {
        run_bullet_frames(s.frame - done);
        done = s.frame;
        EXPECT_EQ(column.anim_frame, s.column) << "frame " << s.frame;
    }
    EXPECT_EQ(column.harmful, 1);
}

// A wipe puts the striking column into state 3 for the rest of that frame;
// its next update sets it flying again, still striking.
TEST_F(LightningTest, AWipeDoesNotEndTheColumn)
{
    EnemyBullet& column = cast();
    run_bullet_frames(40);
    ASSERT_EQ(column.harmful, 1);
    screen_flash = 255;
    run_bullet_frames(1);
    screen_flash = 0;
    EXPECT_EQ(column.state, 3);
    run_bullet_frames(1);
    EXPECT_EQ(column.state, 2);
    EXPECT_EQ(column.harmful, 1);
}

}  // namespace
