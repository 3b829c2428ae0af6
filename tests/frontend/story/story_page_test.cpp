// One page of a conversation read field by field: where each speaker
// stands, which way it faces, where a newcomer enters from, and which
// pages are refused before they could write past the portrait tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/story/story_file.h"
#include "platform/kit_file.h"
#include "support/front_end_fixture.h"

namespace {

struct Speaker {
    int portrait;
    int x, target_x;
    int mirrored;
    int expression;
};

struct PageCase {
    const char* name;
    const char* body;   // one page after the header and its unused line
    int first_page;      // the page's first-page flag before the read
    StoryRead read;
    int talking;
    const char* speaker_name;
    std::vector<Speaker> speakers;
    int prior_x = story_not_shown;   // every portrait's x before the read
};

// A page with the two header lines the format puts before it, lines ended as the game's files end them.
std::string story_text(const char* body)
{
    std::string text = std::string("16 16 2 16 35 15\n#\n") + body, crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return crlf;
}

}  // namespace

// x = percentage x 448 / 100, truncated; a value above 0 mirrors; on the
// first page a speaker stands at its place at once, on a later page one
// never shown before starts off-screen (-112 mirrored, else 560).
TEST_F(FrontEnd, AStoryPageSetsEachSpeakersPlaceFacingAndExpression)
{
    const PageCase cases[] = {
        {"FirstPage", "3 2\n50 25\n0 9\n0 1\n15 0\n1 ALICE\na\nb\n#\n", 1, story_page_read, 1, " ALICE",
         {{0, 224, 224, 0, 15}, {9, 112, 112, 1, 0}}},
        {"LaterPageEntersFromItsSide", "3 2\n100 1\n4 5\n2 0\n3 7\n0 BOB\na\nb\n#\n", 0, story_page_read, 0, " BOB",
         {{4, -112, 448, 1, 3}, {5, 560, 4, 0, 7}}},
        {"LaterPageKeepsAShownSpeakersPlace", "3 2\n100 1\n4 5\n2 0\n3 7\n0 BOB\na\nb\n#\n", 0, story_page_read, 0,
         " BOB", {{4, 9998, 448, 1, 3}, {5, 9998, 4, 0, 7}}, 9998},
        {"NegativeMirrorFacesRight", "0 1\n33\n8\n-1\n1\n0 C\na\nb\n#\n", 1, story_page_read, 0, " C",
         {{8, 147, 147, 0, 1}}},
        {"EightSpeakers", "1 8\n0 1 2 3 4 5 6 7\n0 1 2 3 4 5 6 7\n0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0\n7 X\na\nb\n#\n",
         1, story_page_read, 7, " X",
         {{0, 0, 0, 0, 0}, {1, 4, 4, 0, 0}, {2, 8, 8, 0, 0}, {3, 13, 13, 0, 0}, {4, 17, 17, 0, 0},
          {5, 22, 22, 0, 0}, {6, 26, 26, 0, 0}, {7, 31, 31, 0, 0}}},
        {"NoSpeakerIsMalformed", "3 0\n\n\n\n\n0 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"NegativeCountIsMalformed", "3 -1\n\n\n\n\n0 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"PortraitTenIsMalformed", "3 1\n50\n10\n0\n0\n0 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"NegativePortraitIsMalformed", "3 1\n50\n-1\n0\n0\n0 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"NegativeExpressionIsMalformed", "3 1\n50\n2\n0\n-1\n0 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"NegativeTalkerIsMalformed", "3 1\n50\n2\n0\n0\n-1 X\na\nb\n#\n", 1, story_malformed, 0, "", {}},
        {"BackgroundNinetyNineEnds", "99 1\n50\n2\n0\n0\n0 X\na\nb\n#\n", 1, story_ended, 0, "", {}},
        {"BackgroundNinetyEightIsAPage", "98 1\n50\n2\n0\n0\n0 X\na\nb\n#\n", 1, story_page_read, 0, " X",
         {{2, 224, 224, 0, 0}}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("page.txt", story_text(c.body));
        for (StoryPortrait& p : story_portraits) p = StoryPortrait{0, 0, static_cast<short>(c.prior_x), story_not_shown, 0, 0};
        int file = file_open("page.txt");
        ASSERT_NE(file, 0);
        char line[256];
        file_read_line(file, line, sizeof line);
        file_read_line(file, line, sizeof line);
        StoryHeader header;
        StoryPage page;
        page.first_page = static_cast<uint8_t>(c.first_page);
        short background = -1;
        StoryRead read = read_story_page(file, header, &page, &background);
        file_close(file);
        ASSERT_EQ(read, c.read);
        if (read != story_page_read) continue;
        EXPECT_EQ(background, std::atoi(c.body));
        EXPECT_EQ(page.first_page, 0);
        EXPECT_EQ(page.talking, c.talking);
        EXPECT_STREQ(page.name, c.speaker_name);
        EXPECT_STREQ(page.text[0], "a");
        EXPECT_STREQ(page.text[1], "b");
        ASSERT_EQ(page.speaker_count, static_cast<short>(c.speakers.size()));
        for (int k = 0; k < story_speaker_max; ++k) {
            SCOPED_TRACE(k);
            if (k >= static_cast<int>(c.speakers.size())) {
                EXPECT_EQ(page.speakers[k], -1);
                continue;
            }
            const Speaker& s = c.speakers[static_cast<size_t>(k)];
            EXPECT_EQ(page.speakers[k], s.portrait);
            const StoryPortrait& p = story_portraits[s.portrait];
            EXPECT_EQ(p.x, s.x);
            EXPECT_EQ(p.target_x, s.target_x);
            EXPECT_EQ(p.mirrored, s.mirrored);
            EXPECT_EQ(p.expression, s.expression);
        }
    }
}
