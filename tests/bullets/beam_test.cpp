// Beams (bullet kind 9) bound to the part that fires them.
#include <gtest/gtest.h>

#include <algorithm>

#include "bullet_world.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"

namespace {

class BeamTest : public BulletWorld {
protected:
    EnemyPart& gun = enemy_part_table[10];

    void SetUp() override
    {
        BulletWorld::SetUp();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.base_angle = 0;
        gun.phase = 100;
    }

    // As the parts fire it: at (0, 0), never refused, then bound to the gun.
    EnemyBullet& fire(int width_or_warning)
    {
        EnemyBullet* b = spawn_enemy_bullet(9, 1, 1, 0, 0, 0, 0, 15.0, 0, -1, 0);
        b->source = &gun;
        b->beam_offset[0] = 0;
        b->beam_offset[1] = 0;
        b->param = width_or_warning;
        b->angle = 0;
        return *b;
    }

    static int live_kind(int kind)
    {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            n += b.state != 0 && b.kind == kind;
        return n;
    }

    static EnemyBullet* companion_of(const EnemyBullet& beam)
    {
        for (EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 16 && b.parent == &beam)
                return &b;
        return nullptr;
    }
};

// Width 28: hit radius 28 / 5 = 5, damage damage_of_class(28 / 8 = 3) / 2 = 17.
struct DrillCase {
    short block_hp;
    short hp_left;
    short state;
    bool passed;   // the beam's end runs on past the drill
};

// Width 28: damage 17, hit radius 5; a drill takes 17 / 3 = 5 a frame. The
// drill at x 160 (blocks of 8 at 175 and 153) cuts the beam from 100 first
// at 175 - 13 = 162, then at 153 - 13 = 140. A drill it destroys lets the
// end run on, but the length keeps the last cut: 140 - 100.
const DrillCase drill_cases[] = {
    {6, 1, 2, false},
    {5, 0, 3, true},
};

class BeamDrillTest : public BeamTest, public ::testing::WithParamInterface<DrillCase> {};

TEST_P(BeamDrillTest, ABeamIsCutByADrillAndRunsOnPastOneItDestroys)
{
    const DrillCase& c = GetParam();
    player.player_y = 300;   // out of the beam's way
    PlayerShotTable& s = player_shots;
    clear_player_shot(7);
    s.state[7] = 2;
    s.kill_through[7] = 2;
    s.circle_radius[7][0] = 18;
    s.can_hit[7] = 1;
    s.x[7] = 160;
    s.y[7] = 112;
    s.block_radius[7] = 8;
    s.block_offset_x[7][0] = 15;
    s.block_offset_x[7][1] = -7;
    s.block_hp[7] = c.block_hp;
    player_shot_high_water[0] = 8;
    player.drill_active_last = 1;
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    EXPECT_EQ(s.block_hp[7], c.hp_left);
    EXPECT_EQ(s.param_a[7], 1);
    EXPECT_EQ(s.state[7], c.state);
    if (c.passed)
        EXPECT_GT(beam.target_x, 448 + 64);
    else
        EXPECT_EQ(beam.target_x, 140);
    EXPECT_EQ(beam.target_y, 112);
    EXPECT_EQ(beam.length, 40);
    EXPECT_EQ(robot_hp(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Drills, BeamDrillTest, ::testing::ValuesIn(drill_cases));

TEST_F(BeamTest, ABeamRunsFromItsPartToTheRobotAndHurtsIt)
{
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    EXPECT_EQ(gun.beam_on, 1);
    EXPECT_EQ(beam.beam_half_width, 28);
    EXPECT_EQ(beam.hit_radius[0], 5);
    EXPECT_EQ(beam.spawn_x, 100);
    // cut where the robot's circle (8 + 5) begins: 224 - 13
    EXPECT_DOUBLE_EQ(beam.target_x, 211);
    EXPECT_DOUBLE_EQ(beam.length, 111);
    EXPECT_EQ(robot_hp(), 1000 - 17);
}

TEST_F(BeamTest, ABeamFollowsItsPart)
{
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    gun.y = 150;
    int before = robot_hp();
    run_bullet_frames(1);
    EXPECT_EQ(beam.spawn_y, 150);
    EXPECT_EQ(beam.target_y, 150);
    // past the robot, to 64 px beyond the view's right edge
    EXPECT_GT(beam.target_x, 448 + 64);
    EXPECT_EQ(robot_hp(), before);
}

TEST_F(BeamTest, TerrainCutsABeamButNotAWarningLine)
{
    wall(10, 0, 49, 0);   // x 160-175
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    EXPECT_LT(beam.target_x, 160);
    EXPECT_EQ(robot_hp(), 1000);

    EnemyPart& second = enemy_part_table[11];
    reset_enemy_part(second);
    second.state = 2;
    second.x = 100;
    second.y = 60;
    EnemyBullet* line = spawn_enemy_bullet(9, 1, 1, 0, 0, 0, 0, 15.0, 0, -1, 0);
    line->source = &second;
    line->param = -24;
    run_bullet_frames(1);
    EXPECT_EQ(line->harmful, 0);
    EXPECT_EQ(line->beam_half_width, 8);
    EXPECT_GT(line->target_x, 448 + 64);
}

TEST_F(BeamTest, ABeamEndsInTheFrameItsPartDies)
{
    EnemyBullet& beam = fire(28);
    run_bullet_frames(3);
    EXPECT_GT(live_kind(16), 0);   // its pulses
    gun.state = 3;
    run_bullet_frames(1);
    EXPECT_EQ(beam.state, 0);
    run_bullet_frames(1);
    EXPECT_EQ(live_kind(16), 0);
}

// Full strength after 32 frames (8 a frame); from phase 16 it falls by 16 a
// frame, reaching 0 in the 16th frame, and lingers three frames in state 3.
TEST_F(BeamTest, ABeamFadesWhenItsPartsCountdownReaches16)
{
    EnemyBullet& beam = fire(28);
    run_bullet_frames(40);
    EXPECT_EQ(beam.blend_value, 255);
    gun.phase = 16;
    run_bullet_frames(15);
    EXPECT_EQ(beam.state, 2);
    EXPECT_EQ(beam.blend_value, 255 - 15 * 16);
    run_bullet_frames(1);
    EXPECT_EQ(beam.state, 3);
    EXPECT_EQ(beam.blend_value, 0);
    run_bullet_frames(2);
    EXPECT_EQ(beam.state, 3);
    run_bullet_frames(1);
    EXPECT_EQ(beam.state, 0);
}

// Fading, a beam vanishes in the frame its blend value falls to 0 or below
// (exactly 0 included), the value held at 0.
TEST_F(BeamTest, AFadingBeamVanishesAtBlend0)
{
    const struct {
        short blend;
        short after_one;
        short state_after_one;
        short state_after_two;
    } cases[] = {{32, 16, 2, 3}, {16, 0, 3, 3}, {17, 1, 2, 3}, {15, 0, 3, 3}, {33, 17, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blend);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.phase = 100;
        player.player_y = 300;
        EnemyBullet& beam = fire(28);
        run_bullet_frames(2);
        ASSERT_EQ(beam.state, 2);
        beam.blend_value = c.blend;
        gun.phase = 16;
        run_bullet_frames(1);
        EXPECT_EQ(beam.state, c.state_after_one);
        EXPECT_EQ(beam.blend_value, c.after_one);
        run_bullet_frames(1);
        EXPECT_EQ(beam.state, c.state_after_two);
    }
}

TEST_F(BeamTest, AWarningLineHurtsNothingAndEndsWhenThePartFires)
{
    EnemyBullet& line = fire(-24);
    run_bullet_frames(8);
    EXPECT_EQ(robot_hp(), 1000);
    EXPECT_EQ(line.blend_value, 192);
    EXPECT_GT(live_kind(16), 0);   // its muzzle glow and charge sparks
    gun.work_i[1] = 1;
    run_bullet_frames(1);
    EXPECT_EQ(line.state, 0);
}

TEST_F(BeamTest, ABeamWithoutItsPartEndsAtOnce)
{
    EnemyBullet* b = spawn_enemy_bullet(9, 1, 1, 0, 28, 0, 0, 15.0, 0, -1, 0);
    run_bullet_frames(1);
    EXPECT_EQ(b->state, 0);
}

// Only the robot's energy field and its arrival field cut a harmful beam:
// a shot of another kind on the beam's line, in the shot table's first slot,
// leaves it whole. A field at x 160 of radius 18 cuts the width-28 beam
// (hit radius 5) from x 100 at 160 - 23 = 137; the robot's circle at 211.
struct FieldCase {
    short energy_field;
    short arrival_field;
    double end_x;
};

const FieldCase field_cases[] = {
    {-1, -1, 211},
    {0, -1, 137},
    {-1, 0, 137},
};

class BeamFieldTest : public BeamTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(BeamFieldTest, OnlyTheRobotsFieldsCutABeam)
{
    const FieldCase& c = GetParam();
    PlayerShotTable& s = player_shots;
    clear_player_shot(0);
    s.state[0] = 2;
    s.x[0] = 160;
    s.y[0] = 112;
    s.circle_radius[0][0] = 18;
    player_shot_high_water[0] = 1;
    player.energy_field_slot = c.energy_field;
    player.arrival_field_slot = c.arrival_field;
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    player.energy_field_slot = -1;
    player.arrival_field_slot = -1;
    EXPECT_DOUBLE_EQ(beam.target_x, c.end_x);
}

INSTANTIATE_TEST_SUITE_P(Fields, BeamFieldTest, ::testing::ValuesIn(field_cases));

// Pulses start 32 px along the beam from its start, on the beam's line; the
// muzzle flash cycles through columns 0-3, a column every second frame.
TEST_F(BeamTest, PulsesStartOnTheBeamAndTheMuzzleFlashCyclesColumns0To3)
{
    player.player_y = 300;   // out of the beam's way
    gun.base_angle = 256;    // down
    EnemyBullet& beam = fire(28);
    int highest_age = -1;
    bool wrapped = false;
    for (int f = 0; f < 24; ++f) {
        int before = beam.age;
        run_bullet_frames(1);
        highest_age = std::max<int>(highest_age, beam.age);
        wrapped = wrapped || (before > 0 && beam.age == 0);
    }
    EXPECT_EQ(highest_age, 3);
    EXPECT_TRUE(wrapped);
    // the age rises in the updates whose counter (0 in the first) is even
    EnemyBullet& second = fire(28);
    const int ages[] = {1, 1, 2, 2, 3, 3, 0, 0, 1, 1};
    for (int age : ages) {
        run_bullet_frames(1);
        EXPECT_EQ(second.age, age);
    }
    const EnemyBullet* pulse = companion_of(beam);
    ASSERT_NE(pulse, nullptr);
    EXPECT_NEAR(pulse->spawn_x, 100, 1e-9);
    EXPECT_NEAR(pulse->spawn_y, 112 + 32, 1e-9);
}

// Each pulse is set down 32 along the beam's angle from its start (the gun at
// (100, 112)), and nowhere off that line, whatever the angle.
struct PulseStartCase {
    short angle;
    double x;
    double y;
};

const PulseStartCase pulse_start_cases[] = {
    {0, 132, 112},
    {256, 100, 144},
    {512, 68, 112},
    {768, 100, 80},
};

TEST_F(BeamTest, EachPulseStarts32AlongTheBeamsAngle)
{
    player.player_y = 300;   // out of the beam's way
    for (const PulseStartCase& c : pulse_start_cases) {
        gun.base_angle = c.angle;
        EnemyBullet& beam = fire(28);
        run_bullet_frames(1);
        const EnemyBullet* pulse = companion_of(beam);
        ASSERT_NE(pulse, nullptr) << c.angle;
        EXPECT_NEAR(pulse->spawn_x, c.x, 1e-9) << c.angle;
        EXPECT_NEAR(pulse->spawn_y, c.y, 1e-9) << c.angle;
    }
}

// A real beam sets down a new pulse in every update whose counter is even:
// frames 1, 3, 5, ... (a new pulse has run no step yet: length 0).
TEST_F(BeamTest, ABeamSetsDownAPulseEverySecondFrame)
{
    player.player_y = 300;
    EnemyBullet& beam = fire(28);
    for (int frame = 1; frame <= 12; ++frame) {
        run_bullet_frames(1);
        int fresh = 0;
        int all = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0 || b.kind != 16 || b.parent != &beam)
                continue;
            ++all;
            fresh += b.length == 0;
        }
        EXPECT_EQ(fresh, frame % 2) << "frame " << frame;
        EXPECT_EQ(all, (frame + 1) / 2) << "frame " << frame;
    }
}

// A warning line's glow and its charge sparks are spawned at (0, 0) and
// still: their own updates put them at the muzzle.
TEST_F(BeamTest, AWarningLinesCompanionsAreSpawnedStillAtTheOrigin)
{
    player.player_y = 300;
    gun.base_angle = 100;
    EnemyBullet& line = fire(-24);
    run_bullet_frames(1);
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 16 || b.parent != &line)
            continue;
        ++n;
        EXPECT_EQ(b.spawn_x, 0);
        EXPECT_EQ(b.spawn_y, 0);
        EXPECT_EQ(b.spawn_speed, 0);
    }
    EXPECT_EQ(n, 2) << "the glow and the first spark";
}

