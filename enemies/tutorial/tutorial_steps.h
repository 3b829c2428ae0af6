#pragma once

// The tutorial director's steps: what each lesson waits for and where it
// leads. The director runs its lessons from this table, and the data
// generator writes each step's message from it, so that a message names what
// its step waits for.

enum TutorialTask : unsigned char {
    task_walk_right,        // the robot past x 432
    task_fill_energy,       // the robot in play with full boost energy
    task_change_robot,      // another robot in play than the step began with
    task_turn,              // three turning frames
    task_shoot_drones,      // two target drones sent, both shot down
    task_fire_omega,        // OMEGA WEAPON pressed while no change is under way
    task_read,              // the reading time alone (an omega lesson passed over)
    task_reach_right,       // the robot past x 416
    task_take_item_guarded, // an item picked up; a target drone sent while items lie
    task_take_item,         // an item picked up
    task_take_field,        // an energy field raised
    task_endless,           // nothing ends it
    task_await_boss,        // the stage's boss has appeared
    task_defeat_boss,       // the stage cleared
};

// `next` when the done lesson clears the stage.
constexpr short tutorial_clears_stage = -1;

struct TutorialStep {
    TutorialTask task;
    short next;            // the step a done lesson leads to, or tutorial_clears_stage
    short without_omega;   // omega lessons: the step taken when the robot has no charges
    bool opening;          // a stage starting here opens with a pause and this step's own message
};

constexpr int tutorial_step_count = 20;   // steps 0-19; a step past them runs no lesson
extern const TutorialStep tutorial_steps[tutorial_step_count];

// The step a director placed with these map spawn flags starts at.
constexpr int tutorial_first_step(int spawn_flags) { return spawn_flags > 0 ? spawn_flags + 7 : spawn_flags; }
// The message of a step's lesson; the opening pause shows message `step`.
constexpr int tutorial_lesson_message(int step) { return step + 1; }
