// The area-4 boss's core frame by frame: its first update on the boss's
// first frame, the closed wait that stands still while the core is out of
// place, the opening and its attack choice, the attack's beats and edges,
// and the final phase's emitter pairs and cannon.
#include <gtest/gtest.h>

#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossCoreRules : public AreaFourBoss {
protected:
    static EnemyPart& cannon(const Enemy& boss) { return *part_at(boss, 1, 15); }
    static EnemyPart& emitter(const Enemy& boss, int index) { return *part_at(boss, 1, index); }
};

// Its first update, on the boss's first frame where the appearance makes
// it (the body still flying in): 7500 hit points (11000 at ULTRA), score 4 x trunc(sqrt(hp)) x 10 x
// (difficulty + 1), damage mode 2, class 2, the four circles, rough radius
// 80, full brightness, amplitudes 0 (so the first sway step shows 0.06 and
// 0.08), phase 0, closed wait 192, attack timer -9999, choice -1, countdown
// 0 (1 after the driver's count).
TEST_F(AreaFourBossCoreRules, TheFirstUpdateSetsEveryStartValue)
{
    struct Level {
        short level;
        int hp, score;
    };
    const Level levels[] = {{2, 7500, 4 * 86 * 10 * 3}, {4, 11000, 4 * 104 * 10 * 5}, {0, 7500, 4 * 86 * 10 * 1}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        start_empty_stage(boss_stage, l.level);
        Enemy& boss = appeared_boss(true);
        const EnemyPart& c = core(boss);
        EXPECT_EQ(c.state, 2);
        EXPECT_EQ(c.hp, l.hp);
        EXPECT_EQ(c.hp_max, l.hp);
        EXPECT_EQ(c.score_value, l.score);
        EXPECT_EQ(c.damage_mode, 2);
        EXPECT_EQ(c.collision_class, 2);
        const short circles[4][3] = {{48, 0, 0}, {7, -48, -22}, {7, -48, 22}, {32, 42, 0}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.hit_radius[static_cast<size_t>(i)], circles[i][0]);
            EXPECT_EQ(c.hit_x[i], circles[i][1]);
            EXPECT_EQ(c.hit_y[i], circles[i][2]);
        }
        EXPECT_EQ(c.rough_radius, 80);
        EXPECT_EQ(c.back_brightness, 255);
        EXPECT_DOUBLE_EQ(c.work_d[0], 0.06);
        EXPECT_DOUBLE_EQ(c.work_d[1], 0.08);
        EXPECT_EQ(c.phase, 0);
        EXPECT_EQ(c.interval, 192);
        EXPECT_EQ(c.counter, -9999);
        EXPECT_EQ(c.work_i[0], -1);
        EXPECT_EQ(c.countdown, 1);
    }
}

// The closed wait runs only while the body hovers (phase 0) and the core
// is within 224 px of the view's vertical centre; otherwise a countdown
// above 0 loses 1, cancelling the driver's +1. At 192 the shell opens:
// phase 1, damage mode 1, the choice advances 0, 1, 2, 0, the countdown
// held at 0 (then counted once).
TEST_F(AreaFourBossCoreRules, TheClosedWaitStandsStillWhileTheCoreIsOutOfPlace)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    struct Row {
        const char* name;
        short body_phase;
        double dy;   // the body's y from the view's centre
        int countdown, choice;
        int countdown_after;
        short phase_after;
        int choice_after;
    };
    const Row rows[] = {
        {"centred", 0, 0, 10, 0, 11, 0, 0},
        {"224 below", 0, 224, 10, 0, 11, 0, 0},
        {"224 above", 0, -224, 10, 0, 11, 0, 0},
        {"past 224 below", 0, 224.5, 10, 0, 10, 0, 0},
        {"past 224 above", 0, -225, 10, 0, 10, 0, 0},
        {"body flying in", -1, 0, 10, 0, 10, 0, 0},
        {"body off its hover", 1, 0, 10, 0, 10, 0, 0},
        {"out of place at 0", 1, 0, 0, 0, 1, 0, 0},
        {"out of place at 1", 0, 300, 1, 0, 1, 0, 0},
        {"one short of the wait", 0, 0, 191, 0, 192, 0, 0},
        {"the wait, first choice", 0, 0, 192, -1, 1, 1, 0},
        {"the wait, second choice", 0, 0, 192, 0, 1, 1, 1},
        {"the wait, third choice", 0, 0, 200, 1, 1, 1, 2},
        {"the wait, round again", 0, 0, 192, 2, 1, 1, 0},
        {"the wait, out of place", 0, 300, 192, 2, 192, 0, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        boss.phase = r.body_phase;
        boss.y = view_centre_y() + r.dy;
        c.phase = 0;
        c.counter = 5;   // not the first opening: no marker
        c.countdown = r.countdown;
        c.work_i[0] = r.choice;
        update_enemy_part(c, 0);
        EXPECT_EQ(c.y, boss.y);
        EXPECT_EQ(c.countdown, r.countdown_after);
        EXPECT_EQ(c.phase, r.phase_after);
        EXPECT_EQ(c.damage_mode, r.phase_after == 0 ? 2 : 1);
        EXPECT_EQ(c.work_i[0], r.choice_after);
        EXPECT_EQ(c.counter, 5) << "the attack timer waits for the attack";
    }
    boss.phase = 0;
    boss.y = view_centre_y();
}

