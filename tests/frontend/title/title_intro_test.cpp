// The title's opening as it is drawn, frame by frame: the six portrait pairs
// flashing in turn, then the logo's flash, the corridor, the streaks and the
// logo fading in over a white flash until the menu wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/title/title_scene.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

std::vector<std::vector<std::string>> title_frames(1);

void note_title_line(const char* line)
{
    if (std::string(line) == "present") title_frames.emplace_back();
    else title_frames.back().push_back(line);
}

// What a frame draws on the screen surface: its blends, pictures and boxes,
// without the surface's own clearing (its first box).
std::vector<std::string> drawn_content(const std::vector<std::string>& frame)
{
    std::vector<std::string> kept;
    bool cleared = false;
    for (const std::string& l : frame) {
        bool drawing = l.rfind("blend ", 0) == 0 || l.rfind("turn ", 0) == 0 || l.rfind("quad ", 0) == 0 ||
                       l.rfind("draw ", 0) == 0 || l.rfind("box ", 0) == 0;
        if (!drawing) continue;
        if (!cleared && l.rfind("box ", 0) == 0) {
            cleared = true;
            continue;
        }
        kept.push_back(l);
    }
    return kept;
}

const int alpha = 1, add = 2;   // the kit's blend modes
std::string blend(int mode, int value) { return "blend " + std::to_string(mode) + " " + std::to_string(value); }
const std::string opaque = "blend 0 0";

std::string turned(const char* picture, int px, int py, int w, int h, int x, int y)
{
    char line[200];
    std::snprintf(line, sizeof line, "turn %s[%d,%d,%d,%d] at %d,%d scale 1 angle 0 transparent 1 mirror 0,0", picture,
                  px, py, w, h, x, y);
    return line;
}

// Portrait kinds 8-19 are the pieces of chara.png, two across, six down.
std::string portrait(int kind)
{
    int piece = kind - 8;
    return turned("data/title_ani/chara.png", piece % 2 * 448, piece / 2 * 256, 448, 256, 224, 126);
}

std::string logo(int piece) { return turned("data/titlelogo_en.png", 0, 96 * piece, 448, 96, 224, 40); }

// A corridor strip after `steps` steps from x0: left by 1, back 480 to the
// right once below -16; its far edge at (x - 224) x 4 + 224.
std::vector<std::string> strip(int kind, int x0, int steps)
{
    int x = x0;
    for (int s = 0; s < steps; ++s)
        if (--x < -16) x += 480;
    int f = (x - 224) * 4 + 224;
    char line[200];
    if (kind == 3)   // far half width -64, half height 36 round y 36
        std::snprintf(line, sizeof line,
                      "quad data/title_ani/bg01.bmp[0,0,32,72] to %d,0 %d,0 %d,72 %d,72 transparent 1", f - 64, f + 64,
                      x + 16, x - 16);
    else   // far half width 64, half height 90 round y 162
        std::snprintf(line, sizeof line,
                      "quad data/title_ani/bg01.bmp[0,72,32,180] to %d,72 %d,72 %d,252 %d,252 transparent 1", x - 16,
                      x + 16, f + 64, f - 64);
    return {blend(add, 192), line, opaque};
}

// A streak after `steps` steps from x0: left by 16, back 896 once below -224.
std::vector<std::string> streak(int x0, int steps)
{
    int x = x0;
    for (int s = 0; s < steps; ++s) {
        x -= 16;
        if (x < -224) x += 896;
    }
    return {blend(add, 192), turned("data/title_ani/bg02.bmp", 0, 0, 448, 252, x, 126), opaque};
}

// A pair's portrait (odd kind) and its flash (even kind) on their n-th step:
// both wait until step 4 x kind - 28; the portrait then stands opaque, the
// flash shows at 255 for two steps, falls by 16 a step to 0 and is gone on
// the step after.
void add_pair(std::vector<std::string>& want, int pair, int n)
{
    int picture = 2 * pair + 9, flash = 2 * pair + 8;
    if (n >= 4 * picture - 28) want.insert(want.end(), {portrait(picture), opaque});
    else want.insert(want.end(), {blend(alpha, 0), portrait(picture), opaque});
    int m = n - (4 * flash - 28);
    if (m < 0) want.insert(want.end(), {blend(add, 0), portrait(flash), opaque});
    else if (m <= 1) want.insert(want.end(), {blend(add, 255), portrait(flash), opaque});
    else if (m <= 17) want.insert(want.end(), {blend(add, std::max(0, 255 - 16 * (m - 1))), portrait(flash), opaque});
}

// The logo over its backdrop, the logo fading in (opaque from 255), the
// white flash while above 0.
void add_logo(std::vector<std::string>& want, int logo_alpha, int flash)
{
    if (logo_alpha < 255) want.push_back(blend(alpha, logo_alpha));
    want.insert(want.end(), {"draw data/ast.bmp[0,0,448,252] at 0,0 transparent 1", opaque, logo(0)});
    if (flash > 0) want.insert(want.end(), {blend(alpha, flash), "box 0,0 448,252 colour ffffff filled 1", opaque});
}

}  // namespace

