// The gun carrier drifting into a platform's corner of its stage's map, as
// the map leaves it. It drifts with the sliding move, which takes the first
// contact its box meets, probing columns from the trailing side and each
// column from the top; where two probes meet the platform in one frame, one
// through its side and one through its underside, the side comes first, and
// the heading comes back off it (2 x 768 - heading), the body stays where
// the frame began, its speed halves (2.4 to 1.2), it is stunned for 64
// frames and its leg ends. A move that looked on past the first contact
// would take the underside (2 x 0 - heading) instead.
#include <gtest/gtest.h>

#include "bosses/area03/midboss_and_boss_drift_and_charge.h"
#include "core/geometry/angles.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

class AreaThreeDriftIntoACorner : public BossStageWorld {
protected:
    // Drifting at the drift speed on a long leg, not stunned.
    static void put_on_leg(Enemy& e, double x, double y, double heading)
    {
        e.x = x;
        e.y = y;
        e.heading = heading;
        e.spawn_value = drift_drifting;
        e.phase = 0;
        e.work_d2 = 0;
        e.work_d3 = 1000;
        e.work_d4 = 2.4;
    }
    // Frames until the first bounce; the position the frame began at.
    static void drift_to_the_bounce(Enemy& e, double* x_before, double* y_before)
    {
        for (int f = 0; f < 200 && e.phase == 0 && e.state == enemy_live; ++f) {
            *x_before = e.x;
            *y_before = e.y;
            run_record(e, true);
        }
    }
};

// Stage 10 at HARD: the platform of row 15, columns 114-117 (x 1824-1887,
// y 240-255). The carrier (box 45 either side, 15 above, 45 below; probes
// at x + 45 and, from the top, y - 15, + 1, + 17, + 33 and + 45) rises to
// the right at heading 984, 2.4 a frame (2.328 right, 0.583 up), and its
// lower right corner reaches the platform's lower left: in the frame its
// right side crosses x 1824 its probe at y + 33 goes in through the side
// and the one at y + 45 through the underside, which it was below. It comes
// back at 552 (a move looking on would take 40).
TEST_F(AreaThreeDriftIntoACorner, TheCarrierRisingIntoAPlatformsLowerCornerTurnsOffItsSide)
{
    start_empty_stage(10, 2);
    ASSERT_GT(tile_collision[15][114], 0) << "the platform's left end";
    ASSERT_EQ(tile_collision[15][113], 0);
    ASSERT_EQ(tile_collision[16][114], 0);
    put_robot(2300, 100);
    Enemy& e = *spawn_enemy(64 + 31, 0, 1700, 200, -1, -1, 0, 0, 0, 0, 0);
    run_record(e, true);
    ASSERT_EQ(e.state, enemy_live);
    // no volley slows it
    for (int list = 0; list < 2; ++list)
        for (int i = 0; i < 6; ++i) {
            short slot = list == 0 ? e.part_list_1[i] : e.part_list_2[i];
            if (slot >= 0) enemy_part_table[slot].phase = 0;
        }
    // 30 frames of the leg short of the corner
    const int heading = 984;
    const double vx = 2.4 * cos_table[heading], vy = 2.4 * sin_table[heading];
    put_on_leg(e, 1777.6 - 30 * vx, 211.4 - 30 * vy, heading);
    double x_before = 0, y_before = 0;
    drift_to_the_bounce(e, &x_before, &y_before);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.phase, 64) << "it met the platform";
    EXPECT_LT(x_before + 45, 1824);
    EXPECT_GE(x_before + 45 + vx, 1824) << "its right side crossed into the platform's column";
    EXPECT_GE(y_before + 45, 256);
    EXPECT_LT(y_before + 45 + vy, 256) << "its bottom rose past the platform's underside";
    EXPECT_DOUBLE_EQ(e.heading, 552);
    EXPECT_EQ(e.heading_copy, 552) << "the body angle is the bounced heading too";
    EXPECT_EQ(e.x, x_before);
    EXPECT_EQ(e.y, y_before);
    EXPECT_DOUBLE_EQ(e.work_d4, 1.2);
    EXPECT_DOUBLE_EQ(e.work_d2, 1000 + 1) << "the leg ends";
}

// The core has no row here: no frame of play shows it meeting a side and
// an underside at once. Its box is probed every 16 px (y - 32 to y + 32)
// and stage 12's platforms are one tile thick, so two probes meet one only
// while a probe lies exactly on a tile's edge, on a level leg at a y that
// is a multiple of 16. No rule of its movement puts it there: it comes in
// where the head was, and every leg (its first ones for the map's top-left
// corner, later ones for where the robot was when it charged) changes its y
// by steps along a sloping heading, or, level, not at all.

}  // namespace
