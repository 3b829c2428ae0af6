// The twelve robots' stats, the run's checkpoints and the continuation rule,
// the robot set-up when it enters play, and the party rules.
#include <gtest/gtest.h>

#include <cstring>

#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/robots.h"
#include "support/world_fixture.h"

namespace {

// Expected stats for one robot after init_robot_stats. base_speed is compared exactly, so the
// table writes it as a hexadecimal floating literal.
struct StatRow {
    int robot;
    int max_hp;
    double base_speed;   // bit for bit
    int max_energy;
    int sound_class;
    int omega_base, omega_per_level;
};

// Max HP: hp stat x 172, 215 or 258 / 100 by weight. Speed: stat x
// 2.640000104904175 / 100 (light), x 2.5200001001358032 / 100 (medium), and
// float(stat) x 2.4f / 100.0f (heavy), robot 0 then x 1.1. Energy: 15000 +
// (51 - hp) x 2500 / 206 + (60 - speed stat) x 5000 / 40, robot 0 13500 and
// robot 11 15000 by override. The hex speeds are those products in IEEE
// double (and single for robots 7 and 9).
constexpr StatRow stat_rows[] = {
    {0, 176, 0x1.0a1cacb99999ap+1, 13500, 1, 12, 4},
    {1, 161, 0x1.f73191147ae14p+0, 11416, 1, 5, 1},
    {2, 139, 0x1.c395823333333p+0, 12683, 1, 5, 1},
    {3, 122, 0x1.a353f8e666666p+0, 13514, 1, 5, 1},
    {4, 139, 0x1.e3d70b8000000p+0, 12058, 1, 8, 2},
    {5, 113, 0x1.224dd3b333333p+1, 10498, 1, 1, 1},
    {6, 82, 0x1.0793de47ae148p+1, 12374, 2, 6, 2},
    {7, 206, 0x1.ae147a0000000p+0, 11869, 0, 2, 1},
    {8, 103, 0x1.1bda51d70a3d7p+1, 11369, 2, 10, 3},
    {9, 258, 0x1.ba5e360000000p+0, 10988, 0, 3, 1},
    {10, 172, 0x1.e3d70b8000000p+0, 11657, 1, 7, 2},
    {11, 150, 0x1.bd2200570a3d7p+0, 15000, 1, 6, 2},
};

}  // namespace

// Worked case, robot 9: max HP 258 = 100 x 258 / 100. Energy is 15000 + (51 - 258) x 2500 / 206
// (truncated to -2512) + (60 - 72) x 5000 / 40 (-1500), which gives 10988.
TEST(RobotStats, EveryRobotHasTheStatsItsFormulasGive)
{
    init_robot_stats();
    for (const StatRow& row : stat_rows) {
        SCOPED_TRACE(row.robot);
        EXPECT_EQ(robot_max_hp[row.robot], row.max_hp);
        EXPECT_EQ(robot_base_speed[row.robot], row.base_speed);
        EXPECT_EQ(robot_max_energy[row.robot], row.max_energy);
        EXPECT_EQ(robot_sound_class[row.robot], row.sound_class);
        EXPECT_EQ(omega_charges_base[row.robot], row.omega_base);
        EXPECT_EQ(omega_charges_per_level[row.robot], row.omega_per_level);
    }
    // the heavy robots' single-precision speed is not the double-precision one
    EXPECT_NE(robot_base_speed[7], 70 * 2.4 / 100);
}

TEST(RobotStats, AnUnknownWeightTypeLeavesHitPointsAndSpeedAlone)
{
    init_robot_stats();
    // Arguments are robot, weight type, hp stat and speed stat. Weight 4 is outside 1..3, so HP
    // and speed keep robot 3's values from init_robot_stats, while energy is recomputed from the
    // kept 122 HP and speed stat 90.
    set_robot_stats(3, 4, 90, 60);
    EXPECT_EQ(robot_max_hp[3], 122);
    EXPECT_EQ(robot_base_speed[3], 0x1.a353f8e666666p+0);
    // 15000 + (51 - 122) x 2500 / 206 + 0 = 15000 - 861
    EXPECT_EQ(robot_max_energy[3], 14139);
    // Robot 3's stats are restored so the changed values do not leak through the global tables
    // into later tests.
    init_robot_stats();
}

