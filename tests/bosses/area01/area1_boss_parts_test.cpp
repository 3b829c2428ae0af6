// The area-1 boss's body pieces one frame at a time under a stand-in owner:
// the limbs swinging in their cones in the fighting form and folding in the
// travel form, the lower plate, the pod mount's tilt, the hit zones along
// the guns and the ram plate shown only while the boss rams.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/stage_state.h"
#include "core/world/heavy_projectile.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

constexpr short fighting = 0;
constexpr short starting_travel = 1;
constexpr short turning_left = 2;
constexpr short travelling = 100;
constexpr short ramming = 101;
constexpr short arrived = 102;

class AreaOneBossParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 4;
        player.destroyed_timer = 1;
    }
    // A hovering stand-in boss in its fighting form.
    static Enemy& boss()
    {
        Enemy& o = live_enemy(320, 100, 1000);
        o.phase = fighting;
        o.airborne = 1;
        o.facing = 0;
        return o;
    }
    // A part of kind 32 with the given first frame in list 1 (back, drawn at
    // brightness 192) or list 2 (front, 255).
    static EnemyPart& piece(Enemy& o, int list, short index, int frame, double ox = 0, double oy = 0,
                            int kind = 32)
    {
        int slot = spawn_enemy_part(index, kind, ox, oy, 0, &o, nullptr, frame);
        EnemyPart& p = enemy_part_table[slot];
        if (list == 1) {
            o.part_list_1[index] = static_cast<short>(slot);
            if (o.part_count_1 < index + 1) o.part_count_1 = static_cast<short>(index + 1);
            p.brightness = 192;
        } else {
            o.part_list_2[index] = static_cast<short>(slot);
            if (o.part_count_2 < index + 1) o.part_count_2 = static_cast<short>(index + 1);
            p.brightness = 255;
        }
        return p;
    }
};

// The cones: each value of a triple is taken less 256, so the front piece's
// (384, 336, 256), (288, 200, 160), (256, 192, 128) give lo/mid/hi 128/80/0,
// 32/968/928 and 0/960/896, the back piece's (450, 400, 300), (288, 172,
// 128), (244, 160, 96) give 194/144/44, 32/940/896 and 1012/928/864. In the
// air the limbs swing to hi when the boss moves forward faster than 0.8, to
// lo when it moves back, to mid when it hovers (the end piece halfway from
// mid toward hi); facing right mirrors the target (1024 - it). Starting 3
// short of the target, one frame's turn reaches it exactly.
struct ConeCase {
    const char* name;
    int list;
    int frame;
    short facing;
    short airborne;
    double vx;
    double target;
};

const ConeCase cone_cases[] = {
    {"FrontUpperForward", 2, 0, 0, 1, -2, 0},      {"FrontUpperBack", 2, 0, 0, 1, 2, 128},
    {"FrontUpperHover", 2, 0, 0, 1, 0, 80},        {"FrontLongForward", 2, 1, 0, 1, -2, 928},
    {"FrontLongBack", 2, 1, 0, 1, 2, 32},          {"FrontLongHover", 2, 1, 0, 1, 0, 968},
    {"FrontEndForward", 2, 2, 0, 1, -2, 896},      {"FrontEndBack", 2, 2, 0, 1, 2, 0},
    {"FrontEndHover", 2, 2, 0, 1, 0, 928},         {"FrontEndOnGround", 2, 2, 0, 0, -2, 960},
    {"BackUpperForward", 1, 0, 0, 1, -2, 44},      {"BackUpperBack", 1, 0, 0, 1, 2, 194},
    {"BackUpperHover", 1, 0, 0, 1, 0, 144},        {"BackLongForward", 1, 1, 0, 1, -2, 896},
    {"BackLongBack", 1, 1, 0, 1, 2, 32},           {"BackLongHover", 1, 1, 0, 1, 0, 940},
    {"BackEndForward", 1, 2, 0, 1, -2, 864},       {"BackEndBack", 1, 2, 0, 1, 2, 1012},
    {"BackEndHover", 1, 2, 0, 1, 0, 896},          {"BackEndOnGround", 1, 2, 0, 0, 0, 928},
    {"FrontLongForwardRight", 2, 1, 255, 1, 2, 96}, {"BackUpperBackRight", 1, 0, 255, 1, -2, 830},
    {"FrontUpperOnGroundRight", 2, 0, 255, 0, 0, 944},
};

