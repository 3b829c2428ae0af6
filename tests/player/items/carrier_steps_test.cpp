// The records' first values, the carriers' overlay picture, the two fields
// that take the first free main-weapon shot slot, the clear that completes a
// change, the new robot held inside the map and what its box breaks, and an
// item lost below the map.
#include <gtest/gtest.h>

#include "core/settings/input.h"
#include "core/stage/camera.h"
#include "core/world/aux_object.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "player/items/aux_objects.h"
#include "player/player_update.h"
#include "player/robots.h"
#include "support/player_world.h"

namespace {

class CarrierSteps : public PlayerWorld {
protected:
    // Every shot slot below `busy` in use by a shot of kind 0.
    static void take_shot_slots(int busy)
    {
        for (int s = 0; s < busy; ++s) {
            player_shots.state[s] = 2;
            player_shots.kind[s] = 0;
        }
    }
    static int live_shots_of_kind(int kind)
    {
        int n = 0;
        for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) n += player_shots.state[s] != 0 && player_shots.kind[s] == kind;
        return n;
    }
    // An arrival spawned now starts in the next frame (t = 2); after 13 more
    // it stands at t = 15, the frame before its swap.
    short arrival_at_t15()
    {
        short a = spawn_aux_object(AUX_ARRIVAL, 0, player.player_x, player.player_y);
        run_player_frames(14);
        return a;
    }
    // No tile anywhere.
    static void open_sky()
    {
        fill_tiles(0, 0, 99, 49, 0);
        for (int r = 0; r < 50; ++r)
            for (int col = 0; col < 100; ++col) tile_collision[r][col] = 0;
    }
};

// Spawned: the kind, the place and the falling flag as asked; a 6/8/8 box,
// cell -1, -1, no ride, overlay mode and frame -1, pick-up radius and margins
// 0. The first update makes it live with counter 0: items get margins 16/16
// and radius 8, carriers 32/96, radius 4 and overlay mode 1.
TEST_F(CarrierSteps, ARecordStartsWithItsSpawnValuesAndItsFirstUpdateSetsItsKindsOwn)
{
    struct Case {
        int kind;
        uint8_t falls;
        int margin_x, margin_y, pickup_radius, overlay_mode;
    } cases[] = {
        {AUX_OMEGA_CHARGE, 0, 16, 16, 8, -1},
        {AUX_REPAIR, 1, 16, 16, 8, -1},
        {AUX_ENERGY, 0, 16, 16, 8, -1},
        {AUX_CHANGE_LEFT, 0, 32, 96, 4, 1},
        {AUX_CHANGE_RIGHT, 1, 32, 96, 4, 1},
        {AUX_ENERGY_FIELD, 1, 16, 16, 8, -1},
        {AUX_ARRIVAL, 0, 32, 96, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        aux_objects[0].state = 2;   // taken: the spawn goes to slot 1
        aux_objects[0].kind = 99;
        aux_object_count = 1;
        // far from the robot, high in the air over an empty column
        short slot = spawn_aux_object(static_cast<short>(c.kind), c.falls, 1000, 40);
        ASSERT_EQ(slot, 1);
        EXPECT_EQ(aux_object_count, 2);
        const AuxObject& a = aux_objects[1];
        EXPECT_EQ(a.state, 1);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.x, 1000);
        EXPECT_EQ(a.y, 40);
        EXPECT_EQ(a.falls, c.falls);
        EXPECT_EQ(a.box_half_width, 6);
        EXPECT_EQ(a.box_top, 8);
        EXPECT_EQ(a.box_bottom, 8);
        EXPECT_EQ(a.cell_column, -1);
        EXPECT_EQ(a.cell_row, -1);
        EXPECT_EQ(a.ride_slot, -1);
        EXPECT_EQ(a.overlay_mode, -1);
        EXPECT_EQ(a.overlay_frame, -1);
        EXPECT_EQ(a.pickup_radius, 0);
        EXPECT_EQ(a.margin_x, 0);
        EXPECT_EQ(a.margin_y, 0);
        EXPECT_EQ(a.change_timer, 0);

        aux_objects[1].counter = 500;   // the first update starts it again
        aux_objects[0].state = 0;
        run_player_frames(1);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.margin_x, c.margin_x);
        EXPECT_EQ(a.margin_y, c.margin_y);
        EXPECT_EQ(a.pickup_radius, c.pickup_radius);
        EXPECT_EQ(a.overlay_mode, c.overlay_mode);
        EXPECT_EQ(a.counter, 0);
        // an item steps gravity once when it falls (a lying one finds no
        // tile under it and falls from the next frame)
        if (c.overlay_mode < 0) {
            EXPECT_EQ(a.vy, 0.04500000178813934 * c.falls);
        }
        TearDown();
    }
}

