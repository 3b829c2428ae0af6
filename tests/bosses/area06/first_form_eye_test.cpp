// The area-6 first form's eye opening: only once the body has risen, past
// the 64th frame of its age and on every 4th, one picture frame at a time;
// the seventh frame ends the opening.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;

class AreaSixFirstFormEye : public BossStageWorld {};

TEST_F(AreaSixFirstFormEye, ItOpensAFrameOnEveryFourthFrameOfItsAgePastSixtyFour)
{
    start_empty_stage(boss_stage, 2);
    scroll_x = -(robot_x - 224);
    scroll_y = -(map_height * 16.0 - 224);
    put_robot(robot_x, robot_y);
    Enemy* boss = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(boss, nullptr);
    run_record(*boss, false);
    EnemyPart& eye = *part_at(*boss, 2, 1);
    EXPECT_EQ(eye.rough_radius, 48);

    struct Case {
        short body_phase;
        int age, frame;
        int frame_after;
        short phase_after;
    };
    const Case cases[] = {
        {0, 60, 0, 0, -1},  {0, 64, 0, 0, -1},  {0, 65, 0, 0, -1}, {0, 67, 0, 0, -1}, {0, 68, 0, 1, -1},
        {0, 72, 3, 4, -1},  {0, 68, 5, 6, -1},  {0, 68, 6, 7, 0},  {0, 69, 6, 6, -1}, {-1, 68, 0, 0, -1},
        {-1, 100, 3, 3, -1}, {0, 400, 2, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body phase " << c.body_phase << " age " << c.age << " frame " << c.frame);
        boss->phase = c.body_phase;
        eye.phase = -1;
        eye.age = c.age;
        eye.frame = static_cast<short>(c.frame);
        update_enemy_part(eye, 0);
        EXPECT_EQ(eye.frame, c.frame_after);
        EXPECT_EQ(eye.phase, c.phase_after);
    }
    // once open it stays so
    boss->phase = 0;
    eye.phase = 0;
    eye.frame = 7;
    eye.age = 72;
    update_enemy_part(eye, 0);
    EXPECT_EQ(eye.frame, 7);
}

}  // namespace
