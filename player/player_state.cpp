/*
 * Defines the player, run and pilot-face globals; the blink timer starts at 204.
 */
#include "player/player_state.h"

PlayerState player;
RunState run;

short pilot_expression;
short pilot_blink_timer = 204;
short pilot_expression_hold;
