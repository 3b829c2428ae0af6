#pragma once

// The kept runs the tests keep, in the clone. The path is written into one
// source the build generates, not onto the compile lines, so a clone in
// another folder takes every other object from the compiler cache.
const char* kept_replays_folder();
