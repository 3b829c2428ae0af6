// The area-1 kinds spawned in front of the robot in stage 1's world: their
// parts, first frames, what they fire, their death and score, the hover
// pod's comeback and the swarm.
#include <gtest/gtest.h>

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "support/area_world.h"

namespace {

constexpr double cell_centre_y = 9 * 16 + 8;

// Stage 1: the area world's floor, the robot standing on it (its body
// point 24 above it), more than two robots left.
class Area1World : public AreaWorld {
protected:
    Area1World() : AreaWorld(1) {}
};

// ---------------------------------------------------------------- hover pod

// Spawn id 149: kind 21 in the band from slot 480, placed at height 96
// straight above the robot (x 224).
Enemy& spawn_pod(double x, double height)
{
    return *spawn_enemy(149, 0, x, height, -1, -1, 0, 0, 0, 0, 0);
}

TEST_F(Area1World, HoverPodStartsAboveTheMapWithThreeGunPods)
{
    Enemy& e = spawn_pod(224, 96);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 480);
    EXPECT_EQ(e.hp, 250);
    // max(2, 15 x 4) x (1 + 1) x 10
    EXPECT_EQ(e.score_value, 1200);
    EXPECT_DOUBLE_EQ(e.y, -40);
    EXPECT_DOUBLE_EQ(e.work_d2, 96);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.part_count_2, 3);
    EXPECT_EQ(e.part_count_1, 0);
    // the gun pods hang 32 below the body: centre, left (mirrored -13) and right
    const double gun_x[3] = {224, 224 - 13, 224 + 13};
    const double gun_angle[3] = {256, 416, 96};
    for (int i = 0; i < 3; ++i) {
        const EnemyPart& g = part(e, 2, i);
        EXPECT_EQ(g.kind, 21) << i;
        EXPECT_EQ(g.state, 2) << i;
        EXPECT_DOUBLE_EQ(g.x, gun_x[i]) << i;
        EXPECT_DOUBLE_EQ(g.y, -8) << i;
        EXPECT_DOUBLE_EQ(g.angle, gun_angle[i]) << i;
        EXPECT_EQ(g.blend_value, 0) << i;  // dark until its volley is ordered
    }
}

TEST_F(Area1World, HoverPodSinksToItsHeightAndBobsThere)
{
    Enemy& e = spawn_pod(224, 96);
    update_enemy(e, 0);
    // 104 px at 0.8 take 130 frames; then the last 32 px shrink by 1/40 a
    // frame (about 82 frames to 4 px) and the last 4 px go at 0.1 (40 frames)
    run_frames(e, 200);
    EXPECT_EQ(e.phase, -1);
    run_frames(e, 100);
    EXPECT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 96);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    // the bob swings 16 either way about the height
    const YRange bob = y_range_over(e, 256);
    EXPECT_NEAR(bob.low, 80, 0.01);
    EXPECT_NEAR(bob.high, 112, 0.01);
}

// The pod opens to picture 1 on its 36th idle frame (idle count above 32
// and a multiple of 4) and fires its side guns when its firing count reaches
// the interval: 64 x 2000 / 1000 x 20 / 10 = 256 frames later. Each side
// gun then glows up by 8 a frame (32 frames) and fires 31 frames after it
// is full: its angle, and 96 either side.
TEST_F(Area1World, HoverPodSideGunsFireTheirSpreadsOnceThenThePodRests)
{
    Enemy& e = spawn_pod(224, 60);
    update_enemy(e, 0);
    run_frames(e, 36);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.spawn_value, 1);
    run_frames(e, 255);
    EXPECT_EQ(part(e, 2, 1).phase, 0);
    update_enemy(e, 0);   // the count reaches 256
    EXPECT_EQ(part(e, 2, 0).phase, 0);
    EXPECT_EQ(part(e, 2, 1).phase, 1);
    EXPECT_EQ(part(e, 2, 2).phase, 1);
    run_frames(e, 31 + 30);
    EXPECT_EQ(part(e, 2, 1).blend_value, 255);
    EXPECT_EQ(live_bullets(), 0);
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(0), 6);
    const int expected_angles[6] = {0, 96, 192, 320, 416, 512};
    int found = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        for (int a : expected_angles) found += b.state != 0 && b.angle == a;
    EXPECT_EQ(found, 6);
    EXPECT_EQ(part(e, 2, 1).phase, 2);
    update_enemy(e, 0);   // the pod sees the volley out and rests
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.work_i0, 0);
    // the side guns never fire again on that order; the pod opens on to
    // picture 5 (idle count 48) and orders the centre gun 256 frames later,
    // which fires 62 frames after that: straight down and 96 either side
    run_frames(e, 365);
    EXPECT_EQ(live_bullets_of_kind(0), 6);
    EXPECT_EQ(e.frame, 5);
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(0), 9);
    const int centre_angles[3] = {160, 256, 352};
    found = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        for (int a : centre_angles) found += b.state != 0 && b.angle == a;
    EXPECT_EQ(found, 3);
}