// The carrier's overlay picture steps on counters divisible by 3 and wraps
// after 3; the start sets it to 0. The first update has counter 0 (a step,
// undone by the start), so it reads 1 from frame 4, 2 from 7, 3 from 10 and
// 0 again from 13.
TEST_F(CarrierSteps, TheCarriersOverlayPictureStepsEveryThirdFrameAndWraps)
{
    short slot = spawn_aux_object(AUX_ARRIVAL, 0, player.player_x, player.player_y);
    const AuxObject& a = aux_objects[slot];
    const short expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1};
    for (int frame = 1; frame <= 16; ++frame) {
        run_player_frames(1);
        EXPECT_EQ(a.counter, frame - 1) << frame;
        EXPECT_EQ(a.overlay_frame, expected[frame - 1]) << frame;
    }
}

// The arrival's field and the energy-field item's field take the first free
// slot of 0-99 (at 0, 0, along the facing angle); with all 100 taken there
// is no field, and the field timer is set all the same.
TEST_F(CarrierSteps, TheFieldsTakeTheFirstFreeMainShotSlotOrNone)
{
    struct Case {
        int kind;        // AUX_ARRIVAL or AUX_ENERGY_FIELD
        int busy;        // shot slots 0..busy-1 in use
        int expected_slot;
        int timer;
    } cases[] = {
        {AUX_ARRIVAL, 0, 0, 32},
        {AUX_ARRIVAL, 3, 3, 32},
        {AUX_ARRIVAL, 99, 99, 32},
        {AUX_ARRIVAL, 100, -1, 32},
        {AUX_ENERGY_FIELD, 0, 0, 192},
        {AUX_ENERGY_FIELD, 7, 7, 192},
        {AUX_ENERGY_FIELD, 100, -1, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " busy " << c.busy);
        SetUp();
        player.facing_angle = 512;
        take_shot_slots(c.busy);
        int field_kind = c.kind == AUX_ARRIVAL ? 35 : 34;
        if (c.kind == AUX_ARRIVAL) {
            arrival_at_t15();
            EXPECT_EQ(live_shots_of_kind(field_kind), 0);
            run_player_frames(1);
            ASSERT_EQ(run.current_robot, 5);
            EXPECT_EQ(player.arrival_field_timer, c.timer);
        } else {
            spawn_aux_object(AUX_ENERGY_FIELD, 0, player.player_x, player.player_y);
            run_player_frames(1);
            EXPECT_EQ(player.energy_field_timer, c.timer);
        }
        EXPECT_EQ(live_shots_of_kind(field_kind), c.expected_slot >= 0 ? 1 : 0);
        EXPECT_EQ(player_shots.state[100], 0);
        if (c.expected_slot >= 0) {
            int s = c.expected_slot;
            EXPECT_EQ(player_shots.kind[s], field_kind);
            EXPECT_EQ(player_shots.state[s], 1);
            EXPECT_EQ(player_shots.angle[s], 512);
            EXPECT_EQ(player_shots.x[s], 0);
            EXPECT_EQ(player_shots.y[s], 0);
        }
        for (int s = 0; s < c.busy; ++s) EXPECT_EQ(player_shots.kind[s], 0) << s;
        TearDown();
    }
}

// A field running when its item is touched is not spawned again; the timer
// goes back to 192 and the energy is full.
TEST_F(CarrierSteps, ARunningEnergyFieldIsExtendedNotSpawnedAgain)
{
    player.energy_field_timer = 5;
    player.robot_energy[0] = 10;
    player.energy_full_flash = 20;
    spawn_aux_object(AUX_ENERGY_FIELD, 0, player.player_x, player.player_y);
    run_player_frames(1);
    EXPECT_EQ(player.energy_field_timer, 192);
    EXPECT_EQ(live_shots_of_kind(34), 0);
    EXPECT_EQ(player.robot_energy[0], 13500);
    EXPECT_EQ(player.energy_full_flash, 0);
}

