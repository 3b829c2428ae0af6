// A fallen wall launcher (state 4) explodes where its fall first touches
// something: explode_big in layer 1 with fragments and debris where that
// move left it (back where it stood for a tile, on the top of a solid
// enemy it slid onto), and nothing else. Its fall hurts
// nothing it lands on: a breakable floor keeps its hit points, a hittable
// solid enemy is not hit.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/explosions.h"
#include "core/geometry/terrain.h"
#include "platform/kit_sys.h"
#include "support/death_blasts.h"
#include "support/runtime_rand.h"
#include "area4_world.h"

namespace {

class LauncherFallContact : public Area4World {
protected:
    // On the floor at cell (16, 9) (centre 264, 144 once seated), its
    // right support (17, 10) taken away: it drops (state 5, then 4).
    static Enemy& dropped_launcher()
    {
        Enemy& e = *spawn_enemy(86, 0, 16 * 16 + 8, 9 * 16 + 8, 16, 9, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        tile_collision[floor_row][17] = 0;
        update_enemy(e, 0);
        update_enemy(e, 0);
        EXPECT_EQ(e.state, 4);
        return e;
    }
    // Runs its falling frames; the leftovers of the frame that ended the
    // fall against those of explode_big where the move left it, which the
    // test gives (the tile contact puts it back where it stood).
    static void expect_blast_on_contact(Enemy& e, bool back_where_it_stood)
    {
        double before_x = 0, before_y = 0;
        uint32_t rand_before = 0;
        for (int f = 0; f < 60 && e.state == 4; ++f) {
            death_blasts::clear_pools();
            rand_before = sys_get_rand_state();
            before_x = e.x;
            before_y = e.y;
            run_enemy_kind(e);
        }
        ASSERT_EQ(e.state, enemy_free);
        if (back_where_it_stood) {
            EXPECT_DOUBLE_EQ(e.x, before_x);
            EXPECT_DOUBLE_EQ(e.y, before_y);
        }
        const double x = e.x, y = e.y;
        const std::vector<death_blasts::Piece> died = death_blasts::leftovers();
        death_blasts::clear_pools();
        sys_set_rand_state(rand_before);
        explode_big(1, x, y, 1, 1);
        const std::vector<death_blasts::Piece> expected = death_blasts::leftovers();
        death_blasts::clear_pools();
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(died.size(), expected.size());
        for (size_t i = 0; i < died.size(); ++i) EXPECT_EQ(died[i], expected[i]) << "piece " << i;
    }
};

TEST_F(LauncherFallContact, ExplodesOnABreakableFloorWithoutHurtingIt)
{
    for (int c = 14; c <= 16; ++c) {
        tile_durability[floor_row][c] = 1;
        tile_hp[floor_row][c] = 5;
    }
    Enemy& e = dropped_launcher();
    expect_blast_on_contact(e, true);
    for (int c = 14; c <= 16; ++c) {
        EXPECT_EQ(tile_hp[floor_row][c], 5) << c;
        EXPECT_EQ(tile_collision[floor_row][c], 1) << c;
    }
}

TEST_F(LauncherFallContact, ExplodesOnAHittableSolidEnemyWithoutHittingIt)
{
    Enemy& e = dropped_launcher();
    for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 0;
    Enemy& b = lone_solid_block(264, 190, 50, 32);
    ASSERT_EQ(b.solid, 2);
    ASSERT_GT(b.collision_class, 0);
    expect_blast_on_contact(e, false);
    // slid onto the block's top, widened by its own bottom of 4: 190 - 8 - 4
    EXPECT_DOUBLE_EQ(e.y, 178);
    EXPECT_EQ(b.hp, 50);
    EXPECT_EQ(b.state, enemy_live);
}

}  // namespace

namespace {

// On a plain floor (y 160 down) it bursts on the frame its bottom (4 below
// its centre) would first go in, back where it stood: never inside it.
TEST_F(LauncherFallContact, ExplodesOnAPlainFloorOnItsFirstTouch)
{
    Enemy& e = dropped_launcher();
    double y = e.y, vy = 0;
    for (int f = 0; f < 60 && e.state == 4; ++f) {
        y = e.y;
        update_enemy(e, 0);
        vy = e.vy;
    }
    ASSERT_EQ(e.state, enemy_free);
    EXPECT_DOUBLE_EQ(e.y, y);
    EXPECT_LE(e.y + 4, 160);
    EXPECT_GT(e.y + 4 + vy, 160);
}

}  // namespace

namespace {

// The frame its support goes (state 5) throws one debris effect (kind 1)
// where it stands: picture rand & 1023, still, in layer 2, at scale 1.
TEST_F(LauncherFallContact, DropThrowsOneStillDebrisEffect)
{
    Enemy& e = *spawn_enemy(86, 0, 16 * 16 + 8, 9 * 16 + 8, 16, 9, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    tile_collision[floor_row][17] = 0;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 5);
    death_blasts::clear_pools();
    RuntimeRand r{sys_get_rand_state()};
    const int picture = r.next() & 1023;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, 4);
    int debris = 0;
    for (int s = 0; s < effect_capacity; ++s) {
        const Effect& f = effect_table[s];
        if (f.state == 0) continue;
        ++debris;
        EXPECT_EQ(f.kind, 1);
        EXPECT_EQ(f.picture_angle, picture);
        EXPECT_DOUBLE_EQ(f.x, 264);
        EXPECT_DOUBLE_EQ(f.y, 144);
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_DOUBLE_EQ(f.scale, 1.0);
        EXPECT_GE(s, effect_layer_start[2]);
        EXPECT_LT(s, effect_layer_end[2]);
    }
    EXPECT_EQ(debris, 1);
}

}  // namespace
