#include <gtest/gtest.h>

#include "frontend/common/list_cursor.h"

// A held direction moves a long list on its first frame, then on every frame
// after the 16th (frames 2-16 wait).
TEST(ListCursor, RepeatsEveryFrameAfterSixteen)
{
    const struct {
        int held;
        bool moves;
    } cases[] = {{0, false}, {1, true}, {2, false}, {8, false}, {16, false}, {17, true}, {18, true}, {25, true}};
    for (const auto& c : cases) EXPECT_EQ(list_repeat(c.held), c.moves) << c.held;
}

// The first visible row follows the cursor: up to it when it is above, and
// so that it is the last row when it is rows or more below.
TEST(ListCursor, ScrollKeepsTheCursorInTheRows)
{
    const struct {
        short cursor, first;
        int rows;
        short expected_first;
    } cases[] = {
        {15, 0, 15, 1},    // twenty replays: entry 15 scrolls the list by one
        {14, 0, 15, 0},
        {0, 5, 15, 0},     // wrapped from the last entry to the first
        {59, 0, 9, 51},    // the save list wrapped upward to its last slot
        {60, 0, 9, 52},    // the load list's last slot
        {9, 1, 9, 1},
        {10, 1, 9, 2},
    };
    for (const auto& c : cases) {
        short first = c.first;
        scroll_list_to_cursor(c.cursor, &first, c.rows);
        EXPECT_EQ(first, c.expected_first) << c.cursor << " from " << c.first;
    }
}
