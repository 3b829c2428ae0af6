// A heavy projectile against the player's shots, rule by rule: which beams
// it cuts and where, which shots it ends, the rough test, the spark and the
// hit points; and the freeing of a dropped record.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/world_reset.h"

namespace {

constexpr short spark_kind = 14;

// A falling bomb (kind 2 of the first set): circle 3, cull margin 8,
// damage 1; it keeps its place on its second frame (its fall starts at 0).
class HeavyShotHitTest : public BulletWorld {
protected:
    HeavyProjectile& drop_bomb(double x, double y)
    {
        HeavyProjectile* h = spawn_heavy_projectile(2, 90, x, y, 0, 0);
        run_projectile_frames(1);
        return *h;
    }

    static void put_shot(int slot, double x, double y, int damage)
    {
        PlayerShotTable& s = player_shots;
        clear_player_shot(static_cast<short>(slot));
        s.state[slot] = 2;
        s.can_hit[slot] = 1;
        s.damage[slot] = damage;
        s.circle_radius[slot][0] = 4;
        s.circle_multiplier[slot][0] = 1.0;
        s.ends_on_hit[slot] = 1;
        s.rough_radius[slot] = 8;
        s.x[slot] = x;
        s.y[slot] = y;
        player_shot_high_water[0] = static_cast<short>(slot + 1);
    }

    // A beam of width 2 from (x, y) to (end_x, end_y).
    static void put_beam(int slot, double x, double y, double end_x, double end_y, int damage)
    {
        PlayerShotTable& s = player_shots;
        clear_player_shot(static_cast<short>(slot));
        s.state[slot] = 2;
        s.can_hit[slot] = 1;
        s.beam[slot] = 1;
        s.damage[slot] = damage;
        s.circle_radius[slot][0] = 2;
        s.x[slot] = x;
        s.y[slot] = y;
        s.end_x[slot][1] = end_x;
        s.end_y[slot][1] = end_y;
        s.beam_length[slot][1] = 300;
        player_shot_high_water[0] = static_cast<short>(slot + 1);
    }

    static void reset_game_objects_for_test()
    {
        for (HeavyProjectile& h : heavy_projectile_table)
            reset_heavy_projectile(h);
        heavy_projectile_high_water[1] = heavy_projectile_half;
        for (Effect& e : effect_table)
            e.state = 0;
        clear_player_shot(3);
    }

    static int sparks_with_frame(short frame)
    {
        int n = 0;
        for (const Effect& e : effect_table)
            n += e.state != 0 && e.kind == spark_kind && e.frame == frame;
        return n;
    }
};

struct BeamCase {
    int hp;          // the bomb's hit points when the beam of 5 meets it
    int can_hit;
    int hp_after;
    short state_after;
    bool cut;
};

// The beam runs from (140, -20) along (0.6, 0.8) for 300 to (320, 220);
// the bomb at (200, 60) lies 100 along it, so its circle of 3 widened by
// the beam's 2 stops it 95 along, at (197, 56). It is cut when the hit
// points were -1 or above the damage; below -1 it passes untouched.
const BeamCase beam_cases[] = {
    {90, 1, 85, 2, true},
    {6, 1, 1, 2, true},
    {5, 1, 0, 3, false},
    {0, 1, -5, 3, false},
    {-1, 1, -1, 2, true},
    {-2, 1, -2, 2, false},
    {90, 0, 90, 2, false},
};

class HeavyBeamTest : public HeavyShotHitTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(HeavyBeamTest, ASurvivingProjectileCutsTheBeamWhereItTouches)
{
    const BeamCase& c = GetParam();
    HeavyProjectile& bomb = drop_bomb(200, 60);
    bomb.hp = c.hp;
    put_beam(4, 140, -20, 320, 220, 5);
    player_shots.can_hit[4] = static_cast<short>(c.can_hit);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, c.hp_after);
    EXPECT_EQ(bomb.state, c.state_after);
    const PlayerShotTable& s = player_shots;
    EXPECT_NEAR(s.end_x[4][1], c.cut ? 197 : 320, 1e-9);
    EXPECT_NEAR(s.end_y[4][1], c.cut ? 56 : 220, 1e-9);
    EXPECT_NEAR(s.beam_length[4][1], c.cut ? 95 : 300, 1e-9);
    // a beam is never ended by what it hits
    EXPECT_EQ(s.state[4], 2);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, HeavyBeamTest, ::testing::ValuesIn(beam_cases));

