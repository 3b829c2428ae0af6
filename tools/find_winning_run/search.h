#pragma once

// A player on the keys who looks ahead by forking the whole program. The
// game is deterministic, so a forked child that plays a plan of keys sees
// exactly what its parent will see when it plays the same plan; a fork
// copies every table, the rand state and the stage as they are, and no state
// of the game is ever saved or written back by hand.
//
// Two levels:
// - Every few frames the process forks children that each play a plan of
//   moves for a horizon and report how the party fared; the parent plays
//   the first move of the best plan, then decides again with that plan's
//   rest as the first candidate (so a plan that kept the party whole is
//   never given up for a worse one) and variations of it.
// - At each stage's first frame the process forks whole attempts of the
//   stage, each looking ahead with its own variations. An attempt that ends
//   the stage reports and waits; the parent lets the best go on (it becomes
//   the run) and ends the others, then waits for the run to finish.
//
// A search runs for hours, so a process lost on the way (ended from outside)
// costs only its own work: an attempt that ends before its report or its
// verdict counts as failed, and a run that ends by a signal after its
// verdict has its stage played again, up to three runs of the stage in all
// (the third so lost ends the search, failed). Every forked process ends
// with the one that forked it, so none plays on unseen.

// The most the search makes of its options: children per decision, a plan's
// blocks, tries of a stage.
constexpr int ways_at_most = 64;
constexpr int plan_blocks_at_most = 32;
constexpr int attempts_at_most = 8;

struct LookAhead {
    int ways = 16;          // children per decision at most, 8 at a time; past the
                            // first 8 only while none kept the party whole
    int block = 8;          // frames per move of a plan: a decision every block
    int horizon = 96;       // frames a child plays its plan before it reports
    int attempts = 3;       // tries of a stage that lost hit points, best kept; twice as
                            // many while every try lost a robot
    double accept = 0.04;   // a stage that lost at most this share of the party's
                            // maximum hit points (and no robot) is kept at once
    unsigned seed = 1;      // varies every plan the search tries
    bool trace = false;     // print each decision on stderr
    bool look_ahead = true; // false: the fighter's own rule alone, no child forked
                            // (quick and far weaker; to try the tool out)
    int hold_attempt = 0;   // this attempt of each stage tried in attempts stops
                            // itself (SIGSTOP) as it starts, before its first frame,
                            // for a test or a debugger to take it from there; 0 none
    // the hit points whose loss the plans weigh as damage to the bosses;
    // nullptr: the counted bosses' own
    double (*boss_hp)() = nullptr;
};

// Called on every stage frame with the frame's cleared keys; sets the keys
// of the plan in play, deciding anew when a move is done. In a look-ahead
// child that has played its horizon it reports and exits (never returns).
void play_stage_frame(const LookAhead& look, unsigned char keys[256]);
// At a stage's end (before the run loop writes the next stage's autosave):
// a look-ahead child reports and exits; a stage attempt reports and waits
// for its verdict, then either goes on as the run or exits.
void end_child_at_stage_end();
// A new stage's first frame: forgets the plan and tries the stage, forking
// attempts when look.attempts is above 1 (the parent then never returns:
// it exits with the status of the attempt it let go on).
void start_stage_search(const LookAhead& look);
// Decisions taken and children run by this process since the program started.
int decisions_taken();
int children_run();
// The attempt of the stage this process plays, from 1; 0 when the stage is
// not tried in attempts.
int stage_attempt();
// Called in the process that tried the stage's attempts as it lets one go
// on (its number, from 1): the attempts wrote where they stood as each
// started, the last to start last, and the one let go on writes again only
// at the next stage's first frame.
void when_an_attempt_goes_on(void (*note)(int attempt));

// ---- stopping a search from outside -----------------------------------------
//
// A search is stopped by SIGTERM or SIGINT (kill, Ctrl-C). The process that
// calls stop_search_on_signals answers them; every process the search forks
// ends at once on either (Ctrl-C reaches them all, kill only the first).
// At the next frame it plays, or the next process of the search it forks or
// waits for (the signal ends those it waits for, so no wait outlasts it),
// the first process ends every process of the search, forks of forks
// included, and waits for each; calls `say` with the signal (to tidy up and
// say where the search stood) and then ends by that same signal, as it
// would have without a handler (a shell shows 128 + its number).
void stop_search_on_signals(void (*say)(int signal));
// Called every frame: answers a stop signal that came (never returns then).
void answer_stop_signal();
