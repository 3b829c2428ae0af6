// The tutorial stages on the generated data: a player who does what each
// message asks passes every step and clears the stage, and does so with the
// whole party when nothing mends the robots, since a lesson's stage holds
// nothing but what the lesson uses; one who does nothing never gets past the
// first step; an item lost unpicked fails the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/world/aux_object.h"
#include "support/stage_run.h"

namespace {

constexpr int frame_limit = 8000;
// the sortie puts cells 0, 5 and 8 in, which hold robots 0, 5 and 1
const std::vector<int> tutorial_party = {0, 5, 1};

// The enemy kinds a lesson brings into play itself: its director, the
// target drones it sends, the placement record of its item, and the
// mid-boss of the last stage.
constexpr int director_kind = 21, target_drone_kind = 22, item_placement_kind = 14, midboss_kind = 31;
constexpr int no_kind = -1;

struct LessonStage {
    short id;
    int first_step, last_step;
    int drones;   // target drones the lesson needs shot down
    int lesson_kinds[2];   // besides the director, the kinds the lesson brings
};

const LessonStage lesson_stages[] = {
    {201, 0, 11, 2, {target_drone_kind, no_kind}},   // three omega charges: the omega lessons run, the last one clears
    {202, 13, 13, 0, {no_kind, no_kind}},
    {203, 14, 14, 0, {target_drone_kind, item_placement_kind}},  // a drone may come, but the item lesson does not wait for it
    {204, 15, 15, 0, {item_placement_kind, no_kind}},
    {205, 16, 16, 0, {item_placement_kind, no_kind}},
    {206, 18, 20, 0, {midboss_kind, no_kind}},
};

// The director once it has taken its first step, or null.
const Enemy* director()
{
    const Enemy* d = find_enemy(21);
    return d && d->state == enemy_live ? d : nullptr;
}

// Every target drone that leaves play, sorted by how: brought down to no
// hit points by the robot's shots, or gone some other way.
struct DroneWatch {
    bool live[enemy_capacity] = {};
    int shot_down = 0, lost = 0;

    void look()
    {
        for (int i = 0; i < enemy_capacity; ++i) {
            const Enemy& e = enemy_table[i];
            bool now = e.kind == 22 && e.state == enemy_live;
            if (live[i] && !now) (e.kind == 22 && e.hp <= 0 ? shot_down : lost) += 1;
            live[i] = now;
        }
    }
};

// The hands of a player who reads each lesson and does it.
struct Pupil {
    int pulse = 0;
    MidbossFighter fighter;
    Walker legs;
    bool omega_used = false;

    void step(int frame)
    {
        bool down[action_count] = {};
        const Enemy* d = director();
        int s = d ? d->spawn_value : -1;
        bool lesson = d && d->phase == 1;
        ++pulse;
        switch (s) {
        case 0:
            legs.toward(450, 8, down);
            break;
        case 2:
        case 7:
        case 10:
            // held until the change is called in, and pressed anew if it was cut off
            down[ACTION_CHANGE_RIGHT] = lesson && run.current_robot == tutorial_robot && pulse % 75 < 70;
            break;
        case 3:
            down[ACTION_TURN] = lesson && pulse % 40 == 0;
            break;
        case 4:
            hunt_drone(down, frame);
            break;
        case 5:
        case 8:
        case 11:
            down[ACTION_OMEGA_WEAPON] = lesson && pulse % 60 == 0;
            break;
        case 13:
            legs.toward(440, 8, down);
            break;
        case 14:
        case 15:
            // a charge is picked up only by a robot that has used one
            if (!omega_used) {
                down[ACTION_OMEGA_WEAPON] = lesson && pulse % 30 == 0;
                omega_used = down[ACTION_OMEGA_WEAPON];
            } else {
                legs.toward(260, 8, down);
            }
            down[ACTION_SHOT] = frame % 20 < 16;
            break;
        case 16:
            legs.toward(260, 8, down);
            break;
        case 18:
        case 19:
            fighter.step(frame);
            return;
        default:
            break;
        }
        set_hands(down);
    }

