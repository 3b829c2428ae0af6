/*
 * Defines the shared scene words with their start values: most start at 0, keep_running at 1, both
 * difficulties at 2, the frame period at 17 ms and banner_event at -1.
 */
#include "core/world/scene_state.h"

uint8_t keep_running = 1;
short restart_program;
short stage_id;
short difficulty = 2;
short last_difficulty = 2;
short replay_mode;
int stage_exit_reason;
int leave_stage;
uint8_t resuming_run;
uint8_t paused;
short pause_cursor;
int clear_timer;
int frame_counter;
short fast_forward;
short fast_forward_phase;
short input_block;
short pause_resume_block;
short fade_alpha;
short frame_period_ms = 17;
short energy_alarm_level;
short title_resume_cursor;
uint8_t data_reset_done;
uint8_t stage_finished;
uint8_t replay_ended;
int banner_event = -1;
uint8_t pause_locked;
uint8_t config_menu_open;

// Labels are right-aligned to six characters; names are unpadded.
char difficulty_labels[6][8] = {"  EASY", "NORMAL", "  HARD", "INSANE", " ULTRA", ""};
char difficulty_names[6][8] = {"EASY", "NORMAL", "HARD", "INSANE", "ULTRA", ""};
