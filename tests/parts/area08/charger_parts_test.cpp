// The chargers' gun, barrels and glows (kinds 22 and 24 in the extra area,
// 28 and 29 elsewhere) on owners set up by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/runtime_rand.h"
#include "tests/parts/area08/extra_spin_world.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112)

// ---------------------------------------------------------------- charger gun

struct ChargerGunCase {
    const char* name;
    int kind;
    short difficulty;
    double rough_radius;
    int interval;   // scaled_interval(b, 0), index 0 taken as 1 here
    int countdown;  // x 80 / 100 (slot 4 is not divisible by 3), + 1 by the driver
};

// NORMAL 1700, EASY 2050, ULTRA 1000 (index 1); b 20 (A, kind 22) or 80 (B).
const ChargerGunCase charger_gun_cases[] = {
    {"SmallNormal", 22, 1, 16, 34, 28},
    {"SmallEasy", 22, 0, 16, 41, 33},
    {"SmallUltra", 22, 4, 16, 20, 17},
    {"LargeNormal", 24, 1, 32, 136, 109},
    {"LargeUltra", 24, 4, 32, 80, 65},
};

class ChargerGun : public ExtraSpinParts, public ::testing::WithParamInterface<ChargerGunCase> {};

TEST_P(ChargerGun, StartsAimedWithItsScaledTimer)
{
    const ChargerGunCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    ASSERT_EQ(owner.slot, 4);
    EnemyPart& gun = add_part(owner, 2, 0, c.kind, 1, 0, 0, 0);
    gun.counter = 4;
    gun.work_d[0] = 3;
    gun.work_d[1] = 3;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 2);
    EXPECT_DOUBLE_EQ(gun.rough_radius, c.rough_radius);
    EXPECT_EQ(gun.interval, c.interval);
    EXPECT_EQ(gun.countdown, c.countdown);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_GE(gun.work_i[0], 0);
    EXPECT_LE(gun.work_i[0], 2);
    // the robot is straight left
    EXPECT_DOUBLE_EQ(gun.base_angle, 512);
    EXPECT_DOUBLE_EQ(gun.angle, 512);
    if (c.kind == 22) {
        EXPECT_DOUBLE_EQ(gun.work_d[0], 0);
        EXPECT_DOUBLE_EQ(gun.work_d[1], 0);
    } else {
        // idle, the large gun spreads toward 192 by 9.6
        EXPECT_DOUBLE_EQ(gun.work_d[1], 192);
        EXPECT_DOUBLE_EQ(gun.work_d[0], 9.6);
    }
    // it goes with its owner at once
    gun.state = 3;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.state, 0);
}

