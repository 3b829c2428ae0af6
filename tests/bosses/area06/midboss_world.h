#pragma once

// The area-6 mid-boss spawned alone in its second stage on an empty map, the
// robot left of it, with helpers to reach its parts and count what it fires.
#include <gtest/gtest.h>

#include <cstring>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"

namespace area6_midboss {

constexpr int midboss_id = 64 + 31;
constexpr short area6_second_stage = 22;
constexpr double spawn_x = 224, spawn_y = 112;
constexpr double pi = 3.14159265358979323846;

class Area6Midboss : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = area6_second_stage;
        std::memset(tile_collision, 0, sizeof tile_collision);
        player.hit_offset_x = 0;
        player.player_x = 64;
        player.player_y = spawn_y;
    }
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
    // The escort launcher (list 2, entry 3) at the end of its release lets a
    // free orbiter go, which then takes its first update; nullptr: none came.
    static Enemy* release_free_orbiter(const Enemy& e)
    {
        EnemyPart& launcher = *part(e, 2, 3);
        launcher.frame = 7;
        launcher.phase = 47;
        update_enemy_part(launcher, 0);
        Enemy* found = nullptr;
        for (Enemy& o : enemy_table)
            if (o.state != enemy_free && o.kind == 33) found = &o;
        if (found) update_enemy(*found, 0);
        return found;
    }
    // Every ring part of the escort launchers attacking: an orbiting escort
    // (the last in the table) of the first frame of the body's, within 60,
    // that lets one ride out; nullptr: none came.
    static Enemy* first_orbiter(Enemy& e)
    {
        for (int i = 0; i < 6; ++i) part(e, 2, i)->phase = 1;
        Enemy* orbiter = nullptr;
        for (int f = 0; f < 60 && !orbiter; ++f) {
            update_enemy(e, 0);
            for (Enemy& o : enemy_table)
                if (o.state != enemy_free && o.kind == 33) orbiter = &o;
        }
        return orbiter;
    }
    // The robot level with the body and the clock held, the first escort out
    // and three frames along its ring part: what a test of the body's death
    // starts from. The orbiter is null if none came out.
    static Enemy* attach_first_escort(Enemy*& body)
    {
        player.hit_offset_y = 0;
        hold_the_clock();
        body = &appear(0);
        Enemy* orbiter = first_orbiter(*body);
        if (orbiter)
            for (int f = 0; f < 3; ++f) update_enemy(*orbiter, 0);
        return orbiter;
    }
    // The robot down: the centre weapon's clock stands, so only the attack a test starts runs.
    static void hold_the_clock() { player.destroyed_timer = 1; }

    bool seen_bullet[enemy_bullet_capacity] = {};
    int new_bullets(int kind)
    {
        int n = 0;
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state != 0 && b.kind == kind && !seen_bullet[s]) {
                seen_bullet[s] = true;
                expect_upper_half(s, kind);
                ++n;
            }
        }
        return n;
    }
    static int enemies_of_kind(int kind)
    {
        int n = 0;
        for (const Enemy& e : enemy_table)
            if (e.state != enemy_free && e.kind == kind) ++n;
        return n;
    }
};

}  // namespace area6_midboss