class AreaOneBossLimbCone : public AreaOneBossParts, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(AreaOneBossLimbCone, SwingsToItsConesEnd)
{
    const ConeCase& c = GetParam();
    Enemy& o = boss();
    o.facing = c.facing;
    o.airborne = c.airborne;
    o.vx = c.vx;
    EnemyPart& p = piece(o, c.list, 0, c.frame);
    p.facing = c.facing;
    p.angle = c.target + 3;
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_DOUBLE_EQ(p.angle, c.target);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossLimbCone, ::testing::ValuesIn(cone_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The turn: at a speed of 2 the rate is (2 - 0.8) x 0.8 x 4 + 0.8 = 4.64,
// times the limbs' factor 3.2 = 14.848 a frame; hovering (speed 0.4 or less)
// it is 0.8 x 2 x 2 x 3.2 = 10.24, and 12.8 for the end piece.
struct TurnCase {
    const char* name;
    int list;
    int frame;
    double vx;
    double start;
    double angle;
};

const TurnCase turn_cases[] = {
    {"FrontUpperForward", 2, 0, -2, 100, 100 - 14.848},
    {"BackLongBack", 1, 1, 2, 132, 132 - 14.848},
    {"FrontUpperHover", 2, 0, 0, 180, 180 - 10.24},
    {"FrontUpperHoverSlow", 2, 0, 0.4, 180, 180 - 10.24},
    {"FrontUpperDrift", 2, 0, 0.5, 180, 180 - 0.8 * 2 * 3.2},   // rate max(0.8, -0.16) x 2, not doubled again
    {"BackEndHover", 1, 2, 0, 996, 996 - 12.8},
    {"FrontUpperAtTheForwardEdge", 2, 0, -0.8, 180, 180 - 0.8 * 2 * 3.2},   // 0.8 is not yet forward: mid
};

class AreaOneBossLimbTurn : public AreaOneBossParts, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AreaOneBossLimbTurn, TurnsAtItsRate)
{
    const TurnCase& c = GetParam();
    Enemy& o = boss();
    o.vx = c.vx;
    EnemyPart& p = piece(o, c.list, 0, c.frame);
    p.facing = 0;
    p.angle = c.start;
    update_boss_part_k32_area1(p);
    EXPECT_NEAR(p.angle, c.angle, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossLimbTurn, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// On its first update a limb piece becomes hittable: rough radius 128,
// collision class 2 with its hits counted on the boss; the long piece gets
// five circles of radius 13 down its length, 22 px apart.
TEST_F(AreaOneBossParts, LimbPiecesBecomeHittableAndTheLongPieceGetsFiveCircles)
{
    Enemy& o = boss();
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EnemyPart& p = piece(o, 2, static_cast<short>(frame), frame);
        p.damage_mode = 1;
        update_boss_part_k32_area1(p);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, 128);
        EXPECT_EQ(p.collision_class, 2);
        EXPECT_EQ(p.damage_mode, 0);
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(p.hit_radius[c], frame == 1 ? 13 : -1);   // -1: no circle
            EXPECT_EQ(p.hit_y[c], frame == 1 ? 22 * c : 0);
            EXPECT_EQ(p.hit_x[c], 0);
        }
    }
}

// The upper piece moves its offset 4 px a frame on each axis toward (-11,
// 38) in the fighting form and toward (-16, 19) folded; the swinging flame
// (list 2 place 3) hangs at the upper piece's angle + 256.
struct UpperCase {
    const char* name;
    short phase;
    double ox, oy;
    double to_x, to_y;
};

