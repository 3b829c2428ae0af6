// The second set's wall pods (kinds 5 and 6) field by field: the body each
// size sets up, every mount with the tiles its wall test reads, the fan of
// bullets bullet by bullet, the fuse's reach at its edge, the animation
// frame by frame, and the rare paths of the burst and the lost wall.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/effects/effect.h"
#include "core/sound/sound_ids.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_part.h"
#include "core/world/score.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr int pod_column = 20;
constexpr int pod_row = floor_row - 1;
constexpr double pod_x = pod_column * 16 + 8;
constexpr double pod_y = pod_row * 16 + 8;
constexpr double pi = 3.14159265358979323846;

class WallPodRules : public SecondSetFlyerWorld {
protected:
    void SetUp() override
    {
        SecondSetFlyerWorld::SetUp();
        aim_at(pod_x, -2000);  // far off: no fuse unless a test brings the aim point near
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        SecondSetFlyerWorld::TearDown();
    }
    // The pods aim their fuse at the decoy while one is out.
    static void aim_at(double x, double y)
    {
        player.decoy_active = 1;
        player.decoy_x = x;
        player.decoy_y = y;
    }
    static Enemy& spawn_pod(int kind, int column = pod_column, int row = pod_row, short angle = 0)
    {
        return *spawn_enemy(standard_id_base + kind, angle, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0,
                            0);
    }
    static void clear_map() { std::memset(tile_collision, 0, sizeof tile_collision); }
};

// --- the body -----------------------------------------------------------------

struct PodBody {
    const char* name;
    int kind;
    int hp, score;
    double rough_radius;
    int circles[2][3];  // radius, x, y before the mount angle turns them
    int box;            // half width, top and bottom alike
};

const PodBody pod_bodies[] = {
    {"Small", 5, 80, 640, 16, {{6, 6, -3}, {6, 6, 3}}, 8},
    {"Large", 6, 240, 1200, 32, {{13, 13, -5}, {13, 13, 5}}, 16},
};

class WallPodBodies : public WallPodRules, public ::testing::WithParamInterface<PodBody> {};

TEST_P(WallPodBodies, SetsUpItsBodyOnItsFirstUpdate)
{
    const PodBody& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.collision_class, 2);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(e.margin_x, 2 * c.rough_radius);
    EXPECT_DOUBLE_EQ(e.margin_y, 2 * c.rough_radius);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], c.circles[i][0]) << "circle " << i;
        EXPECT_EQ(e.hit_x[i], c.circles[i][1]) << "circle " << i;
        EXPECT_EQ(e.hit_y[i], c.circles[i][2]) << "circle " << i;
    }
    EXPECT_LT(e.hit_radius[2], 0) << "two circles only";
    EXPECT_EQ(e.box_half_width, c.box);
    EXPECT_EQ(e.box_top, c.box);
    EXPECT_EQ(e.box_bottom, c.box);
    EXPECT_EQ(e.spawn_value, 8);  // the calm animation interval
    EXPECT_EQ(e.contact_damage, -23);
    ASSERT_EQ(e.part_count_2, 1);
    const EnemyPart& core = enemy_part_table[e.part_list_2[0]];
    EXPECT_EQ(core.kind, c.kind);
    EXPECT_EQ(core.frame, 1);  // made with 0, then its own first update steps it
    EXPECT_DOUBLE_EQ(core.offset_x, 0);
    EXPECT_DOUBLE_EQ(core.offset_y, 0);
    EXPECT_EQ(core.base_angle, 768);
    EXPECT_EQ(core.parent_part, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, WallPodBodies, ::testing::ValuesIn(pod_bodies),
                         [](const ::testing::TestParamInfo<PodBody>& i) { return std::string(i.param.name); });

// --- mounts and the wall test ----------------------------------------------

struct Mount {
    const char* name;
    int kind;
    int tiles[2][2];    // solid tiles (column, row offsets from the pod's cell); the second only for the large pod
    short angle;
    double dx, dy;      // the move at spawn
    int next[2];        // the next tile along the wall, which only the large pod needs
    // solid tiles on the other side of the same axis, tried after this one
    bool other_side = false;
    int other[2][2] = {};
};