INSTANTIATE_TEST_SUITE_P(Extra, ChargerGun, ::testing::ValuesIn(charger_gun_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Outside the extra area the small charger is kind 28 and the large one
// kind 29, with the longer bases 30 and 120. Stage 1 (area 1, NORMAL):
// 30 x 2000 / 1000 x 20 / 10 = 120, 120 x 2 x 2 = 480. The small one's saw
// is 32 across and its glow drawn at 66 percent.
TEST_F(ExtraSpinParts, ChargersElsewhereAreKinds28And29)
{
    struct Row {
        int kind;
        double gun_radius;
        int interval;
        double saw_radius;
        double glow_scale;
    };
    const Row rows[] = {{28, 16, 120, 32, 66}, {29, 32, 480, 48, 100}};
    for (const Row& r : rows) {
        reset_game_state_for_row();
        stage_id = 1;
        player.destroyed_timer = 1;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.kind = r.kind;
        EnemyPart& gun = add_part(owner, 2, 0, r.kind, 1, 0, 0, 0);
        EnemyPart& saw = add_part(owner, 1, 0, r.kind, 0, 0, 0, 0);
        EnemyPart& glow = add_part(owner, 2, 5, r.kind, 6, 0, 0, 0);
        for (EnemyPart* p : {&gun, &saw, &glow}) update_enemy_part(*p, 0);
        EXPECT_DOUBLE_EQ(gun.rough_radius, r.gun_radius) << r.kind;
        EXPECT_EQ(gun.interval, r.interval) << r.kind;
        EXPECT_DOUBLE_EQ(saw.rough_radius, r.saw_radius) << r.kind;
        EXPECT_DOUBLE_EQ(glow.scale_percent, r.glow_scale) << r.kind;
    }
}

// The attacks go volley, volley, saw: the first work int counts 0, 1, 2.
TEST_F(ExtraSpinParts, SmallChargerGunFiresOneShotPerVolleyAndEveryThirdAttackRunsTheSaw)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& saw = add_part(owner, 1, 0, 22, 0, 0, 0);
    EnemyPart& gun = add_part(owner, 2, 0, 22, 1, 0, 0, 0);
    update_enemy_part(saw, 0);
    update_enemy_part(gun, 0);
    gun.work_i[0] = 0;
    gun.countdown = 33;   // one short of the interval 34
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.countdown, 34);
    update_enemy_part(gun, 0);
    // attack: phase 1, then up by 1 in the same frame
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.work_i[0], 1);
    EXPECT_EQ(gun.countdown, 1);
    // the shot leaves on phase 16 (the first multiple of 8 above 8), 14
    // frames on; the phase ends on 24
    run_part(gun, 13);
    EXPECT_EQ(gun.phase, 15);
    EXPECT_TRUE(bullets_of_kind(1).empty());
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 16);
    EXPECT_EQ(gun.counter, 1);
    auto shots = bullets_of_kind(1);
    ASSERT_EQ(shots.size(), 1u);
    // 15 along the aim (left) from the gun
    EXPECT_NEAR(shots[0]->x, owner_x - 15, 1e-6);
    EXPECT_NEAR(shots[0]->y, owner_y, 1e-6);
    EXPECT_DOUBLE_EQ(gun.recoil, 5.5);   // 6, faded by the driver
    run_part(gun, 7);
    EXPECT_EQ(gun.phase, 23);
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.counter, 2);
    EXPECT_EQ(bullets_of_kind(1).size(), 1u);

    // the second attack is a volley too, the third runs the saw
    gun.countdown = 34;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 2);
    EXPECT_EQ(gun.counter, 0);
    EXPECT_EQ(gun.work_i[0], 2);
    gun.phase = 0;
    gun.countdown = 34;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(saw.phase, 1);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 5);
    EXPECT_EQ(gun.countdown, 1);
}

// The saw's turn restarts the countdown even on an owner whose saw is gone:
// the gun keeps still and its next attack is a volley again.
TEST_F(ExtraSpinParts, ChargerGunRestartsItsCountdownOnTheSawsTurnWithoutASaw)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 22, 1, 0, 0, 0);
    update_enemy_part(gun, 0);
    gun.work_i[0] = 2;
    gun.countdown = 34;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.work_i[0], 0);
    EXPECT_EQ(gun.countdown, 1);
    run_part(gun, 32);
    EXPECT_EQ(gun.countdown, 33);
    EXPECT_EQ(gun.phase, 0);
}

// Held while the aim is more than 64 off its base angle; it then turns
// toward the aim by 16 a frame.
TEST_F(ExtraSpinParts, ChargerGunHoldsUntilItsAimIsWithin64)
{
    struct Row {
        double base;
        int countdown_after;   // from 34
        double base_after;
    };
    const Row rows[] = {
        {512 + 65, 34, 512 + 49},
        {512 + 64, 1, 512 + 64},   // attacks: the base angle turns by 1 in its volley
        {512 - 65, 34, 512 - 49},
    };
    for (const Row& r : rows) {
        reset_game_state_for_row();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& gun = add_part(owner, 2, 0, 22, 1, 0, 0, 0);
        update_enemy_part(gun, 0);
        gun.work_i[0] = 0;   // a volley, not the saw's turn
        gun.base_angle = r.base;
        gun.countdown = 34;
        update_enemy_part(gun, 0);
        EXPECT_EQ(gun.countdown, r.countdown_after) << r.base;
        if (r.countdown_after == 1) {
            EXPECT_DOUBLE_EQ(gun.base_angle, r.base - 1) << r.base;
        } else {
            EXPECT_DOUBLE_EQ(gun.base_angle, r.base_after) << r.base;
        }
    }
}

