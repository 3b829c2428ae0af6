// The swarm hatch (kind 12) and its fliers, rule by rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "enemies/enemy_members.h"
#include "support/runtime_rand.h"
#include "support/standard_world.h"

namespace {

class SwarmRules : public StandardKindWorld {
protected:
    // spawn flags 9: a flier, leaving its hatch along the angle
    static Enemy& spawn_flier(double x, double y, short angle)
    {
        Enemy& e = spawn_kind(12, x, y, 9, -1, -1, angle);
        update_enemy_k12_std1(e);
        return e;
    }
};

// A flier is made with 6 hit points (score 160 at difficulty 1), one circle
// of radius 6 on its centre, a rough radius of 32, margins of 64, a body box
// of 5, flight speed 1.6, its first picture (8), facing 0, in the air, its
// heading the hatch's angle and its own angle 0, its cruise frames and
// travelled distance 0, a contact that kills it (class 3: -34), and it is
// map-placed, awake and leaves off screen.
TEST_F(SwarmRules, AFlierIsMadeWithItsShapeSpeedAndContact)
{
    Enemy& e = spawn_flier(200, 60, 256);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 6);
    EXPECT_EQ(e.hp_max, 6);
    EXPECT_EQ(e.score_value, 160);
    EXPECT_EQ(e.hit_radius[0], 6);
    EXPECT_EQ(e.hit_x[0], 0);
    EXPECT_EQ(e.hit_y[0], 0);
    EXPECT_DOUBLE_EQ(e.rough_radius, 32);
    EXPECT_DOUBLE_EQ(e.margin_x, 64);
    EXPECT_DOUBLE_EQ(e.margin_y, 64);
    EXPECT_EQ(e.box_half_width, 5);
    EXPECT_EQ(e.box_top, 5);
    EXPECT_EQ(e.box_bottom, 5);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.6);
    EXPECT_EQ(e.frame, 8);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_DOUBLE_EQ(e.heading, 256);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_DOUBLE_EQ(e.work_d0, 0);
    EXPECT_EQ(e.contact_damage, -34);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_EQ(e.phase, 0);
}

// Spawn flags 1 also make a flier (they become 8).
TEST_F(SwarmRules, SpawnFlagsOneAlsoMakeAFlier)
{
    Enemy& e = spawn_kind(12, 200, 60, 1, -1, -1, 512);
    update_enemy_k12_std1(e);
    EXPECT_EQ(e.frame, 8);
    EXPECT_EQ(e.hp, 6);
    EXPECT_DOUBLE_EQ(e.heading, 512);
}

// Leaving the hatch (phase 0) it adds its speed to the distance travelled;
// at 32 or more it starts cruising: cruise frames 0, a cruise length of
// rand % 41 + 20, then the chase offsets (rand % 5 - 2) x 16 and x 8 in
// that order, the cap (slot % 5 - 2) x 0.5 + 2 and work_d3 0. Seeded with
// 7 the draws are 61, 17422, 15215: a length of 20 + 20, offsets 0 and
// -16; seeded with 3 they are 48, 7196, 9294: 27, -16 and 16.
TEST_F(SwarmRules, LeavingTheHatchItStartsCruisingOnceItHasCome32Pixels)
{
    struct Row {
        double travelled;
        unsigned int seed;
        short phase;
        int length;
        double ox, oy;
    } const rows[] = {{29.5, 7, 0, 0, 0, 0}, {30, 7, 1, 40, 0, -16}, {31, 7, 1, 40, 0, -16}, {30, 3, 1, 27, -16, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.travelled << " seed " << r.seed);
        Enemy& e = spawn_flier(200, 60, 256);
        e.work_d0 = r.travelled;
        e.work_d4 = 2.0;
        e.spawn_value = 9;
        e.work_d3 = 5;
        sys_srand(r.seed);
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.phase, r.phase);
        if (r.phase == 0) {
            EXPECT_DOUBLE_EQ(e.work_d0, r.travelled + 2);
            EXPECT_EQ(e.spawn_value, 9);
        } else {
            EXPECT_EQ(e.spawn_value, 0);
            EXPECT_EQ(e.work_i0, r.length);
            EXPECT_DOUBLE_EQ(e.work_d0, r.ox);
            EXPECT_DOUBLE_EQ(e.work_d1, r.oy);
            EXPECT_DOUBLE_EQ(e.work_d2, (e.slot % 5 - 2) * 0.5 + 2);
            EXPECT_DOUBLE_EQ(e.work_d3, 0);
        }
        // leaving, it wants 1.6: from 2.0 it slows by 0.2
        EXPECT_DOUBLE_EQ(e.work_d4, 1.8);
        e.state = enemy_free;
    }
}

