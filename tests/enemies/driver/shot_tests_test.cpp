// The enemy's tests against the player's shots, the burn and the liquid.
#include <cmath>
#include <string>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_shot_tests.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct ShotCase {
    const char* name;
    int enemy_hp;
    short enemy_class;
    uint8_t enemy_group_guard;
    int shot_kind;
    int damage;
    double multiplier;
    short kill_through;
    uint8_t group;
    int frame;
    // expected
    int hp_after;
    int shot_state_after;
    int pending_after;
    int flash_effects;
    short flash_frame;
    short enemy_state_after;
};

// Worked out from the rules: a hit ends the shot (state 3 at once only when
// the enemy can be damaged, the pending state 3 always) unless a kill-through
// shot kills; the flash effect starts at frame 6 for a damageable enemy;
// flame (12) and barrier (13) flash only on frames divisible by 3; kind 17
// never hits class 3; a matching group guard takes no damage.
const ShotCase shot_cases[] = {
    {"PlainHit", 100, 2, 0, 0, 30, 1.0, 0, 0, 1, 70, 3, 3, 1, 6, enemy_live},
    {"UndamageableEnemy", -1, 2, 0, 0, 30, 1.0, 0, 0, 1, -1, 2, 3, 1, 0, enemy_live},
    {"KillThroughKills", 20, 2, 0, 0, 30, 1.0, 1, 0, 1, -10, 2, 0, 1, 6, enemy_dying},
    {"KillThroughExactKill", 30, 2, 0, 0, 30, 1.0, 1, 0, 1, 0, 2, 0, 1, 6, enemy_dying},
    {"KillThroughLeavesItStanding", 100, 2, 0, 0, 30, 1.0, 1, 0, 1, 70, 3, 3, 1, 6, enemy_live},
    {"KillThroughUsesTheMultiplier", 20, 2, 0, 0, 30, 0.5, 1, 0, 1, 5, 3, 3, 1, 6, enemy_live},
    {"FlameOffFrame", 100, 2, 0, 12, 30, 1.0, 0, 0, 1, 70, 3, 3, 0, 0, enemy_live},
    {"FlameOnFrame", 100, 2, 0, 12, 30, 1.0, 0, 0, 3, 70, 3, 3, 1, 6, enemy_live},
    {"BarrierOffFrame", 100, 2, 0, 13, 30, 1.0, 0, 0, 4, 70, 3, 3, 0, 0, enemy_live},
    {"Kind17MissesClass3", 100, 3, 0, 17, 30, 1.0, 0, 0, 1, 100, 2, 0, 0, 0, enemy_live},
    {"Kind17HitsClass2", 100, 2, 0, 17, 30, 1.0, 0, 0, 1, 70, 3, 3, 1, 6, enemy_live},
    {"GroupGuardTakesNoDamage", 100, 2, 1, 0, 30, 1.0, 0, 1, 1, 100, 3, 3, 1, 6, enemy_live},
    {"OtherGroupIsHurt", 100, 2, 1, 0, 30, 1.0, 0, 2, 1, 70, 3, 3, 1, 6, enemy_live},
    {"HalfDamageCircle", 100, 2, 0, 0, 31, 0.5, 0, 0, 1, 85, 3, 3, 1, 6, enemy_live},
    // 0 hit points still counts as damageable: the shot ends at once, the flash starts late
    {"ZeroHitPointsIsStillDamageable", 0, 2, 0, 0, 30, 1.0, 0, 0, 1, -30, 3, 3, 1, 6, enemy_dying},
    {"KillThroughPassesZeroHitPoints", 0, 2, 0, 0, 30, 1.0, 1, 0, 1, -30, 2, 0, 1, 6, enemy_dying},
};

class EnemyShotTests : public OppositionTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(EnemyShotTests, DamageEndFlashAndGroup)
{
    const ShotCase& c = GetParam();
    frame_counter = c.frame;
    Enemy& e = live_enemy(200, 100, c.enemy_hp);
    e.collision_class = c.enemy_class;
    e.shot_group_guard = c.enemy_group_guard;
    flying_shot(0, 203, 100, c.damage);
    player_shots.kind[0] = c.shot_kind;
    player_shots.circle_multiplier[0][0] = c.multiplier;
    player_shots.kill_through[0] = c.kill_through;
    player_shots.group[0] = c.group;