struct ShotEndCase {
    int hp;             // the bomb's hit points when the shot of 10 meets it
    int kill_through;   // non-zero: a blocking shot
    int bomb_damage;
    short shot_state;
    short pending_state;
    short spark_frame;
    int hp_after;
    short bomb_state;
};

// A shot that ends on a hit gets pending state 3, and state 3 too when the
// bomb's hit points are 0 or more (the spark then starts at frame 6, else
// 0). A blocking shot outlasts a bomb whose damage is not -1 and at most
// the shot's own damage.
const ShotEndCase shot_end_cases[] = {
    {90, 0, 1, 3, 3, 6, 80, 2},
    {5, 0, 1, 3, 3, 6, -5, 3},
    {10, 0, 1, 3, 3, 6, 0, 3},
    {11, 0, 1, 3, 3, 6, 1, 2},
    {0, 0, 1, 3, 3, 6, -10, 3},
    {-1, 0, 1, 2, 3, 0, -1, 2},
    {90, 1, 10, 2, 0, 6, 80, 2},
    {90, 1, 11, 3, 3, 6, 80, 2},
    {90, 1, -1, 3, 3, 6, 80, 2},
    {90, 1, 0, 2, 0, 6, 80, 2},
};

class HeavyShotEndTest : public HeavyShotHitTest, public ::testing::WithParamInterface<ShotEndCase> {};

TEST_P(HeavyShotEndTest, EndsTheShotUnlessItOutlastsTheProjectile)
{
    const ShotEndCase& c = GetParam();
    HeavyProjectile& bomb = drop_bomb(100, 40);
    bomb.hp = c.hp;
    bomb.damage = c.bomb_damage;
    put_shot(3, 100, 40, 10);
    player_shots.kill_through[3] = static_cast<short>(c.kill_through);
    run_projectile_frames(1);
    EXPECT_EQ(player_shots.state[3], c.shot_state);
    EXPECT_EQ(player_shots.pending_state[3], c.pending_state);
    EXPECT_EQ(sparks_with_frame(c.spark_frame), 1);
    EXPECT_EQ(bomb.hp, c.hp_after);
    EXPECT_EQ(bomb.state, c.bomb_state);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeavyShotEndTest, ::testing::ValuesIn(shot_end_cases));

// A shot's circles are tried in order while their radius is above 0: a
// circle of radius 0 ends the list, even over the bomb (its own circle 3).
TEST_F(HeavyShotHitTest, AShotCircleOfRadius0EndsItsCircles)
{
    const struct {
        short radius0;
        short offset0;   // along the shot's angle (0)
        short radius1;   // at the shot's position
        int hp_after;
    } cases[] = {{0, 0, 4, 90}, {4, 30, 0, 90}, {4, 30, 1, 80}, {1, 0, -1, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.radius0 << " at " << c.offset0 << ", then " << c.radius1);
        reset_game_objects_for_test();
        HeavyProjectile& bomb = drop_bomb(100, 40);
        put_shot(3, 100, 40, 10);
        PlayerShotTable& s = player_shots;
        s.circle_radius[3][0] = c.radius0;
        s.circle_offset_x[3][0] = c.offset0;
        s.circle_radius[3][1] = c.radius1;
        s.circle_offset_x[3][1] = 0;
        s.circle_multiplier[3][1] = 1.0;
        run_projectile_frames(1);
        EXPECT_EQ(bomb.hp, c.hp_after);
    }
}

