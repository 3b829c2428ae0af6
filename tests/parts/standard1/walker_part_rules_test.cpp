// The first set's walker parts (part kinds 0, 4 and 5): each main gun's
// cycle values, the kind-4 and kind-5 second guns and the alternation that
// hands them a burst, the hips' bob and roll, and the feet that copy them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

// Fixture for the walker parts: each helper spawns into the owner's list 2 at the given entry and
// drives the part with update_part_k00_std1 only, so every test here calls that one member
// directly.
class WalkerPartRules : public PartRulesTest {
protected:
    static EnemyPart& add(Enemy& owner, int kind, int frame, short entry = 0)
    {
        owner.appear_phase = 0;
        // The spawn entry and the list-2 entry are the same number, which is how a main gun later
        // finds its second gun at entry 6 (kind 4) or entry 9 (kind 5).
        int slot = spawn_enemy_part(entry, kind, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_2[entry] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
    // A gun past a held first update, its countdown at 0.
    static EnemyPart& gun(Enemy& owner, int kind, int frame, short entry = 0)
    {
        // Facing is fixed at 0 before the held first update; tests that need facing 255 set it
        // only afterwards, so every gun starts from the facing-0 values.
        owner.facing = 0;
        EnemyPart& g = add(owner, kind, frame, entry);
        hold_first_update(g, update_part_k00_std1);
        return g;
    }
};

// One row per main gun: n goes to expect_gun_start, shot_phases are the phases at which a new
// bullet appeared, end_phase is one past the last phase seen, and muzzle is the distance along 512
// that shots leave from.
struct MainGunCase {
    const char* name;
    int kind;
    short n;
    std::vector<int> shot_phases;
    int end_phase;
    int bullet_kind;
    double muzzle;
    double speed;
};

// Kind 4 fires three shots six phases apart and ends at 36; kinds 0 and 5 fire one shot at phase
// 18 and end at 24, kind 5 with bullet kind 3 instead of 1.
const MainGunCase main_gun_cases[] = {
    {"Kind0", 0, 2, {18}, 24, 1, 11, 1.9},
    {"Kind4", 4, 3, {18, 24, 30}, 36, 1, 14, 2.9},
    {"Kind5", 5, 3, {18}, 24, 3, 16, 3.9},
};

class WalkerMainGun : public WalkerPartRules, public ::testing::WithParamInterface<MainGunCase> {};

TEST_P(WalkerMainGun, StartsWithItsTimers)
{
    const MainGunCase& c = GetParam();
    stage_id = 2;
    // The start is checked for owner slots 3, 4 and 6 in area 2, each on a fresh owner with the
    // gun reset afterwards.
    for (short slot : {3, 4, 6}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = gun(owner, c.kind, 2);
        int interval = scaled_interval(32, 0);
        expect_gun_start(g, owner, 24, interval, c.n, update_part_k00_std1);
        reset_enemy_part(g);
    }
}

TEST_P(WalkerMainGun, FiresItsBurstOnItsBeat)
{
    const MainGunCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner, c.kind, 2);
    // With the aim already at 512 and the countdown at the interval, this update triggers the
    // burst, and run_burst then follows it for up to 60 frames.
    g.base_angle = 512;
    g.countdown = g.interval;
    const auto [phases, last] = run_burst(g, -1, 60, update_part_k00_std1);
    EXPECT_EQ(phases, c.shot_phases);
    EXPECT_EQ(last, c.end_phase - 1);
    EXPECT_EQ(g.recoil, 6.0);
    EXPECT_EQ(live_bullets_of_kind(c.bullet_kind), static_cast<int>(c.shot_phases.size()));
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        // from (muzzle, 0) along 512; later shots leave the gun pulled back by 6
        double off = b.spawn_x - (owner_x - c.muzzle);
        EXPECT_TRUE(std::fabs(off) < 1e-9 || std::fabs(off - 6) < 1e-9) << b.spawn_x;
        EXPECT_EQ(b.spawn_angle, 512);
        // The row's speed is the bullet's spawn speed, so kinds 0, 4 and 5 differ by exactly 1
        // each: 1.9, 2.9, 3.9.
        EXPECT_DOUBLE_EQ(b.spawn_speed, c.speed);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerMainGun, ::testing::ValuesIn(main_gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The main gun's arc: 512-640 while facing 0 (896-1024 facing 255), 512 / 0
// with the robot behind; it turns by 8 toward it.
TEST_F(WalkerPartRules, TheMainGunTurnsIntoItsNarrowArc)
{
    struct Case {
        short facing;
        double robot_x, robot_y;
        double from, to;
    } cases[] = {
        {0, 200, 300, 530, 522},   // robot below-left: clamped to 512
        {0, 200, -200, 600, 608},  // above-left: the aim lies past 640 (clamped)
        {0, 400, 100, 520, 512},   // behind: 512
        {255, 420, 300, 10, 2},    // below-right: clamped to 1024 = 0
        {255, 200, 100, 20, 12},   // behind: 0
    };
    // Each case builds its own owner and gun and resets the gun, so no turned angle carries into
    // the next case.
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, 0, 2);
        owner.facing = c.facing;
        place_robot(c.robot_x, c.robot_y);
        g.base_angle = c.from;
        // One update moves the angle at most 8: from 530 toward the clamped 512 it stops at 522,
        // and from 20 toward 0 at 12.
        update_part_k00_std1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.facing << " " << c.robot_x << " " << c.robot_y;
        reset_enemy_part(g);
    }
}

TEST_F(WalkerPartRules, TheMainGunWaitsWhileTheOwnerIsBusyOrTheAimIsOff)
{
    struct Case {
        short owner_phase;
        double base;
        bool triggers;
    } cases[] = {{0, 512, true}, {2, 512, true}, {1, 512, false}, {5, 512, false}, {0, 600, false},
                 {0, 576, true}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, 0, 2);
        owner.phase = c.owner_phase;
        g.base_angle = c.base;
        g.countdown = g.interval;
        update_part_k00_std1(g);
        EXPECT_EQ(g.phase > 0, c.triggers) << c.owner_phase << " " << c.base;
        reset_enemy_part(g);
    }
}

