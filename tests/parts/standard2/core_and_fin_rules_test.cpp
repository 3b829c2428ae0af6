// The second set's pod core (part kinds 5 and 6) and the finned flyer's
// nose gun and fins (kind 10): the core's values, its end, animation, state
// and size; the gun's timers, gates, swing to rest and single shot; the
// fins' targets, turning and chain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"
#include "parts/shared/part_routines.h"
#include "support/respawned_enemy.h"

namespace {

// Each test starts from stage 9; `add` spawns a part at zero offset from its owner and records the
// slot in the owner's first part list under the same entry. Before the spawn, `add` zeroes the
// owner's appear_phase so no appearing phase is in force unless a test sets one.
class SecondSetParts : public PartRulesTest {
protected:
    void SetUp() override
    {
        PartRulesTest::SetUp();
        // Tests needing another stage overwrite stage_id after this SetUp has run, as
        // StartsWithItsTimers does with 10.
        stage_id = 9;
    }
    static EnemyPart& add(Enemy& owner, int kind, short entry, int frame, EnemyPart* parent = nullptr,
                          double angle = 0)
    {
        owner.appear_phase = 0;
        int slot = spawn_enemy_part(entry, kind, 0, 0, angle, &owner, parent, frame);
        owner.part_list_1[entry] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
};

// Expected start values of one core kind: hp is checked as both hp and hp_max, and the two hit
// circles share radius r and the along offset while lying mirrored across the axis at -side and
// +side.
struct CoreCase {
    const char* name;
    int kind;
    int hp;
    double rough_radius;
    short r, along, side;
};

const CoreCase core_cases[] = {
    {"Small", 5, 200, 16, 4, 2, 4},
    {"Large", 6, 400, 32, 8, 3, 9},
};

class PodCore : public SecondSetParts, public ::testing::WithParamInterface<CoreCase> {};

// For Small, one update must leave hp 200, rough radius 16 and circles of radius 4 at (2, -4) and
// (2, 4).
TEST_P(PodCore, StartsWithItsHitPointsCirclesAndContact)
{
    const CoreCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& core = add(owner, c.kind, 0, 0);
    // The robot at (100, 100) stands well away from the core at the owner's point, so no ram
    // touches hp during the start.
    place_robot(100, 100);
    // Zeroing these first proves the start writes collision class 2 and damage mode 1 rather than
    // keeping what the spawn left.
    core.collision_class = 0;
    core.damage_mode = 0;
    update_part_k05_std2(core);
    EXPECT_EQ(core.state, 2);
    EXPECT_EQ(core.hp, c.hp);
    EXPECT_EQ(core.hp_max, c.hp);
    EXPECT_EQ(core.rough_radius, c.rough_radius);
    EXPECT_EQ(core.collision_class, 2);
    EXPECT_EQ(core.damage_mode, 1);
    EXPECT_EQ(core.contact_damage, 23);
    EXPECT_EQ(core.hit_radius[0], c.r);
    EXPECT_EQ(core.hit_x[0], c.along);
    EXPECT_EQ(core.hit_y[0], -c.side);
    EXPECT_EQ(core.hit_radius[1], c.r);
    EXPECT_EQ(core.hit_x[1], c.along);
    EXPECT_EQ(core.hit_y[1], c.side);
}

INSTANTIATE_TEST_SUITE_P(Table, PodCore, ::testing::ValuesIn(core_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cases: hp 0 or -5 ends the core, hp 1 does not, and a cleared stage ends even a core with 50. An
// end leaves core state 0, owner state 5 and at least one new effect, every live effect lying in
// the middle layer.
TEST_F(SecondSetParts, ACoreOutOfHitPointsOrAClearedStageDestroysItsOwner)
{
    struct Case {
        int hp;
        short clear;
        bool ends;
    } cases[] = {{0, 0, true}, {-5, 0, true}, {1, 0, false}, {50, 1, true}};
    for (const auto& c : cases) {
        place_robot(100, 100);
        stage_clear_state = c.clear;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& core = add(owner, 5, 0, 0);
        // The first update is the start, which sets hp to its maximum, so the case's hp must be
        // written after it or it would be replaced by 200.
        update_part_k05_std2(core);
        core.hp = c.hp;
        // Effects are counted here so the later comparison sees only those the second update adds.
        int effects = live_in(effect_table, [](const Effect&) { return true; });
        update_part_k05_std2(core);
        EXPECT_EQ(core.state, c.ends ? 0 : 2) << c.hp << " " << c.clear;
        EXPECT_EQ(owner.state, c.ends ? 5 : enemy_live) << c.hp << " " << c.clear;
        EXPECT_EQ(live_in(effect_table, [](const Effect&) { return true; }) > effects, c.ends);
        for (int i = 0; i < effect_capacity; ++i) {
            if (effect_table[i].state == 0) continue;
            EXPECT_GE(i, effect_layer_start[1]);   // the middle layer
            EXPECT_LT(i, effect_layer_end[1]);
        }
        // stage_clear_state is shared state; it is cleared again so the next case, and later
        // tests, start uncleared.
        stage_clear_state = 0;
    }
}

// Owner states live, 3 and 4 keep the core in state 2 and restore its contact damage from 1 to 23;
// owner state 5 gives core state 5 and owner state 0 gives core state 0. scale_percent comes out
// 200 even though owner.scale is 50 in every case.
TEST_F(SecondSetParts, TheCoreFollowsItsOwnersStateAndKeepsItsSize)
{
    struct Case {
        short owner_state;
        short core_state;
    } cases[] = {{enemy_live, 2}, {3, 2}, {4, 2}, {5, 5}, {0, 0}};
    for (const auto& c : cases) {
        place_robot(100, 100);
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.scale = 50;
        EnemyPart& core = add(owner, 5, 0, 0);
        update_part_k05_std2(core);
        core.contact_damage = 1;
        owner.state = c.owner_state;
        update_part_k05_std2(core);
        EXPECT_EQ(core.state, c.core_state) << c.owner_state;
        if (c.core_state == 2) {
            EXPECT_EQ(core.contact_damage, 23);
        }
        EXPECT_DOUBLE_EQ(core.scale_percent, 200);
    }
}

// With age 6 or 12 the frame steps, 3 to 4, and 7 wraps to 0; ages 5 and 7 leave it unchanged.
TEST_F(SecondSetParts, TheCoreAnimatesEverySixthFrame)
{
    struct Case {
        int age, frame, after;
    } cases[] = {{6, 7, 0}, {12, 3, 4}, {5, 3, 3}, {7, 3, 3}};
    for (const auto& c : cases) {
        place_robot(100, 100);
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& core = add(owner, 6, 0, 0);
        update_part_k05_std2(core);
        core.frame = c.frame;
        core.age = c.age;
        update_part_k05_std2(core);
        EXPECT_EQ(core.frame, c.after) << c.age << " " << c.frame;
    }
}

// Standing on the owner's point with hit radius 8, the robot takes the core from 200 to 125; 60 to
// the left it misses and hp stays 200.
TEST_F(SecondSetParts, RammingTheCoreCostsItSeventyFive)
{
    struct Case {
        double robot_x;
        int hp_after;
    } cases[] = {{owner_x, 125}, {owner_x - 60, 200}};
    for (const auto& c : cases) {
        player.knockback_speed = 0;
        place_robot(c.robot_x, owner_y);
        player.hit_radius = 8;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        // A zero cooldown and a zero knockback speed keep either from blocking the contact in this
        // update.
        owner.contact_cooldown = 0;
        EnemyPart& core = add(owner, 5, 0, 0);
        core.collidable = 1;
        // Only one update runs, yet hp comes out 125, so the start that sets hp to 200 runs before
        // the contact check within the same call.
        update_part_k05_std2(core);
        EXPECT_EQ(core.hp, c.hp_after) << c.robot_x;
    }
}

// The nose gun: interval 9, step 3; gates with an aim tolerance of 96.
class FinnedGun : public SecondSetParts {
protected:
    // The owner faces 0, so the gun's rest angle is 512. Before returning, the helper runs the
    // first update through hold_first_update.
    static EnemyPart& gun(Enemy& owner)
    {
        owner.facing = 0;
        EnemyPart& g = add(owner, 10, 0, 0);
        hold_first_update(g, update_part_k10_std2);
        return g;
    }
};

// phase, counter, work_i[0] and rough_radius are preset to values the start must overwrite; owner
// slots 3 and 4 give the first delay two different owners.
TEST_F(FinnedGun, StartsWithItsTimers)
{
    stage_id = 10;
    for (short slot : {3, 4}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = add(owner, 10, 0, 0);
        g.phase = 2;
        g.counter = 3;
        g.work_i[0] = 4;
        g.rough_radius = 0;
        held_update(g, update_part_k10_std2);
        int interval = scaled_interval(9, 0);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.rough_radius, 32);
        EXPECT_EQ(g.back_brightness, 255);
        EXPECT_EQ(g.phase, 0);
        EXPECT_EQ(g.counter, 0);
        EXPECT_EQ(g.work_i[0], 0);
        EXPECT_EQ(g.interval, interval);
        // The minus one is the countdown step taken later in the same first update.
        EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, 3) - 1) << slot;
        reset_enemy_part(g);
    }
}

// owner_x is a view position, since scroll_x is subtracted when the owner is placed; triggers says
// whether the gun enters a burst.
struct FinnedGateCase {
    const char* name;
    int destroyed_timer;
    double robot_x, robot_y;
    short appear_phase;
    double owner_x;
    bool triggers;
};

// The gun at (320, 99) with its point O 8 below: (320, 107).
const FinnedGateCase finned_gate_cases[] = {
    {"Open", 0, 224, 107, 0, owner_x, true},
    {"RobotDestroyed", 1, 224, 107, 0, owner_x, false},
    {"RobotBehind", 0, 330, 107, 0, owner_x, false},
    {"OwnerAppearing", 0, 224, 107, 2, owner_x, false},   // waiting unseen, facing 0
    {"AimOffBy128", 0, 220, 107 - 100, 0, owner_x, false},   // 100 left, 100 up
    {"PointPastTheViewEdge", 0, 224, 107, 0, playfield_width + 1, false},
    {"PointOnTheViewEdge", 0, 224, 107, 0, playfield_width, true},
};

class FinnedGunGate : public FinnedGun, public ::testing::WithParamInterface<FinnedGateCase> {};

TEST_P(FinnedGunGate, AGateHoldsTheTrigger)
{
    const FinnedGateCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    EnemyPart& g = gun(owner);
    g.base_angle = 512;
    // A countdown at the interval makes the gun ready on this update; a held trigger instead
    // leaves it one lower, interval - 1.
    g.countdown = g.interval;
    int interval = g.interval;
    // The robot is shifted by the owner's own shift, so it keeps the same offset from the gun in
    // every row. For PointOnTheViewEdge that shift is playfield_width - owner_x.
    place_robot(c.robot_x - (owner_x - c.owner_x), c.robot_y);
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    owner.appear_phase = c.appear_phase;
    update_part_k10_std2(g);
    EXPECT_EQ(g.phase > 0, c.triggers);
    if (!c.triggers) {
        EXPECT_EQ(g.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FinnedGunGate, ::testing::ValuesIn(finned_gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinnedGun, TheAimGateAllowsNinetySixEitherWay)
{
    // Base angles 512 + 96 and 512 - 96 fire, while 512 + 97 and 512 - 97 do not.
    struct Case {
        double base;
        bool triggers;
    } cases[] = {{512 + 96, true}, {512 + 97, false}, {512 - 96, true}, {512 - 97, false}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner);
        g.base_angle = c.base;
        g.countdown = g.interval;
        // the robot level with the gun's point O at the base angle's own turn
        double ox = rotated_offset_x(owner_x, 0, 8, c.base);
        double oy = rotated_offset_y(owner_y - 1, 0, 8, c.base);
        // Point O is recomputed for each base angle, owner_y - 1 taking in the bob, and the robot
        // sits 100 to its left. The robot's direction is therefore 512 and only the base angle's
        // difference from it varies.
        place_robot(ox - 100, oy);
        update_part_k10_std2(g);
        EXPECT_EQ(g.phase > 0, c.triggers) << c.base;
        reset_enemy_part(g);
    }
}

TEST_F(FinnedGun, TheBurstSwingsToRestThenFiresOnceOnPhase36)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner);
    place_robot(224, 107);
    g.base_angle = 512;
    g.countdown = g.interval;
    // Leftovers of an earlier burst; the burst must restart its count rather than carry them on.
    g.counter = 2;   // as the last burst left them
    g.work_i[0] = 40;
    // run_burst counts bullets of kind 18, the kind checked by live_bullets_of_kind(18) in the
    // next test.
    const auto [phases, last] = run_burst(g, 18, 60, update_part_k10_std2);
    EXPECT_EQ(phases, std::vector<int>{36});
    EXPECT_EQ(last, 40);
    EXPECT_EQ(g.recoil, 6.0);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_EQ(b.spawn_angle, 512);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 3.2);
        // from (30, 8) at 512 of the gun, which bobs 1 up on its owner
        EXPECT_NEAR(b.spawn_x, owner_x - 30, 1e-9);
        EXPECT_NEAR(b.spawn_y, owner_y - 1 - 8, 1e-9);
    }
}

