#pragma once

#include <string>
#include <vector>

#include "script_run.h"
#include "trace_script.h"

// What a run showed of its script's goals, gathered after every frame.
struct GoalWatch {
    std::vector<int> robots;   // the robots in play, in order, as each took over
    bool repaired = false;     // the robot in play gained hit points
    int boss_frames = 0;       // frames on which a boss gauge showed
    bool party_alive = false;  // after the last frame watched
    int last_robot = -1;
    int last_hp = 0;
};

void watch_goals_after_frame(GoalWatch& watch);

// A counted boss (one whose fall the stage's clear waits for) is live.
bool counted_boss_live();

// The goals the run missed, each as "GOAL: what the run did instead".
std::vector<std::string> missed_goals(const TraceScript& script, const GoalWatch& watch, const ScriptRunEnd& end);