const Mount mounts[] = {
    {"SmallFloor", 5, {{0, 1}, {0, 1}}, 768, 0, 8, {1, 1}},
    {"LargeFloor", 6, {{0, 1}, {1, 1}}, 768, 8, 8, {1, 1}},
    {"SmallCeiling", 5, {{0, -1}, {0, -1}}, 256, 0, -8, {1, -1}},
    {"LargeCeiling", 6, {{0, -1}, {1, -1}}, 256, 8, -8, {1, -1}},
    {"SmallLeftWall", 5, {{-1, 0}, {-1, 0}}, 0, -8, 0, {-1, 1}},
    {"LargeLeftWall", 6, {{-1, 0}, {-1, 1}}, 0, -8, 8, {-1, 1}},
    {"SmallRightWall", 5, {{1, 0}, {1, 0}}, 512, 8, 0, {1, 1}},
    {"LargeRightWall", 6, {{1, 0}, {1, 1}}, 512, 8, 8, {1, 1}},
    // both sides solid: the floor before the ceiling, the left wall before the right
    {"SmallFloorOverCeiling", 5, {{0, 1}, {0, 1}}, 768, 0, 8, {1, 1}, true, {{0, -1}, {0, -1}}},
    {"LargeFloorOverCeiling", 6, {{0, 1}, {1, 1}}, 768, 8, 8, {1, 1}, true, {{0, -1}, {1, -1}}},
    {"SmallLeftWallOverRightWall", 5, {{-1, 0}, {-1, 0}}, 0, -8, 0, {-1, 1}, true, {{1, 0}, {1, 0}}},
    {"LargeLeftWallOverRightWall", 6, {{-1, 0}, {-1, 1}}, 0, -8, 8, {-1, 1}, true, {{1, 0}, {1, 1}}},
};

class WallPodMounts : public WallPodRules, public ::testing::WithParamInterface<Mount> {
protected:
    static constexpr int column = 12, row = 5;  // open air all round once the map is cleared
    static void set_tile(const int* offset, uint8_t solid) { tile_collision[row + offset[1]][column + offset[0]] = solid; }
};

TEST_P(WallPodMounts, TakesItsWallsAngleAndPlaceAndNeedsItsTiles)
{
    const Mount& c = GetParam();
    clear_map();
    for (const auto& t : c.tiles) set_tile(t, 1);
    if (c.other_side)
        for (const auto& t : c.other) set_tile(t, 1);
    Enemy& e = spawn_pod(c.kind, column, row);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, c.angle);
    EXPECT_DOUBLE_EQ(e.x, column * 16 + 8 + c.dx);
    EXPECT_DOUBLE_EQ(e.y, row * 16 + 8 + c.dy);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live) << "every tile it tests is there";
    if (c.kind == 6) {
        set_tile(c.next, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, 5) << "the large pod needs the next tile along the wall";
        return;
    }
    set_tile(c.tiles[0], 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5) << "its one wall tile is gone";
}

// The large pod with only its own wall tile left: gone at once. Its mount
// tile alone is enough for the small one.
TEST_P(WallPodMounts, LosingTheMountTileRemovesEitherSize)
{
    const Mount& c = GetParam();
    clear_map();
    for (const auto& t : c.tiles) set_tile(t, 1);
    set_tile(c.next, 1);
    Enemy& e = spawn_pod(c.kind, column, row);
    update_enemy(e, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    set_tile(c.tiles[0], 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
}

INSTANTIATE_TEST_SUITE_P(Table, WallPodMounts, ::testing::ValuesIn(mounts),
                         [](const ::testing::TestParamInfo<Mount>& i) { return std::string(i.param.name); });

// No wall round it: the spawn angle stays, nothing moves, and the first wall
// test (of the tile to the right, as for a right wall) removes it.
TEST_F(WallPodRules, WithNoWallItKeepsItsSpawnAngleAndGoesAtOnce)
{
    clear_map();
    Enemy& e = spawn_pod(5, 12, 5, 300);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 300);
    EXPECT_DOUBLE_EQ(e.x, 12 * 16 + 8);
    EXPECT_DOUBLE_EQ(e.y, 5 * 16 + 8);
    tile_collision[5][13] = 1;  // a right wall that came after the spawn holds it
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    tile_collision[5][13] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
}

// A neighbour outside the map is never solid: in the map's left column the
// pod finds no left wall and, in open air, nothing at all.
TEST_F(WallPodRules, ATileOutsideTheMapIsNoWall)
{
    clear_map();
    Enemy& e = spawn_pod(5, 0, 5, 300);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 300);
    EXPECT_DOUBLE_EQ(e.x, 8);
    EXPECT_DOUBLE_EQ(e.y, 5 * 16 + 8);
}