struct ChargerHoldCase {
    const char* name;
    double owner_x;
    short appear_phase, destroyed_timer;
    int countdown_after;   // from 34
};

// Besides its aim, the gun holds while its owner appears, while the robot
// is destroyed, or while it lies outside the view by more than 128. Left of
// the robot it aims right (0).
const ChargerHoldCase charger_hold_cases[] = {
    {"OnTheViewMargin", -128, 0, 0, 1},
    {"PastTheViewMargin", -129, 0, 0, 34},
    {"OwnerAppearing", 100, 1, 0, 33},
    {"RobotDestroyed", 100, 0, 1, 34},
    {"Free", 100, 0, 0, 1},
};

class ChargerGunHold : public ExtraSpinParts, public ::testing::WithParamInterface<ChargerHoldCase> {};

TEST_P(ChargerGunHold, HoldsItsAttack)
{
    const ChargerHoldCase& c = GetParam();
    Enemy& owner = live_enemy(c.owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 22, 1, 0, 0, 0);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    EXPECT_DOUBLE_EQ(gun.base_angle, 0);
    player.destroyed_timer = c.destroyed_timer;
    owner.appear_phase = c.appear_phase;
    gun.work_i[0] = 0;
    gun.countdown = 34;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.countdown, c.countdown_after);
    EXPECT_EQ(gun.phase, c.countdown_after == 1 ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Extra, ChargerGunHold, ::testing::ValuesIn(charger_hold_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The large gun fans its barrels: at phase 8 the spread takes its target
// (192), then each time the spread has reached the target the three
// barrels fire and the target drops by 48; the spread follows by
// 4.8 x 1000 / 1400 (NORMAL) a frame: 14 of those, in doubles, leave it a
// hair short of 48, so the next volley comes 15 frames on. Four volleys at 192,
// 144, 96 and 48, then the gun is idle with its target back at 192.
TEST_F(ExtraSpinParts, LargeChargerGunFansFourVolleysThroughItsBarrels)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 24, 1, 0, 0, 0);
    EnemyPart& left = add_part(owner, 2, 1, 24, 2, 10, -8, 0, &gun);
    EnemyPart& right = add_part(owner, 2, 2, 24, 2, 10, 8, 0, &gun);
    EnemyPart& middle = add_part(owner, 2, 3, 24, 3, 12, 0, 0, &gun);
    // the entry after the barrels: a glow, never fired by the volleys
    EnemyPart& glow = add_part(owner, 2, 4, 24, 6, 0, 0, 0);
    update_enemy_part(gun, 0);
    for (EnemyPart* b : {&left, &right, &middle}) update_enemy_part(*b, 0);
    gun.work_i[0] = 0;
    gun.countdown = 136;
    gun.work_d[0] = 50;
    std::vector<int> volley_frames;
    std::vector<double> volley_spreads;
    for (int n = 1; n <= 70; ++n) {
        double spread_before = gun.work_d[0];
        update_enemy_part(gun, 0);
        bool volley = left.phase == 1;
        if (volley) {
            EXPECT_EQ(right.phase, 1) << n;
            EXPECT_EQ(middle.phase, 1) << n;
            EXPECT_EQ(glow.phase, 0) << n;
            volley_frames.push_back(n);
            volley_spreads.push_back(spread_before);
            if (volley_frames.size() == 4) {
                // the last volley: target 0 and the gun idle, the spread
                // still turning in from 48
                EXPECT_DOUBLE_EQ(gun.work_d[1], 0);
                EXPECT_EQ(gun.phase, 0);
                EXPECT_NEAR(gun.work_d[0], 48 - 4.8 * 1000 / 1400, 1e-9);
            }
        }
        size_t before = bullets_of_kind(1).size();
        for (EnemyPart* b : {&left, &right, &middle}) update_enemy_part(*b, 0);
        EXPECT_EQ(bullets_of_kind(1).size() - before, volley ? 3u : 0u) << n;
        if (n == 6) {
            EXPECT_EQ(gun.phase, 7);
            EXPECT_DOUBLE_EQ(gun.work_d[0], 50);
        }
        if (n == 7) {
            EXPECT_DOUBLE_EQ(gun.work_d[0], 192);
        }
        if (n == 8) {
            EXPECT_DOUBLE_EQ(gun.work_d[1], 144);
            EXPECT_NEAR(gun.work_d[0], 192 - 4.8 * 1000 / 1400, 1e-9);
        }
    }
    ASSERT_EQ(volley_frames.size(), 4u);
    EXPECT_EQ(volley_frames[0], 8);
    EXPECT_EQ(volley_frames[1], 8 + 15);
    const std::vector<double> spreads = {192, 144, 96, 48};
    EXPECT_EQ(volley_spreads, spreads);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_DOUBLE_EQ(gun.work_d[1], 192);
}

