#pragma once

// A boss's stage of the generated data with nothing of its map in play: the
// tests bring the boss, its escorts or its pieces in themselves and run them
// through the enemy driver one record at a time.
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "player/robots.h"
#include "support/empty_map.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"
#include "support/stage_frames.h"
#include "support/stage_run.h"
#include "support/stage_suite.h"
#include "tests/bosses/common/bullet_half.h"

class BossStageWorld : public HeadlessKit {
protected:
    static void SetUpTestSuite()
    {
        HeadlessKit::SetUpTestSuite();
        sys_set_window_mode(1);
        ASSERT_EQ(sys_init(), 0);
        gfx_set_screen_mode(896, 504, 32, 60);
        enter_stage_data();
    }
    static void TearDownTestSuite() { leave_stage_data(); }

    // The stage started with its map emptied of enemies, the view at the
    // map's bottom right corner.
    static void start_empty_stage(short id, short level)
    {
        ASSERT_TRUE(start_generated_stage(id, level, 7));
        fade_alpha = 0;
        empty_the_map();
        scroll_x = -(map_width * 16.0 - 448);
        scroll_y = -(map_height * 16.0 - 224);
        run.robot_hp[run.current_robot] = robot_max_hp[run.current_robot];
    }

    // One frame of one record through the enemy driver, the gauges cleared
    // first as the world step clears them; robot_down holds the clocks that
    // wait for the robot.
    static void run_record(Enemy& e, bool robot_down)
    {
        player.destroyed_timer = robot_down ? 1 : 0;
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_value[i] = boss_gauge_max[i] = 0;
        update_enemy(e, 0);
        player.destroyed_timer = 0;
    }

    // The robot's aim point put at (x, y).
    static void put_robot(double x, double y)
    {
        player.player_x = x;
        player.player_y = y;
    }

    // The robot put at x, and at the height that makes the next point a
    // mid-boss draws level with `level_y`: the point's row, -2 to 2 tiles
    // about the robot, is the second draw of the frame, here from seed 3.
    static void put_robot_for_level_point(double x, double level_y)
    {
        sys_srand(3);
        sys_rand();
        int rows_off = sys_rand() % 5 - 2;
        sys_srand(3);
        put_robot(x, level_y - rows_off * 16.0);
    }
};

inline EnemyPart* part_at(const Enemy& boss, int list, int index)
{
    short slot = list == 1 ? boss.part_list_1[static_cast<size_t>(index)] : boss.part_list_2[static_cast<size_t>(index)];
    return slot < 0 ? nullptr : &enemy_part_table[slot];
}

inline int live_bullets(int kind, int param_sign = 0)
{
    int n = 0;
    for (int i = 0; i < enemy_bullet_capacity; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        if (b.state != 0 && b.kind == kind && (param_sign == 0 || (param_sign < 0 ? b.param < 0 : b.param > 0))) {
            expect_upper_half(i, kind);
            ++n;
        }
    }
    return n;
}

inline int circle_count(const EnemyPart& p)
{
    int n = 0;
    while (n < enemy_part_circles && p.hit_radius[static_cast<size_t>(n)] > 0) ++n;
    return n;
}

// A bullet as its spawn made it.
struct Shot {
    int kind, param;
    short angle;
    double x, y, spawn_speed, speed;
    double view_margin, spawn_value;
};

// The bullets made since the last call, in slot order.
inline std::vector<Shot> new_shots(std::vector<bool>& seen)
{
    std::vector<Shot> shots;
    for (int i = 0; i < enemy_bullet_capacity; ++i) {
        const EnemyBullet& b = enemy_bullet_table[i];
        if (b.state == 0 || seen[static_cast<size_t>(i)]) continue;
        seen[static_cast<size_t>(i)] = true;
        expect_upper_half(i, b.kind);
        shots.push_back({b.kind, b.param, b.spawn_angle, b.spawn_x, b.spawn_y, b.spawn_speed, b.speed, b.view_margin,
                         b.spawn_value});
    }
    return shots;
}
