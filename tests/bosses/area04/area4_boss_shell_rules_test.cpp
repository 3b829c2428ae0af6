// The area-4 boss's shell anchors frame by frame: opening to +-96 and
// closing to +-64 by 3.2 a frame (the lower anchor hands the core its next
// phase), the open wait of 96, the fly-off of the final phase and where a
// flying anchor is freed; the plates' first update.
#include <gtest/gtest.h>

#include "core/stage/screen_shake.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_boss_fixture.h"

namespace {

class AreaFourBossShellRules : public AreaFourBoss {};

TEST_F(AreaFourBossShellRules, TheAnchorsOpenWaitAndCloseTheShell)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& upper = *part_at(boss, 2, 0);
    EnemyPart& lower = *part_at(boss, 2, 1);
    struct Row {
        const char* name;
        bool is_lower;
        short core_phase;
        double offset;
        int wait;
        double offset_after;
        int wait_after;
        short core_phase_after;
    };
    const Row rows[] = {
        {"opening, upper", false, 1, -64, 40, -67.2, 0, 1},
        {"opening, lower", true, 1, 64, 40, 67.2, 0, 1},
        {"upper reaches 96", false, 1, -94, 0, -96, 0, 1},
        {"lower a step short", true, 1, 92, 0, 95.2, 0, 1},
        {"lower reaches 96", true, 1, 94, 0, 96, 0, 2},
        {"attack: it stays open", true, 2, 96, 7, 96, 7, 2},
        {"closing, waiting", true, 3, 96, 0, 96, 1, 3},
        {"closing, wait 95", true, 3, 96, 94, 96, 95, 3},
        {"closing, wait 96", true, 3, 96, 95, 92.8, 96, 3},
        {"closing, upper past the wait", false, 3, -96, 120, -92.8, 121, 3},
        {"upper reaches 64", false, 3, -66, 200, -64, 201, 3},
        {"lower a step short of 64", true, 3, 68, 200, 64.8, 201, 3},
        {"lower reaches 64", true, 3, 66, 200, 64, 201, 0},
        {"closed: it rests", true, 0, 64, 9, 64, 9, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EnemyPart& a = r.is_lower ? lower : upper;
        k.phase = r.core_phase;
        a.offset_y = r.offset;
        a.interval = r.wait;
        update_enemy_part(a, 0);
        EXPECT_NEAR(a.offset_y, r.offset_after, 1e-9);
        EXPECT_EQ(a.interval, r.wait_after);
        EXPECT_EQ(k.phase, r.core_phase_after);
        EXPECT_EQ(a.state, 2);
    }
    k.phase = 0;
}

// The final phase throws the anchors off: state 3, direction -1 (upper) or
// 1 (lower), y offset 4 x direction; state 4 the next frame. Flying, an
// anchor moves by its offset each frame and is freed once its screen y is
// below -256 or above 480. An anchor in state 4 without a direction closes
// to +-64.
TEST_F(AreaFourBossShellRules, TheFinalPhaseThrowsTheAnchorsOff)
{
    start_empty_stage(boss_stage, 4);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& upper = *part_at(boss, 2, 0);
    EnemyPart& lower = *part_at(boss, 2, 1);
    for (short phase : {100, 101}) {
        SCOPED_TRACE(phase);
        k.phase = phase;
        for (EnemyPart* a : {&upper, &lower}) {
            const int dir = a == &lower ? 1 : -1;
            a->state = 2;
            a->counter = 0;
            a->offset_y = 64 * dir;
            update_enemy_part(*a, 0);
            EXPECT_EQ(a->state, 3);
            EXPECT_EQ(a->counter, dir);
            EXPECT_EQ(a->offset_y, 4 * dir);
            update_enemy_part(*a, 0);
            EXPECT_EQ(a->state, 4);
        }
    }
    screen_shake.offset_y = 0;
    struct Fly {
        int dir;
        double screen_y_after;
        short state_after;
    };
    const Fly flies[] = {{-1, -200, 4}, {-1, -256, 4}, {-1, -257, 0}, {1, 300, 4}, {1, 480, 4}, {1, 481, 0}};
    for (const Fly& f : flies) {
        SCOPED_TRACE(::testing::Message() << "direction " << f.dir << " screen y " << f.screen_y_after);
        EnemyPart& a = f.dir > 0 ? lower : upper;
        a.state = 4;
        a.counter = f.dir;
        a.offset_y = 4 * f.dir;
        const double y = f.screen_y_after - scroll_y - 4 * f.dir;
        a.y = y;
        update_enemy_part(a, 0);
        EXPECT_EQ(a.state, f.state_after);
        if (f.state_after != 0) {
            EXPECT_EQ(a.y, y + 4 * f.dir);
        }
    }
    struct Rest {
        double offset, offset_after;
    };
    const Rest rests[] = {{60, 63.2}, {-70, -66.8}, {65, 64}, {-64, -64}};
    for (const Rest& r : rests) {
        SCOPED_TRACE(r.offset);
        lower.state = 4;
        lower.counter = 0;
        lower.offset_y = r.offset;
        update_enemy_part(lower, 0);
        EXPECT_EQ(lower.state, 4);
        EXPECT_NEAR(lower.offset_y, r.offset_after, 1e-9);
    }
}

// The plates' first update, on the boss's first frame: never damaged (-1),
// score 0, damage mode 1, class 2, rough radius 128, the upper plate's two
// circles (48 at (0, 16), 24 at (-44, -8)), the lower's one (53 at (-12,
// -12)), its list ended after it (radius -1).
TEST_F(AreaFourBossShellRules, ThePlatesStartAsShields)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = appeared_boss(true);
    struct Row {
        int index;
        short circles[2][3];
    };
    const Row rows[] = {{11, {{48, 0, 16}, {24, -44, -8}}}, {12, {{53, -12, -12}, {-1, 0, 0}}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const EnemyPart& p = *part_at(boss, 2, r.index);
        EXPECT_EQ(p.state, 2);
        EXPECT_EQ(p.hp, -1);
        EXPECT_EQ(p.hp_max, -1);
        EXPECT_EQ(p.score_value, 0);
        EXPECT_EQ(p.damage_mode, 1);
        EXPECT_EQ(p.collision_class, 2);
        EXPECT_EQ(p.rough_radius, 128);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.hit_radius[static_cast<size_t>(i)], r.circles[i][0]);
            EXPECT_EQ(p.hit_x[i], r.circles[i][1]);
            EXPECT_EQ(p.hit_y[i], r.circles[i][2]);
        }
    }
}

}  // namespace