// Companions are spawned with no view margin, so never refused: a warning
// line's glow and first spark (spawned at the origin) with the origin far
// outside the view, a beam's first pulse with its gun far outside it.
TEST_F(BeamTest, BeamCompanionsAreSpawnedOutOfView)
{
    const struct {
        int width_or_warning;
        double scroll;
        double gun_x;
        int companions;
    } cases[] = {{-24, -1000, 1100, 2}, {28, -1000, 100, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width_or_warning);
        for (EnemyBullet& b : enemy_bullet_table)
            b.state = 0;
        scroll_x = c.scroll;   // the view spans x -scroll to -scroll + 448
        gun.x = c.gun_x;
        player.player_x = c.gun_x + 124;
        player.player_y = 300;
        gun.base_angle = 100;
        EnemyBullet& line = fire(c.width_or_warning);
        run_bullet_frames(1);
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            n += b.state != 0 && b.kind == 16 && b.parent == &line;
        EXPECT_EQ(n, c.companions);
    }
}

// The glow of a warning line sits at the line's muzzle: it takes both of
// the line's muzzle offsets, along and across the aim.
TEST_F(BeamTest, AWarningLinesGlowTakesItsMuzzleOffsets)
{
    EnemyBullet& line = fire(-24);
    line.beam_offset[0] = 20;
    line.beam_offset[1] = 6;
    run_bullet_frames(1);
    const EnemyBullet* glow = companion_of(line);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->beam_offset[0], 20);
    EXPECT_EQ(glow->beam_offset[1], 6);
    run_bullet_frames(1);
    EXPECT_NEAR(glow->x, line.spawn_x, 1e-9);
    EXPECT_NEAR(glow->y, line.spawn_y, 1e-9);
}

