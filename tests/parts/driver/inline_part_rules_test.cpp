// The members the part driver runs itself, called directly: each first
// update, the placement, the frame cycle with its beat, the fades and their
// targets, the bubble's burst, the release hatch's escort and the state-3 ends.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/world/blend_codes.h"
#include "parts/driver/part_dispatch.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"

namespace {

// Each part from part_on sits 5 to the right of this point, so a placed part with an owner facing
// 0 ends at x 325.
constexpr double owner_x = 320, owner_y = 100;

// The members are called directly here, not through the driver, so each test can run a single
// member on a single part and read the fields it changed.
class InlineParts : public OppositionTest {
protected:
    // A part at (5, 0) from an owner facing 0 at angle 0: placed, it sits at x 325.
    static EnemyPart& part_on(Enemy& owner, int frame = 0)
    {
        // Kind 9 at list position 0 with offset (5, 0) and angle 0. The kind only fills the table
        // entry; the test calls the member function itself.
        int slot = spawn_enemy_part(0, 9, 5, 0, 0, &owner, nullptr, frame);
        // Every call writes list entry 0 and sets the count to 1. When a test makes several parts
        // on one owner, only the last one is in the owner's list.
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        EnemyPart& p = enemy_part_table[slot];
        // x and y are zeroed so a later check can tell the two cases apart: a member that placed
        // the part leaves x at 325, one that did not leaves 0.
        p.x = 0;
        p.y = 0;
        return p;
    }
};

// The frame cycles: (frame + 1) % wrap on the ages that are a multiple of beat.
struct CycleCase {
    // member is the update function under test. Its frame steps when the age is a multiple of
    // beat, and wraps at wrap.
    const char* name;
    PartMember member;
    int beat, wrap;
};

const CycleCase cycle_cases[] = {
    {"RecoilPiece", update_part_recoil_piece, 3, 4},
    {"FadingGlow", update_part_fading_glow, 4, 8},
    {"EscortGlow", update_part_escort_glow, 4, 8},
    {"BossEscortGlow", update_part_boss_escort_glow, 4, 8},
    {"ChargeGlow", update_part_charge_glow, 4, 4},
    {"PhaseGlow", update_part_phase_glow, 3, 8},
    {"Bubble", update_part_bubble, 3, 8},
    {"BossGlow", update_part_boss_glow, 3, 4},
};

class InlineCycle : public InlineParts, public ::testing::WithParamInterface<CycleCase> {};

// Each step uses a fresh owner and part. The first call to the member is the start update; the
// second call runs the cycle with the age and frame set by the step.
TEST_P(InlineCycle, TheFrameStepsOnItsBeatAndWraps)
{
    const CycleCase& c = GetParam();
    // With RecoilPiece (beat 3, wrap 4), the steps trace as follows. Age 3 with frame 3 wraps to
    // 0. Age 6 with frame 1 goes to 2. Ages 4 and 2 leave frame 1 as it is. Age 0, a multiple of
    // every beat, takes frame 2 to 3.
    struct Step {
        int age, frame, after;
    } steps[] = {
        {c.beat, c.wrap - 1, 0},   {2 * c.beat, 1, 2},   {c.beat + 1, 1, 1},
        {c.beat - 1, 1, 1},        {0, c.wrap - 2, c.wrap - 1},
    };
    for (const Step& s : steps) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner);
        c.member(p);
        ASSERT_EQ(p.state, 2);
        p.frame = s.frame;
        p.age = s.age;
        c.member(p);
        EXPECT_EQ(p.frame, s.after) << "age " << s.age << " frame " << s.frame;
        // The part is freed before the next step so every step starts from a newly spawned part.
        reset_enemy_part(p);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InlineCycle, ::testing::ValuesIn(cycle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// First updates: state 2, the rough radius and the blend each sets.
struct StartCase {
    const char* name;
    PartMember member;
    double rough_radius;
    short blend_mode, blend_value;
    // Only the Hatch row sets placed to true. Every other member leaves x at 0 on its first
    // update.
    bool placed;   // whether the first update already places it
};

const StartCase start_cases[] = {
    {"RecoilPiece", update_part_recoil_piece, 32, 0, 255, false},
    {"FadingGlow", update_part_fading_glow, 32, blend_alpha, 0, false},
    {"EscortGlow", update_part_escort_glow, 48, blend_alpha, 0, false},
    {"BossEscortGlow", update_part_boss_escort_glow, 64, blend_alpha, 0, false},
    {"Hatch", update_part_hatch, 32, 0, 255, true},
    {"ChargeGlow", update_part_charge_glow, 64, blend_additive, 0, false},
    {"PhaseGlow", update_part_phase_glow, 48, blend_alpha, 0, false},
    {"Bubble", update_part_bubble, 24, 0, 255, false},
    {"ReleaseHatch", update_part_release_hatch, 16, 0, 255, false},
    {"LockedGlow", update_part_locked_glow, 48, 0, 255, false},
    {"BossGlow", update_part_boss_glow, 32, blend_alpha, 0, false},
};

class InlineStart : public InlineParts, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InlineStart, FirstUpdateSetsTheRadiusAndBlend)
{
    const StartCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner);
    // These stray values belong to fields that some first updates clear. This test checks only the
    // state, radius, blend and placement; the clearing is checked in
    // FirstUpdatesClearTheFieldsTheirRulesName.
    p.angle = 77;
    p.phase = 5;
    p.interval = 6;
    p.counter = 7;
    // Zero, so the radius seen after the call can only have come from the member.
    p.rough_radius = 0;
    c.member(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_EQ(p.rough_radius, c.rough_radius);
    EXPECT_EQ(p.blend_mode, c.blend_mode);
    EXPECT_EQ(p.blend_value, c.blend_value);
    EXPECT_DOUBLE_EQ(p.x, c.placed ? owner_x + 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, InlineStart, ::testing::ValuesIn(start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each part is spawned fresh and given a stray value first, so the member's start is what clears
// it. Each new part also replaces the previous one in entry 0 of the owner's list.
TEST_F(InlineParts, FirstUpdatesClearTheFieldsTheirRulesName)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& charge = part_on(owner);
    charge.angle = 77;
    update_part_charge_glow(charge);
    EXPECT_DOUBLE_EQ(charge.angle, 0);
    EnemyPart& phase = part_on(owner);
    phase.phase = 5;
    update_part_phase_glow(phase);
    EXPECT_EQ(phase.phase, 0);
    EnemyPart& boss = part_on(owner);
    boss.interval = 6;
    boss.counter = 7;
    update_part_boss_glow(boss);
    EXPECT_EQ(boss.interval, 0);
    EXPECT_EQ(boss.counter, 0);
    EnemyPart& release = part_on(owner);
    update_part_release_hatch(release);
    EXPECT_EQ(release.frame, 7);
}

TEST_F(InlineParts, TheHatchIsLargerWithTheSecondSpriteSet)
{
    struct Case {
        short stage;
        double rough_radius;
    } cases[] = {{1, 32}, {9, 48}, {21, 48}, {13, 32}};
    for (const Case& c : cases) {
        stage_id = c.stage;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner);
        update_part_hatch(p);
        EXPECT_EQ(p.rough_radius, c.rough_radius) << c.stage;
        // In state 3 the hatch is still placed at 325. In state 0 it is not placed, so x stays at
        // the 0 written just before the call.
        p.x = 0;
        p.state = 3;
        update_part_hatch(p);   // placed in every state from 1 on
        EXPECT_DOUBLE_EQ(p.x, owner_x + 5);
        p.x = 0;
        p.state = 0;
        update_part_hatch(p);
        EXPECT_DOUBLE_EQ(p.x, 0);
        reset_enemy_part(p);
    }
}

TEST_F(InlineParts, TheRecoilPieceIsPlacedPulledBackAndMirrored)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& p = part_on(owner);
    // This first call only starts the piece. The recoil and angles are set afterwards so that the
    // start does not overwrite them.
    update_part_recoil_piece(p);
    p.recoil = 2;
    p.base_angle = 0;
    p.angle = 0;
    update_part_recoil_piece(p);
    // A recoil of 2 pulls the piece back from 325 to 323. With facing 0, both angles come out as
    // 512.
    EXPECT_DOUBLE_EQ(p.x, owner_x + 5 - 2);
    EXPECT_DOUBLE_EQ(p.base_angle, 512);
    EXPECT_DOUBLE_EQ(p.angle, 512);
    p.state = 3;
    update_part_recoil_piece(p);
    EXPECT_EQ(p.state, 0);
    EnemyPart& q = part_on(owner);
    update_part_recoil_piece(q);
    // With no owner the piece is neither placed nor moved on in state, so x stays 0 and the state
    // stays 2.
    q.owner = nullptr;
    update_part_recoil_piece(q);
    EXPECT_DOUBLE_EQ(q.x, 0);
    EXPECT_EQ(q.state, 2);
}

// Fades: 16 a frame toward the member's target.
struct FadeCase {
    const char* name;
    PartMember member;
    // spawn_value and owner_phase are written to the owner; part_phase, state and from are written
    // to the part after its start.
    int spawn_value;
    short owner_phase;
    short part_phase;
    short state;
    short from, to;
};

// The fading glow's target is 128 when the owner's spawn value is 1: 0 rises to 16, 120 stops at
// 128 and 200 falls to 184. A spawn value of 0 leaves 50 untouched. The charge glow rises toward
// 255 in phase 1, but in state 3 it falls even in phase 1. The boss glow rises only at owner phase
// 100 and falls to a floor of 0.
const FadeCase fade_cases[] = {
    {"GlowAttacking", update_part_fading_glow, 1, 0, 0, 2, 0, 16},
    {"GlowNearHalf", update_part_fading_glow, 1, 0, 0, 2, 120, 128},
    {"GlowAboveHalf", update_part_fading_glow, 1, 0, 0, 2, 200, 184},
    {"GlowIdle", update_part_fading_glow, 0, 0, 0, 2, 50, 50},
    {"GlowDying", update_part_fading_glow, 1, 0, 0, 3, 0, 16},
    {"EscortGlowAttacking", update_part_escort_glow, 2, 0, 0, 2, 0, 16},
    {"ChargeRising", update_part_charge_glow, 0, 0, 1, 2, 0, 16},
    {"ChargeFull", update_part_charge_glow, 0, 0, 1, 2, 250, 255},
    {"ChargeIdle", update_part_charge_glow, 0, 0, 0, 2, 100, 84},
    {"ChargeDying", update_part_charge_glow, 0, 0, 1, 3, 100, 84},
    {"PhaseGlowOwnerIdle", update_part_phase_glow, 0, 0, 0, 2, 0, 16},
    {"PhaseGlowOwnerBusy", update_part_phase_glow, 0, 1, 0, 2, 100, 84},
    {"BossGlowAtHundred", update_part_boss_glow, 0, 100, 0, 2, 0, 16},
    {"BossGlowBelowHundred", update_part_boss_glow, 0, 99, 0, 2, 100, 84},
    {"BossGlowLowFloor", update_part_boss_glow, 0, 0, 0, 2, 10, 0},
};

class InlineFade : public InlineParts, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(InlineFade, TheBlendMovesSixteenTowardItsTarget)
{
    const FadeCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner);
    // The start runs first because it writes the blend value. Setting the fields after it keeps
    // from as the value the fade starts out of.
    c.member(p);
    owner.spawn_value = c.spawn_value;
    owner.phase = c.owner_phase;
    p.phase = c.part_phase;
    p.state = c.state;
    p.blend_value = c.from;
    c.member(p);
    EXPECT_EQ(p.blend_value, c.to);
}

