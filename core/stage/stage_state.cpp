/*
 * Defines the stage-wide words: the boss script pair and the three tutorial words start at -1, and
 * every other word starts at zero.
 */
#include "core/stage/stage_state.h"

short boss_count;
short stage_clear_state;
short respawn_hold;
short screen_flash;
short boss_script_state = -1;
short boss_script_value = -1;
short boss_gauge_count;
int boss_gauge_value[boss_gauge_slots];
int boss_gauge_max[boss_gauge_slots];
uint8_t staff_roll_running;
int time_out_fade;
uint8_t hud_hidden;

short tutorial_item_latch = -1;
short tutorial_counter = -1;
short tutorial_robot = -1;

double boss_k32_area1_work;
