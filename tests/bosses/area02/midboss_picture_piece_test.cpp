// The area-2 mid-boss's shell launcher has no picture of its own: the piece
// after it (frame 10) shows it. Each frame the piece takes the launcher's
// facing, recoil, base angle, drawn angle and hit offset, sits on it and is
// pulled back along the base angle by the recoil.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

namespace {

struct PictureCase {
    const char* name;
    short facing;
    double base_angle, angle, recoil;
    short hit_offset_y;
    double dx, dy;   // from the launcher
};

const PictureCase picture_cases[] = {
    {"FacingRightAimedRight", 255, 0, 100, 4, 3, -4, 0},
    {"FacingLeftAimedDown", 0, 256, 768, 6, -2, 0, -6},
    {"AtRest", 0, 512, 0, 0, 0, 0, 0},
};

class Area2MidbossPicture : public OppositionTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Area2MidbossPicture, ShowsTheShellLauncher)
{
    const PictureCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 5500);
    o.facing = c.facing;
    EnemyPart& launcher = enemy_part_table[spawn_enemy_part(3, 32, 0, 0, 0, &o, nullptr, 11)];
    launcher.state = 2;
    launcher.x = 310;
    launcher.y = 90;
    launcher.facing = c.facing;
    launcher.base_angle = c.base_angle;
    launcher.angle = c.angle;
    launcher.recoil = c.recoil;
    launcher.hit_offset_y = c.hit_offset_y;
    EnemyPart& picture = enemy_part_table[spawn_enemy_part(5, 32, 0, 0, 0, &o, &launcher, 10)];
    picture.facing = static_cast<short>(255 - c.facing);   // left from elsewhere

    update_midboss_part_k32_area2(picture);
    EXPECT_EQ(picture.state, 2);
    EXPECT_DOUBLE_EQ(picture.rough_radius, 32);
    EXPECT_EQ(picture.facing, c.facing);
    EXPECT_DOUBLE_EQ(picture.recoil, c.recoil);
    EXPECT_DOUBLE_EQ(picture.base_angle, c.base_angle);
    EXPECT_DOUBLE_EQ(picture.angle, c.angle);
    EXPECT_EQ(picture.hit_offset_y, c.hit_offset_y);
    EXPECT_NEAR(picture.x, 310 + c.dx, 1e-9);
    EXPECT_NEAR(picture.y, 90 + c.dy, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, Area2MidbossPicture, ::testing::ValuesIn(picture_cases),
                         [](const ::testing::TestParamInfo<PictureCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The shell launcher aims at the robot in front of it only within its arc:
// level to straight up on its side, 512-768 facing left and 768-1024 facing
// right; a robot below it is aimed at level. Already pointing at its aim,
// it holds it. (aim -1: straight at the robot, from where the launcher
// stands that frame, held within the arc.)
struct ShellAimCase {
    const char* name;
    short facing;
    double dx, dy;   // the robot from the launcher
    double aim;
};

const ShellAimCase shell_aim_cases[] = {
    {"LeftRobotBelow", 0, -50, 50, 512},         {"LeftRobotUpAhead", 0, -50, -50, -1},
    {"LeftRobotStraightAbove", 0, 0, -50, -1},   {"RightRobotBelow", 255, 50, 50, 1024},
    {"RightRobotUpAhead", 255, 50, -50, -1},     {"RightRobotStraightAbove", 255, 0, -50, -1},
};

class Area2MidbossShellAim : public OppositionTest, public ::testing::WithParamInterface<ShellAimCase> {
protected:
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(Area2MidbossShellAim, AimsWithinItsArc)
{
    const ShellAimCase& c = GetParam();
    Enemy& o = live_enemy(300, 100, 5500);
    o.facing = c.facing;
    EnemyPart& launcher = enemy_part_table[spawn_enemy_part(3, 32, 0, 0, 0, &o, nullptr, 11)];
    update_midboss_part_k32_area2(launcher);
    ASSERT_EQ(launcher.state, 2);
    player.decoy_active = 1;
    player.decoy_x = launcher.x + c.dx;
    player.decoy_y = launcher.y + launcher.hit_offset_y + c.dy;
    launcher.phase = 1;
    launcher.base_angle = c.aim < 0 ? 700 : c.aim;
    for (int k = 0; k < 30; ++k) {
        // a robot straight above stays at the launcher's x as it moves
        if (c.dx == 0) player.decoy_x = launcher.x;
        launcher.phase = 1;
        update_midboss_part_k32_area2(launcher);
    }
    const short toward =
        angle_to_point(launcher.x, launcher.y + launcher.hit_offset_y, player_target_x(), player_target_y());
    const double aim = c.aim >= 0        ? c.aim
                       : c.facing == 0 ? clamp_angle_to_arc(512, 768, 0, toward)
                                         : clamp_angle_to_arc(768, 1024, 0, toward);
    EXPECT_EQ(launcher.phase, 2);
    EXPECT_DOUBLE_EQ(reduce_angle_double(launcher.base_angle), reduce_angle_double(aim));
    if (c.aim < 0) {
        EXPECT_GE(aim, 640 - 1) << "inside the arc";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Area2MidbossShellAim, ::testing::ValuesIn(shell_aim_cases),
                         [](const ::testing::TestParamInfo<ShellAimCase>& i) { return std::string(i.param.name); });

}  // namespace