INSTANTIATE_TEST_SUITE_P(Table, InlineFade, ::testing::ValuesIn(fade_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InlineParts, TheGlowsArePlacedOnTheirOwnerFromStateTwoOn)
{
    // Each of these members places its part at 325 on the second call. The copy q, whose owner is
    // taken away after its start, stays at 0.
    for (PartMember m : {update_part_fading_glow, update_part_charge_glow, update_part_locked_glow,
                         update_part_boss_glow, update_part_bubble}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner);
        m(p);
        m(p);
        EXPECT_DOUBLE_EQ(p.x, owner_x + 5);
        EnemyPart& q = part_on(owner);
        m(q);
        q.owner = nullptr;
        m(q);
        EXPECT_DOUBLE_EQ(q.x, 0);
        // Both parts are freed before the next member is tried.
        reset_enemy_part(p);
        reset_enemy_part(q);
    }
}

TEST_F(InlineParts, ThePhaseGlowIsPlacedOnceAndStaysThere)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner);
    update_part_phase_glow(p);
    // The second call places the glow and sets its phase to 1. After that, moving the owner 40 to
    // the right does not move the glow.
    update_part_phase_glow(p);
    EXPECT_DOUBLE_EQ(p.x, owner_x + 5);
    EXPECT_EQ(p.phase, 1);
    owner.x += 40;
    update_part_phase_glow(p);
    EXPECT_DOUBLE_EQ(p.x, owner_x + 5);
    p.state = 3;
    p.frame = 2;
    p.age = 3;
    // Frame 2 at age 3 would step to 3 on this glow's beat of 3. In state 3 the cycle does not
    // run, so the frame stays at 2.
    update_part_phase_glow(p);
    EXPECT_EQ(p.frame, 2);   // only state 2 runs
}