// Facing 255 the muzzle's side offset turns with it: the shot leaves from
// (30, -8) along 0, again 8 above the gun.
TEST_F(FinnedGun, FacingRightTheShotLeavesFromTheMirroredMuzzle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner);
    owner.facing = 255;
    place_robot(416, 107);
    g.base_angle = 0;
    g.countdown = g.interval;
    const auto [phases, last] = run_burst(g, 18, 60, update_part_k10_std2);
    EXPECT_EQ(phases, std::vector<int>{36});
    ASSERT_EQ(live_bullets_of_kind(18), 1);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.spawn_angle, 0);
        EXPECT_NEAR(b.spawn_x, owner_x + 30, 1e-9);
        EXPECT_NEAR(b.spawn_y, owner_y - 1 - 8, 1e-9);
    }
}

// The muzzle is taken from the gun's hit offset point: a gun 3 lower fires 3 lower.
TEST_F(FinnedGun, TheShotLeavesFromBelowTheGunByItsHitOffset)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner);
    place_robot(224, 110);
    g.hit_offset_y = 3;
    g.base_angle = 512;
    g.countdown = g.interval;
    const auto [phases, last] = run_burst(g, 18, 60, update_part_k10_std2);
    EXPECT_EQ(phases, std::vector<int>{36});
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_NEAR(b.spawn_y, owner_y - 1 + 3 - 8, 1e-9);
    }
}

