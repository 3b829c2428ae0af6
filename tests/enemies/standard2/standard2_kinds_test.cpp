#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/assets/assets.h"
#include "core/settings/balance.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/sound/sound_ids.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/sounded_set_world.h"

namespace {

constexpr int standard_id_base = 64;   // map ids of the standard kinds
constexpr short second_set_stage = 9;  // area 3, its first stage
constexpr int floor_row = 10;          // solid from y 160
constexpr int spawn_column = 20;       // x 320-335, in front of the robot at 224
constexpr double spawn_x = spawn_column * 16 + 8;
constexpr double spawn_y = 9 * 16 + 8; // the centre of the cell above the floor
constexpr double air_y = 80;

// Stage 9's world (second set) with a floor under row 9 and the set's sounds loaded.
class SecondSetWorld : public SoundedSetWorld {
protected:
    SecondSetWorld() : SoundedSetWorld(2, floor_row, second_set_stage) {}
    void SetUp() override
    {
        SoundedSetWorld::SetUp();
        load_area_assets(second_set_stage);
        clear_sound_requests();
    }
    void TearDown() override
    {
        free_area_assets();
        stage_clear_state = 0;
        SoundedSetWorld::TearDown();
    }
    static Enemy& spawn_kind(int kind, double x, double y, int column = -1, int row = -1)
    {
        return *spawn_enemy(standard_id_base + kind, 0, x, y, column, row, 0, 0, 0, 0, 0);
    }
    static EnemyPart& part(const Enemy& e, int list, int index)
    {
        return enemy_part_table[list == 1 ? e.part_list_1[index] : e.part_list_2[index]];
    }
    // Kills it with its own hit points and runs it until it is gone: the
    // score it gave, and whether its preset sounded.
    static void kill_and_clear(Enemy& e, int* score, bool* sounded)
    {
        run.score = 0;
        damage_enemy(e, e.hp);
        EXPECT_EQ(e.state, enemy_dying);
        *score = run.score;
        update_enemy(e, 0);
        *sounded = se_request[se_enemy_death_small] == 1;
    }
};

// --- one table over every kind of this half of the set --------------------

struct PartRole {
    int list, index, kind, frame, angle;
    int parent_list, parent_index;  // -1: no parent
};

struct KindCase {
    const char* name;
    int kind;
    bool on_floor;        // spawned in the floor's cell, else in the air
    int hp;
    int score;            // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    double y_after_spawn;
    int list_1_count, list_2_count;
    int role_count;
    PartRole roles[7];
    int circles[2][3];    // radius, x, y; radius 0: none; the pods' (turned by their mount) are not checked here
    int box[3];           // half width, top, bottom; -1: not checked
    double margin;        // the cull margins, x and y alike
};

const KindCase kind_cases[] = {
    // walkers: y - box_bottom + 8; two limbs of three pieces and the weapon, all of the own kind (the
    // weapon fires at once, spinning its frame up and turning: its picture and angle are not checked here)
    {"Walker0", 0, true, 380, 1520, 144, 4, 3, 7,
     {{1, 0, 0, 0, 256, -1, -1}, {1, 2, 0, 3, 256, 1, 0}, {1, 1, 0, 2, 256, 1, 2}, {1, 3, 0, -1, -1, -1, -1},
      {2, 0, 0, 0, 768, -1, -1}, {2, 2, 0, 3, 768, 2, 0}, {2, 1, 0, 2, 768, 2, 2}},
     {{11, 0, 0}, {0, 0, 0}}, {6, 11, 16}, 48},
    {"Walker1", 1, true, 540, 1840, 136, 4, 3, 7,
     {{1, 0, 1, 0, 256, -1, -1}, {1, 2, 1, 3, 256, 1, 0}, {1, 1, 1, 2, 256, 1, 2}, {1, 3, 1, -1, -1, -1, -1},
      {2, 0, 1, 0, 768, -1, -1}, {2, 2, 1, 3, 768, 2, 0}, {2, 1, 1, 2, 768, 2, 2}},
     {{13, 0, -6}, {13, 0, 6}}, {9, 12, 24}, 56},
    {"Walker2", 2, true, 500, 1760, 136, 4, 3, 7,
     {{1, 0, 2, 0, 256, -1, -1}, {1, 2, 2, 3, 256, 1, 0}, {1, 1, 2, 2, 256, 1, 2}, {1, 3, 2, -1, -1, -1, -1},
      {2, 0, 2, 0, 768, -1, -1}, {2, 2, 2, 3, 768, 2, 0}, {2, 1, 2, 2, 768, 2, 2}},
     {{13, 0, -6}, {13, 0, 6}}, {9, 12, 24}, 56},
    // pods on the floor: mount angle 768, y + 8, cull margins twice the rough radius; the core has advanced one
    // animation frame
    {"SmallPod", 5, true, 80, 640, 160, 0, 1, 1, {{2, 0, 5, 1, 768, -1, -1}}, {}, {-1, -1, -1}, 32},
    {"LargePod", 6, true, 240, 1200, 160, 0, 1, 1, {{2, 0, 6, 1, 768, -1, -1}}, {}, {-1, -1, -1}, 64},
    {"SmallFlyer", 7, false, 20, 320, air_y, 0, 0, 0, {}, {{7, 0, 0}, {0, 0, 0}}, {6, 6, 6}, 44},
    // the eye turns toward the robot by at most 16 a frame from angle 0
    {"RammingFlyer", 8, false, 160, 960, air_y, 1, 0, 1, {{1, 0, 8, 0, -1, -1, -1}}, {{11, 0, 0}, {0, 0, 0}},
     {8, 8, 8}, 56},
};

class SecondSetKinds : public SecondSetWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    Enemy& spawn_case(const KindCase& c)
    {
        if (c.on_floor) return spawn_kind(c.kind, spawn_x, spawn_y, spawn_column, floor_row - 1);
        return spawn_kind(c.kind, spawn_x, air_y);
    }
};