// A beam stops at a solid enemy that outlives its hit (more hit points than
// its damage, or one that cannot be damaged, -1) and runs on through one it
// destroys. The width-28 beam deals 17; the block's circle of radius 16 at
// x 160 is met at 144 (a solid block is tested with radius 0); a beam that
// runs on is cut by the robot's circle at 211.
struct BlockCase {
    int hp;
    double end_x;
};

const BlockCase block_cases[] = {
    {-1, 144},
    {100, 144},
    {18, 144},
    {17, 211},
    {10, 211},
};

class BeamBlockTest : public BeamTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BeamBlockTest, ABeamStopsAtASolidEnemyThatOutlivesItsHit)
{
    const BlockCase& c = GetParam();
    Enemy& block = enemy_table[20];
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = 1;
    block.solid = 1;
    block.collision_class = 2;
    block.hp = c.hp;
    block.rough_radius = 32;
    block.hit_radius[0] = 16;
    block.x = 160;
    block.y = 112;
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;
    EnemyBullet& beam = fire(28);
    run_bullet_frames(1);
    solid_enemy_count = 0;
    solid_enemy_list[0] = -1;
    EXPECT_DOUBLE_EQ(beam.target_x, c.end_x);
}

INSTANTIATE_TEST_SUITE_P(Blocks, BeamBlockTest, ::testing::ValuesIn(block_cases));

}  // namespace