TEST_F(Area1World, HoverPodBelowTheRobotNeverCountsTowardItsVolley)
{
    // the robot stands at y 136; the pod hovers at 200, so the robot is
    // straight up, half a turn from straight down
    Enemy& e = spawn_pod(224, 200);
    update_enemy(e, 0);
    // it counts only while it sinks from above the map past the robot
    // (about 220 frames, less the 36 before it opens), short of 256
    run_frames(e, 400);
    ASSERT_EQ(e.phase, 0);
    ASSERT_EQ(e.spawn_value, 1);
    int count = e.counter;
    EXPECT_LT(count, 256);
    run_frames(e, 600);
    EXPECT_EQ(e.counter, count);
    EXPECT_EQ(live_bullets(), 0);
}

struct RespawnCase {
    const char* name;
    short clear_state;
    short hold;
    bool comes_back;
};

class HoverPodRespawn : public Area1World, public ::testing::WithParamInterface<RespawnCase> {};

// Wait 660 - 60 x 1 = 600 frames: the alert 48 frames before, the successor
// once the wait is passed.
TEST_P(HoverPodRespawn, ComesBackAfterItsWaitUnlessHeldOrTheStageIsWon)
{
    const RespawnCase& c = GetParam();
    Enemy& e = spawn_pod(150, 96);
    update_enemy(e, 0);
    int score_before = run.score;
    damage_enemy(e, 250);
    EXPECT_EQ(run.score - score_before, 1200);
    expect_respawn(e, {.clear_state = c.clear_state,
                       .hold = c.hold,
                       .comes_back = c.comes_back,
                       .wait = 600,
                       .alert_param = 768,
                       .kind = 21,
                       .x = 150,
                       .y = 96,
                       .parts_gone = true});
}

const RespawnCase respawn_cases[] = {
    {"Free", 0, 0, true},
    {"BossHoldsTheRespawns", 0, 30000, false},
    {"BossDown", 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Kind21, HoverPodRespawn, ::testing::ValuesIn(respawn_cases),
                         [](const auto& info) { return std::string(info.param.name); });


// ---------------------------------------------------------------- flyer

// Spawn id 86: kind 22 in the band from slot 160, in the cell above the
// floor (its column from x).
Enemy& spawn_flyer(double x, uint8_t map_placed)
{
    return *spawn_enemy(86, 0, x, cell_centre_y, static_cast<int>(x / 16), 9, 0, map_placed, 0, 0, 0);
}

TEST_F(Area1World, FlyerLandsOnTheFloorWithItsLegGunAndHead)
{
    Enemy& e = spawn_flyer(400, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 1400);
    // max(2, 37 x 4) x 2 x 10
    EXPECT_EQ(e.score_value, 2960);
    EXPECT_EQ(e.phase, -2);
    EXPECT_DOUBLE_EQ(e.y, cell_centre_y - 35 + 8);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.facing, 0);        // the robot is to its left
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_DOUBLE_EQ(e.work_d4, 3.2);
    EXPECT_DOUBLE_EQ(e.work_d2, 2.4);   // slot 160: (0 - 2) x 0.4 + 3.2
    EXPECT_EQ(e.draw_variant, 1);
    EXPECT_EQ(e.part_count_1, 2);
    EXPECT_EQ(e.part_count_2, 5);
    EXPECT_EQ(live_parts_of(e), 7);
    struct Role {
        int list, position, kind, frame, list_index;
    };
    const Role roles[] = {{1, 1, 22, 4, 1}, {2, 0, 22, 0, 0}, {2, 1, 22, 1, 1},
                          {2, 3, 22, 2, 3}, {2, 4, 22, 5, 1}, {1, 0, 14, -1, 0}, {2, 2, 14, -1, 2}};
    for (const Role& r : roles) {
        const EnemyPart& p = part(e, r.list, r.position);
        EXPECT_EQ(p.kind, r.kind) << r.list << "," << r.position;
        EXPECT_EQ(p.list_index, r.list_index) << r.list << "," << r.position;
        if (r.frame >= 0) {
            EXPECT_EQ(p.frame, r.frame) << r.list << "," << r.position;
        }
    }
    // the leg hangs in a chain, the jet flame on its last piece
    EXPECT_EQ(part(e, 2, 1).parent_part, &part(e, 2, 0));
    EXPECT_EQ(part(e, 2, 3).parent_part, &part(e, 2, 1));
    EXPECT_EQ(part(e, 2, 2).parent_part, &part(e, 2, 3));
    // the leg pieces take hits for the body
    EXPECT_EQ(part(e, 2, 0).collision_class, 2);
    EXPECT_EQ(part(e, 2, 0).damage_mode, 0);
    EXPECT_EQ(part(e, 2, 0).hit_radius[0], 9);
}

