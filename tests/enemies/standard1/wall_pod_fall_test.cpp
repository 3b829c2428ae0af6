// A wall pod whose mount is gone starts its fall from rest: the frame that
// finds it lost clears both velocities, whatever the record held, so the
// first falling frame moves it by gravity alone.
#include <gtest/gtest.h>

#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "enemies/enemy_members.h"
#include "support/standard_set_world.h"

namespace {

constexpr int pod_column = 20, pod_row = 9;   // the cell; its centre is (328, 152)
constexpr double pod_cell_x = 328, pod_cell_y = 152;
constexpr double gravity = 0.09000000357627869;

class WallPodFall : public StandardSetWorld {};

TEST_F(WallPodFall, ALostMountClearsBothVelocitiesBeforeTheFall)
{
    struct Row {
        short flags;
        double y_on_floor;   // the cell centre less (R - 16)
        short frame_falling; // the variant value + 1
    } const rows[] = {{0, 152, 1}, {1, 148, 3}, {2, 144, 5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.flags);
        fresh_world();
        tile_collision[pod_row + 1][pod_column] = 1;
        Enemy& e = *spawn_enemy(standard_id_base + 6, 0, pod_cell_x, pod_cell_y, pod_column, pod_row, r.flags, 0, 0,
                                0, 0);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_DOUBLE_EQ(e.y, r.y_on_floor);
        e.vx = 1.5;
        e.vy = -2.0;
        tile_collision[pod_row + 1][pod_column] = 0;
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 5);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.vx, 0);
        EXPECT_DOUBLE_EQ(e.vy, 0);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.box_bottom, 4);
        EXPECT_EQ(e.frame, r.frame_falling);
        update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, 4);
        EXPECT_DOUBLE_EQ(e.vy, gravity);
        EXPECT_DOUBLE_EQ(e.x, pod_cell_x);
        EXPECT_NEAR(e.y, r.y_on_floor + gravity, 1e-9);
    }
}

}  // namespace

namespace {

int effects_in_layer(int layer)
{
    int n = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        if (effect_table[slot].state == 0) continue;
        int l = effect_layer_count - 1;
        while (l > 0 && slot < effect_layer_start[l]) --l;
        n += l == layer;
    }
    return n;
}

void clear_effects()
{
    for (Effect& f : effect_table) f.state = 0;
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
}

// A falling pod bursts where it meets the ground in the medium blast of
// effect layer 2; a small pod shot while it falls gives the big blast.
TEST_F(WallPodFall, AFallingPodBurstsInLayerTwo)
{
    struct Row {
        const char* name;
        bool shot;
        void (*preset)(double x, double y);
    } const rows[] = {
        {"OnTheGround", false, [](double x, double y) { explode_medium(2, x, y, 1, 1); }},
        {"ShotInTheAir", true, [](double x, double y) { explode_big(2, x, y, 1, 1); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh_world();
        tile_collision[pod_row + 1][pod_column] = 1;
        solid_row(12, 0, 99);
        Enemy& e = *spawn_enemy(standard_id_base + 6, 0, pod_cell_x, pod_cell_y, pod_column, pod_row, 0, 0, 0, 0, 0);
        update_enemy_k06_std1(e);
        tile_collision[pod_row + 1][pod_column] = 0;
        update_enemy_k06_std1(e);   // mount lost
        update_enemy_k06_std1(e);   // falling
        ASSERT_EQ(e.state, 4);
        update_enemy_k06_std1(e);
        clear_effects();
        if (r.shot) e.state = enemy_dying;
        for (int f = 0; f < 60 && e.state != enemy_free; ++f) update_enemy_k06_std1(e);
        ASSERT_EQ(e.state, enemy_free);
        const int died = effects_in_layer(2);
        const int died_other = effects_in_layer(0) + effects_in_layer(1);
        clear_effects();
        r.preset(e.x, e.y);
        ASSERT_GT(effects_in_layer(2), 0);
        EXPECT_EQ(died, effects_in_layer(2));
        EXPECT_EQ(died_other, effects_in_layer(0) + effects_in_layer(1));
    }
}

}  // namespace
