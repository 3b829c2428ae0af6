// The second set's wall hatch (kind 12) on each of its four mounts: where
// it is seated (half a tile along the wall, and its rough radius less 16 out
// from it), and the small fry it lets out, as the spawn makes it: kind 12 in
// the band of spawn id 76, flags 9, on the hatch and along its mount angle.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/stage/balance_scaling.h"
#include "core/effects/effect.h"
#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct Seat {
    const char* name;
    int tiles[2][2];   // the two tiles of the mount (column, row offsets)
    short angle;
    double dx, dy;     // from the cell's centre, for rough radius 24: inset 8
    short falling_half_width;   // 1 off a side wall, else 8
};

const Seat seats[] = {
    {"Floor", {{0, 1}, {1, 1}}, 768, 8, -8, 8},
    {"Ceiling", {{0, -1}, {1, -1}}, 256, 8, 8, 8},
    {"LeftWall", {{-1, 0}, {-1, 1}}, 0, 8, 8, 1},
    {"RightWall", {{1, 0}, {1, 1}}, 512, -8, 8, 1},
};

class WallHatchSeats : public SecondSetFlyerWorld, public ::testing::WithParamInterface<Seat> {
protected:
    static constexpr int column = 18, row = 5;   // robot in reach (x 224, below): 296, 88
};

TEST_P(WallHatchSeats, SitsOnItsMountAndLetsOutFryAlongIt)
{
    const Seat& c = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (const auto& t : c.tiles) tile_collision[row + t[1]][column + t[0]] = 1;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, c.angle);
    EXPECT_DOUBLE_EQ(e.x, column * 16 + 8 + c.dx);
    EXPECT_DOUBLE_EQ(e.y, row * 16 + 8 + c.dy);
    // the robot where the hatch faces it, 100 px out along the mount angle
    player.decoy_active = 1;
    player.decoy_x = e.x + 100 * cos_table[c.angle];
    player.decoy_y = e.y + 100 * sin_table[c.angle];
    const Enemy* fry = nullptr;
    for (int f = 0; f < 200 && !fry; ++f) {
        update_enemy(e, 0);
        for (const Enemy& r : enemy_table)
            if (r.state != enemy_free && r.kind == 12 && &r != &e) fry = &r;
    }
    player.decoy_active = 0;
    ASSERT_NE(fry, nullptr);
    EXPECT_EQ(fry->state, enemy_spawned);
    EXPECT_EQ(fry->angle, c.angle);
    EXPECT_DOUBLE_EQ(fry->x, e.x);
    EXPECT_DOUBLE_EQ(fry->y, e.y);
    EXPECT_EQ(fry->frame, 9);
    EXPECT_EQ(fry->cell_column, -1);
    EXPECT_EQ(fry->cell_row, -1);
    EXPECT_EQ(fry->spawn_flag, 0);
    EXPECT_GE(fry->slot, 160);   // spawn id 76: the band 160-479, from its start
    EXPECT_LT(fry->slot, 480);
}

// Its wall gone, it falls with a body half as wide as its mount allows: 1
// off a side wall, 8 off a floor or ceiling; its box bottom 4.
TEST_P(WallHatchSeats, FallsAsNarrowAsItsMountAllows)
{
    const Seat& c = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (const auto& t : c.tiles) tile_collision[row + t[1]][column + t[0]] = 1;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.angle, c.angle);
    for (const auto& t : c.tiles) tile_collision[row + t[1]][column + t[0]] = 0;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 5);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 4);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 4);
    EXPECT_EQ(e.box_half_width, c.falling_half_width);
    EXPECT_EQ(e.box_bottom, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, WallHatchSeats, ::testing::ValuesIn(seats),
                         [](const ::testing::TestParamInfo<Seat>& i) { return std::string(i.param.name); });

