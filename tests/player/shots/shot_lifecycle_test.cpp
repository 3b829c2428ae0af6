// What every shot shares: the off-view end, the standard vanish, the high-water
// marks, and the target points offered to seeking shots.
#include <gtest/gtest.h>

#include <vector>

#include "support/shot_fixture.h"

namespace {

// A main shot of robot 0 started at (x, y), flying right.
short start_main_shot(short slot, double x, double y)
{
    spawn_player_shot(slot, shot_main, 0, 0, 0, x, y);
    return slot;
}

}  // namespace

// In view, a hit's pending end shows the sparks 8-11 one every three frames
// (the vanish sets the counter to 1 and steps on multiples of 3), then frees
// the slot on the twelfth frame.
TEST_F(ShotTest, TheStandardVanishShowsEachSparkForThreeFrames)
{
    short s = start_main_shot(3, 100, 112);
    run_shot_frames(1);
    ASSERT_EQ(player_shots.state[s], 2);
    player_shots.pending_state[s] = 3;
    const int frames[11] = {8, 8, 9, 9, 9, 10, 10, 10, 11, 11, 11};
    for (int f : frames) {
        double x = player_shots.x[s];
        run_shot_frames(1);
        EXPECT_EQ(player_shots.state[s], 3);
        EXPECT_EQ(player_shots.frame[s], f);
        EXPECT_EQ(player_shots.x[s], x);   // it stays where it ended
    }
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[s], 0);
}

// Started outside the view (right of 448 + 64): younger than age 4 it begins
// the sparks (frames 4, 8, 8, 9 after each update); at age 4, still outside,
// it is freed at once. An older shot is freed at its first frame outside.
TEST_F(ShotTest, LeavingTheViewYoungShowsSparksUntilAgeFour)
{
    short s = start_main_shot(0, 520, 112);
    const int frames[4] = {4, 8, 8, 9};
    for (int f : frames) {
        run_shot_frames(1);
        EXPECT_EQ(player_shots.state[s], 3);
        EXPECT_EQ(player_shots.frame[s], f);
    }
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[s], 0);

    short old = start_main_shot(1, 400, 112);
    run_shot_frames(10);   // age 10, at 400 + 9 x 7.5 = 467.5: still inside (margin 64)
    ASSERT_EQ(player_shots.state[old], 2);
    player_shots.x[old] = 600;
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[old], 0);
}

// The high-water mark drops back to one past the highest shot left at the
// start of the walk, and a kind outside 0-35 is still counted, aged and culled.
TEST_F(ShotTest, HighWaterMarksFollowTheLiveShots)
{
    start_main_shot(2, 100, 112);
    spawn_player_shot(7, 40, 0, 0, 0, 100, 112);
    player_shots.state[7] = 2;
    start_main_shot(9, 100, 112);
    EXPECT_EQ(player_shot_high_water[0], 10);
    player_shots.pending_state[9] = 3;
    run_shot_frames(1);
    EXPECT_EQ(player_shots.age[7], 1);
    run_shot_frames(12);   // shot 9 vanished on its twelfth frame of ending
    EXPECT_EQ(player_shots.state[9], 0);
    // the walk counts a slot before its kind runs, so the mark drops a frame later
    EXPECT_EQ(player_shot_high_water[0], 10);
    player_shots.x[7] = 700;
    run_shot_frames(1);
    EXPECT_EQ(player_shots.state[7], 0);
    EXPECT_EQ(player_shots.age[7], 13);
    EXPECT_EQ(player_shot_high_water[0], 8);   // it was counted this walk
    player_shots.x[2] = 700;
    run_shot_frames(2);
    EXPECT_EQ(player_shot_high_water[0], 0);
}

TEST_F(ShotTest, SpawningWrapsTheAngleAndIgnoresSlotsPastTheTable)
{
    spawn_player_shot(120, shot_main, -8, 3, 2.5, 10, 20);
    EXPECT_EQ(player_shots.angle[120], 1016);
    EXPECT_EQ(player_shots.heading[120], 1016);
    EXPECT_EQ(player_shots.param_a[120], 3);
    EXPECT_EQ(player_shot_high_water[1], 121);
    EXPECT_EQ(player_shot_high_water[0], 0);
    spawn_player_shot(256, shot_main, 0, 0, 0, 0, 0);
    EXPECT_EQ(player_shot_high_water[1], 121);
}

struct OfferCase {
    short seek_mode;
    int counter;
    double param_b;               // distance flown (search shots)
    double vx;
    double offered_x, offered_y;
    double seek_x_before, seek_y_before;
    short mode_after;
    double seek_x_after, seek_y_after;
};

// The shot stands at (100, 100).
const OfferCase offer_cases[] = {
    {0, 1, 0, 0, 150, 100, 0, 0, 0, 0, 0},            // not seeking
    {1, 1, 0, 0, 150, 120, 0, 0, 2, 150, 120},        // first point taken on an odd frame
    {1, 2, 0, 0, 150, 120, 0, 0, 1, 0, 0},            // even frame: ignored
    {2, 3, 0, 0, 110, 100, 150, 120, 2, 110, 100},    // nearer replaces
    {2, 3, 0, 0, 200, 100, 150, 120, 2, 150, 120},    // farther does not
    {256, 2, 16, 6.4, 103, 180, 0, 0, 0, 103, 180},   // below, within this frame's step: turn
    {256, 2, 16, 6.4, 103, 80, 0, 0, 256, 0, 0},      // above: not for a downward look
    {256, 2, 12.8, 6.4, 103, 180, 0, 0, 256, 0, 0},   // not flown 16 px yet
    {256, 2, 16, 6.4, 107, 180, 0, 0, 256, 0, 0},     // beyond the step
    {768, 2, 16, -6.4, 94, 20, 0, 0, 0, 94, 20},      // above while flying left
};

class OfferTest : public ShotTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, SeekModesDecideWhatToKeep)
{
    const OfferCase& c = GetParam();
    short s = 4;
    player_shots.state[s] = 2;
    player_shots.x[s] = player_shots.y[s] = 100;
    player_shots.seek_mode[s] = c.seek_mode;
    player_shots.counter[s] = c.counter;
    player_shots.param_b[s] = c.param_b;
    player_shots.vx[s] = c.vx;
    player_shots.seek_x[s] = c.seek_x_before;
    player_shots.seek_y[s] = c.seek_y_before;
    record_shot_hit_point(s, c.offered_x, c.offered_y);
    EXPECT_EQ(player_shots.seek_mode[s], c.mode_after);
    EXPECT_EQ(player_shots.seek_x[s], c.seek_x_after);
    EXPECT_EQ(player_shots.seek_y[s], c.seek_y_after);
}

INSTANTIATE_TEST_SUITE_P(Points, OfferTest, ::testing::ValuesIn(offer_cases));
