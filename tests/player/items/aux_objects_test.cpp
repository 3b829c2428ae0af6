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
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/world/player_shots.h"
#include "support/headless.h"
#include "support/player_world.h"

class AuxObjects : public PlayerWorld {
protected:
    // An item lying where the robot's body point is.
    short drop_at_robot(int kind) { return spawn_aux_object(static_cast<short>(kind), 0, player.player_x, player.player_y); }
    // Every one of the 64 records taken by a repair item lying on the floor
    // far right of the view, where the robot neither sees nor needs it.
    static void fill_every_record()
    {
        for (int i = 0; i < aux_object_capacity; ++i) ASSERT_GE(spawn_aux_object(AUX_REPAIR, 0, 1400, floor_y - 8), 0);
        ASSERT_LT(spawn_aux_object(AUX_REPAIR, 0, 1400, floor_y - 8), 0);
    }
    // Robot 0, standing on the floor with 10 hit points, takes 50.
    void destroy_robot_on_floor()
    {
        run.robot_hp[0] = 10;
        damage_player(50);
    }
    // A carrier that has just started (t = 2) swaps robot 0 for robot 5 at
    // t = 16, 14 frames on; robot 0 is still there the frame before.
    void expect_swap_to_robot_5_in_14_frames()
    {
        run_player_frames(13);
        EXPECT_EQ(run.current_robot, 0);
        run_player_frames(1);
        EXPECT_EQ(run.current_robot, 5);
    }
    // The same for the arrival, which also gives robot 5 its arrival field
    // and leaves the run going with two robots.
    void expect_arrival_of_robot_5_in_14_frames()
    {
        expect_swap_to_robot_5_in_14_frames();
        EXPECT_EQ(player.arrival_field_timer, 32);
        EXPECT_EQ(run.robots_remaining, 2);
        EXPECT_EQ(leave_stage, 0);
    }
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
    EXPECT_EQ(aux_objects[item].vy, 0);   // a lying item is at rest
    damage_tile(25, 19, 9999);
    run_player_frames(1);
    EXPECT_EQ(aux_objects[item].falls, 1);
    run_player_frames(200);
    EXPECT_EQ(aux_objects[item].falls, 0);
    EXPECT_EQ(aux_objects[item].y, floor_y - 8);
    EXPECT_EQ(aux_objects[item].vy, 0);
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
    expect_swap_to_robot_5_in_14_frames();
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
    destroy_robot_on_floor();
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
    expect_arrival_of_robot_5_in_14_frames();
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

// The walk to the next living robot goes once round the party at most. A
// change whose party count says two remain, while the others have no hit
// points, comes back to the robot that called it (it is the one living robot
// the walk finds: right 5, 8, 0; left 8, 5, 0). An arrival with no robot
// living at all ends the run as a destruction with nobody left does. The
// change swaps 48 + 14 frames after the hold starts; the arrival 130 + 14
// frames after a destruction on the floor (see the replacement test above).
TEST_F(AuxObjects, TheSwapWalkGoesOnceRoundTheParty)
{
    struct Case {
        int action;               // the change held; -1: robot 0 destroyed instead
        int swap_frame;
        int expected_robot;
        int expected_leave;
    };
    const Case cases[] = {
        {ACTION_CHANGE_RIGHT, 48 + 14, 0, 0},
        {ACTION_CHANGE_LEFT, 48 + 14, 0, 0},
        {-1, 130 + 14, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        run.robot_hp[5] = run.robot_hp[8] = 0;
        run.robots_remaining = 2;
        if (c.action >= 0) {
            hold(c.action, true);
        } else {
            destroy_robot_on_floor();
            ASSERT_EQ(run.robots_remaining, 1);
        }
        run_player_frames(c.swap_frame - 1);
        EXPECT_GT(player.switching, 0);
        EXPECT_EQ(leave_stage, 0);
        run_player_frames(1);
        EXPECT_EQ(run.current_robot, c.expected_robot);
        EXPECT_EQ(run.party_slot, 0);
        EXPECT_EQ(leave_stage, c.expected_leave);
        EXPECT_EQ(stage_exit_reason, c.expected_leave);
        if (c.action >= 0) {
            // the change runs its course and the robot is free again
            hold(c.action, false);
            run_player_frames(16);
            EXPECT_EQ(player.switching, 0);
            EXPECT_EQ(player.player_y, floor_y - 15);
        }
        TearDown();
    }
}

TEST_F(AuxObjects, AChangeCalledWithEveryRecordInUseIsDroppedAndLeavesTheRobotFree)
{
    fill_every_record();
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(47);
    EXPECT_EQ(player.change_hold_counter, 48);
    // the 48th frame calls the carrier that cannot come
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(player.switching, 0);
    EXPECT_EQ(player.shake_offset_x, 0);
    EXPECT_EQ(player.shake_offset_y, 0);
    EXPECT_EQ(run.switch_count, 0);
    // still held, it starts nothing again without a new press
    run_player_frames(20);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_EQ(run.current_robot, 0);
    hold(ACTION_CHANGE_RIGHT, false);

    // it walks, fires and is hurt as before
    double x = player.player_x;
    hold(ACTION_RIGHT, true);
    hold(ACTION_SHOT, true);
    run_player_frames(1);
    hold(ACTION_RIGHT, false);
    hold(ACTION_SHOT, false);
    EXPECT_GT(player.player_x, x);
    int shots = 0;
    for (int s = 0; s < PLAYER_SHOT_CAPACITY; ++s) shots += player_shots.state[s] != 0;
    EXPECT_GT(shots, 0);
    damage_player(30);
    EXPECT_EQ(run.robot_hp[0], 176 - 30);

    // once a record is free, the next hold brings the carrier
    aux_objects[40].state = 0;
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(48 + 14);
    EXPECT_EQ(aux_objects[40].kind, AUX_CHANGE_RIGHT);
    EXPECT_EQ(run.current_robot, 5);
    EXPECT_EQ(run.switch_count, 1);
}

TEST_F(AuxObjects, AnArrivalWaitsForAFreeRecord)
{
    // destroyed on the floor, the arrival is due on frame 130 (destroyed
    // timer 65); with no record free the timer runs on instead
    fill_every_record();
    destroy_robot_on_floor();
    run_player_frames(130);
    EXPECT_EQ(player.destroyed_timer, 65);
    EXPECT_EQ(player.switching, 0);
    run_player_frames(10);
    EXPECT_EQ(player.destroyed_timer, 75);
    EXPECT_EQ(run.current_robot, 0);
    EXPECT_EQ(player.player_x, player.respawn_point[0]);
    EXPECT_EQ(player.player_y, player.respawn_point[1]);

    // the first frame with a free record brings it: it starts and steps to
    // t = 2 at once, and swaps at t = 16, 14 frames later
    aux_objects[20].state = 0;
    run_player_frames(1);
    EXPECT_EQ(aux_objects[20].kind, AUX_ARRIVAL);
    EXPECT_EQ(player.destroyed_timer, 0);
    EXPECT_EQ(player.switching, 17);
    expect_arrival_of_robot_5_in_14_frames();
}

namespace {

// The kit's window, for the records drawn on a surface of the play field's size.
class AuxObjectsDrawn : public AuxObjects {
protected:
    static void SetUpTestSuite()
    {
        use_headless_kit();
        sys_set_window_mode(1);
        ASSERT_EQ(sys_init(), 0);
        gfx_set_screen_mode(896, 504, 32, 60);
    }
    void SetUp() override
    {
        AuxObjects::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
        picture_ = gfx_create_screen(16, 16, 0);
        ASSERT_GT(picture_, 0);
        gfx_set_draw_target(picture_);
        gfx_draw_box(0, 0, 16, 16, gfx_make_color(220, 30, 0), 1);
        for (int i = 0; i < 9; ++i) {
            saved_[i] = item_pictures[i];
            item_pictures[i] = picture_;
        }
        field_ = gfx_create_screen(448, 224, 0);
        gfx_set_draw_target(field_);
        gfx_clear_screen();
    }
    void TearDown() override
    {
        for (int i = 0; i < 9; ++i) item_pictures[i] = saved_[i];
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_delete_graphic(picture_);
        AuxObjects::TearDown();
    }
    // The robot's frames, each followed by the drawing of every record in use.
    void run_drawn_frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            run_player_frames(1);
            for (int slot = 0; slot < aux_object_count; ++slot)
                if (aux_objects[slot].state > 0) draw_aux_object(slot);
        }
    }
    int red_at(double world_x, double world_y)
    {
        unsigned char rgba[4] = {};
        EXPECT_EQ(test_read_pixels(field_, world_screen_x(world_x), world_screen_y(world_y), 1, 1, rgba), 0);
        return rgba[0];
    }
    int picture_ = -1, field_ = -1;
    int saved_[9] = {};
};

}  // namespace

