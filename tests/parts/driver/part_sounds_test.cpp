// The sounds parts ask for: the boss glow's as it starts to light up (from a
// blend of 0 only), the bubble's as it bursts, the flyer eye's as it calls
// its owner's charge.
#include <gtest/gtest.h>

#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_slots.h"
#include "core/sound/sound_ids.h"
#include "core/world/player_state.h"
#include "parts/driver/part_dispatch.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

// Fixture for the sound tests: the three effect slots are primed before each test and cleared
// after it, so a request a part makes shows up as se_request 1.
class PartSounds : public PartRulesTest {
protected:
    // Saves the global effect volume and sets it to 50, then gives each effect a nonzero handle
    // with no pending request or cooldown, after the base world is set up.
    void SetUp() override
    {
        PartRulesTest::SetUp();
        saved_volume_ = se_volume;
        se_volume = 50;
        for (int s : sounds) {
            se_handle[s] = 1;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    // Clears the three slots before the volume is restored and the base world torn down, so no
    // handle or request leaks into the next test.
    void TearDown() override
    {
        for (int s : sounds) {
            se_handle[s] = 0;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
        se_volume = saved_volume_;
        PartRulesTest::TearDown();
    }
    static constexpr int sounds[3] = {se_boss_stage_first, se_area_bubble, se_flyer_charge};
    // Spawns a part of the given kind and frame on the owner and makes it the owner's only list-1
    // part; the reference points into enemy_part_table at the spawned slot.
    static EnemyPart& part_on(Enemy& owner, int kind, int frame = 0)
    {
        int slot = spawn_enemy_part(0, kind, 0, 0, 0, &owner, nullptr, frame);
        owner.part_list_1[0] = static_cast<short>(slot);
        owner.part_count_1 = 1;
        return enemy_part_table[slot];
    }

private:
    short saved_volume_ = 0;
};

TEST_F(PartSounds, TheBossGlowSoundsOnlyAsItLightsFromNothing)
{
    struct Case {
        short owner_phase;
        short blend;
        int heard;
    } cases[] = {{100, 0, 1}, {100, 16, 0}, {99, 0, 0}, {150, 0, 1}};
    for (const Case& c : cases) {
        // Each case clears the request and cooldown left by the one before, since the same effect
        // is reused.
        se_request[se_boss_stage_first] = 0;
        se_cooldown[se_boss_stage_first] = 0;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = part_on(owner, 9);
        // The first update runs before the case's phase and blend are set, so only the second
        // update's request is measured.
        update_part_boss_glow(p);
        owner.phase = c.owner_phase;
        p.blend_value = c.blend;
        update_part_boss_glow(p);
        EXPECT_EQ(se_request[se_boss_stage_first], c.heard) << c.owner_phase << " " << c.blend;
        reset_enemy_part(p);
    }
}

TEST_F(PartSounds, TheBubbleSoundsAsItBursts)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& p = part_on(owner, 9);
    // The first update only starts the bubble; the owner's phase is set to 10 before the next two
    // updates.
    update_part_bubble(p);
    owner.phase = 10;
    update_part_bubble(p);   // state 3 now, not yet burst
    EXPECT_EQ(se_request[se_area_bubble], 0);
    update_part_bubble(p);
    EXPECT_EQ(se_request[se_area_bubble], 1);
}

TEST_F(PartSounds, TheFlyerEyeSoundsAsItCallsTheCharge)
{
    struct Case {
        int destroyed_timer;
        int heard;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        se_request[se_flyer_charge] = 0;
        se_cooldown[se_flyer_charge] = 0;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.appear_phase = 0;
        EnemyPart& eye = part_on(owner, 8);
        hold_first_update(eye, update_part_k08_std2);
        // hold_first_update leaves the countdown at 0, so it is set to the interval to reach the
        // trigger on the next update.
        eye.countdown = eye.interval;
        player.destroyed_timer = static_cast<short>(c.destroyed_timer);
        update_part_k08_std2(eye);
        // The timer is cleared right after the update so later cases and tests see the robot live.
        player.destroyed_timer = 0;
        EXPECT_EQ(se_request[se_flyer_charge], c.heard) << c.destroyed_timer;
        reset_enemy_part(eye);
    }
}

}  // namespace