// The tile below its cell decides whether it starts landed: it lands only
// on a solid tile, a collision word above 0. A negative word is a tile the
// ground searches step over (not solid), so over one the flyer starts in the
// air; an empty tile or a row outside the map does the same.
struct GroundCase {
    const char* name;
    short word_below;    // the collision word of the tile below its cell
    int phase;           // -2 landed, 0 in the air
    uint8_t airborne;
    double y;
};

const GroundCase ground_cases[] = {
    {"SolidWord", 1, -2, 0, cell_centre_y - 35 + 8},
    {"AllNeighboursSolid", 511, -2, 0, cell_centre_y - 35 + 8},
    {"NegativeWord", -1, 0, 1, cell_centre_y},
    {"NegativeMaskedWord", -256, 0, 1, cell_centre_y},
    {"Empty", 0, 0, 1, cell_centre_y},
};

class FlyerGround : public Area1World, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(FlyerGround, LandsAtItsSpawnOnlyOnASolidTile)
{
    const GroundCase& c = GetParam();
    tile_collision[floor_row][400 / 16] = c.word_below;
    Enemy& e = spawn_flyer(400, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, c.phase);
    EXPECT_EQ(e.airborne, c.airborne);
    if (c.phase == -2) {
        EXPECT_DOUBLE_EQ(e.y, c.y);
    }
    else {
        EXPECT_NE(e.y, cell_centre_y - 35 + 8) << "it did not snap down onto the tile";
    }
}

