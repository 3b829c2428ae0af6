#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

// Stage 13 (area 4, first stage) on NORMAL with an owner set up by hand
// right of the robot, which stands still: the gunships' and the escort
// flyer's parts.
class GunshipParts : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        saved_se_volume_ = se_volume;
        stage_id = 13;
        // more than two robots left: the intervals are not stretched
        run.robots_remaining = 3;
        player.last_player_x = player.player_x;
        player.last_player_y = player.player_y;
    }
    static EnemyPart& add_part(Enemy& owner, short position, int kind, int frame, double ox = 0, double oy = 0)
    {
        int slot = spawn_enemy_part(position, kind, ox, oy, 0, &owner, nullptr, frame);
        owner.part_list_2[static_cast<size_t>(position)] = static_cast<short>(slot);
        if (owner.part_count_2 < position + 1) owner.part_count_2 = static_cast<short>(position + 1);
        return enemy_part_table[slot];
    }
    static void run_part(EnemyPart& p, int frames)
    {
        for (int i = 0; i < frames; ++i) update_enemy_part(p, 0);
    }
    static std::vector<const EnemyBullet*> bullets_of_kind(int kind)
    {
        std::vector<const EnemyBullet*> found;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == kind) found.push_back(&b);
        return found;
    }
    // Slots 62-64 (charge, beams) stand loaded and ready, none asked for.
    static void ready_beam_sounds()
    {
        se_volume = 50;
        for (int s = 62; s <= 64; ++s) {
            se_handle[s] = 1;
            se_cooldown[s] = 0;
            se_request[s] = 0;
        }
    }
    void TearDown() override
    {
        for (int s = 62; s <= 64; ++s) {
            se_handle[s] = 0;
            se_cooldown[s] = 0;
            se_request[s] = 0;
        }
        se_volume = saved_se_volume_;
        OppositionTest::TearDown();
    }
    static int effects_in_layer(int layer)
    {
        int n = 0;
        for (int i = effect_layer_start[layer]; i < effect_layer_end[layer]; ++i) n += effect_table[i].state != 0;
        return n;
    }

private:
    short saved_se_volume_ = 0;
};
