// A beam turret of the area-6 first form from its start to its warning
// line, frame by frame, turret then cover as the owner's list runs them.
// Started (step -1), it draws its delay, rand() % 40 + 8, and clears its
// frame count, which the part update then raises once a frame. It waits
// until that count reaches the delay: on that very frame it has its closed
// cover start opening. The cover opens a frame on every second count, so
// it shows frame 7 after 14 counts, and the turret, seeing frame 7 on the
// next frame, turns to aiming; the aim passes 32 on its 33rd frame and the
// warning line follows.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "parts/driver/enemy_part_update.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;
constexpr short waiting = -2, aiming = 1, warning = 480;
constexpr int cover_open_counts = 14, aim_frames = 33;

struct TurretWaitCase {
    int index;   // list-2 index of the turret; its cover is the next one
    uint32_t seed;
    int delay;   // rand() % 40 + 8 of the seed's first draw
};

const TurretWaitCase waits[] = {
    {2, 25, 8},    // the large turret; first draw 120: the shortest delay
    {4, 1, 9},     // first draw 41
    {10, 3, 16},   // first draw 48
    {18, 37, 47},  // first draw 159: the longest delay
};

class AreaSixTurretWait : public BossStageWorld, public ::testing::WithParamInterface<TurretWaitCase> {
protected:
    static Enemy& fighting_boss()
    {
        start_empty_stage(boss_stage, 2);
        scroll_x = -(robot_x - 224);
        scroll_y = -(map_height * 16.0 - 224);
        put_robot(robot_x, robot_y);
        Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(b, nullptr);
        run_record(*b, false);
        for (int k = 0; k < 400 && part_at(*b, 2, 1)->phase != 0; ++k) run_record(*b, false);
        return *b;
    }
};

TEST_P(AreaSixTurretWait, TheCoverOpensOnTheFrameTheCountReachesTheDelay)
{
    const TurretWaitCase& c = GetParam();
    RuntimeRand want{c.seed};
    ASSERT_EQ(want.next() % 40 + 8, c.delay) << "the table's delay follows its seed";

    Enemy& boss = fighting_boss();
    ASSERT_EQ(boss.appear_phase, 0);
    EnemyPart& turret = *part_at(boss, 2, c.index);
    EnemyPart& cover = *part_at(boss, 2, c.index + 1);
    ASSERT_EQ(turret.frame, 8);
    ASSERT_EQ(turret.phase, 0);
    ASSERT_EQ(cover.phase, 0);
    ASSERT_EQ(cover.frame, 0);

    turret.phase = -1;   // as the brain starts it
    sys_srand(c.seed);
    update_enemy_part(turret, 0);
    update_enemy_part(cover, 0);
    EXPECT_EQ(turret.phase, waiting);
    EXPECT_EQ(turret.interval, c.delay);
    EXPECT_EQ(turret.work_i[1], 0);
    EXPECT_EQ(turret.countdown, 1) << "cleared, then raised by the part update";

    int opened_at = -1, aimed_at = -1, warned_at = -1;
    const int last = c.delay + cover_open_counts + aim_frames + 4;
    for (int f = 1; f <= last && warned_at < 0; ++f) {
        update_enemy_part(turret, 0);
        update_enemy_part(cover, 0);
        if (opened_at < 0 && cover.phase == 1) opened_at = f;
        if (aimed_at < 0 && turret.phase == aiming) {
            aimed_at = f;
            EXPECT_EQ(cover.frame, 7);
        }
        if (warned_at < 0 && turret.phase == warning) warned_at = f;
        if (f < c.delay) {
            EXPECT_EQ(cover.phase, 0) << f;
            EXPECT_EQ(turret.phase, waiting) << f;
        }
    }
    EXPECT_EQ(opened_at, c.delay);
    EXPECT_EQ(aimed_at, c.delay + cover_open_counts);
    EXPECT_EQ(warned_at, c.delay + cover_open_counts + aim_frames);
}

INSTANTIATE_TEST_SUITE_P(Delays, AreaSixTurretWait, ::testing::ValuesIn(waits),
                         [](const ::testing::TestParamInfo<TurretWaitCase>& info) {
                             return "turret_" + std::to_string(info.param.index) + "_delay_" +
                                    std::to_string(info.param.delay);
                         });

}  // namespace
