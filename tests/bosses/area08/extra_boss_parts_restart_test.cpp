// The extra boss's parts started afresh (state 1) over stale values: each
// part's first update sets every value its start names, whatever the record
// held before. The conductors are held (robot down), so their decisions
// leave the countdowns alone; the driver then counts each countdown on by one.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class ExtraBossRestart : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }
};

constexpr double stale_d = 5;
constexpr int stale_i = 5;
constexpr short stale_angle = 300;

struct RestartRow {
    const char* role;
    int list, index;
    double rough_radius;
    short phase;
    int interval;        // -2: scaled 75, -3: scaled 150, else the value
    int countdown;       // -1: three quarters of the interval, else the value
    int counter;
    int turn;            // EnemyPart.work_i [0]
    short pose_angle;    // -1: not set by the start (stays stale)
    bool takes_facing;   // the body's facing each frame
};

// Stale: phase 0, interval, countdown, counter and turn 5, angle 300.
const RestartRow restart_rows[] = {
    // the drop gun keeps its countdown; its turn starts four silent decisions back
    {"drop gun", 1, 1, 16, 0, -2, stale_i, 0, -4, stale_angle, true},
    {"spread gun", 2, 0, 32, -1, -3, -1, 0, 0, -1, true},
    {"mine launcher", 2, 1, 16, -1, stale_i, 1, 0, stale_i, -1, true},
    {"beam cannon", 2, 2, 32, 0, stale_i, 1, 0, stale_i, stale_angle, true},
    // the releaser forgets its count while idle
    {"releaser", 2, 3, 32, 0, -1, stale_i + 1, 0, stale_i, -1, false},
};

TEST_F(ExtraBossRestart, EachWeaponsFirstUpdateOverStaleValues)
{
    Enemy& b = chasing_boss();
    player.destroyed_timer = 1;
    for (const RestartRow& r : restart_rows) {
        SCOPED_TRACE(r.role);
        EnemyPart& p = *part_at(b, r.list, r.index);
        p.state = 1;
        p.rough_radius = 1;
        p.phase = 0;
        p.interval = p.countdown = p.counter = stale_i;
        p.work_i[0] = p.work_i[1] = stale_i;
        p.work_d[0] = p.work_d[1] = stale_d;
        p.angle = stale_angle;
        p.pose_angle = 7;
        p.facing = 7;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, r.rough_radius);
        EXPECT_EQ(p.phase, r.phase);
        int interval = r.interval == -2 ? scaled_interval(75, 0) : r.interval == -3 ? scaled_interval(150, 0) : r.interval;
        EXPECT_EQ(p.interval, interval);
        EXPECT_EQ(p.countdown, r.countdown == -1 ? 3 * interval / 4 : r.countdown);
        EXPECT_EQ(p.counter, r.counter);
        EXPECT_EQ(p.work_i[0], r.turn);
        EXPECT_EQ(p.pose_angle, r.pose_angle == -1 ? 7 : r.pose_angle);
        EXPECT_EQ(p.facing, r.takes_facing ? b.facing : 7);
    }
    // the cannon: turn limit 0.8, rate 0 moved toward it by 0.8 / 64, no
    // frames of aim
    const EnemyPart& cannon = *part_at(b, 2, 2);
    EXPECT_EQ(cannon.work_d[0], 0.8);
    EXPECT_DOUBLE_EQ(cannon.work_d[1], 0.8 / 64);
    EXPECT_EQ(cannon.work_i[1], 0);
    // the releaser: angle 0 and no spin, so it stays at 0
    const EnemyPart& releaser = *part_at(b, 2, 3);
    EXPECT_DOUBLE_EQ(releaser.angle, 0);
    EXPECT_DOUBLE_EQ(releaser.work_d[0], 0);
}

// The core's start over stale values: 20000 hit points (score of that
// life: max(2, 4 x trunc(sqrt(20000))) x (2 + 1) x 10), one circle of 28 at
// (9, 0), rough radius 24, collision class 2, shots stopped harmless
// (damage mode 2), closed (phase -1), counts 0 and angle 0; it takes the
// body's facing. Young (age under 128) it stays closed.
TEST_F(ExtraBossRestart, TheCoresFirstUpdateOverStaleValues)
{
    Enemy& b = chasing_boss();
    EnemyPart& c = *part_at(b, 1, 0);
    c.state = 1;
    c.age = 0;
    c.hp = c.hp_max = c.score_value = stale_i;
    c.rough_radius = 1;
    c.hit_radius[0] = 3;
    c.hit_x[0] = c.hit_y[0] = 5;
    c.collision_class = 1;
    c.damage_mode = 1;
    c.phase = 3;
    c.counter = c.countdown = stale_i;
    c.angle = stale_angle;
    c.facing = 7;
    update_enemy_part(c, 0);
    EXPECT_EQ(c.state, 2);
    EXPECT_EQ(c.hp, 20000);
    EXPECT_EQ(c.hp_max, 20000);
    EXPECT_EQ(c.score_value, 564 * 3 * 10);
    EXPECT_EQ(c.rough_radius, 24);
    EXPECT_EQ(c.hit_radius[0], 28);
    EXPECT_EQ(c.hit_x[0], 9);
    EXPECT_EQ(c.hit_y[0], 0);
    EXPECT_EQ(c.collision_class, 2);
    EXPECT_EQ(c.damage_mode, 2);
    EXPECT_EQ(c.phase, -1);
    EXPECT_EQ(c.counter, 0);
    EXPECT_EQ(c.countdown, 1) << "0, then counted on by the driver";
    EXPECT_DOUBLE_EQ(c.angle, 0);
    EXPECT_EQ(c.facing, b.facing);
}

// While it releases, the releaser's countdown is held at 0 (the driver then
// counts it to 1); idle, the countdown runs on.
TEST_F(ExtraBossRestart, TheReleasingReleaserHoldsItsCountdown)
{
    struct Row {
        short phase;
        int countdown_after;
    };
    const Row rows[] = {{5, 1}, {0, stale_i + 1}};
    Enemy& b = chasing_boss();
    EnemyPart& r = *part_at(b, 2, 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        r.phase = row.phase;
        r.countdown = stale_i;
        update_enemy_part(r, 0);
        EXPECT_EQ(r.countdown, row.countdown_after);
    }
}

}  // namespace