INSTANTIATE_TEST_SUITE_P(Kind22, FlyerGround, ::testing::ValuesIn(ground_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LandedCase {
    const char* name;
    double x;
    bool shot;
    bool takes_off;
};

class LandedFlyer : public Area1World, public ::testing::WithParamInterface<LandedCase> {};

// It waits unless it stands 32 px inside the view (x 32 to 416) or is hit.
TEST_P(LandedFlyer, WaitsUntilTheViewReachesItOrItIsShot)
{
    const LandedCase& c = GetParam();
    Enemy& e = spawn_flyer(c.x, 0);
    update_enemy(e, 0);
    if (c.shot) e.hp -= 100;
    run_frames(e, 10);
    if (!c.takes_off) {
        EXPECT_EQ(e.phase, -2);
        EXPECT_DOUBLE_EQ(e.x, c.x);
        EXPECT_DOUBLE_EQ(e.y, cell_centre_y - 35 + 8);
        return;
    }
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.box_bottom, 31);
    EXPECT_LT(e.y, cell_centre_y - 35 + 8 - 10);  // rising
}

const LandedCase landed_cases[] = {
    {"OutsideTheInnerView", 430, false, false},
    {"InsideTheInnerView", 400, false, true},
    {"ShotOutsideTheInnerView", 430, true, true},
    {"AtTheInnerViewsRightEdge", 416, false, true},
    {"JustPastTheRightEdge", 417, false, false},
    {"AtTheInnerViewsLeftEdge", 32, false, true},
    {"JustPastTheLeftEdge", 31, false, false},
};
INSTANTIATE_TEST_SUITE_P(Kind22, LandedFlyer, ::testing::ValuesIn(landed_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Taking off it loses the single-precision 0.09 (0.09000000357627869) a
// frame, subtracted from its double speed, and then steps toward the
// wanted speed by cruise / 32. Shot at the map's top while heading up, it
// wants 0 there: 3.2 - 0.09000000357627869 - 0.075 after the first frame
// (3.0349999964237212, where single-precision arithmetic would give
// 3.109999895095825 - 0.075).
TEST_F(Area1World, TakingOffItLosesTheSinglePrecisionStepInDouble)
{
    Enemy& e = spawn_flyer(400, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, -2);
    e.y = 0;
    e.work_d2 = 2.4;
    e.hp -= 100;
    double speed = 3.2;
    for (int frame = 1; frame <= 3; ++frame) {
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1) << frame;
        speed = speed - 0.09000000357627869 - 2.4 / 32;
        EXPECT_EQ(e.work_d4, speed) << frame;
    }
}

TEST_F(Area1World, AThirdMapPlacedFlyerIsRefusedWhileTwoAreLive)
{
    const int live_last[] = {0, 1, 2, 3};
    const short state_after[] = {enemy_live, enemy_live, enemy_free, enemy_free};
    for (int i = 0; i < 4; ++i) {
        live_kind_counts[22].live_last = live_last[i];
        Enemy& e = spawn_flyer(400, 1);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, state_after[i]) << live_last[i];
        remove_enemy(e);
    }
    live_kind_counts[22].live_last = 0;
}

struct FlyerFireCase {
    const char* name;
    short stage;
    short difficulty;
    bool head_fires;
};

class FlyerGuns : public Area1World, public ::testing::WithParamInterface<FlyerFireCase> {};

// Its gun fires bursts of kind 1 at 3.4; every third attack is the head's
// single kind-17 shot at 2.8, which the area-1 flyer's head never takes
// below the top difficulty.
TEST_P(FlyerGuns, FireBurstsAndTheHeadShotWhereItMay)
{
    const FlyerFireCase& c = GetParam();
    stage_id = c.stage;
    difficulty = c.difficulty;
    Enemy& e = spawn_flyer(320, 0);
    run_frames(e, 2500);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_GE(live_bullets_of_kind(1), 6);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        if (b.kind == 1) {
            EXPECT_DOUBLE_EQ(b.spawn_speed, 3.4);
        }
        if (b.kind == 17) {
            EXPECT_DOUBLE_EQ(b.spawn_speed, 2.8);
        }
    }
    if (c.head_fires) {
        EXPECT_GE(live_bullets_of_kind(17), 1);
    } else {
        EXPECT_EQ(live_bullets_of_kind(17), 0);
    }
}

const FlyerFireCase flyer_fire_cases[] = {
    {"Area1Normal", 1, 1, false},
    {"Area1Ultra", 1, 4, true},
    {"Area2Normal", 5, 1, true},
};
INSTANTIATE_TEST_SUITE_P(Kind22, FlyerGuns, ::testing::ValuesIn(flyer_fire_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area1World, FlyerDiesInALargeExplosionAndScores)
{
    Enemy& e = spawn_flyer(400, 0);
    update_enemy(e, 0);
    int score_before = run.score;
    damage_enemy(e, 1400);
    EXPECT_EQ(run.score - score_before, 2960);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(e.kind, -1);
    EXPECT_EQ(live_parts_of(e), 0);
}

// ---------------------------------------------------------------- armed walker

// Spawn id 87: kind 23 in the band from slot 160.
Enemy& spawn_walker(double x) { return *spawn_enemy(87, 0, x, cell_centre_y, -1, -1, 0, 0, 0, 0, 0); }

TEST_F(Area1World, ArmedWalkerStandsOnTwoLegsWithItsTwoGuns)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 1300);
    // max(2, 36 x 4) x 2 x 10
    EXPECT_EQ(e.score_value, 2880);
    EXPECT_DOUBLE_EQ(e.y, cell_centre_y - 40 + 8);
    EXPECT_EQ(e.box_half_width, 16);
    EXPECT_EQ(e.box_top, 16);
    EXPECT_EQ(e.box_bottom, 40);
    EXPECT_EQ(e.homing_circle, 1);
    EXPECT_EQ(e.hit_radius[0], 11);
    EXPECT_EQ(e.hit_radius[1], 14);
    EXPECT_EQ(e.hit_radius[2], 15);
    EXPECT_EQ(e.part_count_1, 4);
    EXPECT_EQ(e.part_count_2, 5);
    EXPECT_EQ(live_parts_of(e), 9);
    EXPECT_EQ(part(e, 1, 3).kind, 14);
    EXPECT_EQ(part(e, 2, 4).frame, 4);
    EXPECT_EQ(part(e, 2, 3).frame, 5);
    EXPECT_EQ(part(e, 2, 3).parent_part, &part(e, 2, 4));
    // each leg: the hip on the body, a lower bone on the hip, the foot on it
    for (int list = 1; list <= 2; ++list) {
        EXPECT_EQ(part(e, list, 0).frame, 0);
        EXPECT_EQ(part(e, list, 2).parent_part, &part(e, list, 0));
        EXPECT_EQ(part(e, list, 1).parent_part, &part(e, list, 2));
        EXPECT_EQ(part(e, list, 0).interval, 12);   // bone lengths 12 and 13
        EXPECT_EQ(part(e, list, 0).counter, 13);
        EXPECT_DOUBLE_EQ(part(e, list, 2).offset_y, 12);
    }
}