// The spark stands still where the shot is (not the projectile), unturned,
// at full scale, on effect layer 2.
TEST_F(HeavyShotHitTest, TheSparkStandsStillAtTheShotOnLayer2)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, 103, 42, 10);
    run_projectile_frames(1);
    ASSERT_EQ(bomb.hp, 80);
    int sparks = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& e = effect_table[i];
        if (e.state == 0 || e.kind != spark_kind)
            continue;
        ++sparks;
        EXPECT_EQ(e.x, 103);
        EXPECT_EQ(e.y, 42);
        EXPECT_EQ(e.picture_angle, 0);
        EXPECT_EQ(e.direction, 0);
        EXPECT_EQ(e.speed, 0);
        EXPECT_EQ(e.vx, 0);
        EXPECT_EQ(e.vy, 0);
        EXPECT_EQ(e.scale, 1.0);
        EXPECT_EQ(e.frame, 6);
    }
    EXPECT_EQ(sparks, 1);
}

struct RoughCase {
    double dx;          // the shot's offset from the bomb
    double dy;
    int seek_mode;
    int group;
    bool hit;
};

// Rough radius -2 with the bomb's cull margin 8: the shot is skipped when
// it is 6 or more away on an axis (the circles, 4 + 3, would still touch
// at 6), unless it seeks or belongs to a group.
const RoughCase rough_cases[] = {
    {5, 0, 0, 0, true},   {6, 0, 0, 0, false},  {-6, 0, 0, 0, false}, {0, 6, 0, 0, false},
    {0, -6, 0, 0, false}, {0, 5, 0, 0, true},   {6, 0, 1, 0, true},   {6, 0, 0, 1, true},
    {0, -6, 0, 1, true},  {7, 0, 0, 1, false},
};

class HeavyRoughTest : public HeavyShotHitTest, public ::testing::WithParamInterface<RoughCase> {};

