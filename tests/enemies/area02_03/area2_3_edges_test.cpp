// Exact edges of the area-2 jet walker and the area-3 missile pod, taken one
// frame at a time through their members.
#include <gtest/gtest.h>

#include <cmath>

#include "core/effects/effect.h"
#include "enemies/enemy_members.h"
#include "support/area_world.h"

namespace {

// A standing jet walker takes off while any knock-back cooldown is left,
// however little; with none it stands (its gun idle, not yet restless).
TEST_F(Area2World, AStandingJetWalkerTakesOffWhileAnyContactCooldownIsLeft)
{
    struct Row {
        double cooldown;
        short phase_then;
    } const rows[] = {{0, 0}, {0.25, 1}, {1, 1}, {2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cooldown);
        Enemy& e = *spawn_enemy(64 + 26, 0, 328, 152, 20, 9, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.phase, 0);
        ASSERT_EQ(e.airborne, 0);
        EnemyPart& gun = enemy_part_table[e.part_list_2[0]];
        gun.countdown = -1000000;
        gun.phase = 0;
        e.counter = 0;
        e.contact_cooldown = r.cooldown;
        const double x = e.x;
        update_enemy_k26_area2(e);
        EXPECT_EQ(e.phase, r.phase_then);
        EXPECT_EQ(e.airborne, r.phase_then == 1 ? 1 : 0);
        // standing, it walks nowhere, whichever way it faces (a knock-back
        // still pushes it)
        EXPECT_DOUBLE_EQ(e.vx, 0);
        if (r.cooldown == 0) {
            EXPECT_DOUBLE_EQ(e.x, x);
        }
        remove_enemy(e);
    }
}

// The missile pod's picture steps through its 8 frames on every 6th frame of
// its state timer while idle, on every 3rd while it charges.
TEST_F(Area3World, AMissilePodStepsItsPictureEverySixthFrameIdleAndEveryThirdCharging)
{
    struct Row {
        short charge;       // spawn_value: 0 idle, above 0 charging
        int state_timer;
        short frame;
        short frame_then;
    } const rows[] = {
        {0, 6, 2, 3}, {0, 5, 2, 2}, {0, 7, 2, 2}, {0, 12, 7, 0}, {0, 3, 2, 2}, {0, 0, 4, 5},
        {2, 3, 2, 3}, {2, 4, 2, 2}, {2, 2, 2, 2}, {2, 9, 7, 0}, {2, 6, 0, 1},
    };
    frame_counter = 200;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.charge << " timer " << r.state_timer << " frame " << r.frame);
        Enemy& e = *spawn_enemy(149, 0, 224, 100, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        for (int i = 0; i < 800 && e.phase != 0; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        ASSERT_EQ(e.state, enemy_live);
        e.spawn_value = r.charge;
        e.counter = 0;
        e.state_timer = r.state_timer;
        e.frame = r.frame;
        update_enemy_k21_area3(e);
        EXPECT_EQ(e.frame, r.frame_then);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// The lava launcher and the fireball vent step their picture through its 8
// frames on every 4th frame of their state timer, from their first frame on.
TEST_F(Area2World, TheLauncherAndTheVentStepTheirPictureEveryFourthFrame)
{
    struct Row {
        const char* name;
        int id;
        void (*member)(Enemy&);
        int state_timer;
        short frame, frame_then;
    } const rows[] = {
        {"launcher", 149, update_enemy_k21_area2, 4, 2, 3},  {"launcher", 149, update_enemy_k21_area2, 3, 2, 2},
        {"launcher", 149, update_enemy_k21_area2, 5, 2, 2},  {"launcher", 149, update_enemy_k21_area2, 8, 7, 0},
        {"launcher", 149, update_enemy_k21_area2, 2, 2, 2},  {"vent", 153, update_enemy_k25_area2, 4, 2, 3},
        {"vent", 153, update_enemy_k25_area2, 3, 2, 2},      {"vent", 153, update_enemy_k25_area2, 5, 2, 2},
        {"vent", 153, update_enemy_k25_area2, 8, 7, 0},      {"vent", 153, update_enemy_k25_area2, 2, 2, 2},
        {"vent", 153, update_enemy_k25_area2, 0, 6, 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.name << " timer " << r.state_timer << " frame " << r.frame);
        Enemy& e = *spawn_enemy(r.id, 0, 300, 100, -1, -1, 0, 0, 0, 0, 0);
        r.member(e);
        ASSERT_EQ(e.state, enemy_live);
        e.state_timer = r.state_timer;
        e.frame = r.frame;
        r.member(e);
        EXPECT_EQ(e.frame, r.frame_then);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A surfaced lava launcher holds still through the stage's frame 95 and
// starts to rise and bob on frame 96.
TEST_F(Area2World, ASurfacedLauncherHoldsStillThroughFrame95)
{
    struct Row {
        int frame;
        bool moves;
    } const rows[] = {{95, false}, {96, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        still_surface(300);
        frame_counter = 0;
        Enemy& e = *spawn_enemy(149, 0, 224, 96, -1, -1, 0, 0, 0, 0, 0);
        for (int f = 0; f < 40 && e.phase != -1; ++f) update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1);
        const double y = e.y;   // the surface 300 + its rough radius 48
        ASSERT_DOUBLE_EQ(y, 348);
        frame_counter = r.frame;
        update_enemy_k21_area2(e);
        // rising, its base climbs 1.6 a frame
        EXPECT_DOUBLE_EQ(e.work_d0, r.moves ? 348 - 1.6 : 348);
        if (!r.moves) {
            EXPECT_DOUBLE_EQ(e.y, y);
        }
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A settled missile pod with the robot near counts toward its charge from
// the stage's frame 96 on; before that the count holds (one step back
// against the driver's). It bobs from frame 96 on too: the bob phase on by
// 4 a frame, none on frame 95.
TEST_F(Area3World, AMissilePodCountsFromFrame96)
{
    struct Row {
        int frame;
        int counter_then;
        double bob_step;
    } const rows[] = {{95, 9, 0}, {96, 10, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        frame_counter = 200;
        Enemy& e = *spawn_enemy(149, 0, 224, 100, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        for (int i = 0; i < 800 && e.phase != 0; ++i) update_enemy(e, 0);
        ASSERT_EQ(e.phase, 0);
        frame_counter = r.frame;
        e.counter = 10;
        e.spawn_value = 0;
        double bob = e.work_d1;
        update_enemy_k21_area3(e);
        EXPECT_EQ(e.counter, r.counter_then);
        EXPECT_DOUBLE_EQ(e.work_d1, std::fmod(bob + r.bob_step, 1024.0));
        remove_enemy(e);
    }
}

}  // namespace

namespace {

// A jet walker stands at its spawn when the row under its cell is solid in
// its cell's column or under either edge of its body (7 px each side);
// otherwise it flies at once (phase 2).
TEST_F(Area2World, AJetWalkerStandsOnGroundUnderItsCellOrEitherEdge)
{
    struct Row {
        const char* name;
        double x;
        int solid_column;   // the one solid tile of row 10; -1 none
        bool stands;
    } const rows[] = {
        {"UnderItsCell", 328, 20, true},
        {"UnderItsRightEdge", 330, 21, true},    // 330 + 7 = 337: column 21
        {"UnderItsLeftEdge", 322, 19, true},     // 322 - 7 = 315: column 19
        {"BesideItsRightEdge", 328, 21, false},  // 328 + 7 = 335: still column 20
        {"NoGround", 328, -1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 0;
        if (r.solid_column >= 0) tile_collision[floor_row][r.solid_column] = 1;
        Enemy& e = *spawn_enemy(64 + 26, 0, r.x, 152, 20, 9, 0, 0, 0, 0, 0);
        update_enemy_k26_area2(e);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.airborne, r.stands ? 0 : 1);
        EXPECT_EQ(e.phase, r.stands ? 0 : 2);
        EXPECT_DOUBLE_EQ(e.y, r.stands ? 152 - 15 + 8 : 152);
        remove_enemy(e);
    }
}

}  // namespace

namespace {

int bubbles()
{
    int n = 0;
    for (const Effect& f : effect_table) n += f.state != 0 && f.kind == 29;
    return n;
}

// Below the lava the vent and the launcher bubble on exactly their 24th
// frame (the vent once, the launcher twice) and come up on exactly their
// 32nd (the vent thrown, phase 0; the launcher rising, phase -1).
TEST_F(Area2World, TheVentAndTheLauncherBubbleOnFrame24AndComeUpOn32)
{
    struct Row {
        const char* name;
        int id;
        void (*member)(Enemy&);
        int state_timer;
        int new_bubbles;
        short phase_then;
    } const rows[] = {
        {"Vent23", 153, update_enemy_k25_area2, 23, 0, -1},     {"Vent24", 153, update_enemy_k25_area2, 24, 1, -1},
        {"Vent25", 153, update_enemy_k25_area2, 25, 0, -1},     {"Vent31", 153, update_enemy_k25_area2, 31, 0, -1},
        {"Vent32", 153, update_enemy_k25_area2, 32, 0, 0},      {"Launcher23", 149, update_enemy_k21_area2, 23, 0, -2},
        {"Launcher24", 149, update_enemy_k21_area2, 24, 2, -2}, {"Launcher31", 149, update_enemy_k21_area2, 31, 0, -2},
        {"Launcher32", 149, update_enemy_k21_area2, 32, 0, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        still_surface(300);
        Enemy& e = *spawn_enemy(r.id, 0, 224, 96, -1, -1, 0, 0, 0, 0, 0);
        r.member(e);
        ASSERT_EQ(e.state, enemy_live);
        for (Effect& f : effect_table) f.state = 0;
        e.state_timer = r.state_timer;
        r.member(e);
        EXPECT_EQ(bubbles(), r.new_bubbles);
        EXPECT_EQ(e.phase, r.phase_then);
        remove_enemy(e);
    }
}

}  // namespace