TEST_P(SecondSetKinds, MakesItsPartsWithTheirRoles)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn_case(c);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_DOUBLE_EQ(e.y, c.y_after_spawn);
    for (int i = 0; i < 2 && c.circles[i][0] > 0; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], c.circles[i][0]) << "circle " << i;
        EXPECT_EQ(e.hit_x[i], c.circles[i][1]) << "circle " << i;
        EXPECT_EQ(e.hit_y[i], c.circles[i][2]) << "circle " << i;
    }
    EXPECT_DOUBLE_EQ(e.margin_x, c.margin);
    EXPECT_DOUBLE_EQ(e.margin_y, c.margin);
    if (c.box[0] >= 0) {
        EXPECT_EQ(e.box_half_width, c.box[0]);
        EXPECT_EQ(e.box_top, c.box[1]);
        EXPECT_EQ(e.box_bottom, c.box[2]);
    }
    EXPECT_EQ(e.part_count_1, c.list_1_count);
    EXPECT_EQ(e.part_count_2, c.list_2_count);
    update_enemy(e, 0);  // the parts' first update
    EXPECT_EQ(live_parts_of(e), c.list_1_count + c.list_2_count);
    for (int i = 0; i < c.role_count; ++i) {
        const PartRole& r = c.roles[i];
        const EnemyPart& p = part(e, r.list, r.index);
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.index;
        EXPECT_EQ(p.owner, &e) << r.list << "," << r.index;
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.index;
        }
        if (r.angle >= 0) {
            EXPECT_EQ(p.base_angle, r.angle) << r.list << "," << r.index;
        }
        const EnemyPart* parent = r.parent_list < 0 ? nullptr : &part(e, r.parent_list, r.parent_index);
        EXPECT_EQ(p.parent_part, parent) << r.list << "," << r.index;
    }
}

TEST_P(SecondSetKinds, DiesWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn_case(c);
    update_enemy(e, 0);
    update_enemy(e, 0);
    int score = 0;
    bool sounded = false;
    kill_and_clear(e, &score, &sounded);
    EXPECT_EQ(score, c.score);
    EXPECT_TRUE(sounded);
    if (c.kind == 5 || c.kind == 6) {
        // a pod is not freed: it waits to grow back, shrunk and untouchable
        EXPECT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.scale, 1.0);
        EXPECT_EQ(e.collision_class, 0);
        EXPECT_EQ(e.phase, -1);
        return;
    }
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetKinds, ::testing::ValuesIn(kind_cases),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

// --- walkers ---------------------------------------------------------------

using SecondSetWalkers = SecondSetWorld;

// The walker's gun triggers on its first frame and its burst stops the walk
// and the turn; these tests are about walking, so the gun is held back.
void hold_gun(Enemy& e)
{
    EnemyPart& gun = enemy_part_table[e.part_list_1[3]];
    gun.phase = 0;
    gun.countdown = -100000;
}

