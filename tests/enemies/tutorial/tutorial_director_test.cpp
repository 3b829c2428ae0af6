// The tutorial director, step by step: its opening pause, its messages, the
// lessons' conditions, the target drones, the clear and the failure.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/settings/input.h"
#include "core/world/enemy_bullet.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "enemies/enemy_members.h"
#include "support/opposition_fixture.h"

namespace {

// Spawn id handed to spawn_enemy for the director; the tests then drive it straight through
// update_enemy_k21_tutorial instead of the general update_enemy, so only drones go through the
// general path.
constexpr int director_id = 21;
// Reading time in lesson frames. A lesson ends only on the frame its counter passes this (the
// 321st), so run_frames(e, read_frames) leaves a lesson one update short of ending.
constexpr int read_frames = 320;

class TutorialDirector : public OppositionTest {
protected:
    // Each test starts on stage 201 with robot 0 in play, three charges in both of its omega slots
    // and energy at its maximum of 1000. The energy and omega lessons can therefore pass unless a
    // test changes these, and no scripted action is left pressed from before.
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 201;
        run.current_robot = 0;
        run.omega_charges[0][0] = run.omega_charges[0][1] = 3;
        robot_max_energy[0] = 1000;
        player.robot_energy[0] = 1000;
        for (short& a : scripted_actions) a = 0;
    }
    // scripted_input and scripted_actions are globals the director and tests both write; clearing
    // them keeps a pause or press from reaching the next test.
    void TearDown() override
    {
        scripted_input = 0;
        for (short& a : scripted_actions) a = 0;
        OppositionTest::TearDown();
    }
    static Enemy& place(short flags)
    {
        // Set to 5 so the placement test can see the director's set-up put all three back to 0.
        tutorial_item_latch = tutorial_counter = tutorial_robot = 5;
        Enemy& e = *spawn_enemy(director_id, 0, 100, 100, -1, -1, flags, 0, 0, 0, 0);
        // Set the opposite way from what the first update leaves (awake 1, leave_off_screen 0), so
        // the placement test proves the set-up wrote them.
        e.awake = 0;
        e.leave_off_screen = 1;
        // The first update is the set-up: it picks the first step from the flags and moves the
        // director to (224, 112), ignoring the (100, 100) it spawned at. It then either opens the
        // pause (phase -1) or waits in phase 0.
        update_enemy_k21_tutorial(e);
        return e;
    }
    static void run_frames(Enemy& e, int n)
    {
        for (int i = 0; i < n; ++i) update_enemy_k21_tutorial(e);
    }
    // The director placed at the step, its message raised and the lesson on.
    static Enemy& at_step(int step)
    {
        // Flags 0 would open with the pause, so the lines below force phase 0 and clear
        // scripted_input to skip it.
        Enemy& e = place(0);
        e.phase = 0;
        e.spawn_value = step;
        boss_script_state = static_cast<short>(step);
        scripted_input = 0;
        // From phase 0 this update raises the step's message (numbered step + 1) and enters phase
        // 1, so the lesson counter starts here.
        update_enemy_k21_tutorial(e);
        return e;
    }
    // Counts live kind-4 stage events whose angle is n; the director carries the message number in
    // the angle, as the plain-values test checks.
    static int messages_numbered(int n)
    {
        int count = 0;
        for (const StageEvent& v : stage_events)
            if (v.state != 0 && v.kind == 4 && v.angle == n) ++count;
        return count;
    }
    // Kind 22 is the target drone the lessons send; counts only live slots.
    static int live_drones()
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != 0 && e.kind == 22) ++n;
        return n;
    }
    // One general update of a dying drone frees it and takes one off boss_script_value, as the
    // drone burst test shows.
    static void shoot_down_drones()
    {
        for (Enemy& e : enemy_table)
            if (e.state != 0 && e.kind == 22) {
                // The whole enemy table is scanned, so every live drone is downed.
                e.state = enemy_dying;
                update_enemy(e, 0);
            }
    }
};

