// The area-5 boss's booster (list 1 entry 4, part kind 32 frame 10): on the
// body at (0, -42); once the blade starts a launch, a funnel bit every sixth
// phase from 15 px behind the body's centre and 38 px above it, up and
// backward, the picture set alternating, sound 70, six bits and done.
#include <gtest/gtest.h>

#include <vector>

#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area05/a5_boss_fixture.h"

namespace {

class AreaFiveBossBooster : public AreaFiveBossWorld {
protected:
    void SetUp() override
    {
        AreaFiveBossWorld::SetUp();
        saved_volume_ = se_volume;
        saved_handle_ = se_handle[launch_sound];
        se_volume = 50;
        se_handle[launch_sound] = 1;
    }
    void TearDown() override
    {
        se_volume = saved_volume_;
        se_handle[launch_sound] = saved_handle_;
        se_request[launch_sound] = 0;
        se_cooldown[launch_sound] = 0;
        AreaFiveBossWorld::TearDown();
    }
    static constexpr int launch_sound = 70;

private:
    short saved_volume_ = 0;
    int saved_handle_ = 0;
};

std::vector<Enemy*> live_bits()
{
    std::vector<Enemy*> bits;
    for (Enemy& e : enemy_table)
        if (e.state != enemy_free && e.kind == 33) bits.push_back(&e);
    return bits;
}

struct BoosterCase {
    const char* name;
    short facing;
    short phase, bits, toggle;   // before the frame
    bool launches;
    short phase_after, bits_after, toggle_after;
    short bit_angle;
    double bit_dx;               // from the body's x
};

// Phase 6, 12 ... launch; the sixth bit ends the launch (phase 0); below
// phase 1 the bit count is cleared and nothing else moves.
const BoosterCase booster_cases[] = {
    {"first launch facing 0", 0, 5, 0, 0, true, 6, 1, 1, 896, 15},
    {"first launch facing 255", 255, 5, 0, 0, true, 6, 1, 1, 640, -15},
    {"second bit, first set", 0, 11, 1, 1, true, 12, 2, 0, 896, 15},
    {"off the beat", 0, 6, 1, 1, false, 7, 1, 1, 0, 0},
    {"one before the beat", 255, 10, 1, 1, false, 11, 1, 1, 0, 0},
    {"sixth bit ends it", 255, 35, 5, 1, true, 0, 6, 0, 640, -15},
    {"fifth bit goes on", 0, 29, 4, 0, true, 30, 5, 1, 896, 15},
    {"idle clears the count", 0, 0, 4, 1, false, 0, 0, 1, 0, 0},
};

TEST_F(AreaFiveBossBooster, LaunchesABitOnEverySixthPhaseUntilSix)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = boss_hovering();
    EnemyPart& booster = *part_at(boss, 1, 4);
    ASSERT_EQ(booster.frame, 10);
    for (const BoosterCase& c : booster_cases) {
        SCOPED_TRACE(c.name);
        for (Enemy* bit : live_bits()) reset_enemy(*bit, true);
        se_request[launch_sound] = 0;
        se_cooldown[launch_sound] = 0;
        boss.facing = c.facing;
        boss.angle = 0;
        booster.phase = c.phase;
        booster.interval = c.bits;
        booster.counter = c.toggle;
        booster.countdown = 9;
        update_enemy_part(booster, 0);
        EXPECT_EQ(booster.phase, c.phase_after);
        EXPECT_EQ(booster.interval, c.bits_after);
        EXPECT_EQ(booster.counter, c.toggle_after);
        EXPECT_EQ(booster.facing, c.facing);
        // held at 0 while launching, then the frame's +1
        EXPECT_EQ(booster.countdown, c.phase >= 1 ? 1 : 10);
        double s = boss.scale * boss.depth / 100;
        EXPECT_DOUBLE_EQ(booster.x, boss.x);
        EXPECT_DOUBLE_EQ(booster.y, boss.y - 42 * s);
        std::vector<Enemy*> bits = live_bits();
        EXPECT_EQ(se_request[launch_sound], c.launches ? 1 : 0);
        if (!c.launches) {
            EXPECT_TRUE(bits.empty());
            continue;
        }
        ASSERT_EQ(bits.size(), 1u);
        const Enemy& bit = *bits[0];
        EXPECT_EQ(bit.angle, c.bit_angle);
        EXPECT_EQ(bit.x, boss.x + c.bit_dx);
        EXPECT_EQ(bit.y, boss.y - 38);
        EXPECT_EQ(bit.frame, c.toggle_after * 8);
        EXPECT_EQ(bit.cell_column, -1);
        EXPECT_EQ(bit.cell_row, -1);
        EXPECT_EQ(bit.spawn_value, 0);
        EXPECT_EQ(bit.spawn_flag, 0);
        EXPECT_EQ(bit.slot, 160) << "the first free slot of its band, 160-479";
    }
}

// Its first update, on the boss's first frame, sets it up (radius 32, full
// back brightness, count and toggle 0, no launch); state 3 (the body
// dying) frees it.
TEST_F(AreaFiveBossBooster, StartsClearedAndStateThreeFreesIt)
{
    start_boss_stage(2);
    put_robot(centre_x() - 250, 520);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    EnemyPart& booster = *part_at(boss, 1, 4);
    EXPECT_EQ(booster.state, 2);
    EXPECT_EQ(booster.rough_radius, 32);
    EXPECT_EQ(booster.back_brightness, 255);
    EXPECT_EQ(booster.interval, 0);
    EXPECT_EQ(booster.counter, 0);
    EXPECT_EQ(booster.phase, 0);
    booster.state = 3;
    update_enemy_part(booster, 0);
    EXPECT_EQ(booster.state, 0);
}

}  // namespace
