#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"
#include "support/opposition_fixture.h"

// The extra area (stage 29) on NORMAL with an owner set up by hand right of
// the robot, which stands still: the spinner's and the chargers' parts.
class ExtraSpinParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        saved_se_volume_ = se_volume;
        stage_id = 29;
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
        // a still robot: aimed shots need no lead
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
    }
    // the world afresh for the next row of a table
    void reset_game_state_for_row() { SetUp(); }
    // Slots 62-65 (charge, beams, saw) stand loaded and ready, none asked for.
    static void ready_sounds()
    {
        se_volume = 50;
        for (int s = 62; s <= 65; ++s) {
            se_handle[s] = 1;
            se_cooldown[s] = 0;
            se_request[s] = 0;
        }
    }
    void TearDown() override
    {
        for (int s = 62; s <= 65; ++s) {
            se_handle[s] = 0;
            se_cooldown[s] = 0;
            se_request[s] = 0;
        }
        se_volume = saved_se_volume_;
        OppositionTest::TearDown();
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
    static std::vector<const EnemyBullet*> bullets_of_kind(int kind)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) found.push_back(&b);
        return found;
    }

private:
    short saved_se_volume_ = 0;
};