// destroyed_timer 1 keeps the trigger shut, so only the turn is seen. Idle at facing 0, 480 goes 8
// toward the rest at 512, giving 488, and is drawn at 488 + 512 = 1000. Phase 40 holds at 480,
// drawn at 992. Facing 255 turns 20 to 12 toward the rest at 0. When appearing, or at facings 96
// and 192, the gun snaps to 512 or 0 and is drawn at 0. From 508 or 4 it lands exactly on the rest
// rather than overshooting.
TEST_F(FinnedGun, ItTurnsByEightTowardRestAndPointsAheadWhileTurningOrAppearing)
{
    struct Case {
        short facing;
        short phase;
        short appear;
        double from, to, drawn;
    } cases[] = {
        {0, 0, 0, 480, 488, 1000},   {0, 5, 0, 480, 488, 1000},  {0, 40, 0, 480, 480, 992},
        {255, 0, 0, 20, 12, 12},     {0, 0, 2, 480, 512, 0},     {96, 0, 0, 480, 512, 0},
        {192, 0, 0, 480, 0, 0},
        {0, 0, 0, 508, 512, 0},      {255, 0, 0, 4, 0, 0},
    };
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = gun(owner);
        owner.facing = c.facing;
        place_robot(c.facing == 255 ? 420 : 224, 107);
        g.phase = c.phase;
        g.work_i[0] = 1;
        g.base_angle = c.from;
        player.destroyed_timer = 1;
        owner.appear_phase = c.appear;
        update_part_k10_std2(g);
        // Restored at once, because player is shared by the following cases.
        player.destroyed_timer = 0;
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.facing << " " << c.phase << " " << c.appear;
        EXPECT_DOUBLE_EQ(g.angle, c.drawn) << c.facing << " " << c.phase << " " << c.appear;
        reset_enemy_part(g);
    }
}