TEST_P(HeavyRoughTest, SkipsAShotOutsideItsRoughSquare)
{
    const RoughCase& c = GetParam();
    HeavyProjectile& bomb = drop_bomb(100, 40);
    put_shot(3, 100 + c.dx, 40 + c.dy, 10);
    PlayerShotTable& s = player_shots;
    s.rough_radius[3] = -2;
    s.seek_mode[3] = static_cast<short>(c.seek_mode);
    s.group[3] = static_cast<short>(c.group);
    run_projectile_frames(1);
    EXPECT_EQ(bomb.hp, c.hit ? 80 : 90);
    EXPECT_EQ(s.pending_state[3], c.hit ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, HeavyRoughTest, ::testing::ValuesIn(rough_cases));

struct SparkCase {
    short shot_kind;
    int sparks;
};

// The barrier (12) and the flame (13) make no spark.
const SparkCase spark_cases[] = {{11, 1}, {12, 0}, {13, 0}, {14, 1}, {0, 1}};

class HeavySparkTest : public HeavyShotHitTest, public ::testing::WithParamInterface<SparkCase> {};

TEST_P(HeavySparkTest, MostShotsLeaveASparkWhereTheyHit)
{
    const SparkCase& c = GetParam();
    drop_bomb(100, 40);
    put_shot(3, 103, 41, 10);
    player_shots.kind[3] = c.shot_kind;
    run_projectile_frames(1);
    EXPECT_EQ(sparks_with_frame(6), c.sparks);
    for (const Effect& e : effect_table) {
        if (e.state != 0 && e.kind == spark_kind) {
            EXPECT_EQ(e.x, 103);
            EXPECT_EQ(e.y, 41);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeavySparkTest, ::testing::ValuesIn(spark_cases));

struct SeekCase {
    int hp;
    bool offered;
};

const SeekCase seek_cases[] = {{1, true}, {0, false}, {-1, false}};

class HeavySeekTest : public HeavyShotHitTest, public ::testing::WithParamInterface<SeekCase> {};

// A shot that misses yet seeks is offered the bomb only while it has hit
// points above 0.
TEST_P(HeavySeekTest, ASeekingShotIsOfferedOnlyAProjectileWithHitPoints)
{
    const SeekCase& c = GetParam();
    HeavyProjectile& bomb = drop_bomb(100, 40);
    bomb.hp = c.hp;
    put_shot(3, 160, 40, 10);
    PlayerShotTable& s = player_shots;
    s.seek_mode[3] = 1;
    s.counter[3] = 1;
    s.seek_x[3] = -5;
    s.seek_y[3] = -5;
    run_projectile_frames(1);
    EXPECT_EQ(s.seek_x[3], c.offered ? 100 : -5);
    EXPECT_EQ(s.seek_y[3], c.offered ? 40 : -5);
}

INSTANTIATE_TEST_SUITE_P(HitPoints, HeavySeekTest, ::testing::ValuesIn(seek_cases));

// Only a projectile of collision class 2 or more is tested against the
// player's shots: a shot of 10 on the bomb of 90 takes 10 off it then.
TEST_F(HeavyShotHitTest, ShotsHitOnlyAProjectileOfClass2OrMore)
{
    const struct {
        short collision_class;
        int hp_after;
    } cases[] = {{0, 90}, {1, 90}, {2, 80}, {3, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collision_class);
        reset_game_objects_for_test();
        HeavyProjectile& bomb = drop_bomb(200, 60);
        bomb.collision_class = c.collision_class;
        put_shot(3, 200, 60, 10);
        update_heavy_projectiles(heavy_projectile_half, heavy_projectile_high_water[1]);
        EXPECT_EQ(bomb.hp, c.hp_after);
        EXPECT_EQ(bomb.state, 2);
    }
}

// A record left in state 4 is freed at the end of its update with picture -1.
TEST_F(HeavyShotHitTest, ADroppedRecordIsFreedWithPictureMinus1)
{
    HeavyProjectile& bomb = drop_bomb(100, 40);
    ASSERT_EQ(bomb.anim_frame, 0);
    bomb.state = 4;
    run_projectile_frames(1);
    EXPECT_EQ(bomb.state, 0);
    EXPECT_EQ(bomb.anim_frame, -1);
}

// The hit test answers with the projectile's damage, and an answer below -1
// is no hit: a projectile of damage -2 lets shots through untouched, one of
// -1 is hit.
TEST_F(HeavyShotHitTest, AProjectileOfDamageBelowMinus1LetsShotsThrough)
{
    const struct {
        int bomb_damage;
        int hp_after;
        short pending;
        int sparks;
    } cases[] = {{-2, 90, 0, 0}, {-1, 80, 3, 1}, {-3, 90, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bomb_damage);
        reset_game_objects_for_test();
        HeavyProjectile& bomb = drop_bomb(100, 40);
        bomb.damage = c.bomb_damage;
        put_shot(3, 100, 40, 10);
        run_projectile_frames(1);
        EXPECT_EQ(bomb.hp, c.hp_after);
        EXPECT_EQ(player_shots.pending_state[3], c.pending);
        EXPECT_EQ(sparks_with_frame(6), c.sparks);
    }
}

}  // namespace

namespace {

struct HeavySolidCase {
    double dx;             // the block's offset from the bomb, along x or y
    bool along_y;
    short collision_class;
    int awake;
    int pierce;            // the bomb's pierce damage
    bool hit;
};

// A bomb of cull margin 0 against a block of rough radius 10 (circle 40):
// the rough square is trunc(10 + 0) = 10 on each axis, compared with the
// whole part of the distance, inclusive. Only an awake block of class 2 or
// 3 is hit; a plain bomb ends on it with its damage (1), a piercing one
// deals its pierce damage and flies on.
const HeavySolidCase heavy_solid_cases[] = {
    {10, false, 2, 1, 0, true},  {10.9, false, 2, 1, 0, true}, {11, false, 2, 1, 0, false},
    {-10.9, false, 2, 1, 0, true}, {-11, false, 2, 1, 0, false}, {10.9, true, 2, 1, 0, true},
    {11, true, 2, 1, 0, false},  {-11, true, 2, 1, 0, false}, {0, false, 3, 1, 0, true},
    {0, false, 1, 1, 0, false},  {0, false, 4, 1, 0, false},  {0, false, 2, 0, 0, false},
    {0, false, 2, 1, 7, true},
};

class HeavySolidTest : public HeavyShotHitTest, public ::testing::WithParamInterface<HeavySolidCase> {};

TEST_P(HeavySolidTest, ABombMeetsOnlyAnAwakeHittableBlockInItsRoughSquare)
{
    const HeavySolidCase& c = GetParam();
    HeavyProjectile& bomb = drop_bomb(100, 40);
    bomb.cull_margin = 0;
    bomb.pierce_damage = c.pierce;
    Enemy& block = enemy_table[20];
    reset_enemy(block, false);
    block.state = 2;
    block.kind = 3;
    block.awake = static_cast<decltype(block.awake)>(c.awake);
    block.collision_class = c.collision_class;
    block.hp = 1000;
    block.rough_radius = 10;
    block.hit_radius[0] = 40;
    block.hit_radius[1] = -1;
    block.scale = 100;
    block.depth = 1.0;
    block.x = 100 + (c.along_y ? 0 : c.dx);
    block.y = 40 + (c.along_y ? c.dx : 0);
    solid_enemy_list[0] = 20;
    solid_enemy_count = 1;
    run_projectile_frames(1);
    int loss = c.pierce != 0 ? c.pierce : 1;
    EXPECT_EQ(block.hp, c.hit ? 1000 - loss : 1000);
    EXPECT_EQ(bomb.state, c.hit && c.pierce == 0 ? 3 : 2);
    solid_enemy_count = 0;
    solid_enemy_list[0] = -1;
}

INSTANTIATE_TEST_SUITE_P(Blocks, HeavySolidTest, ::testing::ValuesIn(heavy_solid_cases));

}  // namespace

namespace {

// A dropped bomb (kind 3, vx 2) given pierce damage 50 and vy 3 from
// (100, 150), falling under 0.09 a frame: at (104, 156.09) after frame 3,
// its frame-4 move to (106, 159.27) meets the floor at row 10. A floor it
// can damage but not break lets it through, losing hit points by multiples
// of 50; an unbreakable one sends it back to where it stood and ends it.
TEST_F(HeavyShotHitTest, APiercingProjectileBreaksThroughOnlyWhatItCanDamage)
{
    const struct {
        int durability;
        short state;
        double x;
        double y;
    } cases[] = {{30000, 2, 106, 159.27}, {0, 3, 104, 156.09}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.durability);
        reset_game_objects_for_test();
        for (int column = 0; column < 30; ++column)
            wall(column, 10, 10, c.durability);
        HeavyProjectile* h = spawn_heavy_projectile(3, 0, 100, 150, 0, 2);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->pierce_damage = 50;
        h->vy = 3;
        run_projectile_frames(2);
        EXPECT_NEAR(h->x, 104, 1e-9);
        EXPECT_NEAR(h->y, 156.09, 1e-6);
        EXPECT_EQ(h->state, 2);
        run_projectile_frames(1);
        EXPECT_EQ(h->state, c.state);
        EXPECT_NEAR(h->x, c.x, 1e-9);
        EXPECT_NEAR(h->y, c.y, 1e-6);
        for (int column = 5; column <= 7; ++column) {
            int lost = c.durability - tile_hp[10][column];
            EXPECT_EQ(lost % 50, 0) << "column " << column;
        }
        if (c.durability > 0) {
            EXPECT_LT(tile_hp[10][6], c.durability);
        }
    }
}

// Only a projectile with its collision byte 1 meets the terrain: with 0 the
// bomb of the case above falls on through the floor it cannot break.
TEST_F(HeavyShotHitTest, OnlyAProjectileThatCollidesMeetsTheTerrain)
{
    const struct {
        uint8_t collides;
        short state;
        double y;
    } cases[] = {{1, 3, 156.09}, {0, 2, 159.27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.collides));
        reset_game_objects_for_test();
        for (int column = 0; column < 30; ++column)
            wall(column, 10, 10, 0);
        HeavyProjectile* h = spawn_heavy_projectile(3, 0, 100, 150, 0, 2);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->vy = 3;
        h->collides = c.collides;
        run_projectile_frames(3);
        EXPECT_EQ(h->state, c.state);
        EXPECT_NEAR(h->y, c.y, 1e-6);
    }
}

// The same bomb falling straight down (vx 0) onto a floor it cannot break:
// the floor is met from above (a wall angle, not a stop), the bomb is put
// back where it stood, and since its x still equals the new x it flies on;
// only a move that misses the new position on both axes ends it.
TEST_F(HeavyShotHitTest, APiercingProjectileEndsOnlyWhenBothAxesFallShort)
{
    const struct {
        double vx;
        short state;
        double x;
    } cases[] = {{0, 2, 100}, {2, 3, 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vx);
        reset_game_objects_for_test();
        for (int column = 0; column < 30; ++column)
            wall(column, 10, 10, 0);
        HeavyProjectile* h = spawn_heavy_projectile(3, 0, 100, 150, 0, c.vx);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        h->pierce_damage = 50;
        h->vy = 3;
        run_projectile_frames(2);
        ASSERT_EQ(h->state, 2);
        run_projectile_frames(1);
        EXPECT_EQ(h->state, c.state);
        EXPECT_NEAR(h->x, c.x, 1e-9);
        EXPECT_NEAR(h->y, 156.09, 1e-6);
    }
}

}  // namespace

