#pragma once

// Puts every piece of world and run state back to what a fresh test process
// holds: every pool with its high-water marks, the terrain and map grids, the
// camera, the scene, run and player state, the stage words, the sound
// requests and the music's playing state, the input counters, the replay
// stream and the kit's scripted input, and the rand state. What the kit has
// loaded (pictures, sounds, surfaces), the settings (options, balance) and
// the built tables (angles) stay: suites load those once in their set-up.
//
// Fixtures call it first in SetUp so a test passes in any order, and so
// ./test.sh can run each test program shuffled in one process.
void reset_game_state();
