// The escort's and the extra-area gunship's lean: its target is
// (|h| - 256) x (speed / cap) x 0.25, plus 32 facing right (255) or less 32
// facing left (0), h being 512 - heading in (-512, 512]; the tilt turns
// toward it by at most 1.6 a frame. Held in its slow frames at a quarter of
// its cap (speed / cap 0.25, heading kept), the first term is 16 at
// heading 0 (|h| 512), 0 at 256, -16 at 512.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"
#include "support/shown_enemy.h"

namespace {

struct LeanCase {
    const char* name;
    short facing;
    double x;          // 120: the robot on its right; 330: on its left
    double heading;
    double tilt_before, tilt_after;
};

void PrintTo(const LeanCase& c, std::ostream* os) { *os << c.name; }

const LeanCase lean_cases[] = {
    {"RightHeadingRight", 255, 120, 0, 47, 48},
    {"RightHeadingDown", 255, 120, 256, 31, 32},
    {"LeftHeadingRight", 0, 330, 0, 1009, 1008},
    {"LeftHeadingLeft", 0, 330, 512, 977, 976},
};

struct LeanKind {
    short stage;
    int id;
};

class FlyerLean : public AreaWorld, public ::testing::WithParamInterface<LeanCase> {
protected:
    FlyerLean() : AreaWorld(13) {}
};

TEST_P(FlyerLean, LeansByItsHeadingAndSpeed)
{
    const LeanCase& c = GetParam();
    const LeanKind kinds[] = {{13, 91}, {29, 154}};
    for (const LeanKind& k : kinds) {
        SCOPED_TRACE(k.id);
        stage_id = k.stage;
        Enemy& e = *spawn_enemy(k.id, 0, c.x, 60, -1, -1, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        e.facing = c.facing;
        e.facing_target = c.facing;
        e.phase = 5;
        e.work_d4 = e.work_d2 * 0.25;
        e.heading = c.heading;
        e.work_d3 = c.tilt_before;
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, c.facing);
        EXPECT_DOUBLE_EQ(e.work_d3, c.tilt_after);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, FlyerLean, ::testing::ValuesIn(lean_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
