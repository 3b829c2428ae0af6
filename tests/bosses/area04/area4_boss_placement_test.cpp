// Which of the area-4 boss's parts are pulled back by their recoil where
// they are placed, and which are placed plainly: each part is given a
// recoil of 8 for one frame of the boss at home, shell closed.
#include <gtest/gtest.h>

#include <string>

#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

struct PlacementCase {
    const char* role;
    int list, index;
    bool pulled_back;
    bool by_parent_afterwards;   // placed again by its gun after its own tail
};

// Pulled back along the base angle: the cannon, the emitters (a gun's
// emitter by the gun, which places it again) and the turrets; placed
// plainly: the guns, the core, the shell anchors and the plates.
const PlacementCase placement_cases[] = {
    {"Cannon", 1, 15, true, false},     {"UpperEmitter", 1, 12, true, false}, {"GunEmitter", 1, 2, true, true},
    {"Turret", 2, 6, true, false},      {"Gun", 1, 3, false, false},          {"Core", 1, 14, false, false},
    {"UpperAnchor", 2, 0, false, false}, {"UpperPlate", 2, 11, false, false},
};

class AreaFourBossPlacement : public AreaFourBoss, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(AreaFourBossPlacement, PullsBackOnlyThePartsThatTakeTheirRecoil)
{
    const PlacementCase& c = GetParam();
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    run_record(boss, true);
    EnemyPart& p = *part_at(boss, c.list, c.index);
    ASSERT_EQ(p.state, 2) << c.role;
    p.recoil = 8;
    double angle = p.base_angle;
    run_record(boss, true);
    const EnemyPart* parent = p.parent_part;
    double ref_x = parent ? parent->x : boss.x, ref_y = parent ? parent->y : boss.y;
    ASSERT_EQ(boss.facing, 0);
    ASSERT_EQ(parent ? static_cast<int>(parent->angle) : boss.angle, 0) << "unturned: offsets add straight";
    double pull = !c.pulled_back ? 0 : c.by_parent_afterwards ? p.recoil : 8;
    int a = static_cast<int>(angle);
    EXPECT_NEAR(p.x, ref_x + p.offset_x - pull * cos_table[a], 1e-9) << c.role;
    EXPECT_NEAR(p.y, ref_y + p.offset_y - pull * sin_table[a], 1e-9) << c.role;
}

INSTANTIATE_TEST_SUITE_P(Area4Boss, AreaFourBossPlacement, ::testing::ValuesIn(placement_cases),
                         [](const auto& info) { return std::string(info.param.role); });

}  // namespace
