// The conventions every menu shares: when a held direction repeats, what
// counts as holding a binding, and how the cursor wraps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "frontend/common/menu.h"
#include "support/drawn_requests.h"
#include "support/headless_kit.h"

namespace {

void release_everything()
{
    std::fill(std::begin(key_held_frames), std::end(key_held_frames), 0);
    std::fill(std::begin(pad_held_frames), std::end(pad_held_frames), 0);
}

}  // namespace

// A count of 1 is a press; a held direction repeats on every count above 16
// that is a multiple of 8.
TEST(MenuConventions, AHeldDirectionRepeatsOnMultiplesOfEightPastSixteen)
{
    const struct {
        int held;
        bool fires;
    } cases[] = {{0, false},  {1, true},   {2, false},  {8, false}, {15, false}, {16, false}, {17, false},
                 {23, false}, {24, true},  {25, false}, {31, false}, {32, true}, {40, true},  {-8, false}};
    for (const auto& c : cases) EXPECT_EQ(menu_repeat(c.held), c.fires) << c.held;
}

// A binding's held count is the larger of its pad entry's and its key's; a
// pad entry or a scan code outside its table (from an edited option file)
// counts as not held. Scan codes run 0-255, pad entries 0-21.
TEST(MenuConventions, ABindingIsHeldByItsPadEntryOrItsKey)
{
    const struct {
        int key, pad;
        int key_frames, pad_frames;
        int held;
    } cases[] = {
        {0x4F, 4, 3, 0, 3},   {0x4F, 4, 0, 5, 5},    {0x4F, 4, 2, 7, 7},   {0x4F, 4, 9, 7, 9},
        {0, 0, 6, 0, 6},      {255, 21, 4, 0, 4},    {255, 21, 0, 8, 8},   {-1, -1, 0, 0, 0},
        {256, 22, 0, 0, 0},   {-1, 4, 0, 2, 2},      {0x4F, -1, 3, 0, 3},  {0x4F, 22, 3, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " pad " << c.pad);
        release_everything();
        key_config[BIND_OK] = c.key;
        pad_config[BIND_OK] = c.pad;
        if (c.key >= 0 && c.key < 256) key_held_frames[c.key] = c.key_frames;
        if (c.pad >= 0 && c.pad < pad_input_count) pad_held_frames[c.pad] = c.pad_frames;
        EXPECT_EQ(menu_binding_held(BIND_OK), c.held);
        // a direction reads its pad entry alone: the keyboard's arrows are merged into it
        pad_config[BIND_UP] = c.pad;
        EXPECT_EQ(direction_held(BIND_UP), c.pad >= 0 && c.pad < pad_input_count ? c.pad_frames : 0);
    }
    release_everything();
    set_default_key_config();
    set_default_pad_config();
}

// UP wins over DOWN; the cursor wraps at both ends; with no entries a
// direction still fires but there is nothing to move.
TEST(MenuConventions, TheCursorWrapsOverItsEntries)
{
    const struct {
        short cursor;
        int count;
        bool up, down;
        short after;
        bool fired;
    } cases[] = {
        {0, 3, false, true, 1, true},  {2, 3, false, true, 0, true}, {0, 3, true, false, 2, true},
        {2, 3, true, false, 1, true},  {1, 3, true, true, 0, true},  {1, 3, false, false, 1, false},
        {0, 1, false, true, 0, true},  {4, 0, true, false, 4, true}, {0, 2, true, false, 1, true},
    };
    set_default_pad_config();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cursor " << c.cursor << " of " << c.count << " up " << c.up
                                          << " down " << c.down);
        release_everything();
        pad_held_frames[pad_config[BIND_UP]] = c.up ? 1 : 0;
        pad_held_frames[pad_config[BIND_DOWN]] = c.down ? 1 : 0;
        short cursor = c.cursor;
        EXPECT_EQ(move_menu_cursor(&cursor, c.count), c.fired);
        EXPECT_EQ(cursor, c.after);
    }
    release_everything();
}

namespace {

class BlackVeil : public HeadlessKit {};

}  // namespace

// The veil is a black box over the whole 448 x 252 screen in alpha blending
// with the given alpha, the blend mode put back to opaque after it.
TEST_F(BlackVeil, CoversTheWholeScreenWithItsAlpha)
{
    for (int alpha : {0, 96, 255}) {
        SCOPED_TRACE(alpha);
        EXPECT_EQ(requests_of_call([&] { draw_black_veil(alpha); }),
                  (std::vector<std::string>{"blend 1 " + std::to_string(alpha), "box 0,0 448,252 colour 000000 filled 1",
                                            "blend 0 0"}));
    }
}
