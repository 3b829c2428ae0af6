// Which way the walker mid-bosses' twin barrels spread from their mount's
// aim while the walker faces left, turns, and faces right. The two areas
// with a twin-barrel mount share one barrel routine and differ only in
// their table's side rule: area 2's barrels spread by +1 only while it
// faces right (255), area 5's twin gun's by +1 at every facing but left (0).
// (Area 1's walker carries no twin barrels.)
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int barrel_frame = 9;
constexpr double mount_aim = 600, spread = 40;

struct BarrelCase {
    const char* name;
    void (*member)(EnemyPart&);
    short facing;
    // the lower barrel (y offset +5) at the aim + s x spread, the upper
    // (y offset -5) at the aim - s x spread
    double upper, lower;
};

class WalkerBarrelSpread : public OppositionTest, public ::testing::WithParamInterface<BarrelCase> {
protected:
    static EnemyPart& live_part(int slot, Enemy& owner, EnemyPart* parent, double offset_y)
    {
        EnemyPart& p = enemy_part_table[slot];
        p.state = 2;
        p.kind = 32;
        p.frame = barrel_frame;
        p.owner = &owner;
        p.parent_part = parent;
        p.offset_x = -7;
        p.offset_y = offset_y;
        return p;
    }
};

TEST_P(WalkerBarrelSpread, TheBarrelsSpreadToTheSideTheirAreaGives)
{
    const BarrelCase& c = GetParam();
    Enemy& walker = live_enemy(320, 100, 1000);
    walker.facing = c.facing;
    EnemyPart& mount = enemy_part_table[0];
    mount.state = 2;
    mount.owner = &walker;
    mount.base_angle = mount_aim;
    mount.work_d[0] = spread;
    EnemyPart& upper = live_part(1, walker, &mount, -5);
    EnemyPart& lower = live_part(2, walker, &mount, 5);
    c.member(upper);
    c.member(lower);
    EXPECT_DOUBLE_EQ(upper.base_angle, c.upper);
    EXPECT_DOUBLE_EQ(lower.base_angle, c.lower);
    EXPECT_EQ(upper.phase, 0) << "no volley ordered";
}

// s = -1: upper 600 + 40 = 640, lower 600 - 40 = 560; s = +1: upper 560, lower 640.
INSTANTIATE_TEST_SUITE_P(
    Areas, WalkerBarrelSpread,
    ::testing::Values(BarrelCase{"Area2FacingLeft", update_midboss_part_k32_area2, 0, 640, 560},
                      BarrelCase{"Area2Turning", update_midboss_part_k32_area2, 128, 640, 560},
                      BarrelCase{"Area2FacingRight", update_midboss_part_k32_area2, 255, 560, 640},
                      BarrelCase{"Area5FacingLeft", update_midboss_part_k32_area5, 0, 640, 560},
                      BarrelCase{"Area5Turning", update_midboss_part_k32_area5, 128, 560, 640},
                      BarrelCase{"Area5NearlyLeft", update_midboss_part_k32_area5, 1, 560, 640},
                      BarrelCase{"Area5FacingRight", update_midboss_part_k32_area5, 255, 560, 640}),
    [](const ::testing::TestParamInfo<BarrelCase>& i) { return std::string(i.param.name); });

}  // namespace
