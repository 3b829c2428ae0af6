#pragma once

#include <cstring>
#include <filesystem>

#include "core/assets/assets.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/opposition_fixture.h"

// The opposition's world run from the generated data folder, with the common
// sounds and one standard set's sounds (1: first, 2: second) loaded and none
// asked for yet, no solid tile but a floor along one row if the fixture
// names one, and the stage the fixture names (0: the world's own).
class SoundedSetWorld : public OppositionTest {
protected:
    explicit SoundedSetWorld(int sound_set, int floor_row = -1, short stage = 0)
        : sound_set_(sound_set), floor_row_(floor_row), stage_(stage)
    {
    }
    static void SetUpTestSuite() { use_headless_kit(); }
    void SetUp() override
    {
        OppositionTest::SetUp();
        if (stage_ != 0) stage_id = stage_;
        std::memset(tile_collision, 0, sizeof tile_collision);
        if (floor_row_ >= 0)
            for (int c = 0; c < map_width; ++c) tile_collision[floor_row_][c] = 1;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(generated_data_folder());
        se_volume = 50;
        load_common_sounds();
        load_standard_enemy_sounds(sound_set_);
        clear_sound_requests();
    }
    void TearDown() override
    {
        free_se_slots(0, se_slot_count - 1);
        std::filesystem::current_path(previous);
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
    static void clear_sound_requests()
    {
        for (short& c : se_cooldown) c = 0;
        for (uint8_t& r : se_request) r = 0;
    }
    std::filesystem::path previous;

private:
    int sound_set_;
    int floor_row_;
    short stage_;
};
