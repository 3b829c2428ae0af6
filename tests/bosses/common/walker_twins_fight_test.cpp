// What the walker twins of area 2 and of the extra area do alike: their
// landings on either side of the robot, their two gauges, and the stage
// clearing only when both are down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct TwinArea {
    const char* name;
    short stage;
    double left_entry_x, right_entry_x;   // where the director brings each twin in
    int hp;                               // each twin's
    int score;                            // for shooting one down, on NORMAL: twice its value
    int left_wreck_frame, right_wreck_frame;   // its picture as it becomes a wreck; -1: not pinned
};

const TwinArea twin_areas[] = {
    // beyond the map's edges (100 columns), 128 px out
    {"Area2", area2_twin_stage, -128, 100 * 16 + 128, 7800, 3520 * 2, -1, -1},
    // 336 px either side of the director at 488
    {"ExtraArea", extra_twin_stage, 488 - 336, 488 + 336, 10000, 4000 * 2, 0, 3},
};

class WalkerTwinsFight : public WalkerTwinsOnAFloor, public ::testing::WithParamInterface<TwinArea> {
protected:
    WalkerTwinsFight() : WalkerTwinsOnAFloor(GetParam().stage) {}
};

// Each twin enters already jumping, to land 144 px from the robot (at 224)
// on its own side: twin 0 at 80, column 5 (x 88); twin 1 at 368, column 23
// (x 376). Each tells the director where it lands, then where it stands.
TEST_P(WalkerTwinsFight, TheyLandOnEitherSideOfTheRobot)
{
    const TwinArea& a = GetParam();
    Enemy& d = bring_director();
    boss_script_state = 2;
    boss_count = 2;
    Enemy& left = bring_twin(0, a.left_entry_x);
    Enemy& right = bring_twin(1, a.right_entry_x);
    EXPECT_EQ(left.target_x, 88);
    EXPECT_EQ(right.target_x, 376);
    run({&left, &right}, 1);
    EXPECT_DOUBLE_EQ(d.work_d0, 88) << "a jumping twin publishes where it lands";
    EXPECT_DOUBLE_EQ(d.work_d1, 376);
    ASSERT_TRUE(land_all({&left, &right}));
    EXPECT_LT(left.x, robot_x);
    EXPECT_GT(right.x, robot_x);
    EXPECT_NEAR(left.x, 88, 32);
    EXPECT_NEAR(right.x, 376, 32);
    run({&left, &right}, 1);
    EXPECT_DOUBLE_EQ(d.work_d0, left.x) << "a standing twin publishes its own x";
    EXPECT_DOUBLE_EQ(d.work_d1, right.x);
}

// Each twin shows its hit points against its whole in a gauge of its own,
// from its first frame on and standing alike.
TEST_P(WalkerTwinsFight, EachTwinCarriesItsOwnGauge)
{
    const TwinArea& a = GetParam();
    bring_director();
    boss_script_state = 2;
    boss_count = 2;
    Enemy& left = bring_twin(0, left_twin_x);
    Enemy& right = bring_twin(1, right_twin_x);
    damage_enemy(right, 800);
    for (bool standing : {false, true}) {
        SCOPED_TRACE(standing ? "standing" : "just brought in");
        if (standing) {
            ASSERT_TRUE(land_all({&left, &right}));
        }
        clear_gauges();
        run({&left, &right}, 1);
        EXPECT_EQ(boss_gauge_count, 2);
        EXPECT_EQ(boss_gauge_max[0], a.hp);
        EXPECT_EQ(boss_gauge_max[1], a.hp);
        EXPECT_EQ(boss_gauge_value[0], a.hp);
        EXPECT_EQ(boss_gauge_value[1], a.hp - 800);
    }
}

// The first twin down neither flashes the screen nor sets stage_clear_state;
// freed, it only lowers the count. The second does both, and the stage
// clears when it is freed.
TEST_P(WalkerTwinsFight, TheStageClearsOnlyWhenBothAreDown)
{
    const TwinArea& a = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& left = *pair[0];
    Enemy& right = *pair[1];
    ASSERT_TRUE(has_landed(left) && has_landed(right));
    int score = ::run.score;

    damage_enemy(left, a.hp);
    EXPECT_EQ(::run.score, score + a.score);
    run(pair, 1);
    EXPECT_EQ(left.state, 4);
    if (a.left_wreck_frame >= 0) {
        EXPECT_EQ(left.frame, a.left_wreck_frame);
    }
    EXPECT_EQ(boss_script_state, 1);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(screen_flash, 0);
    for (int f = 0; f < 400 && left.state != enemy_free; ++f) run(pair, 1);
    EXPECT_EQ(left.state, enemy_free);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(screen_flash, 0);
    EXPECT_EQ(right.state, enemy_live);

    damage_enemy(right, a.hp);
    run({&right}, 1);
    EXPECT_EQ(right.state, 4);
    if (a.right_wreck_frame >= 0) {
        EXPECT_EQ(right.frame, a.right_wreck_frame);
    }
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);
    for (int f = 0; f < 400 && right.state != enemy_free; ++f) run({&right}, 1);
    EXPECT_EQ(right.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}

INSTANTIATE_TEST_SUITE_P(Areas, WalkerTwinsFight, ::testing::ValuesIn(twin_areas),
                         [](const ::testing::TestParamInfo<TwinArea>& i) { return std::string(i.param.name); });

}  // namespace
