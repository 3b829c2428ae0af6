#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"

// A looping picture: every 4 frames (the state timer, as the member reads
// it, a multiple of 4) the picture advances by 1, from `last` back to `first`.
struct PictureLoop {
    short first, last;
};

// Runs the enemy up to `updates` frames while it lives, checks each frame's
// picture against the loop and counts the turns from `last` back to `first`.
// `lived` gets the frames it stayed live.
inline int run_picture_loop(Enemy& e, PictureLoop loop, int updates, int* lived)
{
    int wraps = 0;
    *lived = 0;
    for (int u = 0; u < updates; ++u) {
        int timer = e.state_timer;
        short before = e.frame;
        update_enemy(e, 0);
        if (e.state != enemy_live) break;
        ++*lived;
        short expected = timer % 4 != 0 ? before : before == loop.last ? loop.first : static_cast<short>(before + 1);
        EXPECT_EQ(e.frame, expected) << "state timer " << timer << ", picture " << before << " before";
        if (before == loop.last && e.frame == loop.first) ++wraps;
    }
    return wraps;
}

// A picture loop at another beat: every `beat` frames (the state timer a
// multiple of it) the picture advances by 1, from `last` back to `first`
// (a first pass may start below `first`).
struct PictureSteps {
    int beat;
    short first, last;
};

// As run_picture_loop, at the loop's own beat.
inline int run_picture_steps(Enemy& e, PictureSteps loop, int updates, int* lived)
{
    int wraps = 0;
    *lived = 0;
    for (int u = 0; u < updates; ++u) {
        int timer = e.state_timer;
        short before = e.frame;
        update_enemy(e, 0);
        if (e.state != enemy_live) break;
        ++*lived;
        short expected =
            timer % loop.beat != 0 ? before : before == loop.last ? loop.first : static_cast<short>(before + 1);
        EXPECT_EQ(e.frame, expected) << "state timer " << timer << ", picture " << before << " before";
        if (before == loop.last && e.frame == loop.first) ++wraps;
    }
    return wraps;
}
