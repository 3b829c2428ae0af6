#pragma once

// The files the game itself writes: save slots in Option/sav, replays in
// replay, screenshots in ScreenShots and the option and hi-score files in
// Option, each known by its name's pattern.

enum GameFolder { folder_saves, folder_replays, folder_screenshots, folder_options, game_folder_count };

extern const char* const game_folder_names[game_folder_count];

// Whether a file name in that folder is one the game writes.
bool is_game_file(GameFolder folder, const char* name);

// Deletes the files the game writes in one of its folders and nothing else
// (no other file, no sub-folder): the folder is resolved against the game's
// own working folder, the names are collected before anything is deleted,
// and neither a linked folder nor a linked file is followed (or deleted).
// Returns the number deleted.
int delete_files_in_folder(GameFolder folder);
