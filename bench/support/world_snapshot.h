#pragma once

// The world's tables as one frame leaves them: the busy-frame benchmarks take
// it once and put it back before every timed frame, so each frame does the
// same work. Enemies, parts, bullets, projectiles and particles with their
// high-water marks, the robot's shots and aux objects, the player and run
// records, the view's scroll and shake, the boss script words and the rand
// state.
void take_world_snapshot();
void restore_world_snapshot();
