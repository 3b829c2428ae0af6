#pragma once

// Where the tests find what the build made (the tools, the game, the probe)
// and what the clone holds (the golden files, the scripts). The paths are
// written into one source the build generates, not onto the compile lines:
// a clone in another folder then compiles that one file anew and takes every
// other test object from the compiler cache.
const char* tools_folder();
const char* test_data_cache_folder();
const char* golden_folder();
const char* scripts_folder();
const char* game_program();
const char* test_output_folder();
const char* part_probe_program();
const char* run_test_part_script();
