// The extra boss's parts on the boss's first frame, as their spawns left
// them: the body's appearance makes each part, and the driver gives it its
// first update in the same frame. The boss is still entering and the robot
// is down, so the conductors are held and their decisions leave the
// countdowns alone; the driver then counts each countdown on by one.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area08/extra_boss_fixture.h"

namespace {

class ExtraBossPartsStart : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }

    // Brought in at its entry goal and through its first frame, the robot down.
    static Enemy& appeared_boss()
    {
        Enemy& b = bring_boss(entry_goal() - 192);
        run_world(true);
        EXPECT_EQ(b.state, enemy_live);
        return b;
    }
};

struct StartRow {
    const char* role;
    int list, index;
    double rough_radius;
    short phase;
    int interval;        // -2: scaled 75, -3: scaled 150, else the value
    int countdown;       // -1: three quarters of the interval, else the value
    int turn;            // EnemyPart.work_i [0]
};

// What a start leaves alone keeps the spawn's 0 (a launcher's or cannon's
// interval and turn, the releaser's turn); counters and drawn poses start
// at 0, the poses from the creation angle 0.
const StartRow start_rows[] = {
    // the drop gun keeps its countdown from 0 (held, then counted); its turn
    // starts four silent decisions back
    {"drop gun", 1, 1, 16, 0, -2, 0, -4},
    {"spread gun", 2, 0, 32, -1, -3, -1, 0},
    {"mine launcher", 2, 1, 16, -1, 0, 1, 0},
    {"beam cannon", 2, 2, 32, 0, 0, 1, 0},
    {"releaser", 2, 3, 32, 0, -1, 1, 0},
};

TEST_F(ExtraBossPartsStart, EachWeaponsFirstUpdate)
{
    Enemy& b = appeared_boss();
    for (const StartRow& r : start_rows) {
        SCOPED_TRACE(r.role);
        const EnemyPart& p = *part_at(b, r.list, r.index);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.rough_radius, r.rough_radius);
        EXPECT_EQ(p.phase, r.phase);
        int interval = r.interval == -2 ? scaled_interval(75, 0) : r.interval == -3 ? scaled_interval(150, 0) : r.interval;
        EXPECT_EQ(p.interval, interval);
        EXPECT_EQ(p.countdown, r.countdown == -1 ? 3 * interval / 4 : r.countdown);
        EXPECT_EQ(p.counter, 0);
        EXPECT_EQ(p.work_i[0], r.turn);
        EXPECT_EQ(p.pose_angle, 0);
        EXPECT_EQ(p.facing, b.facing);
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

// The core's start: 20000 hit points (score of that life: max(2, 4 x
// trunc(sqrt(20000))) x (2 + 1) x 10), one circle of 28 at (9, 0), rough
// radius 24, collision class 2, shots stopped harmless (damage mode 2),
// closed (phase -1), counts 0 and angle 0; it takes the body's facing.
// Young (age under 128) it stays closed.
TEST_F(ExtraBossPartsStart, TheCoresFirstUpdate)
{
    Enemy& b = appeared_boss();
    const EnemyPart& c = *part_at(b, 1, 0);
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
// counts it to 1, as every releasing frame leaves it); idle, the countdown
// runs on.
TEST_F(ExtraBossPartsStart, TheReleasingReleaserHoldsItsCountdown)
{
    struct Row {
        short phase;
        int countdown, countdown_after;
    };
    const Row rows[] = {{5, 1, 1}, {0, 5, 6}};
    Enemy& b = chasing_boss();
    EnemyPart& r = *part_at(b, 2, 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        r.phase = row.phase;
        r.countdown = row.countdown;
        update_enemy_part(r, 0);
        EXPECT_EQ(r.countdown, row.countdown_after);
    }
}

}  // namespace
