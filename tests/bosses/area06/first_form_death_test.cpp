// The area-6 first form's death, frame by frame: the huge blast that opens
// it on the back layer, a medium blast every 8th frame of the wreck within
// its reach above the body, the slowing by 0.1 a frame, and the hand-over
// frame's two huge blasts 52 px up, the large one on the body and the
// death flash at the view's bottom, all on the front layer.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "parts/driver/enemy_part_update.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/boss_stage_world.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;
constexpr short wreck_state = 4, finish_state = 5;

// The undecelerated particles (blast cores and flashes) new since `taken`.
struct Core {
    int layer, kind;
    double x, y;
    short picture_angle;
    double scale;
};

std::vector<Core> new_cores(const bool (&taken)[effect_capacity])
{
    std::vector<Core> cores;
    for (int layer = 0; layer < effect_layer_count; ++layer)
        for (int s = effect_layer_start[layer]; s < effect_layer_end[layer]; ++s) {
            const Effect& f = effect_table[s];
            if (taken[s] || f.state == 0 || f.decelerating) continue;
            cores.push_back({layer, f.kind, f.x, f.y, f.picture_angle, f.scale});
        }
    return cores;
}

void note_taken(bool (&taken)[effect_capacity])
{
    for (int s = 0; s < effect_capacity; ++s) taken[s] = effect_table[s].state != 0;
}

class AreaSixFirstFormDeath : public BossStageWorld {
protected:
    static Enemy& fighting_boss()
    {
        start_empty_stage(boss_stage, 2);
        scroll_x = -(robot_x - 224);
        scroll_y = -(map_height * 16.0 - 224);
        put_robot(robot_x, robot_y);
        Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(b, nullptr);
        run_record(*b, false);
        for (int k = 0; k < 400 && part_at(*b, 2, 1)->phase != 0; ++k) run_record(*b, false);
        return *b;
    }

    // The eye destroyed and the body's death begun: the wreck's first frame.
    static Enemy& wrecked_boss()
    {
        Enemy& b = fighting_boss();
        damage_enemy_part(*part_at(b, 2, 1), 12100);
        run_record(b, false);
        EXPECT_EQ(b.state, enemy_dying);
        return b;
    }
};

TEST_F(AreaSixFirstFormDeath, ItsDeathOpensWithAHugeBlastOnTheBackLayer)
{
    Enemy& boss = wrecked_boss();
    boss.hit_y_offset = 7;
    boss.airborne = 0;
    bool taken[effect_capacity];
    note_taken(taken);
    double x = boss.x, y = boss.y;
    run_record(boss, false);
    EXPECT_EQ(boss.state, wreck_state);
    EXPECT_EQ(boss.box_bottom, 16);
    EXPECT_EQ(boss.frame, 1);
    EXPECT_EQ(boss.airborne, 1);
    EXPECT_EQ(boss.hit_y_offset, 0);
    EXPECT_LE(boss.state_timer, 1);   // the driver may have counted this frame
    int huge_cores = 0;
    for (const Core& c : new_cores(taken)) {
        if (c.kind != 10) continue;
        ++huge_cores;
        EXPECT_EQ(c.layer, 2);
        EXPECT_EQ(c.x, x);
        EXPECT_EQ(c.y, y);
    }
    EXPECT_EQ(huge_cores, 1);
}

// The frame its death opens it still moves on by the speed and heading it
// had (1.5 along 0 here), and the eye's gauge still stands on the strip.
TEST_F(AreaSixFirstFormDeath, OnTheFrameItsDeathOpensItStillMovesAndKeepsItsGauge)
{
    Enemy& boss = wrecked_boss();
    boss.work_d4 = 1.5;
    boss.heading = 0;
    double x = boss.x, y = boss.y;
    run_record(boss, false);
    EXPECT_EQ(boss.state, wreck_state);
    EXPECT_DOUBLE_EQ(boss.x, x + 1.5);
    EXPECT_DOUBLE_EQ(boss.y, y);
    EXPECT_EQ(boss_gauge_count, 1);
}

