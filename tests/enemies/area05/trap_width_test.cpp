// The floor trap's width: the parameter p = (value / 10) % 100 of the cell
// right of its own (integer division toward 0) gives the last column index
// p; the trap covers columns 0..p, and a negative p ends it on its first
// live frame. A trap of p 0 is one tile wide and still fires.
#include <gtest/gtest.h>

#include <string>

#include "area5_world.h"

namespace {

constexpr int trap_column = 12, trap_row = 9;   // over the floor row 10, column x 200, 216, ...

struct WidthCase {
    const char* name;
    short right_cell;
    int width;          // spawn value: last column index
    double robot_x;     // where the robot stands on the floor
    bool live;          // after its first live frame (used up once every column fired)
    int poppers;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

const WidthCase width_cases[] = {
    {"ZeroOnItsTile", 0, 0, 200, false, 1},   // its one tile fired: used up
    {"ZeroOffItsTile", 0, 0, 100, true, 0},
    {"NineOnItsTile", 9, 0, 200, false, 1},
    {"NineOnTheNextTile", 9, 0, 216, true, 0},
    {"TenOnTheNextTile", 10, 1, 216, true, 1},
    {"MinusNineOffItsTile", -9, 0, 100, true, 0},
    {"MinusTen", -10, -1, 200, false, 0},
};

class TrapWidth : public Area5World, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(TrapWidth, CoversColumnsUpToItsWidth)
{
    const WidthCase& c = GetParam();
    player.player_x = c.robot_x;
    map_spawn_param[trap_row][trap_column + 1] = c.right_cell;
    Enemy& e = *spawn_enemy(64 + 26, 0, trap_column * 16 + 8, trap_row * 16 + 8, trap_column, trap_row, 0, 0, 0,
                            0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.spawn_value, c.width);
    update_enemy(e, 0);
    EXPECT_EQ(e.state == enemy_live, c.live);
    int poppers = 0;
    for (const Enemy& p : enemy_table) poppers += p.state != enemy_free && p.kind == 26 && p.frame != 0;
    EXPECT_EQ(poppers, c.poppers);
}

INSTANTIATE_TEST_SUITE_P(Area5, TrapWidth, ::testing::ValuesIn(width_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The popper a trap pushes out: spawn id 154 at the column's x and the
// trap's y, angle 0, the floor tile's cell (column, trap row + 1), spawn
// flags 1, spawn flag 0, spawn value 0, not yet run.
TEST_F(Area5World, TrapPushesOutAPopperAsItsRulesSay)
{
    player.player_x = 216;   // on the trap's second column (13)
    map_spawn_param[trap_row][trap_column + 1] = 20;
    Enemy& e = *spawn_enemy(64 + 26, 0, trap_column * 16 + 8, trap_row * 16 + 8, trap_column, trap_row, 0, 0, 0,
                            0, 0);
    update_enemy(e, 0);
    update_enemy(e, 0);
    Enemy* p = in_upper_band(26);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->state, enemy_spawned);
    EXPECT_DOUBLE_EQ(p->x, trap_column * 16 + 8 + 16);
    EXPECT_DOUBLE_EQ(p->y, trap_row * 16 + 8);
    EXPECT_EQ(p->angle, 0);
    EXPECT_EQ(p->cell_column, trap_column + 1);
    EXPECT_EQ(p->cell_row, trap_row + 1);
    EXPECT_EQ(p->frame, 1);
    EXPECT_EQ(p->spawn_flag, 0);
    EXPECT_EQ(p->spawn_value, 0);
}

}  // namespace
