// Bullets against solid enemies: the rough box of the tail, the gates of
// hit_bullet_on_solid_enemy, its circles, piercing and blasts.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "bullets/bullet_kinds.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"

namespace {

class SolidEnemyHitTest : public BulletWorld {
protected:
    Enemy& block = enemy_table[20];

    void SetUp() override
    {
        BulletWorld::SetUp();
        player.destroyed_timer = 1;
        stage_id = 1;
        place_block();
    }

    // A live block at (150, 112): circle 40, rough radius 10, 1000 hit points.
    void place_block()
    {
        reset_enemy(block, false);
        block.state = 2;
        block.kind = 3;
        block.awake = 1;
        block.collision_class = 2;
        block.hp = 1000;
        block.rough_radius = 10;
        block.hit_radius[0] = 40;
        block.hit_x[0] = 0;
        block.hit_y[0] = 0;
        block.hit_radius[1] = -1;
        block.scale = 100;
        block.depth = 1.0;
        block.x = 150;
        block.y = 112;
        solid_enemy_list[0] = 20;
        solid_enemy_count = 1;
    }

    void TearDown() override
    {
        solid_enemy_count = 0;
        solid_enemy_list[0] = -1;
        BulletWorld::TearDown();
    }

    // A still plain shot (kind 1: radius 3, margin 8, damage 34), started
    // away from the block and then put at (x, y), flying.
    static EnemyBullet& still_shot(double x, double y)
    {
        EnemyBullet* b = spawn_enemy_bullet(1, 1, 1, 0, 0, 300, 40, 0, 0, 512, 0);
        EXPECT_NE(b, nullptr);
        run_bullet_frames(1);
        EXPECT_EQ(b->state, 2);
        b->x = x;
        b->y = y;
        return *b;
    }
};

// The tail first compares |dx| and |dy| with trunc(rough radius + cull
// margin) = trunc(30 + 0.5) = 30, inclusive; the circles (40 + 3 here) and
// the circle test's own box (30 + 3) would take more.
TEST_F(SolidEnemyHitTest, TheRoughBoxIsInclusive)
{
    const struct {
        double dx;
        double dy;
        bool hit;
    } cases[] = {{30, 0, true}, {31, 0, false}, {-30, 0, true}, {-31, 0, false}, {0, 30, true},
                 {0, 31, false}, {0, -30, true}, {0, -31, false}, {30, 30, true}, {30.5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        reset_stage_objects();
        place_block();
        block.rough_radius = 30;
        EnemyBullet& b = still_shot(150 + c.dx, 112 + c.dy);
        b.cull_margin = 0.5;
        run_bullet_frames(1);
        EXPECT_EQ(b.state, c.hit ? 3 : 2);
        EXPECT_EQ(block.hp, c.hit ? 1000 - 34 : 1000);
    }
}

// The enemy must be live (state 2), of collision class 2 or 3 and awake.
TEST_F(SolidEnemyHitTest, OnlyALiveAwakeEnemyOfClass2Or3IsHit)
{
    const struct {
        const char* name;
        short state;
        short collision_class;
        int awake;
        bool hit;
    } cases[] = {{"live class 2", 2, 2, 1, true}, {"live class 3", 2, 3, 1, true}, {"class 1", 2, 1, 1, false},
                 {"class 4", 2, 4, 1, false},    {"asleep", 2, 2, 0, false},     {"state 1", 1, 2, 1, false},
                 {"state 3", 3, 2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        place_block();
        EnemyBullet& b = still_shot(150, 112);
        block.state = c.state;
        block.collision_class = c.collision_class;
        block.awake = static_cast<decltype(block.awake)>(c.awake);
        EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), c.hit ? 1 : 0);
        EXPECT_EQ(b.state, c.hit ? 3 : 2);
        block.state = 2;
        block.collision_class = 2;
        block.awake = 1;
    }
}

// The bullet must be flying and harmful, and its slot one of the table.
TEST_F(SolidEnemyHitTest, OnlyAFlyingHarmfulBulletHits)
{
    EnemyBullet& b = still_shot(150, 112);
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, -1), 0);
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, enemy_bullet_capacity), 0);
    b.harmful = 0;
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), 0);
    b.harmful = 1;
    b.state = 3;
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), 0);
    b.state = 1;
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), 0);
    EXPECT_EQ(block.hp, 1000);
    b.state = 2;
    EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), 1);
    EXPECT_EQ(block.hp, 1000 - 34);
}

