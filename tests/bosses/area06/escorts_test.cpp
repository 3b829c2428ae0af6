// The escort flyers of area 6's mid-boss (enemy kind 32 of stages 21-23)
// and boss (kind 33 of stage 24): their values, the shots they fire before
// they leave, and their cruising speed by the releaser's spawn flags.
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings/balance.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

struct FlyerCase {
    short stage;
    int spawn_id;
    int kind;
    short flags;
    int hp;
    int score;          // at difficulty 1
    short hit_radius;
    short box;
    int bullet_kind;
    int shots;
};

const FlyerCase flyers[] = {
    {22, 224, 32, 1, 32, 200 * 2, 12, 9, 10, 3},
    {24, 225, 33, 2, 64, 320 * 2, 16, 13, 22, 5},
};

class Area6EscortFlyer : public OppositionTest, public ::testing::WithParamInterface<FlyerCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.player_x = 100;
        player.player_y = 112;
    }
};

TEST_P(Area6EscortFlyer, FiresItsShotsThenBacksAwayAndLeaves)
{
    const FlyerCase& c = GetParam();
    stage_id = c.stage;
    // released toward the robot, so that it stays in view while it fires
    Enemy& e = *spawn_enemy(c.spawn_id, 512, 400, 112, -1, -1, c.flags, 0, 0, 0, 0);
    ASSERT_EQ(e.kind, c.kind);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.hit_radius[0], c.hit_radius);
    EXPECT_EQ(e.box_half_width, c.box);
    // k5 x f x 1.4 x 0.0015, the speed class 2 factor of the balance row
    double cruise = balance_table[balance_level()][5] * c.flags * 1.4 * 0.0015;
    EXPECT_DOUBLE_EQ(e.work_d1, cruise);
    EXPECT_DOUBLE_EQ(e.work_d0, cruise / scaled_interval(50, 2));
    bool seen[enemy_bullet_capacity] = {};
    int shots = 0;
    for (int f = 0; f < 1500 && e.state == enemy_live && e.spawn_value < 4; ++f) {
        update_enemy(e, 0);
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state != 0 && b.kind == c.bullet_kind && !seen[s]) {
                seen[s] = true;
                ++shots;
            }
        }
    }
    EXPECT_EQ(shots, c.shots) << "it counted " << e.work_i1 << " shots";
    EXPECT_EQ(e.spawn_value, 4) << "it flies away";
    EXPECT_EQ(e.leave_off_screen, 1);
}

INSTANTIATE_TEST_SUITE_P(Flyers, Area6EscortFlyer, ::testing::ValuesIn(flyers));

}  // namespace
