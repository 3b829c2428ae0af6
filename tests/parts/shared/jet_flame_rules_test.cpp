// The jet flame's rules frame by frame, calling its member directly (the
// driver's age count is set by hand): its first-update values, the jump
// flame's burn and fade, and the thruster's start, ranges and swing.
#include <gtest/gtest.h>

#include <string>

#include "core/world/blend_codes.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

class JetFlameRules : public OppositionTest {
protected:
    // Spawns kind 14 at index 0 and enters it as the owner's one list-1 part, returning it before
    // any update. The first-frame value picks jump flame (0 or more) or thruster (negative) and
    // the size.
    static EnemyPart& add_flame(Enemy& owner, int first_frame, double angle = 0)
    {
        int slot = spawn_enemy_part(0, 14, 0, 0, angle, &owner, nullptr, first_frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }
};

struct SetUpCase {
    const char* name;
    int value;
    double depth;
    // A jump flame keeps its value as its size. A thruster takes its magnitude with the
    // ten-thousands dropped, so -10080 gives 80 and -10000 gives 0.
    double scale_percent;
    short blend_value;
};

// Depth up to 1.99 keeps the full 255; from 2 the blend falls, to 191 at 2, 18 at 4.7 and 16 at 5.
const SetUpCase set_up_cases[] = {
    {"JumpFlame", 90, 1.0, 90, 255},
    {"Thruster", -80, 1.0, 80, 255},
    {"ThrusterOfMinusTenThousand", -10000, 1.0, 0, 255},
    {"ThrusterJustAboveMinusTenThousand", -9999, 1.0, 9999, 255},
    {"BigThruster", -10080, 1.0, 80, 255},
    {"AtDepthJustBelowTwo", 90, 1.99, 90, 255},
    {"AtDepthTwo", 90, 2.0, 90, 191},
    {"AtDepthFourPointSeven", 90, 4.7, 90, 18},
    {"AtDepthFive", 90, 5.0, 90, 16},
};

class JetFlameSetUp : public JetFlameRules, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(JetFlameSetUp, FirstUpdateTakesItsSizeAndModeFromTheFirstFrame)
{
    const SetUpCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.depth = c.depth;
    // The creation angle 1030 wraps past a full turn of 1024 to the 6 checked below.
    EnemyPart& f = add_flame(owner, c.value, 1030);
    f.work_d[0] = 5;
    update_part_k14(f);
    EXPECT_EQ(f.state, 2);
    EXPECT_EQ(f.rough_radius, 48);
    EXPECT_EQ(f.blend_mode, blend_additive);
    EXPECT_EQ(f.blend_value, c.blend_value);
    EXPECT_EQ(f.counter, c.value);
    EXPECT_EQ(f.work_d[2], c.value);
    // Each flame starts hidden. Its range 8 to 10 sits in interval and work_i[0], and its step of
    // 1 in work_i[1].
    EXPECT_EQ(f.frame, -1);
    EXPECT_EQ(f.work_d[0], 0);
    EXPECT_DOUBLE_EQ(f.scale_percent, c.scale_percent);
    EXPECT_DOUBLE_EQ(f.angle, 6);
    EXPECT_DOUBLE_EQ(f.work_d[1], 6);
    EXPECT_EQ(f.interval, 8);
    EXPECT_EQ(f.work_i[0], 10);
    EXPECT_EQ(f.work_i[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Table, JetFlameSetUp, ::testing::ValuesIn(set_up_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetFlameRules, AFlameWithoutAnOwnerStaysAsItIs)
{
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& f = add_flame(owner, 20);
    // The first update runs with the owner, then the owner is removed; the second leaves frame, x
    // and state as they were.
    update_part_k14(f);
    f.owner = nullptr;
    f.frame = 3;
    f.x = 7;
    update_part_k14(f);
    EXPECT_EQ(f.frame, 3);
    EXPECT_EQ(f.x, 7);
    EXPECT_EQ(f.state, 2);
}

TEST_F(JetFlameRules, InAnyOtherStateItDoesNothing)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.airborne = 1;
    EnemyPart& f = add_flame(owner, -5);
    update_part_k14(f);
    f.state = 4;
    update_part_k14(f);
    EXPECT_EQ(f.frame, -1);   // a live thruster would start at 6
    f.state = 3;
    update_part_k14(f);
    EXPECT_EQ(f.state, 0);
}

// The jump flame (value 0 or more): interval 1 in the air, the owner's vy in
// the first work double, the rest angle mirrored while the owner faces 255.
struct JumpCase {
    const char* name;
    int value;
    short facing;
    uint8_t airborne;
    double vy;
    // This is work_i[1], which is 1 after the first update. 100 lights the flame on the ground
    // with vy 0, where 1 leaves it hidden.
    int forced;
    int frame_before;
    // Frames change only on ages divisible by 4: 4 and 8 step, 5 and 6 do not.
    int age;
    int frame_after;
    // Either the creation angle 100, or 512 - 100 = 412 once the owner's facing reaches 128.
    double angle;
};

// Rising means vy below -1.6 in the air: -1.61 lights frame 0 from hidden, -1.6 does not. Burning
// flips between 2 and 3. Without a rise the frame counts up to 5 and then hides at -1.
const JumpCase jump_cases[] = {
    {"SizeZeroIsAJumpFlame", 0, 0, 1, -2.0, 1, -1, 4, 0, 100},
    {"RisingFasterThanTheEdgeLights", 20, 0, 1, -1.61, 1, -1, 4, 0, 100},
    {"RisingAtTheEdgeDoesNot", 20, 0, 1, -1.6, 1, -1, 4, -1, 100},
    {"OnTheGroundDoesNot", 20, 0, 0, -2.0, 1, -1, 4, -1, 100},
    {"ForcedOnTheGround", 20, 0, 0, 0.0, 100, -1, 8, 0, 100},
    {"BurningStepsOnlyOnEveryFourthFrame", 20, 0, 1, -2.0, 1, 1, 5, 1, 100},
    {"BurningFromThreeBackToTwo", 20, 0, 1, -2.0, 1, 3, 4, 2, 100},
    {"BurningFromTwoToThree", 20, 0, 1, -2.0, 1, 2, 4, 3, 100},
    {"FadingGoesOn", 20, 0, 1, 0.0, 1, 3, 4, 4, 100},
    {"FadingFromFiveHides", 20, 0, 1, 0.0, 1, 5, 4, -1, 100},
    {"FadingFromFourToFive", 20, 0, 1, 0.0, 1, 4, 4, 5, 100},
    {"FadingFromZeroToOne", 20, 0, 1, 0.0, 1, 0, 4, 1, 100},
    {"FadingWaitsForTheFourthFrame", 20, 0, 1, 0.0, 1, 4, 6, 4, 100},
    {"HiddenStaysHidden", 20, 0, 1, 0.0, 1, -1, 4, -1, 100},
    {"MirroredFacingRight", 20, 255, 1, 0.0, 1, -1, 4, -1, 412},
    {"MirroredPastHalfTurn", 20, 128, 1, 0.0, 1, -1, 4, -1, 412},
    {"NotMirroredAtHalfTurn", 20, 127, 1, 0.0, 1, -1, 4, -1, 100},
};

class JumpFlame : public JetFlameRules, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpFlame, BurnsWhileTheOwnerRisesAndFadesOtherwise)
{
    const JumpCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    EnemyPart& f = add_flame(owner, c.value, 100);
    // The case's owner values are set after this update, so only the second one reads them.
    update_part_k14(f);
    owner.facing = c.facing;
    owner.airborne = c.airborne;
    owner.vy = c.vy;
    f.work_i[1] = c.forced;
    f.frame = c.frame_before;
    f.age = c.age;
    update_part_k14(f);
    EXPECT_EQ(f.frame, c.frame_after);
    EXPECT_DOUBLE_EQ(f.angle, c.angle);
    EXPECT_EQ(f.interval, c.airborne ? 1 : 0);
    EXPECT_DOUBLE_EQ(f.work_d[0], c.vy);
    EXPECT_DOUBLE_EQ(f.x, 320);
}

INSTANTIATE_TEST_SUITE_P(Table, JumpFlame, ::testing::ValuesIn(jump_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetFlameRules, AThrusterHidesWhileItsOwnerTurnsOrStands)
{
    // Only facings of exactly 0 or 255 with the owner in the air start the thruster at frame 6. 1,
    // 254 or standing keep it at -1.
    struct Case {
        short facing;
        uint8_t airborne;
        int frame;
    } cases[] = {{0, 1, 6}, {255, 1, 6}, {1, 1, -1}, {254, 1, -1}, {0, 0, -1}, {255, 0, -1}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        EnemyPart& f = add_flame(owner, -50);
        update_part_k14(f);
        owner.facing = c.facing;
        owner.airborne = c.airborne;
        f.age = 9;
        update_part_k14(f);
        EXPECT_EQ(f.frame, c.frame) << c.facing << " " << int(c.airborne);
        if (c.frame == 6) {
            EXPECT_EQ(f.age, 0);   // the start resets the age
        }
        reset_enemy_part(f);
    }
}

// A small thruster on its own follows the owner's angle; its range follows
// the owner's move speed unless it points more than 256 off the direction
// against the owner's motion.
struct SmallThrusterCase {
    const char* name;
    short owner_facing;
    // Read as the move speed. Up to 2 gives range 9-11, above 2 up to 3 gives 10-12, and above 3
    // gives 11-13.
    double move_speed;
    // More than 256 off 0 either way (257, or 767) drops the range to 9-11 whatever the speed.
    double previous_angle;
    int low, high;
    double angle;
};

// Facing 0 gives the owner's 30 plus the creation angle 10, so 40. Facing 255 mirrors the creation
// angle to 512 - 10 = 502 and adds 30, so 532.
const SmallThrusterCase small_cases[] = {
    {"SlowAtTwo", 0, 2.0, 0, 9, 11, 40},
    {"JustAboveTwo", 0, 2.01, 0, 10, 12, 40},
    {"AtThree", 0, 3.0, 0, 10, 12, 40},
    {"JustAboveThree", 0, 3.01, 0, 11, 13, 40},
    {"OffByTheEdge", 0, 5.0, 256, 11, 13, 40},
    {"OffPastTheEdge", 0, 5.0, 257, 9, 11, 40},
    {"OffPastTheEdgeTheOtherWay", 0, 5.0, 767, 9, 11, 40},
    {"FacingRightMirrors", 255, 5.0, 0, 11, 13, 532},
};

class SmallThruster : public JetFlameRules, public ::testing::WithParamInterface<SmallThrusterCase> {};

TEST_P(SmallThruster, TakesTheRangeOfTheOwnersMoveSpeed)
{
    const SmallThrusterCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.owner_facing;
    owner.airborne = 1;
    owner.vx = -1;   // moving left: the direction against the motion is 0
    owner.vy = 0;
    owner.angle = 30;
    owner.work_d4 = c.move_speed;
    EnemyPart& f = add_flame(owner, -50, 10);
    update_part_k14(f);
    // Frame 10 lies inside every range here, and age 1 keeps the swing from moving it.
    f.frame = 10;
    f.angle = c.previous_angle;
    f.age = 1;
    update_part_k14(f);
    EXPECT_EQ(f.interval, c.low);
    EXPECT_EQ(f.work_i[0], c.high);
    EXPECT_DOUBLE_EQ(f.angle, c.angle);
    EXPECT_EQ(f.frame, 10);   // steps only when the age is a multiple of 4
}

INSTANTIATE_TEST_SUITE_P(Table, SmallThruster, ::testing::ValuesIn(small_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The swing: on ages above 0 divisible by 4 the frame moves by the step; at
// the high end or past it the step turns down, at the low end or below it up.
struct SwingCase {
    int age;
    int frame, step;
    int frame_after, step_after;
};

// The frame moves first and the ends are checked after. 10 + 1 reaches the high end 11 and turns
// the step to -1; 10 - 1 reaches 9 and turns it to 1. The frame is not held inside the range, so
// 12 goes to 13 and 8 to 7.
const SwingCase swing_cases[] = {
    {4, 9, 1, 10, 1},  {4, 10, 1, 11, -1}, {4, 12, 1, 13, -1}, {4, 11, -1, 10, -1},
    {4, 10, -1, 9, 1}, {4, 8, -1, 7, 1},   {0, 9, 1, 9, 1},     {5, 9, 1, 9, 1},
    {8, 6, 1, 7, 1},
};

TEST_F(JetFlameRules, TheThrusterFrameSwingsInsideItsRange)
{
    for (const SwingCase& c : swing_cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = 0;
        owner.airborne = 1;
        owner.vx = -1;
        owner.work_d4 = 0;   // range 9-11
        EnemyPart& f = add_flame(owner, -50);
        update_part_k14(f);
        f.frame = c.frame;
        f.work_i[1] = c.step;
        f.age = c.age;
        update_part_k14(f);
        EXPECT_EQ(f.frame, c.frame_after) << c.age << " " << c.frame << " " << c.step;
        EXPECT_EQ(f.work_i[1], c.step_after) << c.age << " " << c.frame << " " << c.step;
        reset_enemy_part(f);
    }
}

TEST_F(JetFlameRules, AThrusterOnAParentTakesTheParentsFacingAndPointsDownOnItsSteps)
{
    // On step ages the parent's facing sets the angle: 128 for facing 0, mirrored to 512 - 128 =
    // 384 for 255. At age 3 both frame 11 and angle 77 stay; facing 100 hides the flame and leaves
    // the angle.
    struct Case {
        short parent_facing;
        int age;
        int frame_after;
        double angle;
        int hidden;
    } cases[] = {{0, 4, 12, 128, 0}, {255, 4, 12, 384, 0}, {0, 3, 11, 77, 0}, {100, 4, -1, 77, 1}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(320, 100, 100);
        owner.facing = 0;
        owner.airborne = 1;
        int ps = spawn_enemy_part(1, 1, 0, 0, 0, &owner, nullptr, 0);
        EnemyPart& parent = enemy_part_table[ps];
        parent.state = 2;
        parent.facing = c.parent_facing;
        parent.x = 300;
        parent.y = 90;
        int slot = spawn_enemy_part(0, 14, 0, 0, 0, &owner, &parent, -50);
        EnemyPart& f = enemy_part_table[slot];
        update_part_k14(f);
        f.frame = 11;
        f.angle = 77;
        f.age = c.age;
        update_part_k14(f);
        EXPECT_EQ(f.frame, c.frame_after) << c.parent_facing << " " << c.age;
        EXPECT_DOUBLE_EQ(f.angle, c.angle) << c.parent_facing << " " << c.age;
        if (!c.hidden) {
            // With a parent the range is 11-13, so frame 11 plus the step gives 12.
            EXPECT_EQ(f.interval, 11);
            EXPECT_EQ(f.work_i[0], 13);
            EXPECT_DOUBLE_EQ(f.x, 300);
        }
        reset_enemy_part(f);
        reset_enemy_part(parent);
    }
}

// Below -1000, the range reads the flame's own facing and angle: pushed
// against the nose (angle 224 or less, or 800 or more, moving left) or from
// behind (288-736, moving right) while facing 0 or less than 128.
struct BigCase {
    const char* name;
    short facing;
    double angle;
    // Owner speed faster than 0.8 either way gives 11-13, 0.5 or 0.8 gives 10-12, and 0.4 gives
    // 9-11.
    double vx;
    int low, high;
};

const BigCase big_cases[] = {
    {"LeftNoseAt224", 0, 224, -0.9, 11, 13},
    {"LeftPast224", 0, 225, -0.9, 9, 11},
    {"LeftNoseAt800", 0, 800, -0.9, 11, 13},
    {"LeftBefore800", 0, 799, -0.9, 9, 11},
    {"LeftTailAt288", 0, 288, 0.9, 11, 13},
    {"LeftBefore288", 0, 287, 0.9, 9, 11},
    {"LeftTailAt736", 0, 736, 0.9, 11, 13},
    {"LeftPast736", 0, 737, 0.9, 9, 11},
    {"LeftNoseGently", 0, 0, -0.5, 10, 12},
    {"LeftNoseAtTheGentleEdge", 0, 0, -0.4, 9, 11},
    {"LeftNoseAtTheHardEdge", 0, 0, -0.8, 10, 12},
    {"HalfTurnCountsAsLeft", 127, 0, -0.9, 11, 13},
    {"RightPushedAtTheHardEdge", 255, 0, 0.8, 10, 12},
    {"RightBackedGently", 255, 0, -0.5, 10, 12},
    {"TurningIsNeither", 128, 0, -0.9, 9, 11},
};

class BigThruster : public JetFlameRules, public ::testing::WithParamInterface<BigCase> {};

TEST_P(BigThruster, TakesItsRangeFromItsPush)
{
    const BigCase& c = GetParam();
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    owner.airborne = 1;
    owner.vx = c.vx;
    EnemyPart& f = add_flame(owner, -1100);
    update_part_k14(f);
    // Set after the first update, so the second update's range reads these.
    f.facing = c.facing;
    f.angle = c.angle;
    f.frame = 10;
    f.age = 1;
    update_part_k14(f);
    EXPECT_EQ(f.interval, c.low);
    EXPECT_EQ(f.work_i[0], c.high);
}

INSTANTIATE_TEST_SUITE_P(Table, BigThruster, ::testing::ValuesIn(big_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetFlameRules, MinusOneThousandIsStillASmallThruster)
{
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    owner.airborne = 1;
    owner.vx = -1;
    owner.work_d4 = 5;
    owner.angle = 30;
    // -1000 is not below -1000, so the flame follows the owner's 30 plus its creation angle 10. A
    // move speed of 5 gives range 11-13.
    EnemyPart& f = add_flame(owner, -1000, 10);
    update_part_k14(f);
    f.facing = 0;
    f.frame = 10;
    f.age = 1;
    update_part_k14(f);
    EXPECT_DOUBLE_EQ(f.angle, 40);   // follows the owner: a small thruster
    EXPECT_EQ(f.interval, 11);
}

}  // namespace
