// Area 5's floor trap and its poppers (kind 26).
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "area5_world.h"

namespace {

constexpr int trap_column = 12, trap_row = 9;   // columns 12-14 over the floor row 10; x 200, 216, 232

Enemy& spawn_trap(short right_cell)
{
    map_spawn_param[trap_row][trap_column + 1] = right_cell;
    return *spawn_enemy(64 + 26, 0, trap_column * 16 + 8, trap_row * 16 + 8, trap_column, trap_row, 0, 0, 0, 0, 0);
}

int poppers()
{
    int n = 0;
    for (const Enemy& e : enemy_table) n += e.state != enemy_free && e.kind == 26 && e.frame != 0;
    return n;
}

struct StepCase {
    const char* name;
    double robot_x;
    uint8_t air_state;
    double feet_below;         // the robot's feet under the floor surface
    int poppers;
    int column_of_first;       // the column the first popper comes out of
};

class TrapStep : public Area5World, public ::testing::WithParamInterface<StepCase> {};

// A column fires when the robot's point is within 8 + 4 of its x, the robot
// is on the ground and its feet within 4 of y 160.
TEST_P(TrapStep, PushesAPopperOutOfTheTileTheRobotStandsOn)
{
    const StepCase& c = GetParam();
    player.player_x = c.robot_x;
    player.player_y = 145 + c.feet_below;
    player.air_state = c.air_state;
    Enemy& e = spawn_trap(20);
    update_enemy(e, 0);
    EXPECT_EQ(e.spawn_value, 2);
    EXPECT_EQ(e.work_i0, 65535);
    update_enemy(e, 0);
    EXPECT_EQ(poppers(), c.poppers);
    if (c.poppers == 0) return;
    Enemy* p = in_upper_band(26);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cell_column, c.column_of_first);
    EXPECT_EQ(p->cell_row, 10);
    EXPECT_DOUBLE_EQ(p->x, c.column_of_first * 16 + 8);
    EXPECT_DOUBLE_EQ(p->y, 152);
}

const StepCase step_cases[] = {
    {"OnTheMiddleTile", 216, 0, 0, 1, 13},  {"BetweenTwoTiles", 228, 0, 0, 2, 13},
    {"JustReachingTheLast", 244, 0, 0, 1, 14}, {"PastTheLast", 245, 0, 0, 0, 0},
    {"Flying", 216, 1, 0, 0, 0},            {"FeetFourLow", 216, 0, 4, 1, 13},
    {"FeetFiveHigh", 216, 0, -5, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Area5, TrapStep, ::testing::ValuesIn(step_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three tiles, three poppers, one each; then the trap is used up.
TEST_F(Area5World, TrapOverThreeTilesFiresOncePerTileThenGoes)
{
    player.player_x = 100;
    Enemy& e = spawn_trap(20);
    run_frames(e, 3);
    EXPECT_EQ(poppers(), 0);
    for (double x : {200.0, 232.0, 216.0, 200.0}) {
        player.player_x = x;
        update_enemy(e, 0);
    }
    EXPECT_EQ(poppers(), 3);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
}

TEST_F(Area5World, TrapGoesWhenItsFloorIsGone)
{
    player.player_x = 100;
    Enemy& e = spawn_trap(20);
    run_frames(e, 2);
    tile_collision[floor_row][12] = 0;
    tile_collision[floor_row][13] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_live);
    tile_collision[floor_row][14] = 0;
    update_enemy(e, 0);
    EXPECT_EQ(poppers(), 0);
    EXPECT_EQ(e.state, enemy_free);
}

TEST_F(Area5World, TrapWithANegativeWidthGoesAtOnce)
{
    Enemy& e = spawn_trap(-20);
    run_frames(e, 2);
    EXPECT_EQ(e.state, enemy_free);
}

// Hidden 19 below its spawn point, out of reach of shots, for
// scaled_interval(20, 2) + 20 frames; then it rises 1.6 a frame to 3 below
// its spawn point. Score max(2, 16 x 4) x 2 x 10.
TEST_F(Area5World, PopperHidesThenRisesOutOfTheFloor)
{
    Enemy& p = *spawn_enemy(154, 0, 216, 152, 13, 10, 1, 0, 0, 0, 0);
    update_enemy(p, 0);
    EXPECT_EQ(p.hp, 280);
    EXPECT_EQ(p.score_value, 1280);
    EXPECT_EQ(p.collision_class, 0);
    EXPECT_DOUBLE_EQ(p.y, 171);
    EXPECT_DOUBLE_EQ(p.work_d0, 155);
    EXPECT_EQ(p.facing, 10);
    EXPECT_EQ(p.contact_damage, damage_of_class(5));
    EXPECT_EQ(p.frame, 1);
    EXPECT_EQ(p.part_count_2, 1);
    EXPECT_EQ(part(p, 2, 0).kind, 26);
    int hide = scaled_interval(20, 2) + 20;
    // the member sees state_timer k on its k-th live frame
    run_frames(p, hide - 1);
    EXPECT_EQ(p.phase, 0);
    EXPECT_DOUBLE_EQ(p.y, 171);
    update_enemy(p, 0);
    EXPECT_EQ(p.phase, 1);
    EXPECT_EQ(p.collision_class, 2);
    EXPECT_DOUBLE_EQ(p.y, 169.4);
    EXPECT_EQ(p.frame, 2);
    run_frames(p, 20);
    EXPECT_DOUBLE_EQ(p.y, 155);
    EXPECT_GE(p.frame, 2);
    EXPECT_LE(p.frame, 9);
}

struct FloorLossCase {
    const char* name;
    int frames_before;          // live frames before the tile is broken
    bool blast;
};

class PopperFloorLoss : public Area5World, public ::testing::WithParamInterface<FloorLossCase> {};

TEST_P(PopperFloorLoss, ExplodesOnlyIfItHadStartedRising)
{
    Enemy& p = *spawn_enemy(154, 0, 216, 152, 13, 10, 1, 0, 0, 0, 0);
    run_frames(p, 1 + GetParam().frames_before);
    tile_collision[floor_row][13] = 0;
    update_enemy(p, 0);
    EXPECT_EQ(p.state, enemy_dying);
    int before = live_in(effect_table, [](const Effect&) { return true; });
    const double x = p.x, y = p.y;
    update_enemy(p, 0);
    EXPECT_EQ(p.state, enemy_free);
    EXPECT_EQ(live_in(effect_table, [](const Effect&) { return true; }) > before, GetParam().blast);
    // the blast's core (effect kind 2) stands 4 above the popper's centre
    int cores = live_in(effect_table, [=](const Effect& f) { return f.kind == 2 && f.x == x && f.y == y - 4; });
    EXPECT_EQ(cores, GetParam().blast ? 1 : 0);
}

const FloorLossCase floor_loss_cases[] = {{"StillHidden", 5, false}, {"Rising", 200, true}};

INSTANTIATE_TEST_SUITE_P(Area5, PopperFloorLoss, ::testing::ValuesIn(floor_loss_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
