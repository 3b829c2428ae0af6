#pragma once

struct EnemyPart;

// A live part against every flying player shot, in slot order over both
// bands: beams cut at parts with their own hit points, other shots by their
// circles, seeking shots offered the part's circles.
void test_part_against_shots(EnemyPart& part);
