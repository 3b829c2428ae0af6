// A jet walker turns toward the robot by 32 a frame while its guns are
// quiet, walking or flying; while a gun fires it keeps to the side it is
// nearer to. Turning it shows picture 1 on the ground, 2 in the air; settled, 0.
#include <gtest/gtest.h>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

struct FacingRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    short phase;        // 0 walking, 2 flying to its chase point
    int firing_list;    // 0 quiet, else the firing gun's list and index
    int firing_index;
    short facing_target_then;
    short facing_then;
    short frame_then;
};

const FacingRow facing_rows[] = {
    {"Kind0WalkingQuiet", 0, update_enemy_k00_std1, 0, 0, 0, 255, 32, 1},
    {"Kind0WalkingFiring", 0, update_enemy_k00_std1, 0, 1, 0, 0, 0, 0},
    {"Kind0FlyingQuiet", 0, update_enemy_k00_std1, 2, 0, 0, 255, 32, 2},
    {"Kind0FlyingFiring", 0, update_enemy_k00_std1, 2, 1, 0, 0, 0, 0},
    {"Kind4WalkingQuiet", 4, update_enemy_k04_std1, 0, 0, 0, 255, 32, 1},
    {"Kind4WalkingSecondGunFiring", 4, update_enemy_k04_std1, 0, 2, 6, 0, 0, 0},
    {"Kind5WalkingQuiet", 5, update_enemy_k05_std1, 0, 0, 0, 255, 32, 1},
    {"Kind5FlyingSecondGunFiring", 5, update_enemy_k05_std1, 2, 2, 9, 0, 0, 0},
};

class JetWalkerFacing : public StandardKindWorld, public ::testing::WithParamInterface<FacingRow> {};

TEST_P(JetWalkerFacing, TurnsTowardTheRobotOnlyWhileItsGunsAreQuiet)
{
    const FacingRow& r = GetParam();
    Enemy& e = spawn_kind(r.kind);
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    ASSERT_EQ(e.facing, 0);   // the robot was on its left
    for (EnemyPart& p : enemy_part_table)
        if (p.owner == &e) p.phase = 0;
    if (r.firing_list == 1) part_of(e, 1, r.firing_index).phase = 1;
    if (r.firing_list == 2) part_of(e, 2, r.firing_index).phase = 1;
    if (r.phase == 2) {
        e.phase = 2;
        e.airborne = 1;
        e.y = 60;
        e.heading = 768;
        e.work_d4 = 1.0;
    }
    e.counter = 0;
    e.facing_target = 0;
    player.player_x = 600;   // now on its right
    r.member(e);
    player.player_x = 224;
    EXPECT_EQ(e.facing_target, r.facing_target_then);
    EXPECT_EQ(e.facing, r.facing_then);
    EXPECT_EQ(e.frame, r.frame_then);
}

INSTANTIATE_TEST_SUITE_P(Table, JetWalkerFacing, ::testing::ValuesIn(facing_rows),
                         [](const ::testing::TestParamInfo<FacingRow>& i) { return std::string(i.param.name); });

}  // namespace
