#pragma once

#include "core/assets/asset_lists.h"

// Loads every file of a list into its table entries; a piece written over a
// handle already held deletes the old one first.
void load_picture_list(const PictureList& list);
// Loads every file of a list into its slot.
void load_sound_list(const SoundList& list);
// A scope's shared row of story pictures or the like: one picture into one entry.
void put_picture(int* entry, int handle);
