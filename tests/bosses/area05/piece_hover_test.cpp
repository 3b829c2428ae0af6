// How an area-5 piece hovers, one frame at a time: its chase point 160 x
// 1.5 px beside the robot and a third of R x 16 px nearer its height than
// the robot (R 5 for the beam piece, 6 for the stream piece, 7 for the
// splitting-shot piece), the pause every 192 frames that slows it to a
// sixteenth and holds the point's x at its own, and the 0.8 it keeps once
// the point is nearer than 32 px. The heading is set on the expected aim, so
// that a wrong point turns it; the speed starts within one step (4 x 1/32)
// of the expected target, so that it lands on it.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/angles.h"
#include "parts/shared/part_routines.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 20;
constexpr short normal = 1;

struct PieceSpawn {
    int spawn_id, flags;
    double rows;   // R
};
constexpr PieceSpawn piece_spawns[3] = {{98, 0, 5}, {99, 0, 7}, {98, 8, 6}};
constexpr int beam_gauge = 0, split_gauge = 1, stream_gauge = 2;

struct HoverCase {
    const char* name;
    int gauge;
    short pause_before, pause_after;
    int state_timer;
    double near_by;   // > 0: the piece this far right of the chase point, on its height
    bool point_at_own_x;
    double start_speed, speed;
};

const HoverCase hover_cases[] = {
    {"beam piece", beam_gauge, 0, 0, 5, 0, false, 3.9, 4.0},
    {"splitting-shot piece", split_gauge, 0, 0, 5, 0, false, 3.9, 4.0},
    {"stream piece", stream_gauge, 0, 0, 5, 0, false, 3.9, 4.0},
    {"paused", beam_gauge, 5, 4, 5, 0, true, 0.2, 4.0 * 0.0625},
    {"paused, stream piece", stream_gauge, 5, 4, 5, 0, true, 0.2, 4.0 * 0.0625},
    {"last frame of a pause", split_gauge, 1, 0, 5, 0, true, 3.9, 4.0},
    {"pause starts", beam_gauge, 0, 48, 192, 0, false, 3.9, 4.0},
    {"frame before a pause", beam_gauge, 0, 0, 191, 0, false, 3.9, 4.0},
    {"second pause", stream_gauge, 0, 48, 384, 0, false, 3.9, 4.0},
    {"31 px from the point", beam_gauge, 0, 0, 5, 31, false, 0.75, 0.8},
    {"32 px from the point", beam_gauge, 0, 0, 5, 32, false, 3.9, 4.0},
};

class PieceHover : public BossStageWorld {};

TEST_F(PieceHover, APieceHeadsForItsChasePointAtItsTargetSpeed)
{
    for (const HoverCase& c : hover_cases) {
        SCOPED_TRACE(c.name);
        start_empty_stage(boss_stage, normal);
        scroll_x = 0;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        player.decoy_active = 0;
        const double top = -scroll_y;
        const double tx = 100, ty = top + 150;
        put_robot(tx, ty);
        const PieceSpawn& s = piece_spawns[c.gauge];
        Enemy* e = spawn_enemy(s.spawn_id, 0, 380, top + 50, -1, c.gauge, static_cast<short>(s.flags), 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        Enemy& p = *e;
        run_record(p, false);

        // the piece right of the robot, below its chase point's height
        const double cx = tx + 160 * 1.5, cy = ty - s.rows * 16 / 3;
        p.x = c.near_by > 0 ? cx + c.near_by : 380;
        p.y = c.near_by > 0 ? cy : top + 50;
        p.facing = 0;
        p.phase = 0;
        p.work_i0 = 1;
        p.work_d0 = 0;   // the chase offsets
        p.work_d1 = 0;
        p.spawn_value = c.pause_before;
        p.state_timer = c.state_timer;
        p.work_d4 = c.start_speed;
        part_at(p, 2, 5)->countdown = 0;
        const double aim_x = c.point_at_own_x ? p.x : cx;
        const short a = angle_to_point(p.x, p.y, aim_x, cy);
        p.heading = a;
        run_record(p, false);

        EXPECT_NEAR(p.heading, a, 1e-9) << "already on its chase point";
        EXPECT_NEAR(p.work_d4, c.speed, 1e-9);
        EXPECT_EQ(p.spawn_value, c.pause_after);
        EXPECT_EQ(p.phase, 0);
        reset_enemy(p, true);
    }
}

}  // namespace