// The swap clears the energy-full flash of the robot that leaves.
TEST_F(CarrierSteps, TheSwapClearsTheEnergyFullFlash)
{
    arrival_at_t15();
    player.energy_full_flash = 20;
    run_player_frames(1);
    ASSERT_EQ(run.current_robot, 5);
    EXPECT_EQ(player.energy_full_flash, 0);
}

// Only a clear timer of exactly 158 completes a change early.
TEST_F(CarrierSteps, OnlyClearTimer158CompletesAChangeAtOnce)
{
    struct Case {
        int clear;
        int robot_after;
    } cases[] = {{157, 0}, {158, 5}, {159, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clear);
        SetUp();
        short slot = spawn_aux_object(AUX_ARRIVAL, 0, player.player_x, player.player_y);
        run_player_frames(3);   // t = 4
        clear_timer = c.clear;
        run_player_frames(1);
        EXPECT_EQ(run.current_robot, c.robot_after);
        EXPECT_EQ(aux_objects[slot].change_timer, c.robot_after == 5 ? 16 : 5);
        clear_timer = 0;
        TearDown();
    }
}

// The new robot (robot 7: half width 16, top 9, bottom 24, replacing robot
// 0: 8, 3, 15) keeps its feet, y + 15 - 24, and its box is then held inside
// the map with a 1-pixel border: x in 17..1583 (map 1600 wide), y in
// 10..775 (800 high).
TEST_F(CarrierSteps, TheNewRobotIsHeldInsideTheMapOnEverySide)
{
    struct Case {
        double x, y;   // robot 0 at its map limit (8..1592, 3..785)
        double expected_x, expected_y;
    } cases[] = {
        {8, 305, 17, 296},
        {1592, 305, 1583, 296},
        {1591, 305, 1583, 296},
        {1583, 305, 1583, 296},
        {17, 305, 17, 296},
        {700, 3, 700, 10},
        {700, 785, 700, 775},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        SetUp();
        pick_party_robot(2, 7);
        if (c.y != 305) open_sky();   // for the top and bottom cases
        arrival_at_t15();
        player.player_x = c.x;
        player.player_y = c.y;
        player.player_vy = 0;
        run_player_frames(1);
        ASSERT_EQ(run.current_robot, 7);
        EXPECT_EQ(player.player_x, c.expected_x);
        EXPECT_EQ(player.player_y, c.expected_y);
        TearDown();
    }
}

// The new robot's box (robot 7 at (17, 296): x 1..33, y 287..319, columns
// 0-2, rows 17-19) breaks, with 9999 damage, what has a durability of 1 to
// 99999: 1 breaks, 99999 keeps 90000 hit points, 100000 and 0 are not hit.
TEST_F(CarrierSteps, TheNewRobotsBoxDamagesTilesOfDurability1To99999)
{
    pick_party_robot(2, 7);
    player.player_x = 9;
    arrival_at_t15();
    struct Tile {
        int column, row, durability, hp;
        bool solid_after;
        int hp_after;
    } tiles[] = {
        {0, 17, 1, 1, false, 0},
        {1, 17, 99999, 99999, true, 90000},
        {2, 17, 100000, 100000, true, 100000},
        {2, 18, 0, 500, true, 500},
        {3, 17, 30, 30, true, 30},   // beyond the box
    };
    for (const Tile& t : tiles) {
        fill_tiles(t.column, t.row, t.column, t.row, t.durability);
        tile_hp[t.row][t.column] = t.hp;
    }
    run_player_frames(1);
    ASSERT_EQ(run.current_robot, 7);
    ASSERT_EQ(player.player_x, 17);
    for (const Tile& t : tiles) {
        SCOPED_TRACE(testing::Message() << t.column << ", " << t.row);
        EXPECT_EQ(tile_collision[t.row][t.column] != 0, t.solid_after);
        if (t.solid_after) {
            EXPECT_EQ(tile_hp[t.row][t.column], t.hp_after);
        }
    }
}

