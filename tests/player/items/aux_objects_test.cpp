// Items picked up, left lying, falling and riding; the change and arrival
// carriers with their swap at t = 16.
#include <gtest/gtest.h>

#include "core/settings/input.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/items/aux_objects.h"
#include "player/player_damage.h"
#include "player/robots.h"
#include "support/player_world.h"

class AuxObjects : public PlayerWorld {
protected:
    // An item lying where the robot's body point is.
    short drop_at_robot(int kind) { return spawn_aux_object(static_cast<short>(kind), 0, player.player_x, player.player_y); }
};

TEST_F(AuxObjects, EachItemDoesItsWorkWhenTouched)
{
    run.omega_charges[0][0] = 5;
    run.robot_hp[0] = 100;
    player.robot_energy[0] = 100;
    short charge = drop_at_robot(AUX_OMEGA_CHARGE);
    short repair = drop_at_robot(AUX_REPAIR);
    short energy = drop_at_robot(AUX_ENERGY);
    short field = drop_at_robot(AUX_ENERGY_FIELD);
    run_player_frames(1);
    EXPECT_EQ(run.omega_charges[0][0], 9);   // + 4 for robot 0
    EXPECT_EQ(run.robot_hp[0], 143);         // + 43
    EXPECT_EQ(player.robot_energy[0], 13500);
    EXPECT_EQ(player.energy_field_timer, 192);
    EXPECT_EQ(player.item_picked, 1);
    EXPECT_EQ(pilot_expression, 9);
    for (short slot : {charge, repair, energy, field}) EXPECT_EQ(aux_objects[slot].state, 0);

    // near the limits the charges and hit points stop at their maxima
    run.omega_charges[0][0] = 10;
    run.robot_hp[0] = 150;
    drop_at_robot(AUX_OMEGA_CHARGE);
    drop_at_robot(AUX_REPAIR);
    run_player_frames(1);
    EXPECT_EQ(run.omega_charges[0][0], 12);
    EXPECT_EQ(run.robot_hp[0], 176);
}

TEST_F(AuxObjects, ARepairOrChargeTheRobotDoesNotNeedStaysWhereItLies)
{
    short charge = drop_at_robot(AUX_OMEGA_CHARGE);
    short repair = drop_at_robot(AUX_REPAIR);
    run_player_frames(5);
    EXPECT_EQ(aux_objects[charge].state, 2);
    EXPECT_EQ(aux_objects[repair].state, 2);
    EXPECT_EQ(run.robot_hp[0], 176);
    EXPECT_EQ(run.omega_charges[0][0], 12);
}

TEST_F(AuxObjects, NothingIsPickedUpOffScreenOrByADestroyedRobot)
{
    run.robot_hp[0] = 100;
    scroll_x = -1000;   // the robot at x 224 lies far left of the view
    short repair = drop_at_robot(AUX_REPAIR);
    run_player_frames(1);
    EXPECT_EQ(aux_objects[repair].state, 2);
    EXPECT_EQ(run.robot_hp[0], 100);

    scroll_x = 0;
    player.destroyed_timer = 1;
    player.wreck_timer = 0;
    run.robot_hp[0] = 0;
    run_player_frames(1);
    EXPECT_EQ(aux_objects[repair].state, 2);
}

TEST_F(AuxObjects, AnItemFallsAgainWhenTheTileUnderItBreaks)
{
    // an item on a breakable tile far from the robot: (400, 304), bottom 8
    fill_tiles(25, 19, 25, 19, 50);
    short item = spawn_aux_object(AUX_ENERGY, 0, 408, 296);
    run_player_frames(2);
    EXPECT_EQ(aux_objects[item].falls, 0);
    EXPECT_EQ(aux_objects[item].cell_row, 19);
    damage_tile(25, 19, 9999);
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].falls, 1);
    run_player_frames(200);
    EXPECT_EQ(aux_objects[item].falls, 0);
    EXPECT_EQ(aux_objects[item].y, floor_y - 8);
}

TEST_F(AuxObjects, AnItemOnASolidEnemyRidesItAndFallsWhenItGoes)
{
    Enemy& e = enemy_table[40];
    e.state = 2;
    e.awake = 1;
    e.x = 600;
    e.y = 200;
    e.vx = 2;
    e.box_top = 10;
    short item = spawn_aux_object(AUX_ENERGY, 0, 600, 150);
    aux_objects[item].ride_slot = 40;
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].y, 200 - 10 - 8);
    EXPECT_EQ(aux_objects[item].x, 602);
    e.awake = 0;
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].falls, 1);
    EXPECT_EQ(aux_objects[item].ride_slot, -1);
    e.state = 0;
}

TEST_F(AuxObjects, KindsBeyondTheSevenAreInert)
{
    short odd = spawn_aux_object(7, 0, player.player_x, player.player_y);
    run_player_frames(3);
    EXPECT_EQ(aux_objects[odd].state, 1);
    EXPECT_EQ(player.switching, 0);
}

