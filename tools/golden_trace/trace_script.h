#pragma once

#include <string>
#include <vector>

#include "player/robots.h"
#include "player/upgrades.h"

// An input script: which stage runs, from which seed, for how many frames,
// and which bindings are held on which frames. The text form, one entry a
// line ('#' starts a comment):
//
//   stage 1              the stage id (required): 1-25, 29-30 or the tutorial's 201-206
//   difficulty 2         0-4: EASY, NORMAL, HARD, INSANE, ULTRA (default 2, HARD);
//                        the extra area (29-30) is played at 3 only and the
//                        tutorial at 1 only, as their title notices set them
//   seed 7               the stage seed 0-59 (default 0); the tutorial is
//                        played from seed 1 only, the seed every run is
//                        reset to before the title
//   picks 0 2 4          the grid cells picked at the sortie, in order, as the
//                        sortie and the replays name them (cell = column + 4 x row;
//                        cells 0-11 hold robots 0 6 4 10 2 5 8 9 1 11 3 7): as many
//                        as the sortie asks for, one of each pair (required)
//   upgrades 2 0 0 1     the levels 0-3 of the OMEGA, SPEED, ARMOUR and BOOST
//                        tracks as the stage starts, spending every upgrade point
//                        the run has been given by then (default 0 0 0 0)
//   frames 1200          how many in-stage frames run (required)
//   1-60                 frames 1 to 60 hold nothing (a line may name no binding)
//   61-300 RIGHT SHOT    frames 61 to 300 (counted from 1) hold RIGHT and SHOT
//   301 UP               frame 301 alone holds UP
//   goal stage 9 reason 0 by 2400
//                        the run ends as the trace's end line says: in stage 9
//                        (the next stage's id once a stage is cleared; 0 once
//                        the run is back at the title) with exit reason 0, on
//                        frame 2400 or before
//   goal lasts           the stage still runs on the last frame with a robot of
//                        the party alive (end line: that frame, the script's
//                        stage, reason 0)
//   goal robots 0 5 0    the robots in play, in order, as each takes over
//   goal repair          the robot in play gains hit points (a repair item)
//   goal boss 800        a boss's gauge shows on 800 frames or more (its fight
//                        runs from its waking to its fall)
//
// Every script says how its run ends, with one 'goal stage' or 'goal lasts';
// the others are milestones on the way. A change to the game that costs a
// run its goal then names the goal, and the run is refitted, rather than a
// trace quietly ending elsewhere.
//
// A script sets only what a player can reach: the runner refuses a stage,
// difficulty, seed, upgrade levels or picks no run could start with, naming
// the line. The sortie refills every robot's charges as each stage starts, so a
// script sets none.
//
// Ranges may overlap; a frame holds every binding of every range it lies in.
// Bindings: LEFT RIGHT UP DOWN SHOT OMEGA TURN CHANGE_LEFT CHANGE_RIGHT OK
// CANCEL PAUSE, pressed through the keys the default key configuration gives them.

constexpr int script_max_frames = 100000;
constexpr int script_max_picks = party_max_picks;

enum GoalKind : int { goal_end_stage, goal_lasts, goal_robots, goal_repair, goal_boss_frames };

struct ScriptGoal {
    GoalKind kind;
    std::vector<int> numbers;   // end stage: stage, reason, frame bound; robots: ids; boss: frames
    std::string text;           // as the script words it, for messages
};

struct TraceScript {
    std::string name;                 // the file name without its folder
    int stage = -1;
    int difficulty = 2;
    int seed = 0;
    std::vector<int> picks;      // grid cells
    int upgrades[upgrade_track_count] = {};   // OMEGA, SPEED, ARMOUR, BOOST
    int frames = -1;
    std::vector<ScriptGoal> goals;
    // the lines that set the run's state, for the runner's refusals (0: not given)
    int stage_line = 0, difficulty_line = 0, seed_line = 0, picks_line = 0, upgrades_line = 0;
    // per frame (index 0 = frame 1), a bit per binding index (key_config order)
    std::vector<unsigned> held;
};

// Reads a script; false with a message naming the file and line on any error.
bool read_trace_script(const std::string& path, TraceScript& script, std::string& error);

// The script's text without comments: its settings, its goals, then each
// binding's held frames as ranges in the order they start. Read back, it
// holds the same bindings on the same frames.
std::string format_trace_script(const TraceScript& script);

// A binding's script name ("SHOT"), or nullptr for one no script may hold.
const char* script_binding_name(int binding);
