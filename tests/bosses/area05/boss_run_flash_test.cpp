// The area-5 boss's run: 72 frames into it the booster flashes three
// flames of kind 38 in the top particle layer, at the booster, with the
// pictures 896, 128 and 0 and the sizes 1.5, 1.5 and 2.0, standing still.
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossRun : public AreaFiveBossWorld {};

struct Flash {
    short picture;
    double scale;
};

const Flash flashes[] = {{896, 1.5}, {128, 1.5}, {0, 2.0}};

TEST_F(AreaFiveBossRun, SeventyTwoFramesIntoTheRunTheBoosterFlashesThreeFlames)
{
    start_boss_stage(2);
    put_robot(centre_x() - 480, 520);
    Enemy& boss = boss_hovering();
    // Runs frames until the boss starts its run (phase 100), giving up after 3000 so a run that
    // never starts fails the assert instead of hanging.
    for (int k = 0; k < 3000 && boss.phase != 100; ++k) run_record(boss, true);
    ASSERT_EQ(boss.phase, 100);
    ASSERT_EQ(boss.counter, 1) << "the run's count starts on the frame it begins";
    const EnemyPart& booster = *part_at(boss, 1, 4);
    std::vector<bool> seen(effect_capacity, false);
    // Marks the slots already live, so only flames created during the run are counted.
    for (int i = 0; i < effect_capacity; ++i) seen[static_cast<size_t>(i)] = effect_table[i].state != 0;
    int flash_count = 72;
    std::vector<int> slots;
    for (int k = 0; k < 200 && slots.empty(); ++k) {
        // The counter is read before each frame's update. The loop stops on the first frame that
        // makes a flame, so this holds that frame's count, expected to be 72.
        flash_count = boss.counter;
        run_record(boss, true);
        for (int i = 0; i < effect_capacity; ++i)
            if (effect_table[i].state != 0 && !seen[static_cast<size_t>(i)] && effect_table[i].kind == 38)
                slots.push_back(i);
    }
    EXPECT_EQ(flash_count, 72);
    ASSERT_EQ(slots.size(), 3u);
    // The slots are collected in rising index order, so flashes[n] describes the n-th flame by
    // slot.
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        const Effect& f = effect_table[slots[n]];
        // The slot must lie at or past the start of layer 2, the top particle layer.
        EXPECT_GE(slots[n], effect_layer_start[2]);
        EXPECT_EQ(f.picture_angle, flashes[n].picture);
        EXPECT_EQ(f.scale, flashes[n].scale);
        EXPECT_EQ(f.x, booster.x);
        EXPECT_EQ(f.y, booster.y);
        EXPECT_EQ(f.speed, 0);
        EXPECT_EQ(f.direction, 0);
    }
}

}  // namespace