// A change carrier starts only with two robots or more left and the robot's
// body point strictly inside 8 + 4 of it, and then moves the robot to its x.
TEST_F(CarrierSteps, AChangeCarrierStartsOnTouchAndPullsTheRobotToIt)
{
    struct Case {
        int kind;
        double dx;
        int remaining;
        bool starts;
    } cases[] = {
        {AUX_CHANGE_RIGHT, 5, 3, true},
        {AUX_CHANGE_RIGHT, 11, 2, true},
        {AUX_CHANGE_LEFT, -11, 3, true},
        {AUX_CHANGE_RIGHT, 12, 3, false},
        {AUX_CHANGE_LEFT, -12, 3, false},
        {AUX_CHANGE_RIGHT, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " dx " << c.dx << " left " << c.remaining);
        SetUp();
        run.robots_remaining = c.remaining;
        player.hit_radius = 8;
        player.hit_offset_x = player.hit_offset_y = 0;
        short slot = spawn_aux_object(static_cast<short>(c.kind), 0, 224 + c.dx, player.player_y);
        run_player_frames(1);
        const AuxObject& a = aux_objects[slot];
        EXPECT_EQ(a.change_timer, c.starts ? 2 : 0);
        EXPECT_EQ(player.switching, c.starts ? 17 : 0);
        EXPECT_EQ(player.player_x, c.starts ? 224 + c.dx : 224);
        EXPECT_EQ(a.x, 224 + c.dx);
        TearDown();
    }
}

// An item is picked up while it falls, in the frame it first touches the
// robot; one falling past out of reach is left alone.
TEST_F(CarrierSteps, AFallingItemIsPickedUpOnTheWay)
{
    struct Case {
        double dy;   // from the robot's body point
        bool picked;
    } cases[] = {{0, true}, {-40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        SetUp();
        run.robot_hp[0] = 100;
        player.hit_radius = 8;
        player.hit_offset_x = player.hit_offset_y = 0;
        short item = spawn_aux_object(AUX_REPAIR, 1, player.player_x, player.player_y + c.dy);
        run_player_frames(1);
        EXPECT_EQ(aux_objects[item].state, c.picked ? 0 : 2);
        EXPECT_EQ(run.robot_hp[0], c.picked ? 143 : 100);
        TearDown();
    }
}

// An item is picked up only on screen grown by its margins (16): its screen
// point (trunc(x) + scroll) within -16..464 across and -16..240 down. The
// robot stands on it at (224, 305).
TEST_F(CarrierSteps, AnItemIsPickedUpOnlyWithinItsMarginOfTheView)
{
    struct Case {
        double scroll_x, scroll_y;
        bool picked;
    } cases[] = {
        {-240, -160, true},    // screen x -16
        {-241, -160, false},   // -17
        {240, -160, true},     // 464
        {241, -160, false},    // 465
        {0, -321, true},       // screen y -16
        {0, -322, false},      // -17
        {0, -65, true},        // 240
        {0, -64, false},       // 241
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scroll_x << ", " << c.scroll_y);
        SetUp();
        scroll_x = c.scroll_x;
        scroll_y = c.scroll_y;
        run.robot_hp[0] = 100;
        short item = spawn_aux_object(AUX_REPAIR, 0, player.player_x, player.player_y);
        run_player_frames(1);
        EXPECT_EQ(aux_objects[item].state, c.picked ? 0 : 2);
        EXPECT_EQ(run.robot_hp[0], c.picked ? 143 : 100);
        TearDown();
    }
}

