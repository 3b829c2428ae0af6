// The sounds the robot and its items ask for in play, with the common
// sounds loaded and effects on: the item sounds, the carrier's change sound,
// the charge of a change, the jump, the thrust loop and the landing.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/assets/assets.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/world/aux_object.h"
#include "core/world/player_state.h"
#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"
#include "platform/kit_sys.h"
#include "player/items/aux_objects.h"
#include "player/player_damage.h"
#include "player/robots.h"
#include "player/robots/player_sounds.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/player_world.h"

namespace {

class SoundsInPlay : public PlayerWorld {
protected:
    static void SetUpTestSuite()
    {
        use_headless_kit();
        sys_set_window_mode(1);
        ASSERT_EQ(sys_init(), 0);
        gfx_set_screen_mode(896, 504, 32, 60);
    }
    // Also run again inside a test's table loop: what the last set-up loaded
    // is freed first, and the folder to go back to is the first one.
    void SetUp() override
    {
        free_se_slots(0, se_slot_count - 1);
        PlayerWorld::SetUp();
        if (previous_.empty()) previous_ = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        se_volume = 50;
        load_common_sounds();
        stop_all_sounds();
        clear_requests();
    }
    void TearDown() override
    {
        free_se_slots(0, se_slot_count - 1);
        se_volume = 0;
        std::filesystem::current_path(previous_);
        PlayerWorld::TearDown();
    }
    static void clear_requests()
    {
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    static bool playing(int slot) { return snd_is_playing(se_handle[slot]) == 1; }
    std::filesystem::path previous_;
};

// Each item asks for its own sound when picked up (charge 14, repair 12,
// energy field 13); the energy item for none; a carrier asks for the change
// sound (11) on its first update.
TEST_F(SoundsInPlay, EachItemAndTheCarrierAskForTheirSound)
{
    struct Case {
        int kind;
        int slot;   // -1: none of 11-14
    } cases[] = {
        {AUX_OMEGA_CHARGE, se_omega_charge},
        {AUX_REPAIR, se_repair},
        {AUX_ENERGY, -1},
        {AUX_ENERGY_FIELD, se_energy_field},
        {AUX_ARRIVAL, se_change},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetUp();
        run.omega_charges[0][0] = 5;
        run.robot_hp[0] = 100;
        spawn_aux_object(static_cast<short>(c.kind), 0, player.player_x, player.player_y);
        run_player_frames(1);
        for (int slot : {se_change, se_repair, se_energy_field, se_omega_charge})
            EXPECT_EQ(se_request[slot], slot == c.slot ? 1 : 0) << slot;
        TearDown();
    }
}

// A press of CHANGE RIGHT on the ground asks for the charge sound (10).
TEST_F(SoundsInPlay, APressedChangeAsksForTheChargeSound)
{
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(1);
    EXPECT_EQ(se_request[se_charge], 1);
    EXPECT_NE(player.change_hold_counter, 0);
}

// In flight, read before the frame's air time rises: the frame that starts
// at air time 27 asks for the jump sound (3 + sound class), the one that
// starts at 28 starts the thrust (6 + class) looping; the landing asks for
// its sound (9) and the frame after it, below 27 again, stops the thrust.
TEST_F(SoundsInPlay, TheJumpTheThrustLoopAndTheLanding)
{
    int sound_class = robot_sound_class[0];
    int jump = se_jump_first + sound_class, thrust = se_thrust_first + sound_class;
    ASSERT_GT(se_handle[jump], 0);
    ASSERT_GT(se_handle[thrust], 0);
    hold(ACTION_UP, true);
    for (int i = 0; i < 100 && player.air_time < 27; ++i) run_player_frames(1);
    ASSERT_EQ(player.air_time, 27);
    EXPECT_EQ(se_request[jump], 0);
    run_player_frames(1);
    ASSERT_EQ(player.air_time, 28);
    EXPECT_EQ(se_request[jump], 1);
    EXPECT_FALSE(playing(thrust));
    run_player_frames(1);
    EXPECT_TRUE(playing(thrust));
    EXPECT_EQ(se_play_type[thrust], SND_PLAY_LOOP);

    clear_requests();
    hold(ACTION_UP, false);
    hold(ACTION_DOWN, true);
    for (int i = 0; i < 300 && player.air_state != 0; ++i) run_player_frames(1);
    ASSERT_EQ(player.air_state, 0);
    EXPECT_EQ(se_request[se_landing], 1);
    EXPECT_EQ(se_request[jump], 0);
    run_player_frames(1);
    EXPECT_FALSE(playing(thrust));
}

// After the clear's sounds have gone (clear timer 160) the thrust does not
// start; at 159 it still does.
TEST_F(SoundsInPlay, NoThrustStartsOnceTheClearHasSilencedTheStage)
{
    int thrust = se_thrust_first + robot_sound_class[0];
    for (int clear : {159, 160}) {
        SCOPED_TRACE(clear);
        SetUp();
        hold(ACTION_UP, true);
        for (int i = 0; i < 100 && player.air_time < 28; ++i) run_player_frames(1);
        ASSERT_EQ(player.air_time, 28);
        clear_timer = clear;
        run_player_frames(1);
        EXPECT_EQ(playing(thrust), clear == 159);
        clear_timer = 0;
        TearDown();
    }
}

// A carrier's first update stops the robot's thrust loop; during the change
// it does not start again.
TEST_F(SoundsInPlay, ACarrierSilencesTheThrust)
{
    int thrust = se_thrust_first + robot_sound_class[0];
    hold(ACTION_UP, true);
    for (int i = 0; i < 100 && !playing(thrust); ++i) run_player_frames(1);
    ASSERT_TRUE(playing(thrust));
    spawn_aux_object(AUX_ARRIVAL, 0, player.player_x, player.player_y);
    run_player_frames(1);
    EXPECT_FALSE(playing(thrust));
    run_player_frames(1);
    EXPECT_FALSE(playing(thrust));
}


// The robot's destruction silences its thrust and the charge of a change;
// so does letting go of a change before its carrier comes.
TEST_F(SoundsInPlay, ADestructionOrALetGoSilencesTheRobot)
{
    int thrust = se_thrust_first + robot_sound_class[0];
    hold(ACTION_UP, true);
    for (int i = 0; i < 100 && !playing(thrust); ++i) run_player_frames(1);
    ASSERT_TRUE(playing(thrust));
    request_sound(se_charge);
    flush_sound_requests();
    ASSERT_TRUE(playing(se_charge));
    run.robot_hp[0] = 1;
    damage_player(50, 0);
    EXPECT_FALSE(playing(thrust));
    EXPECT_FALSE(playing(se_charge));

    TearDown();
    SetUp();
    hold(ACTION_CHANGE_RIGHT, true);
    run_player_frames(1);
    flush_sound_requests();
    ASSERT_TRUE(playing(se_charge));
    run_player_frames(5);
    EXPECT_TRUE(playing(se_charge));
    hold(ACTION_CHANGE_RIGHT, false);
    run_player_frames(1);
    EXPECT_EQ(player.change_hold_counter, 0);
    EXPECT_FALSE(playing(se_charge));
}


// The thrust waits while the jump sound still plays, and starts once it is
// over.
TEST_F(SoundsInPlay, TheThrustWaitsForTheJumpSoundToEnd)
{
    int sound_class = robot_sound_class[0];
    int jump = se_jump_first + sound_class, thrust = se_thrust_first + sound_class;
    hold(ACTION_UP, true);
    for (int i = 0; i < 100 && player.air_time < 28; ++i) run_player_frames(1);
    ASSERT_EQ(se_request[jump], 1);
    flush_sound_requests();
    ASSERT_TRUE(playing(jump));
    run_player_frames(1);
    EXPECT_FALSE(playing(thrust));
    snd_stop(se_handle[jump]);
    run_player_frames(1);
    EXPECT_TRUE(playing(thrust));
}

}  // namespace
