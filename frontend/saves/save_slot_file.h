#pragma once

#include <cstddef>
#include <cstdint>

#include "core/world/player_state.h"

// Save slots: "Option/sav/save%02d.dat", slot 0 the autosave ("AUTO"), 1-60
// the player's. One text line of 118 decimal numbers: the date (year, month,
// day, hour, minute), the difficulty, then both checkpoints, 56 numbers each.

constexpr int save_slot_count = 61;
constexpr int save_slot_numbers = 118;
constexpr int save_slot_text_capacity = 20;

struct SaveSlotEntry {
    uint8_t exists;                          // the slot holds a readable run
    char date_text[save_slot_text_capacity]; // "2024/03/05 07:09"; empty when missing
    char list_text[save_slot_text_capacity]; // "  HARD 4-1"; empty when missing
    int score;                               // checkpoint 1's score; -1 when missing
};
// Entry i describes slot i + the list's first slot (1 in save mode, 0 otherwise).
extern SaveSlotEntry save_slot_list[save_slot_count];

// The date and the run of a slot file, checked field by field.
struct SaveSlotHeader {
    int year, month, day, hour, minute;
    short difficulty;
    short stage_id;     // checkpoint 1's
    int score;          // checkpoint 1's
};

// A slot file's contents after every field passed its check.
struct SaveSlotContents {
    SaveSlotHeader header;
    Checkpoint checkpoint[2];
};
// Parses a slot file's bytes; false when they are not exactly 118 numbers
// separated by blanks and line ends, each within what a run can hold (robot
// ids 0-11, party size 1-3, hit points up to the robot's maximum, a stage the
// game has, a valid date and difficulty).
bool parse_save_slot_bytes(const uint8_t* bytes, size_t size, SaveSlotContents* out);

// Header mode fills *header and changes nothing else. Full mode loads the run:
// difficulty, both checkpoints, the run state from checkpoint 1 and stage_id.
// 0 when the file is missing, unreadable or holds a value out of range; the
// run is then left exactly as it was.
uint8_t read_save_slot(short slot, uint8_t header_only, SaveSlotHeader* header);

// Writes the slot from the current date, difficulty and the two checkpoints,
// replacing the old file only once the new one is complete. False when
// nothing was written: during playback, for a slot outside 0-60, or when the
// file could not be written (the old one is then kept).
bool write_save_slot(short slot);

// Fills save_slot_list: slots 1-60 in save mode, 0-60 otherwise.
void read_save_slot_list(uint8_t save_mode);

// The texts of a list entry, for a save at that date, difficulty and stage.
void format_save_slot_date(const SaveSlotHeader& header, char* out, int capacity);
void format_save_slot_stage(const SaveSlotHeader& header, char* out, int capacity);