TEST_F(SecondSetWalkers, WalksAwayToItsDistanceFacingTheRobot)
{
    Enemy& e = spawn_kind(1, spawn_x, spawn_y, spawn_column, floor_row - 1);
    update_enemy(e, 0);
    hold_gun(e);
    for (int f = 0; f < 4; ++f) update_enemy(e, 0);
    // the robot is at 224: the ground target is 224 + 160, right of the walker;
    // it gains 0.25 a frame while still looking left at the robot
    EXPECT_EQ(e.target_x, 384);
    EXPECT_EQ(e.direction, 1);
    EXPECT_DOUBLE_EQ(e.vx, 1.0);
    EXPECT_DOUBLE_EQ(e.x, spawn_x + 0.25 + 0.5 + 0.75 + 1.0);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 0);
}

TEST_F(SecondSetWalkers, StopsAndKeepsItsFacingWhileItsWeaponIsBusy)
{
    Enemy& e = spawn_kind(0, spawn_x, spawn_y, spawn_column, floor_row - 1);
    update_enemy(e, 0);
    hold_gun(e);
    for (int f = 0; f < 4; ++f) update_enemy(e, 0);
    ASSERT_DOUBLE_EQ(e.vx, 1.0);
    part(e, 1, 3).phase = 5;  // the weapon's busy word
    player.player_x = 400;    // the robot moves behind it
    for (int f = 0; f < 4; ++f) update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.vx, 0.0);  // 1.0 less 0.25 a frame
    EXPECT_EQ(e.facing, 0);
}

TEST_F(SecondSetWalkers, KicksUpDustAsATurnBegins)
{
    Enemy& e = spawn_kind(0, spawn_x, spawn_y, spawn_column, floor_row - 1);
    update_enemy(e, 0);
    hold_gun(e);
    update_enemy(e, 0);
    int dust = live_effects_of_kind(17);
    player.player_x = 420;  // now right of it: the turn toward the robot starts
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, 32);
    EXPECT_EQ(live_effects_of_kind(17), dust + 1);
    update_enemy(e, 0);
    EXPECT_EQ(e.facing, 64);
    EXPECT_EQ(live_effects_of_kind(17), dust + 1);  // only as the turn begins
}

// --- pods ------------------------------------------------------------------

struct PodCase {
    const char* name;
    int kind;
    double x_after_spawn;   // the large pod shifts half a tile along the floor
    int outer_kind, outer_count, inner_kind, inner_count;
    int regrowth;           // default respawn delay (550 - 50 in area 3) / 6 or / 3
    int core_hp, core_score;
};

const PodCase pod_cases[] = {
    {"Small", 5, spawn_x, 4, 5, 4, 4, 83, 200, 1120},
    {"Large", 6, spawn_x + 8, 5, 9, 4, 8, 166, 400, 1600},
};

class SecondSetPods : public SecondSetWorld, public ::testing::WithParamInterface<PodCase> {
protected:
    static Enemy& spawn_pod(int kind) { return spawn_kind(kind, spawn_x, spawn_y, spawn_column, floor_row - 1); }
};

// The fuse: 64 x k2 1400 / 1000 = 89, x 16 / 10 in area 3 = 142, x 8 / 6
// with one robot left = 189 frames from the first live frame.
constexpr int fuse_frames = 189;

TEST_P(SecondSetPods, BurstsIntoItsFanWhenTheFuseRunsOut)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 768);
    EXPECT_DOUBLE_EQ(e.x, c.x_after_spawn);
    EXPECT_EQ(e.contact_damage, -23);
    for (int f = 1; f < fuse_frames; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(live_bullets(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(live_bullets_of_kind(c.outer_kind == c.inner_kind ? -1 : c.outer_kind),
              c.outer_kind == c.inner_kind ? 0 : c.outer_count);
    EXPECT_EQ(live_bullets_of_kind(c.inner_kind), c.outer_kind == c.inner_kind ? c.outer_count + c.inner_count
                                                                               : c.inner_count);
    // the bullet straight up leaves the muzzle (6 or 12 along the mount
    // angle) 3 px further on
    double muzzle = c.kind == 5 ? 6 : 12;
    bool straight_up = false;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.angle == 768 && b.kind == c.outer_kind)
            straight_up = b.x == c.x_after_spawn && b.y == 160 - muzzle - 3;
    EXPECT_TRUE(straight_up);
}

TEST_P(SecondSetPods, GrowsBackAfterItsWaitUntouchableUntilFull)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    damage_enemy(e, e.hp);
    update_enemy(e, 0);  // explodes: state timer 0, then the driver's step to 1
    ASSERT_EQ(e.state, 4);
    for (int t = 1; t < c.regrowth; ++t) update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.kind == 5 ? 80 : 240);
    // 1 + 2 a frame: 49 frames to 99, the 50th reaches 100
    for (int f = 0; f < 49; ++f) update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.scale, 99.0);
    EXPECT_EQ(e.collision_class, 0);
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.scale, 100.0);
    EXPECT_EQ(e.collision_class, 2);
    EXPECT_EQ(e.phase, fuse_frames - 1);  // full again, with the robot near: the fuse lights at once
}

