// How fast the area-6 first form's brain and beam turrets turn toward their
// aims, one frame at a time, from 200 away: the brain by 3.2 at rest, by 8
// while aiming the sweeping beam and by 16 while aiming the fixed beam; a
// turret by 3.2 at rest and by 8 while aiming. The drawn angle follows.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;
constexpr double away = 200;

struct TurnRate {
    const char* name;
    int index;     // list-2 index: 0 the brain, 2 the large turret, 4 a small one
    int pattern;   // the eye's pattern index
    short phase;
    double rate;
};

const TurnRate rates[] = {
    {"brain at rest", 0, 0, 0, 3.2},
    {"brain aiming the sweep", 0, 5, 1, 8},
    {"brain aiming the fixed beam", 0, 2, 1, 16},
    {"small turret at rest", 4, 0, 0, 3.2},
    {"small turret aiming", 4, 0, 1, 8},
    {"large turret aiming", 2, 0, 1, 8},
};

class AreaSixFirstFormTurn : public BossStageWorld, public ::testing::WithParamInterface<TurnRate> {};

TEST_P(AreaSixFirstFormTurn, TurnsTowardItsAimByItsRate)
{
    const TurnRate& c = GetParam();
    start_empty_stage(boss_stage, 2);
    scroll_x = -(robot_x - 224);
    scroll_y = -(map_height * 16.0 - 224);
    put_robot(robot_x, robot_y);
    Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    Enemy& boss = *b;
    run_record(boss, false);
    for (int k = 0; k < 400 && part_at(boss, 2, 1)->phase != 0; ++k) run_record(boss, false);
    ASSERT_EQ(part_at(boss, 2, 1)->phase, 0) << "the eye is open";
    for (int k = 0; k < 40; ++k) run_record(boss, false);   // the turrets settle on their aims
    for (EnemyBullet& bullet : enemy_bullet_table) bullet.state = 0;

    EnemyPart& brain = *part_at(boss, 2, 0);
    EnemyPart& eye = *part_at(boss, 2, 1);
    EnemyPart& p = *part_at(boss, 2, c.index);
    ASSERT_EQ(brain.phase, 0);
    eye.interval = c.pattern;
    brain.countdown = 0;   // far from the next pattern
    boss.work_d4 = 0;      // the body stands
    p.phase = c.phase;
    p.work_i[1] = 5;       // well into its aim count: no new offset, no turret start
    // the brain's or the turret's own aim now, as it settled on it
    double aim = p.base_angle;
    double start = reduce_angle_double(aim + away);
    p.base_angle = start;
    run_record(boss, false);
    EXPECT_NEAR(p.base_angle, reduce_angle_double(start - c.rate), 1e-9);
    EXPECT_EQ(p.angle, p.base_angle);
}

INSTANTIATE_TEST_SUITE_P(Parts, AreaSixFirstFormTurn, ::testing::ValuesIn(rates),
                         [](const ::testing::TestParamInfo<TurnRate>& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

}  // namespace
