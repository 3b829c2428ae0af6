// The shared appearance routines, rule by rule: the first facing, the
// children's fade-in, the placed enemies' spawn check and warp-in, and the
// turn toward the player.
#include <string>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy.h"
#include "enemies/shared/enemy_movement.h"
#include "support/opposition_fixture.h"
#include "support/respawned_enemy.h"

namespace {

using Appearance = OppositionTest;

// The direction is decided toward the aim point (x 224; at it: right), once;
// an appearing enemy decides nothing: a launched child fading in one step
// short of facing right, a respawn waiting facing 0, as its reset left it.
TEST_F(Appearance, TheFirstFacingLooksTowardTheAimPoint)
{
    struct Row {
        double x;
        short direction_before, appear_phase, facing_before;
        short direction, facing;
    } const rows[] = {
        {224, 0, 0, 0, 1, 255},  {225, 0, 0, 255, -1, 0},  {100, 0, 0, 0, 1, 255}, {300, 1, 0, 0, 1, 255},
        {100, -1, 0, 255, -1, 0}, {100, 0, 1, 254, 0, 254}, {100, 0, 2, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.direction_before << " " << r.appear_phase);
        Enemy& e = live_enemy(r.x, 112, 10);
        e.direction = r.direction_before;
        e.appear_phase = r.appear_phase;
        e.facing = e.facing_target = r.facing_before;
        face_enemy_toward_player(e);
        EXPECT_EQ(e.direction, r.direction);
        EXPECT_EQ(e.facing, r.facing);
        EXPECT_EQ(e.facing_target, r.facing);
        e.state = enemy_free;
    }
}

// A launched child (appear phase 1) starts clear, turning (frame 1) and one
// turn step short of facing the aim point; live, it stands (flight speed 0)
// and fades in by 16 a frame, and once opaque, on its 16th live frame, it
// ends its appearance with its state timer at 0.
TEST_F(Appearance, AChildFadesInBy16AndThenStartsItsTimers)
{
    struct SpawnRow {
        double x;
        short facing;
    } const spawn_rows[] = {{225, 1}, {224, 254}, {100, 254}};
    for (const SpawnRow& r : spawn_rows) {
        SCOPED_TRACE(r.x);
        Enemy* e = spawn_enemy(1, 0, r.x, 112, -1, -1, 0, 0, 0, 0, 0);
        e->appear_phase = 1;
        fade_enemy(*e);
        EXPECT_EQ(e->blend_value, 0);
        EXPECT_EQ(e->frame, 1);
        EXPECT_EQ(e->facing, r.facing);
        e->state = enemy_free;
    }
    struct LiveRow {
        short blend, blend_then, appear_then;
    } const live_rows[] = {{0, 16, 1}, {224, 240, 1}, {240, 255, 0}};
    for (const LiveRow& r : live_rows) {
        SCOPED_TRACE(r.blend);
        Enemy& e = live_enemy(300, 112, 10);
        e.appear_phase = 1;
        e.blend_value = r.blend;
        e.work_d4 = 3;
        const int live_frame = r.blend / 16 + 1;
        e.state_timer = live_frame;
        fade_enemy(e);
        EXPECT_DOUBLE_EQ(e.work_d4, 0);
        EXPECT_EQ(e.blend_value, r.blend_then);
        EXPECT_EQ(e.appear_phase, r.appear_then);
        EXPECT_EQ(e.state_timer, r.appear_then ? live_frame : 0);
        e.state = enemy_free;
    }
    // nothing for an enemy that is not fading
    Enemy& still = live_enemy(300, 112, 10);
    still.blend_value = 100;
    still.work_d4 = 3;
    fade_enemy(still);
    EXPECT_EQ(still.blend_value, 100);
    EXPECT_DOUBLE_EQ(still.work_d4, 3);
}

// On its spawn frame an enemy that goes on takes its respawn delay (its
// area's default: 600 in area 1 on NORMAL) times the factor (truncated); a
// respawned one (appear phase 2, from a respawning cell that spawned
// before) blinks its cell (stage event 7 where it is). The same cell's
// first spawn comes in plainly, and so does a carrier's launched child
// (map-placed as well, but fading in, phase 1).
TEST_F(Appearance, TheSpawnFrameScalesTheRespawnDelayAndBlinksARespawn)
{
    enum Spawn { respawn, first_spawn, launched_child };
    struct Row {
        Spawn spawn;
        double factor;
        short delay_then;
        int blinks;
    } const rows[] = {{respawn, 0.75, 450, 1}, {first_spawn, 0.5, 300, 0}, {launched_child, 1.0, 600, 0}};
    const int column = 25, row = 3;   // (408, 56)
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.spawn));
        for (StageEvent& s : stage_events) s.state = 0;
        Enemy* e = nullptr;
        if (r.spawn == respawn) {
            e = respawn_from_cell(1, column, row);
        } else if (r.spawn == first_spawn) {
            map_enemy_id[row][column] = 1;
            map_spawn_param[row][column] = 2;
            map_respawn_timer[row][column] = -1;
            spawn_map_cell_enemy(column, row, 2);
            for (Enemy& x : enemy_table)
                if (x.state == enemy_spawned && x.cell_column == column) e = &x;
        } else {
            e = spawn_enemy(1, 0, 408, 56, -1, -1, 0, 1, 0, 0, 0);
            e->appear_phase = 1;   // as the carrier's launch leaves it
        }
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->spawn_flag, 1);
        ASSERT_EQ(e->appear_phase, r.spawn == respawn ? 2 : r.spawn == first_spawn ? 0 : 1);
        ASSERT_EQ(e->respawn_delay, 600);
        EXPECT_EQ(update_enemy_appearance(*e, 1, 1, r.factor), 0);
        EXPECT_EQ(e->state, enemy_spawned);
        EXPECT_EQ(e->respawn_delay, r.delay_then);
        int blinks = 0;
        for (const StageEvent& s : stage_events)
            if (s.state != 0 && s.kind == 7) {
                ++blinks;
                EXPECT_DOUBLE_EQ(s.x, 408);
                EXPECT_DOUBLE_EQ(s.y, 56);
                EXPECT_EQ(s.angle, 0);
                EXPECT_EQ(s.param1, 0);
                EXPECT_EQ(s.param2, 0);
            }
        EXPECT_EQ(blinks, r.blinks);
        e->state = enemy_free;
    }
}