// Fins: (a, b) = (32, 64), (80, 224), (128, 384) for frames 1-3.
struct FinCase {
    // Each row gives the fin's frame, the owner's facing and velocity, and the expected target.
    // The rows show that a vertical speed of 0.9 counts as climbing or falling while 0.8 still
    // hovers. Facing 255 mirrors each target to 1024 minus its value, as with 1024 - 224 = 800.
    const char* name;
    int frame;
    short facing;
    double vx, vy;
    double target;
};

const FinCase fin_cases[] = {
    {"ClimbingSpreads", 1, 0, 0, -0.9, 64},
    {"ClimbAtTheEdgeHovers", 1, 0, 0, -0.8, 32},
    {"FallingFolds", 2, 0, 0, 0.9, 0},
    {"FallAtTheEdgeHovers", 2, 0, 0, 0.8, 80},
    {"ForwardFolds", 3, 0, -1, 0, 0},
    {"BackingSpreads", 3, 0, 1, 0, 384},
    {"Hovering", 3, 0, 0, 0, 128},
    {"RightForwardFolds", 2, 255, 1, 0, 0},
    {"RightBackingSpreads", 2, 255, -1, 0, 800},
    {"RightHovering", 1, 255, 0, 0, 992},
    {"RightClimbing", 3, 255, 0, -1, 640},
    {"Turning", 2, 96, 1, 0, 80},
};

