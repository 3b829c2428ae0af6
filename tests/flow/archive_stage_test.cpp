/*
 * Builds the generated data into a data.DXA archive with only the fonts left loose, then runs the
 * whole program headless under a scripted input that follows the front-end path into stage 1.
 * Seventy frames after the stage starts, the script tallies every picture handle in the enemy,
 * chip, effect and font tables, and every sound handle. It tallies each one as loaded or as
 * asset_none. The counters are file-level globals that the test resets before the run and checks
 * after it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/assets/asset_tables.h"
#include "flow/main_routine.h"
#include "core/world/scene_state.h"
#include "core/sound/sound_slots.h"
#include "platform/kit_inp.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_path.h"
#include "support/game_state.h"
#include "support/generated_data.h"
#include "support/headless.h"
#include "support/temp_folder.h"

namespace {

// What the tables held while stage 1 ran, counted by the input script.
int live_pictures;
int failed_pictures;
int failed_sounds;
bool stage_seen;
FrontEndPath path;

// Both counters only ever grow, so calling this for each row of each table adds up one total.
template <size_t N>
void count_handles(const int (&table)[N])
{
    for (int handle : table) {
        live_pictures += is_loaded_handle(handle);
        failed_pictures += handle == asset_none;
    }
}

void script(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    // Until the path reports it has handed over, the script returns with every key released.
    if (!path.step(frame, keys)) return;
    // Counting happens on one frame only, so each table is tallied once. If stage 1 is not running
    // on that frame, stage_seen stays false.
    if (frame == path.stage_frame + 70 && stage_id == 1) {
        stage_seen = true;
        for (auto& row : enemy_sprites) count_handles(row);
        for (auto& row : chip_sprites) count_handles(row);
        for (auto& row : effect_sprites) count_handles(row);
        count_handles(font_glyphs);
        for (int handle : se_handle) failed_sounds += handle == asset_none;
    }
}

}  // namespace

// A packaged game: every file of data/ comes from data.DXA, with only the
// language fonts loose beside it.
TEST(PackedData, StageOneRunsFromTheArchiveWithTheLooseFolderGone)
{
    reset_game_state();
    sys_shutdown();   // the script counts frames from the start run_program makes
    use_headless_kit();
    TempWorkFolder folder;
    ASSERT_EQ(run_data_generator("--archive '" + folder.path() + "'"), 0);
    ASSERT_TRUE(std::filesystem::exists(folder.path() + "/data.DXA"));
    // Without balance.txt, the game can only find its data files in the archive.
    ASSERT_FALSE(std::filesystem::exists(folder.path() + "/data/balance.txt"));
    ASSERT_TRUE(std::filesystem::exists(folder.path() + "/data/txt/DejaVuSans.ttf"));

    write_new_game_options(folder);
    path = FrontEndPath{};
    live_pictures = failed_pictures = failed_sounds = 0;
    stage_seen = false;
    keep_running = 1;
    test_set_input_script(script);
    // This closes the program after 600 frames, so stage_frame + 70 has to fall within that limit.
    test_close_window_after_frames(600);
    EXPECT_EQ(run_program(), 0);
    // The hooks are cleared so that later tests start without this script or frame limit.
    test_set_input_script(nullptr);
    test_close_window_after_frames(0);

    EXPECT_TRUE(stage_seen);
    EXPECT_GT(live_pictures, 200);
    EXPECT_EQ(failed_pictures, 0);
    EXPECT_EQ(failed_sounds, 0);
}