// Two bursts of its own, then one handed to the second gun (list 2 entry 6
// for kind 4, entry 9 for kind 5).
TEST_F(WalkerPartRules, TheMainGunHandsEveryThirdBurstToTheSecondGun)
{
    struct Case {
        int kind;
        short entry;
        int slot;
        int main_phase, second_phase, next_slot;
    } cases[] = {{4, 6, 0, 2, 0, 1}, {4, 6, 1, 2, 0, 2}, {4, 6, 2, 0, 1, 0}, {5, 9, 2, 0, 1, 0}, {5, 9, 0, 2, 0, 1}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        // The second gun is spawned first at its own entry so that the main gun's update can find
        // it there.
        EnemyPart& second = gun(owner, c.kind, 3, c.entry);
        EnemyPart& g = gun(owner, c.kind, 2, 0);
        g.base_angle = 512;
        g.work_i[0] = c.slot;
        g.counter = 4;   // as the last burst left it
        g.countdown = g.interval;
        update_part_k00_std1(g);
        EXPECT_EQ(g.phase, c.main_phase) << c.kind << " " << c.slot;
        EXPECT_EQ(second.phase, c.second_phase) << c.kind << " " << c.slot;
        EXPECT_EQ(g.work_i[0], c.next_slot) << c.kind << " " << c.slot;
        EXPECT_EQ(g.interval, scaled_interval(32, 0));
        // The counter of 4 is cleared only when the main gun starts its own burst; a handed-over
        // burst leaves it alone.
        EXPECT_EQ(g.counter, c.main_phase > 0 ? 0 : 4);
        reset_enemy_part(g);
        reset_enemy_part(second);
    }
}

TEST_F(WalkerPartRules, WhileTheSecondGunBurstsTheMainGunsCountdownStaysAtZero)
{
    struct Case {
        short second_phase;
        int countdown;
    } cases[] = {{1, 0}, {0, 7}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& second = gun(owner, 4, 3, 6);
        EnemyPart& g = gun(owner, 4, 2, 0);
        player.destroyed_timer = 1;
        g.countdown = 8;
        second.phase = c.second_phase;
        update_part_k00_std1(g);
        EXPECT_EQ(g.countdown, c.countdown);
        reset_enemy_part(g);
        reset_enemy_part(second);
    }
}

