// The jet walkers' five guns (kinds 0, 4 and 5: the main gun of frame 2, the
// second gun of frame 3 on kinds 4 and 5), each against the values of its
// own row: the fixed angle it turns to with the robot behind, the muzzle its
// shots leave from, and the second guns' start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

struct WalkerGunRow {
    const char* name;
    int kind;
    int frame;      // 2 main gun, 3 second gun
    short entry;    // its entry in the owner's list 2
    double muzzle;  // along the gun's angle; no side offset
    bool fan;       // each shot of the fan leaves from the muzzle turned its way
};

const WalkerGunRow walker_gun_rows[] = {
    {"Kind0Main", 0, 2, 0, 11, false},
    {"Kind4Main", 4, 2, 0, 14, false},
    {"Kind5Main", 5, 2, 0, 16, false},
    {"Kind4Second", 4, 3, 6, 10, false},   // the scatter leaves from the muzzle along 512
    {"Kind5Second", 5, 3, 9, 9, true},
};

class WalkerGunTable : public PartRulesTest, public ::testing::WithParamInterface<WalkerGunRow> {
protected:
    static EnemyPart& add(Enemy& owner, const WalkerGunRow& r)
    {
        owner.appear_phase = 0;
        int slot = spawn_enemy_part(r.entry, r.kind, 0, 0, 0, &owner, nullptr, r.frame);
        owner.part_list_2[r.entry] = static_cast<short>(slot);
        return enemy_part_table[slot];
    }
};

// With the robot behind, every gun turns by 8 toward 512 while facing 0 and
// toward 0 while facing 255, and stops there.
TEST_P(WalkerGunTable, WithTheRobotBehindItTurnsToItsFixedAngle)
{
    const WalkerGunRow& r = GetParam();
    struct Case {
        short facing;
        double robot_x;
        double from, to;
    } cases[] = {
        {0, owner_x + 100, 516, 512}, {0, owner_x + 100, 500, 508},
        {255, owner_x - 100, 1020, 0}, {255, owner_x - 100, 4, 0},
    };
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        EnemyPart& g = add(owner, r);
        hold_first_update(g, update_part_k00_std1);
        place_robot(c.robot_x, owner_y);
        g.base_angle = c.from;
        update_part_k00_std1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.facing << " from " << c.from;
        EXPECT_EQ(g.phase, 0);
        reset_enemy_part(g);
    }
}

// Every shot leaves from the muzzle straight along the gun (at 512, level
// with the gun), or for the fan along the shot's own angle: its y is the
// gun's y plus muzzle x sin(angle), nothing to the side.
TEST_P(WalkerGunTable, ItsShotsLeaveFromTheMuzzleWithNoSideOffset)
{
    const WalkerGunRow& r = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 0;
    EnemyPart& g = add(owner, r);
    hold_first_update(g, update_part_k00_std1);
    g.base_angle = 512;
    if (r.frame == 2) g.countdown = g.interval;
    else g.phase = 1;
    for (int f = 0; f < 60; ++f) update_part_k00_std1(g);
    int shots = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        ++shots;
        int muzzle_angle = r.fan ? b.spawn_angle : 512;
        EXPECT_NEAR(b.spawn_y, owner_y + r.muzzle * sin_table[muzzle_angle], 1e-9) << b.spawn_angle;
    }
    EXPECT_GT(shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerGunTable, ::testing::ValuesIn(walker_gun_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The second guns start as the main guns do: rough radius 24, the interval of
// base 32 and a first delay of step 3 (not counted down: they never trigger
// by themselves), the burst cleared.
TEST_F(WalkerGunTable, TheSecondGunsStartWithTheirTimers)
{
    stage_id = 2;
    for (int kind : {4, 5}) {
        const WalkerGunRow& r = walker_gun_rows[kind == 4 ? 3 : 4];
        for (short slot : {3, 4, 6}) {
            Enemy& owner = live_enemy(owner_x, owner_y, 100);
            owner.slot = slot;
            EnemyPart& g = add(owner, r);
            g.phase = 5;
            g.counter = 2;
            g.work_i[0] = 7;
            held_update(g, update_part_k00_std1);
            int interval = scaled_interval(32, 0);
            EXPECT_EQ(g.state, 2);
            EXPECT_EQ(g.rough_radius, 24) << kind;
            EXPECT_EQ(g.interval, interval) << kind;
            EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, 3)) << kind << " slot " << slot;
            EXPECT_EQ(g.phase, 0);
            EXPECT_EQ(g.counter, 0);
            EXPECT_EQ(g.work_i[0], 0);
            reset_enemy_part(g);
        }
    }
}

// The second guns' idle turn of 8 toward their target (512 with the robot
// level in front while facing 0, 0 while facing 255). Out of boost energy
// the robot is led: running left past a right-facing gun from above, the
// lead falls up and to the gun's left, outside its arc (768-1152), and the
// gun rests at the arc's nearer end, 768 (straight up), while the robot is
// still in front.
TEST_F(WalkerGunTable, TheSecondGunsTurnByEightWhileIdle)
{
    struct Case {
        int kind;
        short facing;
        double robot_x, robot_y;
        double robot_run;   // this frame's move, with the boost energy long empty
        double from, to;
    } cases[] = {{4, 0, 224, owner_y, 0, 400, 408},
                 {5, 0, 224, owner_y, 0, 400, 408},
                 {5, 255, 420, owner_y, 0, 100, 92},
                 {4, 255, 420, owner_y, 0, 100, 92},
                 {4, 255, owner_x + 8, owner_y - 64, -1.5, 776, 768},
                 {5, 255, owner_x + 8, owner_y - 64, -1.5, 768, 768}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.facing << " from " << c.from);
        const WalkerGunRow& r = walker_gun_rows[c.kind == 4 ? 3 : 4];
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        EnemyPart& g = add(owner, r);
        hold_first_update(g, update_part_k00_std1);
        place_robot(c.robot_x, c.robot_y);
        player.last_player_x = c.robot_x - c.robot_run;
        player.energy_empty_frames = static_cast<short>(c.robot_run != 0 ? 256 : 0);
        g.base_angle = c.from;
        update_part_k00_std1(g);
        EXPECT_DOUBLE_EQ(g.base_angle, c.to) << c.kind << " " << c.facing;
        reset_enemy_part(g);
    }
}

}  // namespace