TEST_P(SecondSetPods, LosingItsFloorRemovesItForGoodWithItsScore)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    run.score = 0;
    tile_collision[floor_row][spawn_column] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score, c.kind == 5 ? 640 : 1200);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

// The wall test does not end the frame: when the floor goes on the last
// fuse frame the pod still bursts (state 3 outranks the removal) and gives
// its score; it explodes into state 4, where the wall test removes it and
// gives the score once more.
TEST_P(SecondSetPods, OnTheFrameItsFloorGoesTheLastFuseFrameStillBursts)
{
    const PodCase& c = GetParam();
    int score = c.kind == 5 ? 640 : 1200;
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    for (int f = 1; f < fuse_frames; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 1);
    run.score = 0;
    tile_collision[floor_row][spawn_column] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(live_bullets(), c.outer_count + c.inner_count);
    EXPECT_EQ(run.score, score);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 4);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(run.score, 2 * score);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

TEST_P(SecondSetPods, ItsCoreShotDownDestroysThePod)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    EnemyPart& core = part(e, 2, 0);
    EXPECT_EQ(core.hp, c.core_hp);
    EXPECT_EQ(core.score_value, c.core_score);
    EXPECT_EQ(core.damage_mode, 1);
    EXPECT_EQ(core.contact_damage, 23);
    run.score = 0;
    damage_enemy_part(core, core.hp);
    EXPECT_EQ(run.score, c.core_score);
    update_enemy(e, 0);  // the core's next update destroys its owner
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(core.state, 0);
    EXPECT_EQ(se_request[se_enemy_death_small], 1);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

TEST_P(SecondSetPods, ClearingTheStageDestroysThePodThroughItsCore)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    stage_clear_state = 2;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);
}

TEST_P(SecondSetPods, RammingTheCoreCostsItSeventyFive)
{
    const PodCase& c = GetParam();
    Enemy& e = spawn_pod(c.kind);
    update_enemy(e, 0);
    update_enemy(e, 0);
    EnemyPart& core = part(e, 2, 0);
    // the robot's target point right on the core; its hit radius is its own
    player.player_x = core.x;
    player.player_y = core.y;
    player.hit_radius = 8;
    int robot_hp = run.robot_hp[0];
    update_enemy(e, 0);
    EXPECT_EQ(core.hp, c.core_hp - 75);
    EXPECT_GT(player.knockback_speed, 0);
    EXPECT_EQ(run.robot_hp[0], robot_hp);  // the touch alone does not hurt the robot
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetPods, ::testing::ValuesIn(pod_cases),
                         [](const ::testing::TestParamInfo<PodCase>& i) { return std::string(i.param.name); });

using SecondSetPodMount = SecondSetWorld;

TEST_F(SecondSetPodMount, FloorWinsOverAWallBesideIt)
{
    tile_collision[floor_row - 1][spawn_column - 1] = 1;
    Enemy& e = spawn_kind(5, spawn_x, spawn_y, spawn_column, floor_row - 1);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 768);
    EXPECT_DOUBLE_EQ(e.x, spawn_x);
    EXPECT_DOUBLE_EQ(e.y, spawn_y + 8);
}

TEST_F(SecondSetPodMount, OnALeftWallItFacesRight)
{
    std::memset(tile_collision, 0, sizeof tile_collision);
    tile_collision[5][spawn_column - 1] = 1;
    tile_collision[6][spawn_column - 1] = 1;
    Enemy& e = spawn_kind(6, spawn_x, 5 * 16 + 8, spawn_column, 5);
    update_enemy(e, 0);
    EXPECT_EQ(e.angle, 0);
    EXPECT_DOUBLE_EQ(e.x, spawn_x - 8);
    EXPECT_DOUBLE_EQ(e.y, 5 * 16 + 8 + 8);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);  // both wall tiles are there
    tile_collision[6][spawn_column - 1] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, 5);  // the large pod needs the next tile along the wall too
}

// --- flyers ----------------------------------------------------------------