TEST_F(WalkerPartRules, TheSecondGunNeverTriggersByItself)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& s = gun(owner, 4, 3, 6);
    EXPECT_EQ(s.rough_radius, 24);
    EXPECT_EQ(s.interval, scaled_interval(32, 0));
    // A countdown well past the interval still starts no burst, and the leftover counter of 3 is
    // cleared.
    s.countdown = s.interval + 10;
    s.counter = 3;
    s.base_angle = 400;
    update_part_k00_std1(s);
    EXPECT_EQ(s.phase, 0);
    EXPECT_EQ(s.counter, 0);
    EXPECT_DOUBLE_EQ(s.base_angle, 408);   // toward 512 by 8
}

TEST_F(WalkerPartRules, TheKind4SecondGunScattersFiveShotsOnEveryFourthPhase)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& s = gun(owner, 4, 3, 6);
    s.base_angle = 512;
    s.phase = 1;
    std::vector<int> phases;
    // The loop stops as soon as the phase drops back to 0, so only the phases of this one burst
    // are recorded.
    for (int f = 0; f < 60 && s.phase > 0; ++f) {
        int before = live_bullets_of_kind(0);
        update_part_k00_std1(s);
        if (live_bullets_of_kind(0) > before) phases.push_back(s.phase);
    }
    // Five shots, one every fourth phase from 20 to 36, each spread within 48 of the gun's angle
    // of 512.
    EXPECT_EQ(phases, (std::vector<int>{20, 24, 28, 32, 36}));
    EXPECT_EQ(s.recoil, 6.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_GE(b.spawn_angle, 512 - 48);
        EXPECT_LE(b.spawn_angle, 512 + 48);
        // from (10, 0) along the base angle; after the first shot the gun
        // sits pulled back by its recoil of 6
        double off = b.spawn_x - (owner_x - 10);
        EXPECT_TRUE(std::fabs(off) < 1e-9 || std::fabs(off - 6) < 1e-9) << b.spawn_x;
        EXPECT_DOUBLE_EQ(b.spawn_speed, 1.9);
    }
}

TEST_F(WalkerPartRules, TheKind5SecondGunFiresAFanOfThreeThreeTimes)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& s = gun(owner, 5, 3, 9);
    s.base_angle = 512;
    s.phase = 1;
    std::vector<int> phases;
    for (int f = 0; f < 60 && s.phase > 0; ++f) {
        int before = live_bullets_of_kind(1);
        update_part_k00_std1(s);
        if (live_bullets_of_kind(1) > before) phases.push_back(s.phase);
    }
    // Three fans at phases 18, 24 and 30, each of three bullets, nine in all.
    EXPECT_EQ(phases, (std::vector<int>{18, 24, 30}));
    EXPECT_EQ(live_bullets_of_kind(1), 9);
    std::vector<int> angles;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        angles.push_back(b.spawn_angle);
        // Only the middle shots at 512 are checked against the straight muzzle; the side shots
        // leave from the muzzle turned their own way.
        if (b.spawn_angle == 512) {
            double off = b.spawn_x - (owner_x - 9);
            EXPECT_TRUE(std::fabs(off) < 1e-9 || std::fabs(off - 6) < 1e-9) << b.spawn_x;
        }
    }
    std::sort(angles.begin(), angles.end());
    // Each fan is 512 and 64 to either side, so the sorted angles come in threes at 448, 512 and
    // 576.
    EXPECT_EQ(angles, (std::vector<int>{448, 448, 448, 512, 512, 512, 576, 576, 576}));
}

TEST_F(WalkerPartRules, TheGunsVanishWithTheirOwner)
{
    // Both the main gun (frame 2, entry 0) and the second gun (frame 3, entry 6) go from dying
    // straight to free in one update.
    for (int frame : {2, 3}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner, 4, frame, frame == 3 ? 6 : 0);
        g.state = 3;
        update_part_k00_std1(g);
        EXPECT_EQ(g.state, 0);
        reset_enemy_part(g);
    }
}

