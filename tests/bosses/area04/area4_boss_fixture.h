#pragma once

// The area-4 boss of stage 16 brought in and flown to its home.
#include "tests/bosses/area04/area4_fixture.h"

inline constexpr short boss_stage = 16;
inline constexpr int boss_spawn_id = 96;   // kind 32 in slots 160-479

class AreaFourBoss : public BossStageWorld {
protected:
    static Enemy& bring_boss()
    {
        Enemy* e = spawn_enemy(boss_spawn_id, 0, 144 * 16 + 8, 200, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    // The boss brought in and through its first frame, where its appearance
    // makes its parts and the driver gives each its first update.
    static Enemy& appeared_boss(bool robot_down)
    {
        Enemy& boss = bring_boss();
        run_record(boss, robot_down);
        EXPECT_EQ(boss.state, enemy_live);
        return boss;
    }

    // Flown on to its home, the robot down all along.
    static void fly_home(Enemy& boss)
    {
        for (int k = 0; k < 1000 && !(boss.state == enemy_live && boss.phase == 0); ++k) run_record(boss, true);
        EXPECT_EQ(boss.phase, 0);
    }

    // The boss brought in and flown to its home, the robot down all along.
    static Enemy& boss_at_home()
    {
        Enemy& boss = bring_boss();
        fly_home(boss);
        return boss;
    }

    static EnemyPart& core(const Enemy& boss) { return *part_at(boss, 1, 14); }
};