// A kind a map may carry beyond 0-6, even one with a picture in the item
// row (7, 8), neither starts a change when the robot touches it, nor falls,
// nor is drawn; a charge item beside it, which the robot with its charges
// full leaves lying, shows that the drawing reaches the surface.
TEST_F(AuxObjectsDrawn, KindsBeyondTheSevenAreInert)
{
    for (int kind : {7, 8, 200}) {
        SCOPED_TRACE(kind);
        if (kind != 7) {
            TearDown();
            SetUp();
        }
        double x = player.player_x, y = player.player_y + player.hit_offset_y;
        short odd = spawn_aux_object(static_cast<short>(kind), 1, x, y);
        short lying = spawn_aux_object(AUX_OMEGA_CHARGE, 0, 300, floor_y - 8);
        run_drawn_frames(60);
        EXPECT_EQ(player.switching, 0);
        EXPECT_EQ(run.current_robot, 0);
        EXPECT_EQ(run.switch_count, 0);
        EXPECT_EQ(aux_objects[odd].x, x);
        EXPECT_EQ(aux_objects[odd].y, y);
        EXPECT_EQ(red_at(x, y), 0);
        EXPECT_GT(red_at(300, floor_y - 8), 200);
        EXPECT_EQ(aux_objects[lying].state, 2);
    }
}