// Cruising counts its frames; past its cruise length it wants no speed, and
// on the frame after its speed has come to 0 it dives (phase 2) on the
// heading to the robot's aim point.
TEST_F(SwarmRules, PastItsCruiseLengthItStopsThenDivesAtTheRobot)
{
    struct Row {
        int frames_before;   // cruise frames before this one; the length is 30
        bool stops;
    } const rows[] = {{29, false}, {30, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frames_before);
        Enemy& e = spawn_flier(400, 60, 256);
        e.phase = 1;
        e.work_i0 = 30;
        e.spawn_value = r.frames_before;
        e.work_d0 = 0;
        e.work_d1 = 0;
        e.work_d2 = 2;
        e.heading = 512;     // toward its chase point, left of it
        e.work_d4 = 0.2;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.spawn_value, r.frames_before + 1);
        EXPECT_EQ(e.phase, 1);
        if (!r.stops) {
            EXPECT_GT(e.work_d4, 0.2);
        } else {
            EXPECT_DOUBLE_EQ(e.work_d4, 0);
            update_enemy_k12_std1(e);
            EXPECT_EQ(e.phase, 2);
            EXPECT_DOUBLE_EQ(e.heading, angle_to_point(e.x, e.y, 224, 112));
        }
        e.state = enemy_free;
    }
}

// Diving it speeds up toward 3.2 by 0.2 a frame.
TEST_F(SwarmRules, DivingItSpeedsUpTo3Point2)
{
    Enemy& e = spawn_flier(400, 20, 256);
    e.phase = 2;
    e.heading = 256;
    e.work_d4 = 3.1;
    update_enemy_k12_std1(e);
    EXPECT_DOUBLE_EQ(e.work_d4, 3.2);
    update_enemy_k12_std1(e);
    EXPECT_DOUBLE_EQ(e.work_d4, 3.2);
    EXPECT_EQ(e.phase, 2);
}

// ---------------------------------------------------------------- hatch

constexpr int column = 20, row = 5;   // the cell; its centre (328, 88)
constexpr double cell_x = 328, cell_y = 88;

struct MountRow {
    const char* side;
    int solid_column_1, solid_row_1, solid_column_2, solid_row_2;   // the two tiles that carry it
    short angle;
    double x, y;   // R 24: 8 toward its mount, and 8 along it
    // two more solid tiles on the other side of the same axis, which the
    // search tries after this one (-1: none)
    int other_column_1 = -1, other_row_1 = -1, other_column_2 = -1, other_row_2 = -1;
};

const MountRow mount_rows[] = {
    {"Floor", column, row + 1, column + 1, row + 1, 768, cell_x + 8, cell_y - 8},
    {"Ceiling", column, row - 1, column + 1, row - 1, 256, cell_x + 8, cell_y + 8},
    {"LeftWall", column - 1, row, column - 1, row + 1, 0, cell_x + 8, cell_y + 8},
    {"RightWall", column + 1, row, column + 1, row + 1, 512, cell_x - 8, cell_y + 8},
    {"FloorOverCeiling", column, row + 1, column + 1, row + 1, 768, cell_x + 8, cell_y - 8, column, row - 1, column + 1,
     row - 1},
    {"LeftWallOverRightWall", column - 1, row, column - 1, row + 1, 0, cell_x + 8, cell_y + 8, column + 1, row,
     column + 1, row + 1},
};

class SwarmHatchMount : public StandardKindWorld, public ::testing::WithParamInterface<MountRow> {
protected:
    void SetUp() override
    {
        StandardKindWorld::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
    }
};