// The spawn flags, the step they start on and whether that start opens with the pause.
struct PlacementCase {
    short flags;
    int step;
    bool pauses;
};

class TutorialPlacement : public TutorialDirector, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TutorialPlacement, TheSpawnFlagsChooseTheFirstStepAndItsPause)
{
    const PlacementCase& c = GetParam();
    Enemy& e = place(c.flags);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.spawn_value, c.step);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.margin_x, -1);
    EXPECT_EQ(e.wipe_flag, 0);
    // Compared against whole numbers, because the set-up places the director at these values
    // whatever spawn position it was given.
    EXPECT_EQ(e.x, 224);
    EXPECT_EQ(e.y, 112);
    EXPECT_EQ(boss_script_value, 0);
    // awake, staying, never hit or culled, no picture column of its flags
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 0);
    EXPECT_DOUBLE_EQ(e.rough_radius, 0);
    EXPECT_EQ(e.margin_y, -1);
    EXPECT_EQ(tutorial_item_latch, 0);
    EXPECT_EQ(tutorial_counter, 0);
    EXPECT_EQ(tutorial_robot, 0);
    // Without the pause the next update shows message step + 1 and starts the lesson (phase 1).
    if (!c.pauses) {
        EXPECT_EQ(e.phase, 0);
        EXPECT_EQ(boss_script_state, c.step);
        update_enemy_k21_tutorial(e);
        EXPECT_EQ(e.phase, 1);
        EXPECT_EQ(messages_numbered(c.step + 1), 1);
        return;
    }
    // With the pause, scripted_input is on and boss_script_state is -1 until the opening message
    // is raised.
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(scripted_input, 1);
    EXPECT_EQ(boss_script_state, -1);
    // the opening message is the step's own number, then 321 frames of pause
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(boss_script_state, c.step);
    EXPECT_EQ(messages_numbered(c.step), 1);
    run_frames(e, read_frames);
    EXPECT_EQ(e.phase, -1);
    // Set so the end of the pause can be seen to zero it.
    clear_timer = 9;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(scripted_input, 0);
    EXPECT_EQ(clear_timer, 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(messages_numbered(c.step + 1), 1);
}

// Only flags 0 (step 0) and 11 (step 18) open with the pause; the others start their lesson at
// once.
INSTANTIATE_TEST_SUITE_P(Flags, TutorialPlacement,
                         ::testing::Values(PlacementCase{0, 0, true}, PlacementCase{1, 8, false},
                                           PlacementCase{6, 13, false}, PlacementCase{10, 17, false},
                                           PlacementCase{11, 18, true}, PlacementCase{12, 19, false}));

TEST_F(TutorialDirector, TheFirstWalkNeedsTheRobotPast432AndTheReadingTime)
{
    Enemy& e = at_step(0);
    player.player_x = 500;
    // Position alone does not end the lesson here.
    run_frames(e, read_frames - 1);   // the robot is far enough, the message not read yet
    EXPECT_EQ(e.spawn_value, 0);
    // 432 is not past the edge, so even with the reading time done (319 + 5 frames) the step stays
    // 0.
    player.player_x = 432;
    run_frames(e, 5);
    EXPECT_EQ(e.spawn_value, 0);
    // 433 is the first position past the edge. The lesson ends on this frame, phase drops to 0 and
    // the next update shows message 2 (step 1 + 1).
    player.player_x = 433;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_EQ(e.phase, 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(messages_numbered(2), 1);
}

TEST_F(TutorialDirector, ARobotChangeLessonWaitsForAnotherRobotInPlay)
{
    Enemy& e = at_step(2);
    tutorial_robot = 0;
    // With tutorial_robot and the robot in play both 0, 400 frames are not enough.
    run_frames(e, 400);
    EXPECT_EQ(e.spawn_value, 2);
    // The reading time is long past, so the change alone ends the lesson on the next update. The
    // director then records robot 5 and zeroes tutorial_counter.
    run.current_robot = 5;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 3);
    EXPECT_EQ(tutorial_robot, 5);
    EXPECT_EQ(tutorial_counter, 0);
}

