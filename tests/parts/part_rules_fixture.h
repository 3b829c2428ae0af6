#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "support/opposition_fixture.h"

// Where the part tests put a part's owner: the robot at (224, 100) stands in
// front of it, to its left.
inline constexpr double owner_x = 320, owner_y = 100;

// The robot at rest with its aim point on its position.
inline void place_robot(double x, double y)
{
    player.player_x = player.last_player_x = x;
    player.player_y = player.last_player_y = y;
    player.hit_offset_x = 0;
    player.hit_offset_y = 0;
}

// One update of a part with the robot down, so a gun cannot trigger in it.
template <class Update>
void held_update(EnemyPart& p, Update update)
{
    player.destroyed_timer = 1;
    update(p);
    player.destroyed_timer = 0;
}

// A part's first update held so, its countdown then run back to 0, far from
// a trigger.
template <class Update>
void hold_first_update(EnemyPart& p, Update update)
{
    held_update(p, update);
    p.countdown = 0;
}

// A gun past its first update has started (state 2) with its radius and
// interval; started again from state 1 it waits the first delay its
// owner's slot gives.
template <class Update>
void expect_gun_start(EnemyPart& g, const Enemy& owner, double rough_radius, int interval, short n, Update update)
{
    EXPECT_EQ(g.state, 2);
    EXPECT_EQ(g.rough_radius, rough_radius);
    EXPECT_EQ(g.interval, interval);
    g.state = 1;
    held_update(g, update);
    EXPECT_EQ(g.countdown, scaled_first_delay(owner, interval, 0, n) - 1) << "slot " << owner.slot;
}

// What every shot a part puts out carries: a record from the table's upper
// half, no spawn value and no parameter.
inline void expect_fresh_shot(const EnemyBullet& b)
{
    EXPECT_GE(&b - enemy_bullet_table, enemy_bullet_half);   // the upper half first
    EXPECT_DOUBLE_EQ(b.spawn_value, 0.0);
    EXPECT_EQ(b.param, 0);
}

// A fresh shot of speed class 0 that lives 64 pixels past the view.
inline void expect_plain_shot(const EnemyBullet& b)
{
    expect_fresh_shot(b);
    EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, b.spawn_speed));   // speed class 0
    EXPECT_DOUBLE_EQ(b.view_margin, 64);
}

// A row of a gun's gate table: the robot down or behind, the owner
// appearing or in the air, or the owner at or past the view's edge, and
// whether the gun still triggers; the gun aims at base.
struct GunGateCase {
    const char* name;
    int destroyed_timer;
    double robot_x;
    short appear_phase;
    uint8_t airborne;
    double owner_x;
    bool triggers;
    double base = 512;
};

// The gate rows every gun shares (open at the owner's spot with the robot
// in front; the robot down or behind; the owner appearing or in the air),
// then the gun's own rows. The appearing owner is a respawned one waiting
// unseen (phase 2), which still faces 0 as its reset left it: fading in,
// an owner faces one step short of a side, which the front gate reads.
inline std::vector<GunGateCase> gun_gate_rows(std::initializer_list<GunGateCase> own)
{
    std::vector<GunGateCase> rows = {
        {"Open", 0, 224, 0, 0, owner_x, true},
        {"RobotDestroyed", 1, 224, 0, 0, owner_x, false},
        {"RobotBehind", 0, owner_x + 10, 0, 0, owner_x, false},
        {"OwnerAppearing", 0, 224, 2, 0, owner_x, false},
        {"OwnerInTheAir", 0, 224, 0, 1, owner_x, false},
    };
    rows.insert(rows.end(), own);
    return rows;
}

// The robot and the owner as a gate row has them (the owner already spawned
// at the row's x).
template <class GateRow>
void set_gate(const GateRow& c, Enemy& owner)
{
    place_robot(c.robot_x, owner_y);
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    owner.appear_phase = c.appear_phase;
    owner.airborne = c.airborne;
}

// The opposition's world with the robot placed in front of the owner's spot.
class PartRulesTest : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        place_robot(224, 100);
    }

    // What a burst run frame by frame until its phase is back to 0 (or
    // max_frames have passed) put out: the phases on which bullets of a kind
    // (any kind for -1) came out, and the last phase before the end.
    struct BurstRun {
        std::vector<int> shot_phases;
        int last_phase = 0;
    };
    template <class Update>
    static BurstRun run_burst(EnemyPart& g, int bullet_kind, int max_frames, Update update)
    {
        auto shots = [bullet_kind] {
            return live_in(enemy_bullet_table,
                           [bullet_kind](const EnemyBullet& b) { return bullet_kind < 0 || b.kind == bullet_kind; });
        };
        BurstRun r;
        for (int f = 0; f < max_frames; ++f) {
            int before = shots();
            update(g);
            if (shots() > before) r.shot_phases.push_back(g.phase);
            if (g.phase == 0) break;
            r.last_phase = g.phase;
        }
        return r;
    }
};
