#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"
#include "support/opposition_fixture.h"

// Stage 1 (area 1) on NORMAL with an owner set up by hand right of the
// robot, which stands still: the area guns' parts.
class Area1Guns : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
        // a still robot: aimed shots need no lead
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
    }
    static EnemyPart& add_part(Enemy& owner, int list, short position, int kind, int frame, double ox, double oy,
                               double angle = 0, EnemyPart* parent = nullptr)
    {
        return attach_part(owner, list, position, kind, frame, ox, oy, angle, parent);
    }
    static void run_part(EnemyPart& p, int frames)
    {
        ::run_part(p, frames);
    }
    // One frame of a burst from phase_before, the part at 600 with no
    // recoil: the phase steps on and the part turns toward its aim (about
    // 512) by step.
    static void expect_burst_turn(EnemyPart& p, short phase_before, double step)
    {
        p.phase = phase_before;
        p.base_angle = 600;
        p.recoil = 0;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.phase, phase_before + 1);
        EXPECT_NEAR(p.base_angle, 600 - step, 1e-9) << phase_before;
    }
    struct BurstTurn {
        short phase_before;
        double step;
    };
    static void expect_burst_turns(EnemyPart& p, std::initializer_list<BurstTurn> rows)
    {
        for (const BurstTurn& r : rows) expect_burst_turn(p, r.phase_before, r.step);
    }
    static std::vector<const EnemyBullet*> bullets_of_kind(int kind)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) found.push_back(&b);
        return found;
    }
};