// The too-close ring is measured from the robot's own position in both
// axes.
TEST_F(Appearance, AnEnemyJustOutsideTheRingAboveTheRobotComesIn)
{
    struct Row {
        double dy;
        short state;
    } const rows[] = {{-56, enemy_free}, {-57, enemy_spawned}, {56, enemy_free}, {57, enemy_spawned}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dy);
        Enemy* e = spawn_enemy(1, 0, 224, 112 + r.dy, -1, -1, 0, 0, 0, 0, 0);
        update_enemy_appearance(*e, 0, 0, 1.0);
        EXPECT_EQ(e->state, r.state);
        e->state = enemy_free;
    }
}

// The warp-in of a respawned enemy, which waited facing 0 as its reset left
// it: with face player 0 it faces 0 and with turn frame 0 its picture is
// left alone; it turns clear and alpha-blended, stands, and puts the warp
// effect (27) in layer 2 at the factor's scale.
TEST_F(Appearance, TheWarpInWithoutFacingOrTurnPicture)
{
    Enemy& e = live_enemy(400, 112, 10);
    e.appear_phase = 2;
    e.state_timer = 128;
    e.frame = 5;
    e.facing = 0;
    e.work_d4 = 2;
    EXPECT_EQ(update_enemy_appearance(e, 0, 0, 1.5), 1);
    EXPECT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.frame, 5);
    EXPECT_EQ(e.blend_mode, blend_alpha);
    EXPECT_EQ(e.blend_value, 0);
    EXPECT_DOUBLE_EQ(e.work_d4, 0);
    int warps = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0 || f.kind != 27) continue;
        ++warps;
        EXPECT_GE(slot, effect_layer_start[2]);
        EXPECT_DOUBLE_EQ(f.x, 400);
        EXPECT_DOUBLE_EQ(f.y, 112);
    }
    EXPECT_EQ(warps, 1);
    // fading in by 8, opaque at last on the 32nd frame of the fade (state
    // timer 160): a kind that faced the robot one step short of a side as
    // it warped in settles its facing to that side
    struct Row {
        short facing, settled;
    } const rows[] = {{1, 0}, {254, 255}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        e.appear_phase = 1;
        e.blend_value = 248;
        e.facing = r.facing;
        e.frame = 1;
        e.state_timer = 160;
        EXPECT_EQ(update_enemy_appearance(e, 1, 1, 1.0), 1);
        EXPECT_EQ(e.blend_value, 255);
        EXPECT_EQ(e.blend_mode, blend_opaque);
        EXPECT_EQ(e.appear_phase, 0);
        EXPECT_EQ(e.state_timer, 0);
        EXPECT_EQ(e.frame, 0);
        EXPECT_EQ(e.facing, r.settled);
    }
    // without its turn picture the facing and picture are left as they are
    e.appear_phase = 1;
    e.blend_value = 248;
    e.facing = 254;
    e.frame = 3;
    update_enemy_appearance(e, 1, 0, 1.0);
    EXPECT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.frame, 3);
    EXPECT_EQ(e.facing, 254);
    // still fading: one step of 8
    e.appear_phase = 1;
    e.blend_value = 96;
    update_enemy_appearance(e, 1, 1, 1.0);
    EXPECT_EQ(e.blend_value, 104);
    EXPECT_EQ(e.appear_phase, 1);
}