// A repair moves the hit points 43 toward robot 0's maximum (176) from
// either side without passing it, and is left lying at the maximum; a
// charge adds 4 up to the maximum of 12 and is left lying from 12 on.
TEST_F(CarrierSteps, RepairAndChargeMoveTowardTheirMaximum)
{
    struct Case {
        int kind, before, after;
        bool picked;
    } cases[] = {
        {AUX_REPAIR, 100, 143, true},
        {AUX_REPAIR, 134, 176, true},
        {AUX_REPAIR, 175, 176, true},
        {AUX_REPAIR, 176, 176, false},
        {AUX_REPAIR, 200, 176, true},
        {AUX_REPAIR, 250, 207, true},
        {AUX_OMEGA_CHARGE, 0, 4, true},
        {AUX_OMEGA_CHARGE, 9, 12, true},
        {AUX_OMEGA_CHARGE, 11, 12, true},
        {AUX_OMEGA_CHARGE, 12, 12, false},
        {AUX_OMEGA_CHARGE, 13, 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " from " << c.before);
        SetUp();
        ASSERT_EQ(robot_max_hp[0], 176);
        ASSERT_EQ(run.omega_charges[0][1], 12);
        int& value = c.kind == AUX_REPAIR ? run.robot_hp[0] : run.omega_charges[0][0];
        value = c.before;
        pilot_expression = 0;
        player.item_picked = 0;
        short item = spawn_aux_object(static_cast<short>(c.kind), 0, player.player_x, player.player_y);
        run_player_frames(1);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(aux_objects[item].state, c.picked ? 0 : 2);
        EXPECT_EQ(player.item_picked, c.picked ? 1 : 0);
        EXPECT_EQ(pilot_expression, c.picked ? 9 : 0);
        EXPECT_EQ(pilot_expression_hold, c.picked ? 64 : 0);
        TearDown();
    }
}

// The record's counter wraps from 65534 to 0.
TEST_F(CarrierSteps, TheRecordsCounterWrapsAt65535)
{
    short item = spawn_aux_object(AUX_REPAIR, 0, 1000, floor_y - 8);
    run_player_frames(1);
    aux_objects[item].counter = 65533;
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].counter, 65534);
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].counter, 0);
}

// With a robot id outside 0-11 (a damaged save) no record is updated.
TEST_F(CarrierSteps, NoRecordRunsForARobotIdOutsideTheTables)
{
    for (int robot : {-1, 12, 11}) {
        SCOPED_TRACE(robot);
        SetUp();
        short item = spawn_aux_object(AUX_REPAIR, 0, 1000, floor_y - 8);
        run.current_robot = robot;
        update_aux_object(item);
        EXPECT_EQ(aux_objects[item].state, robot == 11 ? 2 : 1);
        run.current_robot = 0;
        TearDown();
    }
}

// The energy item fills the energy and clears the full flash, as the field
// does.
TEST_F(CarrierSteps, TheEnergyItemFillsUpWithoutAFlash)
{
    player.robot_energy[0] = 10;
    player.energy_full_flash = 20;
    spawn_aux_object(AUX_ENERGY, 0, player.player_x, player.player_y);
    run_player_frames(1);
    EXPECT_EQ(player.robot_energy[0], 13500);
    EXPECT_EQ(player.energy_full_flash, 0);
}

// A party record claiming more than six robots, or none (a damaged save),
// brings no robot in: the arrival ends the run as when none is left. A
// party of one brings its own living robot back.
TEST_F(CarrierSteps, APartyOfMoreThanSixBringsNoRobot)
{
    struct Case {
        int party_size;
        int robot_after;
        int leave;
    } cases[] = {{6, 5, 0}, {7, 0, 1}, {0, 0, 1}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.party_size);
        SetUp();
        run.party_size = c.party_size;
        arrival_at_t15();
        run_player_frames(1);
        EXPECT_EQ(run.current_robot, c.robot_after);
        EXPECT_EQ(leave_stage, c.leave);
        leave_stage = 0;
        stage_exit_reason = 0;
        TearDown();
    }
}

// A falling item is freed once it lies more than its margin (16) below the
// map's bottom (800): at 816 it is kept and falls on.
TEST_F(CarrierSteps, AFallingItemIsLostOnlyPastItsMarginBelowTheMap)
{
    open_sky();
    player.player_y = 100;
    player.air_state = 1;
    short item = spawn_aux_object(AUX_REPAIR, 1, 1000, 816);
    run_player_frames(1);   // set up, vy 0.045, moved by the 0 of before
    EXPECT_EQ(aux_objects[item].state, 2);
    EXPECT_EQ(aux_objects[item].y, 816);
    run_player_frames(1);   // still at 816: kept, moved by 0.045
    EXPECT_EQ(aux_objects[item].state, 2);
    EXPECT_GT(aux_objects[item].y, 816);
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].state, 0);
}

}  // namespace
