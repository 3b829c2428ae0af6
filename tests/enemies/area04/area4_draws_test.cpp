// The rand draws of the area-4 members, member by member: how many each
// takes and in which order, and the values they make. Seeded with 1 the
// draws are 41, 18467, 6334, 26500, seeded with 3 48, 7196, 9294, 9091 (the
// runtime's generator: state x 214013 + 2531011, the result (state >> 16) &
// 0x7FFF).
#include <gtest/gtest.h>

#include <string>

#include "platform/kit_sys.h"
#include "area4_world.h"

namespace {

int seeded_draw(unsigned int seed, int n)
{
    static const int seed_1[] = {41, 18467, 6334, 26500};
    static const int seed_3[] = {48, 7196, 9294, 9091};
    return seed == 3 ? seed_3[n] : seed_1[n];
}

struct DrawCase {
    const char* name;
    unsigned int seed;
    int id;
    short flags;
    int frames;          // updates until its draws are made
    int draws;           // how many it takes
    double d0, d1, d2;   // work_d0, work_d1, work_d2 after them
    int i0;              // work_i0 after them (the drone's chase limit)
};

// In the air at (330, 60), slot 160, the robot's aim point (224, 136):
// - heavy gunship: x (41 % 5 - 2) x 16 = -16, y (18467 % 5 - 2) x 8 = 0, cap
//   (0 - 2) x 0.4 + 1.6 = 0.8, at set-up; then its bullet hatch, first
//   updated after it in the same frame, draws its side (6334 is even: +1);
// - escort: the same offsets, cap (0 - 2) x 0.3 + 2.4 = 1.8, at set-up;
// - gunship: once stopped (1.9 down by 0.15 a frame: 13 frames), its
//   destination right of the robot (330 > 224): x 224 + (41 % 3 + 11) x 16 =
//   432, y 136 + (18467 % 9 - 4) x 16 = 200;
// - drone (out of a hatch, pointing up): 32 px out (20 frames at 1.6), the
//   limit 41 % 21 + 10 = 30, x (18467 % 5 - 2) x 16 = 0, y (6334 % 5 - 2) x 8
//   = 16, cap (0 - 2) x 0.5 + 2.0 = 1.0.
// Seeded with 3: the heavy gunship's x (48 % 5 - 2) x 16 = 16, y (7196 % 5
// - 2) x 8 = -8, the hatch's side +1 (9294 is even); the drone's limit 48 %
// 21 + 10 = 16, x (7196 % 5 - 2) x 16 = -16, y (9294 % 5 - 2) x 8 = 16.
const DrawCase draw_cases[] = {
    {"HeavyGunship", 1, 90, 0, 1, 3, -16, 0, 0.8, 0},
    {"Escort", 1, 91, 0, 1, 2, -16, 0, 1.8, 0},
    {"Gunship", 1, 89, 0, 15, 2, 432, 200, 0, 0},
    {"Drone", 1, 86, 9, 21, 3, 0, 16, 1.0, 30},
    {"HeavyGunshipSeed3", 3, 90, 0, 1, 3, 16, -8, 0.8, 0},
    {"DroneSeed3", 3, 86, 9, 21, 3, -16, 16, 1.0, 16},
};

class Area4Draws : public Area4World, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(Area4Draws, EachMemberDrawsWhatItsRulesNameInOrder)
{
    const DrawCase& c = GetParam();
    sys_srand(c.seed);
    Enemy& e = *spawn_enemy(c.id, 768, 330, 60, -1, -1, c.flags, 0, 0, 0, 0);
    ASSERT_EQ(e.slot, 160);
    for (int f = 0; f < c.frames; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.work_d0, c.d0);
    EXPECT_DOUBLE_EQ(e.work_d1, c.d1);
    if (c.d2 != 0) {
        EXPECT_DOUBLE_EQ(e.work_d2, c.d2);
    }
    if (c.i0 != 0) {
        EXPECT_EQ(e.work_i0, c.i0);
    }
    if (c.id == 90) {
        EXPECT_EQ(part(e, 2, 5).work_i[0], 1) << "the hatch's side from the third draw";
    }
    // the next draw is the one after its own
    EXPECT_EQ(sys_rand(), seeded_draw(c.seed, c.draws));
}

INSTANTIATE_TEST_SUITE_P(Area4, Area4Draws, ::testing::ValuesIn(draw_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
