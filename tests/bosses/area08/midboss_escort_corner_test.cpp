// The twins' escort drone on the last frame of its brake, at a platform's
// corner of stage 29's map as the map leaves it.
#include <gtest/gtest.h>

#include "core/geometry/angles.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr int director_id = 64 + 32;
constexpr int twin_id = 64 + 31;
constexpr int escort_id = 225;
constexpr short braking = 103;

class EscortAtStage29sPlatform : public BossStageWorld {};

// The drone brakes by 0.4 a frame along the heading of its charge, saw
// out, and the frame its speed reaches 0 it pulls the saw in: that frame's
// move, still at the speed it began with, is the sliding one. Here it
// brakes up and to the left (heading 640) below the right end of the
// platform of row 12, columns 120-123 (x 1920-1983, y 192-207; no post under
// column 123), from 0.4 a frame (0.283 left, 0.283 up). Its box (11 each
// way) is probed at x - 11 in its leading column and, from the top, at
// y - 11, + 5 and + 11. In this frame its left side crosses x 1984 into
// column 123: the probe at y + 5 goes into the platform from the side, and
// the one at y + 11, which was below it, through its underside. The sliding
// move takes the first of them: the side. The drone takes the wall's own
// angle, 768 (a move that looked on would take the underside, 0), stays
// where the frame began, and its speed, 0 after the brake, is raised to
// the least after a wall, 0.8.
TEST_F(EscortAtStage29sPlatform, OnItsBrakesLastFrameItTakesThePlatformsSide)
{
    start_empty_stage(29, 3);
    for (int c = 120; c <= 123; ++c) ASSERT_GT(tile_collision[12][c], 0) << "the platform, column " << c;
    ASSERT_EQ(tile_collision[13][123], 0) << "open under its right end";
    for (int r = 11; r <= 13; ++r)
        for (int c = 124; c <= 125; ++c) ASSERT_EQ(tile_collision[r][c], 0);
    put_robot(1700, 150);
    Enemy& director = *spawn_enemy(director_id, 0, 2200, 200, -1, -1, 0, 0, 0, 0, 0);
    run_record(director, true);
    Enemy& twin = *spawn_enemy(twin_id, 0, 2300, 200, -1, 0, 0, 0, 0, 0, 0);
    run_record(twin, true);
    ASSERT_EQ(twin.state, enemy_live);
    Enemy& d = *spawn_enemy(escort_id, 0, 1995.1, 197.1, -1, -1, twin.slot, 0, 0, 0, 0);
    run_record(d, true);
    ASSERT_EQ(d.state, enemy_live);
    d.x = 1995.1;
    d.y = 197.1;
    d.phase = braking;
    d.heading = 640;
    d.work_d4 = 0.4;
    const double vx = 0.4 * cos_table[640], vy = 0.4 * sin_table[640];
    ASSERT_GE(d.x - 11, 1984);
    ASSERT_LT(d.x - 11 + vx, 1984) << "its left side crosses into column 123";
    ASSERT_GE(d.y + 11, 208);
    ASSERT_LT(d.y + 11 + vy, 208) << "its bottom rises past the platform's underside";
    run_record(d, true);
    ASSERT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.phase, 0) << "the brake has ended";
    EXPECT_EQ(d.heading, 768);
    EXPECT_EQ(d.heading_copy, 768);
    EXPECT_EQ(d.x, 1995.1);
    EXPECT_EQ(d.y, 197.1);
    EXPECT_DOUBLE_EQ(d.work_d4, 0.8);
}

}  // namespace
