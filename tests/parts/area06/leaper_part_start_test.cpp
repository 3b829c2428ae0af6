// Every part of the area-6 leaper (part kind 25, stage 21) starts with one
// hit circle of radius 8 at (0, 0) whose hits count on the leaper
// (collision class 2, damage mode 0) and full back brightness, whatever it
// was made with.
#include <gtest/gtest.h>

#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

class LeaperPartStart : public AreaPartsTest {
protected:
    LeaperPartStart() : AreaPartsTest(21) {}
};

TEST_F(LeaperPartStart, TakesOneCircleAtItsCentre)
{
    const short indexes[] = {0, 10, 11, 20};   // a link, the head, a joint, the tail joint
    const int frames[] = {0, 8, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SetUp();
        Enemy& owner = live_enemy(324, 112, 100);
        EnemyPart* parent = nullptr;
        if (indexes[i] > 10) parent = &attach_part(owner, 1, static_cast<short>(indexes[i] - 1), 25, 1);
        EnemyPart& p = attach_part(owner, 1, indexes[i], 25, frames[i], 32, 0, 0, parent);
        p.hit_x[0] = 3;
        p.hit_y[0] = 4;
        p.hit_radius[0] = 1;
        p.collision_class = 1;
        p.damage_mode = 1;
        p.back_brightness = 7;
        update_enemy_part(p, 0);
        SCOPED_TRACE(indexes[i]);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.hit_radius[0], 8);
        EXPECT_EQ(p.hit_x[0], 0);
        EXPECT_EQ(p.hit_y[0], 0);
        EXPECT_EQ(p.collision_class, 2);
        EXPECT_EQ(p.damage_mode, 0);
        EXPECT_EQ(p.back_brightness, 255);
        EXPECT_DOUBLE_EQ(p.rough_radius, 32);
    }
}

}  // namespace
