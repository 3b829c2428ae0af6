#pragma once

#include "core/assets/asset_tables.h"

// The file lists of every asset scope, kept as data so that the loaders and
// the placeholder-data generator read the same table: whatever a loader asks
// for, the generator writes.

// One picture file and where its pieces go. count 0 loads the file whole as
// one picture; width and height are then only the size the generator gives it.
struct PictureLoad {
    const char* path;
    short count;
    short columns;
    short rows;
    short width;
    short height;
    PictureTable table;
    short row;
    short column;
};

struct PictureList {
    const PictureLoad* entries;
    int count;
};

struct SoundLoad {
    const char* path;
    short slot;
};

struct SoundList {
    const SoundLoad* entries;
    int count;
};

// Stands in for every slot that holds no real picture.
extern const char* const placeholder_picture;

extern const PictureList common_picture_list;
extern const SoundList common_sound_list;

// set 1 or 2; an empty list for any other set
PictureList standard_set_picture_list(int set);
SoundList standard_set_sound_list(int set);

// The tile sheets of a tile folder (1-6, 8); empty for any other folder.
PictureList area_tile_list(int folder);

// The parts of an area's list, in loading order: the area's own rows, the
// gate, the crumble rows and the tail. Areas 1-8 and 201; ultra picks the
// ULTRA variant of areas 1 and 2. Any other area gets area 7's list.
constexpr int area_list_parts = 4;
void area_picture_lists(int area, bool ultra, PictureList out[area_list_parts]);
SoundList area_sound_list(int area);

// The boss-scope lists of a resolved stage id (story backgrounds excepted).
constexpr int boss_list_parts = 3;
int boss_picture_lists(int stage, PictureList out[boss_list_parts]);   // returns how many parts
SoundList boss_sound_list(int stage);

// Area 7's story backgrounds: a number below 100 names a story picture,
// any other an area-7 enemy picture.
constexpr int story_background_limit = 16;
constexpr int story_background_first_line = 8;
constexpr int story_background_end = 9999;
const char* story_background_path(int number, char* out, int capacity);
extern const char* const story_background_list_path;

// Music tracks the sound code plays (one entry per file, for the generator).
extern const char* const music_files[];
extern const int music_file_count;

// Every picture list, for tools that must cover them all.
int all_picture_lists(PictureList* out, int capacity);