// A hatch has 160 hit points, a circle of radius 11 at (-4, 0), a body box
// of 16, a rough radius of 24 and margins of 48, and mounts on the first
// solid neighbour of its cell (below, above, left, right: with tiles on
// both sides of its cell the floor wins over the ceiling and the left wall
// over the right); it holds while
// both tiles under its mount are solid and drops with its score when
// either goes.
TEST_P(SwarmHatchMount, MountsOnItsSideAndDropsWhenEitherTileGoes)
{
    const MountRow& m = GetParam();
    for (int gone = 0; gone <= 2; ++gone) {
        SCOPED_TRACE(gone);
        std::memset(tile_collision, 0, sizeof tile_collision);
        tile_collision[m.solid_row_1][m.solid_column_1] = 1;
        tile_collision[m.solid_row_2][m.solid_column_2] = 1;
        if (m.other_column_1 >= 0) {
            tile_collision[m.other_row_1][m.other_column_1] = 1;
            tile_collision[m.other_row_2][m.other_column_2] = 1;
        }
        Enemy& e = spawn_kind(12, cell_x, cell_y, 0, column, row);
        update_enemy_k12_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.angle, m.angle);
        EXPECT_DOUBLE_EQ(e.x, m.x);
        EXPECT_DOUBLE_EQ(e.y, m.y);
        EXPECT_EQ(e.hp, 160);
        EXPECT_EQ(e.hit_radius[0], 11);
        EXPECT_EQ(e.hit_x[0], -4);
        EXPECT_EQ(e.hit_y[0], 0);
        EXPECT_EQ(e.box_half_width, 16);
        EXPECT_EQ(e.box_top, 16);
        EXPECT_EQ(e.box_bottom, 16);
        EXPECT_DOUBLE_EQ(e.rough_radius, 24);
        EXPECT_DOUBLE_EQ(e.margin_x, 48);
        EXPECT_DOUBLE_EQ(e.margin_y, 48);
        if (gone == 1) tile_collision[m.solid_row_1][m.solid_column_1] = 0;
        if (gone == 2) tile_collision[m.solid_row_2][m.solid_column_2] = 0;
        run.score = 0;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.state, gone ? 5 : enemy_live);
        EXPECT_EQ(run.score, gone ? 960 : 0);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SwarmHatchMount, ::testing::ValuesIn(mount_rows),
                         [](const ::testing::TestParamInfo<MountRow>& i) { return std::string(i.param.side); });

// A dropped hatch falls: the mount-lost frame shows the last hatch picture,
// takes a body box bottom of 4 and stops; then gravity 0.09 a frame, a half
// width of 1 on a wall mount and 8 otherwise.
TEST_F(SwarmRules, ADroppedHatchFallsWithItsOwnBox)
{
    struct Row {
        int column_1, row_1;
        short half_width;
    } const rows[] = {{column, row + 1, 8}, {column - 1, row, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.half_width);
        std::memset(tile_collision, 0, sizeof tile_collision);
        tile_collision[r.row_1][r.column_1] = 1;
        Enemy& e = spawn_kind(12, cell_x, cell_y, 0, column, row);
        update_enemy_k12_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        e.vx = 1;
        e.vy = 1;
        update_enemy_k12_std1(e);   // one tile of two: no support
        ASSERT_EQ(e.state, 5);
        for (Effect& f : effect_table) f.state = 0;
        sys_srand(7);
        RuntimeRand rr{7};
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.state, 4);
        // the break: effect 2 in layer 2 where it was, at a random angle, standing
        int breaks = 0;
        for (int slot = effect_layer_start[2]; slot < effect_capacity; ++slot) {
            const Effect& f = effect_table[slot];
            if (f.state == 0 || f.kind != 2) continue;
            ++breaks;
            EXPECT_EQ(f.picture_angle, rr.next() & 1023);
            EXPECT_EQ(f.direction, 0);
            EXPECT_DOUBLE_EQ(f.speed, 0);
            EXPECT_DOUBLE_EQ(f.scale, 1.0);
        }
        EXPECT_EQ(breaks, 1);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.box_bottom, 4);
        EXPECT_EQ(e.frame, 7);
        EXPECT_DOUBLE_EQ(e.vx, 0);
        EXPECT_DOUBLE_EQ(e.vy, 0);
        const double y = e.y;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.vy, 0.09000000357627869);
        EXPECT_DOUBLE_EQ(e.y, y + 0.09000000357627869);
        EXPECT_EQ(e.box_half_width, r.half_width);
        remove_enemy(e);
    }
}