// A piercing bullet deals its pierce damage and flies on; a bullet that
// passes through terrain (a blast) stays and deals its damage.
TEST_F(SolidEnemyHitTest, PiercingAndTerrainFreeBulletsStay)
{
    const struct {
        const char* name;
        int pierce;
        short terrain;
        short state;
        int loss;
    } cases[] = {{"plain", 0, 1, 3, 34}, {"sliding", 0, 2, 3, 34}, {"piercing", 500, 1, 2, 500},
                 {"through terrain", 0, 0, 2, 34}, {"negative terrain", 0, -1, 2, 34}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        place_block();
        EnemyBullet& b = still_shot(150, 112);
        b.pierce_damage = c.pierce;
        b.terrain_mode = c.terrain;
        EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), 1);
        EXPECT_EQ(b.state, c.state);
        EXPECT_EQ(block.hp, 1000 - c.loss);
    }
}

// Every circle of the bullet is tested, turned by its picture angle; a
// solid block (solid above 0) against a bullet that stops at walls is
// tested with circle 0 at the bullet only.
TEST_F(SolidEnemyHitTest, ABulletsCirclesTurnWithItsPicture)
{
    const struct {
        const char* name;
        short solid;
        short picture_angle;
        short terrain;
        short radius0;   // circle 0 at (offset0, 0)
        short offset0;
        short radius1;   // circle 1 at (20, 0); -1: a spare circle
        bool hit;
    } cases[] = {
        {"circle 1 ahead", 0, 0, 1, 3, 0, 3, true},
        {"circle 1 behind", 0, 512, 1, 3, 0, 3, false},
        {"circle 1 below", 0, 256, 1, 3, 0, 3, false},
        {"solid: circle 0 only", 2, 0, 1, 3, 0, 3, false},
        {"solid but through terrain", 2, 0, 0, 3, 0, 3, true},
        // circle 0 moved 20 ahead: a solid block still tests it at the bullet
        {"circle 0 ahead", 0, 0, 1, 3, 20, -1, true},
        {"solid: circle 0 taken at the bullet", 2, 0, 1, 3, 20, -1, false},
        // a circle 0 of radius 0 is no circle to test alone: every circle counts
        {"solid, circle 0 of radius 0", 2, 0, 1, 0, 0, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_stage_objects();
        place_block();
        block.hit_radius[0] = 10;
        block.rough_radius = 40;
        block.solid = c.solid;
        // 30 to the left of the block: circle 0 (3) misses, circle 1 at +20 touches
        EnemyBullet& b = still_shot(120, 112);
        b.hit_radius[0] = c.radius0;
        b.hit_x[0] = c.offset0;
        b.hit_y[0] = 0;
        b.hit_radius[1] = c.radius1;
        b.hit_x[1] = c.radius1 < 0 ? 0 : 20;
        b.hit_y[1] = 0;
        b.picture_angle = c.picture_angle;
        b.terrain_mode = c.terrain;
        EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), c.hit ? 1 : 0);
    }
}

// A block's circle whose centre lies off the view by more than its radius
// (10 here: past x 448 + 10) cannot be hit; on that line it still can. The
// shot stands 12 to its left, inside 10 + 3.
TEST_F(SolidEnemyHitTest, ABlockCircleBeyondTheViewByMoreThanItsRadiusIsNotHit)
{
    const struct {
        short solid;
        double block_x;
        bool hit;
    } cases[] = {{0, 458, true}, {0, 459, false}, {2, 458, true}, {2, 459, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "solid " << c.solid << " at " << c.block_x);
        reset_stage_objects();
        place_block();
        block.hit_radius[0] = 10;
        block.solid = c.solid;
        block.x = c.block_x;
        EnemyBullet& b = still_shot(c.block_x - 12, 112);
        EXPECT_EQ(hit_bullet_on_solid_enemy(block, b.slot), c.hit ? 1 : 0);
    }
}

}  // namespace

