// The conversations of the generated data set, read as the story scene
// reads them: each names the area it opens, its pilots are the ones the
// sortie names for their robots, and every name and line fits the plate
// and the text box of the story frame.
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "frontend/sortie/screen_texts.h"
#include "frontend/story/story_file.h"
#include "platform/kit_file.h"
#include "platform/kit_font.h"
#include "support/front_end_fixture.h"

namespace {

constexpr int language_count = 2;   // the generated set's English and Japanese

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string trimmed(const std::string& text)
{
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The pilot of each pair, as the sortie's cell 2k names it after its label.
std::vector<std::string> sortie_pilots()
{
    read_screen_texts("introduction.txt", 12, true);
    std::vector<std::string> pilots;
    for (int pair = 0; pair < 6; ++pair) {
        std::string line = screen_texts.lines[2 * pair][1];
        for (const char* label : {"Pilot: ", "パイロット："})
            if (line.rfind(label, 0) == 0) line = line.substr(std::string(label).size());
        pilots.push_back(line);
    }
    return pilots;
}

}  // namespace

// Stories 11-61 open areas 1-6 (their first stage), 81 the extra area and
// 83 follows its last stage. Page 1 names the area. Page p's speakers are
// portraits (number / 10 % 6), then 6 + number % 4 on page 2, then
// (number / 10 % 6 + 3) % 6 on page 3; portraits 0-5 are the pilots of
// pairs 0-5. The frame's name plate spans x 24-183 and the name stands
// from x 35; its text box spans x 16-439 with the lines from x 45 and y
// 200, 16 apart in the 16-point font, above the key hint's plate at y 240:
// a line keeps 29 from the box's right edge as from its left.
TEST_F(FrontEnd, EachConversationOpensItsAreaAndFitsTheFrame)
{
    struct Story {
        int number;
        const char* area;
        int speakers[3];
    };
    const Story stories[] = {
        {11, "VERDANT", {1, 9, 4}}, {21, "CINDER", {2, 7, 5}}, {31, "DUNE", {3, 9, 0}},
        {41, "TEMPEST", {4, 7, 1}}, {51, "FOUNDRY", {5, 9, 2}}, {61, "ABYSS", {0, 7, 3}},
        {81, "EXTRA", {2, 7, 5}},   {83, "EXTRA", {2, 9, 5}},
    };
    open_program();
    for (int language = 0; language < language_count; ++language) {
        language_index = static_cast<short>(language);
        load_language_font();
        const std::vector<std::string> pilots = sortie_pilots();
        for (const Story& story : stories) {
            SCOPED_TRACE("language " + std::to_string(language) + ", story " + std::to_string(story.number));
            StoryHeader header;
            int file = open_story_file(story.number, &header);
            ASSERT_NE(file, 0);
            ASSERT_EQ(header.lines_per_page, 2);
            StoryPage page;
            short background = -1;
            int pages = 0;
            while (read_story_page(file, header, &page, &background) == story_page_read) {
                ASSERT_LT(pages, 3);
                const int portrait = page.speakers[page.talking];
                EXPECT_EQ(portrait, story.speakers[pages]);
                const std::string name = trimmed(page.name);
                EXPECT_FALSE(name.empty());
                EXPECT_FALSE(holds(name, "PILOT"));
                if (portrait < 6) {
                    EXPECT_EQ(name, pilots[static_cast<size_t>(portrait)]);
                }
                font_set_size(header.name_font_size);
                EXPECT_LE(header.name_x + font_get_text_width(page.name), 184 - 11) << page.name;
                font_set_size(header.text_font_size);
                std::string text;
                for (int i = 0; i < header.lines_per_page; ++i) {
                    EXPECT_GT(std::string(page.text[i]).size(), 0u) << "line " << i;
                    EXPECT_LE(45 + font_get_text_width(page.text[i]), 440 - 29) << page.text[i];
                    text += page.text[i];
                }
                EXPECT_LE(200 + (header.lines_per_page - 1) * header.line_pitch + header.text_font_size, 240);
                if (pages == 0) {
                    EXPECT_TRUE(holds(text, story.area)) << text;
                }
                ++pages;
            }
            file_close(file);
            EXPECT_EQ(pages, 3);
            font_set_size(base_font_size);
        }
    }
    language_index = 0;
    load_language_font();
}
