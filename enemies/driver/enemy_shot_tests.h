#pragma once

struct Enemy;

// The live enemy against every flying player shot, in slot order over both
// bands: beams cut at the enemy, other shots by their circles, with the
// damage, the hit flash, the end of the shot and the burn.
void test_enemy_against_shots(Enemy& enemy);
// The points a seeking shot that did not hit the enemy may take.
void offer_enemy_seek_points(const Enemy& enemy, short shot);