// Every 8th frame of the wreck a medium blast (no debris) on the back
// layer, y drawn first: x + (r % 161 - 80), y - 50 + (r % 121 - 60).
TEST_F(AreaSixFirstFormDeath, ItsWreckBlastsEveryEighthFrameWithinItsReach)
{
    const unsigned int seeds[] = {3, 11, 47};
    for (unsigned int seed : seeds) {
        SCOPED_TRACE(seed);
        Enemy& boss = wrecked_boss();
        run_record(boss, false);
        ASSERT_EQ(boss.state, wreck_state);
        for (int timer : {15, 16, 17, 24}) {
            SCOPED_TRACE(timer);
            boss.state_timer = timer;
            bool taken[effect_capacity];
            note_taken(taken);
            for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
            double x = boss.x, y = boss.y;
            sys_srand(seed);
            RuntimeRand want{seed};
            run_record(boss, false);
            double dy = want.next() % 121 - 60;
            double dx = want.next() % 161 - 80;
            int cores = 0;
            // the parts' own blasts go to the other layers
            for (const Core& c : new_cores(taken)) {
                if (c.kind != 12 || c.layer != 2) continue;
                ++cores;
                EXPECT_EQ(c.x, x + dx);
                EXPECT_EQ(c.y, y - 50 + dy);
            }
            EXPECT_EQ(cores, timer % 8 == 0 ? 1 : 0);
            int debris = 0;
            for (const EnemyBullet& b : enemy_bullet_table) debris += b.state != 0 && b.kind == 15 && b.param % 10 == 2;
            EXPECT_EQ(debris, 0) << "no debris on the back layer";
        }
        remove_enemy(boss);
    }
}

TEST_F(AreaSixFirstFormDeath, ItsWreckSlowsByATenthAFrame)
{
    Enemy& boss = wrecked_boss();
    run_record(boss, false);
    ASSERT_EQ(boss.state, wreck_state);
    const double speeds[][2] = {{0.35, 0.25}, {0.1, 0.0}, {0.05, 0.0}, {0.0, 0.0}};
    for (const auto& s : speeds) {
        boss.state_timer = 1;
        boss.work_d4 = s[0];
        run_record(boss, false);
        EXPECT_NEAR(boss.work_d4, s[1], 1e-12) << s[0];
    }
}

TEST_F(AreaSixFirstFormDeath, ItsLastFrameBlastsAndFlashesOnTheFrontLayer)
{
    Enemy& boss = wrecked_boss();
    run_record(boss, false);
    boss.state = finish_state;
    bool taken[effect_capacity];
    note_taken(taken);
    for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    double x = boss.x, y = boss.y;
    run_record(boss, false);
    EXPECT_EQ(boss.state, enemy_free);
    struct Want {
        int kind;
        double x, y;
        int count;
    };
    // two huge cores 52 px up, the large one on the body, the flash
    const Want wants[] = {{10, x, y - 52, 2}, {11, x, y, 1}, {4, x, 224 - scroll_y, 1}};
    std::vector<Core> cores = new_cores(taken);
    for (const Want& w : wants) {
        SCOPED_TRACE(w.kind);
        int n = 0;
        for (const Core& c : cores) {
            if (c.kind != w.kind) continue;
            ++n;
            EXPECT_EQ(c.layer, 1);
            EXPECT_EQ(c.x, w.x);
            EXPECT_EQ(c.y, w.y);
            if (w.kind == 4) {
                EXPECT_EQ(c.picture_angle, 0);
                EXPECT_EQ(c.scale, 1.0);
            }
        }
        EXPECT_EQ(n, w.count);
    }
    // each huge blast throws 9 pieces of debris, the large one 6, all on the front layer
    int debris = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 15) {
            ++debris;
            EXPECT_EQ(b.param % 10, 1) << b.param;
        }
    EXPECT_EQ(debris, 24);
}

// Reached by the body's death (state 3) the head, the chain links and the
// brain are freed at once; a turret or cover takes a frame at state 4
// first, then is freed.
TEST_F(AreaSixFirstFormDeath, ItsPartsReachedByDeathAreFreed)
{
    struct Case {
        const char* name;
        int list, index;
        int state, state_after;
    };
    const Case cases[] = {
        {"head", 2, 20, 3, 0},          {"head", 2, 20, 4, 0},         {"first link", 1, 4, 3, 0},
        {"last link", 1, 0, 3, 0},      {"last link", 1, 0, 4, 0},     {"brain", 2, 0, 3, 0},
        {"brain", 2, 0, 4, 0},          {"large turret", 2, 2, 3, 4},  {"large turret", 2, 2, 4, 0},
        {"small cover", 2, 5, 3, 4},    {"small cover", 2, 5, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at state " << c.state);
        Enemy& boss = fighting_boss();
        EnemyPart& p = *part_at(boss, c.list, c.index);
        p.state = static_cast<short>(c.state);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.state, c.state_after);
    }
}

}  // namespace
