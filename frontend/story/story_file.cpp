/*
 * Reads story dialogue files for the story screens. It maps a stage to its story number, checks
 * the story list, loads portrait head positions and the file's header, and then reads one page at
 * a time. read_story_head_positions resets the shared story_portraits. open_story_file reads the
 * header and returns the file handle, and read_story_page is called repeatedly on that handle
 * until it reports story_ended or story_malformed. Portrait positions are kept in story_portraits
 * from page to page, so a page only sets where each speaker is heading.
 */
#include "frontend/story/story_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/settings/options.h"
#include "platform/kit_file.h"
#include "platform/kit_file.h"

StoryPortrait story_portraits[story_portrait_count];

namespace {

constexpr int number_line_capacity = 256;
constexpr int off_screen_left = -112;
constexpr int off_screen_right = 560;

// The next decimal number of a line, keeping the rest; false when none is left.
bool take_number(const char** cursor, long* value)
{
    char* end = nullptr;
    long v = std::strtol(*cursor, &end, 10);
    // strtol skips leading whitespace, so repeated calls walk space-separated numbers. When no
    // digits are found the cursor stays where it was.
    if (end == *cursor) return false;
    *cursor = end;
    *value = v;
    return true;
}

void copy_text(char* target, int capacity, const char* source)
{
    // The copy is cut to capacity - 1 characters and always terminated.
    std::snprintf(target, static_cast<size_t>(capacity), "%s", source);
}

}  // namespace

int story_number_of_stage(int stage)
{
    if (stage >= 201) {
        // For example, stage 203 gives 2013 and stage 210 gives 2020.
        int k = stage % 10;
        return 2010 + (k == 0 ? 10 : k);
    }
    int k = stage % 4;
    // For example, stage 7 gives (6 / 4 + 1) * 10 + 3 = 23, and stage 8 gives 24.
    return ((stage - 1) / 4 + 1) * 10 + (k == 0 ? 4 : k);
}

bool story_exists(int number)
{
    // Numbers from 100 up are never found, and that includes every tutorial number from 2011 up.
    if (number >= 100) return false;
    if (number == 83) return true;
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    // kept on purpose: a plain substring test, so 112 in the list also plays story 12
    return std::strstr(story_list_line, text) != nullptr;
}

void read_story_head_positions()
{
    for (StoryPortrait& p : story_portraits) {
        p = StoryPortrait{};
        // Every portrait starts off hidden, with x and target_x at story_not_shown.
        p.x = p.target_x = story_not_shown;
    }
    int file = file_open("data/txt/kaiwa/head_pos.txt");
    if (file == 0) return;
    char line[number_line_capacity];
    // The file's first two lines are skipped.
    file_read_line(file, line, sizeof line);
    file_read_line(file, line, sizeof line);
    for (StoryPortrait& p : story_portraits) {
        if (file_read_line(file, line, sizeof line) < 0) break;
        short unused = 0;
        // The first number is dropped, and fields that fail to parse stay at 0 from the reset.
        std::sscanf(line, "%hd %hd %hd", &unused, &p.head_x, &p.head_y);
    }
    file_close(file);
}

int open_story_file(int number, StoryHeader* header)
{
    char path[160];
    std::snprintf(path, sizeof path, "data/txt_%s/kaiwa/demo%d.txt", current_language().folder_suffix, number);
    int file = file_open(path);
    if (file == 0) return 0;
    char line[number_line_capacity] = {};
    if (file_read_line(file, line, sizeof line) >= 0) {
        // v is seeded with the current header values, so numbers missing from the line keep them.
        short v[6] = {header->name_font_size, header->text_font_size, header->lines_per_page,
                      header->line_pitch,     header->name_x,         header->name_y};
        std::sscanf(line, "%hd %hd %hd %hd %hd %hd", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]);
        *header = {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    // more lines per page than the page has slots would write past them
    if (header->lines_per_page < 0) header->lines_per_page = 0;
    if (header->lines_per_page > story_text_slots) header->lines_per_page = story_text_slots;
    // The line after the header is skipped. The caller gets the open handle, or 0 if the file did
    // not open.
    file_read_line(file, line, sizeof line);
    return file;
}

StoryRead read_story_page(int file, const StoryHeader& header, StoryPage* page, short* background)
{
    char line[number_line_capacity] = {};
    if (file_read_line(file, line, sizeof line) < 0) return story_ended;
    short count = 0;
    // count stays 0 when the line holds only a background.
    if (std::sscanf(line, "%hd %hd", background, &count) < 1) return story_malformed;
    if (*background == story_end_background) return story_ended;
    if (count < 0 || count > story_speaker_max) return story_malformed;

    // There are four lines, one each for percent, portrait, mirrored and expression, with one
    // column per speaker.
    char numbers[4][number_line_capacity] = {};
    const char* cursor[4];
    for (int n = 0; n < 4; ++n) {
        file_read_line(file, numbers[n], number_line_capacity);
        cursor[n] = numbers[n];
    }
    for (int k = 0; k < count; ++k) {
        long percent = 0, portrait = 0, mirrored = 0, expression = 0;
        if (!take_number(&cursor[0], &percent) || !take_number(&cursor[1], &portrait) ||
            !take_number(&cursor[2], &mirrored) || !take_number(&cursor[3], &expression))
            return story_malformed;
        if (portrait < 0 || portrait >= story_portrait_count) return story_malformed;
        if (expression < 0 || expression >= story_expression_count) return story_malformed;
        StoryPortrait& p = story_portraits[portrait];
        p.mirrored = mirrored > 0 ? 1 : 0;
        // For example, 50 percent gives x 224.
        p.target_x = static_cast<short>(percent * 448 / 100);
        // The first page places portraits directly. On later pages a portrait not yet shown starts
        // off screen, on the left if mirrored and on the right otherwise, and a portrait already
        // shown keeps its x.
        if (page->first_page == 1)
            p.x = p.target_x;
        else if (p.x >= story_not_shown)
            p.x = static_cast<short>(p.mirrored ? off_screen_left : off_screen_right);
        p.expression = static_cast<short>(expression);
        page->speakers[k] = static_cast<short>(portrait);
    }
    // Unused speaker slots are set to -1.
    for (int k = count; k < story_speaker_max; ++k) page->speakers[k] = -1;
    page->speaker_count = count;
    page->first_page = 0;

    file_read_line(file, line, sizeof line);
    const char* rest = line;
    long talking = 0;
    // The talking index must name one of this page's speakers. The rest of the line after the
    // number, including any space that follows it, becomes the name.
    if (!take_number(&rest, &talking) || talking < 0 || talking >= count) return story_malformed;
    page->talking = static_cast<short>(talking);
    copy_text(page->name, story_name_capacity, rest);
    // lines_per_page was clamped to story_text_slots in open_story_file, so the loop stays inside
    // page->text.
    for (int i = 0; i < header.lines_per_page; ++i) {
        page->text[i][0] = '\0';
        file_read_line(file, page->text[i], story_text_capacity);
    }
    // The line that closes the page is skipped.
    file_read_line(file, line, sizeof line);
    return story_page_read;
}