// The hips: the first update keeps the creation angle as the pose; on the
// ground a hip rolls as a wheel of radius 3 and the first hip bobs the body.
TEST_F(WalkerPartRules, AHipStartsFromItsCreationAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.appear_phase = 0;
    // A hip is frame 4; the offsets -6 and 8 and the creation angle 300 are given, and the
    // interval of 5 is there to show the first update clears it.
    int slot = spawn_enemy_part(0, 0, -6, 8, 300, &owner, nullptr, 4);
    EnemyPart& hip = enemy_part_table[slot];
    hip.interval = 5;
    update_part_k00_std1(hip);
    EXPECT_EQ(hip.state, 2);
    EXPECT_EQ(hip.interval, 0);
    EXPECT_EQ(hip.rough_radius, 8);
    EXPECT_EQ(hip.pose_angle, 300);
}

struct HipCase {
    const char* name;
    short list_index;
    short facing;
    uint8_t airborne;
    short pose;
    double vx;
    short landing_pause;
    int frame;
    double angle;
    short bob;   // -1: the owner's offset is left as it was (7)
};

// Rolling one frame at vx 1 takes pose 0 to 21 facing 0, and at vx -1 facing 255 to 1003, which is
// 1024 - 21; the owner's bob is 2 standing at pose 0, 0 at pose 256, 4 with a landing pause of 7,
// and 0 while the facing is neither 0 nor 255.
const HipCase hip_cases[] = {
    {"FirstHipStanding", 0, 0, 0, 0, 0, 0, 4, 0, 2},
    {"FirstHipAtAQuarter", 0, 0, 0, 256, 0, 0, 4, 256, 0},
    {"FirstHipLanding", 0, 0, 0, 0, 0, 7, 4, 0, 4},
    {"FirstHipTurning", 0, 100, 0, 0, 0, 7, 4, 0, 0},
    {"SecondHipLeavesTheBob", 1, 0, 0, 0, 0, 0, 4, 0, -1},
    {"FirstHipRollingForward", 0, 0, 0, 0, 1.0, 0, 4, 21, 1},
    {"FirstHipRollingBack", 0, 255, 0, 0, -1.0, 0, 4, 1003, 1},
    {"InTheAir", 0, 0, 1, 100, 1.0, 0, 5, 0, -1},
};

class WalkerHip : public WalkerPartRules, public ::testing::WithParamInterface<HipCase> {};

