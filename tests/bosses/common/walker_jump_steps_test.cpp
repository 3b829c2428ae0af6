// The heavy walkers' jump one frame at a time, on a stand-in record run by
// the area-1 mid-boss member (rise speed 4.8, leap speed 4.0) in open air:
// the turn in the air, the rise to the jump top, the leap with its speed cap
// by the angle still to turn and near the landing column, and the braking.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double start_x = 320, start_y = 200;

class WalkerJumpSteps : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 1;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
    static Enemy& walker(short phase)
    {
        Enemy& e = live_enemy(start_x, start_y, 2800);
        e.phase = phase;
        e.airborne = 1;
        e.appear_phase = 0;
        e.facing = 0;
        e.facing_target = 0;
        return e;
    }
};

// In the air the facing steps 32 a frame toward its target, which a walker
// without one takes from its facing (0 up to 127, else 255); the picture is
// the turning frame 1 until the facing is 0 or 255.
struct TurnCase {
    const char* name;
    short facing, target;
    short to_facing, to_target, frame;
};

const TurnCase turn_cases[] = {
    {"NoTargetFacingRight", 240, -1, 255, 255, 0}, {"NoTargetFacingLeft", 100, -1, 68, 0, 1},
    {"NoTargetAt127", 127, -1, 95, 0, 1},          {"NoTargetAt128", 128, -1, 160, 255, 1},
    {"TowardRight", 0, 255, 32, 255, 1},           {"LastStepLeft", 20, 0, 0, 0, 0},
};

