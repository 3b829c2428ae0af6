#pragma once

struct Enemy;

// A hatch or pod seated on a tile comes off when the tile is broken and
// falls until it strikes something or leaves the view. The member sets
// torn_off_state on the frame it finds its tile gone; the next frame starts
// the fall.

constexpr short torn_off_falling_state = 4;
constexpr short torn_off_state = 5;

// How the members' falls differ.
struct TornOffFall {
    int effect;                          // the debris effect where it comes off
    // the box half width a floor or ceiling mount falls with (a wall mount,
    // angle 0 or 512, falls 1 wide); 0: it falls 1 wide whatever its mount
    // and keeps its box as it was
    short across;
    void (*burst)(double x, double y);  // where it struck
};

// The debris effect at a random angle, then airborne and still, with a box
// 4 below and the picture `fallen_frame`.
void start_torn_off_fall(Enemy& enemy, const TornOffFall& fall, short fallen_frame);
// One frame of the fall: it gains the single-precision 0.09 of speed
// downward, is freed outside the view by its rough radius, and bursts and
// is freed where its move meets anything.
void fall_torn_off(Enemy& enemy, const TornOffFall& fall);
