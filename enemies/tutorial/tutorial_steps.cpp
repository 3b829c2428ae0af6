#include "enemies/tutorial/tutorial_steps.h"

constexpr short clears = tutorial_clears_stage;

const TutorialStep tutorial_steps[tutorial_step_count] = {
    {task_walk_right, 1, 0, true},              // 0
    {task_fill_energy, 2, 0, false},            // 1
    {task_change_robot, 3, 0, false},           // 2
    {task_turn, 4, 0, false},                   // 3
    {task_shoot_drones, 5, 0, false},           // 4
    // a done omega lesson passes over the step that stands in for it
    {task_fire_omega, 7, 6, false},             // 5
    {task_read, 7, 0, false},                   // 6
    {task_change_robot, 8, 0, false},           // 7
    {task_fire_omega, 10, 9, false},            // 8
    {task_read, 10, 0, false},                  // 9
    {task_change_robot, 11, 0, false},          // 10
    {task_fire_omega, clears, 12, false},       // 11
    {task_read, clears, 0, false},              // 12
    {task_reach_right, clears, 0, false},       // 13
    {task_take_item_guarded, clears, 0, false}, // 14
    {task_take_item, clears, 0, false},         // 15
    {task_take_field, clears, 0, false},        // 16
    {task_endless, clears, 0, false},           // 17
    {task_await_boss, 19, 0, true},             // 18
    // the step past the last raises the closing message over the cleared stage
    {task_defeat_boss, 20, 0, false},           // 19
};
