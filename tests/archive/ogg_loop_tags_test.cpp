#include <gtest/gtest.h>

#include <cstring>

#include <vorbis/vorbisfile.h>

#include "archive/ogg_loop_tags.h"

TEST(OggLoopTags, TagValuesAreSignedDecimals)
{
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"44100", 44100},   {"  \t12", 12},           {"+7", 7},           {"-5", -5},
        {"12abc", 12},      {"abc", 0},               {"", 0},             {"8589934592", 8589934592LL},
        {"99999999999999999999", INT64_MAX},          {"-99999999999999999999", INT64_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_loop_tag_value(c.text), c.value) << c.text;
}

TEST(OggLoopTags, CommentsGiveTheLoopRegion)
{
    constexpr int64_t none = -1;
    constexpr int64_t total = 441000;
    struct Case {
        const char* what;
        std::vector<std::string_view> comments;
        int64_t total;
        int64_t start, end;
    } cases[] = {
        {"start and length", {"LOOPSTART=44100", "LOOPLENGTH=88200"}, total, 44100, 132300},
        {"length before start", {"LOOPLENGTH=88200", "TITLE=x", "LOOPSTART=44100"}, total, 44100, 132300},
        {"start alone runs to the end", {"LOOPSTART=1000"}, total, 1000, total},
        {"length alone starts at 0", {"LOOPLENGTH=5000"}, total, 0, 5000},
        {"a later start replaces an earlier one", {"LOOPSTART=10", "LOOPSTART=20", "LOOPLENGTH=5"}, total, 20, 25},
        {"lower case is no tag", {"loopstart=1000", "LoopLength=50"}, total, none, none},
        {"no tags", {"ARTIST=someone"}, total, none, none},
        {"length 0 without a start", {"LOOPLENGTH=0"}, total, none, none},
        {"length 0 with a start runs to the end", {"LOOPSTART=7", "LOOPLENGTH=0"}, total, 7, total},
        {"negative start with a length", {"LOOPSTART=-3", "LOOPLENGTH=9"}, total, 0, 9},
        {"negative start alone", {"LOOPSTART=-3"}, total, none, none},
        {"values past 32 bits", {"LOOPSTART=5000000000", "LOOPLENGTH=5000000000"}, 20000000000LL, 5000000000LL,
         10000000000LL},
        {"a length past the end is cut there", {"LOOPSTART=400000", "LOOPLENGTH=100000"}, total, 400000, total},
        {"a start past the end is none", {"LOOPSTART=500000", "LOOPLENGTH=10"}, total, none, none},
        {"a start at the end is none", {"LOOPSTART=441000"}, total, none, none},
        {"an unknown length keeps the tags", {"LOOPSTART=400000", "LOOPLENGTH=100000"}, -1, 400000, 500000},
        {"to the end of an unknown length is none", {"LOOPSTART=400000"}, -1, none, none},
        {"a tag name without its '='", {"LOOPSTART 100"}, total, none, none},
    };
    for (const Case& c : cases) {
        OggLoopRegion r = find_ogg_loop_region(c.comments.data(), static_cast<int>(c.comments.size()), c.total);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_EQ(r.end, c.end) << c.what;
    }
}

TEST(OggLoopTags, TheKitsReaderTakesTheCommentsFromTheStream)
{
    // an opened, unseekable stream as vorbisfile leaves it: comments, no known length
    char start[] = "LOOPSTART=100";
    char length[] = "LOOPLENGTH=50";
    char other[] = "TITLE=stage 1";
    char* texts[] = {other, start, length};
    int lengths[] = {13, 13, 13};
    vorbis_comment comment;
    std::memset(&comment, 0, sizeof comment);
    comment.user_comments = texts;
    comment.comment_lengths = lengths;
    comment.comments = 3;
    OggVorbis_File file;
    std::memset(&file, 0, sizeof file);
    file.ready_state = 2;   // opened
    file.seekable = 0;
    file.links = 1;
    file.vc = &comment;
    int64_t loop_start = -1, loop_length = -1;
    ASSERT_EQ(read_ogg_loop_region(&file, &loop_start, &loop_length), 1);
    EXPECT_EQ(loop_start, 100);
    EXPECT_EQ(loop_length, 50);
    comment.comments = 1;
    EXPECT_EQ(read_ogg_loop_region(&file, &loop_start, &loop_length), 0);
    EXPECT_EQ(read_ogg_loop_region(nullptr, &loop_start, &loop_length), 0);
}
