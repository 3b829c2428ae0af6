// The walker mid-boss of areas 1 and 2 as its appearance shapes it: hit
// points, all three hit circles, the body box, the feet 8 px below the spawn
// point and whether the liquid line hurts it.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "support/opposition_fixture.h"

namespace {

struct WalkerShape {
    const char* name;
    short stage;
    void (*member)(Enemy&);
    int hp;
    short circles[3][3];   // radius, x, y
    short box_half_width, box_top, box_bottom;
    double y_change;
    int liquid_damage;
};

const WalkerShape shapes[] = {
    {"AreaOne", 1, update_midboss_k31_area1, 2800, {{15, 0, -20}, {11, 0, 0}, {16, 0, 23}}, 12, 28, 39, -31, 0},
    {"AreaTwo", 5, update_midboss_k31_area2, 5500, {{14, 0, -27}, {15, 0, 0}, {16, 0, 30}}, 12, 32, 47, -39, 1},
};

class WalkerMidbossShape : public OppositionTest, public ::testing::WithParamInterface<WalkerShape> {};

TEST_P(WalkerMidbossShape, AppearsWithItsAreasCirclesBoxAndFooting)
{
    const WalkerShape& w = GetParam();
    stage_id = w.stage;
    constexpr double spawn_y = 152;
    Enemy* e = spawn_enemy(64 + 31, 0, 320, spawn_y, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    w.member(*e);
    ASSERT_EQ(e->state, enemy_live);
    EXPECT_EQ(e->hp, w.hp);
    EXPECT_EQ(e->hp_max, w.hp);
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(::testing::Message() << "circle " << c);
        EXPECT_EQ(e->hit_radius[c], w.circles[c][0]);
        EXPECT_EQ(e->hit_x[c], w.circles[c][1]);
        EXPECT_EQ(e->hit_y[c], w.circles[c][2]);
    }
    EXPECT_EQ(e->box_half_width, w.box_half_width);
    EXPECT_EQ(e->box_top, w.box_top);
    EXPECT_EQ(e->box_bottom, w.box_bottom);
    EXPECT_DOUBLE_EQ(e->y, spawn_y + w.y_change);
    EXPECT_EQ(e->liquid_damage, w.liquid_damage);
}

INSTANTIATE_TEST_SUITE_P(Areas, WalkerMidbossShape, ::testing::ValuesIn(shapes),
                         [](const ::testing::TestParamInfo<WalkerShape>& i) { return std::string(i.param.name); });

}  // namespace
