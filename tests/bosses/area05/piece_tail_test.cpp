// The hanging tail of an area-5 piece: each segment swings in its cone,
// the ends held as angle - 256: the top segment (448, 384, 256), the middle
// (288, 128, 64), the lower (352, 256, 64), low end, middle, high end. A
// piece flying forward (left while it faces left) swings the tail to the
// high end, flying backward to the low end, and else to the middle (the
// lower segment halfway from the middle to the high end); facing right the
// targets are mirrored (1024 - t). The hidden end hangs a quarter turn on
// from the lower segment. The stream piece's frames 8-10 are the same
// segments.
#include <gtest/gtest.h>

#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 20;

struct TailCase {
    int gauge;          // 0 beam piece, 1 splitting-shot piece, 2 stream piece
    int index;          // list-2 part: 0 top, 1 middle, 3 lower
    short facing;
    double vx;
    int target;         // held angle the segment reaches
};

// With |vx| 2 the turn is (2 - 0.8) x 3.2 + 0.8 = 4.64 a frame; still, 3.2
// (4 for the lower segment): a start 2 short of the target reaches it.
const TailCase tail_cases[] = {
    {0, 0, 0, 2.0, 448 - 256},  {0, 0, 0, -2.0, 256 - 256},  {0, 0, 0, 0.0, 384 - 256},
    {0, 1, 0, 2.0, 288 - 256},  {0, 1, 0, -2.0, 64 - 256 + 1024},  {0, 1, 0, 0.0, 128 - 256 + 1024},
    {0, 3, 0, 2.0, 352 - 256},  {0, 3, 0, -2.0, 64 - 256 + 1024},  {0, 3, 0, 0.0, 1024 - 96},
    {0, 0, 255, -2.0, 1024 - (448 - 256)}, {0, 0, 255, 2.0, 0},     {0, 0, 255, 0.0, 1024 - (384 - 256)},
    {0, 1, 255, -2.0, 1024 - 32}, {0, 1, 255, 2.0, 192},           {0, 1, 255, 0.0, 128},
    {0, 3, 255, -2.0, 1024 - 96}, {0, 3, 255, 2.0, 192},           {0, 3, 255, 0.0, 96},
    {2, 0, 0, 2.0, 192},        {2, 1, 0, -2.0, 832},          {2, 3, 0, 0.0, 928},
    {1, 0, 255, -2.0, 832},     {1, 3, 0, 2.0, 96},
};

class PieceTail : public BossStageWorld {};

TEST_F(PieceTail, EachSegmentSwingsToItsEndOfTheConeOrItsMiddle)
{
    constexpr int spawn_ids[3] = {98, 99, 98};
    constexpr short flags[3] = {0, 0, 8};
    start_empty_stage(boss_stage, 1);
    scroll_x = 0;
    put_robot(100, -scroll_y + 112);
    for (const TailCase& c : tail_cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " part " << c.index << " facing " << c.facing
                                        << " vx " << c.vx);
        Enemy* e = spawn_enemy(spawn_ids[c.gauge], 0, 300, -scroll_y + 112, -1, c.gauge, flags[c.gauge], 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        Enemy& piece = *e;
        run_record(piece, false);
        EnemyPart& seg = *part_at(piece, 2, c.index);
        // segment frames 0-2 by index 0, 1, 3; the stream piece's 8 on
        const short frame = static_cast<short>((c.index == 3 ? 2 : c.index) + (c.gauge == 2 ? 8 : 0));
        piece.facing = c.facing;
        piece.vx = c.vx;
        piece.airborne = 1;
        seg.facing = c.facing;
        seg.interval = 0;   // following the flight
        seg.angle = reduce_angle_double(c.target - 2);
        update_enemy_part(seg, 0);
        EXPECT_NEAR(seg.angle, c.target, 1e-9);
        EXPECT_EQ(seg.frame, frame) << "its own frame kept";
        if (c.index == 3) {
            EXPECT_NEAR(part_at(piece, 2, 2)->angle, reduce_angle_double(c.target + 256), 1e-9) << "the hidden end";
        }
        reset_enemy(piece, true);
    }
}

}  // namespace
