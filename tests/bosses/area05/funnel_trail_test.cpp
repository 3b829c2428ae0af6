// The trail a moving funnel bit leaves: on every even frame of its state
// timer while its speed is above 0 (none while it stands at a point), one
// particle of kind 37 on layer 1 at the bit, its parameter and direction
// the bit's heading, speed 1.0 for the second picture set and 0.0 for the
// first (the speed picks the trail's pictures), scale 1.0.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/effects/effect.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class FunnelTrail : public AreaFiveBossWorld {};

constexpr int trail_kind = 37;
constexpr int layer_one_first = 256, layer_one_end = 1300;

TEST_F(FunnelTrail, AMovingBitLeavesATrailEveryOtherFrame)
{
    struct Case {
        short flags;
        double trail_speed;
    };
    const Case cases[] = {{0, 0.0}, {8, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy* e = spawn_enemy(funnel_bit_id, 640, centre_x(), 512, -1, -1, c.flags, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        Enemy& bit = *e;
        int trails = 0, still_even_frames = 0;
        for (int k = 0; k < 400; ++k) {
            for (Effect& f : effect_table) f.state = 0;
            int timer = bit.state_timer;
            bool was_live = bit.state == enemy_live;
            run_record(bit, false);
            if (bit.state != enemy_live) break;
            int seen = 0;
            for (int i = layer_one_first; i < layer_one_end; ++i) {
                const Effect& f = effect_table[i];
                if (f.state == 0 || f.kind != trail_kind) continue;
                ++seen;
                short a = static_cast<short>(static_cast<int>(bit.heading) % 1024);
                EXPECT_EQ(f.picture_angle, a);
                EXPECT_EQ(f.direction, a);
                EXPECT_EQ(f.x, bit.x);
                EXPECT_EQ(f.y, bit.y);
                EXPECT_EQ(f.speed, c.trail_speed);
                EXPECT_EQ(f.scale, 1.0);
            }
            bool expected = was_live && bit.work_d4 > 0 && timer % 2 == 0;
            EXPECT_EQ(seen, expected ? 1 : 0) << "frame " << k << " timer " << timer << " speed " << bit.work_d4;
            trails += seen;
            if (was_live && bit.work_d4 == 0 && timer % 2 == 0) ++still_even_frames;
        }
        EXPECT_GT(trails, 10);
        EXPECT_GT(still_even_frames, 0) << "it stood at a point on some even frame";
    }
}

}  // namespace
