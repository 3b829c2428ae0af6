#pragma once

#include <string>

// The placeholder data set (data/ and data_noenc/), generated once per build
// of the generator into the build folder and shared by every test process.
// Tests change into the folder (or link or copy from it) to load the game's
// files; they must not change it.
const std::string& generated_data_folder();

// Runs the generator with the given arguments (already quoted as needed);
// returns its exit status, -1 when it could not run.
int run_data_generator(const std::string& arguments);
