// The extra mid-boss twins' weapons: the arm guns' bursts, the back gun's
// shot, the bomb launcher's salvo and the arm gun's weapon decisions.
#include <gtest/gtest.h>

#include <vector>

#include "core/stage/balance_scaling.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

std::vector<int> bullet_params_of_kind(int kind)
{
    std::vector<int> params;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind) params.push_back(b.param);
    return params;
}

// The left twin (at 88) faces the robot at 224 to its right (255), the right
// twin (at 376) faces it to its left (0).
struct BurstCase {
    int r;
    bool arm;               // the arm gun, else the back gun
    int bullet_kind;
    std::vector<int> params;
};

const BurstCase burst_cases[] = {
    // eight curving shots, parameters 1-8 (not negated while facing 255)
    {0, true, 21, {1, 2, 3, 4, 5, 6, 7, 8}},
    // eight bursts of a pair, parameters -1 and +1
    {1, true, 20, {-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1}},
    {0, false, 19, {0}},
    {1, false, 19, {0}},
};

class ExtraTwinBurst : public ExtraTwins, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(ExtraTwinBurst, AGunFiresItsWholeBurstAndRests)
{
    const BurstCase& c = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& e = *pair[static_cast<size_t>(c.r)];
    EnemyPart& gun = c.arm ? arm_gun(e) : back_gun(e);
    gun.phase = 1;
    gun.counter = 0;
    int frames = 0;
    for (; frames < 600 && gun.phase != 0; ++frames) run({&e}, 1);
    EXPECT_EQ(gun.phase, 0) << "the burst never ended";
    EXPECT_EQ(bullet_params_of_kind(c.bullet_kind), c.params);
    // the arm guns' shots: 1.2 curving, 2.4 in pairs; every shot's spawn value 0
    const double arm_speed = c.bullet_kind == 21 ? 1.2 : 2.4;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != c.bullet_kind) continue;
        EXPECT_EQ(b.spawn_value, 0);
        if (c.arm) {
            EXPECT_EQ(b.spawn_speed, arm_speed);
            // the curving shots of speed class 0, the pairs of class 2
            EXPECT_DOUBLE_EQ(b.speed, scaled_speed(c.bullet_kind == 21 ? 0 : 2, arm_speed));
        }
    }
    EXPECT_EQ(live_bullets(), static_cast<int>(c.params.size())) << "no other gun fired";
    EXPECT_EQ(e.phase, 0) << "a firing twin stays where it stands";
}

INSTANTIATE_TEST_SUITE_P(Guns, ExtraTwinBurst, ::testing::ValuesIn(burst_cases));

// Twelve bombs of heavy kind 4 from a launch point that swings: w = 2, 4, 3,
// 2, 1, 0, -1, -2, -1, 0, 1, 2 while facing 0, negated while facing 255; the
// parameter is -w facing 0 and w facing 255 (the same numbers both ways) and
// the launch x is the muzzle x + 2w.
TEST_F(ExtraTwins, TheBombLauncherSwingsTwelveBombsAcrossItsMuzzle)
{
    const int params[12] = {-2, -4, -3, -2, -1, 0, 1, 2, 1, 0, -1, -2};
    const int w_facing_0[12] = {2, 4, 3, 2, 1, 0, -1, -2, -1, 0, 1, 2};
    std::vector<Enemy*> pair = bring_standing_pair();
    for (int r = 0; r < 2; ++r) {
        for (HeavyProjectile& h : heavy_projectile_table) h.state = 0;
        Enemy& e = *pair[static_cast<size_t>(r)];
        EnemyPart& launcher = bomb_launcher(e);
        launcher.phase = 1;
        for (int f = 0; f < 2000 && launcher.phase != 0; ++f) run({&e}, 1);
        EXPECT_EQ(launcher.phase, 0);
        std::vector<const HeavyProjectile*> bombs;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0) bombs.push_back(&h);
        ASSERT_EQ(bombs.size(), 12u) << r;
        double sign = e.facing == 0 ? 1 : -1;
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(bombs[static_cast<size_t>(i)]->kind, 4);
            EXPECT_EQ(bombs[static_cast<size_t>(i)]->param, params[i]) << r << " bomb " << i;
            EXPECT_DOUBLE_EQ(bombs[static_cast<size_t>(i)]->x - bombs[0]->x, sign * 2 * (w_facing_0[i] - w_facing_0[0]))
                << r << " bomb " << i;
        }
    }
}

// The arm gun's turn: 0 itself, 1 the bomb launcher or the escort, 2 the
// back gun; then the next turn, a new interval of scaled_interval(16, 0),
// and one more decision on the holder.
TEST_F(ExtraTwins, TheArmGunTakesTheWeaponsInTurn)
{
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& e = *pair[0];
    for (int t : {0, 2}) {
        EnemyPart& gun = arm_gun(e);
        gun.work_i[0] = t;
        gun.countdown = gun.interval;
        holder(e).lift = 0;
        run({&e}, 1, false);
        EXPECT_EQ(gun.work_i[0], (t + 1) % 3);
        EXPECT_EQ(gun.interval, scaled_interval(16, 0)) << "the next decision's interval";
        EXPECT_EQ(holder(e).lift, 1);
        EXPECT_GT((t == 0 ? gun : back_gun(e)).phase, 0) << t;
        EXPECT_EQ((t == 0 ? back_gun(e) : gun).phase, 0) << t;
        back_gun(e).phase = 0;
        gun.phase = 0;
    }
}

// On turn 1 the bomb launcher fires when the robot's aim point is below the
// arm gun and either 96 px or more below it or within 96 px across;
// otherwise the hatch releases the escort. The gun sits near (88, 77).
struct ChoiceCase {
    double robot_x, robot_y;
    bool escort;
};

const ChoiceCase choice_cases[] = {
    {224, 112, true},     // 136 across, about 35 below
    {224, 40, true},      // above the gun
    {224, 212, false},    // about 135 below
    {150, 112, false},    // about 62 across, below
};

class ExtraTwinChoice : public ExtraTwins, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ExtraTwinChoice, TheSecondTurnTakesTheBombsOrTheEscort)
{
    const ChoiceCase& c = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    Enemy& e = *pair[0];
    player.player_x = c.robot_x;
    player.player_y = c.robot_y;
    EnemyPart& gun = arm_gun(e);
    gun.work_i[0] = 1;
    gun.countdown = gun.interval;
    run({&e}, 1, false);
    EXPECT_EQ(gun.work_i[0], 2);
    EXPECT_EQ(gun.phase, 0) << "the arm gun itself does not fire";
    EXPECT_EQ(escorts_out(), c.escort ? 1 : 0);
    EXPECT_EQ(hatch(e).phase, c.escort ? 2 : 0);
    EXPECT_EQ(bomb_launcher(e).phase > 0, !c.escort);
}

INSTANTIATE_TEST_SUITE_P(Aims, ExtraTwinChoice, ::testing::ValuesIn(choice_cases));

}  // namespace