// Its main gun's first delay (64 x 2 x 2 = 256, shortened to 256 x 80 / 100
// x 15 / 10 = 306) is already past the interval: it bursts at once and the
// walker stands still. The burst's phase rises from 2 on the first frame; a
// shot leaves on phases 54, 63, ... 99 (above 48, multiples of 9). 32 frames
// after the burst (phase 108) the partner is ordered, and fires its one
// kind-18 shot on its own phase 50, 49 frames later.
TEST_F(Area1World, ArmedWalkerBurstsSixShotsThenItsPartnerFiresOnce)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    run_frames(e, 51);
    EXPECT_EQ(live_bullets_of_kind(1), 0);
    EXPECT_DOUBLE_EQ(e.x, 320);     // no step while the gun fires
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(1), 1);
    run_frames(e, 45);
    EXPECT_EQ(live_bullets_of_kind(1), 6);
    run_frames(e, 9);
    EXPECT_EQ(part(e, 2, 4).phase, 0);
    EXPECT_EQ(part(e, 2, 4).work_i[1], -1);
    run_frames(e, 31);
    EXPECT_EQ(part(e, 2, 3).phase, 0);
    update_enemy(e, 0);
    EXPECT_EQ(part(e, 2, 3).phase, 1);
    run_frames(e, 48);
    EXPECT_EQ(live_bullets_of_kind(18), 0);
    update_enemy(e, 0);
    EXPECT_EQ(live_bullets_of_kind(18), 1);
    EXPECT_EQ(live_bullets_of_kind(1), 6);
}

TEST_F(Area1World, ArmedWalkerWalksToItsDistanceFromTheRobotWhileItsGunsRest)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    update_enemy(e, 0);
    // the robot at 224 is left of it: the target is 224 + 208, held to 416
    // inside the view
    EXPECT_DOUBLE_EQ(e.target_x, 416);
    EXPECT_EQ(e.direction, 1);
    // after the burst (phase 108 on the 107th frame) it walks right
    run_frames(e, 109);
    double x = e.x;
    run_frames(e, 10);
    EXPECT_GT(e.x, x);
    EXPECT_EQ(e.facing, 0);
}