namespace {

struct CompanionCase {
    const char* name;
    short stage;
    int blend_mode;
    double glow_cull;
    double pulse_cull;
};

// Set 1 draws companions additively, set 2 with alpha and smaller margins.
const CompanionCase companion_cases[] = {
    {"set 1", 1, 1, 64, 64},
    {"set 2", 9, 2, 32, 48},
};

class BeamCompanionTest : public BeamTest, public ::testing::WithParamInterface<CompanionCase> {
protected:
    static const EnemyBullet* companion_at_column(const EnemyBullet& beam, int first, int last)
    {
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 16 && b.parent == &beam && b.anim_frame >= first && b.anim_frame <= last)
                return &b;
        return nullptr;
    }

    static void expect_harmless(const EnemyBullet& c, int blend_mode)
    {
        EXPECT_EQ(c.harmful, 0);
        EXPECT_EQ(c.terrain_mode, 0);
        EXPECT_EQ(c.hit_radius[0], 0);
        EXPECT_EQ(c.age, 99);
        EXPECT_EQ(c.view_margin, -1);
        EXPECT_EQ(c.blend_mode, blend_mode);
        EXPECT_EQ(c.state, 2);
    }
};

// A warning line of -64: its glow (column 8 on) has scale 64 x 99 / 96 = 66;
// its charge spark (column 4) scale s = 64 x 99 / 64 = 99, start distance
// s x 16 x 0.06 and step s x 0.4 / 100, and both of the line's offsets.
TEST_P(BeamCompanionTest, AWarningLinesGlowAndSparksStartWithTheirValues)
{
    const CompanionCase& c = GetParam();
    stage_id = c.stage;
    EnemyBullet& line = fire(-64);
    line.beam_offset[0] = 20;
    line.beam_offset[1] = 6;
    run_bullet_frames(1);
    const EnemyBullet* glow = companion_at_column(line, 8, 11);
    ASSERT_NE(glow, nullptr);
    expect_harmless(*glow, c.blend_mode);
    EXPECT_EQ(glow->scale, 66);
    EXPECT_EQ(glow->cull_margin, c.glow_cull);
    EXPECT_EQ(glow->blend_value, 0);
    EXPECT_EQ(glow->source, &gun);
    EXPECT_EQ(glow->param, 64);

    const EnemyBullet* spark = companion_at_column(line, 4, 4);
    ASSERT_NE(spark, nullptr);
    expect_harmless(*spark, c.blend_mode);
    EXPECT_EQ(spark->scale, 99);
    EXPECT_EQ(spark->cull_margin, 32);
    EXPECT_EQ(spark->blend_value, 0);
    EXPECT_NEAR(spark->spawn_value, 99 * 16 * 0.06, 1e-9);
    EXPECT_NEAR(spark->work1, 99 * 16 * 0.06, 1e-9);
    EXPECT_NEAR(spark->work2, 99 * 0.4 / 100, 1e-12);
    EXPECT_EQ(spark->speed, 0);
    EXPECT_EQ(spark->length, 0);
    EXPECT_GE(spark->param, -160);
    EXPECT_LE(spark->param, 160);
    EXPECT_EQ(spark->beam_offset[0], 20);
    EXPECT_EQ(spark->beam_offset[1], 6);
    EXPECT_EQ(spark->source, &gun);
    EXPECT_EQ(spark->angle, 0);
}