    // Up to a drone's height and in range of it, facing it and firing.
    void hunt_drone(bool (&down)[action_count], int frame)
    {
        const Enemy* drone = find_enemy(22);
        if (!drone) return;
        down[ACTION_UP] = player.player_y > drone->y;
        bool left = legs.toward(drone->x, 100, down);
        bool wrong_way = (left && player.body_facing == 255) || (!left && player.body_facing == 0);
        down[ACTION_TURN] = wrong_way && pulse % 20 == 0;
        down[ACTION_SHOT] = frame % 20 < 16;
    }
};

class TutorialStages : public StageRun, public ::testing::WithParamInterface<LessonStage> {};

TEST_P(TutorialStages, DoingEachLessonPassesEveryStepAndClears)
{
    const LessonStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.id, 1, 7, tutorial_party, 3));
    Pupil hands;
    DroneWatch drones;
    int first_seen = -1, last_seen = -1, steps_seen = 0;
    int frame = 0;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        run_frame_invincible();
        drones.look();
        const Enemy* d = director();
        if (!d) continue;
        if (first_seen < 0) first_seen = d->spawn_value;
        if (d->spawn_value != last_seen) ++steps_seen;
        last_seen = d->spawn_value;
    }
    // a few more frames: the last step's change shows after the clear
    for (int i = 0; i < 3; ++i) run_frame_invincible();
    if (const Enemy* d = director()) last_seen = d->spawn_value;
    EXPECT_EQ(first_seen, c.first_step);
    EXPECT_EQ(last_seen, c.last_step);
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames, at step " << last_seen;
    EXPECT_EQ(leave_stage, 0);
    // steps 0-5, 7, 8, 10 and 11: the steps without omega are passed over
    if (c.id == 201) {
        EXPECT_GE(steps_seen, 10);
    }
    // step 4 sends two drones and waits until both are down
    EXPECT_GE(drones.shot_down, c.drones) << "the lesson's drones fell to the robot's shots";
    EXPECT_EQ(drones.lost, 0) << "no drone left play unshot";
}

INSTANTIATE_TEST_SUITE_P(Stages, TutorialStages, ::testing::ValuesIn(lesson_stages),
                         [](const ::testing::TestParamInfo<LessonStage>& i) {
                             return "Stage" + std::to_string(i.param.id);
                         });

// Nothing mends the robot here: hits count as in a player's run.
TEST_P(TutorialStages, FollowingTheMessagesClearsTheStageWithTheWholeParty)
{
    const LessonStage& c = GetParam();
    ASSERT_TRUE(start_stage(c.id, 1, 7, tutorial_party, 3));
    const int party_size = static_cast<int>(tutorial_party.size());
    ASSERT_EQ(run.robots_remaining, party_size);
    Pupil hands;
    int frame = 0, frames_destroyed = 0;
    int stray_kind = no_kind;
    for (; frame < frame_limit && stage_clear_state < 2 && leave_stage == 0; ++frame) {
        hands.step(frame);
        bool any = false;
        for (short a : scripted_actions) any = any || a != 0;
        scripted_input = any ? 1 : 0;
        run_stage_frame(false);
        if (player.destroyed_timer != 0) ++frames_destroyed;
        for (const Enemy& e : enemy_table) {
            bool lesson_kind = e.kind == director_kind || e.kind == c.lesson_kinds[0] || e.kind == c.lesson_kinds[1];
            if (e.state != enemy_free && !lesson_kind) stray_kind = e.kind;
        }
    }
    EXPECT_EQ(stage_clear_state, 2) << "after " << frame << " frames";
    EXPECT_EQ(leave_stage, 0);
    EXPECT_EQ(run.robots_remaining, party_size);
    EXPECT_EQ(frames_destroyed, 0);
    for (int r : tutorial_party) EXPECT_GT(run.robot_hp[r], 0) << "robot " << r;
    EXPECT_EQ(stray_kind, no_kind) << "an enemy the lesson does not use came into play";
}

TEST_F(TutorialStages, DoingNothingNeverGetsPastTheFirstStep)
{
    ASSERT_TRUE(start_stage(201, 1, 7, tutorial_party, 3));
    for (int frame = 0; frame < 3000; ++frame) run_frame_invincible();
    ASSERT_NE(director(), nullptr);
    EXPECT_EQ(director()->spawn_value, 0);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(leave_stage, 0);
}

TEST_F(TutorialStages, AnItemLostUnpickedFailsTheStage)
{
    ASSERT_TRUE(start_stage(204, 1, 7, tutorial_party, 3));
    int frame = 0;
    for (; frame < 400 && aux_object_count == 0; ++frame) run_frame_invincible();
    ASSERT_GT(aux_object_count, 0) << "the lesson's item never came";
    // the item falls into a pit before the robot reaches it
    for (AuxObject& a : aux_objects)
        if (a.state != 0) {
            a.falls = 1;
            a.y = 10000;
        }
    for (frame = 0; frame < 600 && leave_stage == 0; ++frame) run_frame_invincible();
    EXPECT_EQ(leave_stage, 1);
    EXPECT_EQ(stage_exit_reason, 1);
    EXPECT_EQ(stage_clear_state, 0);
}

}  // namespace
