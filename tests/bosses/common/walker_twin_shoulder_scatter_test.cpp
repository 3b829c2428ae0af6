// The twins' shoulder gun scatters each shot by rand() % 21 - 10 about its
// base angle: the draw's remainder 0 gives -10, 10 gives 0 and 20 gives +10.
#include <gtest/gtest.h>

#include <string>

#include "bosses/common/walker_twin.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"

namespace {

// One row per seed: the seed given to the runtime generator, the draw it must yield first, and the
// angle offset that draw gives the shot.
struct ScatterCase {
    const char* name;
    unsigned int seed;
    int draw;     // the runtime's first draw after the seed
    int offset;   // draw % 21 - 10
};

// first draws: (seed x 214013 + 2531011) >> 16 & 0x7FFF
const ScatterCase scatter_cases[] = {
    {"Highest", 1, 41, 10},    // 41 % 21 = 20
    {"Lowest", 14, 84, -10},   // 84 % 21 = 0
    {"Middle", 17, 94, 0},     // 94 % 21 = 10
    {"FiftyNine", 59, 231, -10},  // 231 % 21 = 0
};

class TwinShoulderScatter : public OppositionTest, public ::testing::WithParamInterface<ScatterCase> {};

TEST_P(TwinShoulderScatter, ScattersByTheDrawAboutItsBase)
{
    const ScatterCase& c = GetParam();
    // The draw is checked against the runtime generator before firing, so a wrong row fails here
    // rather than as an unexplained angle.
    RuntimeRand check{c.seed};
    ASSERT_EQ(check.next(), c.draw);

    Enemy& o = live_enemy(300, 100, 1000);
    // Frame 9 is the shoulder gun's picture; the muzzle point is passed to the fire call, so the
    // gun's own position plays no part.
    int slot = spawn_enemy_part(0, 31, 0, 0, 0, &o, nullptr, 9);
    EnemyPart& gun = enemy_part_table[slot];
    gun.base_angle = 520;
    // Seeding just before the call makes the shot's scatter the seed's first draw.
    sys_srand(c.seed);
    twins::fire_twin_shoulder_gun(gun, 250, 90);

    int shots = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        ++shots;
        EXPECT_EQ(b.kind, 19);
        // For seed 1: draw 41, 41 % 21 = 20, 20 - 10 = 10, so the angle is 530.
        EXPECT_EQ(b.angle, 520 + c.offset);
        EXPECT_DOUBLE_EQ(b.x, 250);
        EXPECT_DOUBLE_EQ(b.y, 90);
    }
    // Every live bullet counts, so exactly one shot must come from the call.
    EXPECT_EQ(shots, 1);
}

INSTANTIATE_TEST_SUITE_P(Draws, TwinShoulderScatter, ::testing::ValuesIn(scatter_cases),
                         [](const ::testing::TestParamInfo<ScatterCase>& i) { return std::string(i.param.name); });

}  // namespace
