// One frame of the ground walker on a flat floor: its direction and blocked
// side, its wanted speed, the knock-back, the back-off and the fall-out.
#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int floor_row = 10;                // solid from y 160
constexpr double standing_y = 160 - 8;       // a body box 8 below its centre
constexpr double walk_speed = 2.0, acceleration = 0.25;

struct WalkerRow {
    const char* name;
    // before
    short direction, walker_count;
    double work_d5;
    short facing;
    short landing_pause;
    double contact_cooldown;
    short knock_angle;
    double vx, speed;
    // after
    short direction_then, walker_count_then;
    double work_d5_then;
    double vx_then, dx;
    double speed_then;
    short knock_angle_then;
};

const WalkerRow walker_rows[] = {
    // vx steps toward direction x 2.0 by 0.25
    {"WalksRight", 1, 0, 0, 255, 0, 0, 0, 0, 0, 1, 0, 0, 0.25, 0.25, 0, 0},
    {"WalksLeft", -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -0.25, -0.25, 0, 0},
    {"NeverPastItsWalkSpeed", 1, 0, 0, 255, 0, 0, 0, 1.9, 0, 1, 0, 0, 2.0, 2.0, 0, 0},
    // toward the blocked side it stands; away from it the block is lifted
    {"BlockedOnTheRightStands", 1, 1, 0, 255, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
    {"BlockedOnTheLeftStands", -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0},
    {"TurningAwayFromARightBlockLiftsIt", -1, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, -0.25, -0.25, 0, 0},
    {"TurningAwayFromALeftBlockLiftsIt", 1, -1, 0, 255, 0, 0, 0, 0, 0, 1, 0, 0, 0.25, 0.25, 0, 0},
    // backing off: a positive distance walks it left, a negative one right,
    // until the distance is used up
    {"BacksOffLeft", 1, 0, 3, 0, 0, 0, 0, 0, 0, -1, 1, 2.75, -0.25, -0.25, 0, 0},
    {"BacksOffRight", -1, 0, -3, 255, 0, 0, 0, 0, 0, 1, -1, -2.75, 0.25, 0.25, 0, 0},
    {"EndsBackingOffLeftOnTheDot", 1, 0, 0.25, 0, 0, 0, 0, 0, 0, -1, 1, 0, -0.25, -0.25, 0, 0},
    {"EndsBackingOffLeftPastIt", 1, 0, 0.125, 0, 0, 0, 0, 0, 0, -1, 1, 0, -0.25, -0.25, 0, 0},
    {"EndsBackingOffRightPastIt", -1, 0, -0.125, 255, 0, 0, 0, 0, 0, 1, -1, 0, 0.25, 0.25, 0, 0},
    // held: a landing pause, a turn on the ground, a knock
    {"HeldByALandingPause", 1, 0, 0, 255, 1, 0, 0, 0.5, 0, 1, 0, 0, 0.25, 0.25, 0, 0},
    {"HeldWhileTurning", 1, 0, 0, 128, 0, 0, 0, 0.5, 0, 1, 0, 0, 0.25, 0.25, 0, 0},
    // knocked at angle 0 with 0.5 left: it slides 0.5 right and loses its speed
    {"KnockedRight", 1, 0, 0, 255, 0, 0.5, 0, 0, 3, 1, 0, 0, 0, 0.5, 0, 0},
    // a knock pointing up is turned level: 513-768 to 512, above 768 to 0
    {"KnockedUpLeftIsLevelled", 1, 0, 0, 255, 0, 0.5, 600, 0, 0, 1, 0, 0, 0, -0.5, 0, 512},
    {"KnockedStraightUpIsLevelledLeft", 1, 0, 0, 255, 0, 0.5, 768, 0, 0, 1, 0, 0, 0, -0.5, 0, 512},
    {"KnockedUpRightIsLevelled", 1, 0, 0, 255, 0, 0.5, 900, 0, 0, 1, 0, 0, 0, 0.5, 0, 0},
    {"KnockedJustPastStraightUpIsLevelledRight", 1, 0, 0, 255, 0, 0.5, 769, 0, 0, 1, 0, 0, 0, 0.5, 0, 0},
    {"KnockedJustPastLevelLeftIsLevelled", 1, 0, 0, 255, 0, 0.5, 513, 0, 0, 1, 0, 0, 0, -0.5, 0, 512},
    {"KnockedDownLeftKeepsItsAngle", 1, 0, 0, 255, 0, 0.5, 512, 0, 0, 1, 0, 0, 0, -0.5, 0, 512},
    // against a knock the walk is stopped
    {"AWalkAgainstTheKnockStops", 1, 0, 0, 255, 0, 0.5, 512, 1.0, 0, 1, 0, 0, 0, -0.5, 0, 512},
};

class GroundWalker : public OppositionTest, public ::testing::WithParamInterface<WalkerRow> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static Enemy& walker(double x, double y)
    {
        Enemy& e = live_enemy(x, y, 10);
        e.box_half_width = 8;
        e.box_top = 8;
        e.box_bottom = 8;
        return e;
    }
};

