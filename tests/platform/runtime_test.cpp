/*
 * Checks the runtime helpers in kit_sys. Seeded with 1, the random generator must give a fixed
 * sequence, and its state can be read and restored to replay a draw. The UTF-8 length helper must
 * stay within the string even on cut or malformed bytes. The multibyte helper must report lead
 * bytes as 2 and single bytes as 1.
 */
#include <gtest/gtest.h>

#include "platform/kit_sys.h"

TEST(Runtime, RandFollowsTheRecordedSequenceFromSeedOne)
{
    sys_srand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(sys_rand(), e);
}

TEST(Runtime, RandStateRoundTripsAndDiffersFromSeed)
{
    sys_srand(12345);
    uint32_t before = sys_get_rand_state();
    int first = sys_rand();
    sys_set_rand_state(before);
    EXPECT_EQ(sys_rand(), first);
    // A draw moves the state on, so the state afterwards no longer equals the saved one.
    EXPECT_NE(sys_get_rand_state(), before);
}

TEST(Runtime, Utf8LengthNeverStepsOverTheTerminator)
{
    struct Case {
        const char* text;
        int length;
    } cases[] = {
        {"A", 1}, {"\xC3\xA9", 2}, {"\xE3\x81\x82", 3}, {"\xF0\x9F\x98\x80", 4},
        {"\xE3\x81", 1}, {"\x80", 1}, {"\xC0\xAF", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sys_utf8_len(reinterpret_cast<const unsigned char*>(c.text)), c.length) << c.text;
    }
}

TEST(Runtime, MbclenMarksShiftJisLeadBytes)
{
    const unsigned char lead[] = {0x81, 0x9F, 0xE0, 0xE3, 0xFC};
    const unsigned char single[] = {0x41, 0x7F, 0x80, 0xA0, 0xDF, 0xFD};
    for (unsigned char b : lead) EXPECT_EQ(sys_mbclen(&b), 2) << int(b);
    for (unsigned char b : single) EXPECT_EQ(sys_mbclen(&b), 1) << int(b);
}
