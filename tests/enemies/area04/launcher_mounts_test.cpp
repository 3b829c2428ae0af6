// The wall launcher's mount (kind 22, flags 0): it takes the first solid
// neighbour of its cell, tested below, above, left, right; it points away
// from it, sits 8 px toward it and checks its opening 24 px out the other
// way. Its support is the three tiles along that side: losing any one of
// them drops it (state 5) on the next frame.
#include <gtest/gtest.h>

#include <string>

#include "area4_world.h"

namespace {

constexpr int column = 16, row = 5;   // centre (264, 88), in the open air
constexpr short spawn_angle = 100;

struct Tile {
    int column, row;
};

struct MountCase {
    const char* name;
    Tile solid[2];
    int solid_count;
    short angle;
    double x, y;
    double check_x, check_y;   // work_d0, work_d1
};

void PrintTo(const MountCase& c, std::ostream* os) { *os << c.name; }

const MountCase mount_cases[] = {
    {"Below", {{16, 6}}, 1, 768, 264, 80, 0, 24},
    {"Above", {{16, 4}}, 1, 256, 264, 96, 0, -24},
    {"Left", {{15, 5}}, 1, 0, 272, 88, -24, 0},
    {"Right", {{17, 5}}, 1, 512, 256, 88, 24, 0},
    {"None", {}, 0, spawn_angle, 264, 88, 24, 24},
    {"BelowBeforeAbove", {{16, 4}, {16, 6}}, 2, 768, 264, 80, 0, 24},
    {"AboveBeforeLeft", {{15, 5}, {16, 4}}, 2, 256, 264, 96, 0, -24},
    {"LeftBeforeRight", {{17, 5}, {15, 5}}, 2, 0, 272, 88, -24, 0},
};

class LauncherMount : public Area4World, public ::testing::WithParamInterface<MountCase> {};

TEST_P(LauncherMount, MountsOnItsFirstSolidNeighbour)
{
    const MountCase& c = GetParam();
    for (int i = 0; i < c.solid_count; ++i) tile_collision[c.solid[i].row][c.solid[i].column] = 1;
    Enemy& e = *spawn_enemy(86, spawn_angle, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.angle, c.angle);
    EXPECT_DOUBLE_EQ(e.x, c.x);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    EXPECT_DOUBLE_EQ(e.work_d0, c.check_x);
    EXPECT_DOUBLE_EQ(e.work_d1, c.check_y);
}

INSTANTIATE_TEST_SUITE_P(Area4, LauncherMount, ::testing::ValuesIn(mount_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SupportCase {
    const char* name;
    Tile first;          // the first of its three support tiles
    int step_column, step_row;
    short angle;
};

void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }

const SupportCase support_cases[] = {
    {"Floor", {15, 6}, 1, 0, 768},
    {"Ceiling", {15, 4}, 1, 0, 256},
    {"LeftWall", {15, 4}, 0, 1, 0},
    {"RightWall", {17, 4}, 0, 1, 512},
};

class LauncherSupport : public Area4World, public ::testing::WithParamInterface<SupportCase> {};

// Whole, it stays; with one of the three gone (-1: none) it drops.
TEST_P(LauncherSupport, DropsWhenAnyOfItsThreeTilesIsGone)
{
    const SupportCase& c = GetParam();
    for (int gone = -1; gone < 3; ++gone) {
        SCOPED_TRACE(gone);
        for (int i = 0; i < 3; ++i) tile_collision[c.first.row + i * c.step_row][c.first.column + i * c.step_column] = 1;
        Enemy& e = *spawn_enemy(86, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.angle, c.angle);
        if (gone >= 0) tile_collision[c.first.row + gone * c.step_row][c.first.column + gone * c.step_column] = 0;
        update_enemy(e, 0);
        EXPECT_EQ(e.state, gone < 0 ? enemy_live : 5);
        for (int i = 0; i < 3; ++i) tile_collision[c.first.row + i * c.step_row][c.first.column + i * c.step_column] = 0;
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Area4, LauncherSupport, ::testing::ValuesIn(support_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Its three hit circles are all it has: the list ends after them, the
// fourth entry untouched (radius -1 at 0, 0).
TEST_F(Area4World, LauncherHasThreeHitCirclesOnly)
{
    Enemy& e = *spawn_enemy(86, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hit_radius[3], -1);
    EXPECT_EQ(e.hit_x[3], 0);
    EXPECT_EQ(e.hit_y[3], 0);
}

}  // namespace
