#pragma once

// The 71 sound-effect slots that the asset loaders fill. Each handle is 0
// when empty, -1 when its file was missing or unreadable.
constexpr int se_slot_count = 71;

extern int se_handle[se_slot_count];
extern short se_slot_volume[se_slot_count];   // percent

// Sets the volume of slots first..end-1: the base is 100 when full, else the
// slot's own volume, scaled by the option volume.
void apply_se_volume(int first_slot, int end_slot, bool full);

// Stops (when sounding) and deletes the sounds of slots first..last, writing 0.
void free_se_slots(int first_slot, int last_slot);