// The attack (phase 2), one frame at a time: g += 1; from 128 on, with
// the cannon and both free emitters idle, g jumps to 1000; choice 2 starts
// the cannon at g = 16; the other choices fire both free emitters on each
// g from 32 to 160 that is a multiple of (12 - difficulty) x 4; at
// g >= 1036 - 3 x difficulty the shell closes (phase 3), and in phase 3 g
// is held at 0.
TEST_F(AreaFourBossCoreRules, TheAttackKeepsItsBeatsAndEdges)
{
    struct Row {
        short level;
        short phase;
        int choice;
        int g;            // before the frame
        bool cannon_busy;
        int g_after;
        bool emitters_fire, cannon_starts;
        short phase_after;
    };
    const Row rows[] = {
        {2, 2, 0, 126, false, 127, false, false, 2},
        {2, 2, 0, 127, false, 1000, false, false, 2},
        {2, 2, 0, 127, true, 128, false, false, 2},
        {2, 2, 2, 14, false, 15, false, false, 2},
        {2, 2, 2, 15, false, 16, false, true, 2},
        {2, 2, 2, 16, false, 17, false, false, 2},
        {2, 2, 0, 31, true, 32, false, false, 2},
        {2, 2, 0, 39, true, 40, true, false, 2},
        {2, 2, 1, 40, true, 41, false, false, 2},
        {2, 2, 1, 159, true, 160, true, false, 2},
        {2, 2, 0, 199, true, 200, false, false, 2},
        {2, 2, 2, 39, true, 40, false, false, 2},
        {2, 2, 0, 1028, false, 1029, false, false, 2},
        {2, 2, 0, 1029, false, 1030, false, false, 3},
        {2, 3, 0, 57, false, 0, false, false, 3},
        {4, 2, 0, 31, true, 32, true, false, 2},
        {4, 2, 0, 32, true, 33, false, false, 2},
        {4, 2, 1, 159, true, 160, true, false, 2},
        {4, 2, 1, 191, true, 192, false, false, 2},
        {4, 2, 0, 1022, false, 1023, false, false, 2},
        {4, 2, 0, 1023, false, 1024, false, false, 3},
        {0, 2, 0, 47, true, 48, true, false, 2},
        {0, 2, 0, 1034, false, 1035, false, false, 2},
        {0, 2, 0, 1035, false, 1036, false, false, 3},
    };
    short level = -1;
    Enemy* boss = nullptr;
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "level " << r.level << " choice " << r.choice << " g " << r.g);
        if (r.level != level) {
            level = r.level;
            start_empty_stage(boss_stage, level);
            boss = &boss_at_home();
        }
        EnemyPart& c = core(*boss);
        EnemyPart& cn = cannon(*boss);
        c.phase = r.phase;
        c.work_i[0] = r.choice;
        c.counter = r.g;
        cn.phase = r.cannon_busy ? 300 : 0;
        emitter(*boss, 12).phase = 0;
        emitter(*boss, 13).phase = 0;
        update_enemy_part(c, 0);
        EXPECT_EQ(c.counter, r.g_after);
        EXPECT_EQ(emitter(*boss, 12).phase, r.emitters_fire ? 1 : 0);
        EXPECT_EQ(emitter(*boss, 13).phase, r.emitters_fire ? 1 : 0);
        EXPECT_EQ(cn.phase, r.cannon_starts ? 1 : r.cannon_busy ? 300 : 0);
        EXPECT_EQ(c.phase, r.phase_after);
        EXPECT_EQ(c.damage_mode, 1);
        EXPECT_EQ(c.countdown, 1) << "held at 0, then counted";
    }
}

// A difficulty past ULTRA (from a damaged replay) of 12 makes the emitters'
// beat (12 - difficulty) x 4 = 0: it never comes, and the attack runs on
// without a volley.
TEST_F(AreaFourBossCoreRules, AnAttackWithABeatOfZeroFiresNoVolley)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    const short kept = difficulty;
    for (int g : {31, 63, 95, 159}) {
        SCOPED_TRACE(g);
        c.phase = 2;
        c.work_i[0] = 0;
        c.counter = g;
        cannon(boss).phase = 300;
        emitter(boss, 12).phase = 0;
        emitter(boss, 13).phase = 0;
        difficulty = 12;
        update_enemy_part(c, 0);
        difficulty = kept;
        EXPECT_EQ(c.counter, g + 1);
        EXPECT_EQ(emitter(boss, 12).phase, 0);
        EXPECT_EQ(emitter(boss, 13).phase, 0);
        EXPECT_EQ(c.phase, 2);
    }
}