// A line of -24: its glow's scale is 24 x 99 / 96 = 24.75 (24 in whole
// numbers), below 25.
TEST_P(BeamCompanionTest, AWarningLinesGlowScalesWithItsWidth)
{
    const CompanionCase& c = GetParam();
    stage_id = c.stage;
    EnemyBullet& line = fire(-24);
    run_bullet_frames(1);
    const EnemyBullet* glow = companion_at_column(line, 8, 11);
    ASSERT_NE(glow, nullptr);
    EXPECT_GE(glow->scale, 24);
    EXPECT_LT(glow->scale, 25);
}

// A real beam of width 32: its pulse starts with the beam's blend value,
// first column 0 (its loop 0-3), scale 32 x 99 / 32 = 99 and the margin;
// in its flight its scale is 32 x 99 / 48 = 66 and it runs 16 a frame.
TEST_P(BeamCompanionTest, ARealBeamsPulsesStartWithTheirValues)
{
    const CompanionCase& c = GetParam();
    stage_id = c.stage;
    player.player_y = 300;
    EnemyBullet& beam = fire(32);
    run_bullet_frames(1);
    const EnemyBullet* pulse = companion_of(beam);
    ASSERT_NE(pulse, nullptr);
    expect_harmless(*pulse, c.blend_mode);
    EXPECT_EQ(pulse->scale, 99);
    EXPECT_EQ(pulse->cull_margin, c.pulse_cull);
    EXPECT_EQ(pulse->param, 0);
    EXPECT_EQ(pulse->anim_interval, 3);
    EXPECT_GE(pulse->anim_frame, 0);
    EXPECT_LE(pulse->anim_frame, 3);
    EXPECT_EQ(pulse->length, 0);
    EXPECT_EQ(pulse->blend_value, beam.blend_value);
    run_bullet_frames(1);
    EXPECT_EQ(pulse->scale, 66);
    EXPECT_EQ(pulse->length, 16);
    EXPECT_NEAR(pulse->x, beam.spawn_x + 16, 1e-9);
    run_bullet_frames(1);
    EXPECT_EQ(pulse->length, 32);
    EXPECT_EQ(pulse->blend_value, std::clamp((beam.blend_value - 128) * 2, 0, 255));
}

INSTANTIATE_TEST_SUITE_P(Sets, BeamCompanionTest, ::testing::ValuesIn(companion_cases));

}  // namespace