namespace {

// Two blocks on the same spot: a plain shot stepping from 141 to 143 into a
// wall tile (column 8, x 128-144) hits the first, vanishes and stops the
// walk there; the hit counts, so the terrain is not tried in that frame and
// the shot stays where its step put it. The second block is untouched.
TEST_F(SolidEnemyHitTest, AHitThatEndsTheBulletStopsTheWalkAndSkipsTheTerrain)
{
    Enemy& twin = enemy_table[21];
    EnemyBullet& b = still_shot(141, 112);
    b.vx = 2;
    b.vy = 0;
    wall(8, 6, 8, 30000);
    twin = block;
    twin.slot = 21;
    solid_enemy_list[1] = 21;
    solid_enemy_count = 2;
    run_bullet_frames(1);
    EXPECT_EQ(b.state, 3);
    EXPECT_EQ(b.x, 143);
    EXPECT_EQ(block.hp, 1000 - 34);
    EXPECT_EQ(twin.hp, 1000);
    solid_enemy_list[1] = -1;
}

}  // namespace

namespace {

// A beam against a solid block (circle 40 at x 150, tested with radius 0):
// the call reports 1 when what it touched outlives its 17 damage (or cannot
// be damaged, -1), cutting the beam at the circle (x 110, 10 from its start);
// a block its damage destroys lets it run on untouched and reports 0.
TEST_F(SolidEnemyHitTest, ABeamReportsAHitOnlyWhenTheBlockOutlivesIt)
{
    const struct {
        int hp;
        int result;
        double end_x;
        double length;
    } cases[] = {{1000, 1, 110, 10}, {-1, 1, 110, 10}, {18, 1, 110, 10}, {17, 0, 300, 200}, {5, 0, 300, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "block hp " << c.hp);
        reset_stage_objects();
        place_block();
        block.solid = 1;
        block.hp = c.hp;
        EnemyBullet& beam = still_shot(100, 112);
        beam.beam_mode = 1;
        beam.hit_radius[0] = 5;
        beam.damage = 17;
        beam.target_x = 300;
        beam.target_y = 112;
        beam.length = 200;
        EXPECT_EQ(hit_bullet_on_solid_enemy(block, beam.slot), c.result);
        EXPECT_DOUBLE_EQ(beam.target_x, c.end_x);
        EXPECT_DOUBLE_EQ(beam.target_y, 112);
        EXPECT_DOUBLE_EQ(beam.length, c.length);
    }
}

}  // namespace

namespace {

// A piercing shot's terrain step passes over solid blocks that bullets can
// hit (collision class above 0): those take its pierce damage in the hit
// test and it flies on. A solid block that bullets cannot hit stops it
// like a wall.
TEST_F(SolidEnemyHitTest, APiercingShotFliesThroughAHittableSolidBlockOnly)
{
    const struct {
        short collision_class;
        bool through;
    } cases[] = {{2, true}, {1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collision_class);
        reset_stage_objects();
        place_block();
        block.hp = 1000000;
        block.solid = 1;
        block.collision_class = c.collision_class;
        block.box_half_width = 16;
        block.box_top = 16;
        block.box_bottom = 16;
        block.target_x = block.x;
        block.target_y = block.y;
        stage_id = 17;   // area 5: kind 21 pierces
        EnemyBullet* b = spawn_enemy_bullet(21, 1, 1, 0, 0, 100, 112, 2, 0, 512, 0);
        ASSERT_NE(b, nullptr);
        run_bullet_frames(1);
        ASSERT_EQ(b->pierce_damage, 9999);
        b->pierce_damage = 1;
        // 50 frames at 2 a frame carry it past the block's far side (166)
        run_bullet_frames(50);
        EXPECT_EQ(b->state == 2, c.through);
        if (c.through) {
            EXPECT_GT(b->x, 166);
        }
    }
}

}  // namespace