    test_enemy_against_shots(e);
    EXPECT_EQ(e.hp, c.hp_after);
    EXPECT_EQ(player_shots.state[0], c.shot_state_after);
    EXPECT_EQ(player_shots.pending_state[0], c.pending_after);
    EXPECT_EQ(e.state, c.enemy_state_after);
    ASSERT_EQ(live_effects_of_kind(14), c.flash_effects);
    if (c.flash_effects) {
        // the flash in layer 2 where the shot is, unturned and standing
        for (int slot = 0; slot < effect_capacity; ++slot) {
            const Effect& f = effect_table[slot];
            if (f.state == 0 || f.kind != 14) continue;
            EXPECT_EQ(f.frame, c.flash_frame);
            EXPECT_GE(slot, effect_layer_start[2]);
            EXPECT_DOUBLE_EQ(f.x, 203);
            EXPECT_DOUBLE_EQ(f.y, 100);
            EXPECT_EQ(f.picture_angle, 0);
            EXPECT_EQ(f.direction, 0);
            EXPECT_DOUBLE_EQ(f.speed, 0);
            EXPECT_DOUBLE_EQ(f.scale, 1.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyShotTests, ::testing::ValuesIn(shot_cases),
                         [](const ::testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

using EnemyShots = OppositionTest;

TEST_F(EnemyShots, TheFirstShotToKillEndsTheTestsOfTheLaterShots)
{
    Enemy& e = live_enemy(200, 100, 20);
    flying_shot(0, 203, 100, 30);
    flying_shot(1, 203, 100, 30);
    test_enemy_against_shots(e);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(player_shots.state[0], 3);
    EXPECT_EQ(player_shots.state[1], 2);
    EXPECT_EQ(player_shots.pending_state[1], 0);
}

TEST_F(EnemyShots, TheSecondBandStartsAtSlot100WhateverTheFirstBandsLevel)
{
    Enemy& e = live_enemy(200, 100, 100);
    flying_shot(120, 203, 100, 10);
    player_shot_high_water[0] = 0;
    test_enemy_against_shots(e);
    EXPECT_EQ(e.hp, 90);
}

TEST_F(EnemyShots, AShotTakesTheLargerBurn)
{
    Enemy& e = live_enemy(200, 100, 100);
    flying_shot(0, 203, 100, 1);
    player_shots.burn[0] = 20;
    e.burn = 5;
    test_enemy_against_shots(e);
    EXPECT_EQ(e.burn, 20);
    flying_shot(0, 203, 100, 1);
    player_shots.burn[0] = 10;
    test_enemy_against_shots(e);
    EXPECT_EQ(e.burn, 20);
}

// Burn: 6 damage on each frame but the last, the glow rising by 8 to 128.
TEST_F(EnemyShots, ABurnDeals6PerFrameAndNothingOnItsLastFrame)
{
    Enemy& e = live_enemy(200, 100, 100);
    e.burn = 3;
    const int hp_after[] = {94, 88, 88};
    const short burn_after[] = {2, 1, 0};
    const short glow_after[] = {8, 16, 24};
    for (int f = 0; f < 3; ++f) {
        update_enemy(e, 0);
        EXPECT_EQ(e.hp, hp_after[f]) << "frame " << f;
        EXPECT_EQ(e.burn, burn_after[f]) << "frame " << f;
        EXPECT_EQ(e.burn_glow, glow_after[f]) << "frame " << f;
    }
    update_enemy(e, 0);
    EXPECT_EQ(e.burn_glow, 0);
}

TEST_F(EnemyShots, NeitherBurnNorShotsNorLiquidReachAnEnemyDrawnAtAnotherScale)
{
    Enemy* line = spawn_enemy(192 + 24, 0, 0, 150, -1, -1, 0, 0, 0, 0, 0);
    line->state = enemy_live;
    master_enemy_index = line->slot;
    Enemy& e = live_enemy(200, 140, 100);
    e.box_bottom = 16;  // feet at 156, below the line at 150
    e.liquid_damage = 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 90);

    e.scale = 50;
    e.burn = 5;
    flying_shot(0, 203, 140, 30);
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 90);
    EXPECT_EQ(e.burn, 0);
    EXPECT_EQ(player_shots.state[0], 2);
}

TEST_F(EnemyShots, TheLiquidDeals10PerFrameOnlyBelowTheLine)
{
    Enemy* line = spawn_enemy(192 + 24, 0, 0, 150, -1, -1, 0, 0, 0, 0, 0);
    line->state = enemy_live;
    master_enemy_index = line->slot;
    Enemy& e = live_enemy(200, 134, 100);
    e.box_bottom = 16;  // feet at 150: on the line, not below it
    e.liquid_damage = 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 100);
    e.y = 135;
    update_enemy(e, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 80);
    e.collision_class = 1;
    update_enemy(e, 0);
    EXPECT_EQ(e.hp, 80);
}

}  // namespace

namespace {

// A shot's circles may lie far from its centre and be as small as radius 1;
// every circle up to the first without a radius is tried, so a lone small
// circle 20 px ahead still finds an enemy whose own reach is small.
class ShotCircles : public OppositionTest {};

TEST_F(ShotCircles, ASmallCircleFarFromItsShotStillHits)
{
    struct Row {
        const char* name;
        short radius;
        double circle_x;
        double enemy_x;
        int hp_then;
    } const rows[] = {
        {"RadiusOneAhead", 1, 20, 220, 90},
        {"RadiusTwoAhead", 2, 20, 220, 90},
        {"RadiusOneAheadMissing", 1, 20, 236, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = live_enemy(r.enemy_x, 100, 100);
        e.rough_radius = 4;
        flying_shot(0, 200, 100, 10);
        player_shots.circle_radius[0][0] = r.radius;
        player_shots.circle_offset_x[0][0] = r.circle_x;
        player_shots.rough_radius[0] = 40;
        test_enemy_against_shots(e);
        EXPECT_EQ(e.hp, r.hp_then);
        clear_player_shot(0);
        e.state = enemy_free;
    }
}

// A circle of radius 0 ends the shot's list: a circle after it is never tried.
TEST_F(ShotCircles, ARadiusZeroCircleEndsTheList)
{
    struct Row {
        short second_radius;
        int hp_then;
    } const rows[] = {{0, 100}, {1, 90}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.second_radius);
        Enemy& e = live_enemy(230, 100, 100);
        flying_shot(0, 200, 100, 10);   // its first circle, radius 4, misses
        player_shots.circle_radius[0][1] = r.second_radius;
        player_shots.circle_offset_x[0][1] = 30;
        player_shots.circle_radius[0][2] = 4;
        player_shots.circle_offset_x[0][2] = 30;
        test_enemy_against_shots(e);
        EXPECT_EQ(e.hp, r.hp_then);
        clear_player_shot(0);
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// A seeking shot (mode 1, on an odd count) that hits nothing is offered the
// enemy's homing circle when it names one with a radius, else each circle,
// mirrored by the facing and lowered by the hit offset; only a live enemy in
// view with hit points that is not solid offers.
struct SeekRow {
    const char* name;
    double enemy_x;
    short facing;
    short homing_circle;
    short second_radius;
    int hp;
    short solid;
    short mode_then;
    double seek_x, seek_y;
};

const SeekRow seek_rows[] = {
    {"FacingLeft", 300, 0, -1, -1, 10, 0, 2, 305, 105},
    {"FacingRight", 300, 255, -1, -1, 10, 0, 2, 295, 105},
    {"TheHomingCircle", 300, 0, 1, 6, 10, 0, 2, 320, 102},
    {"AHomingCircleWithoutRadiusTakesAll", 300, 0, 1, 0, 10, 0, 2, 305, 105},
    {"AHomingCirclePastTheTableTakesAll", 300, 0, 9, 6, 10, 0, 2, 305, 105},
    {"NoHitPointsNoOffer", 300, 0, -1, -1, 0, 0, 1, 0, 0},
    {"SolidNoOffer", 300, 0, -1, -1, 10, 1, 1, 0, 0},
    {"OutOfViewNoOffer", -300, 0, -1, -1, 10, 0, 1, 0, 0},
};

class SeekPoints : public OppositionTest, public ::testing::WithParamInterface<SeekRow> {};

TEST_P(SeekPoints, AMissingSeekingShotIsOfferedTheEnemysCircles)
{
    const SeekRow& r = GetParam();
    Enemy& e = live_enemy(r.enemy_x, 100, r.hp);
    e.facing = r.facing;
    e.hit_x[0] = 5;
    e.hit_y[0] = 3;
    e.hit_radius[1] = r.second_radius;
    e.hit_x[1] = 20;   // farther from the shot than circle 0: of all circles, 0 is kept
    e.hit_y[1] = 0;
    e.hit_y_offset = 2;
    e.homing_circle = r.homing_circle;
    e.solid = r.solid;
    flying_shot(0, 100, 100, 10);
    player_shots.seek_mode[0] = 1;
    player_shots.counter[0] = 1;
    player_shots.seek_x[0] = 0;
    player_shots.seek_y[0] = 0;
    test_enemy_against_shots(e);
    EXPECT_EQ(e.hp, r.hp);
    EXPECT_EQ(player_shots.seek_mode[0], r.mode_then);
    EXPECT_DOUBLE_EQ(player_shots.seek_x[0], r.seek_x);
    EXPECT_DOUBLE_EQ(player_shots.seek_y[0], r.seek_y);
    clear_player_shot(0);
}

INSTANTIATE_TEST_SUITE_P(Table, SeekPoints, ::testing::ValuesIn(seek_rows),
                         [](const ::testing::TestParamInfo<SeekRow>& i) { return std::string(i.param.name); });

// The quick test on the two rough radii (shot 8 + enemy 60): a shot 68 px
// away or more on either axis is passed over; one 67.9 px away is tried
// (its circle of 30 against the enemy's of 50). An enemy with far parts is
// always tried. A part 100 px out keeps the reach test from deciding first.
TEST_F(ShotCircles, TheRoughRadiiPassOverAShotFarOnEitherAxis)
{
    struct Row {
        double dx, dy;
        unsigned char far_parts;
        int hp_then;
    } const rows[] = {
        {67.9, 0, 0, 90}, {68, 0, 0, 100}, {-68, 0, 0, 100}, {0, 67.9, 0, 90}, {0, 68, 0, 100}, {75, 0, 1, 90},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dx << "," << r.dy << " far " << int(r.far_parts));
        Enemy& e = live_enemy(300, 100, 100);
        e.hit_radius[0] = 50;
        e.rough_radius = 60;
        e.far_parts = r.far_parts;
        EnemyPart& p = own_part(e, 0, 10);
        p.x = 400;
        p.y = 200;
        p.hit_radius[0] = -1;
        flying_shot(0, 300 + r.dx, 100 + r.dy, 10);
        player_shots.circle_radius[0][0] = 30;
        test_enemy_against_shots(e);
        EXPECT_EQ(e.hp, r.hp_then);
        clear_player_shot(0);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A beam from (100, 100) to (400, 250) through an enemy at (250, 175): it
// deals its damage; one that leaves the enemy standing (or meets an enemy
// that cannot be damaged) is cut at the enemy, its working length the
// distance to the cut; one that kills passes on uncut; a beam that may not
// hit does nothing.
TEST_F(ShotCircles, ABeamIsCutAtAnEnemyItLeavesStanding)
{
    struct Row {
        const char* name;
        int hp;
        unsigned char can_hit;
        int hp_then;
        bool cut;
    } const rows[] = {
        {"LeavesItStanding", 100, 1, 90, true},
        {"KillsIt", 5, 1, -5, false},
        {"KillsItExactly", 10, 1, 0, false},
        {"CannotBeDamaged", -1, 1, -1, true},
        {"MayNotHit", 100, 0, 100, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Enemy& e = live_enemy(250, 175, r.hp);
        flying_shot(0, 100, 100, 10);
        player_shots.beam[0] = 1;
        player_shots.can_hit[0] = r.can_hit;
        player_shots.end_x[0][1] = 400;
        player_shots.end_y[0][1] = 250;
        player_shots.beam_length[0][1] = 300;
        test_enemy_against_shots(e);
        EXPECT_EQ(e.hp, r.hp_then);
        const double ex = player_shots.end_x[0][1], ey = player_shots.end_y[0][1];
        if (r.cut) {
            EXPECT_LT(ex, 250);
            EXPECT_GT(ex, 100);
            EXPECT_LT(ey, 175);
            EXPECT_GT(ey, 100);
            const double length = std::sqrt((ex - 100) * (ex - 100) + (ey - 100) * (ey - 100));
            EXPECT_DOUBLE_EQ(player_shots.beam_length[0][1], length);
        } else {
            EXPECT_DOUBLE_EQ(ex, 400);
            EXPECT_DOUBLE_EQ(ey, 250);
            EXPECT_DOUBLE_EQ(player_shots.beam_length[0][1], 300);
        }
        clear_player_shot(0);
        e.state = enemy_free;
    }
}

}  // namespace
