#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings/input.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/screens.h"
#include "support/file_bytes.h"
#include "support/front_end_fixture.h"

// The generated attract demo is a run the game recorded on the generated
// data: difficulty 1 from stage 1, the sortie's picks as grid cells (0, 5
// and 6, which hold robots 0, 5 and 8), the stage's seed, then two entries a
// frame and each further stage's seed. Played back as a replay it takes the
// same party, walks the robot right through more than one stage of the first
// area and ends at its last entry.
TEST_F(FrontEnd, TheAttractDemoIsARecordedRunThatPlaysToItsEnd)
{
    open_program();
    std::vector<uint8_t> bytes = read_file_byte_vector("data_noenc/mihon.rpy");
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 5);
    EXPECT_EQ(bytes[4], 6);
    std::vector<uint16_t> entries;
    for (uint8_t b : bytes) entries.push_back(static_cast<uint16_t>(static_cast<int8_t>(b)));

    ASSERT_TRUE(start_replay_playback(entries, 1));
    double first_x = -1, furthest_x = -1;
    bool screens_seen = false;
    short furthest_stage = 0;
    hands().extra = [&](int, unsigned char*, int*) {
        if (selection_screen_open != 0) screens_seen = true;
        furthest_stage = std::max(furthest_stage, stage_id);
        if (stage_id == 1 && frame_counter > 0) {
            if (first_x < 0) first_x = player.player_x;
            furthest_x = std::max(furthest_x, player.player_x);
        }
    };
    use_hands({});
    close_after(60000);
    keep_running = 1;
    run_stages();
    EXPECT_FALSE(screens_seen);   // playback reads the picks without showing the sortie
    EXPECT_EQ(run.party[0], 0);
    EXPECT_EQ(run.party[1], 5);
    EXPECT_EQ(run.party[2], 8);
    EXPECT_EQ(replay_cursor, static_cast<int>(entries.size()));
    EXPECT_GT(furthest_x - first_x, 300.0);
    EXPECT_EQ(stage_id, 0);
    EXPECT_GE(furthest_stage, 2);
    EXPECT_LE(furthest_stage, 5);   // an attract demo ends with the first area
    replay_mode = 0;
}