// --- the fan -----------------------------------------------------------------

struct Fan {
    const char* name;
    int kind;
    double muzzle;
    int ring_steps;
    int outer_kind, inner_kind;
    int outer_step;
    double outer_speed, inner_speed;
    double x;  // the large pod sits half a tile along the floor
};

const Fan fans[] = {
    {"Small", 5, 6, 2, 4, 4, 128, 2.0, 1.0, pod_x},
    {"Large", 6, 12, 4, 5, 4, 64, 2.5, 1.5, pod_x + 8},
};

class WallPodFans : public WallPodRules, public ::testing::WithParamInterface<Fan> {};

// Every bullet, outer and inner, leaves 3 px beyond the muzzle along its own
// angle, in the upper half, with its unscaled speed scaled by class 0,
// parameter 0, margin 1 and value 0.
TEST_P(WallPodFans, BurstsIntoItsFanBulletByBullet)
{
    const Fan& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    aim_at(e.x, e.y - 224);  // just inside the reach
    int frames = 0;
    while (e.state == enemy_live && frames < 400) {
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.state, enemy_dying);
    double mx = e.x, my = e.y - c.muzzle;  // the floor's mount angle is straight up
    int found = 0;
    for (int i = -c.ring_steps; i <= c.ring_steps; ++i) {
        for (int inner = 0; inner < 2; ++inner) {
            if (inner == 1 && i == c.ring_steps) continue;
            int angle = (768 + c.outer_step * i + (inner == 1 ? c.outer_step / 2 : 0) + 1024) % 1024;
            int kind = inner == 1 ? c.inner_kind : c.outer_kind;
            double speed = inner == 1 ? c.inner_speed : c.outer_speed;
            const EnemyBullet* b = nullptr;
            for (const EnemyBullet& r : enemy_bullet_table)
                if (r.state != 0 && r.angle == angle && r.kind == kind && r.spawn_speed == speed) b = &r;
            SCOPED_TRACE(angle);
            ASSERT_NE(b, nullptr);
            ++found;
            double rad = angle * 2 * pi / 1024;
            EXPECT_NEAR(b->spawn_x, mx + 3 * std::cos(rad), 1e-6);
            EXPECT_NEAR(b->spawn_y, my + 3 * std::sin(rad), 1e-6);
            EXPECT_GE(b->slot, enemy_bullet_half);
            EXPECT_DOUBLE_EQ(b->speed, scaled_speed(0, speed));
            EXPECT_EQ(b->param, 0);
            EXPECT_DOUBLE_EQ(b->view_margin, 1.0);
            EXPECT_DOUBLE_EQ(b->spawn_value, 0);
        }
    }
    EXPECT_EQ(found, 4 * c.ring_steps + 1);
    EXPECT_EQ(live_bullets_of_kind(c.outer_kind) + (c.outer_kind == c.inner_kind ? 0 : live_bullets_of_kind(c.inner_kind)),
              4 * c.ring_steps + 1);
    EXPECT_EQ(e.spawn_value, 3);  // the quick animation of the burst
}

INSTANTIATE_TEST_SUITE_P(Table, WallPodFans, ::testing::ValuesIn(fans),
                         [](const ::testing::TestParamInfo<Fan>& i) { return std::string(i.param.name); });

// --- the fuse's reach --------------------------------------------------------

