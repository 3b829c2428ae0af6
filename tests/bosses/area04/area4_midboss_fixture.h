#pragma once

// The area-4 mid-boss of stage 13 brought in under the robot's eyes, with
// the loadout a test asks for.
#include "tests/bosses/area04/area4_fixture.h"

inline constexpr short midboss_stage = 13;
inline constexpr int midboss_spawn_id = 95;   // kind 31 in slots 160-479
inline constexpr int drone_spawn_id = 224;    // kind 32 in slots 800-959

class AreaFourMidboss : public BossStageWorld {
protected:
    // The stage with the view on the map's top right, the robot left of
    // where the mid-boss comes in.
    static void start_sky(short level)
    {
        start_empty_stage(midboss_stage, level);
        scroll_y = 0;
        put_robot(boss_x() - 150, boss_y());
    }
    static double boss_x() { return map_width * 16.0 - 160; }
    static double boss_y() { return 120; }

    static Enemy& bring_midboss()
    {
        Enemy* e = spawn_enemy(midboss_spawn_id, 0, boss_x(), boss_y(), -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // A seed whose first two draws are the arm weapon a and the gun g.
    static unsigned int seed_for(int a, int g)
    {
        for (unsigned int seed = 1;; ++seed) {
            sys_srand(seed);
            int first = sys_rand() % 3;
            int second = sys_rand() % 3;
            if (first == a && second == g) return seed;
        }
    }

    // The mid-boss's first frame with the loadout (a, g).
    static Enemy& bring_loadout(int a, int g, bool robot_down)
    {
        Enemy& boss = bring_midboss();
        sys_srand(seed_for(a, g));
        run_record(boss, robot_down);
        return boss;
    }
};