TEST_F(Area1World, ArmedWalkerDiesInALargeExplosionAndScores)
{
    Enemy& e = spawn_walker(320);
    update_enemy(e, 0);
    int score_before = run.score;
    damage_enemy(e, 1300);
    EXPECT_EQ(run.score - score_before, 2880);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

// ---------------------------------------------------------------- swarm

int drones_made(const Enemy& generator)
{
    int n = 0;
    for (const Enemy& d : enemy_table)
        if (&d != &generator && d.kind == 30 && d.state != 0) ++n;
    return n;
}

struct SwarmCase {
    const char* name;
    short stage;
    int every;      // frames between drones
    int drones;
};

class Swarm : public Area1World, public ::testing::WithParamInterface<SwarmCase> {};

// Placed in the map's first row, it drops 40 px above the map and sends its
// drones downward; it starts with the robot within 200 px, counting from 1
// on that frame. Each drone is put (rand % 3 - 1) x 16 beside it, drawn
// just before it is made: seeded with 1 the draws are 41, 18467, 6334,
// 26500, so the first four stand at 300 + 16, 300 + 16 - 400, 300 and
// 300 - 400.
TEST_P(Swarm, ReleasesItsDronesOnABeatEverySecondOne400PxBehind)
{
    const SwarmCase& c = GetParam();
    stage_id = c.stage;
    Enemy& g = *spawn_enemy(94, 0, 300, 8, 18, 0, 0, 0, 0, 0, 0);
    update_enemy(g, 0);
    sys_srand(1);
    EXPECT_DOUBLE_EQ(g.y, -32);
    EXPECT_EQ(g.angle, 256);
    EXPECT_EQ(g.collision_class, 0);
    run_frames(g, c.every - 1);
    EXPECT_EQ(drones_made(g), 0);
    update_enemy(g, 0);
    EXPECT_EQ(drones_made(g), 1);
    run_frames(g, c.every * (c.drones - 1));
    EXPECT_EQ(drones_made(g), c.drones);
    EXPECT_EQ(g.state, enemy_dying);
    update_enemy(g, 0);
    EXPECT_EQ(g.state, enemy_free);
    int behind = 0, ahead = 0;
    for (const Enemy& d : enemy_table) {
        if (&d == &g || d.kind != 30 || d.state == 0) continue;
        EXPECT_EQ(d.frame, 1);      // the spawn flags: a drone
        EXPECT_EQ(d.angle, 256);
        EXPECT_DOUBLE_EQ(d.y, -32);
        // on no map cell, not map-placed, spawn value 0
        EXPECT_EQ(d.cell_column, -1);
        EXPECT_EQ(d.cell_row, -1);
        EXPECT_EQ(d.spawn_flag, 0);
        EXPECT_EQ(d.spawn_value, 0);
        EXPECT_GE(d.slot, 160);
        if (d.x >= 284 && d.x <= 316) ++ahead;
        if (d.x >= -116 && d.x <= -84) ++behind;
    }
    EXPECT_EQ(ahead, c.drones / 2);
    EXPECT_EQ(behind, c.drones / 2);
    // the drones take slots from the band's start in the order they are made
    const double first_xs[4] = {316, -84, 300, -100};
    int made = 0;
    for (const Enemy& d : enemy_table) {
        if (&d == &g || d.kind != 30 || d.state == 0 || made == 4) continue;
        EXPECT_DOUBLE_EQ(d.x, first_xs[made]) << "drone " << made;
        ++made;
    }
    EXPECT_EQ(made, 4);
}

const SwarmCase swarm_cases[] = {
    {"Area1", 1, 4, 20},
    {"Area2", 5, 3, 30},
};
INSTANTIATE_TEST_SUITE_P(Kind30, Swarm, ::testing::ValuesIn(swarm_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area1World, SwarmGeneratorWaitsWhileTheRobotIsFar)
{
    Enemy& g = *spawn_enemy(94, 0, 424 + 10, 8, 27, 0, 0, 0, 0, 0, 0);
    run_frames(g, 50);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(drones_made(g), 0);
}

Enemy& spawn_drone(double x, double y) { return *spawn_enemy(94, 256, x, y, -1, -1, 1, 0, 0, 0, 0); }

TEST_F(Area1World, DroneLaunchesAlongItsSpawnAngleThenHovers)
{
    Enemy& d = spawn_drone(300, 40);
    update_enemy(d, 0);
    ASSERT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.hp, 1);
    EXPECT_EQ(d.score_value, 80);      // max(2, 1 x 4) x 2 x 10
    EXPECT_EQ(d.contact_damage, -34);  // -(11 x 3 + 1)
    EXPECT_EQ(d.box_half_width, 8);
    EXPECT_EQ(d.box_top, 8);
    EXPECT_EQ(d.box_bottom, 8);
    EXPECT_EQ(d.facing, 0);            // the robot is to its left
    EXPECT_DOUBLE_EQ(d.heading, 256);
    EXPECT_EQ(d.angle, 0);
    update_enemy(d, 0);
    // straight down at 3.2
    EXPECT_DOUBLE_EQ(d.x, 300);
    EXPECT_NEAR(d.y, 43.2, 1e-9);
    EXPECT_EQ(d.phase, 0);
    // slot 160 launches (0 + 2) x 16 = 32 px: ten frames at 3.2
    run_frames(d, 10);
    EXPECT_EQ(d.phase, 1);
    EXPECT_GE(d.work_i0, 80);
}

TEST_F(Area1World, DroneBurstsWhenItTouchesTheRobotOrIsShot)
{
    Enemy& touching = spawn_drone(player.player_x, player.player_y);
    Enemy& shot = spawn_drone(350, 40);
    for (int f = 0; f < 3; ++f) update_enemy_band(160, enemy_band_high_water[2]);
    EXPECT_EQ(touching.kind, -1);
    ASSERT_EQ(shot.state, enemy_live);
    int score_before = run.score;
    damage_enemy(shot, 1);
    EXPECT_EQ(run.score - score_before, 80);
    update_enemy(shot, 0);
    EXPECT_EQ(shot.state, enemy_free);
}

}  // namespace