TEST_P(GroundWalker, TakesOneFrameOfItsRules)
{
    const WalkerRow& r = GetParam();
    Enemy& e = walker(200, standing_y);
    e.direction = r.direction;
    e.walker_count = r.walker_count;
    e.work_d5 = r.work_d5;
    e.facing = r.facing;
    e.landing_pause = r.landing_pause;
    e.contact_cooldown = r.contact_cooldown;
    e.knock_angle = r.knock_angle;
    e.vx = r.vx;
    e.speed = r.speed;
    EXPECT_EQ(move_ground_walker(e, 8, walk_speed, acceleration, 0, 0), 0);
    EXPECT_EQ(e.direction, r.direction_then);
    EXPECT_EQ(e.walker_count, r.walker_count_then);
    EXPECT_DOUBLE_EQ(e.work_d5, r.work_d5_then);
    EXPECT_DOUBLE_EQ(e.vx, r.vx_then);
    EXPECT_DOUBLE_EQ(e.x, 200 + r.dx);
    EXPECT_DOUBLE_EQ(e.y, standing_y);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_EQ(e.airborne, 0);
    EXPECT_EQ(e.was_airborne, 0);
    EXPECT_DOUBLE_EQ(e.speed, r.speed_then == 0 && r.contact_cooldown == 0 ? r.speed : r.speed_then);
    EXPECT_EQ(e.knock_angle, r.knock_angle_then);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundWalker, ::testing::ValuesIn(walker_rows),
                         [](const ::testing::TestParamInfo<WalkerRow>& i) { return std::string(i.param.name); });

// In the air it keeps its air speed (speed), gains it at half the
// acceleration, and falls by 0.18 a frame, or 0.06 with its walker word set.
TEST_F(GroundWalker, InTheAirItKeepsItsAirSpeedAndFallsByItsGravity)
{
    struct Row {
        short walker_word;
        double gravity;
    } const rows[] = {{0, 0.18000000715255737}, {1, 0.05999999865889549}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.walker_word);
        Enemy& e = walker(200, 100);
        e.airborne = 1;
        e.walker_word = r.walker_word;
        e.direction = -1;   // the air speed rules, not the direction
        e.speed = 1.0;
        e.work_d5 = 2;      // no back-off in the air
        EXPECT_EQ(move_ground_walker(e, 8, walk_speed, acceleration, 0, 0), 0);
        EXPECT_DOUBLE_EQ(e.vx, 0.125);
        EXPECT_DOUBLE_EQ(e.vy, r.gravity);
        EXPECT_DOUBLE_EQ(e.x, 200.125);
        EXPECT_DOUBLE_EQ(e.y, 100 + r.gravity);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.was_airborne, 1);
        EXPECT_DOUBLE_EQ(e.work_d5, 0);
        e.state = enemy_free;
    }
}

