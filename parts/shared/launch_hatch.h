#pragma once

struct EnemyPart;

// The launch hatch: it opens while the robot is near and launches a stream
// of objects up out of it, then closes. The members differ only in these
// values and in what they launch.
struct LaunchHatchValues {
    int interval_base;             // scaled at index 0
    short first_delay_step;        // n of the first delay
    int launch_step_base;          // scaled at index 2
    int launches;                  // per attack
    void (*launch)(const EnemyPart& hatch);
};

void update_launch_hatch(EnemyPart& hatch, const LaunchHatchValues& v);

// The beat of the hatches that open for an attack (phase above 0) and close
// between attacks, a picture every third frame of their age; the fire clock
// stands at 0 while one opens or attacks. True once the hatch stands open,
// from the frame after the one it opened in: the attack goes on.
bool run_hatch_beat(EnemyPart& hatch);