TEST_F(InlineParts, TheBossGlowTakesTheOwnersFacingAndEndsInStateThree)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 255;
    EnemyPart& p = part_on(owner);
    update_part_boss_glow(p);
    update_part_boss_glow(p);
    EXPECT_EQ(p.facing, 255);
    // Facing 255 mirrors the offset, putting the glow at 320 - 5 = 315 instead of 325.
    EXPECT_DOUBLE_EQ(p.x, owner_x - 5);
    p.state = 3;
    update_part_boss_glow(p);
    EXPECT_EQ(p.state, 0);
}

TEST_F(InlineParts, TheLockedGlowFollowsTheOwnersAngleAndStepsFasterOnALaterSpawnValue)
{
    struct Case {
        int spawn_value;
        int age;
        int frame, after;
    } cases[] = {{1, 8, 3, 4}, {1, 4, 3, 3}, {2, 4, 3, 4}, {2, 2, 3, 3}, {1, 8, 7, 0}, {5, 4, 6, 7}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = 255;
        owner.angle = 300;
        owner.spawn_value = c.spawn_value;
        EnemyPart& p = part_on(owner);
        update_part_locked_glow(p);
        EXPECT_DOUBLE_EQ(p.angle, 0);   // the first update only starts it
        p.frame = c.frame;
        p.age = c.age;
        update_part_locked_glow(p);
        EXPECT_EQ(p.frame, c.after) << c.spawn_value << " " << c.age << " " << c.frame;
        EXPECT_EQ(p.facing, 255);
        // The glow takes the owner's angle of 300 from its second update on.
        EXPECT_DOUBLE_EQ(p.angle, 300);
        reset_enemy_part(p);
    }
}

