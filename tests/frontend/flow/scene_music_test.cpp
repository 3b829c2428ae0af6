// Which music each screen puts on as it opens: the title's set 0, the
// conversation's set 1, the selection screens' set 2, the clear music's set
// 11 and the game over's set 12, each from its first slot; a game end and
// a replayed upgrade screen keep the tune that plays, a replayed game over
// stops it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/sound/music.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "platform/testing/test_hooks.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int earlier_set = 5;   // what plays before the screen opens

struct SceneMusic {
    const char* name;
    std::function<void()> open_scene;
    int set_after;
    int slot_after;
};

class ScreenMusic : public FrontEnd, public ::testing::WithParamInterface<SceneMusic> {};

std::string name_of(const ::testing::TestParamInfo<SceneMusic>& info) { return info.param.name; }

uint8_t back_out = 0;

const SceneMusic scenes[] = {
    // the title and the conversation stop their tune as they end
    {"Title", [] { title_screen(); }, 0, -1},
    {"Story",
     [] {
         story_enabled = 1;
         stage_id = 1;
         story_scene(1);
     },
     1, -1},
    {"ModeSelect",
     [] {
         stage_id = 1;
         mode_select_screen();
     },
     2, 0},
    {"Upgrade",
     [] {
         stage_id = 5;
         upgrade_screen();
     },
     2, 0},
    {"UpgradeReplayed",
     [] {
         stage_id = 5;
         replay_mode = 1;
         replay_stream = {2, 1, 9, 1, 0, 0, 0};
         replay_cursor = 3;
         upgrade_screen();
     },
     earlier_set, 0},
    {"Sortie", [] { sortie_screen(1, 1, &back_out); }, 2, 0},
    {"AreaClear",
     [] {
         stage_id = 4;
         area_clear_screen(1);
     },
     11, 0},
    {"GameOver",
     [] {
         stage_id = 6;
         game_over_screen(0, 0);
     },
     12, 0},
    {"GameOverInTheExtraArea",
     [] {
         stage_id = 30;
         game_over_screen(0, 1);
     },
     12, 0},
    {"GameEnd",
     [] {
         stage_id = 25;
         game_over_screen(1, 0);
     },
     earlier_set, 0},
    // a replay's game over only stops the tune
    {"GameOverReplayed",
     [] {
         stage_id = 6;
         replay_mode = 1;
         game_over_screen(0, 0);
     },
     earlier_set, -1},
};

}  // namespace

TEST_P(ScreenMusic, OpensWithItsOwnSetFromItsFirstSlot)
{
    const SceneMusic& c = GetParam();
    open_program();
    ASSERT_NE(music_volume, 0);
    replay_mode = 0;
    run = RunState{};
    run.robot_hp[0] = 100;
    load_music_set(earlier_set);
    play_music_slot(0);
    ASSERT_EQ(music_set, earlier_set);
    use_hands({});
    close_after(5);
    c.open_scene();
    EXPECT_EQ(music_set, c.set_after);
    EXPECT_EQ(music_slot, c.slot_after);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMusic, ::testing::ValuesIn(scenes), name_of);
