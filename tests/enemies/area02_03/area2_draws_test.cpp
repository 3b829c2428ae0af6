// The rand draws of area 2's members, member by member, with the runtime's
// rand after srand(1) (41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
// 26962, 24464, 5705, 28145, then 23281): the launcher's hatch draws one
// angle for each of its twelve missiles, 672 + rand() % 193, and nothing
// else; the vent throws its three fireballs at fixed angles (688, 848 and
// 768, speed 2.8) without a draw. The draw after each tells the count.
#include <gtest/gtest.h>

#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "platform/kit_sys.h"
#include "support/area_world.h"

namespace {

constexpr int launcher_id = 149;   // kind 21 in the band from slot 480
constexpr int vent_id = 153;       // kind 25 in the band from slot 480
constexpr double lava = 300;       // a still surface

// 672 + each draw % 193, in the order the missiles leave
constexpr double hatch_angles[12] = {713, 804, 830, 731, 734, 763, 763, 694, 807, 818, 780, 832};

TEST_F(Area2World, TheLauncherHatchDrawsOneAngleAMissileInOrder)
{
    still_surface(lava);
    frame_counter = 200;
    Enemy& e = *spawn_enemy(launcher_id, 0, 224, 96, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    while (e.phase < 0 && e.state_timer < 400) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    ASSERT_EQ(live_heavy_of_kind(4), 0);
    sys_srand(1);
    const EnemyPart& hatch = part(e, 2, 0);
    int launched = 0;
    for (int i = 0; i < 600 && launched < 12; ++i) {
        bool was_live[heavy_projectile_capacity];
        for (int s = 0; s < heavy_projectile_capacity; ++s) was_live[s] = heavy_projectile_table[s].state != 0;
        update_enemy(e, 0);
        for (int s = 0; s < heavy_projectile_capacity; ++s) {
            const HeavyProjectile& h = heavy_projectile_table[s];
            if (was_live[s] || h.state == 0) continue;
            ASSERT_LT(launched, 12);
            EXPECT_EQ(h.kind, 4);
            EXPECT_DOUBLE_EQ(h.angle, hatch_angles[launched]) << "missile " << launched;
            ++launched;
        }
    }
    EXPECT_EQ(launched, 12);
    while (hatch.phase > 0 && e.state_timer < 2000) update_enemy(e, 0);
    EXPECT_EQ(hatch.phase, 0) << "twelve launches end the attack";
    EXPECT_EQ(live_heavy_of_kind(4), 12);
    EXPECT_EQ(sys_rand(), 23281) << "twelve draws, one a missile";
}

TEST_F(Area2World, TheVentThrowsItsFireballsWithoutADraw)
{
    still_surface(lava);
    Enemy& e = *spawn_enemy(vent_id, 0, 224, 96, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    sys_srand(1);
    for (int i = 0; i < 400 && e.state == enemy_live; ++i) update_enemy(e, 0);
    int angles[3] = {};
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 22 && n < 3) {
            EXPECT_DOUBLE_EQ(b.spawn_speed, 2.8);
            angles[n++] = b.angle;
        }
    ASSERT_EQ(n, 3);
    EXPECT_EQ(angles[0], 688);
    EXPECT_EQ(angles[1], 848);
    EXPECT_EQ(angles[2], 768);
    EXPECT_EQ(sys_rand(), 41) << "no draw";
}

}  // namespace