TEST_F(AuxObjects, HoldingChangeRightBringsTheNextRobotInAtTimeSixteen)
{
    // the press frame counts two, so the 48th frame of holding spawns the
    // carrier; it starts and steps to t = 2 in that frame, so t = 16 (the
    // swap) comes 14 frames later
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(47);
    EXPECT_EQ(player.change_hold_counter, 48);
    EXPECT_EQ(player.switching, 0);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.switching, 17);   // 1, then + 16 at t = 2
    EXPECT_EQ(run.switch_count, 1);
    hold(ACTION_CHANGE_RIGHT, false);
    run_player_frames(13);
    EXPECT_EQ(run.current_robot, 0);
    run_player_frames(1);
    EXPECT_EQ(run.current_robot, 5);
    EXPECT_EQ(run.party_slot, 1);
    EXPECT_EQ(player.switching, 241);   // 1 + 15 x 16
    EXPECT_EQ(player.weapon_type[0], 10);
    // the feet stay: robot 5's bottom equals robot 0's
    EXPECT_EQ(player.player_y, floor_y - 15);
    // t = 32 ends the change
    run_player_frames(15);
    EXPECT_EQ(player.switching, 1);
    run_player_frames(1);
    EXPECT_EQ(player.switching, 0);
}

TEST_F(AuxObjects, AChangeSkipsDestroyedRobotsAndLeftWalksBackwards)
{
    struct Case {
        int action;
        int destroyed_robot;   // -1 none
        int expected_robot;
    };
    const Case cases[] = {
        {ACTION_CHANGE_RIGHT, 5, 8},
        {ACTION_CHANGE_LEFT, -1, 8},
        {ACTION_CHANGE_LEFT, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected_robot);
        SetUp();
        if (c.destroyed_robot >= 0) {
            run.robot_hp[c.destroyed_robot] = 0;
            run.robots_remaining = 2;
        }
        hold(c.action, true);
        run_player_frames(48 + 14);
        EXPECT_EQ(run.current_robot, c.expected_robot);
        // robot 8 stands 3 px lower in its box: its feet stay on the floor
        if (c.expected_robot == 8) {
            EXPECT_EQ(player.player_y, floor_y - 12);
        }
        TearDown();
    }
}

TEST_F(AuxObjects, NoChangeStartsWithOneRobotLeftOrInTheAir)
{
    run.robots_remaining = 1;
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(60);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(run.current_robot, 0);

    SetUp();
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(20);
    EXPECT_EQ(player.change_hold_counter, 21);
    // UP reads as 0 while a change is held, so the robot cannot jump out of
    // it; leaving the ground cancels it: the floor under the robot breaks
    for (int column = 12; column <= 15; ++column) {
        tile_durability[20][column] = tile_hp[20][column] = 10;
        damage_tile(static_cast<short>(column), 20, 9999);
    }
    hold(ACTION_UP, true);
    run_player_frames(2);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
}

TEST_F(AuxObjects, ABiggerRobotBreaksTheTilesItOverlapsAndStaysInsideTheMap)
{
    // robot 7 (half width 16, top 9, bottom 24) replaces robot 0 at the left
    // edge: its feet stay (y + 15 - 24), then it is pushed to x = 17
    pick_party_robot(2, 7);
    player.player_x = 9;
    fill_tiles(1, 17, 1, 18, 30);   // breakable, above the floor beside the robot
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(48 + 14);
    EXPECT_EQ(run.current_robot, 7);
    EXPECT_EQ(player.player_x, 17);
    EXPECT_EQ(player.player_y, floor_y - 24);
    EXPECT_EQ(tile_collision[17][1], 0);
    EXPECT_EQ(tile_collision[18][1], 0);
    EXPECT_NE(tile_collision[20][1], 0);   // the floor (99999) holds
}

TEST_F(AuxObjects, ADestroyedRobotIsReplacedByTheArrivalAfterItsWreckExplodes)
{
    // destroyed in frame 0 on the floor: the wreck lands in frame 1, lies
    // from frame 2 and explodes in frame 66 (wreck timer 65); the timer then
    // counts from 2 in frame 67 to 65 in frame 130, when the arrival comes;
    // its swap at t = 16 is frame 144
    run.robot_hp[0] = 10;
    damage_player(50, 0);
    ASSERT_EQ(player.destroyed_timer, 1);
    run_player_frames(65);
    EXPECT_EQ(player.body_facing, 255);
    run_player_frames(1);
    EXPECT_EQ(player.body_facing, 256);
    EXPECT_EQ(player.destroyed_timer, 1);
    run_player_frames(63);
    EXPECT_EQ(player.destroyed_timer, 64);
    EXPECT_EQ(player.switching, 0);
    run_player_frames(1);
    EXPECT_EQ(player.destroyed_timer, 0);
    EXPECT_GT(player.switching, 0);
    run_player_frames(13);
    EXPECT_EQ(run.current_robot, 0);
    run_player_frames(1);
    EXPECT_EQ(run.current_robot, 5);
    EXPECT_EQ(player.arrival_field_timer, 32);
    EXPECT_EQ(run.robots_remaining, 2);
    EXPECT_EQ(leave_stage, 0);
}

TEST_F(AuxObjects, TheRunEndsWhenTheLastPartyRobotIsDestroyed)
{
    run.robot_hp[5] = run.robot_hp[8] = 0;
    run.robots_remaining = 1;
    damage_player(500, 0);
    run_player_frames(129);
    EXPECT_EQ(leave_stage, 0);
    run_player_frames(1);
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_exit_reason, 1);
    EXPECT_EQ(run.current_robot, 0);
}

TEST_F(AuxObjects, AChangeUnderWayIsCompletedAtClearTimer158)
{
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(48);
    hold(ACTION_CHANGE_RIGHT, false);
    run_player_frames(3);   // t = 5
    EXPECT_EQ(run.current_robot, 0);
    clear_timer = 158;
    run_player_frames(1);
    EXPECT_EQ(run.current_robot, 5);
    clear_timer = 0;
}