// The carrier's overlay follows the fade up to the swap (t = 16, 241), then
// fades by 4 a frame; at 0 or less the carrier is gone.
TEST_F(AuxObjects, TheCarriersOverlayFadesAfterTheSwapAndFreesIt)
{
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(48);
    hold(ACTION_CHANGE_RIGHT, false);
    int carrier = -1;
    for (int i = 0; i < aux_object_capacity; ++i)
        if (aux_objects[i].state != 0 && aux_objects[i].kind == AUX_CHANGE_RIGHT) carrier = i;
    ASSERT_GE(carrier, 0);
    const AuxObject& a = aux_objects[carrier];
    EXPECT_EQ(a.change_timer, 2);
    EXPECT_EQ(a.overlay_strength, 17);
    run_player_frames(14);   // t = 16
    EXPECT_EQ(a.change_timer, 16);
    EXPECT_EQ(a.overlay_strength, 241);
    run_player_frames(1);    // t = 17
    EXPECT_EQ(a.overlay_strength, 237);
    run_player_frames(15);   // t = 32
    EXPECT_EQ(a.overlay_strength, 241 - 16 * 4);
    // 241 = 60 x 4 + 1: it reaches 1 at t = 76 and is gone at t = 77
    run_player_frames(44);
    EXPECT_EQ(a.change_timer, 76);
    EXPECT_EQ(a.overlay_strength, 1);
    EXPECT_NE(a.state, 0);
    run_player_frames(1);
    EXPECT_EQ(a.overlay_strength, 0);
    EXPECT_EQ(a.change_timer, 0);
    EXPECT_EQ(a.state, 0);
}

// The new robot's box ends one pixel above its feet: a breakable tile it
// stands on is left whole, one beside its head row is broken.
TEST_F(AuxObjects, ABiggerRobotLeavesTheBreakableFloorItStandsOn)
{
    pick_party_robot(2, 7);
    player.player_x = 9;
    fill_tiles(0, 20, 2, 20, 50000);   // the floor under it, breakable
    fill_tiles(1, 17, 1, 17, 30);      // its head row (287 is in row 17)
    fill_tiles(1, 16, 1, 16, 30);      // the row above its head
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(48 + 14);
    ASSERT_EQ(run.current_robot, 7);
    EXPECT_EQ(player.player_y, floor_y - 24);
    EXPECT_EQ(tile_collision[17][1], 0);
    EXPECT_NE(tile_collision[16][1], 0);
    for (int c = 0; c <= 2; ++c) {
        EXPECT_NE(tile_collision[20][c], 0) << c;
        EXPECT_EQ(tile_hp[20][c], 50000) << c;
    }
}