// The release holds while the robot's aim point is more than 336 px away or
// more than 320 angle units off the hatch's mount angle (the counter is
// lowered against the driver's count, so it stands still).
TEST_F(SwarmRules, AHatchHoldsItsReleaseBeyond336PixelsOr320AngleUnits)
{
    struct Row {
        const char* name;
        double robot_x, robot_y;
        bool holds;
    } const rows[] = {
        // on the floor the hatch sits at (336, 80), opening up (768)
        {"StraightAboveAt336", 336, 80 - 336, false},
        {"StraightAboveBeyond336", 336, 80 - 336.5, true},
        {"LevelOnTheLeft", 236, 80, false},    // 256 off its angle
        {"BelowOnTheLeft", 236, 180, true},    // 384 off
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::memset(tile_collision, 0, sizeof tile_collision);
        tile_collision[row + 1][column] = 1;
        tile_collision[row + 1][column + 1] = 1;
        Enemy& e = spawn_kind(12, cell_x, cell_y, 0, column, row);
        update_enemy_k12_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        player.player_x = r.robot_x;
        player.player_y = r.robot_y;
        e.counter = 5;
        e.spawn_value = 1000;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.counter, r.holds ? 4 : 5);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A hatch riding a carrier sits 24 px above it on a floor mount (768) and
// 24 px below it otherwise; its margins are 2 R (48) while the carrier
// stands still and -1 while it moves; a dying carrier drops it (state 5).
TEST_F(SwarmRules, AHatchRidingACarrierSitsOnItAndFallsWithIt)
{
    struct Row {
        short angle;
        double offset;
    } const rows[] = {{768, -24}, {256, 24}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.angle);
        Enemy& carrier = live_enemy(300, 100, 10);
        Enemy& e = spawn_kind(12, 200, 60, 0, -1, -1, r.angle);
        e.riding_enemy = carrier.slot;
        update_enemy_k12_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.angle, r.angle);
        update_enemy_k12_std1(e);
        EXPECT_DOUBLE_EQ(e.x, 300);
        EXPECT_DOUBLE_EQ(e.y, 100 + r.offset);
        EXPECT_DOUBLE_EQ(e.margin_x, 48);
        EXPECT_DOUBLE_EQ(e.margin_y, 48);
        carrier.vy = -1;
        carrier.x = 310;
        update_enemy_k12_std1(e);
        EXPECT_DOUBLE_EQ(e.x, 310);
        EXPECT_DOUBLE_EQ(e.margin_x, -1);
        EXPECT_DOUBLE_EQ(e.margin_y, -1);
        carrier.state = enemy_dying;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.state, 5);
        remove_enemy(e);
        remove_enemy(carrier);
    }
}

}  // namespace

namespace {

// The hatch's run, from its member, on the floor with the robot near above:
// its counter reaching the interval starts a run (phase 1, a fresh interval
// scaled_interval(48, 0)); running, the phase counts up and the counter
// stays 0; shut, it opens a picture on every fourth phase; open (6) it
// counts frames and lets a flier out (spawn id 76 with flags 9 along its
// angle, from where it is) each scaled_interval(10, 2); the fifth ends the
// run; idle, it closes a picture every fourth frame.
class SwarmHatchRun : public SwarmRules {
protected:
    Enemy& hatch()
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        tile_collision[row + 1][column] = 1;
        tile_collision[row + 1][column + 1] = 1;
        player.player_x = 336;
        player.player_y = 40;
        Enemy& e = spawn_kind(12, cell_x, cell_y, 0, column, row);
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.state, enemy_live);
        return e;
    }
    static int fliers()
    {
        int n = 0;
        for (const Enemy& f : enemy_table) n += f.state == enemy_spawned && f.kind == 12 && f.frame == 9;
        return n;
    }
    void TearDown() override
    {
        player.player_x = 224;
        player.player_y = 112;
        SwarmRules::TearDown();
    }
};

TEST_F(SwarmHatchRun, ARunStartsWhenTheCounterReachesTheInterval)
{
    struct Row {
        int counter_less;
        short phase_then;
    } const rows[] = {{1, 0}, {0, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.counter_less);
        Enemy& e = hatch();
        e.spawn_value = 70;
        e.counter = 70 - r.counter_less;
        e.work_i0 = 3;
        e.work_i1 = 4;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.phase, r.phase_then);
        if (r.phase_then) {
            EXPECT_EQ(e.counter, 0);
            EXPECT_EQ(e.spawn_value, scaled_interval(48, 0));
            // both run counts start afresh (still shut, nothing counts yet)
            EXPECT_EQ(e.work_i0, 0);
            EXPECT_EQ(e.work_i1, 0);
        } else {
            EXPECT_EQ(e.counter, 69);
        }
        remove_enemy(e);
    }
}

