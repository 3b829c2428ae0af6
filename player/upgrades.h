#pragma once

// The four upgrade tracks bought between areas, levels 0-3 each:
//   0 OMEGA   each level adds omega_charges_per_level to a robot's charges
//   1 SPEED   see speed_upgrade_factor
//   2 ARMOUR  apply_armour
//   3 BOOST   boost_energy_use and boost_energy_regain

constexpr int upgrade_track_count = 4;
constexpr int upgrade_top_level = 3;

// A level of SPEED adds this part of the robot's base speed, scaled by the
// square of the part of its hit points it has left.
constexpr double speed_upgrade_factor = 0.167;

// A hit's damage after the ARMOUR level; hits above the largest robot's hit
// points pass unsoftened.
int apply_armour(int amount, int level);

// Boost energy spent a frame while boosting and regained a frame without,
// by BOOST level; the stage start takes them.
short boost_energy_use(int level);
short boost_energy_regain(int level);
