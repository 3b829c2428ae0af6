// The extra boss's weapons as their first update leaves them (radius,
// phase, interval, countdown, turn, turn rates), and the drop gun's
// decision beat: one decision every scaled 75 frames once the chase has
// begun, the first four silent, then three drops a beat apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class ExtraBossWeapons : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }
};

struct StartRow {
    const char* role;
    int list, index;
    double rough_radius;
    short phase;
    int interval;         // -2: scaled 75, -3: scaled 150, else the value
    int countdown;        // -1: three quarters of the interval, else the value
    int turn;             // EnemyPart.work_i [0]
};

// The countdown is raised by one after each update; the conductors held
// back during the entry lower it by one first, so it keeps its start value.
// What a start leaves alone keeps the spawn's 0 (a launcher's or cannon's
// interval and turn, the releaser's turn); counters and drawn poses start
// at 0, the poses from the creation angle 0.
const StartRow start_rows[] = {
    // the drop gun's turn starts four silent decisions back
    {"drop gun", 1, 1, 16, 0, -2, 0, -4},
    {"spread gun", 2, 0, 32, -1, -3, -1, 0},
    {"mine launcher", 2, 1, 16, -1, 0, 1, 0},
    {"beam cannon", 2, 2, 32, 0, 0, 1, 0},
    {"releaser", 2, 3, 32, 0, -1, 1, 0},
};

TEST_F(ExtraBossWeapons, FirstUpdateSetsEachWeaponsStartValues)
{
    Enemy& b = bring_boss(entry_goal() - 192);
    EnemyPart* drop = nullptr;
    for (int k = 0; k < 4 && !(drop && drop->state == 2); ++k) {
        run_world();
        drop = part_at(b, 1, 1);
    }
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->state, 2);
    ASSERT_LT(b.phase, 0) << "still entering: the conductors are held";
    for (const StartRow& r : start_rows) {
        SCOPED_TRACE(r.role);
        const EnemyPart& p = *part_at(b, r.list, r.index);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, r.rough_radius);
        EXPECT_EQ(p.phase, r.phase);
        EXPECT_EQ(p.counter, 0);
        EXPECT_EQ(p.work_i[0], r.turn);
        int interval = r.interval == -2 ? scaled_interval(75, 0) : r.interval == -3 ? scaled_interval(150, 0) : r.interval;
        EXPECT_EQ(p.interval, interval);
        EXPECT_EQ(p.countdown, r.countdown == -1 ? 3 * interval / 4 : r.countdown);
        EXPECT_EQ(p.pose_angle, 0);
    }
    // the beam cannon's turn rate: limit 0.8, rate 0 moved toward the limit
    // by 0.8 / 64 at once, no frames of aim
    const EnemyPart& cannon = *part_at(b, 2, 2);
    EXPECT_EQ(cannon.work_d[0], 0.8);
    EXPECT_DOUBLE_EQ(cannon.work_d[1], 0.8 / 64);
    EXPECT_EQ(cannon.work_i[1], 0);
    // the releaser: angle 0 and no spin, so it stays at 0
    const EnemyPart& releaser = *part_at(b, 2, 3);
    EXPECT_DOUBLE_EQ(releaser.angle, 0);
    EXPECT_DOUBLE_EQ(releaser.work_d[0], 0);
}

// From the frame the chase begins the drop gun's countdown counts one a
// frame from 0; each time it reaches the interval a decision is made and it
// starts again. Decisions 1-4 are silent, 5-7 drop a bullet of kind 23 at
// 1.6 with a recoil of 6,
// the beam waits for decision 10.
TEST_F(ExtraBossWeapons, DropGunDecidesEveryIntervalAndDropsOnTheFifthToSeventh)
{
    Enemy& b = chasing_boss();
    const int interval = scaled_interval(75, 0);
    const EnemyPart& cannon = *part_at(b, 2, 2);
    std::vector<bool> seen(enemy_bullet_capacity, false);
    std::vector<int> drops;
    int beam_at = -1;
    for (int k = 1; k <= 10 * interval + 2 && beam_at < 0; ++k) {
        run_world();
        for (const Shot& s : new_shots(seen)) {
            if (s.kind != 23) continue;
            drops.push_back(k);
            // at 1.6, and the gun kicks back by 6 (faded by 0.5 after its member)
            EXPECT_DOUBLE_EQ(s.spawn_speed, 1.6);
            EXPECT_DOUBLE_EQ(part_at(b, 1, 1)->recoil, 6 - 0.5);
        }
        if (cannon.phase == 1) beam_at = k;
    }
    EXPECT_EQ(drops, (std::vector<int>{5 * interval, 6 * interval, 7 * interval}));
    EXPECT_EQ(beam_at, 10 * interval);
}