// A barrel points along the gun; a side barrel (frame 2) adds the spread
// below the gun's line (offset_y above 0) and takes it off above; it
// fires once from 15 (side) or 22 (middle) along its angle at speed 2.
TEST_F(ExtraSpinParts, ChargerBarrelsFanAboutTheGunAndFireOnce)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 24, 1, 0, 0, 0);
    update_enemy_part(gun, 0);
    gun.base_angle = 512;
    gun.angle = 512;
    gun.work_d[0] = 100;
    struct Row {
        int frame;
        double oy;
        double angle;
        double along;
    };
    const Row rows[] = {{2, 8, 612, 15}, {2, -8, 412, 15}, {3, 0, 512, 22}, {2, 0, 412, 15}};
    for (const Row& r : rows) {
        EnemyPart& b = add_part(owner, 2, 1, 24, r.frame, 0, r.oy, 0, &gun);
        b.interval = 3;
        b.counter = 3;
        b.work_i[0] = 3;
        update_enemy_part(b, 0);
        EXPECT_EQ(b.state, 2);
        EXPECT_DOUBLE_EQ(b.rough_radius, 32);
        EXPECT_EQ(b.interval, 0);
        EXPECT_EQ(b.counter, 0);
        EXPECT_EQ(b.work_i[0], 0);
        EXPECT_DOUBLE_EQ(b.base_angle, r.angle) << r.frame << " " << r.oy;
        EXPECT_DOUBLE_EQ(b.angle, r.angle);
        size_t before = bullets_of_kind(1).size();
        b.phase = 1;
        update_enemy_part(b, 0);
        EXPECT_EQ(b.phase, 0);
        auto shots = bullets_of_kind(1);
        ASSERT_EQ(shots.size(), before + 1);
        const EnemyBullet* s = shots.back();
        EXPECT_NEAR(s->x, rotated_offset_x(b.x, r.along, 0, r.angle), 1e-6);
        EXPECT_NEAR(s->y, rotated_offset_y(b.y, r.along, 0, r.angle), 1e-6);
        EXPECT_DOUBLE_EQ(s->spawn_speed, 2.0);
        EXPECT_GE(s->slot, enemy_bullet_half);   // the upper half preferred
        b.state = 3;
        update_enemy_part(b, 0);
        EXPECT_EQ(b.state, 0);
    }
}

