#pragma once

#include <gtest/gtest.h>

#include "core/world/enemy_part.h"

// What a gun's wait did, frame by frame, up to the frame it first counted on
// (or the gun started its attack): the frames it stood still, and those on
// which its view gate, read from where the gun stood a frame before, would
// have judged otherwise.
struct WaitInViewRun {
    int held = 0;
    int told_apart = 0;
    bool counting = false;
};

// Runs `frame` (one frame of the gun's owner, as play runs it) up to `frames`
// times, until the gun's wait counts on or it attacks; on every frame the
// wait must count exactly when `in_view(gun, base)` holds for where the gun
// stands after the frame, `base` being the angle it pointed at before it.
template <class Frame, class InView>
WaitInViewRun run_until_the_wait_counts(const EnemyPart& gun, int frames, Frame frame, InView in_view)
{
    WaitInViewRun r;
    for (int f = 0; f < frames && !r.counting; ++f) {
        const EnemyPart before = gun;
        frame();
        EXPECT_EQ(before.phase, 0) << "frame " << f;
        const bool here = in_view(gun, before.base_angle);
        r.counting = gun.phase != 0 || gun.countdown != before.countdown;
        EXPECT_EQ(r.counting, here) << "frame " << f;
        if (!here) ++r.held;
        if (here != in_view(before, before.base_angle)) ++r.told_apart;
    }
    return r;
}