TEST_F(TutorialDirector, TheTurnLessonCountsThreeTurningFrames)
{
    Enemy& e = at_step(3);
    // Facing 32 is a turning frame (31 is not, per the edge table); two such frames here, then one
    // at 223 make three.
    player.body_facing = 32;
    run_frames(e, 2);
    player.body_facing = 100;   // between, but not a counted frame
    run_frames(e, 400);
    EXPECT_EQ(e.spawn_value, 3);
    // 223 is the last counted facing on the right side (224 is not); this third counted frame ends
    // the lesson.
    player.body_facing = 223;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 4);
}

TEST_F(TutorialDirector, TheTargetLessonWaitsForBothDrones)
{
    Enemy& e = at_step(4);
    // Drones come on lesson frame 160, so none exist after 159.
    run_frames(e, 159);
    EXPECT_EQ(live_drones(), 0);
    update_enemy_k21_tutorial(e);   // work_i0 160
    EXPECT_EQ(live_drones(), 2);
    // boss_script_value holds the number of drones out, and each downed drone takes one off.
    EXPECT_EQ(boss_script_value, 2);
    // 128 px outside the left and right view edges, at y 32
    bool left = false, right = false;
    for (const Enemy& d : enemy_table) {
        if (d.state == 0 || d.kind != 22) continue;
        // 448 is the right view edge here, so both drones start 128 px beyond an edge.
        left = left || (d.x == -128 && d.y == 32);
        right = right || (d.x == 448 + 128 && d.y == 32);
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
    run_frames(e, 300);
    EXPECT_EQ(e.spawn_value, 4);
    // Downing both brings boss_script_value to 0; the lesson then ends on the next update.
    shoot_down_drones();
    EXPECT_EQ(boss_script_value, 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 5);
}

TEST_F(TutorialDirector, OmegaPressedWhileAChangeIsHeldDoesNotCount)
{
    Enemy& e = at_step(5);
    // A press counts only with scripted_input on and the action at 1.
    scripted_input = 1;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    // A nonzero change_hold_counter blocks the press for all 400 frames.
    player.change_hold_counter = 12;
    run_frames(e, 400);
    EXPECT_EQ(e.spawn_value, 5);
    player.change_hold_counter = 0;
    scripted_actions[ACTION_OMEGA_WEAPON] = 2;   // held, not pressed
    run_frames(e, 3);
    EXPECT_EQ(e.spawn_value, 5);
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    update_enemy_k21_tutorial(e);
    // the message of the step without omega is passed over: step 7, message 8
    EXPECT_EQ(e.spawn_value, 7);
    EXPECT_EQ(boss_script_state, 7);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(messages_numbered(8), 1);
}

// Without omega charges each omega lesson goes to the step after it, which
// shows its own message (that step + 1) and needs only the reading time;
// then its next step, or for the last one the stage clear.
struct WithoutOmegaCase {
    int step;
    int skipped_to;
    int message;
    int then_step;   // -1: the stage is cleared instead
};

class TutorialWithoutOmega : public TutorialDirector, public ::testing::WithParamInterface<WithoutOmegaCase> {};

// Emptying slot [0][0] is enough for at_step's first update to jump straight to skipped_to and
// raise that step's message.
TEST_P(TutorialWithoutOmega, ARobotWithoutOmegaChargesSkipsTheOmegaLesson)
{
    const WithoutOmegaCase& c = GetParam();
    run.omega_charges[0][0] = 0;
    Enemy& e = at_step(c.step);
    EXPECT_EQ(e.spawn_value, c.skipped_to);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(boss_script_state, c.message);
    EXPECT_EQ(messages_numbered(c.message), 1);
    EXPECT_EQ(messages_numbered(c.step + 1), 0) << "the omega lesson's own message is not shown";
    // The skipped-to step needs only the reading time, so the step holds after 320 frames and
    // moves on the next.
    run_frames(e, read_frames);
    EXPECT_EQ(e.spawn_value, c.skipped_to);
    EXPECT_EQ(stage_clear_state, 0);
    update_enemy_k21_tutorial(e);
    // The last omega lesson (step 11) skips to 12, whose end is the stage clear (stage_clear_state
    // 2) instead of a next step.
    if (c.then_step < 0) {
        EXPECT_EQ(stage_clear_state, 2);
        return;
    }
    EXPECT_EQ(e.spawn_value, c.then_step);
    EXPECT_EQ(e.phase, 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(messages_numbered(c.then_step + 1), 1);
}

// Each omega lesson (5, 8, 11) skips to the step after it.
INSTANTIATE_TEST_SUITE_P(OmegaSteps, TutorialWithoutOmega,
                         ::testing::Values(WithoutOmegaCase{5, 6, 7, 7}, WithoutOmegaCase{8, 9, 10, 10},
                                           WithoutOmegaCase{11, 12, 13, -1}));

TEST_F(TutorialDirector, TheLastOmegaLessonClearsTheStage)
{
    Enemy& e = at_step(11);
    // Omega pressed from the first frame still waits out the reading time: the clear comes on the
    // 321st update.
    scripted_input = 1;
    scripted_actions[ACTION_OMEGA_WEAPON] = 1;
    run_frames(e, read_frames);
    EXPECT_EQ(stage_clear_state, 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(stage_clear_state, 2);
}

TEST_F(TutorialDirector, TheEarlyLessonsKeepThreeTilesWhole)
{
    Enemy& e = at_step(1);
    // Damaged tiles in row 12, columns 50 to 52.
    tile_hp[12][50] = tile_hp[12][51] = tile_hp[12][52] = 3;
    // During an early step one update restores each to 20480.
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(tile_hp[12][50], 20480);
    EXPECT_EQ(tile_hp[12][51], 20480);
    EXPECT_EQ(tile_hp[12][52], 20480);
    // From step 13 the director leaves the tile damaged.
    Enemy& late = at_step(13);
    tile_hp[12][51] = 3;
    update_enemy_k21_tutorial(late);
    EXPECT_EQ(tile_hp[12][51], 3);
}

// Step 16 counts the energy field, steps 14 and 15 item_picked; with no pickup, running out of
// items fails the stage.
struct ItemCase {
    int step;
    bool picked;
    bool clears;
};

class TutorialItems : public TutorialDirector, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(TutorialItems, TheItemLessonsClearOrFailWhenTheItemsAreGone)
{
    const ItemCase& c = GetParam();
    Enemy& e = at_step(c.step);
    // An aux object still out keeps the lesson from ending either way.
    aux_object_count = 1;
    run_frames(e, 400);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(leave_stage, 0);
    if (c.picked) {
        // Step 16 counts a running energy field; the other item lessons count item_picked.
        if (c.step == 16) player.energy_field_timer = 100;
        else player.item_picked = 1;
        update_enemy_k21_tutorial(e);
    }
    // With the last item gone, the latched pickup gives the clear (2). Without it the director
    // leaves the stage with exit reason 1.
    aux_object_count = 0;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(stage_clear_state, c.clears ? 2 : 0);
    EXPECT_EQ(leave_stage, c.clears ? 0 : 1);
    EXPECT_EQ(stage_exit_reason, c.clears ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialItems,
                         ::testing::Values(ItemCase{14, true, true}, ItemCase{14, false, false},
                                           ItemCase{15, true, true}, ItemCase{15, false, false},
                                           ItemCase{16, true, true}, ItemCase{16, false, false}));

TEST_F(TutorialDirector, TheItemLessonSendsADroneOnlyWhileNoneIsOut)
{
    Enemy& e = at_step(14);
    aux_object_count = 1;
    // As with the target lesson, the drone comes on lesson frame 160.
    run_frames(e, 159);
    EXPECT_EQ(live_drones(), 0);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(live_drones(), 1);
    // While one drone is out no other is sent.
    run_frames(e, 50);
    EXPECT_EQ(live_drones(), 1);
    // shot down while items remain, the next one comes
    shoot_down_drones();
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(live_drones(), 1);
}

TEST_F(TutorialDirector, TheBossLessonEndsWithTheStageClearAndTheClosingMessage)
{
    // Step 18 waits for a boss; 400 frames with boss_count 0 change nothing.
    Enemy& e = at_step(18);
    run_frames(e, 400);
    EXPECT_EQ(e.spawn_value, 18);
    boss_count = 1;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 19);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(messages_numbered(20), 1);
    run_frames(e, 100);
    EXPECT_EQ(e.spawn_value, 19);
    // Step 19 ends only once the stage clear is on; the next two updates advance to 20 and raise
    // message 21.
    stage_clear_state = 2;
    update_enemy_k21_tutorial(e);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, 20);
    EXPECT_EQ(messages_numbered(21), 1);
    // Step 20 is the end: it holds and never leaves the stage.
    run_frames(e, 1000);
    EXPECT_EQ(e.spawn_value, 20);
    EXPECT_EQ(leave_stage, 0);
}

TEST_F(TutorialDirector, StepSeventeenNeverEnds)
{
    // Flags 10 start at step 17, which has no ending; 3000 frames change nothing.
    Enemy& e = place(10);
    run_frames(e, 3000);
    EXPECT_EQ(e.spawn_value, 17);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(leave_stage, 0);
}

}  // namespace

namespace {

// Every lesson needs its condition and the reading time: it ends on the
// frame its lesson counter passes 320 (the 321st), not on the 320th, and
// never while its condition fails just short of its edge.
struct LessonEdgeRow {
    const char* name;
    int step;
    double robot_x;
    int energy;
    short body_facing;
    int robot;            // in play; the lesson began with robot 0
    short boss_count;
    bool ends;
    int next;             // the step it leads to
};

// Each condition is tested at its edge: x 433 against 432, energy 1000 against 999 of a 1000
// maximum, facing 32 and 223 against 31 and 224, robot 1 against 0, a boss against none. Steps 6
// and 9 need only the reading time.
const LessonEdgeRow lesson_edge_rows[] = {
    {"WalkPast432", 0, 433, 1000, 0, 0, 0, true, 1},
    {"WalkTo432", 0, 432, 1000, 0, 0, 0, false, 0},
    {"EnergyFull", 1, 224, 1000, 0, 0, 0, true, 2},
    {"EnergyShortByOne", 1, 224, 999, 0, 0, 0, false, 1},
    {"AnotherRobot", 2, 224, 1000, 0, 1, 0, true, 3},
    {"TheSameRobot", 2, 224, 1000, 0, 0, 0, false, 2},
    {"TurningLeft", 3, 224, 1000, 32, 0, 0, true, 4},
    {"TurningRight", 3, 224, 1000, 223, 0, 0, true, 4},
    {"NotTurning", 3, 224, 1000, 31, 0, 0, false, 3},
    {"NotTurningEither", 3, 224, 1000, 224, 0, 0, false, 3},
    {"ReadingOnly", 6, 224, 1000, 0, 0, 0, true, 7},
    {"ReadingOnlyAgain", 9, 224, 1000, 0, 0, 0, true, 10},
    {"BossIsThere", 18, 224, 1000, 0, 0, 1, true, 19},
    {"NoBossYet", 18, 224, 1000, 0, 0, 0, false, 18},
};

class TutorialLessonEdges : public TutorialDirector, public ::testing::WithParamInterface<LessonEdgeRow> {};

TEST_P(TutorialLessonEdges, EndsOnTheFrameItsCounterPasses320)
{
    const LessonEdgeRow& r = GetParam();
    Enemy& e = at_step(r.step);
    ASSERT_EQ(e.phase, 1);
    player.player_x = r.robot_x;
    player.robot_energy[0] = r.energy;
    player.body_facing = r.body_facing;
    run.current_robot = r.robot;
    // The row's robot gets full maximum energy and the row's energy, so the energy check sees the
    // same values whichever robot is in play.
    robot_max_energy[r.robot] = 1000;
    player.robot_energy[r.robot] = r.energy;
    boss_count = r.boss_count;
    run_frames(e, read_frames - 1);
    // work_i0 is the lesson counter, one per update since the message.
    EXPECT_EQ(e.work_i0, read_frames - 1);
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, r.step) << "the 320th frame";
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(e.spawn_value, r.next);
    EXPECT_EQ(e.phase, r.ends ? 0 : 1);
    if (r.ends) {
        EXPECT_EQ(tutorial_counter, 0);
        EXPECT_EQ(tutorial_robot, r.robot);
    }
    // boss_count is a global; reset so later tests see no boss.
    boss_count = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialLessonEdges, ::testing::ValuesIn(lesson_edge_rows),
                         [](const ::testing::TestParamInfo<LessonEdgeRow>& i) { return std::string(i.param.name); });

// A lesson's message is event kind 4 at (0, 0) with no owner, numbered by
// its angle, first parameter 1 and second 0; the drones it sends are spawn
// id 150 (kind 22), plain: angle 0, flags 0, not map-placed, spawn value 0.
TEST_F(TutorialDirector, TheMessageAndTheDronesCarryTheirPlainValues)
{
    Enemy& e = at_step(4);
    const StageEvent* message = nullptr;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 4) message = &v;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->angle, 5);
    EXPECT_EQ(message->param1, 1);
    EXPECT_EQ(message->param2, 0);
    EXPECT_DOUBLE_EQ(message->x, 0);
    EXPECT_DOUBLE_EQ(message->y, 0);
    EXPECT_EQ(message->owner, nullptr);
    // After 160 updates the drones are still newly spawned (enemy_spawned), so their spawn values
    // can be checked as given.
    run_frames(e, 160);
    int drones = 0;
    for (const Enemy& d : enemy_table)
        if (d.state == enemy_spawned && d.kind == 22) {
            ++drones;
            EXPECT_EQ(d.frame, 0);
            EXPECT_EQ(d.spawn_flag, 0);
            EXPECT_EQ(d.spawn_value, 0);
            EXPECT_EQ(d.cell_column, -1);
            EXPECT_EQ(d.cell_row, -1);
            EXPECT_EQ(d.angle, 0);
        }
    EXPECT_EQ(drones, 2);
}

