// Robot 3's homing missile (kind 7) turning toward an enemy: the order in
// which a frame turns it and moves it.
#include <gtest/gtest.h>

#include "core/geometry/angles.h"
#include "enemies/driver/enemy_update.h"
#include "support/shot_fixture.h"

// Launched at (100, 60) heading right (angle 0, 4.8 px a frame), with an
// enemy at (200, 200) offering its centre, far enough round (angle 154 and
// more) that every turn is the full 36. The enemy runs before the shots, as
// in the world's frame, and the missile takes its point only when its count
// is odd: on its 2nd, 4th and 6th updates. An update that turns moves along
// last frame's angle and only then takes the new one; the next update moves
// along it. A move of more than 4 px goes through the terrain in 4 px steps
// along the angle to its end point, and that angle truncates (its factor is
// a hair below 512 / pi): a move along 36 comes out at 35.99999..., so 35,
// one along 72 at 72 and one along 108 at 107.
TEST_F(ShotTest, AHomingMissileMovesAlongLastFramesAngleBeforeTakingItsTurn)
{
    constexpr double speed = 4.8;
    struct Update {
        short moved_along;
        short travelled;   // the terrain steps' angle of that move
        short angle_after;
    } updates[] = {
        {0, 0, 36},       // 2: turns, moves straight on
        {36, 35, 36},     // 3
        {36, 35, 72},     // 4: turns
        {72, 72, 72},     // 5
        {72, 72, 108},    // 6: turns
        {108, 107, 108},  // 7
    };
    Enemy& enemy = place_target(200, 200, 16, 5000);
    constexpr short slot = 30;
    spawn_player_shot(slot, shot_homing, 0, 0, 0, 100, 60);
    update_enemy(enemy, 0);
    run_shot_frames(1);   // its start: it does not move
    const PlayerShotTable& s = player_shots;
    ASSERT_EQ(s.state[slot], 2);
    EXPECT_EQ(s.x[slot], 100);
    EXPECT_EQ(s.y[slot], 60);
    double x = 100, y = 60;
    int update = 2;
    for (const Update& u : updates) {
        SCOPED_TRACE(testing::Message() << "update " << update++);
        x += speed * cos_table[u.travelled];
        y += speed * sin_table[u.travelled];
        update_enemy(enemy, 0);
        run_shot_frames(1);
        ASSERT_EQ(s.state[slot], 2);
        EXPECT_NEAR(s.x[slot], x, 1e-9);
        EXPECT_NEAR(s.y[slot], y, 1e-9);
        EXPECT_EQ(s.angle[slot], u.angle_after);
    }
    EXPECT_EQ(enemy.hp, 5000);   // still far from it
}