// With solid tiles on both sides of its cell it takes the side its search
// tries first: the floor over the ceiling, the left wall over the right.
struct TwoSidedSeat {
    const char* name;
    Seat first;
    int second[2][2];   // the other side's tiles
};

const TwoSidedSeat two_sided_seats[] = {
    {"FloorOverCeiling", seats[0], {{0, -1}, {1, -1}}},
    {"LeftWallOverRightWall", seats[2], {{1, 0}, {1, 1}}},
};

class WallHatchFirstSide : public SecondSetFlyerWorld, public ::testing::WithParamInterface<TwoSidedSeat> {
protected:
    static constexpr int column = 18, row = 5;
};

TEST_P(WallHatchFirstSide, SitsOnTheSideItTriesFirst)
{
    const TwoSidedSeat& c = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    for (const auto& t : c.first.tiles) tile_collision[row + t[1]][column + t[0]] = 1;
    for (const auto& t : c.second) tile_collision[row + t[1]][column + t[0]] = 1;
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, c.first.angle);
    EXPECT_DOUBLE_EQ(e.x, column * 16 + 8 + c.first.dx);
    EXPECT_DOUBLE_EQ(e.y, row * 16 + 8 + c.first.dy);
}

INSTANTIATE_TEST_SUITE_P(Table, WallHatchFirstSide, ::testing::ValuesIn(two_sided_seats),
                         [](const ::testing::TestParamInfo<TwoSidedSeat>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The hatch holds its release while it is outside the plain view (margin
// 0): at x 448, the view's right edge, it still counts; a pixel past it
// (the view test truncates to whole pixels), its timer stands still. The
// robot is in reach and in its arc.
TEST_F(SecondSetFlyerWorld, WallHatchHoldsItsReleaseJustOutsideTheView)
{
    struct Case {
        double x;
        int counter_after;
    };
    const Case cases[] = {{448, 1}, {448.9, 1}, {449, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                hatch_row, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.angle, 768);
        e.x = c.x;
        player.decoy_active = 1;
        player.decoy_x = e.x - 100;
        player.decoy_y = e.y - 100;
        e.counter = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.counter, c.counter_after);
        player.decoy_active = 0;
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Each opening takes a new release interval, scaled_interval(40, 0) (170
// here), and starts its count, release frames and children from 0.
TEST_F(SecondSetFlyerWorld, WallHatchTakesANewIntervalAsAnOpeningStarts)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    e.phase = 0;
    e.spawn_value = 5;
    e.counter = 5;
    e.work_i0 = 9;
    e.work_i1 = 2;
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 2);   // 1, then this frame's step
    EXPECT_EQ(e.spawn_value, scaled_interval(40, 0));
    EXPECT_EQ(e.spawn_value, 170);
    EXPECT_EQ(e.work_i0, 0);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_EQ(e.counter, 1);  // held at 0 while open, then the driver's step
}

}  // namespace

namespace {

// Its wall gone, the hatch leaves a puff (effect kind 2) where it was: a
// random picture angle (rand() % 1024, the frame's first draw), direction 0,
// speed 0, in layer 2 at full size.
TEST_F(SecondSetFlyerWorld, WallHatchLeavesAPuffAsItsWallGoes)
{
    Enemy& e = *spawn_enemy(standard_id_base + 12, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                            hatch_row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    tile_collision[floor_row][hatch_column] = 0;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 5);
    sys_srand(31);
    RuntimeRand r{31};
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 4);
    int puffs = 0;
    for (int i = effect_layer_start[2]; i < effect_layer_end[2]; ++i) {
        const Effect& f = effect_table[i];
        if (f.state == 0 || f.kind != 2) continue;
        ++puffs;
        EXPECT_EQ(f.picture_angle, r.next() % 1024);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
        EXPECT_DOUBLE_EQ(f.x, e.x);
        EXPECT_DOUBLE_EQ(f.y, e.y);
    }
    EXPECT_EQ(puffs, 1);
}

}  // namespace