// The last walk needs the robot past x 416 once (it latches), then the
// reading time.
TEST_F(TutorialDirector, TheLastWalkLatchesOnceTheRobotIsPast416)
{
    struct Row {
        double x;
        short latched;
    } const rows[] = {{416, 0}, {417, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        Enemy& e = at_step(13);
        player.player_x = r.x;
        update_enemy_k21_tutorial(e);
        EXPECT_EQ(boss_script_value, r.latched);
        // Moving back does not undo the latch: only the latched row clears once the reading time
        // is done.
        player.player_x = 224;
        run_frames(e, read_frames);
        EXPECT_EQ(stage_clear_state, r.latched ? 2 : 0);
        // The clear is reset and this director freed, so the next row starts with a fresh director
        // and no clear.
        stage_clear_state = 0;
        e.state = enemy_free;
    }
}

// The kept tiles stay whole through step 12, the last early lesson.
TEST_F(TutorialDirector, TheKeptTilesStayWholeThroughStepTwelveOnly)
{
    struct Row {
        int step;
        int hp_then;
    } const rows[] = {{12, 20480}, {13, 3}, {0, 20480}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        Enemy& e = at_step(r.step);
        // Columns 49 and 53 are just outside the kept tiles and must stay damaged.
        tile_hp[12][49] = tile_hp[12][50] = tile_hp[12][52] = tile_hp[12][53] = 3;
        update_enemy_k21_tutorial(e);
        EXPECT_EQ(tile_hp[12][49], 3);
        EXPECT_EQ(tile_hp[12][50], r.hp_then);
        EXPECT_EQ(tile_hp[12][52], r.hp_then);
        EXPECT_EQ(tile_hp[12][53], 3);
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// A target drone shot down bursts as the medium preset with fragments and
// debris in the middle layer, counts itself off the lesson and is freed.
int live_effects_in_layer(int layer)
{
    const int end = layer + 1 < effect_layer_count ? effect_layer_start[layer + 1] : effect_capacity;
    int n = 0;
    for (int slot = effect_layer_start[layer]; slot < end; ++slot) n += effect_table[slot].state != 0;
    return n;
}

int live_debris()
{
    int n = 0;
    // Debris is counted as live enemy bullets of kind 15.
    for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0 && b.kind == 15;
    return n;
}

TEST_F(TutorialDirector, AShotDownTargetDroneBurstsAsTheMediumPresetAndCountsOff)
{
    Enemy& e = *spawn_enemy(150, 0, 300, 60, -1, -1, 0, 0, 0, 0, 0);
    // Up to 50 general updates to bring the drone from spawned to live.
    for (int f = 0; f < 50 && e.state != enemy_live; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    // Set to 2 so the drone's one count off shows as 1.
    boss_script_value = 2;
    // Both tables are emptied before and after the burst, so each count holds only what one burst
    // made.
    for (Effect& f : effect_table) f.state = 0;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    const double x = e.x, y = e.y;
    e.state = enemy_dying;
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(boss_script_value, 1);
    int died[effect_layer_count];
    for (int l = 0; l < effect_layer_count; ++l) died[l] = live_effects_in_layer(l);
    const int died_debris = live_debris();
    for (Effect& f : effect_table) f.state = 0;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    explode_medium(1, x, y, 1, 1);
    // Every layer must match the direct call, so the drone's burst is the medium preset at the
    // drone's last position.
    for (int l = 0; l < effect_layer_count; ++l) EXPECT_EQ(died[l], live_effects_in_layer(l)) << "layer " << l;
    EXPECT_EQ(died_debris, live_debris());
    EXPECT_GT(died_debris, 0);
}

}  // namespace

namespace {

// The item lessons latch on the least value that counts: a field with one
// frame left (step 16), an item_picked of exactly 1 (steps 14 and 15);
// other values leave the latch alone.
struct ItemEdgeCase {
    int step;
    int field_timer;
    short picked;
    bool clears;
};

class TutorialItemEdges : public TutorialDirector, public ::testing::WithParamInterface<ItemEdgeCase> {};

TEST_P(TutorialItemEdges, TheLatchTakesTheLeastValueThatCounts)
{
    const ItemEdgeCase& c = GetParam();
    Enemy& e = at_step(c.step);
    aux_object_count = 1;
    run_frames(e, 400);
    // The values stand for just one update after the reading time and are cleared before the items
    // run out. Only a latch taken on that one frame can give the clear.
    player.energy_field_timer = c.field_timer;
    player.item_picked = c.picked;
    update_enemy_k21_tutorial(e);
    player.energy_field_timer = 0;
    player.item_picked = 0;
    aux_object_count = 0;
    update_enemy_k21_tutorial(e);
    EXPECT_EQ(stage_clear_state, c.clears ? 2 : 0);
    EXPECT_EQ(leave_stage, c.clears ? 0 : 1);
}

// Per step, the first row is the least counting value and the others are values that must not
// count.
INSTANTIATE_TEST_SUITE_P(Steps, TutorialItemEdges,
                         ::testing::Values(ItemEdgeCase{16, 1, 0, true}, ItemEdgeCase{16, 0, 1, false},
                                           ItemEdgeCase{16, -1, 0, false}, ItemEdgeCase{15, 0, 1, true},
                                           ItemEdgeCase{15, 0, 2, false}, ItemEdgeCase{15, 1, 0, false},
                                           ItemEdgeCase{14, 0, 1, true}, ItemEdgeCase{14, 0, 2, false},
                                           ItemEdgeCase{14, 1, 0, false}));

}  // namespace