using SecondSetFlyers = SecondSetWorld;

TEST_F(SecondSetFlyers, SmallFlyerSetsOffTowardTheRobotAndFiresOneAimedShotAVolley)
{
    Enemy& e = spawn_kind(7, spawn_x, air_y);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.heading, 512);  // the robot is to its left
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_DOUBLE_EQ(e.work_d2, ((e.slot % 5) - 2) * 0.2 + 1.5);
    // the first delay (117) is past the interval (85): the volley starts on
    // the first live frame and its one bullet leaves 24 volley frames in
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.vx, -1.8);
    EXPECT_EQ(e.work_i2, 2);
    for (int f = 2; f < 23; ++f) update_enemy(e, 0);
    EXPECT_EQ(live_bullets(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(0), 1);
    EXPECT_EQ(e.work_i1, 1);
    for (int f = 0; f < 7; ++f) update_enemy(e, 0);
    EXPECT_EQ(e.work_i2, 31);
    update_enemy(e, 0);
    EXPECT_EQ(e.work_i2, 0);  // the volley ends at 32
    EXPECT_EQ(live_bullets_of_kind(0), 1);
    // the next volley, an interval on, fires its own one shot
    for (int f = 0; f < 200 && live_bullets_of_kind(0) < 2; ++f) update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(0), 2);
}

TEST_F(SecondSetFlyers, SmallFlyerBouncesOffAWallAtHalfSpeedAndSlowsForSixtyFourFrames)
{
    for (int r = 0; r < floor_row; ++r) tile_collision[r][spawn_column - 1] = 1;  // a wall at x 304-319
    Enemy& e = spawn_kind(7, spawn_x + 2, air_y);
    update_enemy(e, 0);
    ASSERT_EQ(e.heading, 512);  // flying left into the wall
    double speed_before = 0;
    int frames = 0;
    while (e.phase == 0 && frames < 20) {
        speed_before = e.work_d4;
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.phase, 64);
    EXPECT_GE(e.x - e.box_half_width, 320);  // never inside the wall
    EXPECT_EQ(e.heading_copy, static_cast<short>(e.heading));
    // the speed stepped toward the volley's quarter wanted speed, then halved
    EXPECT_LT(e.work_d4, speed_before * 0.5 + 1e-9);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 63);
}

TEST_F(SecondSetFlyers, ThirteenthPlacedSmallFlyerIsNotCreated)
{
    live_kind_counts[7].live_last = 12;
    Enemy* e = spawn_enemy(standard_id_base + 7, 0, spawn_x, air_y, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(*e, 0);
    EXPECT_EQ(e->state, enemy_free);
    live_kind_counts[7].live_last = 11;
    Enemy* f = spawn_enemy(standard_id_base + 7, 0, spawn_x, air_y, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(*f, 0);
    EXPECT_EQ(f->state, enemy_live);
}

// Only a map-placed ramming flyer leaves once more than five of its kind
// are left in the map; one let out by something else stays.
TEST_F(SecondSetFlyers, OnlyAPlacedRammingFlyerLeavesWhenTooManyAreLeft)
{
    struct Case {
        uint8_t placed;
        int left;
        short leaves;
    };
    const Case cases[] = {{1, 6, 1}, {1, 5, 0}, {0, 6, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "placed " << int(c.placed) << " left " << c.left);
        live_kind_counts[8].live_last = 0;
        Enemy* e = spawn_enemy(standard_id_base + 8, 0, spawn_x, air_y, -1, -1, 0, c.placed, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        live_kind_counts[8].live_left = c.left;
        for (int f = 0; f < 4; ++f) update_enemy(*e, 0);
        ASSERT_EQ(e->state, enemy_live);
        EXPECT_EQ(e->leave_off_screen, c.leaves);
        remove_enemy(*e);
    }
    live_kind_counts[8].live_left = 0;
}

TEST_F(SecondSetFlyers, EyeStartsItsOwnersChargeAtTheRobot)
{
    Enemy& e = spawn_kind(8, spawn_x, air_y);
    // the eye made by the spawn runs in the same frame; its first delay (138)
    // is past its interval (101): it signals on its first update
    update_enemy(e, 0);
    EnemyPart& eye = part(e, 1, 0);
    EXPECT_EQ(e.phase, 100);
    EXPECT_EQ(se_request[se_flyer_charge], 1);
    EXPECT_EQ(e.contact_damage, 0);
    // winding up: the speed falls by cruise / 32 a frame to exactly 0, then the charge
    int frames = 0;
    while (e.phase == 100 && frames < 200) {
        update_enemy(e, 0);
        ++frames;
        EXPECT_EQ(eye.countdown, 1) << frames;  // held at 0 by the eye, then the driver's step
    }
    ASSERT_EQ(e.phase, 101);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.contact_damage, 45);
    // k5 900 x 6 x 0.0015 = 8.1 wanted, reached by cruise / 32 a frame
    EXPECT_DOUBLE_EQ(e.work_d4, e.work_d2 / 32);
}

TEST_F(SecondSetFlyers, EyeWaitsAFullIntervalAfterTheChargeBeforeTheNext)
{
    Enemy& e = spawn_kind(8, spawn_x, air_y);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 100);
    int frames = 0;
    while (e.phase != 0 && frames < 600) {
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.phase, 0);  // braked to a stop
    EXPECT_EQ(part(e, 1, 0).phase, 0);
    // the eye's countdown was held at 0 (1 after the driver's step) until
    // now; its interval is 24 x k0 2000 / 1000 = 48, x 16 / 10 = 76, x 8 / 6
    // = 101: it reaches 101 on the 100th frame after this one
    int wait = 0;
    while (e.phase != 100 && wait < 600) {
        update_enemy(e, 0);
        ++wait;
    }
    EXPECT_EQ(wait, 100);
}

TEST_F(SecondSetFlyers, ChargeStopsThirtyTwoInsideTheViewEdge)
{
    Enemy& e = spawn_kind(8, 300, air_y);
    player.player_x = 800;  // far off to the right, beyond the view
    player.player_y = air_y;
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 100);
    int frames = 0;
    while (e.phase != 102 && frames < 400) {
        update_enemy(e, 0);
        ++frames;
    }
    ASSERT_EQ(e.phase, 102);
    EXPECT_GE(e.x, 448 - 32);
    EXPECT_LT(e.x, 448 - 32 + 2 * 8.1);  // checked before the move: at most two charge steps past
}