TEST_F(InlineParts, TheBubbleBurstsOnceItsOwnerReachesPhaseTen)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner);
    update_part_bubble(p);
    p.angle = 40;
    owner.phase = 9;
    // Below phase 10 the bubble stays in state 2, and its angle of 40 is set back to 0.
    update_part_bubble(p);
    EXPECT_EQ(p.state, 2);
    EXPECT_DOUBLE_EQ(p.angle, 0);
    owner.phase = 10;
    // Reaching phase 10 only moves the bubble to state 3. The burst effect comes on the next call,
    // which also sets the frame to -1.
    update_part_bubble(p);
    EXPECT_EQ(p.state, 3);
    EXPECT_EQ(live_effects_of_kind(31), 0);
    update_part_bubble(p);
    EXPECT_EQ(p.state, part_destroyed);
    EXPECT_EQ(p.frame, -1);
    EXPECT_EQ(live_effects_of_kind(31), 1);
    // Exactly one kind-31 effect exists. The loop checks that it sits at the bubble's placed point
    // (325, 100).
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& f = effect_table[i];
        if (f.state == 0 || f.kind != 31) continue;
        EXPECT_DOUBLE_EQ(f.x, owner_x + 5);
        EXPECT_DOUBLE_EQ(f.y, owner_y);
        EXPECT_EQ(f.direction, 0);   // it bursts where it stands
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_GE(i, effect_layer_start[2]);   // the front layer
    }
    update_part_bubble(p);   // state 5: nothing more
    EXPECT_EQ(live_effects_of_kind(31), 1);
}

