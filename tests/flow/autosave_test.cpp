// Which stage starts the run loop writes to the autosave slot, and that a run
// left before its stage starts (the RESET key in the story or the mode
// select, which leaves no stage to start) writes none.
#include <gtest/gtest.h>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "flow/main_routine.h"
#include "frontend/saves/save_slot_file.h"
#include "player/robots.h"
#include "support/front_end_fixture.h"

namespace {

class RunLoop : public FrontEnd {};

constexpr short old_autosave = 10;   // the stage the slot held before: another run's

struct AutosaveCase {
    const char* what;
    short stage;             // the stage the run loop is about to start
    uint8_t story;           // conversations on
    uint8_t resuming;        // entered by a restart or a loaded save
    bool reset_key;          // RESET held from frame 20; otherwise the window is already closed
    short snapshot_after;    // the stage-start snapshot's stage in memory afterwards
    short autosave_after;    // checkpoint 1's stage in slot 0 afterwards
};

}  // namespace

// By hand: a stage start that is not resumed and not the ending stage 25
// takes its snapshots, and those of areas 1-6 (stages 1-24) write the
// autosave with the stage's start; the extra area (29) and the tutorial
// (201) write none. The RESET key in the story (stages 1 and 5 have one) or
// in the mode select (stage 1) sends the run back to the title with no stage
// left to start, and the slot keeps what it had. A window already closed
// when the first scene opens ends the program but leaves the stage as it
// was, so its start is still taken.
TEST_F(RunLoop, AutosavesOnlyAStageThatIsStillToStart)
{
    const AutosaveCase cases[] = {
        {"the first stage's story left by the RESET key", 1, 1, 0, true, old_autosave, old_autosave},
        {"the first stage's mode select left by the RESET key", 1, 0, 0, true, old_autosave, old_autosave},
        {"story between areas left by the RESET key", 5, 1, 0, true, old_autosave, old_autosave},
        {"first stage", 1, 0, 0, false, 1, 1},
        {"first stage of area 2", 5, 1, 0, false, 5, 5},
        {"second stage of area 2", 6, 0, 0, false, 6, 6},
        {"last stage of area 6", 24, 0, 0, false, 24, 24},
        {"a restarted stage", 6, 0, 1, false, old_autosave, old_autosave},
        {"the ending stage", 25, 0, 0, false, old_autosave, old_autosave},
        {"the extra area", 29, 0, 0, false, 29, old_autosave},
        {"the tutorial", 201, 0, 0, false, 201, old_autosave},
    };
    for (const AutosaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // a closed window stays closed for the program's life: each case starts it anew
        open_program();
        replay_mode = 0;
        difficulty = 2;
        RunState before = running_run();
        checkpoints[0] = {9, before};
        checkpoints[1] = {old_autosave, before};
        ASSERT_TRUE(write_save_slot(0));

        run = before;
        stage_id = c.stage;
        resuming_run = c.resuming;
        leave_stage = 0;
        keep_running = 1;
        analog_control = 0;
        story_enabled = c.story;
        int reset_key = key_config[BIND_RESET];
        bool by_key = c.reset_key;
        hands().extra = [by_key, reset_key](int f, unsigned char* keys, int*) {
            if (by_key && f >= 20) keys[reset_key] = 1;
        };
        use_hands({});
        if (c.reset_key) {
            close_after(3000);   // a screen that never ends fails instead of hanging
        } else {
            present_frame();     // the title's last frame: the kit closes at a count above 0 only
            close_after(0);
        }

        run_stages();

        EXPECT_EQ(keep_running, c.reset_key ? 1 : 0);
        EXPECT_EQ(stage_id, c.reset_key ? 0 : c.stage);
        EXPECT_EQ(checkpoints[1].stage_id, c.snapshot_after);
        SaveSlotHeader header = {};
        EXPECT_EQ(read_save_slot(0, 1, &header), 1);
        EXPECT_EQ(header.stage_id, c.autosave_after);
        EXPECT_EQ(read_save_slot(0, 0, nullptr), 1);
        close_program();
    }
}