// The charge wants min(16, k5 x 6 x 0.0015), multiplied from the left:
// 900 x 6 = 5400, x 0.0015 gives 8.1000000000000014, where 900 x 0.009
// would give 8.0999999999999996. A speed within one step of it lands on it.
TEST_F(SecondSetFlyers, ChargeWantsItsBalanceSpeedMultipliedFromTheLeft)
{
    static_assert(900.0 * 6 * 0.0015 != 900.0 * (6 * 0.0015));
    ASSERT_EQ(balance_table[balance_level()][5], 900);
    Enemy& e = spawn_kind(8, spawn_x, air_y);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 100);
    for (int f = 0; f < 200 && e.phase == 100; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 101);
    e.work_d4 = 8.09;  // the step (cruise / 32, at least 1 / 32) carries it past 8.1
    update_enemy(e, 0);
    EXPECT_EQ(e.work_d4, 900.0 * 6 * 0.0015);
}

// The fuse lights with the robot's aim point at 224 px or less (a distance;
// set through the decoy); the pod's picture steps every 8th frame while calm.
TEST_P(SecondSetPods, FuseLightsWithinTwoHundredTwentyFour)
{
    const PodCase& c = GetParam();
    struct Case {
        double dx, dy;
        bool lit;
    };
    const Case cases[] = {{224, 0, true}, {225, 0, false}, {-134, -179, true}, {-135, -180, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dx << ", " << k.dy);
        Enemy& e = spawn_pod(c.kind);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 0;
        player.decoy_active = 1;
        player.decoy_x = e.x + k.dx;
        player.decoy_y = e.y + k.dy;
        update_enemy(e, 0);
        player.decoy_active = 0;
        EXPECT_EQ(e.phase > 0, k.lit);
        remove_enemy(e);
    }
}

TEST_P(SecondSetPods, CalmPictureStepsEveryEighthFrame)
{
    const PodCase& c = GetParam();
    struct Case {
        int state_timer;
        short frame, after;
    };
    const Case cases[] = {{16, 3, 4}, {17, 3, 3}, {24, 7, 0}, {12, 3, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state_timer);
        Enemy& e = spawn_pod(c.kind);
        update_enemy(e, 0);
        player.player_x = 1200;   // far away: no fuse
        e.phase = 0;
        e.frame = k.frame;
        e.state_timer = k.state_timer;
        update_enemy(e, 0);
        EXPECT_EQ(e.frame, k.after);
        player.player_x = 224;
        remove_enemy(e);
    }
}

}  // namespace