struct Reach {
    const char* name;
    double dx, dy;   // the aim point from the pod
    bool lights;
};

const Reach reaches[] = {
    {"Level224", -224, 0, true},
    {"Above224", 0, -224, true},
    {"Level224AndAHalf", -224.5, 0, false},
    {"Slanted225", -135, -180, false},  // 225
    {"Slanted220", -132, -176, true},   // 220
};

class WallPodReach : public WallPodRules, public ::testing::WithParamInterface<Reach> {};

// Lit, the fuse has already counted its first frame: scaled_interval(64, 2)
// is 189 here (see the kinds' table), so 188 are left.
TEST_P(WallPodReach, LightsTheFuseWithinTwoHundredTwentyFour)
{
    const Reach& c = GetParam();
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    aim_at(e.x + c.dx, e.y + c.dy);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, c.lights ? scaled_interval(64, 2) - 1 : 0);
    EXPECT_EQ(e.phase, c.lights ? 188 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WallPodReach, ::testing::ValuesIn(reaches),
                         [](const ::testing::TestParamInfo<Reach>& i) { return std::string(i.param.name); });

// --- animation -----------------------------------------------------------------

// Calm, the frame steps on every eighth state-timer value and wraps from 7
// to 0; the live frames start at timer 1 (the spawn frame was 0).
TEST_F(WallPodRules, CalmAnimationStepsEveryEighthFrameAndWraps)
{
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    ASSERT_EQ(e.frame, 0);
    for (int t = 1; t <= 72; ++t) {
        ASSERT_EQ(e.state_timer, t);
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, (t / 8) % 8) << "timer " << t;
    }
}

// The burst sets the quick interval 3 in time for that frame's step: the fuse
// runs out at timer 189, a multiple of 3 but not of 8.
TEST_F(WallPodRules, TheBurstFrameStepsTheAnimationOnTheQuickInterval)
{
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    aim_at(e.x, e.y - 100);
    int last_timer = 0;
    while (e.state == enemy_live && e.state_timer < 400) {
        last_timer = e.state_timer;
        update_enemy(e, 0);
    }
    ASSERT_EQ(last_timer, 189);
    // calm steps at 8, 16, ..., 184: 23 of them, 7 after the wrap; then the burst's
    EXPECT_EQ(e.frame, 0);
}

// --- bursting, waiting and the lost wall ------------------------------------

// The burst's explosion: the medium preset of the second set on layer 1 with
// its debris (three bullets whose parameter is 150 + the layer) at the pod.
TEST_F(WallPodRules, ExplodesOnLayerOneWithDebrisAtThePod)
{
    Enemy& e = spawn_pod(6);
    update_enemy(e, 0);
    update_enemy(e, 0);
    damage_enemy(e, e.hp);
    ASSERT_EQ(e.state, enemy_dying);
    auto effects_on_layer = [](int layer) {
        int n = 0;
        for (int i = effect_layer_start[layer]; i < effect_layer_end[layer]; ++i)
            if (effect_table[i].state != 0) ++n;
        return n;
    };
    int before[3] = {effects_on_layer(0), effects_on_layer(1), effects_on_layer(2)};
    int debris = 0;
    update_enemy(e, 0);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.param == 151) {
            ++debris;
            EXPECT_DOUBLE_EQ(b.spawn_x, e.x);
            EXPECT_DOUBLE_EQ(b.spawn_y, e.y);
        }
    EXPECT_EQ(debris, 3);
    EXPECT_EQ(effects_on_layer(0) - before[0], 0);
    EXPECT_GT(effects_on_layer(1) - before[1], 0);
    EXPECT_EQ(effects_on_layer(2) - before[2], 0);
    EXPECT_EQ(e.state, 4);
    EXPECT_EQ(e.state_timer, 1);  // 0 from the explosion, then the driver's step
}

