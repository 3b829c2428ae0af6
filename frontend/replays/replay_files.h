#pragma once

#include <cstdint>

// Replay files: "replay/<difficulty or EXTRA>-<score, 9 digits>pts.rpy", one
// byte per entry of the replay stream, no header.

constexpr int replay_list_capacity = 1000;
constexpr int replay_text_capacity = 32;
constexpr int replay_name_min = 4;
constexpr int replay_name_max = 28;

// What list_replay_files found, in the folder search's order.
extern char replay_names[replay_list_capacity][replay_text_capacity];
extern char replay_dates[replay_list_capacity][replay_text_capacity];   // "(2024/03/05 07:09:11)"

// The file name a run with that end would be saved under.
void format_replay_file_name(uint8_t extra, short difficulty_index, int score, char* out, int capacity);

// Writes the first replay_cursor entries of the stream (their low bytes),
// replacing a file of the same name only once the new one is complete; the
// folder is made on the first write. False when nothing was written.
bool save_replay_file(uint8_t extra);

// Lists "replay/*.rpy" (names of 4-28 characters, at most 1000) into
// replay_names and replay_dates; returns the count.
int list_replay_files();

// Reads replay/<name> into the replay stream and starts its playback. False,
// with nothing changed, when the file cannot be read or its header is out of
// range; entries past the header are checked as playback reads them.
bool load_replay_file(const char* name);
