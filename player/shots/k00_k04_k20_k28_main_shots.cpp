// The plain main shots of robots 0, 1 and 8, and the pairs the drill bomb
// fires up and down.
#include "player/shots/shot_members.h"

namespace {

// Each ShotStart is passed to start_shot on the shot's first state and sets its opening values.
const ShotStart main_shot_start = {7.5, {{6, -6, 0}, {6, 6, 0}}, 64, 60, 64, 16, 1, 17};
const ShotStart spread_shot_start = {6.0, {{4, -4, 0}, {4, 4, 0}}, 36, 60, 64, 16, 1, 25};
const ShotStart twin_shot_start = {6.0, {{3, -3, 0}, {3, 3, 0}}, 45, 60, 64, 24, 1, 23};
const ShotStart drill_bomb_shot_start = {0, {{6, -6, 0}, {6, 6, 0}}, 39, 60, 64, 16, 1, 40};

constexpr double drill_bomb_shot_speed = 6.0;
constexpr double drill_bomb_shot_acceleration = 0.6;

}  // namespace

// State 1 sets the shot up from its start record; every later state is left to run_plain_pattern.
void update_shot_k00_main_shot(short slot)
{
    if (player_shots.state[slot] == 1) start_shot(slot, main_shot_start);
    else run_plain_pattern(slot);
}

void update_shot_k04_main_shot(short slot)
{
    if (player_shots.state[slot] == 1) start_shot(slot, spread_shot_start);
    else run_plain_pattern(slot);
}

void update_shot_k20_main_shot(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        start_shot(slot, twin_shot_start);
        return;
    }
    // its picture and circles stay level whatever way it flies
    if (s.state[slot] == 2) s.angle[slot] = 0;
    run_plain_pattern(slot);
}

// The drill bomb starts at speed 0. On each flying frame its speed steps toward 6.0 by 0.6 (about
// ten frames to full speed), and its velocity is rebuilt along the current angle before the plain
// pattern moves it.
void update_shot_k28_main_shot(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        start_shot(slot, drill_bomb_shot_start);
        return;
    }
    if (s.state[slot] == 2) {
        s.speed[slot] = step_toward(s.speed[slot], drill_bomb_shot_speed, drill_bomb_shot_acceleration);
        set_velocity_along(slot, s.angle[slot]);
    }
    run_plain_pattern(slot);
}
