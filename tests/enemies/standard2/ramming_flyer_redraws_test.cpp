// The ramming flyer (kind 8) draws new chase offsets (x first, (rand % 5 -
// 2) x 16, then (rand % 5 - 2) x 8) when a charge has braked to a stop and
// when it meets a wall; the wall also mirrors its heading (kept as the
// integer copy too), halves its speed (0.8 at least) and slows it for 64
// frames. The generator is seeded before every update, so the frame's draws
// are the runtime's from that seed.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/world/enemy_part.h"
#include "support/runtime_rand.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

constexpr unsigned int frame_seed = 99;

class RammingFlyerRedraws : public SecondSetFlyerWorld {
protected:
    static void expect_fresh_offsets(const Enemy& e)
    {
        RuntimeRand r{frame_seed};
        double ox = (r.next() % 5 - 2) * 16;
        double oy = (r.next() % 5 - 2) * 8;
        EXPECT_DOUBLE_EQ(e.work_d0, ox);
        EXPECT_DOUBLE_EQ(e.work_d1, oy);
    }
    static void seeded_update(Enemy& e)
    {
        sys_srand(frame_seed);
        update_enemy(e, 0);
    }
};

TEST_F(RammingFlyerRedraws, DrawsNewOffsetsOnceItsChargeHasBraked)
{
    Enemy& e = spawn_in_front(8);
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 100);  // its eye starts a charge at once
    for (int f = 0; f < 600 && e.phase != 102; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 102);
    e.work_d0 = 1000;   // not a value any draw gives
    e.work_d1 = 1000;
    for (int f = 0; f < 600 && e.phase == 102; ++f) seeded_update(e);
    ASSERT_EQ(e.phase, 0);
    expect_fresh_offsets(e);
    EXPECT_EQ(enemy_part_table[e.part_list_1[0]].phase, 0);
}

TEST_F(RammingFlyerRedraws, AWallMirrorsItsHeadingHalvesItsSpeedAndSlowsItSixtyFourFrames)
{
    for (int r = 0; r < floor_row; ++r) tile_collision[r][19] = 1;  // a wall at x 304-319
    Enemy& e = *spawn_enemy(standard_id_base + 8, 0, 330, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EnemyPart& eye = enemy_part_table[e.part_list_1[0]];
    eye.phase = 0;
    eye.countdown = -100000;   // no charge
    e.phase = 0;
    e.heading = 512;           // straight into the wall
    e.work_d4 = 3.0;
    e.work_d0 = 1000;
    e.work_d1 = 1000;
    for (int f = 0; f < 20 && e.phase == 0; ++f) seeded_update(e);
    ASSERT_EQ(e.phase, 64);
    EXPECT_EQ(e.heading_copy, static_cast<short>(e.heading));
    EXPECT_NE(static_cast<short>(e.heading), 512);
    EXPECT_GE(e.work_d4, 0.8);
    EXPECT_LE(e.work_d4, 3.0 * 0.5);
    expect_fresh_offsets(e);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 63);
}

}  // namespace