// Entered before a run (fade_alpha above 0): loop frame f is each intro
// sprite's (f + 1)-th step. The last flash (kind 18, shown at 44) is done
// after step 61, so on loop frame 61 the intro ends: the logo's flash (kind
// 1, 255 falling 8 a step) comes at (224, 40) before everything, and the
// logo at alpha 0 and a white flash at 255 over all; the black veil is gone.
// From loop frame 62 on (t frames after the end) the corridor strips stand
// at 16 + 32 k, the streaks at 224 and 672, both moving from then; the logo
// comes in 4 a frame and the flash falls 2 a frame. The menu wakes once the
// flash is at most 128: t = 64.
TEST_F(FrontEnd, TheTitlesIntroFlashesThePairsInTurnThenBringsTheLogoIn)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 255;
    title_frames.assign(1, {});
    use_hands({});
    close_after(130);
    test_set_draw_recorder(note_title_line);
    EXPECT_EQ(title_screen(), 0);
    test_set_draw_recorder(nullptr);
    EXPECT_EQ(fade_alpha, 0);
    const int intro_end = 61;
    const int menu_wakes = intro_end + 64;
    // entry 0 is the entry's own present; loop frame f is entry f + 1
    ASSERT_GT(title_frames.size(), static_cast<size_t>(menu_wakes + 2));
    for (int f = 0; f <= menu_wakes; ++f) {
        SCOPED_TRACE(::testing::Message() << "loop frame " << f);
        std::vector<std::string> want;
        if (f > intro_end) {
            int t = f - intro_end;
            if (255 - 8 * (t + 1) > 0) want.insert(want.end(), {blend(add, 255 - 8 * (t + 1)), logo(1), opaque});
            for (int k = 0; k < 15; ++k) {
                std::vector<std::string> upper = strip(3, 16 + 32 * k, t), lower = strip(4, 16 + 32 * k, t);
                want.insert(want.end(), upper.begin(), upper.end());
                want.insert(want.end(), lower.begin(), lower.end());
            }
            for (int x0 : {224, 672}) {
                std::vector<std::string> s = streak(x0, t);
                want.insert(want.end(), s.begin(), s.end());
            }
        } else if (f == intro_end) {
            want.insert(want.end(), {blend(add, 247), logo(1), opaque});
        }
        for (int pair = 0; pair < 6; ++pair) add_pair(want, pair, f + 1);
        if (f >= intro_end) {
            int t = f - intro_end;
            add_logo(want, std::min(255, 4 * t), std::max(0, 255 - 2 * t));
        }
        std::vector<std::string> got = drawn_content(title_frames[static_cast<size_t>(f + 1)]);
        if (f == menu_wakes) {
            // the menu's entries follow the rest, "NEW GAME" under the cursor
            ASSERT_GE(got.size(), want.size());
            EXPECT_TRUE(shows(title_frames[static_cast<size_t>(f + 1)], text_requests(48, 140, "NEW GAME", 1)));
            got.resize(want.size());
        }
        EXPECT_EQ(got, want);
    }
}

// Entered after a run (fade_alpha 0) the intro is skipped: on loop frame 0
// the corridor, the streaks and the six portraits standing at once (kinds
// 9-19, opaque, no flashes) come with the logo at 4, rising 4 a frame; no
// logo flash and no white flash. The menu is drawn from loop frame 2.
TEST_F(FrontEnd, TheTitleAfterARunShowsItsPortraitsAtOnce)
{
    open_program();
    tutorial_done = 1;
    fade_alpha = 0;
    title_frames.assign(1, {});
    use_hands({});
    close_after(6);
    test_set_draw_recorder(note_title_line);
    EXPECT_EQ(title_screen(), 0);
    test_set_draw_recorder(nullptr);
    ASSERT_GE(title_frames.size(), 5u);
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(::testing::Message() << "loop frame " << f);
        std::vector<std::string> want;
        for (int k = 0; k < 15; ++k) {
            std::vector<std::string> upper = strip(3, 16 + 32 * k, f + 1), lower = strip(4, 16 + 32 * k, f + 1);
            want.insert(want.end(), upper.begin(), upper.end());
            want.insert(want.end(), lower.begin(), lower.end());
        }
        for (int x0 : {224, 672}) {
            std::vector<std::string> s = streak(x0, f + 1);
            want.insert(want.end(), s.begin(), s.end());
        }
        for (int kind = 9; kind <= 19; kind += 2) want.insert(want.end(), {portrait(kind), opaque});
        add_logo(want, 4 * (f + 1), 0);
        const std::vector<std::string>& frame = title_frames[static_cast<size_t>(f + 1)];
        std::vector<std::string> got = drawn_content(frame);
        bool menu = f >= 2;
        EXPECT_EQ(shows(frame, text_requests(48, 140, "NEW GAME", 1)), menu);
        if (menu) {
            ASSERT_GE(got.size(), want.size());
            got.resize(want.size());
        }
        EXPECT_EQ(got, want);
    }
}