// The release hatch: placed, bobbed by 3, its release point kept; phase 1
// lets an escort out there and opens it; idle it closes a frame every third.
TEST_F(InlineParts, TheReleaseHatchLetsAnEscortOutAtItsReleasePoint)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 255;
    // Facing 255 mirrors x to 315.
    owner.heading_copy = 0;   // the bob: a = 256, so y gains 3 - 6 = -3
    EnemyPart& p = part_on(owner);
    update_part_release_hatch(p);
    p.hit_offset_y = 2;
    p.phase = 1;
    // Phase 1 places the hatch and records its release point in work_d. The release point's y is
    // the bobbed y plus hit_offset_y, so 97 + 2 = 99.
    update_part_release_hatch(p);
    EXPECT_NEAR(p.x, owner_x - 5, 1e-9);
    EXPECT_NEAR(p.y, owner_y - 3, 1e-9);
    EXPECT_NEAR(p.work_d[0], owner_x - 5, 1e-9);
    EXPECT_NEAR(p.work_d[1], owner_y - 3 + 2, 1e-9);
    EXPECT_EQ(p.phase, 2);
    EXPECT_EQ(p.frame, 0);
    int escorts = 0;
    // Enemy slots 800 to 959 are searched. The one escort found there stands at the release point
    // (315, 99).
    for (int s = 800; s < 960; ++s) {
        const Enemy& e = enemy_table[s];
        if (e.state == 0) continue;
        ++escorts;
        EXPECT_NEAR(e.x, owner_x - 5, 1e-9);
        EXPECT_NEAR(e.y, owner_y - 1, 1e-9);
        EXPECT_EQ(e.angle, 0);
        EXPECT_EQ(e.kind, 33);
        EXPECT_EQ(e.frame, owner.slot);   // its spawn flags name the mid-boss
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.cell_row, -1);
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        EXPECT_EQ(e.heading, 0);
        EXPECT_EQ(s, 800);   // the first slot of its band: no offset
    }
    EXPECT_EQ(escorts, 1);
    update_part_release_hatch(p);   // phase 2: no second escort, no closing
    EXPECT_EQ(p.frame, 0);
    p.state = 3;
    update_part_release_hatch(p);
    EXPECT_EQ(p.state, 0);
}

TEST_F(InlineParts, TheIdleReleaseHatchClosesAFrameEveryThirdUpToSeven)
{
    struct Case {
        short phase;
        int age, frame, after;
    } cases[] = {{0, 3, 0, 1}, {0, 4, 0, 0}, {0, 3, 6, 7}, {0, 3, 7, 7}, {2, 3, 0, 0}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner);
        update_part_release_hatch(p);
        p.phase = c.phase;
        p.frame = c.frame;
        p.age = c.age;
        update_part_release_hatch(p);
        EXPECT_EQ(p.frame, c.after) << c.phase << " " << c.age << " " << c.frame;
        reset_enemy_part(p);
    }
}

// Created on an owner in the air, the aiming piece snaps to its cone at
// once: the high end with a push toward its nose, the low end with a push
// from behind, the middle otherwise (each cone angle less 256: frame 0
// 382/462/542, frame 1 192/342/492).
TEST_F(InlineParts, TheConeGunSnapsIntoItsConeByFrame)
{
    struct Case {
        int frame;
        double vx;
        double angle;
    } cases[] = {{0, -1.0, 126}, {0, 0.0, 206}, {0, 1.0, 286}, {1, -1.0, 960}, {1, 0.0, 86}, {1, 1.0, 236}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = 0;
        owner.airborne = 1;
        owner.vx = c.vx;
        EnemyPart& p = part_on(owner, c.frame);
        update_part_cone_gun(p);
        EXPECT_DOUBLE_EQ(p.angle, c.angle) << c.frame << " " << c.vx;
        reset_enemy_part(p);
    }
}

