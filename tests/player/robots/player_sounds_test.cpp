// The robot's own sounds end when it stops them: a slot that plays is
// stopped, one that is silent stays silent.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/assets/assets.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "platform/kit_snd.h"
#include "player/robots/player_sounds.h"
#include "support/generated_data.h"
#include "support/headless_kit.h"

namespace {

// Slot under test; SetUp loads the common sounds, and the test reads this slot's handle through
// se_handle.
constexpr int common_slot = se_charge;

class RobotSounds : public HeadlessKit {
protected:
    // The working directory is switched to the generated data folder before load_common_sounds,
    // and TearDown restores it. The volume is set to 50, and the cooldown and request arrays are
    // zeroed so no earlier test's state carries over.
    void SetUp() override
    {
        HeadlessKit::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        saved_volume = se_volume;
        se_volume = 50;
        load_common_sounds();
        stop_all_sounds();
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    void TearDown() override
    {
        // Frees every slot from 0 to se_slot_count - 1, then restores the volume and directory.
        free_se_slots(0, se_slot_count - 1);
        se_volume = saved_volume;
        std::filesystem::current_path(previous);
    }
    std::filesystem::path previous;
    short saved_volume = 0;
};

TEST_F(RobotSounds, StoppingASlotEndsItsSoundAndLeavesASilentOneSilent)
{
    // The slot must start silent, or stopping a silent slot would prove nothing.
    ASSERT_EQ(snd_is_playing(se_handle[common_slot]), 0);
    stop_sound_slot(common_slot);
    EXPECT_EQ(snd_is_playing(se_handle[common_slot]), 0);
    request_sound(common_slot);
    // The request is flushed before the playing check, so the sound starts through the request
    // path.
    flush_sound_requests();
    ASSERT_EQ(snd_is_playing(se_handle[common_slot]), 1);
    stop_sound_slot(common_slot);
    EXPECT_EQ(snd_is_playing(se_handle[common_slot]), 0);
}

}  // namespace
