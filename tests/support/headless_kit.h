#pragma once

#include <gtest/gtest.h>

// The kit started on SDL's dummy drivers with the virtual clock, for tests
// that run frames. One per test program is enough; the kit stays up.
class HeadlessKit : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    // Presents one frame, which is what advances the scripted input.
    static void next_frame();
};