class WalkerJumpTurn : public WalkerJumpSteps, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(WalkerJumpTurn, TurnsInTheAir)
{
    const TurnCase& c = GetParam();
    Enemy& e = walker(walker_rising);
    e.target_y = 0;
    e.work_d4 = 1;
    e.heading = 768;
    e.facing = c.facing;
    e.facing_target = c.target;
    e.frame = 5;
    update_midboss_k31_area1(e);
    EXPECT_EQ(e.facing_target, c.to_target);
    EXPECT_EQ(e.facing, c.to_facing);
    EXPECT_EQ(e.frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerJumpTurn, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rise: straight up at a speed that rises by 0.0875 a frame to 4.8;
// once y is at or above the jump top the walker turns to the leap: speed
// 1.0, counter 0, walking right (+1) when left of or at its landing x.
struct RiseCase {
    const char* name;
    double top;
    double landing_x;
    double speed;
    double to_speed;      // the speed the move used
    short to_phase;
    double final_speed;
    short direction;
};

const RiseCase rise_cases[] = {
    {"Rising", 100, 400, 1.0, 1.0875, walker_rising, 1.0875, 0},
    {"RisingAtFullSpeed", 100, 400, 4.75, 4.8, walker_rising, 4.8, 0},
    {"JustBelowTheTop", 199.5, 400, 1.0, 1.0875, walker_rising, 1.0875, 0},
    {"AtTheTop", 200, 400, 1.0, 1.0875, walker_leaping, 1.0, 1},
    {"AtTheTopLandingLeft", 200, 300, 1.0, 1.0875, walker_leaping, 1.0, -1},
    {"AtTheTopLandingHere", 200, 320, 1.0, 1.0875, walker_leaping, 1.0, 1},
};

class WalkerJumpRise : public WalkerJumpSteps, public ::testing::WithParamInterface<RiseCase> {};

TEST_P(WalkerJumpRise, RisesToItsTopThenLeaps)
{
    const RiseCase& c = GetParam();
    Enemy& e = walker(walker_rising);
    e.target_y = c.top;
    e.target_x = c.landing_x;
    e.heading = 768;
    e.work_d4 = c.speed;
    e.counter = 9;
    e.direction = 0;
    update_midboss_k31_area1(e);
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_NEAR(e.y, start_y + sin_table[768] * c.to_speed, 1e-9);
    EXPECT_NEAR(e.work_d4, c.final_speed, 1e-12);
    EXPECT_EQ(e.direction, c.direction);
    EXPECT_EQ(e.counter, c.to_phase == walker_leaping ? 0 : 9);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerJumpRise, ::testing::ValuesIn(rise_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every walker rises alike in open air, whether or not a touch on a solid
// enemy would end its move: nothing touched, it rises on at 1.0875 below
// its top and turns to the leap at the top.
struct RiseMember {
    const char* name;
    void (*update)(Enemy&);
};

const RiseMember rise_members[] = {
    {"AreaOneMidboss", update_midboss_k31_area1},   // a touch ends its move
    {"AreaTwoTwin", update_boss_k31_area2},         // a touch does not
    {"ExtraTwin", update_midboss_k31_area8},        // a touch does not
};

class WalkerRiseInOpenAir : public WalkerJumpSteps, public ::testing::WithParamInterface<RiseMember> {};

TEST_P(WalkerRiseInOpenAir, RisesOnUntouchedAndLeapsAtTheTop)
{
    struct Row {
        double top;
        short to_phase;
        double to_speed;
    };
    const Row rows[] = {{100, walker_rising, 1.0875}, {200, walker_leaping, 1.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        Enemy& e = walker(walker_rising);
        e.target_y = r.top;
        e.target_x = 400;
        e.heading = 768;
        e.work_d4 = 1.0;
        GetParam().update(e);
        EXPECT_EQ(e.phase, r.to_phase);
        EXPECT_NEAR(e.y, start_y - 1.0875, 1e-9);
        EXPECT_NEAR(e.work_d4, r.to_speed, 1e-12);
        e.state = enemy_free;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WalkerRiseInOpenAir, ::testing::ValuesIn(rise_members),
                         [](const auto& info) { return std::string(info.param.name); });

// Buried in solid ground (its box inside unbreakable tiles before and after
// the move) a walker's jump move reports it stuck: rising or leaping, it is
// destroyed (state 3) at once.
class WalkerStuckInTheGround : public WalkerJumpSteps, public ::testing::WithParamInterface<RiseMember> {};

TEST_P(WalkerStuckInTheGround, IsDestroyedRisingOrLeaping)
{
    for (short phase : {walker_rising, walker_leaping}) {
        SCOPED_TRACE(phase);
        // columns 14-25, rows 7-18 around (320, 200)
        for (int r = 7; r <= 18; ++r)
            for (int c = 14; c <= 25; ++c) tile_collision[r][c] = 1;
        Enemy& e = walker(phase);
        e.target_y = 0;
        e.target_x = 400;
        e.heading = phase == walker_rising ? 768 : 0;
        e.direction = 1;
        e.work_d4 = 1.0;
        GetParam().update(e);
        EXPECT_EQ(e.state, enemy_dying);
        e.state = enemy_free;
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WalkerStuckInTheGround, ::testing::ValuesIn(rise_members),
                         [](const auto& info) { return std::string(info.param.name); });

// The leap: the heading turns toward 0 (landing right) or 512 by 4.8; the
// speed moves by 0.075 toward a cap of (516 - d) x 4.0 / 516, d the angle
// still to turn; within 32 px of the landing x the cap is distance x cap /
// 32 (at least 0.1) and a faster walker drops to it at once; on or past the
// landing x it brakes (cap 0) from there, and at speed 0 it lands (counter
// 0).
struct LeapCase {
    const char* name;
    short phase, direction;
    double heading;
    double landing_x;
    double speed;
    double to_heading;
    double to_speed;
    short to_phase;
};

const double turning_cap = (516 - 320) * 4.0 / 516;

const LeapCase leap_cases[] = {
    {"OnItsGoalRight", walker_leaping, 1, 0, 1000, 1.0, 0, 1.075, walker_leaping},
    {"OnItsGoalLeft", walker_leaping, -1, 512, 0, 1.0, 512, 1.075, walker_leaping},
    {"AtTheCap", walker_leaping, 1, 0, 1000, 3.95, 0, 4.0, walker_leaping},
    {"TurningCapped", walker_leaping, 1, 700, 1000, turning_cap + 0.05, 704.8, turning_cap, walker_leaping},
    {"NearTheLanding", walker_leaping, 1, 0, 336, 3.0, 0, 2.0, walker_leaping},
    {"AtTheSlowReach", walker_leaping, 1, 0, 352, 3.0, 0, 3.075, walker_leaping},
    {"CrawlingIn", walker_leaping, 1, 0, 320.5, 1.0, 0, 0.1, walker_leaping},
    {"PassedTheLanding", walker_leaping, 1, 0, 319, 1.0, 0, 0.125 - 0.075, walker_braking},
    {"PassedTheLandingLeft", walker_leaping, -1, 512, 321, 1.0, 512, 0.125 - 0.075, walker_braking},
    {"OnTheLandingX", walker_leaping, 1, 0, 320, 1.0, 0, 0.1 - 0.075, walker_braking},
    {"Braking", walker_braking, 1, 0, 1000, 1.0, 0, 0.925, walker_braking},
    {"BrakedToAStop", walker_braking, 1, 0, 1000, 0.05, 0, 0, walker_landing},
};

class WalkerJumpLeap : public WalkerJumpSteps, public ::testing::WithParamInterface<LeapCase> {};

TEST_P(WalkerJumpLeap, LeapsTowardItsLandingAndBrakes)
{
    const LeapCase& c = GetParam();
    Enemy& e = walker(c.phase);
    e.direction = c.direction;
    e.heading = c.heading;
    e.target_x = c.landing_x;
    e.target_y = 100;
    e.work_d4 = c.speed;
    e.counter = 9;
    update_midboss_k31_area1(e);
    EXPECT_NEAR(e.heading, c.to_heading, 1e-9);
    EXPECT_NEAR(e.work_d4, c.to_speed, 1e-12);
    EXPECT_EQ(e.phase, c.to_phase);
    EXPECT_EQ(e.counter, c.to_phase == walker_landing ? 0 : 9);
    if (c.heading == 0 || c.heading == 512) {
        double moved = c.to_phase == walker_landing ? 0 : c.to_speed;
        EXPECT_NEAR(e.x, start_x + cos_table[static_cast<int>(c.to_heading)] * moved, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerJumpLeap, ::testing::ValuesIn(leap_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Landing: the walker settles onto the floor and, once it stands, walks
// again (phase 0) from a standstill: counter, heading and speed 0.
TEST_F(WalkerJumpSteps, ALandedWalkerStandsStill)
{
    constexpr int floor_row = 10;   // solid from y 160
    for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
    Enemy& e = walker(walker_landing);
    e.box_half_width = 12;
    e.box_top = 28;
    e.box_bottom = 39;
    e.y = 160 - 39 - 0.5;
    e.heading = 40;
    e.work_d4 = 0;
    int frames = 0;
    for (; frames < 60 && e.phase == walker_landing; ++frames) {
        e.counter = 9;
        update_midboss_k31_area1(e);
    }
    EXPECT_LT(frames, 60);
    EXPECT_EQ(e.phase, walker_on_ground);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.counter, 0);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.work_d4, 0);
    std::memset(tile_collision, 0, sizeof tile_collision);
}

}  // namespace

namespace {

// Dust (effect kind 17, at the feet, layer 2) rises only when a walker that
// stood square (facing 0 or 255) starts to turn on the ground.
struct DustCase {
    const char* name;
    short facing;
    double robot_x;
    int dust;
};

const DustCase dust_cases[] = {
    {"StandingSquare", 0, 100, 0},
    {"StartsToTurn", 0, 500, 1},
    {"AlreadyTurning", 100, 500, 0},
    {"StartsToTurnBack", 255, 100, 1},
};

class WalkerTurnDust : public WalkerJumpSteps, public ::testing::WithParamInterface<DustCase> {};

TEST_P(WalkerTurnDust, RisesWhenATurnStartsOnTheGround)
{
    const DustCase& c = GetParam();
    constexpr int floor_row = 10;   // solid from y 160
    for (int col = 0; col < map_width; ++col) tile_collision[floor_row][col] = 1;
    player.decoy_active = 1;
    player.decoy_x = c.robot_x;
    player.decoy_y = 100;
    Enemy& e = walker(walker_on_ground);
    e.airborne = 0;
    e.box_half_width = 12;
    e.box_top = 28;
    e.box_bottom = 39;
    e.y = 160 - 39;
    e.facing = c.facing;
    e.facing_target = c.facing;
    e.counter = 0;
    e.target_x = start_x;
    for (Effect& f : effect_table) f.state = 0;
    update_midboss_k31_area1(e);
    int dust = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0 || f.kind != 17) continue;
        ++dust;
        EXPECT_DOUBLE_EQ(f.x, e.x);
        EXPECT_DOUBLE_EQ(f.y, e.y + 39);
        // layer 2, standing still, square, at its own size
        EXPECT_GE(slot, effect_layer_start[2]);
        EXPECT_LT(slot, effect_layer_end[2]);
        EXPECT_EQ(f.picture_angle, 0);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
    }
    EXPECT_EQ(dust, c.dust);
    player.decoy_active = 0;
    std::memset(tile_collision, 0, sizeof tile_collision);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerTurnDust, ::testing::ValuesIn(dust_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Standing square on the ground with its weapons at rest and no speed, a
// walker whose jump request has reached 192 leaves the ground straight up:
// phase 1, heading 768, speed 1.0, counter 0, in the air, its top 48 px
// above it, turning to face its landing column: left (0) when it stands right
// of the column, else right (255). The column lies 80 px beyond the robot,
// held 16 px inside the playfield (448 wide), at the middle of its tile:
// robot at 100 from x 320: 20 -> 24; robot at 500: 432 -> 440, which a
// walker standing at 440 is level with. With the floor open at columns
// 25-29 round that column (27), no three solid tiles side by side lie
// within three columns of it; four columns away there are on both sides
// (columns 30-32 and 22-24), and the right side is tried first: 31, 504.
struct JumpStartCase {
    const char* name;
    double x;
    short counter;
    short facing;
    double vx;
    bool jumps;
    double landing_x;
    short facing_target;
    int open_first = -1, open_last = -2;   // floor columns left open
};

const JumpStartCase jump_start_cases[] = {
    {"Requested", 320, 192, 0, 0, true, 24, 0},
    {"NotYetRequested", 320, 191, 0, 0, false, 0, 0},
    {"WhileTurning", 320, 192, 100, 0, false, 0, 0},
    {"FacingRight", 320, 250, 255, 0, true, 440, 255},
    {"LevelWithItsLandingColumn", 440, 192, 255, 0, true, 440, 255},
    // still braking from a walk (1.0 - 0.25 left): not yet
    {"StillSliding", 320, 192, 0, 1.0, false, 0, 0},
    {"GroundOnBothSidesOfAGap", 320, 250, 255, 0, true, 504, 255, 25, 29},
};

class WalkerJumpStart : public WalkerJumpSteps, public ::testing::WithParamInterface<JumpStartCase> {};

TEST_P(WalkerJumpStart, LeavesTheGroundOnRequest)
{
    const JumpStartCase& c = GetParam();
    constexpr int floor_row = 10;   // solid from y 160
    for (int col = 0; col < map_width; ++col) tile_collision[floor_row][col] = 1;
    for (int col = c.open_first; col <= c.open_last; ++col) tile_collision[floor_row][col] = 0;
    player.decoy_active = 1;
    player.decoy_x = c.facing == 255 ? 500 : 100;
    player.decoy_y = 100;
    Enemy& e = walker(walker_on_ground);
    e.x = c.x;
    e.airborne = 0;
    e.box_half_width = 12;
    e.box_top = 28;
    e.box_bottom = 39;
    e.y = 160 - 39;
    e.facing = c.facing;
    e.facing_target = c.facing == 100 ? 255 : c.facing;
    e.counter = c.counter;
    e.vx = c.vx;
    e.work_d4 = 0;
    update_midboss_k31_area1(e);
    if (c.jumps) {
        EXPECT_EQ(e.phase, walker_rising);
        EXPECT_EQ(e.heading, 768);
        EXPECT_DOUBLE_EQ(e.work_d4, 1.0);
        EXPECT_EQ(e.counter, 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_DOUBLE_EQ(e.target_y, 160 - 39 - 48);
        EXPECT_DOUBLE_EQ(e.target_x, c.landing_x);
        EXPECT_EQ(e.facing_target, c.facing_target);
    } else {
        EXPECT_EQ(e.phase, walker_on_ground);
        EXPECT_EQ(e.airborne, 0);
    }
    player.decoy_active = 0;
    std::memset(tile_collision, 0, sizeof tile_collision);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerJumpStart, ::testing::ValuesIn(jump_start_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A standing twin (the area-2 member, stage 8) never walks: its target is
// where it stands. Four arm-gun decisions on its holder (lift 4) make it
// jump at once, as does a jump request of 1024; the jump clears the
// holder's count.
struct TwinStandCase {
    const char* name;
    short lift;
    short counter;
    bool jumps;
};

const TwinStandCase twin_stand_cases[] = {
    {"ThreeDecisions", 3, 0, false},
    {"FourDecisions", 4, 0, true},
    {"RequestJustShort", 0, 1023, false},
    {"Requested", 0, 1024, true},
};

class TwinStand : public WalkerJumpSteps, public ::testing::WithParamInterface<TwinStandCase> {};

TEST_P(TwinStand, StandsUntilItsJump)
{
    const TwinStandCase& c = GetParam();
    stage_id = 8;
    constexpr int floor_row = 10;
    for (int col = 0; col < map_width; ++col) tile_collision[floor_row][col] = 1;
    player.decoy_active = 1;
    player.decoy_x = 100;
    player.decoy_y = 100;
    Enemy& e = walker(walker_on_ground);
    e.airborne = 0;
    e.box_half_width = 32;
    e.box_top = 43;
    e.box_bottom = 62;
    e.y = 160 - 62;
    e.counter = c.counter;
    e.vx = 0;
    e.target_x = 0;
    e.direction = 1;
    int holder_slot = spawn_enemy_part(6, 31, 0, 0, 0, &e, nullptr, 10);
    e.part_list_1[6] = static_cast<short>(holder_slot);
    e.part_count_1 = 7;
    EnemyPart& holder = enemy_part_table[holder_slot];
    holder.state = 2;
    holder.lift = c.lift;
    update_boss_k31_area2(e);
    EXPECT_EQ(e.phase, c.jumps ? walker_rising : walker_on_ground);
    EXPECT_EQ(holder.lift, c.jumps ? 0 : c.lift);
    if (!c.jumps) {
        EXPECT_DOUBLE_EQ(e.target_x, e.x);
        EXPECT_EQ(e.direction, 0);
    } else {
        EXPECT_DOUBLE_EQ(e.target_y, 160 - 62 - 48);
    }
    player.decoy_active = 0;
    std::memset(tile_collision, 0, sizeof tile_collision);
}

INSTANTIATE_TEST_SUITE_P(Table, TwinStand, ::testing::ValuesIn(twin_stand_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Landing, a twin (the area-2 member: at most 2 tiles standing, tread
// damage 32, stage 8) treads on the ground under its feet on the frame it
// comes down: every solid tile under its box takes 32, the second as well
// as the first (no pit test ends the tread early); standing on 3 or more
// it treads on none.
struct TreadCase {
    const char* name;
    int columns[3];   // solid, durable tiles under the box; -1 none
    int hp_after;
};

const TreadCase tread_cases[] = {
    {"TwoTilesBothTrodden", {19, 21, -1}, 1000 - 32},
    {"OneTile", {21, -1, -1}, 1000 - 32},
    {"ThreeTilesFirmGround", {19, 20, 21}, 1000},
};

class WalkerLandingTread : public WalkerJumpSteps, public ::testing::WithParamInterface<TreadCase> {};

TEST_P(WalkerLandingTread, TreadsOnEveryTileUnderItsFeet)
{
    const TreadCase& c = GetParam();
    stage_id = 8;
    constexpr int floor_row = 10;   // from y 160
    for (int col : c.columns) {
        if (col < 0) continue;
        tile_collision[floor_row][col] = 1;
        tile_durability[floor_row][col] = 1000;
        tile_hp[floor_row][col] = 1000;
    }
    Enemy& e = walker(walker_landing);
    // x 320: its box (32 either side) spans columns 18-22
    e.box_half_width = 32;
    e.box_top = 43;
    e.box_bottom = 62;
    e.y = 160 - 62 - 0.5;
    e.heading = 0;
    e.work_d4 = 0;
    int frames = 0;
    for (; frames < 60 && e.phase == walker_landing; ++frames) update_boss_k31_area2(e);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(e.phase, walker_on_ground);
    for (int col : c.columns) {
        if (col < 0) continue;
        EXPECT_EQ(tile_hp[floor_row][col], c.hp_after) << "column " << col;
        tile_durability[floor_row][col] = tile_hp[floor_row][col] = 0;
    }
    std::memset(tile_collision, 0, sizeof tile_collision);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerLandingTread, ::testing::ValuesIn(tread_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
