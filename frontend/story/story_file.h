#pragma once

#include <cstdint>

// A story conversation's file and the page state read from it. Every
// number read from the file is checked against its table before use: a
// file that names more speakers, portraits or expressions than there are
// ends the conversation rather than reading or drawing out of range.

constexpr int story_portrait_count = 10;
constexpr int story_expression_count = 16;
constexpr int story_speaker_max = 8;
constexpr int story_text_slots = 5;
constexpr int story_text_capacity = 256;   // 255 characters and the terminator
constexpr int story_name_capacity = 128;
constexpr int story_end_background = 99;
constexpr short story_not_shown = 9999;     // a portrait's x before it was ever shown

struct StoryPortrait {
    short head_x, head_y;    // where the face sits on the portrait
    short x, target_x;
    uint8_t mirrored;
    short expression;
};

struct StoryHeader {
    short name_font_size = 16;
    short text_font_size = 16;
    short lines_per_page = 2;
    short line_pitch = 16;
    short name_x = 35;
    short name_y = 15;
};

struct StoryPage {
    short background = -1;
    short speaker_count = 0;
    short speakers[story_speaker_max];   // portrait numbers in the page's order
    short talking = 0;                   // index into speakers
    char name[story_name_capacity];
    char text[story_text_slots][story_text_capacity];
    uint8_t first_page = 1;
};

extern StoryPortrait story_portraits[story_portrait_count];

// Portraits stand centred on this row.
constexpr int story_portrait_y = 193;
// The centre of a portrait's face: its head offsets from the portrait's
// centre, the x offset turned round with a mirrored portrait.
void story_face_centre(const StoryPortrait& p, int* x, int* y);

// Story number of a stage id; whether that number has a conversation.
int story_number_of_stage(int stage);
bool story_exists(int number);

// data/txt/kaiwa/head_pos.txt into the portraits, every one reset.
void read_story_head_positions();
// Opens the conversation of the current language; 0 when it is missing.
// Reads the header and the line after it.
int open_story_file(int number, StoryHeader* header);

enum StoryRead { story_page_read, story_ended, story_malformed };
// Reads the next page; the previous background number stays in
// page->background until the caller has compared it.
StoryRead read_story_page(int file, const StoryHeader& header, StoryPage* page, short* background);
