#pragma once

#include <gtest/gtest.h>

// The kit started on SDL's dummy drivers with the virtual clock, for tests
// that run frames, and the game's state reset before every test. Fixtures
// that add a SetUp call HeadlessKit::SetUp first.
class HeadlessKit : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    // Presents one frame, which is what advances the scripted input.
    static void next_frame();
};
