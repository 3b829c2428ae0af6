// A walker twin's missile box (the area-2 member, list 1 place 5, lid
// closed at frame 8) on its first update, from the record its spawn left:
// live (state 2), rough radius 32, its step counter, missile count,
// countdown and launch swing all 0. Every frame it takes its twin's facing and lies
// along the twin's tilt, turned by 512 while the twin faces left; it is
// drawn turned round again while it faces left.
#include <gtest/gtest.h>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

class WalkerTwinMissileBoxStart : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 8;
    }
};

TEST_F(WalkerTwinMissileBoxStart, StartsClosedAlongItsTwin)
{
    struct Row {
        short facing;
        short tilt;
        double base, drawn;
    };
    const Row rows[] = {{0, 0, 512, 0}, {255, 0, 0, 0}, {0, 16, 528, 16}, {255, 16, 16, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "facing " << r.facing << " tilt " << r.tilt);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
        Enemy& o = live_enemy(300, 100, 7800);
        o.facing = r.facing;
        o.angle = r.tilt;
        int slot = spawn_enemy_part(5, 32, 16, -32, 0, &o, nullptr, 8);
        o.part_list_1[5] = static_cast<short>(slot);
        o.part_count_1 = 6;
        EnemyPart& p = enemy_part_table[slot];
        update_boss_part_k32_area2(p);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, 32);
        EXPECT_EQ(p.countdown, 0);
        EXPECT_EQ(p.interval, 0);
        EXPECT_EQ(p.counter, 0);
        EXPECT_EQ(p.work_i[0], 0);
        EXPECT_EQ(p.work_i[1], 0);
        EXPECT_EQ(p.frame, 8);
        EXPECT_EQ(p.facing, r.facing);
        EXPECT_DOUBLE_EQ(p.base_angle, r.base);
        EXPECT_DOUBLE_EQ(p.angle, r.drawn);
        o.state = enemy_free;
    }
}

}  // namespace
