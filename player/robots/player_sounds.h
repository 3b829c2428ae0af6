#pragma once

// The sound-effect slots the robot and its items use.
constexpr int se_jump_first = 3;      // + robot_sound_class
constexpr int se_thrust_first = 6;    // + robot_sound_class, looped
constexpr int se_landing = 9;
constexpr int se_charge = 10;         // a robot change being held
constexpr int se_change = 11;
constexpr int se_repair = 12;
constexpr int se_energy_field = 13;
constexpr int se_omega_charge = 14;
constexpr int se_damage = 15;

// Stops the effect of a slot when it is loaded and sounding (only while
// effects are on).
void stop_sound_slot(int slot);