// The body point is the robot's x plus its hit offset while it faces one way
// (body facing 0), minus it facing the other (255), its bare x while it
// turns; an item is touched strictly inside hit radius + pick-up radius.
TEST_F(AuxObjects, TheBodyPointFollowsTheFacingAndTheTouchIsStrict)
{
    struct Case {
        short facing;
        double item_x, item_y;
        bool touched;
    } cases[] = {
        {0, 249, 304, true},      // body point (234, 304): 15 px
        {0, 250, 304, false},     // 16 px: the reach itself
        {0, 234, 319, true},
        {0, 234, 320, false},
        {0, 209, 304, false},     // 15 px from the bare x is 25 from the point
        {255, 199, 304, true},    // body point (214, 304)
        {255, 198, 304, false},
        {255, 239, 304, false},
        {128, 239, 304, true},    // turning: (224, 304)
        {128, 240, 304, false},
        {128, 208, 304, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " item " << c.item_x << ", " << c.item_y);
        player.player_x = 224;
        player.player_y = 300;
        player.hit_offset_x = 10;
        player.hit_offset_y = 4;
        player.hit_radius = 8;
        player.body_facing = c.facing;
        AuxObject& a = aux_objects[0];
        a.x = c.item_x;
        a.y = c.item_y;
        a.pickup_radius = 8;
        EXPECT_EQ(robot_touches_aux_object(0), c.touched);
    }
}

// Up to t = 15 the carrier stands where the robot is after each frame, even
// when something else moves the robot; from the swap (t = 16) on it stays
// where it last was. An arrival first moves itself to the robot.
TEST_F(AuxObjects, TheCarrierFollowsTheRobotUntilTheSwap)
{
    struct Case {
        int kind;
        double spawn_x, spawn_y;   // arrival only: where it appears
    } cases[] = {
        {AUX_CHANGE_RIGHT, 0, 0},
        {AUX_ARRIVAL, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        int carrier = -1;
        if (c.kind == AUX_CHANGE_RIGHT) {
            hold(ACTION_CHANGE_RIGHT, true);
            run_player_frames(48);
            hold(ACTION_CHANGE_RIGHT, false);
            for (int i = 0; i < aux_object_capacity; ++i)
                if (aux_objects[i].state != 0 && aux_objects[i].kind == AUX_CHANGE_RIGHT) carrier = i;
        } else {
            carrier = spawn_aux_object(AUX_ARRIVAL, 0, c.spawn_x, c.spawn_y);
            run_player_frames(1);
        }
        ASSERT_GE(carrier, 0);
        const AuxObject& a = aux_objects[carrier];
        ASSERT_EQ(a.change_timer, 2);
        EXPECT_EQ(a.x, 224);
        EXPECT_EQ(a.y, player.player_y);
        // t = 3 to 15: the robot is carried 5 px right and 1 px up a frame
        for (int t = 3; t <= 15; ++t) {
            SCOPED_TRACE(t);
            player.player_x += 5;
            player.player_y -= 1;
            run_player_frames(1);
            EXPECT_EQ(a.change_timer, t);
            EXPECT_EQ(a.x, 224 + 5 * (t - 2));
            EXPECT_EQ(a.x, player.player_x);
            EXPECT_EQ(a.y, player.player_y);
        }
        double last_y = a.y;
        // t = 16, 17: the robot goes on moving, the carrier does not
        for (int t = 16; t <= 17; ++t) {
            player.player_x += 5;
            run_player_frames(1);
            EXPECT_EQ(a.change_timer, t);
            EXPECT_EQ(a.x, 224 + 5 * 13);
            EXPECT_EQ(a.y, last_y);
        }
        TearDown();
    }
}
