#pragma once

#include "core/world/enemy.h"

// What the elevators (kinds 24 and 25) and the small pod platforms (kinds 28
// and 29) of area 5 share: the way in with a cargo on board, the terrain lock
// while the cargo lives, the way out and the return.

struct LiftRules {
    bool rises;          // comes up from below the view and leaves downward
    bool small_platform; // kinds 28 and 29: three locked cells, a plain blast, frame 0 on return
};

// The start y of the way in: far below the view for a rising platform, far above for a sinking one.
double lift_start_y(const LiftRules& rules);
// Live and registered as a solid body, with the size of the variant (0
// small, else large) and the rest of the first frame; the member has read
// its cargo and variant from the map cells beside its own.
void start_lift(Enemy& platform, const LiftRules& rules, int variant);
// Live frames: launch (phase 0, the kind's own cargo placement), arrive,
// locked, leave. Returns with nothing done when the robot breaks the platform.
void run_lift(Enemy& platform, const LiftRules& rules, void (*launch)(Enemy& platform));
// States 3 to 5: unlocks, explodes (state 3), waits for the cargo to be gone
// and the wait to pass, and comes back.
void end_lift(Enemy& platform, const LiftRules& rules);
// The cargo made at launch rides the platform as its parent.
void board_cargo(Enemy& platform, Enemy* cargo);
// p of the map cell: (value / 10) % 100 for a value of 10 or more; false
// for a smaller value or a cell outside the map.
bool cell_parameter(int column, int row, int* p);