TEST_P(WalkerHip, FollowsTheGroundOrHangsInTheAir)
{
    const HipCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.appear_phase = 0;
    owner.facing = c.facing;
    int slot = spawn_enemy_part(c.list_index, 0, 0, 0, c.pose, &owner, nullptr, 4);
    EnemyPart& hip = enemy_part_table[slot];
    update_part_k00_std1(hip);
    owner.airborne = c.airborne;
    owner.vx = c.vx;
    owner.landing_pause = c.landing_pause;
    owner.hit_y_offset = 7;
    // The hip's x, angle and hit offset are set to stray values so the update is seen to put them
    // back: x onto the owner, the angle to the rolled pose, the offset to 0 on the ground.
    hip.hit_offset_y = 3;
    hip.angle = 99;
    hip.x = 0;
    update_part_k00_std1(hip);
    EXPECT_EQ(hip.frame, c.frame);
    EXPECT_DOUBLE_EQ(hip.angle, c.angle);
    EXPECT_EQ(hip.facing, c.facing);
    // Only the first hip (list index 0) on the ground writes the owner's bob; the second hip and a
    // hip in the air leave the 7 in place.
    EXPECT_EQ(owner.hit_y_offset, c.bob < 0 ? 7 : c.bob);
    EXPECT_NEAR(hip.x, owner_x, 1e-9);
    if (!c.airborne) {
        EXPECT_EQ(hip.hit_offset_y, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerHip, ::testing::ValuesIn(hip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkerPartRules, AFootCopiesItsHip)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.appear_phase = 0;
    int hs = spawn_enemy_part(0, 0, 0, 0, 0, &owner, nullptr, 4);
    EnemyPart& hip = enemy_part_table[hs];
    // The foot is frame 1 with the hip as its parent, and is updated on its own; the hip is never
    // updated in this test.
    int fs = spawn_enemy_part(1, 0, 0, 4, 0, &owner, &hip, 1);
    EnemyPart& foot = enemy_part_table[fs];
    foot.collidable = 0;
    update_part_k00_std1(foot);
    EXPECT_EQ(foot.state, 2);
    EXPECT_EQ(foot.rough_radius, 8);
    EXPECT_EQ(foot.collidable, 1);
    hip.facing = 255;
    hip.x = 11;
    hip.y = 12;
    hip.angle = 13;
    hip.frame = 5;
    update_part_k00_std1(foot);
    EXPECT_EQ(foot.facing, 255);
    EXPECT_DOUBLE_EQ(foot.x, 11);
    EXPECT_DOUBLE_EQ(foot.y, 12);
    EXPECT_DOUBLE_EQ(foot.angle, 13);
    // The foot copies the hip's facing, x, y and angle but not its frame: hip frame 5 gives foot
    // frame 1, hip frame 4 gives foot frame 0.
    EXPECT_EQ(foot.frame, 1);
    hip.frame = 4;
    foot.state = 3;   // feet keep running in state 3
    update_part_k00_std1(foot);
    EXPECT_EQ(foot.frame, 0);
}

}  // namespace

namespace {

// Each main gun's arc ends: 512 facing 0 and 1024 (0) facing 255, reached
// from 4 away with the robot level in front.
TEST_F(WalkerPartRules, EachMainGunReachesTheLevelEndOfItsArc)
{
    struct Case {
        short facing;
        double robot_x, robot_y;
        double from, to;
    } ends[] = {{0, 224, owner_y, 516, 512},
                {255, 420, owner_y, 1020, 0},
                // far above: the upper ends, 640 and 896
                {0, 300, owner_y - 300, 636, 640},
                {255, 340, owner_y - 300, 900, 896}};
    // Starting 4 from each end, one turn of 8 must stop exactly on the end rather than pass it,
    // for all three main guns.
    for (int kind : {0, 4, 5}) {
        for (const auto& e : ends) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            EnemyPart& g = gun(owner, kind, 2);
            owner.facing = e.facing;
            place_robot(e.robot_x, e.robot_y);
            g.base_angle = e.from;
            update_part_k00_std1(g);
            EXPECT_DOUBLE_EQ(g.base_angle, e.to) << kind << " " << e.facing << " " << e.from;
            reset_enemy_part(g);
        }
    }
}

}  // namespace

namespace {

// The second guns' wider arcs: 384-768 facing 0, 768-1152 facing 255; with
// the robot far below they stop at 384 and at 128, with it straight above
// (level with the gun: in front) at 768.
TEST_F(WalkerPartRules, EachSecondGunStopsAtTheEndsOfItsArc)
{
    struct Case {
        short facing;
        double robot_x, robot_y;
        double from, to;
    } ends[] = {{0, 300, owner_y + 300, 388, 384},
                {255, 340, owner_y + 300, 124, 128},
                {0, owner_x, owner_y - 300, 772, 768}};
    for (int kind : {4, 5}) {
        for (const auto& e : ends) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            // Second guns use frame 3 at their own entries; the facing-255 lower end of 128 is
            // 1152 taken modulo 1024.
            EnemyPart& g = gun(owner, kind, 3, kind == 4 ? 6 : 9);
            owner.facing = e.facing;
            place_robot(e.robot_x, e.robot_y);
            g.base_angle = e.from;
            update_part_k00_std1(g);
            EXPECT_DOUBLE_EQ(g.base_angle, e.to) << kind << " " << e.facing;
            reset_enemy_part(g);
        }
    }
}

}  // namespace

namespace {

// A trigger handed to a second gun that is not there still starts the main
// gun's pause from 0.
TEST_F(WalkerPartRules, AHandOverWithoutASecondGunStillRestartsThePause)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner, 4, 2, 0);
    g.base_angle = 512;
    g.work_i[0] = 2;
    g.countdown = g.interval;
    // No part sits at entry 6, so the handed-over burst starts nowhere, yet the slot still wraps
    // from 2 to 0 and the countdown restarts from 0.
    update_part_k00_std1(g);
    EXPECT_EQ(g.phase, 0);
    EXPECT_EQ(g.countdown, 0);
    EXPECT_EQ(g.work_i[0], 0);
}

}  // namespace
