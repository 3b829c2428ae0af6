#pragma once

// The area-5 boss of stage 20 brought in by hand (as its director brings
// it, spawn id 160) on the stage's generated map emptied of enemies, the
// view put over the map's centre where the boss fights.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "tests/bosses/common/boss_stage_world.h"

constexpr short area5_boss_stage = 20;
constexpr int area5_boss_id = 160;   // kind 32 in slots 480-799
constexpr int funnel_bit_id = 97;    // kind 33 in slots 160-479

class AreaFiveBossWorld : public BossStageWorld {
protected:
    // The stage at the level, the view's left edge 224 px left of the
    // map's centre and its top at the given world y.
    static void start_boss_stage(short level, double view_top = 400)
    {
        start_empty_stage(area5_boss_stage, level);
        scroll_x = -(centre_x() - 224);
        scroll_y = -view_top;
    }

    static double centre_x() { return map_width * 16.0 * 0.5; }

    // Where the director brings the boss: the map's centre, 128 px below the view.
    static Enemy& bring_boss()
    {
        Enemy* e = spawn_enemy(area5_boss_id, 0, centre_x(), 224 - scroll_y + 128, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    static void run_frames(Enemy& e, int n, bool robot_down = false)
    {
        for (int k = 0; k < n; ++k) run_record(e, robot_down);
    }

    // The boss brought in and waited through its arrival, the robot down.
    static Enemy& boss_hovering()
    {
        Enemy& boss = bring_boss();
        run_frames(boss, 33, true);
        EXPECT_EQ(boss.phase, 0);
        return boss;
    }
};