// The turn: toward the player while asked (x 224 is the aim point), else
// after the velocity, else to the nearer side; 32 a frame; a target below 0
// is first taken from the facing.
struct TurnRow {
    const char* name;
    double x;
    short facing, target;
    double vx;
    unsigned char toward, follow;
    short facing_then, target_then;
};

const TurnRow turn_rows[] = {
    {"RobotOnTheLeftTurnsLeft", 300, 255, 255, 0, 1, 0, 223, 0},
    {"RobotOnTheRightTurnsRight", 100, 0, 0, 0, 1, 0, 32, 255},
    {"RobotStraightAboveNoTurn", 224, 255, 255, 0, 1, 0, 255, 255},
    {"RobotStraightAboveNoTurnEither", 224, 0, 0, 0, 1, 0, 0, 0},
    {"MovingLeftTurnsLeft", 100, 255, 255, -1, 0, 1, 223, 0},
    {"MovingRightTurnsRight", 300, 0, 0, 1, 0, 1, 32, 255},
    {"StandingKeepsItsTurn", 300, 100, 0, 0, 0, 1, 68, 0},
    {"OtherwiseToTheNearerSide", 300, 128, 0, 0, 0, 0, 160, 255},
    {"OtherwiseToTheNearerSideLeft", 300, 127, 255, 0, 0, 0, 95, 0},
    {"NoTargetTakesTheFacingsSide", 300, 200, -1, 0, 0, 1, 232, 255},
    {"NoTargetTakesTheFacingsSideLeft", 300, 127, -1, 0, 0, 1, 95, 0},
};

class TurnTowardPlayer : public OppositionTest, public ::testing::WithParamInterface<TurnRow> {};

TEST_P(TurnTowardPlayer, TurnsItsFacing32AFrameTowardItsTarget)
{
    const TurnRow& r = GetParam();
    Enemy& e = live_enemy(r.x, 112, 10);
    e.facing = r.facing;
    e.facing_target = r.target;
    e.vx = r.vx;
    e.frame = 9;
    turn_facing_toward_player(e, r.toward, r.follow, 1);
    EXPECT_EQ(e.facing, r.facing_then);
    EXPECT_EQ(e.facing_target, r.target_then);
    EXPECT_EQ(e.frame, r.facing_then == 0 || r.facing_then == 255 ? 0 : 1);
    e.frame = 9;
    turn_facing_toward_player(e, r.toward, r.follow, 0);
    EXPECT_EQ(e.frame, 9);
}

