// The names KEY CONFIG shows: every scan code that has one, and only those,
// and each name leads back to its code.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/config/key_names.h"

namespace {

// One scan code and the name KEY CONFIG is expected to show for it; any code missing from the
// table is expected to have no name at all.
struct NamedKey {
    int scan_code;
    const char* name;
};

// Codes rise in order with gaps (13, 40, 41, 69, 84 to 86 and others) that the tests expect to
// stay nameless.
const NamedKey named_keys[] = {
    {1, "ESCAPE"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"},
    {7, "6"}, {8, "7"}, {9, "8"}, {10, "9"}, {11, "0"}, {12, "MINUS"},
    {14, "BACK"}, {15, "TAB"}, {16, "Q"}, {17, "W"}, {18, "E"}, {19, "R"},
    {20, "T"}, {21, "Y"}, {22, "U"}, {23, "I"}, {24, "O"}, {25, "P"},
    {26, "LBRACKET"}, {27, "RBRACKET"}, {28, "RETURN"}, {29, "LCONTROL"}, {30, "A"}, {31, "S"},
    {32, "D"}, {33, "F"}, {34, "G"}, {35, "H"}, {36, "J"}, {37, "K"},
    {38, "L"}, {39, "SEMICOLON"}, {42, "LSHIFT"}, {43, "BACKSLASH"}, {44, "Z"}, {45, "X"},
    {46, "C"}, {47, "V"}, {48, "B"}, {49, "N"}, {50, "M"}, {51, "COMMA"},
    {52, "PERIOD"}, {53, "SLASH"}, {54, "RSHIFT"}, {55, "MULTIPLY"}, {56, "LALT"}, {57, "SPACE"},
    {58, "CAPSLOCK"}, {59, "F1"}, {60, "F2"}, {61, "F3"}, {62, "F4"}, {63, "F5"},
    {64, "F6"}, {65, "F7"}, {66, "F8"}, {67, "F9"}, {68, "F10"}, {70, "SCROLL"},
    {71, "NUMPAD7"}, {72, "NUMPAD8"}, {73, "NUMPAD9"}, {74, "SUBTRACT"}, {75, "NUMPAD4"}, {76, "NUMPAD5"},
    {77, "NUMPAD6"}, {78, "ADD"}, {79, "NUMPAD1"}, {80, "NUMPAD2"}, {81, "NUMPAD3"}, {82, "NUMPAD0"},
    {83, "DECIMAL"}, {87, "F11"}, {88, "F12"}, {125, "YEN"}, {144, "PREVTRACK"}, {145, "AT"},
    {146, "COLON"}, {156, "NUMPADENTER"}, {157, "RCONTROL"}, {181, "DIVIDE"}, {183, "SYSRQ"}, {184, "RALT"},
    {197, "PAUSE"}, {199, "HOME"}, {200, "UP"}, {201, "PGUP"}, {203, "LEFT"}, {205, "RIGHT"},
    {207, "END"}, {208, "DOWN"}, {209, "PGDN"}, {210, "INSERT"}, {211, "DELETE"},
};

// Linear search that returns the first matching name, or nullptr when the code is absent, so a
// duplicated code would hide its later entry.
const char* expected_name(int scan_code)
{
    for (const NamedKey& k : named_keys)
        if (k.scan_code == scan_code)
            return k.name;
    return nullptr;
}

TEST(KeyNames, EveryScanCodeHasItsNameOrNone)
{
    // Pins the count at 101, so an entry dropped from the table fails here and does not just turn
    // into an expected nullptr.
    EXPECT_EQ(sizeof named_keys / sizeof named_keys[0], 101u);
    // Sweeps every one-byte code from 0 to 255, so each gap is checked along with the named codes:
    // 13 must give nullptr and 14 "BACK".
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char* want = expected_name(code);
        const char* got = scan_code_name(code);
        if (want == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            // ASSERT ends the test here, so EXPECT_STREQ never compares against a null pointer.
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, want);
        }
    }
}

TEST(KeyNames, EachNameLeadsBackToItsScanCode)
{
    for (const NamedKey& k : named_keys)
        EXPECT_EQ(scan_code_of_name(k.name), k.scan_code) << k.name;
    // An unknown name maps to 0, a code the table leaves nameless.
    EXPECT_EQ(scan_code_of_name("NOSUCHKEY"), 0);
}

}  // namespace