namespace {

// With a cull margin of 0 (and a view margin of 0 or more) the map's edges
// themselves remove a projectile: strictly beyond them, not on them.
TEST_F(HeavyShotHitTest, ACullMarginOf0StillRemovesAProjectileOffTheMap)
{
    const struct {
        double x;
        double y;
        bool removed;
    } cases[] = {{-0.5, 100, true}, {0, 100, false}, {100, -0.5, true}, {100, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        reset_game_objects_for_test();
        // a dropped bomb thrown with vx 0: view margin 256
        HeavyProjectile* h = spawn_heavy_projectile(3, 0, 100, 100, 0, 0);
        ASSERT_NE(h, nullptr);
        run_projectile_frames(1);
        ASSERT_EQ(h->state, 2);
        h->cull_margin = 0;
        h->x = c.x;
        h->y = c.y;
        h->vy = 0;
        run_projectile_frames(1);
        EXPECT_EQ(h->state == 0, c.removed);
    }
}

}  // namespace

namespace {

// A sinking floating mine steps its picture when the counter it sees is a
// multiple of 3, looping 8-15.
TEST_F(HeavyShotHitTest, ASinkingMineLoopsColumns8To15)
{
    const struct {
        short column;
        int counter;
        short after;
    } cases[] = {{15, 3, 8}, {14, 3, 15}, {15, 4, 15}, {8, 6, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " at " << c.counter);
        reset_game_objects_for_test();
        stage_id = 29;
        HeavyProjectile* m = spawn_heavy_projectile(4, 0, 200, 100, 0, 0);
        ASSERT_NE(m, nullptr);
        run_projectile_frames(1);
        m->phase = 1;
        m->vx = 0;
        m->vy = 0;
        m->work1 = m->x;
        m->anim_frame = c.column;
        m->frame_counter = c.counter;
        run_projectile_frames(1);
        EXPECT_EQ(m->anim_frame, c.after);
    }
}

}  // namespace