// The gun sits on its owner drawn back by its recoil along its base
// angle; its barrels take the owner's facing.
TEST_F(ExtraSpinParts, ChargerGunIsDrawnBackByItsRecoilAndItsBarrelsFaceAsTheOwner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& gun = add_part(owner, 2, 0, 24, 1, 0, 0, 0);
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    gun.recoil = 4;
    gun.base_angle = 512;
    update_enemy_part(gun, 0);
    EXPECT_NEAR(gun.x, owner_x + 4, 1e-9);
    EXPECT_NEAR(gun.y, owner_y, 1e-9);
    owner.facing = 255;
    EnemyPart& barrel = add_part(owner, 2, 1, 24, 2, 0, 8, 0, &gun);
    update_enemy_part(barrel, 0);
    EXPECT_EQ(barrel.facing, 255);
}

// ---------------------------------------------------------------- glows

// Additive, full, pictures 6 to 9 and back one step every third frame;
// the small charger's glow is drawn at 66 percent.
TEST_F(ExtraSpinParts, ChargerGlowPulsesAndDimsWhileTheOwnerCharges)
{
    for (int kind : {22, 24}) {
        reset_game_state_for_row();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.kind = kind;
        EnemyPart& glow = add_part(owner, 2, 5, kind, 6, 0, 0, 0);
        glow.blend_value = 3;
        glow.scale_percent = 1;
        update_enemy_part(glow, 0);
        EXPECT_EQ(glow.state, 2);
        EXPECT_DOUBLE_EQ(glow.rough_radius, 32);
        EXPECT_DOUBLE_EQ(glow.scale_percent, kind == 22 ? 66 : 100);
        EXPECT_EQ(glow.blend_mode, 1);
        EXPECT_EQ(glow.blend_value, 255);
        EXPECT_EQ(glow.interval, 6);
        EXPECT_EQ(glow.counter, 9);
        // age 0: a step up at once
        EXPECT_EQ(glow.frame, 7);
        EXPECT_EQ(glow.work_i[0], 1);
        const int frames[] = {7, 7, 8, 8, 8, 9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 7};
        std::vector<int> seen;
        for (int i = 0; i < 18; ++i) {
            update_enemy_part(glow, 0);
            seen.push_back(glow.frame);
        }
        EXPECT_EQ(seen, std::vector<int>(std::begin(frames), std::end(frames)));
        // charging (phase 100 on) it dims by 16, below it brightens by 32
        owner.phase = 99;
        glow.blend_value = 100;
        update_enemy_part(glow, 0);
        EXPECT_EQ(glow.blend_value, 132);
        owner.phase = 100;
        update_enemy_part(glow, 0);
        EXPECT_EQ(glow.blend_value, 116);
        glow.state = 3;
        update_enemy_part(glow, 0);
        EXPECT_EQ(glow.state, 0);
    }
}

class ChargerDraws : public ExtraSpinParts, public ::testing::WithParamInterface<SeedRow> {};

// A charger gun's set-up draws one number, its place in the attack cycle:
// r % 3.
TEST_P(ChargerDraws, AGunDrawsItsPlaceInTheCycle)
{
    for (int kind : {22, 24}) {
        reset_game_state_for_row();
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& gun = add_part(owner, 2, 0, kind, 1, 0, 0, 0);
        player.destroyed_timer = 1;
        sys_srand(GetParam().seed);
        RuntimeRand r{GetParam().seed};
        update_enemy_part(gun, 0);
        RuntimeRand want = r;
        EXPECT_EQ(gun.work_i[0], want.next() % 3) << kind;
        expect_draws_taken(r, 1, "a charger gun's set-up");
    }
}

INSTANTIATE_TEST_SUITE_P(Extra, ChargerDraws, ::testing::ValuesIn(draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

// Seeds whose first draws are large (1000: 3304, 20000: 32582), so that a
// draw taken modulo a number one off lands elsewhere.
const SeedRow wide_draw_seeds[] = {{"Seed1000", 1000}, {"Seed20000", 20000}};

INSTANTIATE_TEST_SUITE_P(ExtraWide, ChargerDraws, ::testing::ValuesIn(wide_draw_seeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