// The area-4 mid-boss's aiming piece: its circles by frame, and its hits
// count on the mid-boss.
TEST_F(InlineParts, TheConeGunTakesItsCirclesByFrame)
{
    struct Case {
        int frame;
        short r[3], x[3], y[3];
    } cases[] = {{0, {8, 12, -1}, {0, 5, 0}, {0, 9, 0}}, {1, {8, 7, 5}, {0, 15, 31}, {0, 8, 18}}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner, c.frame);
        p.hit_x[0] = 4;
        p.hit_y[0] = 4;
        update_part_cone_gun(p);
        EXPECT_EQ(p.state, 2);
        // Both frames get the same rough radius, collision class and damage mode; only the circles
        // and angle differ.
        EXPECT_EQ(p.rough_radius, 64);
        EXPECT_EQ(p.collision_class, 2);
        EXPECT_EQ(p.damage_mode, 0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(p.hit_radius[i], c.r[i]) << c.frame << " " << i;
            EXPECT_EQ(p.hit_x[i], c.x[i]) << c.frame << " " << i;
            EXPECT_EQ(p.hit_y[i], c.y[i]) << c.frame << " " << i;
        }
        // frame 0 hangs at 462 - 256 on the ground
        if (c.frame == 0) {
            EXPECT_DOUBLE_EQ(p.angle, 206);
        } else {
            EXPECT_DOUBLE_EQ(p.angle, 86);
        }
        reset_enemy_part(p);
    }
    EnemyPart& orphan = part_on(live_enemy(owner_x, owner_y, 100));
    orphan.owner = nullptr;
    // Without an owner the first update does not run, so the piece stays in state 1.
    update_part_cone_gun(orphan);
    EXPECT_EQ(orphan.state, 1);
}

}  // namespace

namespace {

// Each row is a seed for the game's generator.
class BubbleDraws : public InlineParts, public ::testing::WithParamInterface<SeedRow> {};

// The bubble's burst turns its picture by one draw of 1024.
TEST_P(BubbleDraws, TheBurstDrawsItsPictureAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner);
    update_part_bubble(p);
    p.state = 3;
    // The game's generator and a RuntimeRand are seeded alike, so r.next() gives the draw the
    // burst is expected to take.
    sys_srand(GetParam().seed);
    RuntimeRand r{GetParam().seed};
    update_part_bubble(p);
    // The burst uses its single draw modulo 1024 as the effect's picture angle.
    int expected = r.next() % 1024;
    int n = 0;
    for (const Effect& f : effect_table) {
        if (f.state == 0 || f.kind != 31) continue;
        ++n;
        EXPECT_EQ(f.picture_angle, expected);
    }
    EXPECT_EQ(n, 1);
    // After its one draw r is passed with 0; the burst takes no draws beyond that one.
    expect_draws_taken(r, 0, "the burst");
}

INSTANTIATE_TEST_SUITE_P(Seeds, BubbleDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// seeds whose first draw is 1024 or more, so the modulus shows
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(SeedsWide, BubbleDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The cone gun's pieces past frame 1 hang at -1 - 256 (767) whatever the
// owner does: lo, mid and hi are the same.
TEST_F(InlineParts, TheConeGunsOuterPieceHangsStraight)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& root = part_on(owner, 0);
    update_part_cone_gun(root);
    // The outer piece sits at position 1 with the root as its parent, on frame 2, kind 35.
    int slot = spawn_enemy_part(1, 35, 0, 0, 0, &owner, &root, 2);
    EnemyPart& outer = enemy_part_table[slot];
    update_part_cone_gun(outer);
    // 767 is -257 wrapped into 0 to 1023. The interval starts at -2 on the ground, then moves up
    // by one on each airborne update, -1 and then 0, while the angle stays put.
    EXPECT_DOUBLE_EQ(outer.angle, 767);
    EXPECT_EQ(outer.interval, -2);
    owner.airborne = 1;
    update_part_cone_gun(outer);
    EXPECT_DOUBLE_EQ(outer.angle, 767);
    EXPECT_EQ(outer.interval, -1);
    update_part_cone_gun(outer);
    EXPECT_DOUBLE_EQ(outer.angle, 767);
    EXPECT_EQ(outer.interval, 0);
    // A velocity that moves the inner pieces along their cones leaves this piece at 767.
    owner.vx = -1.0;   // following: toward hi, still 767
    update_part_cone_gun(outer);
    EXPECT_DOUBLE_EQ(outer.angle, 767);
}

}  // namespace
