#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

// A part of an owner set up by hand, in list 1 or 2 at a position, the
// list's count raised to take it in; not yet updated.
inline EnemyPart& attach_part(Enemy& owner, int list, short position, int kind, int frame, double ox = 0,
                              double oy = 0, double angle = 0, EnemyPart* parent = nullptr)
{
    int slot = spawn_enemy_part(position, kind, ox, oy, angle, &owner, parent, frame);
    short& count = list == 1 ? owner.part_count_1 : owner.part_count_2;
    short& entry = list == 1 ? owner.part_list_1[static_cast<size_t>(position)]
                             : owner.part_list_2[static_cast<size_t>(position)];
    entry = static_cast<short>(slot);
    if (count < position + 1) count = static_cast<short>(position + 1);
    return enemy_part_table[slot];
}

// Frames of one part through the driver.
inline void run_part(EnemyPart& p, int frames)
{
    for (int i = 0; i < frames; ++i) update_enemy_part(p, 0);
}

// A gun's first frame run with the robot down (so it cannot attack), then
// the gun pointed left (512) with its countdown full: on the next frame it
// attacks (attack_phase, its countdown back to 1) or holds (phase 0, the
// countdown kept).
inline void expect_attack_from_a_full_countdown(EnemyPart& gun, short countdown, bool attacks, short attack_phase)
{
    player.destroyed_timer = 1;
    update_enemy_part(gun, 0);
    player.destroyed_timer = 0;
    gun.base_angle = 512;
    gun.countdown = countdown;
    update_enemy_part(gun, 0);
    EXPECT_EQ(gun.phase, attacks ? attack_phase : 0);
    EXPECT_EQ(gun.countdown, attacks ? 1 : countdown);
}

// The opposition's world in an area's stage (the world's own when none is
// given) with more than two robots left, so the intervals are not stretched.
class AreaPartsTest : public OppositionTest {
protected:
    AreaPartsTest() = default;
    explicit AreaPartsTest(short stage) : stage_(stage) {}
    void SetUp() override
    {
        OppositionTest::SetUp();
        if (stage_ > 0) stage_id = stage_;
        run.robots_remaining = 3;
    }
    // An open hatch (frame 7) from phase 1, nothing launched yet: the phases on
    // which a heavy projectile comes out, until the hatch closes (phase 0) or
    // 400 frames have gone by.
    static std::vector<int> open_hatch_launch_phases(EnemyPart& hatch)
    {
        hatch.frame = 7;
        hatch.phase = 1;
        hatch.counter = 0;
        std::vector<int> launch_phases;
        for (int n = 0; n < 400 && hatch.phase > 0; ++n) {
            int before = live_in(heavy_projectile_table, [](const HeavyProjectile&) { return true; });
            update_enemy_part(hatch, 0);
            if (live_in(heavy_projectile_table, [](const HeavyProjectile&) { return true; }) > before)
                launch_phases.push_back(hatch.phase);
        }
        return launch_phases;
    }

private:
    short stage_ = 0;
};
