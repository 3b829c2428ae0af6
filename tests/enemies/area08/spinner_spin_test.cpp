// The extra-area spinner's spin direction, drawn once at its set-up: -1 on
// an even draw, +1 on an odd one (the runtime's generator: srand(1) draws
// 41 first, srand(3) 48).
#include <gtest/gtest.h>

#include "platform/kit_sys.h"
#include "support/runtime_rand.h"
#include "area8_world.h"

namespace {

TEST_F(Area8World, SpinnerSpinDirectionFollowsItsDrawsParity)
{
    for (unsigned int seed : {1u, 3u}) {
        SCOPED_TRACE(seed);
        RuntimeRand r{seed};
        const int draw = r.next();
        ASSERT_EQ(draw, seed == 1 ? 41 : 48);
        Enemy& e = *spawn_enemy(64 + 21, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        sys_srand(seed);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.work_i0, draw % 2 == 0 ? -1 : 1);
        remove_enemy(e);
    }
}

}  // namespace