namespace {

// On a wall contact during a charge (phase 100 or more), an eye whose
// work_i[0] is 1 and whose busy word (phase) is above 0 has its busy word
// cleared; any other eye, or a contact while cruising, leaves it.
TEST_F(SecondSetFlyerWorld, AWallDuringAChargeClearsABusyEyeMarkedOne)
{
    struct Row {
        short phase;
        int mark;
        short eye_phase, eye_phase_after;
    } const rows[] = {
        {101, 1, 5, 0}, {100, 1, 5, 0}, {102, 1, 1, 0}, {101, 0, 5, 5}, {101, 2, 5, 5}, {0, 1, 5, 5},
    };
    for (int r = 0; r < floor_row; ++r) tile_collision[r][19] = 1;  // a wall at x 304-319
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << row.phase << " mark " << row.mark << " eye "
                                        << row.eye_phase);
        Enemy& e = *spawn_enemy(standard_id_base + 8, 0, 330, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        EnemyPart& eye = enemy_part_table[e.part_list_1[0]];
        eye.countdown = -100000;   // no new charge
        e.phase = row.phase;
        e.heading = 512;           // straight into the wall
        e.work_d4 = 3.0;
        e.work_d3 = 1000;          // a long charge
        eye.work_i[0] = row.mark;
        eye.phase = row.eye_phase;
        for (int f = 0; f < 10 && e.phase != 64; ++f) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 64);
        EXPECT_EQ(eye.phase, row.eye_phase_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Its body spins: 16 a frame while it cruises, 64 from the wind-up of a
// charge on, wrapping at 1024.
TEST_F(SecondSetFlyerWorld, RammingFlyerSpinsFasterFromItsWindUp)
{
    struct Row {
        short phase, angle, angle_after;
    } const rows[] = {{0, 100, 116}, {64, 1020, 12}, {99, 0, 16}, {100, 100, 164}, {101, 1000, 40}, {102, 0, 64}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " angle " << r.angle);
        Enemy& e = spawn_in_front(8);
        update_enemy(e, 0);
        enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.phase = r.phase;
        e.angle = r.angle;
        e.work_d3 = 1000;
        update_enemy(e, 0);
        EXPECT_EQ(e.angle, r.angle_after);
        remove_enemy(e);
    }
}

// A charge ends (braking, 102) once the distance run reaches the charge
// length, or at once when a knock is on it (contact cooldown above 0).
TEST_F(SecondSetFlyerWorld, RammingFlyersChargeEndsAtItsLengthOrAKnock)
{
    struct Row {
        double run_before, length;
        double knock;
        short phase_after;
    } const rows[] = {
        {0, 1000, 0, 101}, {0, 1000, 0.5, 102}, {10, 10.5, 0, 102}, {10, 11, 0, 102}, {10, 11.5, 0, 101},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.run_before << " of " << r.length << " knock " << r.knock);
        Enemy& e = *spawn_enemy(standard_id_base + 8, 0, spawn_x, player_target_y() - 40, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.phase = 101;
        e.heading = 512;
        e.work_d4 = 1.0;   // the run grows by the speed before this frame's step
        e.work_d0 = r.run_before;
        e.work_d3 = r.length;
        e.contact_cooldown = r.knock;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, r.phase_after);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// Charging, it hits the tiles it meets for 10000: a breakable tile of 10000
// hit points breaks, and the charge goes on through the gap, unturned.
// Cruising, it does not harm them, and the wall turns it (64 slowed frames).
TEST_F(SecondSetFlyerWorld, RammingFlyerBreaksTilesOnlyWhileCharging)
{
    struct Row {
        short phase;
        int tile_hp;
        int hp_after;   // of the tiles it met; 0: broken
        short phase_after;
        bool turned;
    } const rows[] = {{101, 10000, 0, 101, false}, {100, 10000, 0, 100, false}, {0, 10000, 10000, 64, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "phase " << r.phase << " tile " << r.tile_hp);
        for (int row = 0; row < floor_row; ++row) {
            tile_collision[row][19] = 1;   // a wall at x 304-319
            tile_durability[row][19] = 1;
            tile_hp[row][19] = r.tile_hp;
        }
        Enemy& e = *spawn_enemy(standard_id_base + 8, 0, 330, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.phase = r.phase;
        e.heading = 512;   // straight into the wall
        e.work_d4 = 3.0;
        e.work_d3 = 1000;
        int met = 0;
        for (int f = 0; f < 10 && met == 0; ++f) {
            update_enemy(e, 0);
            for (int row = 0; row < floor_row; ++row)
                met += tile_collision[row][19] == 0 || tile_hp[row][19] != r.tile_hp;
            if (e.phase == 64) break;
        }
        int least = r.tile_hp;
        for (int row = 0; row < floor_row; ++row) {
            int hp = tile_collision[row][19] == 0 ? 0 : tile_hp[row][19];
            if (hp < least) least = hp;
        }
        EXPECT_EQ(least, r.hp_after);
        EXPECT_EQ(e.phase, r.phase_after);
        EXPECT_EQ(static_cast<short>(e.heading) != 512, r.turned);
        remove_enemy(e);
    }
    for (int row = 0; row < floor_row; ++row) {
        tile_durability[row][19] = 0;
        tile_hp[row][19] = 0;
    }
}

}  // namespace

namespace {

// Wound up (its speed braked to exactly 0), it charges: it heads at the
// robot's aim point and takes the distance to it as its charge length.
TEST_F(SecondSetFlyerWorld, RammingFlyerChargesAtTheAimPointForItsDistance)
{
    Enemy& e = *spawn_enemy(standard_id_base + 8, 0, spawn_x, player_target_y() - 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    enemy_part_table[e.part_list_1[0]].countdown = -100000;
    e.phase = 100;
    e.work_d4 = 0;
    e.work_d0 = 55;
    double x = e.x, y = e.y;
    double tx = player_target_x(), ty = player_target_y();
    update_enemy(e, 0);
    ASSERT_EQ(e.phase, 101);
    EXPECT_DOUBLE_EQ(e.heading, angle_to_point(x, y, tx, ty));
    EXPECT_DOUBLE_EQ(e.work_d3, std::sqrt((tx - x) * (tx - x) + (ty - y) * (ty - y)));
    EXPECT_DOUBLE_EQ(e.work_d0, 0);   // the distance run starts from 0
}

}  // namespace

namespace {

// A charge also ends 32 inside whichever view edge it is heading for, the
// view scrolled or not: x at most 32 - scroll_x moving left, at least 448 -
// scroll_x - 32 moving right, y at most 32 - scroll_y moving up, at least
// 224 - scroll_y - 32 moving down.
TEST_F(SecondSetFlyerWorld, RammingFlyersChargeEndsThirtyTwoInsideTheScrolledView)
{
    struct Row {
        const char* name;
        double scroll_x, scroll_y;
        double x, y;
        short heading;
        short phase_after;
    } const rows[] = {
        {"LeftAtTheEdge", -100, 0, 132, 100, 512, 102},   {"LeftInside", -100, 0, 133, 100, 512, 101},
        {"RightAtTheEdge", -100, 0, 516, 100, 0, 102},    {"RightInside", -100, 0, 515, 100, 0, 101},
        {"UpAtTheEdge", 0, -100, 300, 132, 768, 102},     {"UpInside", 0, -100, 300, 133, 768, 101},
        {"DownAtTheEdge", 0, -100, 300, 292, 256, 102},   {"DownInside", 0, -100, 300, 291, 256, 101},
        {"LevelNearTheTop", 0, -100, 300, 120, 0, 101},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        scroll_x = r.scroll_x;
        scroll_y = r.scroll_y;
        Enemy& e = *spawn_enemy(standard_id_base + 8, 0, r.x, r.y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        enemy_part_table[e.part_list_1[0]].countdown = -100000;
        e.x = r.x;
        e.y = r.y;
        e.phase = 101;
        e.heading = r.heading;
        e.work_d4 = 2.0;
        e.work_d0 = 0;
        e.work_d3 = 1000;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, r.phase_after);
        remove_enemy(e);
        scroll_x = 0;
        scroll_y = 0;
    }
}

}  // namespace