namespace {

struct BeamStartCase {
    int param;
    short half_width;
    short radius;     // width / 5
    int damage;       // damage_of_class(width / 8, at least 2, at most 10) / 2
    int harmful;
};

// A warning line (negative param) is 8 wide and harmless.
const BeamStartCase beam_start_cases[] = {
    {48, 48, 9, 33, 1}, {96, 96, 19, 55, 1}, {10, 10, 2, 11, 1}, {16, 16, 3, 11, 1}, {24, 24, 4, 17, 1},
    {-24, 8, 1, 11, 0},
    // param 0 is a beam, of width 0 (class 2 at the least: 23 / 2 = 11)
    {0, 0, 0, 11, 1},
};

class BeamStartTest : public BeamTest, public ::testing::WithParamInterface<BeamStartCase> {};

TEST_P(BeamStartTest, TakesItsWidthFromItsParam)
{
    const BeamStartCase& c = GetParam();
    player.player_y = 300;
    EnemyBullet& b = fire(c.param);
    run_bullet_frames(1);
    ASSERT_EQ(b.state, 2);
    EXPECT_EQ(b.beam_half_width, c.half_width);
    EXPECT_EQ(b.spawn_value, c.half_width);
    EXPECT_EQ(b.hit_radius[0], c.radius);
    EXPECT_EQ(b.damage, c.damage);
    EXPECT_EQ(b.harmful, c.harmful);
    EXPECT_EQ(b.cull_margin, -1);
    EXPECT_EQ(b.view_margin, -1);
    EXPECT_EQ(b.beam_mode, 1);
    EXPECT_EQ(gun.beam_on, 1);
    // a warning line (and a beam of width 0) keeps the -1 column it starts
    // with; a beam of positive width shows a glow column 8-11 from its first
    // frame; all start at picture 0
    if (c.param <= 0) {
        EXPECT_EQ(b.anim_frame, -1);
    } else {
        EXPECT_GE(b.anim_frame, 8);
        EXPECT_LE(b.anim_frame, 11);
    }
    EXPECT_EQ(b.beam_picture, 0);
    EXPECT_EQ(b.blend_mode, 1);
    if (c.half_width % 48 == 0) {
        EXPECT_EQ(b.scale, c.half_width * 125 / 48);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, BeamStartTest, ::testing::ValuesIn(beam_start_cases));

// Whatever margins its spawner gave it, a beam (and a warning line) is never
// removed by the view or map tests: both margins become -1.
TEST_F(BeamTest, ABeamDropsTheMarginsItWasSpawnedWith)
{
    player.player_y = 300;
    for (int param : {28, -24}) {
        SCOPED_TRACE(param);
        EnemyBullet* b = spawn_enemy_bullet(9, 1, 1, 0, 0, 0, 0, 15.0, 0, 64, 0);
        ASSERT_NE(b, nullptr);
        b->source = &gun;
        b->param = param;
        b->cull_margin = 32;
        run_bullet_frames(1);
        ASSERT_EQ(b->state, 2);
        EXPECT_EQ(b->view_margin, -1);
        EXPECT_EQ(b->cull_margin, -1);
    }
}

// A glow or a spark that its walk reaches before its line ends itself once
// the part drops its beam.
TEST_F(BeamTest, CompanionsEndWithTheirPartsBeam)
{
    // two placeholders take slots 128 and 129; the line goes to 130
    EnemyBullet* a = spawn_enemy_bullet(25, 1, 1, 0, 0, 100, 100, 0, 0, 512, 0);
    EnemyBullet* z = spawn_enemy_bullet(25, 1, 1, 0, 0, 100, 100, 0, 0, 512, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(z, nullptr);
    EnemyBullet& line = fire(-24);
    a->state = 0;
    z->state = 0;
    // the companions born below the line start in the next walk
    run_bullet_frames(2);
    EnemyBullet* glow = nullptr;
    EnemyBullet* spark = nullptr;
    for (EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 16 || b.parent != &line)
            continue;
        if (b.anim_frame >= 8)
            glow = &b;
        else
            spark = &b;
    }
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(spark, nullptr);
    ASSERT_LT(glow->slot, line.slot);
    ASSERT_LT(spark->slot, line.slot);
    ASSERT_EQ(glow->state, 2);
    ASSERT_EQ(spark->state, 2);
    gun.beam_on = 0;
    update_enemy_bullets(enemy_bullet_half, enemy_bullet_high_water[1]);
    EXPECT_EQ(glow->state, 0);
    EXPECT_EQ(spark->state, 0);
}

}  // namespace

namespace {

// A beam 40 or more wide takes a further 19 d + 2 d / 3 off a drill:
// width 40 deals d = damage_of_class(5) / 2 = 28, so 28 / 3 + 19 x 28 +
// 56 / 3 = 9 + 532 + 18 = 559; width 39 (d = 23 / ... class 4: 22) only
// 22 / 3 = 7.
TEST_F(BeamTest, AWideBeamWearsADrillDownFaster)
{
    const int cases[][3] = {{40, 1000, 441}, {39, 1000, 993}, {48, 1000, 1000 - (33 / 3 + 19 * 33 + 66 / 3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        player.player_y = 300;
        PlayerShotTable& s = player_shots;
        clear_player_shot(7);
        s.state[7] = 2;
        s.kill_through[7] = 2;
        s.circle_radius[7][0] = 18;
        s.can_hit[7] = 1;
        s.x[7] = 160;
        s.y[7] = 112;
        s.block_radius[7] = 8;
        s.block_offset_x[7][0] = 15;
        s.block_offset_x[7][1] = -7;
        s.block_hp[7] = static_cast<short>(c[1]);
        player_shot_high_water[0] = 8;
        player.drill_active_last = 1;
        EnemyBullet& beam = fire(c[0]);
        run_bullet_frames(1);
        EXPECT_EQ(s.block_hp[7], c[2]);
        beam.state = 0;
        clear_player_shot(7);
    }
}

}  // namespace

namespace {

// A real beam starts dark and fades in by 8 a frame while its part's phase
// is above 16, from its very first frame (8, 16, ...), reaching 255 in
// frame 32 and staying there.
TEST_F(BeamTest, ARealBeamFadesInFromDarkBy8AFrame)
{
    player.player_y = 300;
    EnemyBullet& beam = fire(32);
    const struct {
        int frame;
        short blend;
    } steps[] = {{1, 8}, {2, 16}, {3, 24}, {31, 248}, {32, 255}, {33, 255}};
    int done = 0;
    for (const auto& s : steps) {
        run_bullet_frames(s.frame - done);
        done = s.frame;
        ASSERT_EQ(beam.state, 2) << "frame " << s.frame;
        EXPECT_EQ(beam.blend_value, s.blend) << "frame " << s.frame;
    }
}

}  // namespace

namespace {

// The beam's angle is the whole part of the part's base angle plus its own
// offset (100.7 + 156: 256, straight down); its start is its muzzle offset
// (10 along, 6 across) turned by that angle from the part (100, 112 + its
// hit offset 4): (100 - 6, 116 + 10); its pulses start 32 further along.
TEST_F(BeamTest, ABeamRunsFromItsTurnedMuzzleAlongThePartsAimPlusItsOffset)
{
    for (int width : {28, -24}) {
        SCOPED_TRACE(width);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.hit_offset_y = 4;
        gun.base_angle = 100.7;
        gun.phase = 100;
        player.player_y = 300;
        player.player_x = 400;
        EnemyBullet& beam = fire(width);
        beam.angle = 156;
        beam.beam_offset[0] = 10;
        beam.beam_offset[1] = 6;
        run_bullet_frames(1);
        ASSERT_EQ(beam.state, 2);
        EXPECT_EQ(beam.picture_angle, 256);
        EXPECT_EQ(beam.spawn_angle, 256);
        EXPECT_NEAR(beam.spawn_x, 94, 1e-9);
        EXPECT_NEAR(beam.spawn_y, 126, 1e-9);
        EXPECT_NEAR(beam.x, 94, 1e-9);
        EXPECT_NEAR(beam.y, 126, 1e-9);
        EXPECT_NEAR(beam.target_x, 94, 1e-9);
        EXPECT_GT(beam.target_y, 224);
        if (width > 0) {
            int pulses = 0;
            for (const EnemyBullet& o : enemy_bullet_table) {
                if (o.state == 0 || o.kind != 16 || o.parent != &beam)
                    continue;
                ++pulses;
                EXPECT_NEAR(o.spawn_x, 94, 1e-9);
                EXPECT_NEAR(o.spawn_y, 126 + 32, 1e-9);
                EXPECT_EQ(o.spawn_angle, 256);
            }
            EXPECT_EQ(pulses, 1);
        } else {
            // the line's charge spark: spawned at the angle, then given angle
            // 0 (its offset from the line), the line's width, muzzle and part
            int sparks = 0;
            for (const EnemyBullet& o : enemy_bullet_table) {
                if (o.state == 0 || o.kind != 16 || o.parent != &beam || o.anim_frame != 4)
                    continue;
                ++sparks;
                EXPECT_EQ(o.spawn_angle, 256);
                EXPECT_EQ(o.angle, 0);
                EXPECT_EQ(o.source, &gun);
                EXPECT_EQ(o.beam_offset[0], 10);
                EXPECT_EQ(o.beam_offset[1], 6);
            }
            EXPECT_EQ(sparks, 1);
        }
    }
}

}  // namespace

namespace {

// A beam meets a solid block (solid above 0) with radius 0, any other
// enemy on the solid list with its own hit radius (width 28: 5); it is cut
// where it first touches, on whichever axis it runs: the block's circle of
// 16 at 60 along the beam from the gun.
TEST_F(BeamTest, ABeamIsCutWhereItMeetsASolidListEnemy)
{
    const struct {
        const char* name;
        uint8_t solid;
        double aim;
        double end_x;
        double end_y;
    } cases[] = {{"solid block, across", 1, 0, 144, 112},
                 {"other enemy, across", 0, 0, 139, 112},
                 {"solid block, down", 1, 256, 100, 156},
                 {"other enemy, down", 0, 256, 100, 151}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.phase = 100;
        gun.base_angle = c.aim;
        player.player_y = 300;
        Enemy& block = enemy_table[20];
        reset_enemy(block, false);
        block.state = 2;
        block.kind = 3;
        block.awake = 1;
        block.solid = c.solid;
        block.collision_class = 2;
        block.hp = 100;
        block.rough_radius = 32;
        block.hit_radius[0] = 16;
        block.x = 100 + 60 * cos_table[static_cast<int>(c.aim)];
        block.y = 112 + 60 * sin_table[static_cast<int>(c.aim)];
        solid_enemy_list[0] = 20;
        solid_enemy_count = 1;
        EnemyBullet& beam = fire(28);
        run_bullet_frames(1);
        solid_enemy_count = 0;
        solid_enemy_list[0] = -1;
        EXPECT_NEAR(beam.target_x, c.end_x, 1e-9);
        EXPECT_NEAR(beam.target_y, c.end_y, 1e-9);
        EXPECT_NEAR(beam.length, std::abs(c.end_x - 100) + std::abs(c.end_y - 112), 1e-9);
    }
}

}  // namespace

namespace {

// A real beam marches 8 pixels a step from its muzzle and stops at the
// wall: from x 100 toward a wall whose face is at 160 (column 10), its
// circle of 2 is still free at 156 and stopped on the step to 164, so its
// end stays at 156 and the march counts that step: 64; a warning line
// marches 128 a step through terrain until it is 64 beyond the view's right
// edge (512): 612, 512 marched.
TEST_F(BeamTest, ABeamMarchesInItsStepsToTheWall)
{
    const struct {
        int width;
        double end_x;
        double length;
    } cases[] = {{28, 156, 64}, {-24, 612, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.phase = 100;
        player.player_y = 300;
        wall(10, 0, 20, 30000);
        EnemyBullet& beam = fire(c.width);
        run_bullet_frames(1);
        EXPECT_NEAR(beam.target_x, c.end_x, 1e-9);
        EXPECT_NEAR(beam.target_y, 112, 1e-9);
        EXPECT_NEAR(beam.length, c.length, 1e-9);
    }
}

}  // namespace

namespace {

// The fade turns at the part's countdown 16: above it (17) the beam still
// fades in by 8, at 16 it falls by 16.
TEST_F(BeamTest, TheBeamFadesInAbovePhase16AndOutFromIt)
{
    const struct {
        int phase;
        short after;
    } cases[] = {{17, 108}, {16, 84}, {100, 108}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.phase = 100;
        player.player_y = 300;
        EnemyBullet& beam = fire(28);
        run_bullet_frames(2);
        ASSERT_EQ(beam.state, 2);
        beam.blend_value = 100;
        gun.phase = c.phase;
        run_bullet_frames(1);
        EXPECT_EQ(beam.blend_value, c.after);
    }
}

// Only a negative param makes a warning line: a width of 0 is a real beam,
// dark at first and fading in by 8.
TEST_F(BeamTest, AWidthOf0IsARealBeam)
{
    const struct {
        int param;
        short blend;
    } cases[] = {{0, 8}, {-1, 192}, {1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        reset_stage_objects();
        reset_enemy_part(gun);
        gun.state = 2;
        gun.x = 100;
        gun.y = 112;
        gun.phase = 100;
        player.player_y = 300;
        EnemyBullet& beam = fire(c.param);
        run_bullet_frames(1);
        ASSERT_EQ(beam.state, 2);
        EXPECT_EQ(beam.blend_value, c.blend);
        EXPECT_EQ(beam.harmful, c.param >= 0 ? 1 : 0);
        // only a beam of some width shows the glow columns 8-11
        if (c.param > 0) {
            EXPECT_GE(beam.anim_frame, 8);
            EXPECT_LE(beam.anim_frame, 11);
        } else {
            EXPECT_EQ(beam.anim_frame, -1);
        }
        // a warning line shows no muzzle (age 99); a beam's muzzle cycles 0-3
        if (c.param < 0) {
            EXPECT_EQ(beam.age, 99);
        } else {
            EXPECT_LT(beam.age, 4);
        }
    }
}

// A warning line throws a charge spark (a companion at column 4) in every
// update whose counter is a multiple of 4: frames 1, 5, 9, 13.
TEST_F(BeamTest, AWarningLineThrowsAChargeSparkEveryFourthFrame)
{
    EnemyBullet& line = fire(-24);
    auto sparks = [&line] {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table)
            n += b.state != 0 && b.kind == 16 && b.parent == &line && b.anim_frame == 4;
        return n;
    };
    const int expected[][2] = {{1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}, {12, 3}, {13, 4}};
    int done = 0;
    for (const auto& e : expected) {
        run_bullet_frames(e[0] - done);
        done = e[0];
        ASSERT_EQ(line.state, 2);
        EXPECT_EQ(sparks(), e[1]) << "frame " << e[0];
    }
}

}  // namespace

namespace {

// A beam's glow column follows the game's frame counter: 8 + (counter / 2)
// modulo 4, while it flies and while it lingers after its fade.
TEST_F(BeamTest, ABeamsGlowColumnFollowsTheFrameCounter)
{
    const int saved = frame_counter;
    player.player_y = 300;
    EnemyBullet& beam = fire(28);
    const struct {
        int counter;
        int column;
    } steps[] = {{0, 8}, {1, 8}, {2, 9}, {6, 11}, {7, 11}, {8, 8}, {13, 10}};
    for (const auto& s : steps) {
        frame_counter = s.counter;
        run_bullet_frames(1);
        ASSERT_EQ(beam.state, 2);
        EXPECT_EQ(beam.anim_frame, s.column) << "counter " << s.counter;
    }
    beam.state = 3;
    frame_counter = 6;
    run_bullet_frames(1);
    ASSERT_EQ(beam.state, 3);
    EXPECT_EQ(beam.anim_frame, 11);
    frame_counter = 2;
    run_bullet_frames(1);
    ASSERT_EQ(beam.state, 3);
    EXPECT_EQ(beam.anim_frame, 9);
    frame_counter = saved;
}

}  // namespace
