#pragma once

#include "support/headless_kit.h"
#include "support/stage_suite.h"

// The headless kit in the generated data set's folder for a whole suite of
// stages played from their maps, the robot's scripted hands let go after
// each test.
class StageDataKit : public HeadlessKit {
protected:
    static void SetUpTestSuite()
    {
        HeadlessKit::SetUpTestSuite();
        enter_stage_data();
    }
    static void TearDownTestSuite() { leave_stage_data(); }
    void TearDown() override { release_scripted_hands(); }
};
