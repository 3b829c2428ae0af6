// The extra boss's director (kind 31 of the extra area's second stage): it
// waits out the stage's opening, raises the warning and the boss music once,
// and sends the boss 320 frames on.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr int director_id = 95;   // kind 31 in the band of slots 160-479
constexpr int boss_kind = 32;     // spawn id 160: kind 32 in the band of slots 480-799
constexpr short extra_boss_stage = 30;
constexpr int warning_event = 2, music_event = 5;

int live_events_of_kind(int kind)
{
    int n = 0;
    for (const StageEvent& s : stage_events)
        if (s.state != 0 && s.kind == kind) ++n;
    return n;
}

int live_bosses()
{
    int n = 0;
    for (const Enemy& e : enemy_table)
        if (e.state != 0 && e.kind == boss_kind && e.slot >= 480 && e.slot < 800) ++n;
    return n;
}

struct DirectorCase {
    const char* name;
    int frame_counter;          // the stage's frame; 240 or less holds the director's timer at 0
    short script_state;         // boss_script_state before: 2 means a warning is already up
    int warned_at;              // the director's state timer on the frame it warns; -1 never
    int boss_at;                // the state timer on the frame the boss comes; -1 never
};

const DirectorCase director_cases[] = {
    {"AfterTheOpening", 241, 0, 1, 321},
    {"WarningAlreadyUp", 241, 2, -1, 321},
    {"DuringTheOpening", 240, 0, -1, -1},
};

class ExtraBossDirector : public OppositionTest, public ::testing::WithParamInterface<DirectorCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = extra_boss_stage;
        for (StageEvent& s : stage_events) s.state = 0;
    }
    void TearDown() override
    {
        boss_script_state = 0;
        frame_counter = 0;
        OppositionTest::TearDown();
    }
};

TEST_P(ExtraBossDirector, WarnsOnceOnItsSecondFrameAndSendsTheBossAfter320)
{
    const DirectorCase& c = GetParam();
    frame_counter = c.frame_counter;
    boss_script_state = c.script_state;
    Enemy& e = *spawn_enemy(director_id, 0, 800, 120, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(live_events_of_kind(warning_event), 0);
    int warned_at = -1, boss_at = -1;
    for (int f = 0; f < 400 && e.state == enemy_live; ++f) {
        int timer = e.state_timer;
        int warnings = live_events_of_kind(warning_event), music = live_events_of_kind(music_event);
        update_enemy(e, 0);
        if (live_events_of_kind(warning_event) > warnings) {
            EXPECT_EQ(warned_at, -1) << "a second warning at state timer " << timer;
            EXPECT_EQ(live_events_of_kind(music_event), music + 1);
            EXPECT_EQ(boss_script_state, 2);
            warned_at = timer;
        }
        if (boss_at < 0 && live_bosses() > 0) boss_at = timer;
    }
    EXPECT_EQ(warned_at, c.warned_at);
    EXPECT_EQ(boss_at, c.boss_at);
    if (c.boss_at >= 0) {
        EXPECT_EQ(e.state, enemy_free);
        EXPECT_EQ(live_bosses(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtraBossDirector, ::testing::ValuesIn(director_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
