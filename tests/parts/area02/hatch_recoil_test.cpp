// The area-2 missile hatch (part kind 21, stage 5) is placed on its owner
// and drawn back along its base angle by its recoil x s, s the owner's
// scale percent x draw scale / 100, in x and in y.
#include <gtest/gtest.h>

#include <string>

#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;

struct HatchRecoilCase {
    const char* name;
    double base_angle;
    double scale_percent;
    double dx, dy;
};

// recoil 4: along 768 (up) the hatch goes 4 down, along 0 (right) 4 left,
// along 256 (down) at half scale 2 up.
const HatchRecoilCase hatch_recoil_cases[] = {
    {"Up", 768, 100, 0, 4},
    {"Right", 0, 100, -4, 0},
    {"DownAtHalfScale", 256, 50, 0, -2},
};

class Area2HatchRecoil : public AreaPartsTest, public ::testing::WithParamInterface<HatchRecoilCase> {
protected:
    Area2HatchRecoil() : AreaPartsTest(5) {}
};

TEST_P(Area2HatchRecoil, IsDrawnBackAlongItsBaseAngle)
{
    const HatchRecoilCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.scale = c.scale_percent;
    EnemyPart& hatch = attach_part(owner, 2, 0, 21, 0);
    update_enemy_part(hatch, 0);
    hatch.recoil = 4;
    hatch.base_angle = c.base_angle;
    update_enemy_part(hatch, 0);
    EXPECT_NEAR(hatch.x, owner_x + c.dx, 1e-9);
    EXPECT_NEAR(hatch.y, owner_y + c.dy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Area2, Area2HatchRecoil, ::testing::ValuesIn(hatch_recoil_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
