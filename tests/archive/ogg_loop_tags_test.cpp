/*
 * Checks how the Ogg Vorbis loop tags LOOPSTART and LOOPLENGTH become a loop region. It covers the
 * parsing of a tag value, the choice of region against a stream's total sample count, and the two
 * readers that take comments either from Ogg bytes or from counted comment texts.
 * find_ogg_loop_region returns a start and an end, with -1 for none. The readers return the start
 * and length through pointers and answer 1 when a loop is found, 0 when none is, and -1 when the
 * bytes are not Ogg Vorbis. Test streams hold 4410 silent mono samples at 44100 Hz, written to a
 * temporary file and read back as bytes. A seekable open learns the total of 4410 and cuts the
 * region at it; an unseekable open reports a total of -1 and keeps the length the tags give.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "archive/ogg_loop_tags.h"
#include "platform/testing/test_hooks.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

// The cases expect leading blanks and tabs to be skipped, then an optional sign, then digits up to
// the first non-digit. No digits at all gives 0, so "abc" and "" both give 0. A value too large
// for 64 bits saturates at INT64_MAX or INT64_MIN instead of wrapping.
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
    // Streaming the text into the failure message names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(parse_loop_tag_value(c.text), c.value) << c.text;
}

TEST(OggLoopTags, CommentsGiveTheLoopRegion)
{
    constexpr int64_t none = -1;
    // The stream length in samples that most cases measure the region against.
    constexpr int64_t total = 441000;
    struct Case {
        const char* what;
        std::vector<std::string_view> comments;
        // A negative total means the stream's length is unknown: nothing is cut, and a start with
        // no length has no end to run to.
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
        {"a start of 0 alone runs to the end", {"LOOPSTART=0"}, total, 0, total},
        {"a start of 0 with a length", {"LOOPSTART=0", "LOOPLENGTH=3"}, total, 0, 3},
        {"a length of 1", {"LOOPSTART=7", "LOOPLENGTH=1"}, total, 7, 8},
        {"a length of 1 alone", {"LOOPLENGTH=1"}, total, 0, 1},
        {"a start one before the end", {"LOOPSTART=440999"}, total, 440999, total},
        {"an end at the end", {"LOOPSTART=440000", "LOOPLENGTH=1000"}, total, 440000, total},
        {"an end one short of the end", {"LOOPSTART=440000", "LOOPLENGTH=999"}, total, 440000, 440999},
        // an end past the largest position stops there
        {"an end just at the largest position", {"LOOPSTART=10", "LOOPLENGTH=9223372036854775797"}, -1, 10,
         INT64_MAX},
        {"an end one past the largest position", {"LOOPSTART=10", "LOOPLENGTH=9223372036854775798"}, -1, 10,
         INT64_MAX},
        {"a saturated length", {"LOOPSTART=10", "LOOPLENGTH=99999999999999999999"}, -1, 10, INT64_MAX},
        {"a saturated length is cut at the end", {"LOOPSTART=10", "LOOPLENGTH=99999999999999999999"}, total, 10,
         total},
        {"a saturated length alone", {"LOOPLENGTH=99999999999999999999"}, -1, 0, INT64_MAX},
    };
    // The table sets these rules. The end is the start plus the length. A start alone runs to the
    // total, and a length alone starts at 0. A length of 0 counts as no length. A negative start
    // becomes 0 when a length is given, and is none when it stands alone. An end past the total is
    // cut to the total, and a start at or past the total gives none. For example, LOOPSTART=400000
    // with LOOPLENGTH=100000 ends at 500000, which is cut to 441000. With an unknown total the sum
    // saturates at INT64_MAX, as 10 + 9223372036854775798 does.
    for (const Case& c : cases) {
        // The comments go in as a pointer to string_views plus an int count, so each one carries
        // its own length.
        OggLoopRegion r = find_ogg_loop_region(c.comments.data(), static_cast<int>(c.comments.size()), c.total);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_EQ(r.end, c.end) << c.what;
    }
}

namespace {

// An Ogg Vorbis file of a tenth of a second of silence with these comments.
std::vector<uint8_t> ogg_bytes_with_comments(const char* comments)
{
    TempWorkFolder folder{TempWorkFolder::no_cd};
    std::string path = folder.file("tagged.ogg");
    std::vector<int16_t> silence(4410, 0);
    std::vector<uint8_t> bytes;
    // When the encoder fails, an empty vector is returned, and every caller asserts against that
    // before going on.
    if (test_sound_write_ogg(path.c_str(), silence.data(), 4410, 1, 44100, comments) == 0)
        bytes = read_file_byte_vector(path);
    return bytes;
}

}  // namespace

TEST(OggLoopTags, TheKitsReaderTakesTheCommentsFromTheStream)
{
    // opened as an unseekable stream: the comments are there, the length is not
    std::vector<uint8_t> tagged = ogg_bytes_with_comments("TITLE=stage 1\nLOOPSTART=100\nLOOPLENGTH=50");
    ASSERT_FALSE(tagged.empty());
    // The total starts at 0, so finding -1 afterwards shows the reader wrote it.
    int64_t loop_start = -1, loop_length = -1, total = 0;
    // The 0 asks for an unseekable open, and the trailing nullptr means the sample rate is not
    // wanted.
    ASSERT_EQ(read_loop_region_of_ogg_bytes(tagged.data(), tagged.size(), 0, &loop_start, &loop_length, &total,
                                            nullptr),
              1);
    EXPECT_EQ(total, -1) << "an unseekable stream has no known length";
    EXPECT_EQ(loop_start, 100);
    EXPECT_EQ(loop_length, 50);

    std::vector<uint8_t> untagged = ogg_bytes_with_comments("TITLE=stage 1");
    ASSERT_FALSE(untagged.empty());
    // With no loop tags the reader answers 0. A null total pointer is accepted here.
    EXPECT_EQ(read_loop_region_of_ogg_bytes(untagged.data(), untagged.size(), 0, &loop_start, &loop_length,
                                            nullptr, nullptr),
              0);
    // Null texts and lengths with a count of 0 find nothing and answer 0, not -1.
    EXPECT_EQ(read_ogg_loop_region(nullptr, nullptr, 0, -1, &loop_start, &loop_length), 0);
    // the kit hands the comments over as counted texts, not terminated
    const char* texts[] = {"LOOPSTART=100xxxx", "LOOPLENGTH=50"};
    // A length of 13 keeps "LOOPSTART=100" from the first text, so its trailing "xxxx" is never
    // parsed. The second text is exactly 13 characters long.
    const int lengths[] = {13, 13};
    // With a total of 1000 the region from 100 to 150 fits inside it, so the length stays 50.
    EXPECT_EQ(read_ogg_loop_region(texts, lengths, 2, 1000, &loop_start, &loop_length), 1);
    EXPECT_EQ(loop_start, 100);
    EXPECT_EQ(loop_length, 50);

    // These are WAVE-style bytes, not Ogg. sizeof counts the terminating zero too, and the reader
    // still answers -1.
    const uint8_t not_ogg[] = "RIFF....WAVE";
    EXPECT_EQ(read_loop_region_of_ogg_bytes(not_ogg, sizeof not_ogg, 0, &loop_start, &loop_length, nullptr, nullptr),
              -1);
}

// Opened as a seekable stream the length is known (a tenth of a second at
// 44100 Hz: 4410 samples), and the region is cut at it.
TEST(OggLoopTags, ASeekableStreamCutsTheRegionAtItsLength)
{
    // When found is 0, start and length stay at the -7 the caller put there. For example,
    // LOOPSTART=4000 with LOOPLENGTH=1000 would end at 5000, which is cut to 4410, giving a length
    // of 410. LOOPSTART=4410 equals the total, so no loop is found.
    const struct {
        const char* comments;
        int found;
        int64_t start, length;
    } cases[] = {
        {"LOOPSTART=100\nLOOPLENGTH=50", 1, 100, 50},
        {"LOOPSTART=4000\nLOOPLENGTH=1000", 1, 4000, 410},
        {"LOOPSTART=4000\nLOOPLENGTH=409", 1, 4000, 409},
        {"LOOPSTART=1000", 1, 1000, 3410},
        {"LOOPSTART=4409", 1, 4409, 1},
        {"LOOPSTART=4410", 0, -7, -7},
        {"LOOPLENGTH=9999", 1, 0, 4410},
        {"TITLE=none", 0, -7, -7},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = ogg_bytes_with_comments(c.comments);
        ASSERT_FALSE(bytes.empty());
        // The -7 sentinels show that outputs are left as they were when nothing is found.
        int64_t start = -7, length = -7, total = 0;
        int rate = 0;
        EXPECT_EQ(read_loop_region_of_ogg_bytes(bytes.data(), bytes.size(), 1, &start, &length, &total, &rate),
                  c.found)
            << c.comments;
        // A seekable open reports the total of 4410 and the rate of 44100 even when there are no
        // tags.
        EXPECT_EQ(total, 4410) << c.comments;
        EXPECT_EQ(rate, 44100) << c.comments;
        EXPECT_EQ(start, c.start) << c.comments;
        EXPECT_EQ(length, c.length) << c.comments;
    }
}

TEST(OggLoopTags, CountedCommentsGiveStartAndLength)
{
    // The middle text is null. Every case gives it length 0, and the tests still expect the reads
    // to succeed past it.
    const char* texts[] = {"LOOPSTART=10", nullptr, "LOOPLENGTH=5"};
    const struct {
        int lengths[3];
        int count;
        int64_t total;
        int found;
        int64_t start, length;
    } cases[] = {
        {{12, 0, 12}, 3, 100, 1, 10, 5},
        {{12, 0, 12}, 1, 100, 1, 10, 90},   // only the first comment
        {{12, 0, 12}, 1, -1, 0, -7, -7},    // to the end of an unknown length
        {{12, 0, 12}, 3, -5, 1, 10, 5},     // any negative total is unknown
        {{12, 0, 11}, 3, 100, 1, 10, 90},   // "LOOPLENGTH=" with no digits is 0
        {{0, 0, 12}, 3, 100, 1, 0, 5},      // an empty first comment
        {{-1, 0, 12}, 3, 100, 1, 0, 5},
        {{11, 0, 12}, 3, 100, 1, 1, 5},     // "LOOPSTART=1"
        {{12, 0, 12}, 0, 100, 0, -7, -7},
        {{12, 0, 12}, 3, 10, 0, -7, -7},    // a start at the end
        {{12, 0, 12}, 3, 11, 1, 10, 1},
        {{12, 0, 12}, 3, 0, 0, -7, -7},     // a stream of no samples has no loop
        {{0, 0, 12}, 3, 0, 0, -7, -7},
    };
    // Reading the cases: lengths {12,0,11} leave "LOOPLENGTH=" with no digits, which is 0, so the
    // start runs to the total and the length is 100-10=90. A negative length is treated like an
    // empty comment. A length of 11 leaves "LOOPSTART=1". A count of 0 reads no comments. A total
    // of 0 never has a loop.
    for (const auto& c : cases) {
        int64_t start = -7, length = -7;
        EXPECT_EQ(read_ogg_loop_region(texts, c.lengths, c.count, c.total, &start, &length), c.found)
            << c.lengths[0] << " " << c.lengths[2] << " of " << c.count << ", total " << c.total;
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
    int64_t start = 0, length = 0;
    int lengths[] = {12, 0, 12};
    // A null start, length, lengths array or text array each makes the call answer 0.
    EXPECT_EQ(read_ogg_loop_region(texts, lengths, 3, 100, nullptr, &length), 0);
    EXPECT_EQ(read_ogg_loop_region(texts, lengths, 3, 100, &start, nullptr), 0);
    EXPECT_EQ(read_ogg_loop_region(texts, nullptr, 3, 100, &start, &length), 0);
    EXPECT_EQ(read_ogg_loop_region(nullptr, lengths, 3, 100, &start, &length), 0);
}

// Only the bytes given are the stream, though more may follow them in memory.
TEST(OggLoopTags, TheStreamEndsWhereItsBytesEnd)
{
    std::vector<uint8_t> bytes = ogg_bytes_with_comments("LOOPSTART=1000");
    ASSERT_FALSE(bytes.empty());
    // The size is kept before the other streams are appended, so the read is limited to the first
    // stream's own bytes.
    size_t size = bytes.size();
    std::vector<uint8_t> more = ogg_bytes_with_comments("LOOPSTART=2000");
    bytes.insert(bytes.end(), more.begin(), more.end());
    bytes.insert(bytes.end(), more.begin(), more.end());
    int64_t start = -7, length = -7, total = 0;
    // Only the first stream is seen, so its LOOPSTART=1000 runs to 4410, giving a length of 3410.
    // The later LOOPSTART=2000 streams are not reached.
    EXPECT_EQ(read_loop_region_of_ogg_bytes(bytes.data(), size, 1, &start, &length, &total, nullptr), 1);
    EXPECT_EQ(total, 4410);
    EXPECT_EQ(start, 1000);
    EXPECT_EQ(length, 3410);
    // cut inside its first page it is no Ogg Vorbis stream, whatever follows
    for (int seekable : {0, 1}) {
        // Cuts of 0, 1, 20 and 40 bytes answer -1 for both kinds of open, even though valid Ogg
        // bytes follow in memory.
        for (size_t cut : {size_t{0}, size_t{1}, size_t{20}, size_t{40}}) {
            EXPECT_EQ(read_loop_region_of_ogg_bytes(bytes.data(), cut, seekable, &start, &length, &total, nullptr), -1)
                << cut << " bytes, seekable " << seekable;
        }
    }
    // Null data with a nonzero size is refused with -1.
    EXPECT_EQ(read_loop_region_of_ogg_bytes(nullptr, 10, 1, &start, &length, &total, nullptr), -1);
}
