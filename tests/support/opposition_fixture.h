#pragma once

#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "support/world_fixture.h"

// The world of WorldTest in stage 1 (first sprite set, area 1), with nothing drawn (a fast-forward
// frame skips the drawing), and helpers that set up live records and shots.
class OppositionTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        fast_forward_phase = 1;
        run.current_robot = 0;
    }
    void TearDown() override { fast_forward_phase = 0; }

    // Kind 24 has no member in area 1, so only the driver moves a record of it.
    static constexpr int memberless_kind = 24;
    static constexpr int body_gun_role = 4;

    // A live, awake enemy of the memberless kind in band 1 with one circle of
    // radius 10.
    static Enemy& live_enemy(double x, double y, int hp)
    {
        Enemy* e = spawn_enemy(1, 0, x, y, -1, -1, 0, 0, 0, 0, 0);
        e->kind = memberless_kind;
        e->state = enemy_live;
        e->frame = 0;
        e->collision_class = 2;
        e->hp = e->hp_max = hp;
        e->hit_radius[0] = 10;
        e->rough_radius = 32;
        return *e;
    }

    // A flying shot in slot s at (x, y) with one circle of radius 4.
    static void flying_shot(short s, double x, double y, int damage)
    {
        clear_player_shot(s);
        player_shots.state[s] = 2;
        player_shots.x[s] = x;
        player_shots.y[s] = y;
        player_shots.damage[s] = damage;
        player_shots.can_hit[s] = 1;
        player_shots.ends_on_hit[s] = 1;
        player_shots.circle_radius[s][0] = 4;
        player_shots.rough_radius[s] = 8;
        int band = s < player_shot_band_1_start ? 0 : 1;
        if (player_shot_high_water[band] < s + 1) player_shot_high_water[band] = static_cast<short>(s + 1);
    }

    // A live part of the enemy's list 1 with its own hit points and a circle
    // of radius 6 on the owner's position. It is the first set's kind-1 body
    // gun: with the robot behind it (an owner left of x 224 faces 0) it only
    // keeps its place on the owner, 1 px up by its bob, and fires nothing;
    // in state 3 it sets state 0, as a stand-in would.
    static EnemyPart& own_part(Enemy& owner, short index, int hp)
    {
        int slot = spawn_enemy_part(index, 1, 0, 0, 0, &owner, nullptr, body_gun_role);
        owner.part_list_1[index] = static_cast<short>(slot);
        if (owner.part_count_1 < index + 1) owner.part_count_1 = static_cast<short>(index + 1);
        EnemyPart& p = enemy_part_table[slot];
        p.state = 2;
        p.collidable = 1;
        p.collision_class = 2;
        p.damage_mode = 1;
        p.hp = hp;
        p.hit_radius[0] = 6;
        p.rough_radius = 32;
        return p;
    }

    // Records in use in a pool that `counts` picks out.
    template <class Pool, class Picks>
    static int live_in(const Pool& pool, Picks counts)
    {
        int n = 0;
        for (const auto& r : pool)
            if (r.state != 0 && counts(r)) ++n;
        return n;
    }
    static int live_effects_of_kind(int kind)
    {
        return live_in(effect_table, [kind](const Effect& f) { return f.kind == kind; });
    }
    static int live_parts_of(const Enemy& e)
    {
        return live_in(enemy_part_table, [&e](const EnemyPart& p) { return p.owner == &e; });
    }
    static int live_bullets_of_kind(int kind)
    {
        return live_in(enemy_bullet_table, [kind](const EnemyBullet& b) { return b.kind == kind; });
    }
    static int live_bullets()
    {
        return live_in(enemy_bullet_table, [](const EnemyBullet&) { return true; });
    }
};
