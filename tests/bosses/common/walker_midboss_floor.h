#pragma once

// A walker mid-boss of area 1, 2 or 5 on a stand-in floor, one record at a
// time: tile row 10 solid across the map (from y 160), the mid-boss brought
// in on it at x 320 as its map cell would bring it, and the robot on its
// left, by default 160 px away, where the walker keeps it: it faces left and
// stands still.
#include <cstring>
#include <vector>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"

class WalkerMidbossOnAFloor : public OppositionTest {
protected:
    explicit WalkerMidbossOnAFloor(short stage, double robot_x = spawn_x - 160) : stage_(stage), robot_x_(robot_x) {}

    static constexpr int midboss_id = 64 + 31;
    static constexpr int floor_row = 10;          // solid from y 160
    static constexpr double floor_y = floor_row * 16;
    static constexpr double spawn_x = 320;
    static constexpr double spawn_y = 9 * 16 + 8; // the centre of the cell above the floor

    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = stage_;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[floor_row][c] = 1;
        player.hit_offset_x = 0;
        player.player_x = robot_x_;
    }
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        master_enemy_index = -1;
        OppositionTest::TearDown();
    }
    // Brought in and through its first frame, its loadout drawn after
    // skipped_draws of the runtime's draws from srand(1).
    static Enemy& appear(int skipped_draws)
    {
        sys_srand(1);
        for (int i = 0; i < skipped_draws; ++i) sys_rand();
        Enemy& e = *spawn_enemy(midboss_id, 0, spawn_x, spawn_y, -1, -1, 0, 0, 0, 0, 0);
        update_enemy(e, 0);
        return e;
    }
    static EnemyPart* part(const Enemy& e, int list, int index)
    {
        int slot = list == 1 ? e.part_list_1[index] : e.part_list_2[index];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }

    struct Shot {
        int frame;
        const EnemyBullet* bullet;
    };
    bool seen[enemy_bullet_capacity] = {};
    // Runs frames 1..frames; the bullets of the kind new on each frame, in
    // slot order, each in the table's upper half while that has room.
    std::vector<Shot> run_and_collect(Enemy& e, int frames, int kind)
    {
        std::vector<Shot> shots;
        for (int f = 1; f <= frames; ++f) {
            update_enemy(e, 0);
            for (int s = 0; s < enemy_bullet_capacity; ++s) {
                const EnemyBullet& b = enemy_bullet_table[s];
                if (b.state == 1 && b.kind == kind && !seen[s]) {
                    seen[s] = true;
                    expect_upper_half(s, kind);
                    shots.push_back({f, &b});
                }
            }
        }
        return shots;
    }

private:
    short stage_;
    double robot_x_;
};
