// What the composition of a stage frame asks the kit to draw before the
// veils: the screen cleared black, the play field laid centred on it, and
// over the ending's staff roll its backdrop, its darkening veil, the credit
// lines that lie on the screen and the skip hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/frame.h"
#include "core/settings/options.h"
#include "core/stage/staff_roll_state.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/stage_suite.h"

namespace {

std::vector<std::string>* lines = nullptr;

void keep_line(const char* line)
{
    if (lines) lines->push_back(line);
}

// The kit's own record of one call, to name a picture as the kit names it.
template <typename Draw>
std::string line_of(Draw draw)
{
    std::vector<std::string> one;
    lines = &one;
    test_set_draw_recorder(keep_line);
    draw();
    test_set_draw_recorder(nullptr);
    lines = nullptr;
    return one.empty() ? std::string() : one.back();
}

std::string glyph_at(int c, int x, int y)
{
    return line_of([&] { gfx_draw_graphic_rotated(x, y, 1.0, 0.0, font_glyphs[c], 1, 0, 0); });
}

std::string target_line(int handle)
{
    return line_of([&] { gfx_set_draw_target(handle); });
}

const std::string black_screen = "box 0,0 448,252 colour 000000 filled 1";

class StageTexts : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        ASSERT_TRUE(start_stage({1, 2}, 7));
        fade_alpha = 0;
        screen_flash = 0;
        time_out_fade = 0;
        fast_forward_phase = 0;
        clear_timer = 0;
        player.time_limit = 54000;   // not in its last minute: no time text
        staff_roll_enemy = -1;
        playfield_drawn = 0;
        smooth_scaling = 0;
    }
    void TearDown() override
    {
        staff_roll_enemy = -1;
        ending_seen = 0;
        staff_roll_skipped = 0;
        stage_clear_state = 0;
        smooth_scaling = 0;
        fast_forward_phase = 0;
        for (int i = 0; i < 3; ++i) enemy_sprites[31 + i][backdrop] = saved_backdrops_[i];
        enemy_sprites[33][0] = saved_next_row_;
    }
    static std::vector<std::string> compose()
    {
        std::vector<std::string> got;
        lines = &got;
        test_set_draw_recorder(keep_line);
        draw_stage_texts();
        test_set_draw_recorder(nullptr);
        lines = nullptr;
        return got;
    }
    // The backdrop pictures of the staff roll's kind (32) told apart from
    // their neighbours' by the surfaces put there.
    void mark_backdrops()
    {
        for (int i = 0; i < 3; ++i) saved_backdrops_[i] = enemy_sprites[31 + i][backdrop];
        saved_next_row_ = enemy_sprites[33][0];
        enemy_sprites[31][backdrop] = playfield_surface;
        enemy_sprites[32][backdrop] = screenshot_surface;
        enemy_sprites[33][backdrop] = playfield_surface;
    }
    static constexpr int backdrop = 3;
    int saved_backdrops_[3] = {};
    int saved_next_row_ = 0;
};

// The screen is made the target and cleared black; the play field, when a
// world frame drew it, is laid centred on (224, 112) unscaled with
// transparency, sampled smoothly only when the option says so, and is then
// no longer pending.
TEST_F(StageTexts, TheScreenIsClearedAndThePlayFieldLaidOnItOnce)
{
    struct Row {
        uint8_t drawn;
        uint8_t smooth;
        bool laid;
    };
    const Row rows[] = {{0, 0, false}, {0, 1, false}, {1, 0, true}, {1, 1, true}, {2, 0, false}};
    const std::string field = line_of([] {
        gfx_draw_graphic_rotated(224, 112, 1.0, 0.0, playfield_surface, 1, 0, 0);
    });
    for (const Row& r : rows) {
        playfield_drawn = r.drawn;
        smooth_scaling = r.smooth;
        std::vector<std::string> want = {target_line(screen_surface), black_screen};
        if (r.laid) {
            if (r.smooth == 1) want.push_back("sampling 1");
            want.push_back(field);
            if (r.smooth == 1) want.push_back("sampling 0");
        }
        EXPECT_EQ(compose(), want) << "drawn " << int(r.drawn) << " smooth " << int(r.smooth);
        EXPECT_EQ(playfield_drawn, r.drawn == 1 ? 0 : r.drawn) << "drawn " << int(r.drawn);
        EXPECT_EQ(frame_open, 1);
    }
}

