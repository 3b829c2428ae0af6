#pragma once

// The two projectile pools, each walked one half at a time from its first
// slot up to the half's high-water value, which the walk lowers.
void update_enemy_bullets(int first_slot, short& high_water);       // 0 or 128
void update_heavy_projectiles(int first_slot, short& high_water);   // 0 or 64