// Each weapon takes the body's facing every frame and sets its base angle
// by it: spread gun 640 / 896 (up and forward), mine launcher 512 / 0,
// drop gun 384 / 128 (down and forward); the mines go at 640 / 896.
TEST_F(ExtraBossWeapons, EachWeaponTakesTheBodysFacingForItsAngles)
{
    struct Row {
        short facing;
        double spread_base, launcher_base, drop_base, mine_angle;
    };
    const Row rows[] = {{0, 640, 512, 384, 640}, {255, 896, 0, 128, 896}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.facing);
        start_open_stage();
        Enemy& b = chasing_boss();
        EnemyPart& spread = *part_at(b, 2, 0);
        EnemyPart& launcher = *part_at(b, 2, 1);
        EnemyPart& drop = *part_at(b, 1, 1);
        b.facing = r.facing;
        for (HeavyProjectile& h : heavy_projectile_table) h.state = 0;
        // one step before the launcher's first mine: phase 20 is a multiple of 10 from 17 on
        launcher.phase = 19;
        launcher.frame = 15;
        for (EnemyPart* p : {&spread, &launcher, &drop}) update_enemy_part(*p, 0);
        EXPECT_EQ(spread.facing, r.facing);
        EXPECT_EQ(launcher.facing, r.facing);
        EXPECT_EQ(drop.facing, r.facing);
        EXPECT_EQ(spread.base_angle, r.spread_base);
        EXPECT_EQ(launcher.base_angle, r.launcher_base);
        EXPECT_EQ(drop.base_angle, r.drop_base);
        int mines = 0;
        for (const HeavyProjectile& h : heavy_projectile_table) {
            if (h.state == 0 || h.kind != 7) continue;
            ++mines;
            EXPECT_EQ(h.angle, r.mine_angle);
        }
        EXPECT_EQ(mines, 1);
        EXPECT_EQ(launcher.counter, 1);
    }
}


struct OpenCase {
    const char* name;
    int list, index;
    short phase;          // before the frame
    short frame, frame_after;
};

// Firing, the spread gun opens a frame on every step divisible by 3 up to
// frame 7, the mine launcher likewise up to 15; idle (phase 0) the spread
// gun closes a frame every frame to 0, the launcher on every step divisible
// by 3 (every frame at phase 0) down to 8.
const OpenCase open_cases[] = {
    {"spread gun on a third step", 2, 0, 2, 3, 4},   {"spread gun between", 2, 0, 3, 3, 3},
    {"spread gun open", 2, 0, 5, 7, 7},             {"spread gun idle", 2, 0, 0, 5, 4},
    {"spread gun closed", 2, 0, 0, 0, 0},           {"launcher on a third step", 2, 1, 5, 10, 11},
    {"launcher between", 2, 1, 6, 10, 10},          {"launcher open", 2, 1, 8, 15, 15},
    {"launcher idle", 2, 1, 0, 12, 11},             {"launcher closed", 2, 1, 0, 8, 8},
};

TEST_F(ExtraBossWeapons, TheGunAndTheLauncherOpenOnEveryThirdStep)
{
    Enemy& b = chasing_boss();
    player.destroyed_timer = 1;   // the conductors hold
    for (const OpenCase& c : open_cases) {
        SCOPED_TRACE(c.name);
        EnemyPart& p = *part_at(b, c.list, c.index);
        p.phase = c.phase;
        p.frame = c.frame;
        p.counter = 0;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.frame, c.frame_after);
    }
    player.destroyed_timer = 0;
}


// From the chase, the spread gun's first decision is its own burst: on the
// decision's frame the burst takes its first step, 2; the gun opens a
// picture on each step divisible by 3 (on the k-th frame after the
// decision's, step k + 2, picture (k + 2) / 3 up to 7) and fires from step
// 17 on each step divisible by 10, first on step 20, the 18th frame after.
TEST_F(ExtraBossWeapons, TheSpreadGunsBurstStepsFromItsDecisionsFrame)
{
    Enemy& b = chasing_boss();
    const EnemyPart& gun = *part_at(b, 2, 0);
    int decided = 0;
    for (int k = 1; k <= scaled_interval(150, 0) && decided == 0; ++k) {
        run_world();
        if (gun.phase > 0) decided = k;
    }
    ASSERT_GT(decided, 0);
    EXPECT_EQ(gun.phase, 2);
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int first_shot = 0;
    for (int k = 1; k <= 18; ++k) {
        run_world();
        EXPECT_EQ(gun.frame, std::min((k + 2) / 3, 7)) << k;
        for (const Shot& s : new_shots(seen))
            if (s.kind == 22 && first_shot == 0) first_shot = k;
    }
    EXPECT_EQ(first_shot, 18);
}

// Set aiming by the drop gun, the beam cannon counts its aim frames in its
// second work int: after 32 of them it clears the count, its countdown, and
// takes the warning step 240.
TEST_F(ExtraBossWeapons, TheBeamCannonCountsThirtyTwoFramesOfAim)
{
    Enemy& b = chasing_boss();
    EnemyPart& cannon = *part_at(b, 2, 2);
    player.destroyed_timer = 1;   // the conductors hold
    cannon.phase = 1;
    cannon.work_i[1] = 0;
    for (int k = 1; k < 32; ++k) {
        update_enemy_part(cannon, 0);
        ASSERT_EQ(cannon.phase, 1) << k;
        EXPECT_EQ(cannon.work_i[1], k);
    }
    update_enemy_part(cannon, 0);
    EXPECT_EQ(cannon.phase, 240);
    EXPECT_EQ(cannon.work_i[1], 0);
    EXPECT_EQ(cannon.countdown, 1) << "0, then counted";
    player.destroyed_timer = 0;
}

}  // namespace
