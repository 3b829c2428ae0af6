#pragma once

#include <cstdint>

// Scene and run state shared by every part of the game.

extern uint8_t keep_running;        // 0 ends the program after the current scene-loop pass
extern short restart_program;       // 1 requested by the title screen, 2 while the outer loop reruns
extern short stage_id;              // 0 = none: back to the title
extern short difficulty;            // 0-4
extern short last_difficulty;       // the title's choice (also known as chosen_difficulty)
extern short replay_mode;           // 0 live and recorded, 1 playback, 2 attract demo, 3 live unrecorded
extern int stage_exit_reason;
extern int leave_stage;
extern uint8_t resuming_run;
extern uint8_t paused;
extern short pause_cursor;
extern int clear_timer;
extern int frame_counter;
extern short fast_forward;
extern short fast_forward_phase;
extern short input_block;
// Frames the game keys stay ignored after the pause menu closes (2, then 1).
// Kept apart from input_block, which the world reads: a replay never pauses,
// so a pause the world could see would play back differently.
extern short pause_resume_block;
extern short fade_alpha;
extern short frame_period_ms;
extern short energy_alarm_level;    // also known as energy_warning
extern short title_resume_cursor;
extern uint8_t data_reset_done;
extern uint8_t stage_finished;      // the clear timer ended the stage
extern uint8_t replay_ended;        // a replay finished its last stage
extern int banner_event;            // slot of the area banner's stage event, -1 none
extern uint8_t pause_locked;
extern uint8_t config_menu_open;    // the title's KEY or PAD CONFIG menu: no screenshots there

extern char difficulty_labels[6][8];
extern char difficulty_names[6][8];