// The staff roll's backdrop (kind 32's picture of the script state, 0-15)
// at (0, 0) with a black veil at the roll's darkness over it.
TEST_F(StageTexts, TheStaffRollsBackdropIsDrawnDarkenedForItsScriptStates)
{
    mark_backdrops();
    enemy_sprites[33][0] = playfield_surface;
    struct Row {
        int slot;
        short state;
        short darkness;
        bool drawn;
    };
    const Row rows[] = {
        {5, backdrop, 90, true}, {0, backdrop, 0, true}, {enemy_capacity - 1, backdrop, 255, true},
        {5, -1, 90, false},      {5, 0, 40, true},       {5, 15, 40, true},
        {5, 16, 40, false},      {-1, backdrop, 90, false},
    };
    for (const Row& r : rows) {
        if (r.slot >= 0) {
            enemy_table[r.slot].blend_value = r.darkness;
            enemy_table[r.slot].spawn_value = 0;
        }
        staff_roll_enemy = static_cast<short>(r.slot);
        boss_script_state = r.state;
        std::vector<std::string> want = {target_line(screen_surface), black_screen};
        if (r.drawn) {
            want.push_back(line_of([&] { gfx_draw_graphic(0, 0, enemy_sprites[32][r.state], 1); }));
            want.push_back("blend 1 " + std::to_string(r.darkness));
            want.push_back(black_screen);
            want.push_back("blend 0 0");
        }
        EXPECT_EQ(compose(), want) << "slot " << r.slot << " state " << r.state;
    }
    // the backdrop is kind 32's own, not a neighbour's
    staff_roll_enemy = 5;
    boss_script_state = backdrop;
    std::vector<std::string> got = compose();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[2], "draw (surface 448x252) at 0,0 transparent 1");
}

// Credit line i stands at y = trunc(16 i + the roll's first-line y) and is
// drawn at (32, y) with the first glyph set, so its first character is
// centred on (36, y + 5); only lines with y within -32..284 are drawn.
TEST_F(StageTexts, OnlyTheCreditLinesOnTheScreenAreDrawn)
{
    const int slot = 7;
    boss_script_state = -1;   // no backdrop: the record is the lines alone
    struct Row {
        double first_y;
        short count;
        std::vector<int> shown_y;   // the lines drawn, by their y
    };
    const Row rows[] = {
        {-32.0, 2, {-32, -16}},   {-33.0, 2, {-17}},     {-48.0, 3, {-32, -16}}, {268.0, 2, {268, 284}},
        {269.0, 2, {269}},        {-32.9, 1, {-32}},     {100.0, 0, {}},         {0.0, 4, {0, 16, 32, 48}},
        {-49.0, 3, {-17}},
    };
    for (int i = 0; i < 4; ++i) {
        staff_roll_lines[i][0] = static_cast<char>('A' + i);
        staff_roll_lines[i][1] = '\0';
    }
    staff_roll_enemy = slot;
    for (const Row& r : rows) {
        enemy_table[slot].work_d0 = r.first_y;
        enemy_table[slot].spawn_value = r.count;
        std::vector<std::string> want = {target_line(screen_surface), black_screen};
        for (int i = 0; i < r.count; ++i) {
            int y = static_cast<int>(i * 16.0 + r.first_y);
            for (int shown : r.shown_y)
                if (shown == y) want.push_back(glyph_at('A' + i, 36, y + 5));
        }
        EXPECT_EQ(compose().size(), 2 + r.shown_y.size()) << "first y " << r.first_y;
        EXPECT_EQ(compose(), want) << "first y " << r.first_y;
    }
}

// "CANCEL BUTTON : SKIP", glyph i centred on (284 + 8 i, 240), while an
// ending has been seen, the stage is not cleared, the roll not skipped and
// the frame not a skipped fast-forward one.
TEST_F(StageTexts, TheSkipHintShowsOnceAnEndingHasBeenSeen)
{
    const std::string hint = "CANCEL BUTTON : SKIP";
    boss_script_state = -1;
    staff_roll_enemy = 2;
    enemy_table[2].spawn_value = 0;
    struct Row {
        uint8_t seen;
        short clear_state;
        uint8_t skipped;
        short phase;
        bool shown;
    };
    const Row rows[] = {
        {1, 0, 0, 0, true},  {0, 0, 0, 0, false}, {2, 0, 0, 0, false}, {1, 1, 0, 0, false},
        {1, 2, 0, 0, false}, {1, 0, 1, 0, false}, {1, 0, 0, 1, false},
    };
    for (const Row& r : rows) {
        ending_seen = r.seen;
        stage_clear_state = r.clear_state;
        staff_roll_skipped = r.skipped;
        fast_forward_phase = r.phase;
        std::vector<std::string> want = {target_line(screen_surface), black_screen};
        if (r.shown)
            for (size_t i = 0; i < hint.size(); ++i)
                want.push_back(glyph_at(static_cast<unsigned char>(hint[i]), 284 + 8 * static_cast<int>(i), 240));
        EXPECT_EQ(compose(), want) << "seen " << int(r.seen) << " clear " << r.clear_state << " skipped "
                                   << int(r.skipped) << " phase " << r.phase;
    }
}

// The time text "TIME LIMIT MM:SS", character i centred on (8 + 8 i, 21).
TEST_F(StageTexts, TheTimeLimitGlyphsStandEightApartOnLine21)
{
    const std::string text = "TIME LIMIT 00:30";
    player.time_limit = 1800;
    frame_counter = 10;
    staff_roll_running = 0;
    std::vector<std::string> want = {target_line(screen_surface), black_screen};
    for (size_t i = 0; i < text.size(); ++i)
        want.push_back(glyph_at(static_cast<unsigned char>(text[i]), 8 + 8 * static_cast<int>(i), 21));
    EXPECT_EQ(compose(), want);
}

}  // namespace