class FinnedFin : public SecondSetParts, public ::testing::WithParamInterface<FinCase> {};

// The first update only starts the fin. The angle is then put 20 past the target, so the second
// update must land it at target + 12, proving a step of 8 toward the target. Wrapping keeps rows
// near zero in range: 992 + 20 becomes 1012.
TEST_P(FinnedFin, TurnsByEightTowardItsTarget)
{
    const FinCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = c.facing;
    EnemyPart& fin = add(owner, 10, 3, c.frame);
    update_part_k10_std2(fin);
    owner.vx = c.vx;
    owner.vy = c.vy;
    fin.angle = reduce_angle_double(c.target + 20);
    update_part_k10_std2(fin);
    EXPECT_DOUBLE_EQ(fin.angle, reduce_angle_double(c.target + 12));
}

INSTANTIATE_TEST_SUITE_P(Table, FinnedFin, ::testing::ValuesIn(fin_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A finned flyer from a respawning cell that spawned before waits unseen
// for 128 frames, standing, facing 0 as its reset left it, then fades in
// one step short of facing left (the robot on its left). While it appears
// each fin takes its target at once: standing and facing 0 or between
// facings, its rest a (32, 80, 128 for fins 1-3), from the first frame on,
// where the fins spawned at angle 0 would otherwise turn by 8.
TEST_F(SecondSetParts, ARespawnedFinnedFlyersFinsRestFromItsFirstFrame)
{
    // Each frame the owner must stay live: facing 0 while appear_phase is 2, and 1 once fading in.
    // Each of the three fins must show its frame's rest angle.
    Enemy* spawned = respawn_from_cell(64 + 10, 20, 6);   // (328, 104): in front of the robot at 224
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    ASSERT_EQ(e.appear_phase, 2);
    const double rest[3] = {32, 80, 128};
    for (int f = 0; f < 200 && e.appear_phase != 0; ++f) {
        SCOPED_TRACE(f);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.facing, e.appear_phase == 2 ? 0 : 1);
        for (int i = 1; i <= 3; ++i) {
            const EnemyPart* fin = listed_part(e, 0, static_cast<short>(i));
            ASSERT_NE(fin, nullptr);
            EXPECT_DOUBLE_EQ(fin->angle, rest[fin->frame - 1]) << "fin " << fin->frame;
        }
    }
    EXPECT_EQ(e.appear_phase, 0);
}

// Spawned at angle 200 with interval 4, the start sets state 2, clears interval to 0, sets radius
// 16 and keeps 200 as pose_angle, then steps 200 to 192. At facing 100 the fin keeps stepping, to
// 184; only at facing 255 does it jump to its rest at 992.
TEST_F(SecondSetParts, AFinStartsFromItsAngleAndSnapsOnceTheTurnEnds)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& fin = add(owner, 10, 3, 1, nullptr, 200);
    fin.interval = 4;
    update_part_k10_std2(fin);
    EXPECT_EQ(fin.state, 2);
    EXPECT_EQ(fin.interval, 0);
    EXPECT_EQ(fin.back_brightness, 255);
    EXPECT_EQ(fin.rough_radius, 16);
    EXPECT_EQ(fin.pose_angle, 200);
    EXPECT_DOUBLE_EQ(fin.angle, 192);   // toward the rest 32 by 8
    owner.facing = 100;
    update_part_k10_std2(fin);
    EXPECT_DOUBLE_EQ(fin.angle, 184);
    owner.facing = 255;   // the turn has ended: at once to 1024 - 32
    update_part_k10_std2(fin);
    EXPECT_DOUBLE_EQ(fin.angle, 992);
    fin.state = 3;   // fins keep running in state 3
    fin.angle = 900;
    update_part_k10_std2(fin);
    EXPECT_DOUBLE_EQ(fin.angle, 908);
}