const UpperCase upper_cases[] = {
    {"Fighting", fighting, 0, 31, -4, 35},    {"FightingNear", fighting, -9, 40, -11, 38},
    {"Folded", travelling, 0, 31, -4, 27},    {"FoldedNear", ramming, -18, 17, -16, 19},
};

class AreaOneBossUpperLimb : public AreaOneBossParts, public ::testing::WithParamInterface<UpperCase> {};

TEST_P(AreaOneBossUpperLimb, StepsItsOffsetAndCarriesTheFlame)
{
    const UpperCase& c = GetParam();
    Enemy& o = boss();
    o.phase = c.phase;
    o.vx = 0;
    EnemyPart& upper = piece(o, 2, 0, 0, c.ox, c.oy);
    EnemyPart& flame = piece(o, 2, 3, -10080, 0, 0, 14);
    upper.state = 2;
    upper.facing = 0;
    upper.angle = 80;
    update_boss_part_k32_area1(upper);
    EXPECT_DOUBLE_EQ(upper.offset_x, c.to_x);
    EXPECT_DOUBLE_EQ(upper.offset_y, c.to_y);
    // 80 + 256, from the angle the upper piece has before any fold turn
    EXPECT_DOUBLE_EQ(flame.angle, 336);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossUpperLimb, ::testing::ValuesIn(upper_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Folded, every limb piece turns toward 768 (boss facing left) or 256 by 16
// a frame and stops on it.
struct FoldCase {
    const char* name;
    int frame;
    short facing;
    double start;
    double angle;
};

const FoldCase fold_cases[] = {
    {"UpperLeft", 0, 0, 700, 716},  {"LongLeft", 1, 0, 760, 768},   {"EndLeft", 2, 0, 800, 784},
    {"LongRight", 1, 255, 200, 216}, {"EndRight", 2, 255, 250, 256},
};

class AreaOneBossLimbFold : public AreaOneBossParts, public ::testing::WithParamInterface<FoldCase> {};

TEST_P(AreaOneBossLimbFold, TurnsTowardItsFoldedAngle)
{
    const FoldCase& c = GetParam();
    Enemy& o = boss();
    o.phase = travelling;
    o.facing = c.facing;
    EnemyPart& p = piece(o, 2, 0, c.frame);
    p.state = 2;
    p.angle = c.start;
    update_boss_part_k32_area1(p);
    EXPECT_DOUBLE_EQ(p.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossLimbFold, ::testing::ValuesIn(fold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A destroyed limb piece is freed both in the fighting form and folded.
TEST_F(AreaOneBossParts, ADestroyedLimbPieceIsFreed)
{
    for (short phase : {fighting, travelling}) {
        SCOPED_TRACE(phase);
        Enemy& o = boss();
        o.phase = phase;
        EnemyPart& p = piece(o, 2, 1, 1);
        p.state = 3;
        update_boss_part_k32_area1(p);
        EXPECT_EQ(p.state, 0);
    }
}

// The lower plate: rough radius 32 at its first update; drawn level; its
// offset moves 2 px a frame toward (-16, 37) fighting or (-24, 14) folded.
struct PlateCase {
    const char* name;
    short phase;
    double ox, oy;
    double to_x, to_y;
};

const PlateCase plate_cases[] = {
    {"Fighting", fighting, -24, 14, -22, 16},  {"FightingNear", starting_travel, -17, 36, -16, 37},
    {"Folded", travelling, -16, 37, -18, 35},  {"FoldedNear", arrived, -23, 15, -24, 14},
};

class AreaOneBossLowerPlate : public AreaOneBossParts, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(AreaOneBossLowerPlate, StepsTowardItsFormsPlace)
{
    const PlateCase& c = GetParam();
    Enemy& o = boss();
    o.phase = c.phase;
    EnemyPart& p = piece(o, 1, 5, 8, c.ox, c.oy);
    p.angle = 100;
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, 32);
    EXPECT_DOUBLE_EQ(p.angle, 0);
    EXPECT_DOUBLE_EQ(p.offset_x, c.to_x);
    EXPECT_DOUBLE_EQ(p.offset_y, c.to_y);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossLowerPlate, ::testing::ValuesIn(plate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pod mount: rough radius 96 and tilt 192 at its first update; offset
// toward (9, -9) fighting or (21, -13) folded by 4, tilt toward 192 or 0 by
// 8; drawn at the boss's tilt + its tilt (1024 - its tilt facing right).
struct MountCase {
    const char* name;
    short phase;
    short facing;
    double boss_tilt;
    bool first;
    double ox, oy, tilt;
    double to_x, to_y, to_tilt, angle;
};

const MountCase mount_cases[] = {
    {"FirstFighting", fighting, 0, 0, true, 9, -9, 0, 9, -9, 192, 192},
    {"FirstFolded", travelling, 0, 0, true, 9, -9, 0, 13, -13, 184, 184},
    {"FoldingLeft", travelling, 0, 16, false, 9, -9, 100, 13, -13, 92, 108},
    {"FoldingRight", travelling, 255, 16, false, 19, -12, 4, 21, -13, 0, 16},
    {"OpeningRight", fighting, 255, 0, false, 21, -13, 0, 17, -9, 8, 1016},
    {"OpenedLeft", fighting, 0, 0, false, 10, -8, 188, 9, -9, 192, 192},
};

class AreaOneBossPodMount : public AreaOneBossParts, public ::testing::WithParamInterface<MountCase> {};

TEST_P(AreaOneBossPodMount, TiltsWithTheForm)
{
    const MountCase& c = GetParam();
    Enemy& o = boss();
    o.phase = c.phase;
    o.facing = c.facing;
    o.angle = static_cast<short>(c.boss_tilt);
    EnemyPart& p = piece(o, 1, 6, 9, c.ox, c.oy);
    if (!c.first) {
        p.state = 2;
        p.work_d[0] = c.tilt;
    }
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 2);
    if (c.first) {
        EXPECT_EQ(p.rough_radius, 96);
    }
    EXPECT_DOUBLE_EQ(p.offset_x, c.to_x);
    EXPECT_DOUBLE_EQ(p.offset_y, c.to_y);
    EXPECT_DOUBLE_EQ(p.work_d[0], c.to_tilt);
    EXPECT_DOUBLE_EQ(p.angle, c.angle);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossPodMount, ::testing::ValuesIn(mount_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The hit zones: rough radius 200, collision class 2 counted on the boss;
// radius-8 circles along the gun (cannon zone frame 10: x 0, -24, -48, -72,
// -96, -110; sweep gun zone frame 11: 0, -20, -40, -60, -80) while the boss
// is in phase 1 or below, all gathered at (0, 0) otherwise; drawn at the
// gun's angle.
struct ZoneCase {
    const char* name;
    int frame;
    short phase;
    int count;
    short xs[6];
};

const ZoneCase zone_cases[] = {
    {"CannonFighting", 10, fighting, 6, {0, -24, -48, -72, -96, -110}},
    {"CannonStartingTravel", 10, starting_travel, 6, {0, -24, -48, -72, -96, -110}},
    {"CannonTurning", 10, turning_left, 6, {0, 0, 0, 0, 0, 0}},
    {"SweepGunFighting", 11, fighting, 5, {0, -20, -40, -60, -80, 0}},
    {"SweepGunFolded", 11, travelling, 5, {0, 0, 0, 0, 0, 0}},
};

class AreaOneBossHitZone : public AreaOneBossParts, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(AreaOneBossHitZone, StandsAlongTheGunOnlyWhileFighting)
{
    const ZoneCase& c = GetParam();
    Enemy& o = boss();
    o.phase = fighting;
    EnemyPart& gun = piece(o, 2, 5, 3);
    gun.state = 2;
    gun.angle = 600;
    int slot = spawn_enemy_part(7, 32, 0, 0, 0, &o, &gun, c.frame);
    o.part_list_2[7] = static_cast<short>(slot);
    EnemyPart& zone = enemy_part_table[slot];
    zone.damage_mode = 1;
    update_boss_part_k32_area1(zone);
    EXPECT_EQ(zone.state, 2);
    EXPECT_EQ(zone.rough_radius, 200);
    EXPECT_EQ(zone.collision_class, 2);
    EXPECT_EQ(zone.damage_mode, 0);
    EXPECT_DOUBLE_EQ(zone.angle, 600);
    o.phase = c.phase;
    for (int c2 = 0; c2 < 6; ++c2) zone.hit_y[c2] = 5;
    update_boss_part_k32_area1(zone);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zone.hit_radius[i], i < c.count ? 8 : -1);   // -1: no circle
        EXPECT_EQ(zone.hit_x[i], i < c.count ? c.xs[i] : 0);
        EXPECT_EQ(zone.hit_y[i], i < c.count ? 0 : 5);
    }
    zone.state = 3;
    update_boss_part_k32_area1(zone);
    EXPECT_EQ(zone.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossHitZone, ::testing::ValuesIn(zone_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ram plate: rough radius 64 and collision class 2 at its first
// update; drawn level; shown (frame 15) with six radius-7 circles at x -44,
// -33, -22, -11, 0, 11 and y 7 in phases 101 and 102, hidden (frame 14,
// circles of radius 0) otherwise.
struct RamCase {
    const char* name;
    short phase;
    short frame;
    short radius;
};

const RamCase ram_cases[] = {
    {"Travelling", travelling, 14, 0}, {"Ramming", ramming, 15, 7},  {"Arrived", arrived, 15, 7},
    {"Fighting", fighting, 14, 0},     {"PastArrived", 103, 14, 0},
};

class AreaOneBossRamPlate : public AreaOneBossParts, public ::testing::WithParamInterface<RamCase> {};

TEST_P(AreaOneBossRamPlate, ShowsItsCirclesOnlyWhileRamming)
{
    const RamCase& c = GetParam();
    Enemy& o = boss();
    o.phase = c.phase;
    EnemyPart& p = piece(o, 2, 6, 14, -79, -6);
    p.damage_mode = 1;
    p.angle = 30;
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, 64);
    EXPECT_EQ(p.collision_class, 2);
    EXPECT_EQ(p.damage_mode, 0);
    EXPECT_DOUBLE_EQ(p.angle, 0);
    EXPECT_EQ(p.frame, c.frame);
    const short xs[6] = {-44, -33, -22, -11, 0, 11};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.hit_radius[i], c.radius);
        EXPECT_EQ(p.hit_x[i], xs[i]);
        EXPECT_EQ(p.hit_y[i], 7);
    }
    p.state = 3;
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossRamPlate, ::testing::ValuesIn(ram_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The missile pods: rough radius 8 and salvo number list index % 5 at
// their first update; drawn at the mount's angle; shut while the mount's
// tilt is not 0 or the entry countdown runs, the frame stepping back every
// third frame of age, open time and countdown held at 0.
struct PodCase {
    const char* name;
    short index;
    double tilt;
    short countdown_left;
    short age;
    short frame;
    short to_frame;
};

const PodCase pod_cases[] = {
    {"ShutByTilt", 7, 8, 0, 3, 4, 3},      {"ShutByCountdown", 8, 0, 1, 6, 4, 3},
    {"ShutOffBeat", 9, 8, 0, 4, 4, 4},     {"OpeningOnBeat", 7, 0, 0, 3, 4, 5},
    {"OpeningOffBeat", 8, 0, 0, 5, 4, 4},  {"OpenStaysOpen", 9, 0, 0, 3, 7, 7},
    {"ShutStaysShut", 7, 8, 0, 3, 0, 0},
};

class AreaOneBossPod : public AreaOneBossParts, public ::testing::WithParamInterface<PodCase> {};

TEST_P(AreaOneBossPod, OpensOnlyOnAFlatMountAfterTheEntry)
{
    const PodCase& c = GetParam();
    Enemy& o = boss();
    o.phase = travelling;
    EnemyPart& mount = piece(o, 1, 6, 9);
    mount.state = 2;
    mount.work_d[0] = c.tilt;
    mount.angle = 250;
    boss_script_value = c.countdown_left;
    int slot = spawn_enemy_part(c.index, 31, 20, -4, 0, &o, &mount, 0);
    o.part_list_1[c.index] = static_cast<short>(slot);
    EnemyPart& pod = enemy_part_table[slot];
    update_boss_part_k31_area1(pod);
    EXPECT_EQ(pod.state, 2);
    EXPECT_EQ(pod.rough_radius, 8);
    EXPECT_EQ(pod.work_i[0], c.index % 5);
    EXPECT_DOUBLE_EQ(pod.angle, 250);
    pod.age = c.age;
    pod.frame = c.frame;
    pod.interval = 5;
    pod.countdown = 9;
    update_boss_part_k31_area1(pod);
    EXPECT_EQ(pod.frame, c.to_frame);
    bool shut = c.tilt != 0 || c.countdown_left != 0;
    if (shut) {
        EXPECT_EQ(pod.interval, 0);
        EXPECT_EQ(pod.countdown, 0);
    } else {
        // the open time counts only once the pod is fully open; the countdown
        // is held until the open time reaches 8
        EXPECT_EQ(pod.interval, c.to_frame == 7 ? 6 : 5);
        EXPECT_EQ(pod.countdown, 0);
    }
    boss_script_value = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossPod, ::testing::ValuesIn(pod_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Open for 8 frames, the pods fire in turn: with N = 3 x (9 - difficulty),
// 24 at NORMAL, pod i launches when the countdown is above 0 and countdown %
// 72 = (i - 7) x 24; its salvo number then steps on, modulo 5. The missile
// (heavy projectile kind 0) carries the salvo number it had, leaves from
// the pod itself straight up (768) with no gravity argument.
struct SalvoCase {
    const char* name;
    short index;
    short countdown;
    int launched;
    int next_salvo;
};

const SalvoCase salvo_cases[] = {
    {"FirstPodOnItsTurn", 7, 72, 1, 3},   {"FirstPodAtZero", 7, 0, 0, 2},     {"FirstPodOffTurn", 7, 24, 0, 2},
    {"SecondPodOnItsTurn", 8, 24, 1, 4},  {"SecondPodAfter", 8, 25, 0, 3},    {"ThirdPodOnItsTurn", 9, 120, 1, 0},
    {"ThirdPodBefore", 9, 47, 0, 4},
};

class AreaOneBossSalvo : public AreaOneBossParts, public ::testing::WithParamInterface<SalvoCase> {};

TEST_P(AreaOneBossSalvo, EachPodFiresOnItsTurn)
{
    const SalvoCase& c = GetParam();
    Enemy& o = boss();
    o.phase = travelling;
    EnemyPart& mount = piece(o, 1, 6, 9);
    mount.state = 2;
    mount.work_d[0] = 0;
    boss_script_value = 0;
    int slot = spawn_enemy_part(c.index, 31, 20, -4, 0, &o, &mount, 0);
    o.part_list_1[c.index] = static_cast<short>(slot);
    EnemyPart& pod = enemy_part_table[slot];
    update_boss_part_k31_area1(pod);
    pod.frame = 7;
    pod.age = 1;
    pod.interval = 8;
    pod.countdown = c.countdown;
    update_boss_part_k31_area1(pod);
    EXPECT_EQ(pod.interval, 8);
    int launched = 0;
    for (const HeavyProjectile& h : heavy_projectile_table)
        if (h.state != 0) {
            ++launched;
            EXPECT_EQ(h.kind, 0);
            EXPECT_EQ(h.param, (c.next_salvo + 4) % 5);
            EXPECT_EQ(h.angle, 768);
            EXPECT_DOUBLE_EQ(h.x, pod.x);
            EXPECT_DOUBLE_EQ(h.y, pod.y);
            EXPECT_DOUBLE_EQ(h.spawn_value, 0);
        }
    EXPECT_EQ(launched, c.launched);
    EXPECT_EQ(pod.work_i[0], c.next_salvo);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossSalvo, ::testing::ValuesIn(salvo_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A part whose first frame names no role only goes with the boss: state 2
// on its first update, freed (0) in state 3.
TEST_F(AreaOneBossParts, APartWithNoRoleOnlyGoesWithTheBoss)
{
    for (int frame : {3, 12, 13}) {
        SCOPED_TRACE(frame);
        Enemy& o = boss();
        EnemyPart& p = piece(o, 2, 0, frame);
        update_boss_part_k32_area1(p);
        EXPECT_EQ(p.state, 2);
        update_boss_part_k32_area1(p);
        EXPECT_EQ(p.state, 2);
        p.state = 3;
        update_boss_part_k32_area1(p);
        EXPECT_EQ(p.state, 0);
        reset_enemy(o, true);
    }
}

}  // namespace

namespace {

// Destroyed pieces burst with their debris (enemy bullets of kind 15) and
// fragments: the lower plate a medium burst on layer 1 (three of parameter
// 201, six fragments), a folded limb piece one on layer 2 (three of 202, six
// fragments), the pod mount a big one on layer 1 (two of 191 and three of
// 201, eight fragments); each burst's core lies on the piece. The long limb
// piece adds a small burst on layer 2 at the point 48 px along it. Each
// piece is then freed.
struct BurstCase {
    const char* name;
    int frame;
    short phase;
    int debris_191, debris_201, debris_202;
    short layer;
    int fragments;
    int core_kind;       // medium 2, big 1
    bool small_along;    // the long piece's second, small burst (core kind 3)
};

const BurstCase burst_cases[] = {
    {"LowerPlate", 8, fighting, 0, 3, 0, 1, 6, 2, false},
    {"FoldedLimb", 0, travelling, 0, 0, 3, 2, 6, 2, false},
    {"FoldedLongLimb", 1, travelling, 0, 0, 3, 2, 6, 2, true},
    {"PodMount", 9, fighting, 2, 3, 0, 1, 8, 1, false},
};

class AreaOneBossPieceBurst : public AreaOneBossParts, public ::testing::WithParamInterface<BurstCase> {};

// Plain (not decelerating) effects of the kind at the point, in the layer.
int cores_at(short layer, int kind, double x, double y)
{
    int n = 0;
    for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
        const Effect& f = effect_table[s];
        n += f.state != 0 && f.decelerating == 0 && f.kind == kind && f.x == x && f.y == y;
    }
    return n;
}

TEST_P(AreaOneBossPieceBurst, BurstsWithItsDebris)
{
    const BurstCase& c = GetParam();
    Enemy& o = boss();
    o.phase = c.phase;
    EnemyPart& p = piece(o, 1, 5, c.frame);
    p.x = 300;
    p.y = 90;
    p.angle = 256;
    for (Effect& f : effect_table) f.state = 0;
    p.state = 3;
    update_boss_part_k32_area1(p);
    EXPECT_EQ(p.state, 0);
    int d191 = 0, d201 = 0, d202 = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 15) continue;
        if (b.param == 191) ++d191;
        if (b.param == 201) ++d201;
        if (b.param == 202) ++d202;
    }
    EXPECT_EQ(d191, c.debris_191);
    EXPECT_EQ(d201, c.debris_201);
    EXPECT_EQ(d202, c.debris_202);
    int fragments[effect_layer_count] = {};
    for (short layer = 0; layer < effect_layer_count; ++layer)
        for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
            const Effect& f = effect_table[s];
            fragments[layer] += f.state != 0 && f.decelerating == 1 && f.kind >= 5 && f.kind <= 7;
        }
    for (short layer = 0; layer < effect_layer_count; ++layer)
        EXPECT_EQ(fragments[layer], layer == c.layer ? c.fragments : 0) << "layer " << layer;
    EXPECT_EQ(cores_at(c.layer, c.core_kind, 300, 90), 1);
    double ax = rotated_offset_x(300, 0, 48, 256), ay = rotated_offset_y(90, 0, 48, 256);
    EXPECT_EQ(cores_at(2, 3, ax, ay), c.small_along ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaOneBossPieceBurst, ::testing::ValuesIn(burst_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