// The final phase, one frame at a time: the counter (interval) rises by 1;
// at a countdown of scaled_interval(32, 2) the choice's emitter pair fires
// and the choice advances (0-8); at a counter of scaled_interval(192, 2)
// the cannon starts; phase 101 with the counter held at 0 while the cannon
// is busy, else 100.
TEST_F(AreaFourBossCoreRules, TheFinalPhaseFiresItsPairsAndItsCannonOnTime)
{
    start_empty_stage(boss_stage, 4);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    EnemyPart& cn = cannon(boss);
    const int beat = scaled_interval(32, 2);
    const int wait = scaled_interval(192, 2);
    const int pairs[9][2] = {{12, 13}, {4, 10}, {2, 8}, {0, 6}, {2, 8}, {4, 10}, {12, 13}, {-1, -1}, {-1, -1}};
    struct Row {
        const char* name;
        int countdown, choice, counter;
        bool cannon_busy;
        bool pair_fires;
        int counter_after;
        short phase_after;
        bool cannon_starts;
    };
    const Row rows[] = {
        {"a beat short", beat - 1, 0, 0, false, false, 1, 100, false},
        {"the beat, choice 0", beat, 0, 0, false, true, 1, 100, false},
        {"the beat, choice 1", beat, 1, 0, false, true, 1, 100, false},
        {"the beat, choice 2", beat, 2, 0, false, true, 1, 100, false},
        {"the beat, choice 3", beat, 3, 0, false, true, 1, 100, false},
        {"the beat, choice 4", beat, 4, 0, false, true, 1, 100, false},
        {"the beat, choice 5", beat, 5, 0, false, true, 1, 100, false},
        {"the beat, choice 6", beat, 6, 0, false, true, 1, 100, false},
        {"the beat, choice 7", beat, 7, 0, false, true, 1, 100, false},
        {"the beat, choice 8", beat, 8, 0, false, true, 1, 100, false},
        {"the counter two short", 0, 0, wait - 2, false, false, wait - 1, 100, false},
        {"the counter reaches the wait", 0, 0, wait - 1, false, false, 0, 101, true},
        {"the cannon busy", 0, 0, 40, true, false, 0, 101, false},
    };
    c.hp = 5000;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        c.phase = 100;
        c.countdown = r.countdown;
        c.work_i[0] = r.choice;
        c.interval = r.counter;
        cn.phase = r.cannon_busy ? 300 : 0;
        for (int i = 0; i < 14; ++i)
            if (EnemyPart* e = part_at(boss, 1, i); e && e->frame == 2) e->phase = 0;
        update_enemy_part(c, 0);
        for (int i = 0; i < 14; ++i) {
            EnemyPart* e = part_at(boss, 1, i);
            if (!e || e->frame != 2) continue;
            const bool in_pair = r.pair_fires && (i == pairs[r.choice][0] || i == pairs[r.choice][1]);
            EXPECT_EQ(e->phase, in_pair ? 1 : 0) << "emitter " << i;
        }
        EXPECT_EQ(c.work_i[0], r.pair_fires ? (r.choice + 1) % 9 : r.choice);
        EXPECT_EQ(c.countdown, r.pair_fires ? 1 : r.countdown + 1);
        EXPECT_EQ(c.interval, r.counter_after);
        EXPECT_EQ(c.phase, r.phase_after);
        EXPECT_EQ(cn.phase, r.cannon_starts ? 1 : r.cannon_busy ? 300 : 0);
    }
}

// The core carries the boss's one gauge every frame: its full hit points
// while the body is awake, and its hit points only while it is live
// (state 2) with hit points not negative.
TEST_F(AreaFourBossCoreRules, TheCoreFillsTheGaugeOnlyWhileLive)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& c = core(boss);
    struct Row {
        short state;
        int hp;
        int value;
    };
    const Row rows[] = {{2, 100, 100}, {2, 7500, 7500}, {2, 0, 0}, {4, 50, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "state " << r.state << " hp " << r.hp);
        c.state = r.state;
        c.hp = r.hp;
        run_record(boss, true);
        EXPECT_EQ(boss_gauge_count, 1);
        EXPECT_EQ(boss_gauge_max[0], 7500);
        EXPECT_EQ(boss_gauge_value[0], r.value);
    }
}

}  // namespace