// The second fin hangs from the first and the third from the second, each 5 along. Updating only
// the first positions both, so with angle 0 each lies 5 further right in x.
TEST_F(SecondSetParts, TheFirstFinLaysTheChainOfTheOtherTwo)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& first = add(owner, 10, 3, 1);
    update_part_k10_std2(first);
    int s2 = spawn_enemy_part(2, 10, 5, 0, 0, &owner, &first, 2);
    owner.part_list_1[2] = static_cast<short>(s2);
    EnemyPart& second = enemy_part_table[s2];
    int s3 = spawn_enemy_part(1, 10, 5, 0, 0, &owner, &second, 3);
    owner.part_list_1[1] = static_cast<short>(s3);
    EnemyPart& third = enemy_part_table[s3];
    second.state = 2;
    third.state = 2;
    second.facing = 0;
    first.angle = 0;
    second.angle = 0;
    update_part_k10_std2(first);
    // the chain is laid at the first fin's angle before this frame's turn (0)
    EXPECT_DOUBLE_EQ(first.angle, 8);
    EXPECT_NEAR(second.x, first.x + 5, 1e-9);
    EXPECT_NEAR(third.x, second.x + 5, 1e-9);
}

}  // namespace

namespace {

// From phase 31 the gun still turns at phase 32, 480 to 488, and holds at phase 33. work_i[0]
// rises by one each phase, 30 to 32, and the countdown stays 0 through the burst.
TEST_F(FinnedGun, DuringABurstTheGunSwingsToRestForThirtyTwoPhasesThenHolds)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = gun(owner);
    place_robot(224, 107);
    g.base_angle = 480;
    g.phase = 31;
    g.work_i[0] = 30;
    update_part_k10_std2(g);   // phase 32: still turning
    EXPECT_EQ(g.phase, 32);
    EXPECT_DOUBLE_EQ(g.base_angle, 488);
    update_part_k10_std2(g);   // phase 33: holds
    EXPECT_EQ(g.phase, 33);
    EXPECT_DOUBLE_EQ(g.base_angle, 488);
    EXPECT_EQ(g.work_i[0], 32);
    EXPECT_EQ(g.countdown, 0);
}

}  // namespace
