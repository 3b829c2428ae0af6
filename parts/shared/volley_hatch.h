#pragma once

struct EnemyPart;

// The hatch of the heavy gunships (area 4's bullet hatch, the extra area's
// ring hatch): it opens a picture every third frame counted from its own
// start of opening, stands open for one volley and shuts, then closes a
// picture every third frame of its age. The members differ in these values,
// in what holds the fire clock, in what the clock's frame starts and in the
// volley.
struct VolleyHatch {
    int interval_base;
    short interval_index;
    short first_delay_step;        // n of the first delay
    short closed_frame, open_frame;
    bool (*is_held)(const EnemyPart& hatch);
    // The fire clock's frame: sets the next interval, and the phase to
    // volley_hatch_opening when the hatch is to open.
    void (*start_attack)(EnemyPart& hatch);
    void (*fire)(EnemyPart& hatch);
};

inline constexpr short volley_hatch_opening = 1;

// The first update (live, its interval and first delay), the end (state 3
// frees it), and the frames of a live hatch riding its owner as the owner
// faces.
void update_volley_hatch(EnemyPart& hatch, const VolleyHatch& values);
