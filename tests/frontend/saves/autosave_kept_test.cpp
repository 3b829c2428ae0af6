// A player who leaves a run from the story or the selection screens before
// its stage starts keeps a loadable autosave: the run the file held before,
// or the start of the stage that was being entered.
#include <gtest/gtest.h>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "frontend/saves/save_slot_file.h"
#include "player/robots.h"
#include "support/front_end_fixture.h"

namespace {

// closed_before: the window is already closed when the scene presents its
// first frame, so the scene ends before it begins and leaves the stage alone.
enum class Leave { by_key, window_closed, closed_before };

struct LeaveCase {
    const char* where;
    short stage;          // the stage the run loop is about to start
    uint8_t story;        // conversations on
    bool new_game;        // the title has just started a run; otherwise one is going on
    Leave how;
    int at_frame;         // frames after the run loop starts
    short autosave_before;
    short autosave_after; // checkpoint 1's stage in slot 0 afterwards
};

}  // namespace

TEST_F(FrontEnd, LeavingBeforeAStageStartsKeepsALoadableAutosave)
{
    // Stories 11 (stage 1) and 21 (stage 5) are in the generated list; the
    // mode select shows at stages 1 and 201, the upgrade screen at stage 9.
    // The autosave on disk is either an old run at stage 10 (for a new game)
    // or this run's stage 4 start (the stage before the area ends).
    const LeaveCase cases[] = {
        {"story page of a new game, by the key", 1, 1, true, Leave::by_key, 20, 10, 10},
        {"story page of a new game, window closed", 1, 1, true, Leave::window_closed, 20, 10, 10},
        {"mode select of a new game, by the key", 1, 0, true, Leave::by_key, 20, 10, 10},
        {"mode select of a new game, window closed", 1, 0, true, Leave::window_closed, 20, 10, 10},
        {"story between areas, by the key", 5, 1, false, Leave::by_key, 20, 4, 4},
        {"story between areas, window closed", 5, 1, false, Leave::window_closed, 20, 4, 4},
        {"tutorial's mode select, by the key", 201, 1, true, Leave::by_key, 20, 10, 10},
        {"tutorial's mode select, window closed", 201, 1, true, Leave::window_closed, 20, 10, 10},
        // past the autosave: the file holds the start of the stage being entered
        {"upgrade screen of area 3, by the key", 9, 0, false, Leave::by_key, 20, 8, 9},
        // the stage is still the one being entered: its start is a save that loads
        {"story between areas, closed before its first frame", 5, 1, false, Leave::closed_before, 0, 4, 5},
        {"mode select of a new game, closed before its first frame", 1, 0, true, Leave::closed_before, 0, 10, 1},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.where);
        // a closed window stays closed for the program's life: each case starts it anew
        open_program();
        replay_mode = 0;
        difficulty = 2;
        RunState before = running_run();
        checkpoints[0] = {static_cast<short>(c.autosave_before - (c.autosave_before - 1) % 4), before};
        checkpoints[1] = {c.autosave_before, before};
        ASSERT_TRUE(write_save_slot(0));

        // as the title leaves the run for the run loop
        if (c.new_game) {
            reset_run_state(1);
        } else {
            run = before;
            run.upgrade_level[0] = 1;   // area 3's screen has a point to give and a track to raise
        }
        stage_id = c.stage;
        resuming_run = 0;
        leave_stage = 0;
        keep_running = 1;
        analog_control = 0;
        story_enabled = c.story;
        int reset_key = key_config[BIND_RESET];
        Leave how = c.how;
        int at = c.at_frame;
        hands().extra = [how, at, reset_key](int f, unsigned char* keys, int*) {
            if (how == Leave::by_key && f >= at) keys[reset_key] = 1;
        };
        use_hands({});
        if (c.how == Leave::window_closed) close_after(c.at_frame + 1);
        else if (c.how == Leave::closed_before) {
            present_frame();   // the title's last frame: the kit closes at a count above 0 only
            close_after(0);
        }
        else close_after(3000);   // a screen that never ends fails instead of hanging

        run_stages();

        EXPECT_EQ(keep_running, c.how == Leave::by_key ? 1 : 0);
        if (c.how == Leave::closed_before) EXPECT_EQ(stage_id, c.stage);
        else EXPECT_EQ(stage_id, 0);
        SaveSlotHeader header = {};
        EXPECT_EQ(read_save_slot(0, 1, &header), 1);
        EXPECT_EQ(header.stage_id, c.autosave_after);
        EXPECT_EQ(read_save_slot(0, 0, nullptr), 1);
        close_program();
    }
}