// The energy formula's result is held within 5000..15000.
TEST(RobotStats, TheMaximumEnergyIsHeldWithin5000And15000)
{
    // Weight 1, 2 or 3 picks the HP factor 172, 215 or 258 (10 x 172 / 100 = 17), and the sound
    // class comes out as 3 - weight. The first case's 21662 is clipped to 15000, and the second
    // case's -8143 is raised to 5000.
    struct Case {
        int weight, hp_stat, speed_stat;
        int max_hp, max_energy;
    } cases[] = {
        // 15000 + 34 x 2500 / 206 (412) + 50 x 5000 / 40 (6250) = 21662
        {1, 10, 10, 17, 15000},
        // 15000 - 465 x 2500 / 206 (5643) - 140 x 5000 / 40 (17500) = -8143
        {3, 200, 200, 516, 5000},
        // 15000 - 56 x 2500 / 206 (679) = 14321
        {2, 50, 60, 107, 14321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight << " " << c.hp_stat << " " << c.speed_stat);
        set_robot_stats(3, c.weight, c.hp_stat, c.speed_stat);
        EXPECT_EQ(robot_max_hp[3], c.max_hp);
        EXPECT_EQ(robot_max_energy[3], c.max_energy);
        EXPECT_EQ(robot_sound_class[3], 3 - c.weight);
    }
    init_robot_stats();
}

class RunStateTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        init_robot_stats();
        // Checkpoints are zeroed for each test, so slots left by an earlier test cannot satisfy a
        // restore or area-slot check.
        std::memset(checkpoints, 0, sizeof checkpoints);
    }
};

TEST_F(RunStateTest, ResetStartsANewRunAndKeepsTheParty)
{
    run.score = 500;
    run.omega_use_count = 100;
    run.robot_hp[4] = 9;
    run.party_size = 2;
    run.party[1] = 7;
    run.robots_remaining = 2;
    run.current_robot = 7;
    stage_id = 6;
    run.turn_count = 12;
    run.switch_count = 3;
    run.upgrade_level[2] = 4;
    run.omega_charges[5][1] = 6;
    // reset_run_state(0) clears progress (score, counters, upgrades, omega charges, hit points and
    // stage_id) and seeds the random number with 1. It keeps party, party_size and
    // robots_remaining, and leaves weapon slots 0 and -1.
    reset_run_state(0);
    EXPECT_EQ(run.score, 0);
    EXPECT_EQ(run.turn_count, 0);
    EXPECT_EQ(run.omega_use_count, 0);
    EXPECT_EQ(run.switch_count, 0);
    EXPECT_EQ(run.upgrade_level[2], 0);
    EXPECT_EQ(run.omega_charges[5][1], 0);
    EXPECT_EQ(run.robot_hp[4], 0);
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_EQ(run.random_seed, 1);
    EXPECT_EQ(run.party_size, 2);
    EXPECT_EQ(run.party[1], 7);
    EXPECT_EQ(run.robots_remaining, 2);
    EXPECT_EQ(stage_id, 0);
    EXPECT_EQ(player.weapon_type[0], 0);
    EXPECT_EQ(player.weapon_type[1], -1);
}

