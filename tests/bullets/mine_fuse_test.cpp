// The second set's drifting mine (kind 11) draws its fuse once, on its first
// update: rand() % 144 + 24, so 24 to 167 frames. The runtime's rand moves
// its state to state x 214013 + 2531011 (mod 2^32) and draws bits 16-30 of
// the new state. The fuse runs down once the mine has stopped, and at 0 it
// fires and vanishes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bullet_world.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"

namespace {

constexpr int mine_kind = 11;
constexpr short second_set_stage = 9;

struct FuseCase {
    const char* name;
    uint32_t rand_state;   // before the mine's first update
    int draw;
    int fuse;
};

const FuseCase fuse_cases[] = {
    // 32 x 214013 + 2531011 = 9379427, >> 16 = 143: the longest fuse
    {"LongestFuse", 32, 143, 143 + 24},
    // 253 x 214013 + 2531011 = 56676300, >> 16 = 864 = 6 x 144: the shortest
    {"ShortestFuse", 253, 864, 0 + 24},
    // 1 x 214013 + 2531011 = 2745024, >> 16 = 41
    {"FromState1", 1, 41, 41 + 24},
    // 20000 x 214013 + 2531011 = 4282791011, >> 16 = 65350, of which bits
    // 0-14 are 32582 = 226 x 144 + 38
    {"TopBitOfTheStateLeftOut", 20000, 32582, 38 + 24},
};

class MineFuse : public BulletWorld, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(MineFuse, DrawsItsFuseOnceFromRandAndFiresWhenItRunsOut)
{
    const FuseCase& c = GetParam();
    stage_id = second_set_stage;
    // at rest from the start: it stops on its second update and is still on
    // its third, and from the fourth the fuse runs
    EnemyBullet* mine = spawn_enemy_bullet(mine_kind, 1, 1, 0, 0, 100, 50, 0, 0, 32, 0);
    ASSERT_NE(mine, nullptr);
    sys_set_rand_state(c.rand_state);
    run_bullet_frames(1);
    EXPECT_EQ(sys_get_rand_state(), c.rand_state * 214013u + 2531011u) << "one draw";
    EXPECT_EQ(c.draw % 144 + 24, c.fuse);
    EXPECT_EQ(mine->param, c.fuse);
    EXPECT_GE(mine->param, 24);
    EXPECT_LE(mine->param, 167);
    int frames = 1;
    while (mine->state == 2 && frames < 400) {
        run_bullet_frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3 + c.fuse) << "the fuse counted down from the fourth update";
    EXPECT_EQ(mine->state, 3) << "fired and vanishing";
}

INSTANTIATE_TEST_SUITE_P(RandStates, MineFuse, ::testing::ValuesIn(fuse_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
