// The area walker's pieces (part kind 23, stage 1): its back leg starts the
// landing recovery, and its main gun's first attack is a burst of its own.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

class AreaWalkerParts : public OppositionTest {
protected:
    static EnemyPart& add_part(Enemy& owner, int frame)
    {
        int slot = spawn_enemy_part(0, 23, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }
};

// Only a back leg (brightness below 255) on an owner that has just landed
// (in the air last frame, not now) sets the recovery to 12.
struct LandingCase {
    const char* name;
    int frame, brightness;
    unsigned char airborne, was_airborne;
    short landing_pause;   // from 0
};

const LandingCase landing_cases[] = {
    {"BackHipJustLanded", 0, 192, 0, 1, 12},
    {"BackFootJustLanded", 2, 192, 0, 1, 12},
    {"BackHipStillInTheAir", 0, 192, 1, 1, 0},
    {"BackHipJustJumped", 0, 192, 1, 0, 0},
    {"BackHipOnTheGround", 0, 192, 0, 0, 0},
    {"FrontHipJustLanded", 0, 255, 0, 1, 0},
};

class AreaWalkerLanding : public AreaWalkerParts, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(AreaWalkerLanding, OnlyABackLegStartsTheRecoveryOnLanding)
{
    const LandingCase& c = GetParam();
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    EnemyPart& leg = add_part(owner, c.frame);
    leg.brightness = static_cast<unsigned char>(c.brightness);
    update_enemy_part(leg, 0);
    ASSERT_EQ(leg.state, 2);
    owner.landing_pause = 0;
    owner.airborne = c.airborne;
    owner.was_airborne = c.was_airborne;
    update_enemy_part(leg, 0);
    EXPECT_EQ(owner.landing_pause, c.landing_pause);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaWalkerLanding, ::testing::ValuesIn(landing_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// With its timer run out and no hold, the main gun (frame 4) starts its own
// burst: phase 1 on the trigger, 2 after that frame's burst step.
TEST_F(AreaWalkerParts, MainGunsFirstAttackIsItsOwnBurst)
{
    Enemy& owner = live_enemy(player.player_x + 120, player.player_y - 40, 100);
    owner.facing = 0;
    EnemyPart& gun = add_part(owner, 4);
    player.destroyed_timer = 1;   // held through the first update
    update_enemy_part(gun, 0);
    ASSERT_EQ(gun.state, 2);
    ASSERT_EQ(gun.phase, 0);
    player.destroyed_timer = 0;
    gun.countdown = gun.interval;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.counter, 0);
}

// Set up: every leg piece takes rough radius 32 and its stepping angle from
// the integer part of its angle; the hip (frame 0) its bone lengths 12 and
// 13 and cleared work doubles; a lower bone (frame 1) its parent's first
// bone length as its offset and cleared work doubles; the foot (frame 2)
// angle 0.
TEST_F(AreaWalkerParts, LegPiecesStartWithTheirBones)
{
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = 0;
    int hip_slot = spawn_enemy_part(0, 23, 0, 0, 300.7, &owner, nullptr, 0);
    EnemyPart& hip = enemy_part_table[hip_slot];
    for (double& d : hip.work_d) d = 5;
    hip.rough_radius = 1;
    update_enemy_part(hip, 0);
    EXPECT_EQ(hip.state, 2);
    EXPECT_DOUBLE_EQ(hip.rough_radius, 32);
    EXPECT_EQ(hip.pose_angle, 300);
    EXPECT_EQ(hip.interval, 12);
    EXPECT_EQ(hip.counter, 13);
    for (double d : hip.work_d) EXPECT_DOUBLE_EQ(d, 0);
    int bone_slot = spawn_enemy_part(1, 23, 0, 0, 0, &owner, &hip, 1);
    EnemyPart& bone = enemy_part_table[bone_slot];
    for (double& d : bone.work_d) d = 5;
    update_enemy_part(bone, 0);
    EXPECT_EQ(bone.state, 2);
    EXPECT_DOUBLE_EQ(bone.offset_y, 12);
    for (double d : bone.work_d) EXPECT_DOUBLE_EQ(d, 0);
    int foot_slot = spawn_enemy_part(2, 23, 0, 0, 200.2, &owner, nullptr, 2);
    EnemyPart& foot = enemy_part_table[foot_slot];
    update_enemy_part(foot, 0);
    EXPECT_EQ(foot.state, 2);
    EXPECT_EQ(foot.pose_angle, 200);
    EXPECT_DOUBLE_EQ(foot.angle, 0);
    for (EnemyPart* p : {&hip, &bone, &foot}) {
        p->state = 3;
        update_enemy_part(*p, 0);
        EXPECT_EQ(p->state, 0);
    }
}

struct BackFootCase {
    const char* name;
    double pose;            // the foot's stepping angle (from its angle at the start)
    short landing_pause;
    short facing;
    short hit_y_offset;     // trunc |8 cos pose| + landing pause / 3; 0 while turning
};

const BackFootCase back_foot_cases[] = {
    {"Level", 0, 12, 0, 12},
    {"Down", 256, 12, 0, 4},
    {"HalfDown", 128, 0, 0, 5},    // 8 cos 45 degrees = 5.66
    {"LevelNoPause", 0, 0, 255, 8},
    {"Turning", 0, 12, 100, 0},
};

class AreaWalkerBackFoot : public AreaWalkerParts, public ::testing::WithParamInterface<BackFootCase> {};

// A back foot standing still sets its owner's hit offset from its stepping
// angle and the landing pause, and hands the owner its stepping angle.
TEST_P(AreaWalkerBackFoot, SetsTheOwnersHitOffsetAndHeading)
{
    const BackFootCase& c = GetParam();
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    owner.facing = c.facing;
    int slot = spawn_enemy_part(0, 23, 0, 0, c.pose, &owner, nullptr, 2);
    EnemyPart& foot = enemy_part_table[slot];
    foot.brightness = 192;
    owner.landing_pause = c.landing_pause;
    owner.hit_y_offset = 77;
    update_enemy_part(foot, 0);
    EXPECT_EQ(foot.pose_angle, static_cast<short>(c.pose));
    EXPECT_EQ(owner.hit_y_offset, c.hit_y_offset);
    EXPECT_EQ(owner.heading_copy, static_cast<short>(c.pose));
}

INSTANTIATE_TEST_SUITE_P(Table, AreaWalkerBackFoot, ::testing::ValuesIn(back_foot_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A front foot (brightness 255) leaves the owner's hit offset alone.
TEST_F(AreaWalkerParts, FrontFootLeavesTheOwnersHitOffset)
{
    player.destroyed_timer = 1;
    Enemy& owner = live_enemy(320, 100, 100);
    int slot = spawn_enemy_part(0, 23, 0, 0, 0, &owner, nullptr, 2);
    EnemyPart& foot = enemy_part_table[slot];
    owner.landing_pause = 12;
    owner.hit_y_offset = 77;
    update_enemy_part(foot, 0);
    EXPECT_EQ(owner.hit_y_offset, 77);
}

}  // namespace