TEST_F(RunStateTest, ResetStoresTheAreaSlotOnlyAtAnAreasFirstStage)
{
    struct Case {
        short stage;
        bool area_slot;
    };
    // With argument 1 the stage is kept and always written to checkpoint 1. Checkpoint 0 is
    // written only for stages 5, 201, 211 and 29, so 6 and 202 leave the -7 marker in place.
    const Case cases[] = {{5, true}, {6, false}, {201, true}, {211, true}, {202, false}, {29, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        checkpoints[0].stage_id = checkpoints[1].stage_id = -7;
        stage_id = c.stage;
        reset_run_state(1);
        EXPECT_EQ(stage_id, c.stage);
        EXPECT_EQ(checkpoints[0].stage_id, c.area_slot ? c.stage : -7);
        EXPECT_EQ(checkpoints[1].stage_id, c.stage);
    }
}

TEST_F(RunStateTest, RestoreBringsBackTheChosenSlotWithItsStage)
{
    stage_id = 5;
    run.score = 100;
    run.omega_use_count = 100;
    run.robot_hp[2] = 50;
    // Two distinct snapshots are stored. The state is then changed to stage 8, so each restore
    // must bring back every value itself.
    save_checkpoint(0);
    stage_id = 7;
    run.score = 300;
    run.omega_use_count = 41;
    run.robot_hp[2] = 20;
    save_checkpoint(1);
    stage_id = 8;
    run.score = 999;
    run.omega_use_count = 3;
    run.robot_hp[2] = 0;

    // The slots are crossed: restore_checkpoint(0) returns what save_checkpoint(1) stored, and
    // restore_checkpoint(1) returns save_checkpoint(0)'s.
    restore_checkpoint(0);
    EXPECT_EQ(stage_id, 7);
    EXPECT_EQ(run.score, 300);
    EXPECT_EQ(run.omega_use_count, 41);
    EXPECT_EQ(run.robot_hp[2], 20);
    restore_checkpoint(1);
    EXPECT_EQ(stage_id, 5);
    EXPECT_EQ(run.score, 100);
    EXPECT_EQ(run.omega_use_count, 100);
    EXPECT_EQ(run.robot_hp[2], 50);
}

TEST_F(RunStateTest, TheRunGoesOnOnlyWhereThePartsRulesSay)
{
    struct Case {
        int robots_remaining;
        int stage;
        int any_robot_hp;   // hit points of robot 10 (outside the party)
        bool expected;
    };
    // With a robot remaining, the run always continues. With none left, stages 24, 25, 30 and 206
    // continue regardless, 8 and 204 continue only if some robot has hit points, and 7 and 203 do
    // not continue even then.
    const Case cases[] = {
        {1, 7, 0, true},  {0, 24, 0, true}, {0, 25, 0, true}, {0, 30, 0, true}, {0, 206, 0, true},
        {0, 8, 5, true},  {0, 8, 0, false}, {0, 7, 5, false}, {0, 204, 5, true}, {0, 204, 0, false},
        {0, 203, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.robots_remaining << " " << c.stage << " " << c.any_robot_hp);
        // Hit points are cleared first, so robot 10 is the only robot that can have any.
        std::memset(run.robot_hp, 0, sizeof run.robot_hp);
        run.robot_hp[10] = c.any_robot_hp;
        run.robots_remaining = c.robots_remaining;
        EXPECT_EQ(check_run_can_continue(c.stage), c.expected);
    }
    // a negative stage asks about the current one
    run.robots_remaining = 0;
    run.robot_hp[10] = 3;
    stage_id = 12;
    // A stage of -1 is resolved through stage_id. With a robot alive, 12 continues and 11 does
    // not.
    EXPECT_TRUE(check_run_can_continue(-1));
    stage_id = 11;
    EXPECT_FALSE(check_run_can_continue(-1));
}

TEST_F(RunStateTest, EachRobotEntersWithItsOwnGeometry)
{
    struct Case {
        int robot;
        // Light robots 6 and 8 share the cull-16 body, wheel and flame values, heavy robots 7 and
        // 9 share the cull-32 values, and the rest use cull 24. Only robot 9 has a nonzero pivot x
        // (-15), and only 6 and 8 have a pivot y (4).
        short pilot, radius, offset_x, offset_y, omega_limit, cull, half_width, top, bottom, wheel_spacing,
            wheel_y, flame_y, pivot_x, pivot_y;
    };
    const Case cases[] = {
        {0, 0, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},   {3, 5, 9, 4, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
        {4, 1, 7, 1, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},   {5, 2, 9, 2, 3, 1, 24, 8, 3, 15, 9, 11, 4, 0, 0},
        {6, 0, 6, 0, 4, 2, 16, 6, 2, 12, 6, 8, 4, 0, 4},    {7, 5, 15, 1, 4, 1, 32, 16, 9, 24, 16, 17, 6, 0, 0},
        {9, 3, 14, 1, 5, 0, 32, 16, 9, 24, 16, 17, 6, -15, 0}, {10, 1, 8, -1, 5, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
        {1, 4, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},   {2, 2, 9, 2, 4, 1, 24, 8, 3, 15, 9, 11, 4, 0, 0},
        {8, 3, 6, 0, 5, 2, 16, 6, 2, 12, 6, 8, 4, 0, 4},    {11, 4, 9, 2, 4, 0, 24, 8, 3, 15, 9, 11, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot);
        player.flame_frame = 3;
        // A laser timer of 40 is above 30, so the reset must cut it to -30. Flame frame 3 and
        // field slot 7 must go back to -1.
        player.laser_timer = 40;
        player.energy_field_slot = 7;
        player.switching = 5;
        run.current_robot = c.robot;
        reset_robot_state();
        const PlayerState& p = player;
        EXPECT_EQ(p.weapon_type[0], 2 * c.robot);
        EXPECT_EQ(p.weapon_type[1], 2 * c.robot + 1);
        EXPECT_EQ(p.pilot_index, c.pilot);
        EXPECT_EQ(p.hit_radius, c.radius);
        EXPECT_EQ(p.hit_offset_x, c.offset_x);
        EXPECT_EQ(p.hit_offset_y, c.offset_y);
        EXPECT_EQ(p.omega_limit, c.omega_limit);
        EXPECT_EQ(p.draw_cull_size, c.cull);
        EXPECT_EQ(p.body_half_width, c.half_width);
        EXPECT_EQ(p.body_top, c.top);
        EXPECT_EQ(p.body_bottom, c.bottom);
        EXPECT_EQ(p.wheel_spacing, c.wheel_spacing);
        EXPECT_EQ(p.wheel_offset_y, c.wheel_y);
        EXPECT_EQ(p.flame_offset_y, c.flame_y);
        EXPECT_EQ(p.arm_pivot_offset_x, c.pivot_x);
        EXPECT_EQ(p.arm_pivot_offset_y, c.pivot_y);
        EXPECT_EQ(p.flame_frame, -1);
        EXPECT_EQ(p.laser_timer, -30);
        EXPECT_EQ(p.energy_field_slot, -1);
        EXPECT_EQ(p.switching, 5);   // the carrier's, not the reset's
        EXPECT_EQ(pilot_expression, 8);
        EXPECT_EQ(pilot_expression_hold, 64);
    }
}

TEST_F(RunStateTest, DestructionByDamageLeavesAWreckAndByTimeNone)
{
    // Both passes destroy robot 2 from a facing of 140, which must end as 255. The only difference
    // between them is the wreck timer: 0 after damage, -1 when quiet.
    for (int quiet : {0, 1}) {
        SCOPED_TRACE(quiet);
        run.current_robot = 2;
        run.robots_remaining = 3;
        run.robot_hp[2] = 0;
        player.body_facing = 140;
        player.switching = 9;
        player.player_x = 300;
        player.player_y = 80;
        reset_stage_objects();
        destroy_robot_if_dead(quiet);
        EXPECT_EQ(run.robots_remaining, 2);
        EXPECT_EQ(player.destroyed_timer, 1);
        EXPECT_EQ(player.air_state, 2);
        EXPECT_EQ(player.body_facing, 255);
        EXPECT_EQ(player.switching, 0);
        EXPECT_EQ(player.respawn_point[0], 300);
        EXPECT_EQ(player.respawn_point[1], 80);
        EXPECT_EQ(pilot_expression, 12);
        EXPECT_EQ(player.wreck_timer, quiet ? -1 : 0);
    }
    // a robot with hit points is left alone
    run.robot_hp[2] = 1;
    player.destroyed_timer = 0;
    destroy_robot_if_dead(0);
    EXPECT_EQ(player.destroyed_timer, 0);
    EXPECT_EQ(run.robots_remaining, 2);
}

TEST_F(RunStateTest, APartyHoldsOneRobotOfEachPairWithHitPoints)
{
    run.upgrade_level[0] = 2;
    // Robot 9 refills to its maximum of 258. Robot 0's omega charges become base 12 plus 4 per
    // upgrade level at level 2, which is 20, in both entries.
    refill_robots_for_sortie(1);   // a new run: everybody repaired
    EXPECT_EQ(run.robot_hp[9], 258);
    EXPECT_EQ(run.omega_charges[0][0], 12 + 4 * 2);
    EXPECT_EQ(run.omega_charges[0][1], 20);
    run.robot_hp[3] = 0;

    // Pick 1 also puts the robot in play: current_robot becomes 4, party_slot 0, and weapon 8 (2 x
    // 4).
    EXPECT_TRUE(pick_party_robot(1, 4));
    EXPECT_EQ(run.current_robot, 4);
    EXPECT_EQ(run.party_slot, 0);
    EXPECT_EQ(player.weapon_type[0], 8);
    EXPECT_FALSE(pick_party_robot(2, 10));   // robot 4's pair partner
    EXPECT_FALSE(pick_party_robot(2, 3));    // no hit points
    EXPECT_TRUE(pick_party_robot(2, 7));
    EXPECT_FALSE(pick_party_robot(3, 7));    // already picked
    EXPECT_TRUE(pick_party_robot(3, 9));
    EXPECT_EQ(run.party_size, 3);
    // Three accepted picks set both party_size and robots_remaining to 3.
    EXPECT_EQ(run.robots_remaining, 3);
    EXPECT_EQ(run.party[0], 4);
    EXPECT_EQ(run.party[1], 7);
    EXPECT_EQ(run.party[2], 9);

    // area 2 carries the hit points over; area 1, the tutorial and the extra area repair
    run.robot_hp[7] = 30;
    refill_robots_for_sortie(5);
    EXPECT_EQ(run.robot_hp[7], 30);
    // Stage 5 keeps both the damaged 30 and robot 3's 0.
    EXPECT_EQ(run.robot_hp[3], 0);
    refill_robots_for_sortie(29);
    EXPECT_EQ(run.robot_hp[7], 206);
    run.robot_hp[7] = 30;
    refill_robots_for_sortie(201);
    EXPECT_EQ(run.robot_hp[7], 206);
    // the later stages of area 1 and of the extra area keep the damage
    for (int stage : {2, 4, 30, 202}) {
        run.robot_hp[7] = 30;
        refill_robots_for_sortie(stage);
        EXPECT_EQ(run.robot_hp[7], 30) << stage;
    }
}

// Picks are numbered 1-3 and name a robot 0-11; any other pick is refused
// and leaves the party as it was.
struct PickNumberCase {
    int pick;
    int robot;
    bool accepted;
};

// Picks -1, 0 and 4 and robots -1 and 12 sit just outside the accepted ranges 1..3 and 0..11.
// Picks 1 and 3 and robot 11 sit just inside them.
const PickNumberCase pick_number_cases[] = {
    {-1, 3, false}, {0, 3, false}, {1, 3, true}, {3, 3, true}, {4, 3, false},
    {1, -1, false}, {1, 11, true}, {1, 12, false},
};

// Each case runs as its own test on a fresh RunStateTest fixture.
class PickNumber : public RunStateTest, public ::testing::WithParamInterface<PickNumberCase> {};

TEST_P(PickNumber, OnlyPicks1To3OfRobots0To11AreTaken)
{
    const PickNumberCase& c = GetParam();
    // Every robot gets 100 hit points and every party entry is set to 9 as a marker. A refused
    // pick therefore shows up as all 9s and a party_size of 2.
    for (int r = 0; r < robot_count; ++r) run.robot_hp[r] = 100;
    for (int i = 0; i < 6; ++i) run.party[i] = 9;
    run.party_size = run.robots_remaining = 2;
    EXPECT_EQ(pick_party_robot(c.pick, c.robot), c.accepted);
    EXPECT_EQ(run.party_size, c.accepted ? c.pick : 2);
    for (int i = 0; i < 6; ++i) {
        // An accepted pick k writes entry k - 1 and sets party_size to k. A first pick also zeroes
        // entries 1..5. For example, pick 3 of robot 3 leaves the party as 9, 9, 3, 9, 9, 9.
        bool picked_here = c.accepted && i == c.pick - 1;
        bool cleared = c.accepted && c.pick == 1 && i > 0;
        EXPECT_EQ(run.party[i], picked_here ? c.robot : cleared ? 0 : 9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, PickNumber, ::testing::ValuesIn(pick_number_cases));

// The first pick puts its robot in play with no energy-full flash left
// over from the robot before.
TEST_F(RunStateTest, TheFirstPickClearsTheEnergyFullFlash)
{
    // Refilling gives robot 5 hit points, so the pick is not refused.
    refill_robots_for_sortie(1);
    player.energy_full_flash = 20;
    ASSERT_TRUE(pick_party_robot(1, 5));
    EXPECT_EQ(run.current_robot, 5);
    EXPECT_EQ(player.energy_full_flash, 0);
    player.energy_full_flash = 20;
    ASSERT_TRUE(pick_party_robot(2, 0));
    EXPECT_EQ(player.energy_full_flash, 20);   // a later pick leaves the robot in play alone
}