// A live walker at or below the map bottom (50 rows: y 800) that stands on
// no enemy is put on the bottom and dies.
TEST_F(GroundWalker, AtTheMapBottomItDies)
{
    struct Row {
        double y;
        short riding;
        unsigned char result;
        short state;
    } const rows[] = {{800, -1, 1, enemy_dying}, {805, -1, 1, enemy_dying}, {799.5, -1, 0, enemy_live}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        Enemy& e = walker(200, r.y);
        e.airborne = 1;
        e.riding_enemy = r.riding;
        EXPECT_EQ(move_ground_walker(e, 8, walk_speed, acceleration, 0, 0), r.result);
        EXPECT_EQ(e.state, r.state);
        if (r.result == 1) {
            EXPECT_DOUBLE_EQ(e.y, 800);
        }
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// The probe 8 px ahead of a walker that may not step (no jump speed)
// entering the column past the floor's end sets the back-off distance to
// how far the probe went past the edge, and the frame's own move is added
// to it: the floor runs from x 80 to 336.
class GroundWalkerLedge : public GroundWalker {};

TEST_F(GroundWalkerLedge, AProbePastTheFloorsEndBacksTheWalkerOff)
{
    struct Row {
        const char* name;
        double x;
        short direction;
        double work_d5_then;
        short walker_count_then;
    } const rows[] = {
        {"WalkingLeft", 88.125, -1, -0.125 - 0.25, -1},
        {"WalkingRight", 327.875, 1, 0.125 + 0.25, 1},
        {"WalkingLeftShortOfIt", 88.5, -1, 0, 0},
        {"WalkingRightShortOfIt", 327.5, 1, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 5; c <= 20; ++c) tile_collision[floor_row][c] = 1;
        Enemy& e = walker(r.x, standing_y);
        e.direction = r.direction;
        e.facing = r.direction < 0 ? 0 : 255;
        EXPECT_EQ(move_ground_walker(e, 8, walk_speed, acceleration, 0, 0), 0);
        EXPECT_DOUBLE_EQ(e.x, r.x + 0.25 * r.direction);
        EXPECT_DOUBLE_EQ(e.work_d5, r.work_d5_then);
        EXPECT_EQ(e.walker_count, r.walker_count_then);
        EXPECT_EQ(e.airborne, 0);
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// The probe meeting a step of one tile (16 px) as its far point enters
// column 14 (x 224): the walker at x 215 (probe at 223) speeds from 1.75 to
// 2, so the probe ends at 225, 1 px past the edge at 224. A rise it may
// take (no higher than its step limit) is jumped at its jump speed with a
// quarter of its walk speed through the air; a rise or drop past the limit,
// or any step while it may not jump (no jump speed, no step limit, a landing
// pause, a turn), backs it off by the overshoot plus the frame's own move.
// A drop within the limit is walked on, and a rise met while standing still
// in its own right (direction 0, only sliding) is neither jumped nor backed
// off from.

struct StepRow {
    const char* name;
    bool rise;               // else a drop
    short direction;
    double jump, limit;
    short landing_pause, facing;
    // after
    unsigned char airborne;
    double vy, speed, work_d5;
    short walker_count;
    double x, y;
};

constexpr double jump = 3;
// Blocked by the rise the body stops 0.01 short of the face (x 224), at
// 215.99, so the back-off gains 0.99.
constexpr double held_x = 224 - 8 - 0.01, held_dx = held_x - 215;
const StepRow step_rows[] = {
    {"ARiseAtTheLimitIsJumped", true, 1, jump, 16, 0, 255, 1, -jump, 0.5, 0, 0, held_x, standing_y - jump},
    {"AJumpSpeedOfOneStillJumps", true, 1, 1, 16, 0, 255, 1, -1, 0.5, 0, 0, held_x, standing_y - 1},
    {"ARisePastTheLimitBacksItOff", true, 1, jump, 15, 0, 255, 0, 0, 0, 1 + held_dx, 1, held_x, standing_y},
    {"WithoutAJumpSpeedARiseBacksItOff", true, 1, 0, 16, 0, 255, 0, 0, 0, 1 + held_dx, 1, held_x, standing_y},
    {"WithoutAStepLimitARiseBacksItOff", true, 1, jump, 0, 0, 255, 0, 0, 0, 1 + held_dx, 1, held_x, standing_y},
    {"ALandingPauseBacksItOff", true, 1, jump, 16, 1, 255, 0, 0, 0, 0.5 + held_dx, 1, held_x, standing_y},
    {"ATurnBacksItOff", true, 1, jump, 16, 0, 128, 0, 0, 0, 0.5 + held_dx, 1, held_x, standing_y},
    {"StandingStillItSlidesIntoARise", true, 0, jump, 16, 0, 255, 0, 0, 0, 0, 0, held_x, standing_y},
    {"ADropAtTheLimitIsWalkedOn", false, 1, jump, 16, 0, 255, 0, 0, 0, 0, 0, 217, standing_y},
    {"ADropPastTheLimitBacksItOff", false, 1, jump, 15, 0, 255, 0, 0, 0, 1 + 2, 1, 217, standing_y},
    {"WithoutAJumpSpeedADropBacksItOff", false, 1, 0, 16, 0, 255, 0, 0, 0, 1 + 2, 1, 217, standing_y},
};

class GroundWalkerSteps : public OppositionTest, public ::testing::WithParamInterface<StepRow> {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_P(GroundWalkerSteps, JumpsOrBacksOffAtAStep)
{
    const StepRow& r = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (int c = 0; c < map_width; ++c) {
        if (c < 14 || r.rise) tile_collision[floor_row][c] = 1;
        if (c >= 14) tile_collision[r.rise ? floor_row - 1 : floor_row + 1][c] = 1;
    }
    Enemy& e = live_enemy(215, standing_y, 10);
    e.box_half_width = 8;
    e.box_top = 8;
    e.box_bottom = 8;
    e.direction = r.direction;
    e.facing = r.facing;
    e.landing_pause = r.landing_pause;
    e.vx = 1.75;
    EXPECT_EQ(move_ground_walker(e, 8, walk_speed, acceleration, r.jump, r.limit), 0);
    EXPECT_EQ(e.airborne, r.airborne);
    EXPECT_DOUBLE_EQ(e.vy, r.vy);
    EXPECT_DOUBLE_EQ(e.speed, r.speed);
    EXPECT_NEAR(e.work_d5, r.work_d5, 1e-9);
    EXPECT_EQ(e.walker_count, r.walker_count);
    EXPECT_NEAR(e.x, r.x, 1e-9);
    EXPECT_DOUBLE_EQ(e.y, r.y);
}

INSTANTIATE_TEST_SUITE_P(Table, GroundWalkerSteps, ::testing::ValuesIn(step_rows),
                         [](const ::testing::TestParamInfo<StepRow>& i) { return std::string(i.param.name); });

}  // namespace