INSTANTIATE_TEST_SUITE_P(Table, TurnTowardPlayer, ::testing::ValuesIn(turn_rows),
                         [](const ::testing::TestParamInfo<TurnRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The flyers' chase point about the aim point (224, 112): a third of the
// y distance toward the flyer's side (none when level), kept between the
// top margin and the lower of the map bottom (or the liquid line's row) and
// the view's bottom less the bottom margin; 1.5 x the x distance toward its
// side (the left when level), kept inside the view by the x margin.
struct ChaseRow {
    const char* name;
    double x, y;
    double x_distance, y_distance;
    int liquid_rows;   // 0: no liquid line
    double chase_x, chase_y;
    double scroll = 0;   // the view scrolled this far down (scroll_y is its negative)
};

const ChaseRow chase_rows[] = {
    {"AboveRight", 300, 50, 144, 96, 0, 416, 80},
    {"BelowLeft", 100, 200, 144, 96, 0, 32, 144},
    {"LevelStaysLevel", 300, 112, 10, 96, 0, 239, 112},
    {"StraightAboveGoesLeft", 224, 50, 10, 96, 0, 209, 80},
    {"HeldUnderTheTopMargin", 300, 50, 10, 300, 0, 239, 16},
    {"HeldAboveTheViewsBottom", 300, 200, 10, 360, 0, 239, 216},
    {"HeldAboveTheLiquidLine", 300, 200, 10, 150, 10, 239, 152},
    // scrolled 20 down: the top margin lies at 36, the view's bottom at 236
    {"ScrolledHeldUnderTheTopMargin", 300, 50, 10, 300, 0, 239, 36, 20},
    {"ScrolledHeldAboveTheViewsBottom", 300, 300, 10, 450, 0, 239, 236, 20},
};

class ChasePoint : public OppositionTest, public ::testing::WithParamInterface<ChaseRow> {};

TEST_P(ChasePoint, LiesNearTheAimPointInsideTheView)
{
    const ChaseRow& r = GetParam();
    if (r.liquid_rows > 0) {
        Enemy& line = live_enemy(0, 300, 10);
        line.spawn_value = r.liquid_rows;
        master_enemy_index = line.slot;
    }
    scroll_y = -r.scroll;
    double x = r.x, y = r.y;
    clamp_chase_point(32, 16, 8, &x, &y, r.x_distance, r.y_distance);
    EXPECT_DOUBLE_EQ(x, r.chase_x);
    EXPECT_DOUBLE_EQ(y, r.chase_y);
    master_enemy_index = -1;
    scroll_y = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, ChasePoint, ::testing::ValuesIn(chase_rows),
                         [](const ::testing::TestParamInfo<ChaseRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A respawn delay scaled past the 16-bit range is held at its end.
TEST_F(Appearance, AScaledRespawnDelayIsHeldInSixteenBits)
{
    struct Row {
        short delay;
        double factor;
        short delay_then;
    } const rows[] = {{10000, 4.5, 32767}, {-10000, 4.5, -32768}, {-100, 4.5, -450},
                      {16384, 2.0, 32767}, {16383, 2.0, 32766}, {-16384, 2.0, -32768}};
    for (const Row& r : rows) {
        Enemy* e = spawn_enemy(1, 0, 400, 60, -1, -1, 0, 0, 0, 0, 0);
        e->respawn_delay = r.delay;
        update_enemy_appearance(*e, 1, 1, r.factor);
        EXPECT_EQ(e->respawn_delay, r.delay_then) << r.delay;
        e->state = enemy_free;
    }
}

}  // namespace
