// The extra boss's beam cannon aims from where the boss stands this frame:
// placed on the body before it takes its aim, so after the body has moved
// 3 px up the cannon turns toward the robot as seen from its new place.
// There the robot's aim point lies 100 px straight left of it (512); from
// 3 px lower it lay a little above that line (above 512). From a base angle
// of 511.5 the cannon turns onto 512 (by at most its turn rate 0.8), not
// past it.
#include <gtest/gtest.h>

#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class ExtraBossCannonMovedBody : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }
};

TEST_F(ExtraBossCannonMovedBody, TheCannonAimsFromWhereTheBodyStandsThisFrame)
{
    Enemy& b = chasing_boss();
    EnemyPart& cannon = *part_at(b, 2, 2);
    player.destroyed_timer = 1;
    b.facing = 0;
    b.angle = 0;
    cannon.phase = 0;
    cannon.recoil = 0;
    cannon.work_d[1] = 0.8;
    b.y += 3;
    update_enemy_part(cannon, 0);   // placed 3 px lower
    b.y -= 3;
    player.hit_offset_x = 0;
    player.hit_offset_y = 0;
    put_robot(cannon.x - 100, cannon.y - 3);
    cannon.base_angle = 511.5;
    update_enemy_part(cannon, 0);
    EXPECT_DOUBLE_EQ(cannon.base_angle, 512);
    player.destroyed_timer = 0;
}

}  // namespace