TEST_F(SwarmHatchRun, ItOpensAPictureEveryFourthPhase)
{
    struct Row {
        short phase, frame;
        short frame_then;
    } const rows[] = {{3, 0, 1}, {2, 0, 0}, {7, 5, 6}, {4, 5, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.phase);
        Enemy& e = hatch();
        e.phase = r.phase;
        e.frame = r.frame;
        e.counter = 9;
        e.spawn_value = 1000;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.phase, r.phase + 1);
        EXPECT_EQ(e.frame, r.frame_then);
        EXPECT_EQ(e.counter, 0);
        remove_enemy(e);
    }
}

TEST_F(SwarmHatchRun, OpenItLetsAFlierOutEachReleaseInterval)
{
    const int interval = scaled_interval(10, 2);
    struct Row {
        int frames_before, released_before;
        int fliers;
        int frames_then, released_then;
        short phase_then;
    } const rows[] = {
        {interval - 2, 0, 0, interval - 1, 0, 2},
        {interval - 1, 0, 1, 0, 1, 2},
        {interval - 1, 4, 1, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.frames_before << " " << r.released_before);
        Enemy& e = hatch();
        e.phase = 1;
        e.frame = 6;
        e.counter = 0;
        e.spawn_value = 1000;
        e.work_i0 = r.frames_before;
        e.work_i1 = r.released_before;
        update_enemy_k12_std1(e);
        EXPECT_EQ(fliers(), r.fliers);
        EXPECT_EQ(e.work_i0, r.frames_then);
        EXPECT_EQ(e.phase, r.phase_then);
        if (r.released_before < 4) {
            EXPECT_EQ(e.work_i1, r.released_then);
        }
        for (Enemy& f : enemy_table)
            if (f.state == enemy_spawned && f.kind == 12 && f.frame == 9) {
                EXPECT_DOUBLE_EQ(f.x, e.x);
                EXPECT_DOUBLE_EQ(f.y, e.y);
                EXPECT_EQ(f.angle, 768);
                f.state = enemy_free;
            }
        remove_enemy(e);
    }
}

TEST_F(SwarmHatchRun, IdleItClosesAPictureEveryFourthFrame)
{
    struct Row {
        int count;
        short frame, frame_then;
    } const rows[] = {{3, 3, 2}, {2, 3, 3}, {7, 1, 0}, {3, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        Enemy& e = hatch();
        e.phase = 0;
        e.frame = r.frame;
        e.work_i0 = r.count;
        e.counter = 0;
        e.spawn_value = 1000;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.frame, r.frame_then);
        EXPECT_EQ(e.work_i0, r.frame == 0 ? r.count : r.count + 1);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The release arc's edge: the robot's aim point 320 angle units off the
// hatch's mount angle (768) still lets it release; 321 holds it.
TEST_F(SwarmHatchRun, TheReleaseArcEndsAt320AngleUnits)
{
    struct Row {
        short toward;   // the angle from the hatch (336, 80) to the robot
        bool holds;
    } const rows[] = {{448, false}, {447, true}, {64, false}, {65, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.toward);
        // a robot point within reach on that angle
        double rx = 0, ry = 0;
        bool found = false;
        for (int dy = 1; dy < 200 && !found; ++dy)
            for (int dx = -200; dx <= 200 && !found; ++dx)
                if (dx * dx + dy * dy < 300 * 300 && angle_to_point(336, 80, 336 + dx, 80 + dy) == r.toward) {
                    rx = 336 + dx;
                    ry = 80 + dy;
                    found = true;
                }
        ASSERT_TRUE(found);
        Enemy& e = hatch();
        player.player_x = rx;
        player.player_y = ry;
        ASSERT_EQ(angle_to_point(e.x, e.y, aim_point_x(), aim_point_y()), r.toward);
        e.counter = 5;
        e.spawn_value = 1000;
        update_enemy_k12_std1(e);
        EXPECT_EQ(e.counter, r.holds ? 4 : 5);
        remove_enemy(e);
    }
}

}  // namespace
