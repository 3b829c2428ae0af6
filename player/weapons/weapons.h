#pragma once

// The 24 weapons: robot r fires weapon 2r on SHOT and 2r + 1 on OMEGA WEAPON.

constexpr int weapon_count = 24;

// The robot's firing for one frame; update_player calls it after the terrain
// move and before the body turn.
void fire_player_weapon();

// For a main weapon the frames before it fires again, for an omega weapon
// the frames its activation lasts.
short weapon_cooldown(int weapon);
// From the weapon-arm pivot to the muzzle.
short weapon_barrel_length(int weapon);

// One firing of a main weapon from the muzzle; 1 when it spawned its shots
// (with no free slot or group it spawns nothing and may try next frame).
int fire_main_weapon(int weapon, double muzzle_x, double muzzle_y);
// An omega weapon on a frame of its activation: most act on the first frame
// only, the fan on every sixth.
void fire_omega_weapon(int weapon, double muzzle_x, double muzzle_y);
