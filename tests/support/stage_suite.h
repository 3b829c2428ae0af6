#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"

// Every stage folder of the generated data as test cases: each stage id on
// NORMAL, and again on the difficulties that pick another variant folder.
struct StageCase {
    short id;
    short difficulty;
};
std::vector<StageCase> every_stage_folder();
std::string stage_case_name(const ::testing::TestParamInfo<StageCase>& info);

// Into the generated data set's folder (left by leave_stage_data) with no
// window close or input script pending, and the game's tables, balance and
// common pictures up there, as a suite that plays stages needs them.
void enter_stage_data();
void leave_stage_data();
// The robot's scripted hands let go, for the next test.
void release_scripted_hands();

// A suite that plays stages of the generated data set: the kit's window, the
// game's tables, balance, options, common pictures and robot stats are up
// once, in the data set's folder.
class StageTest : public HeadlessKit {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // A stage as the run loop starts it, live and unrecorded with a fixed
    // seed and robot 0 alone in the party.
    static bool start_stage(StageCase c, int seed);
};

// The in-stage frame's calls in their order, as a replay's fast-forward runs
// them: only every eighth frame is drawn and presented, which keeps many
// stages of many frames quick while every update still runs. hands gives the
// keys of each frame (nullptr: none); after_frame, when set, runs after
// each frame with its number from 0.
void run_frames_fast_forward(int n, TestInputScript hands, void (*after_frame)(int frame) = nullptr);

// The robot flies right (over whatever stands in its way).
void hold_right_and_up(int frame, unsigned char keys[256], int* pad_bits);
