// The first set's flyer guns (part kinds 7, 13, 16 and 18) and the second
// set's flyer eye (kind 8): each gun's timers, burst schedule and shot, the
// arc that turns with the flyer, the fixed angle with the robot behind, the
// kind-7 gun's own holds and turning; the eye's beat, gates and charge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

class FlyerGunRules : public PartRulesTest {
protected:
    // Sends each first-set gun kind to its own updater; any other kind, which in this file is only
    // the eye's kind 8, falls through to the second set's kind-8 updater, so part() and
    // hold_first_update can drive the eye too.
    static void run(EnemyPart& g)
    {
        switch (g.kind) {
        case 7: update_part_k07_std1(g); break;
        case 13: update_part_k13_std1(g); break;
        case 16: update_part_k16_std1(g); break;
        case 18: update_part_k18_std1(g); break;
        default: update_part_k08_std2(g); break;
        }
    }
    // A part past a held first update, its countdown at 0.
    static EnemyPart& part(Enemy& owner, int kind)
    {
        // Cleared before the spawn so the owner does not count as appearing, a state the eye's
        // table shows holding the trigger.
        owner.appear_phase = 0;
        // The returned slot indexes enemy_part_table and is written to entry 0 of the owner's
        // second part list, the same 0 the spawn call gets as its first argument.
        int slot = spawn_enemy_part(0, kind, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_2[0] = static_cast<short>(slot);
        EnemyPart& g = enemy_part_table[slot];
        hold_first_update(g, run);
        return g;
    }
};

// One row per gun kind: what its first update must set, and what one burst, started with base
// angle 512, must produce.
struct GunCase {
    const char* name;
    int kind;
    // Radius the first update must give the part; kind 18 is the only gun with 64.
    double rough_radius;
    int base;        // in area 1
    short n;
    // Phases, read after the update that fired, on which new bullets appeared; kind 13 fires four
    // times, eight phases apart.
    std::vector<int> shot_phases;
    // The phase at which the burst resets to 0 instead, so the last nonzero phase seen is one
    // less: 31 for kind 7.
    int end_phase;
    int bullet_kind;
    int bullets_per_shot;
    // Distance from the owner's x to the muzzle along a barrel at angle 512, which points toward
    // smaller x.
    double muzzle;
    double speed;
    // Pull-back the burst leaves in the part's recoil; a shot fired while it is applied spawns
    // this much nearer the owner.
    double recoil;
};

// Kind 16 fires three bullets once, on phase 18; kind 18 alone uses bullet kind 4 at speed 3.2,
// and kind 13 alone fires more than once.
const GunCase gun_cases[] = {
    {"Kind7", 7, 32, 36, 2, {24}, 32, 0, 1, 10, 1.9, 6.0},
    {"Kind13", 13, 32, 32, 3, {24, 32, 40, 48}, 56, 1, 1, 15, 2.0, 6.0},
    {"Kind16", 16, 32, 50, 3, {18}, 24, 1, 3, 24, 1.9, 6.0},
    {"Kind18", 18, 64, 100, 4, {18}, 24, 4, 1, 54, 3.2, 8.0},
};

class FlyerGun : public FlyerGunRules, public ::testing::WithParamInterface<GunCase> {};

// Each owner slot gets a fresh owner and part, and the part is reset afterwards so the next slot
// spawns into a clean table.
TEST_P(FlyerGun, StartsWithItsTimers)
{
    const GunCase& c = GetParam();
    stage_id = 2;
    for (short slot : {2, 3, 4, 6, 12}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& g = part(owner, c.kind);
        // The second argument is 0 in every scaled_interval call here, so the expected interval
        // varies only with the row's base.
        int interval = scaled_interval(c.base, 0);
        expect_gun_start(g, owner, c.rough_radius, interval, c.n, run);
        reset_enemy_part(g);
    }
}

TEST_P(FlyerGun, FiresItsBurstOnItsBeat)
{
    const GunCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = part(owner, c.kind);
    g.base_angle = 512;
    // A countdown equal to the interval lets the next update trigger when no gate holds it, as the
    // gate tables show.
    g.countdown = g.interval;
    std::vector<int> phases;
    int last = 0;
    // 80 frames covers the longest burst, kind 13's 56 phases; the loop stops on the update that
    // returns the phase to 0.
    for (int f = 0; f < 80; ++f) {
        int before = live_bullets();
        run(g);
        if (live_bullets() > before) {
            phases.push_back(g.phase);
            EXPECT_EQ(live_bullets() - before, c.bullets_per_shot);
        }
        // last is updated only after the break check, so it keeps the burst's final nonzero phase.
        if (g.phase == 0) break;
        last = g.phase;
    }
    EXPECT_EQ(phases, c.shot_phases);
    EXPECT_EQ(last, c.end_phase - 1);
    EXPECT_EQ(g.recoil, c.recoil);
    // The burst leaves the interval as the first update set it.
    EXPECT_EQ(g.interval, scaled_interval(c.base, 0));
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        expect_plain_shot(b);
        EXPECT_EQ(b.kind, c.bullet_kind);
        EXPECT_DOUBLE_EQ(b.spawn_speed, c.speed);
        // off is 0 for a shot taken without recoil and equals the recoil for one taken while
        // pulled back; kind 13, muzzle 15 and recoil 6, spawns at owner_x - 15 or owner_x - 9.
        double off = b.spawn_x - (owner_x - c.muzzle);
        EXPECT_TRUE(std::fabs(off) < 1e-9 || std::fabs(off - c.recoil) < 1e-9) << b.spawn_x;
        EXPECT_NEAR(b.spawn_y, owner_y, 1e-9);   // the muzzle has no side offset
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerGun, ::testing::ValuesIn(gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerGunRules, TheKind18GunWaitsTwiceAsLongInTheFirstThreeAreas)
{
    // Stages 1 and 12 wait with base 100, stages 13 and 201 with 50, so the doubled wait ends
    // between 12 and 13.
    struct Case {
        short stage;
        int base;
    } cases[] = {{1, 100}, {12, 100}, {13, 50}, {201, 50}};
    for (const Case& c : cases) {
        stage_id = c.stage;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = part(owner, 18);
        EXPECT_EQ(g.interval, scaled_interval(c.base, 0)) << c.stage;
        g.base_angle = 512;
        g.countdown = g.interval;
        // One triggering update is run to show firing leaves the first update's interval
        // unchanged.
        run(g);
        EXPECT_EQ(g.interval, scaled_interval(c.base, 0)) << c.stage;
        reset_enemy_part(g);
    }
}

TEST_F(FlyerGunRules, TheKind16FanLeavesSidesFirstThenTheMiddle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& g = part(owner, 16);
    g.base_angle = 512;
    // Phase 17 is one short of kind 16's shot phase 18, so this single update fires the fan.
    g.phase = 17;
    run(g);
    std::vector<int> angles;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0) angles.push_back(b.spawn_angle);
    // Sorting drops the launch order, so only the set is checked: the base 512 and 64 either side
    // of it.
    std::sort(angles.begin(), angles.end());
    EXPECT_EQ(angles, (std::vector<int>{448, 512, 576}));
}

// The arc follows the flyer's angle: a + 384 to a + 640 facing 0, a + 896 to
// a + 1152 facing 255; behind: 512 / 0. Idle turn 16.
struct ArcCase {
    const char* name;
    short facing;
    short owner_angle;
    double robot_x, robot_y;
    // Base angle before and after one idle update; the step is at most 16, so from within 16 of
    // the target the angle lands on it exactly.
    double from, to;
};

// Heading down facing 0 is owner angle 256, arc 640 to 896, so 600 steps to 616; facing 255 with
// the owner level the target is 0, and 20 steps down to 4 whether the robot is in front or behind.
const ArcCase arc_cases[] = {
    {"LevelInTheArc", 0, 0, 224, 100, 500, 512},
    {"HeadingDownClampsLow", 0, 256, 224, 100, 600, 616},     // aim 512 clamped to 640
    {"HeadingDownStill", 0, 256, 224, 100, 640, 640},
    {"HeadingUpClampsHigh", 0, 768, 224, 100, 300, 316},      // aim 512 clamped to the arc 128-384
    {"BehindLeft", 0, 0, 330, 100, 500, 512},
    {"BehindRight", 255, 0, 310, 100, 20, 4},
    {"RightInFront", 255, 0, 420, 100, 20, 4},
    {"RightHeadingDown", 255, 256, 420, 100, 1000, 1016},    // aim 0 clamped to the arc 128-384: 128
    // landing on the arcs' ends
    {"HeadingDownOntoTheLowEnd", 0, 256, 224, 100, 630, 640},
    {"HeadingUpOntoTheHighEnd", 0, 768, 224, 100, 375, 384},
    {"RightHeadingDownOntoTheEnd", 255, 256, 420, 100, 120, 128},
    {"RightHeadingUpOntoTheEnd", 255, 768, 420, 100, 900, 896},
    {"RightInFrontOntoZero", 255, 0, 420, 100, 10, 0},
};

class FlyerGunArc : public FlyerGunRules, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(FlyerGunArc, TheIdleGunTurnsBySixteenIntoTheFlyersArc)
{
    const ArcCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    // Kind 13 stands in for the flyer guns here; part() leaves its countdown at 0, so this update
    // only turns it.
    EnemyPart& g = part(owner, 13);
    owner.facing = c.facing;
    owner.angle = c.owner_angle;
    place_robot(c.robot_x, c.robot_y);
    g.base_angle = c.from;
    run(g);
    EXPECT_DOUBLE_EQ(g.base_angle, c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerGunArc, ::testing::ValuesIn(arc_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FlyerGateCase {
    const char* name;
    int kind;
    short stage;
    short facing;
    double robot_x;
    double base;
    double owner_x;
    bool triggers;
    // Defaults to owner_y, so only the rows with the robot far below set it.
    double robot_y = owner_y;
};

// Margin rows give owner_x against playfield_width: 32 past still fires, 33 does not. Facing 100,
// between the two facings, and stage 201 hold kind 7 alone; kind 13 still fires in 201.
const FlyerGateCase flyer_gate_cases[] = {
    {"Kind13Open", 13, 1, 0, 224, 512, owner_x, true},
    {"Kind13RobotBehind", 13, 1, 0, 330, 512, owner_x, false},
    {"Kind13AimOff", 13, 1, 0, 224, 600, owner_x, false},
    {"Kind13InsideTheMargin", 13, 1, 0, 224, 512, playfield_width + 32, true},
    {"Kind13PastTheMargin", 13, 1, 0, 224, 512, playfield_width + 33, false},
    // the robot just behind and far below: the aim (255) stays on the base angle
    {"Kind7RobotBehindStillFires", 7, 1, 0, 321, 256, owner_x, true, 300},
    {"Kind13RobotBehindBelow", 13, 1, 0, 321, 256, owner_x, false, 300},
    {"Kind7InTheFirstTutorialStage", 7, 201, 0, 224, 512, owner_x, false},
    {"Kind7InTheSecondTutorialStage", 7, 202, 0, 224, 512, owner_x, true},
    {"Kind7Turning", 7, 1, 100, 224, 512, owner_x, false},
    {"Kind7FacingRight", 7, 1, 255, 420, 0, owner_x, true},
    {"Kind13InTheFirstTutorialStage", 13, 201, 0, 224, 512, owner_x, true},
};

class FlyerGunGate : public FlyerGunRules, public ::testing::WithParamInterface<FlyerGateCase> {};

TEST_P(FlyerGunGate, TheGatesOfEachKindHoldTheTrigger)
{
    const FlyerGateCase& c = GetParam();
    stage_id = c.stage;
    // scroll_x is taken off so the row's owner_x compares with playfield_width as the gate sees
    // it.
    Enemy& owner = live_enemy(c.owner_x - scroll_x, owner_y, 100);
    EnemyPart& g = part(owner, c.kind);
    owner.facing = c.facing;
    place_robot(c.robot_x, c.robot_y);
    g.base_angle = c.base;
    // Starting at the interval, this update must trigger unless a gate holds it; interval is saved
    // because a held update changes the countdown.
    g.countdown = g.interval;
    int interval = g.interval;
    run(g);
    EXPECT_EQ(g.phase > 0, c.triggers);
    if (!c.triggers) {
        // A held gun does not keep its countdown at the interval: it steps back one.
        EXPECT_EQ(g.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerGunGate, ::testing::ValuesIn(flyer_gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerGunRules, DuringABurstTheKind7GunTurnsByOneAndTheOthersUntilTheirFirstShot)
{
    // Counter 1 with phase 30 stands for a burst past its first shot: kind 13 then holds at 480,
    // while kind 7 turns by 1, from 500 to 501, in both of its cases.
    struct Case {
        int kind;
        short phase;
        int counter;
        double from, to;
    } cases[] = {{7, 3, 0, 500, 501}, {7, 30, 1, 500, 501}, {13, 3, 0, 480, 496}, {13, 30, 1, 480, 480},
                 {16, 3, 0, 530, 514}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = part(owner, c.kind);
        g.phase = c.phase;
        g.counter = c.counter;
        g.base_angle = c.from;
        run(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.kind << " " << c.phase;
        // The drawn angle sits half a turn from the base: base 496 draws at 1008.
        EXPECT_DOUBLE_EQ(g.angle, reduce_angle_double(c.to + 512));
        reset_enemy_part(g);
    }
}

TEST_F(FlyerGunRules, AFlyerGunVanishesWithItsOwner)
{
    for (int kind : {7, 13, 16, 18}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = part(owner, kind);
        // State 3 is set by hand; one update of any of the four kinds clears the part to state 0.
        g.state = 3;
        run(g);
        EXPECT_EQ(g.state, 0);
        reset_enemy_part(g);
    }
}

// The eye: beat 24, first delay step 3; its trigger sets the owner's phase
// to 100 and holds the beat at 0 while that phase is 100 or more.
TEST_F(FlyerGunRules, TheEyeStartsWithItsBeat)
{
    stage_id = 10;
    for (short slot : {3, 4}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        owner.appear_phase = 0;
        int s = spawn_enemy_part(0, 8, 0, 0, 0, &owner, nullptr, 0);
        EnemyPart& eye = enemy_part_table[s];
        // counter is set to 5 so the check below shows the first update clearing it.
        eye.counter = 5;
        held_update(eye, update_part_k08_std2);
        int interval = scaled_interval(24, 0);
        EXPECT_EQ(eye.state, 2);
        EXPECT_EQ(eye.rough_radius, 12);
        EXPECT_EQ(eye.counter, 0);
        EXPECT_EQ(eye.interval, interval);
        // The first delay is computed from the owner, which carries the loop's slot, so each slot
        // is checked against its own expected value.
        EXPECT_EQ(eye.countdown, scaled_first_delay(owner, interval, 0, 3) - 1) << slot;
        reset_enemy_part(eye);
    }
}

struct EyeCase {
    const char* name;
    int destroyed_timer;
    short appear_phase;
    double x, y;
    // Added to the interval to form the starting countdown: 0 lets an open eye trigger, -1 leaves
    // it one short.
    int countdown_less_interval;
    bool charges;
};

// x and y are view positions against a margin of 32; the y rows show the eye checks the top edge
// as well as the right one.
const EyeCase eye_cases[] = {
    {"Open", 0, 0, owner_x, owner_y, 0, true},
    {"OneShort", 0, 0, owner_x, owner_y, -1, false},
    {"RobotDestroyed", 1, 0, owner_x, owner_y, 0, false},
    {"OwnerAppearing", 0, 1, owner_x, owner_y, 0, false},
    {"InsideTheMargin", 0, 0, playfield_width + 32, owner_y, 0, true},
    {"PastTheMargin", 0, 0, playfield_width + 33, owner_y, 0, false},
    {"AboveInsideTheMargin", 0, 0, owner_x, -32, 0, true},
    {"AbovePastTheMargin", 0, 0, owner_x, -33, 0, false},
};

class FlyerEye : public FlyerGunRules, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(FlyerEye, ATriggerStartsTheOwnersCharge)
{
    const EyeCase& c = GetParam();
    Enemy& owner = live_enemy(c.x - scroll_x, c.y - scroll_y, 100);
    EnemyPart& eye = part(owner, 8);
    owner.phase = 0;
    eye.countdown = eye.interval + c.countdown_less_interval;
    int before = eye.countdown;
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    owner.appear_phase = c.appear_phase;
    update_part_k08_std2(eye);
    // A trigger is seen only in the owner's phase becoming 100 and in the eye's countdown
    // returning to 0.
    EXPECT_EQ(owner.phase, c.charges ? 100 : 0);
    if (c.charges) {
        EXPECT_EQ(eye.countdown, 0);
        EXPECT_EQ(eye.interval, scaled_interval(24, 0));
    } else {
        // Gated at the interval the countdown drops by one; one short, this update leaves it as it
        // was.
        EXPECT_EQ(eye.countdown, c.countdown_less_interval < 0 ? before : before - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FlyerEye, ::testing::ValuesIn(eye_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyerGunRules, TheEyesBeatStaysAtZeroWhileTheOwnerCharges)
{
    // Owner phases 100 and 150 clear the countdown of 5; 99 and 0 leave it, since 5 is below the
    // interval.
    struct Case {
        short owner_phase;
        int countdown;
    } cases[] = {{100, 0}, {150, 0}, {99, 5}, {0, 5}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& eye = part(owner, 8);
        owner.phase = c.owner_phase;
        eye.countdown = 5;
        update_part_k08_std2(eye);
        EXPECT_EQ(eye.countdown, c.countdown) << c.owner_phase;
        reset_enemy_part(eye);
    }
}

TEST_F(FlyerGunRules, TheEyeTurnsBySixteenTowardTheRobot)
{
    struct Case {
        double from, to;
    } cases[] = {{400, 416}, {600, 584}, {505, 512}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& eye = part(owner, 8);
        // The robot level on the left gives a target of 512: 400 rises to 416, 600 falls to 584,
        // and 505, within 16, lands on 512.
        place_robot(224, owner_y);
        eye.base_angle = c.from;
        update_part_k08_std2(eye);
        EXPECT_DOUBLE_EQ(eye.base_angle, c.to);
        // Unlike the guns, the eye's drawn angle equals its base angle, and it stays on the
        // owner's x.
        EXPECT_DOUBLE_EQ(eye.angle, c.to);
        EXPECT_DOUBLE_EQ(eye.x, owner_x);
        reset_enemy_part(eye);
    }
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& eye = part(owner, 8);
    // The same state-3 end as the guns, checked once after the loop.
    eye.state = 3;
    update_part_k08_std2(eye);
    EXPECT_EQ(eye.state, 0);
}

}  // namespace

namespace {

// With the robot behind, every flyer gun turns toward straight ahead: 512
// facing 0, 0 facing 255.
struct BehindCase {
    int kind;
    short facing;
    double from, to;
};

// from within one turn of it, so the angle lands on it exactly
const BehindCase behind_cases[] = {
    {7, 0, 520, 512},  {7, 255, 10, 0},  {13, 0, 520, 512}, {13, 255, 10, 0},
    {16, 0, 520, 512}, {16, 255, 10, 0}, {18, 0, 520, 512}, {18, 255, 10, 0},
};

TEST_F(FlyerGunRules, WithTheRobotBehindEachGunTurnsStraightAhead)
{
    for (const BehindCase& c : behind_cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& g = part(owner, c.kind);
        owner.facing = c.facing;
        // Facing 0 the front is toward smaller x, so 10 to the right of the owner is behind it;
        // facing 255 the robot goes 10 to the left.
        place_robot(c.facing == 0 ? owner_x + 10 : owner_x - 10, owner_y);
        g.base_angle = c.from;
        run(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.kind << " " << c.facing;
        reset_enemy_part(g);
    }
}

}  // namespace

namespace {

// Every flyer gun waits while its hit point lies outside the view by more
// than 32.
TEST_F(FlyerGunRules, EachGunFiresOnlyWithinThirtyTwoOfTheView)
{
    struct Case {
        double past_edge;
        bool triggers;
    } edges[] = {{32, true}, {33, false}};
    for (int kind : {7, 13, 16, 18}) {
        for (const auto& e : edges) {
            // The owner sits past_edge beyond playfield_width in view terms, and the robot 100
            // toward smaller x at the same height, where base 512 aims.
            double x = playfield_width + e.past_edge - scroll_x;
            Enemy& owner = live_enemy(x, owner_y, 100);
            EnemyPart& g = part(owner, kind);
            place_robot(x - 100, owner_y);
            g.base_angle = 512;
            g.countdown = g.interval;
            run(g);
            EXPECT_EQ(g.phase > 0, e.triggers) << kind << " " << e.past_edge;
            reset_enemy_part(g);
        }
    }
}

}  // namespace
