#pragma once

// A look-ahead for a player on the keys, by forking the whole program: at
// each decision the process forks one child per way of playing, each child
// plays its way for a while and reports how the robot fared, and the parent
// plays the way that fared best for a short stretch, then decides again. The game is deterministic, so the parent meets what the child
// saw. A fork copies every table, the rand state and the stage as they are;
// no state of the game is saved or written back by hand.

struct LookAhead {
    int ways = 24;          // ways tried per decision, 8 children at a time; from the
                            // ninth on, tried only when none before kept the robot whole
    int stretch = 15;       // frames a chosen way is played before deciding again
    int horizon = 150;      // frames a child plays its way before it reports
    bool trace = false;     // print each decision on stderr
};

// Called on every stage frame with the frame's cleared keys; sets the keys
// of the way in play, deciding anew when a stretch is done. False once the
// process is a child that has reported (it has then exited; never returns).
void play_stage_frame(const LookAhead& look, unsigned char keys[256]);
// In a child, reports the stage's end at once (a child never leaves its
// stage: the screens after it and the next stage's files are the parent's).
void end_child_at_stage_end();
// Forgets the way in play and the fighter's memory: a new stage starts.
void start_stage_search();
// Decisions taken and children run since the program started.
int decisions_taken();
int children_run();
