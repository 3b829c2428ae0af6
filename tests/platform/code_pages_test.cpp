/*
 * Tests the kit's conversion between numbered code pages, its guess of a buffer's code page and
 * byte-order mark, and its conversion of any supported text to UTF-8. Each table pairs input bytes
 * with the exact expected result. Output buffers are pre-filled with '#' so that a missing
 * terminator or a write on failure shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/kit_sys.h"

TEST(CodePages, ConvertBetweenTheGamesCodePages)
{
    struct Case {
        std::string src;
        int from;
        int to;
        std::string out;
    } cases[] = {
        {"\x82\xA0" "A\xB1", 932, 65001, "\xE3\x81\x82" "A\xEF\xBD\xB1"},
        {"\xE3\x81\x82" "A", 65001, 932, "\x82\xA0" "A"},
        {"A\xE3\x81\x82", 65001, 1200, std::string("A\0\x42\x30", 4)},
        {"A\xE3\x81\x82", 65001, 1201, std::string("\0A\x30\x42", 4)},
        {std::string("\x30\x42\0A", 4), 1201, 65001, "\xE3\x81\x82" "A"},
        {"\x80\xE9", 1252, 65001, "\xE2\x82\xAC\xC3\xA9"},
        {"plain", 65001, 65001, "plain"},
        {"", 932, 65001, ""},
    };
    for (const Case& c : cases) {
        char dst[64];
        std::memset(dst, '#', sizeof dst);
        // Lengths, capacity and the returned count are in bytes; the count leaves out the
        // terminating NUL, which must also fit in the capacity.
        int n = sys_convert_code_page(c.src.data(), static_cast<int>(c.src.size()), c.from, dst, sizeof dst, c.to);
        ASSERT_EQ(n, static_cast<int>(c.out.size())) << c.from << "->" << c.to;
        EXPECT_EQ(std::string(dst, static_cast<size_t>(n)), c.out);
        EXPECT_EQ(dst[n], '\0') << "always terminated";
    }
}

TEST(CodePages, TerminatedSourcesAndFailures)
{
    char dst[16];
    // With length -1 the source is read up to its terminator; for the UTF-16 source below, that
    // terminator is a two-byte zero unit.
    EXPECT_EQ(sys_convert_code_page("\x82\xA0", -1, 932, dst, sizeof dst, 65001), 3) << "-1: up to the terminator";
    EXPECT_STREQ(dst, "\xE3\x81\x82");
    const char utf16[] = {'h', 0, 'i', 0, 0, 0};
    EXPECT_EQ(sys_convert_code_page(utf16, -1, 1200, dst, sizeof dst, 65001), 2);
    EXPECT_STREQ(dst, "hi");

    struct Failure {
        const char* what;
        const char* src;
        int from;
        int to;
        int capacity;
    } failures[] = {
        {"invalid UTF-8", "\xC3(", 65001, 932, 16},
        {"a lead byte without its trail", "\x82", 932, 65001, 16},
        {"no room for the terminator", "abcd", 65001, 65001, 4},
        {"unknown source code page", "a", 437, 65001, 16},
        {"unknown target code page", "a", 65001, 949, 16},
        {"a character with no Shift-JIS form", "\xC3\xA9", 65001, 932, 16},
    };
    for (const Failure& f : failures) {
        std::memset(dst, '#', sizeof dst);
        // Each failure returns -1 and still writes an empty string at dst[0], so no partial output
        // is left behind.
        EXPECT_EQ(sys_convert_code_page(f.src, static_cast<int>(std::strlen(f.src)), f.from, dst, f.capacity, f.to), -1)
            << f.what;
        EXPECT_EQ(dst[0], '\0') << f.what;
    }
    // A null source or a null destination fails even with a zero length.
    EXPECT_EQ(sys_convert_code_page(nullptr, 0, 932, dst, sizeof dst, 65001), -1);
    EXPECT_EQ(sys_convert_code_page("a", 1, 932, nullptr, 0, 65001), -1);
}

TEST(CodePages, TextDetection)
{
    struct Case {
        std::string bytes;
        int code_page;
        size_t bom;
    } cases[] = {
        {"\xEF\xBB\xBFx", 65001, 3},  {"\xFF\xFEx\0", 1200, 2},   {"\xFE\xFF\0x", 1201, 2},
        {"ascii only", 65001, 0},     {"\xE3\x81\x82", 65001, 0}, {"\x82\xA0", 932, 0},
        {"\xE3\x81", 932, 0},         {"\xC0\xAF", 932, 0},       {"\xED\xA0\x80", 932, 0},
        {"\xF4\x90\x80\x80", 932, 0}, {"", 65001, 0},
    };
    // Without a byte-order mark, text counts as UTF-8 only when every sequence in it is well
    // formed; otherwise it falls back to 932. Empty input counts as UTF-8.
    for (const Case& c : cases) {
        // 99 is a sentinel that shows a BOM length of 0 was actually written.
        size_t bom = 99;
        EXPECT_EQ(text_detect_code_page(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), &bom),
                  c.code_page)
            << c.bytes;
        EXPECT_EQ(bom, c.bom) << c.bytes;
    }
}

TEST(CodePages, UndecodableBytesBecomeReplacementCharacters)
{
    struct Case {
        std::string bytes;
        int code_page;
        std::string utf8;
    } cases[] = {
        {"a\x82", 932, "a\xEF\xBF\xBD"},
        {"\x85\x40z", 932, "\xEF\xBF\xBD@z"},
        {std::string("\x00\xD8", 2), 1200, "\xEF\xBF\xBD"},
        {std::string("\x41\x00\x42", 3), 1200, "A\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        std::string out;
        // Undecodable input is no error here: each bad unit, including a lone trailing byte of
        // UTF-16, becomes one replacement character, and the good text around it is kept.
        text_convert_to_utf8(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), c.code_page, &out);
        EXPECT_EQ(out, c.utf8);
    }
}