// Grown back it is calm again: interval 8 and full hit points, whatever the
// burst left.
TEST_F(WallPodRules, GrowsBackCalmWithFullHitPoints)
{
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    aim_at(e.x, e.y - 100);
    while (e.state == enemy_live && e.state_timer < 400) update_enemy(e, 0);
    ASSERT_EQ(e.spawn_value, 3);
    aim_at(pod_x, -2000);
    e.hp = 5;
    for (int f = 0; f < 200 && e.state != enemy_live; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.spawn_value, 8);
    EXPECT_EQ(e.hp, 80);
    EXPECT_DOUBLE_EQ(e.scale, 1.0);
    EXPECT_EQ(e.phase, -1);
}

// While growing back (phase -1) the fuse waits even with the robot near; the
// scale steps 2 a frame from 1.
TEST_F(WallPodRules, GrowingBackItDoesNotLightItsFuse)
{
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    update_enemy(e, 0);
    damage_enemy(e, e.hp);
    update_enemy(e, 0);
    for (int f = 0; f < 200 && e.state != enemy_live; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    aim_at(e.x, e.y - 100);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_DOUBLE_EQ(e.scale, 3.0);
    EXPECT_EQ(e.collision_class, 0);
}

// The wall test adds the score only for a score value that is not negative.
TEST_F(WallPodRules, ANegativeScoreValueGivesNothingWhenTheWallGoes)
{
    Enemy& e = spawn_pod(5);
    update_enemy(e, 0);
    e.score_value = -1;
    run.score = 500;
    tile_collision[floor_row][pod_column] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score, 500);
}

// Gone with its wall, a pod shrunk to nothing leaves without an explosion;
// at any size above 0 it explodes, the medium preset on layer 1 with its
// three debris bullets (parameter 151).
TEST_F(WallPodRules, AWallGonePodExplodesOnlyAboveScaleZero)
{
    struct Case {
        double scale;
        int sounds;
    };
    const Case cases[] = {{0.0, 0}, {0.5, 1}, {100.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        tile_collision[floor_row][pod_column] = 1;
        clear_sound_requests();
        Enemy& e = spawn_pod(5);
        update_enemy(e, 0);
        tile_collision[floor_row][pod_column] = 0;
        update_enemy(e, 0);
        ASSERT_EQ(e.state, 5);
        e.scale = c.scale;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_EQ(se_request[se_enemy_death_small], c.sounds);
        int debris = 0;
        for (const EnemyBullet& b : enemy_bullet_table) debris += b.state != 0 && b.kind == 15 && b.param == 151;
        EXPECT_EQ(debris, 3 * c.sounds);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

using namespace second_set_flyers;

// Calm (phase 0) a pod outside its margins (twice its rough radius) goes to
// sleep; with its fuse lit, or while it grows back, it stays awake.
TEST_F(SecondSetFlyerWorld, AWallPodSleepsOffScreenOnlyWhileCalm)
{
    struct Row {
        short phase;
        int column;      // 20: in view; 32: x 520, past the view's right edge by more than 32
        uint8_t awake_after;
    } const rows[] = {{0, 32, 0}, {50, 32, 1}, {-1, 32, 1}, {0, 20, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " column " << r.column);
        Enemy& e = *spawn_enemy(standard_id_base + 5, 0, r.column * 16 + 8, (floor_row - 1) * 16 + 8, r.column,
                                floor_row - 1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        player.decoy_active = 1;   // the aim point far off: no fuse
        player.decoy_x = 0;
        player.decoy_y = -2000;
        e.awake = 1;
        e.phase = r.phase;
        update_enemy(e, 0);
        player.decoy_active = 0;
        EXPECT_EQ(e.awake, r.awake_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

using namespace second_set_flyers;

// A pod sent from the band of spawn ids below 64 starts with collision
// class 0, as every record there does; its set-up makes it 2 (contact and
// shots) all the same.
TEST_F(SecondSetFlyerWorld, AWallPodFromTheLowBandIsMadeHittable)
{
    for (int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        Enemy& e = *spawn_enemy(kind, 0, 20 * 16 + 8, (floor_row - 1) * 16 + 8, 20, floor_row - 1, 0, 0, 0, 0, 0);
        ASSERT_EQ(e.kind, kind);
        ASSERT_EQ(e.collision_class, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.collision_class, 2);
        remove_enemy(e);
    }
}

}  // namespace
