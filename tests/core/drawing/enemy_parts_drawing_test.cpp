// An enemy's parts drawn with it on the software renderer: which parts are
// drawn, behind or in front of the body and how bright, their blends and
// flashes; and the liquid surface. Read back from the play field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

constexpr Rgb body_colour{200, 40, 0};
constexpr Rgb part_colour{0, 40, 200};
constexpr Rgb glow_colour{0, 200, 40};

Rgb scaled(Rgb c, int brightness) { return {c.r * brightness / 255, c.g * brightness / 255, c.b * brightness / 255}; }

class EnemyPartsDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);
        build_angle_tables();
        reset_stage_objects();
        stage_id = 1;
        scroll_x = scroll_y = 0;
        clear_timer = 0;
        fast_forward_phase = 0;
        frame_counter = 0;
        body_ = box_picture(body_colour);
        part_ = box_picture(part_colour);
        glow_ = box_picture(glow_colour);
        saved_body_ = enemy_sprites[0][0];
        saved_part_ = enemy_part_sprites[4][0];
        for (int i = 0; i < 8; ++i) saved_glow_[i] = glow_pictures[i];
        enemy_sprites[0][0] = body_;
        enemy_part_sprites[4][0] = part_;
        for (int& g : glow_pictures) g = glow_;
        field_ = gfx_create_screen(448, 224, 0);
        clear_field();
    }
    void TearDown() override
    {
        enemy_sprites[0][0] = saved_body_;
        enemy_part_sprites[4][0] = saved_part_;
        for (int i = 0; i < 8; ++i) glow_pictures[i] = saved_glow_[i];
        master_enemy_index = -1;
        reset_stage_objects();
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_delete_graphic(body_);
        gfx_delete_graphic(part_);
        gfx_delete_graphic(glow_);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }

    // A live kind-0 enemy in slot 10 at (100, 100).
    static Enemy& owner()
    {
        Enemy& e = enemy_table[10];
        e.slot = 10;
        e.state = 2;
        e.awake = 1;
        e.kind = 0;
        e.frame = 0;
        e.x = 100;
        e.y = 100;
        e.rough_radius = 16;
        return e;
    }

    // A drawn kind-4 part of the owner on list 1 or 2, at (x, 100).
    static EnemyPart& part_of(Enemy& e, int list, int index, int slot, double x)
    {
        EnemyPart& p = enemy_part_table[slot];
        p.state = 2;
        p.kind = 4;
        p.frame = 0;
        p.owner = &e;
        p.owner_slot = e.slot;
        p.collidable = 1;
        p.x = x;
        p.y = 100;
        p.rough_radius = 16;
        if (list == 1) {
            e.part_list_1[index] = static_cast<short>(slot);
            e.part_count_1 = static_cast<short>(index + 1);
        } else {
            e.part_list_2[index] = static_cast<short>(slot);
            e.part_count_2 = static_cast<short>(index + 1);
        }
        return p;
    }

    int body_ = -1, part_ = -1, glow_ = -1;
    int saved_body_ = 0, saved_part_ = 0, saved_glow_[8] = {};
};

}  // namespace

// List-1 parts go behind the body at brightness 192, list-2 parts in front at
// 255; a part's own list brightness, when set, wins. Facing 0 (left) puts a
// list-1 part marked behind_when_left behind and a list-2 part marked
// behind_when_right in front; an owner facing right with the layered variant
// swaps them.
TEST_F(EnemyPartsDrawingTest, PartsSitBehindOrInFrontOfTheBodyByListAndFacing)
{
    struct Case {
        const char* what;
        int list;
        short facing;
        uint8_t variant;
        uint8_t when_left, when_right;
        int back_brightness;
        Rgb over_body;    // at the body's centre, where the part overlaps it
        Rgb beside;       // at the part's own far side, clear of the body
    } cases[] = {
        {"list 1", 1, 0, 0, 0, 0, -1, body_colour, scaled(part_colour, 192)},
        {"list 2", 2, 0, 0, 0, 0, -1, part_colour, part_colour},
        {"list 2 own brightness", 2, 0, 0, 0, 0, 100, scaled(part_colour, 100), scaled(part_colour, 100)},
        {"list 1 own brightness", 1, 0, 0, 0, 0, 50, body_colour, scaled(part_colour, 50)},
        {"list 2 own brightness 0", 2, 0, 0, 0, 0, 0, scaled(part_colour, 0), scaled(part_colour, 0)},
        {"list 1 behind when left, facing left", 1, 0, 0, 1, 0, -1, body_colour, scaled(part_colour, 192)},
        {"list 1 behind when left, facing right", 1, 255, 0, 1, 0, -1, body_colour, grey},
        {"list 1 behind when left, facing right, layered", 1, 255, 1, 1, 0, -1, part_colour, part_colour},
        {"list 2 behind when right, facing left", 2, 0, 0, 0, 1, -1, part_colour, part_colour},
        {"list 2 behind when right, facing right", 2, 255, 0, 0, 1, -1, body_colour, grey},
        {"list 2 behind when right, facing right, layered", 2, 255, 1, 0, 1, -1, body_colour,
         scaled(part_colour, 192)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_stage_objects();
        clear_field();
        Enemy& e = owner();
        e.facing = c.facing;
        e.draw_variant = c.variant;
        EnemyPart& p = part_of(e, c.list, 0, 40, 106);   // covers 98-113: over the body's right half
        p.behind_when_left = c.when_left;
        p.behind_when_right = c.when_right;
        p.back_brightness = c.back_brightness;
        draw_enemy(e);
        expect_near(pixel(101, 100), c.over_body);
        // exact: brightness 192 and 193 differ by one step
        Rgb beside = pixel(111, 100);
        EXPECT_EQ(beside.r, c.beside.r);
        EXPECT_EQ(beside.g, c.beside.g);
        EXPECT_EQ(beside.b, c.beside.b);
        expect_near(pixel(94, 100), body_colour);
    }
}

// What keeps a part from being drawn.
TEST_F(EnemyPartsDrawingTest, APartIsDrawnOnlyWhenItsRulesAllow)
{
    struct Case {
        const char* what;
        void (*change)(Enemy& e, EnemyPart& p);
        bool drawn;
    } cases[] = {
        {"drawn", [](Enemy&, EnemyPart&) {}, true},
        {"new", [](Enemy&, EnemyPart& p) { p.state = 1; }, false},
        {"ending", [](Enemy&, EnemyPart& p) { p.state = 3; }, true},
        {"turning", [](Enemy&, EnemyPart& p) { p.facing = 100; }, false},
        {"mirrored", [](Enemy&, EnemyPart& p) { p.facing = 255; }, true},
        {"disabled", [](Enemy&, EnemyPart& p) { p.collidable = 0; }, false},
        {"another owner's", [](Enemy&, EnemyPart& p) { p.owner_slot = 11; }, false},
        {"no picture", [](Enemy&, EnemyPart& p) { p.frame = -1; }, false},
        {"shrunk away", [](Enemy&, EnemyPart& p) { p.scale_percent = 0; }, false},
        {"faded out, blended", [](Enemy&, EnemyPart& p) {
             p.blend_mode = 2;
             p.blend_value = 0;
         }, false},
        {"faded out, opaque", [](Enemy&, EnemyPart& p) { p.blend_value = 0; }, true},
        {"off the view", [](Enemy&, EnemyPart& p) { p.x = 448 + 17; }, false},
        {"owner asleep", [](Enemy& e, EnemyPart&) { e.awake = 0; }, false},
        {"owner new", [](Enemy& e, EnemyPart&) { e.state = 1; }, false},
        {"owner appearing", [](Enemy& e, EnemyPart&) { e.appear_phase = 2; }, false},
        {"owner without a picture", [](Enemy& e, EnemyPart&) { e.frame = -1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_stage_objects();
        clear_field();
        Enemy& e = owner();
        EnemyPart& p = part_of(e, 2, 3, 50, 300);
        c.change(e, p);
        double x = p.x < 448 ? p.x : 300;
        draw_enemy(e);
        expect_near(pixel(static_cast<int>(x), 100), c.drawn ? part_colour : grey);
    }
}

// A part's blend: additive and alpha at its own strength, scaled by the
// owner's while the owner appears; an opaque part of an appearing owner is
// added at the owner's strength. A hit flash adds the picture again.
TEST_F(EnemyPartsDrawingTest, APartBlendsAndFlashesAtItsStrength)
{
    struct Case {
        const char* what;
        short mode, value;
        uint8_t appear_phase;
        short owner_value;
        short owner_flash, part_flash;
        Rgb want;
    } cases[] = {
        {"opaque", 0, 255, 0, 255, 0, 0, part_colour},
        {"alpha half", 2, 128, 0, 255, 0, 0, {50, 70, 150}},
        {"added half", 1, 128, 0, 255, 0, 0, {100, 120, 200}},
        {"alpha while appearing", 2, 255, 1, 128, 0, 0, {50, 70, 150}},
        {"opaque while appearing", 0, 255, 1, 128, 0, 0, {100, 120, 200}},
        {"part hit flash", 0, 255, 0, 255, 0, 128, {0, 60, 255}},
        {"owner flash wins", 0, 255, 0, 255, 128, 0, {0, 60, 255}},
        {"no flash on an added part", 1, 255, 0, 255, 0, 128, {100, 140, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_stage_objects();
        clear_field();
        Enemy& e = owner();
        e.appear_phase = c.appear_phase;
        e.blend_value = c.owner_value;
        e.flash = c.owner_flash;
        EnemyPart& p = part_of(e, 2, 0, 60, 300);
        p.blend_mode = c.mode;
        p.blend_value = c.value;
        p.hit_flash = c.part_flash;
        draw_enemy(e);
        expect_near(pixel(300, 100), c.want);
    }
}

// The flashes' strengths as the kit is asked for them: the body's own flash
// while above 0; a part's is the owner's flash when 1 or more, else its own
// hit flash, drawn when 1 or more.
TEST_F(EnemyPartsDrawingTest, APartFlashesAtTheOwnersFlashFromOneElseAtItsOwn)
{
    struct Case {
        short owner_flash, part_flash;
        std::vector<int> added;   // the strengths of the added draws, body first
    } cases[] = {
        {0, 0, {}},
        {0, 1, {1}},
        {0, 16, {16}},
        {1, 0, {1, 1}},
        {1, 100, {1, 1}},
        {2, 0, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.owner_flash << " part " << c.part_flash);
        reset_stage_objects();
        clear_field();
        Enemy& e = owner();
        e.facing = 0;
        e.flash = c.owner_flash;
        EnemyPart& p = part_of(e, 2, 0, 60, 300);
        p.hit_flash = c.part_flash;
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_enemy(e);
        test_set_draw_recorder(nullptr);
        std::vector<int> added;
        const std::string add = "blend " + std::to_string(GFX_BLEND_ADD) + " ";
        for (const std::string& l : lines)
            if (l.rfind(add, 0) == 0) added.push_back(std::stoi(l.substr(add.size())));
        EXPECT_EQ(added, c.added);
    }
}

// A burning enemy or part shows the glow over itself at the burn's strength.
TEST_F(EnemyPartsDrawingTest, BurningEnemiesAndPartsShowTheirGlow)
{
    Enemy& e = owner();
    e.burn = 1;
    e.burn_glow = 255;
    EnemyPart& p = part_of(e, 2, 0, 70, 300);
    p.burn = 1;
    p.burn_glow = 128;
    p.burn_scale = 100;
    requested_lines().clear();
    test_set_draw_recorder(note_requested_line);
    draw_enemy(e);
    test_set_draw_recorder(nullptr);
    expect_near(pixel(100, 100), glow_colour);
    expect_near(pixel(300, 100), {0, 120, 120});
    // the full-strength glow is drawn opaque: only the part's half glow mixes
    const std::string mixes = "blend " + std::to_string(GFX_BLEND_ALPHA) + " ";
    std::vector<std::string> mixed;
    for (const std::string& line : requested_lines())
        if (line.rfind(mixes, 0) == 0) mixed.push_back(line);
    EXPECT_EQ(mixed, std::vector<std::string>{mixes + "128"});
    clear_field();
    e.burn = 0;
    p.burn = 0;
    draw_enemy(e);
    expect_near(pixel(100, 100), body_colour);
    expect_near(pixel(300, 100), part_colour);
}

// The liquid line: lava red in area 2, green elsewhere, filling the field
// below the master enemy's height.
TEST_F(EnemyPartsDrawingTest, TheLiquidFillsBelowItsLineInItsAreasColour)
{
    struct Case {
        short stage;
        double line;
        Rgb colour;
    } cases[] = {{5, 150, {165, 5, 0}}, {8, 150, {165, 5, 0}}, {1, 150, {0, 92, 0}}, {9, 150, {0, 92, 0}},
                 {201, 150, {0, 92, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        reset_stage_objects();
        clear_field();
        stage_id = c.stage;
        master_enemy_index = 20;
        enemy_table[20].y = c.line;
        enemy_table[20].kind = 37;   // a row with no pictures: only the fill shows
        draw_liquid_surface();
        expect_near(pixel(10, 200), c.colour);
        expect_near(pixel(440, 151), c.colour);
        // an opaque fill goes through no blend: its colour is exact
        Rgb fill = pixel(200, 180);
        EXPECT_EQ(fill.r, c.colour.r);
        EXPECT_EQ(fill.g, c.colour.g);
        EXPECT_EQ(fill.b, c.colour.b);
        expect_near(pixel(10, 149), grey);
    }
    master_enemy_index = -1;
    clear_field();
    draw_liquid_surface();
    expect_near(pixel(10, 200), grey);
}

namespace {

// The kit's "turn" requests made while drawing, as "picture x,y mirror".
std::vector<std::string> recorded_turns(void (*draw)())
{
    std::vector<std::string>& lines = requested_lines();
    lines.clear();
    test_set_draw_recorder(note_requested_line);
    draw();
    test_set_draw_recorder(nullptr);
    std::vector<std::string> turns;
    for (const std::string& l : lines) {
        if (l.rfind("turn ", 0) != 0) continue;
        size_t at = l.find(" at ");
        std::string where = l.substr(at + 4, l.find(' ', at + 4) - at - 4);
        turns.push_back(l.substr(5, at - 5) + " " + where + " m" + l.substr(l.find("mirror ") + 7, 1));
    }
    return turns;
}

}  // namespace

// A part faces with its own facing: 255 draws it mirrored, its flash too.
TEST_F(EnemyPartsDrawingTest, APartIsMirroredByItsOwnFacingFlashIncluded)
{
    for (short facing : {0, 255}) {
        SCOPED_TRACE(facing);
        reset_stage_objects();
        Enemy& e = owner();
        e.facing = 0;
        EnemyPart& p = part_of(e, 2, 0, 60, 300);
        p.facing = facing;
        p.hit_flash = 10;
        std::vector<std::string> turns = recorded_turns([] { draw_enemy(enemy_table[10]); });
        const std::string part = "(surface 16x16) 300,100 m" + std::to_string(facing == 255 ? 1 : 0);
        const std::vector<std::string> want = {"(surface 16x16) 100,100 m0", part, part};
        EXPECT_EQ(turns, want);
    }
}

// The liquid's surface: eight pictures 64 apart across the screen, shifted
// left by the scroll's remainder of 32, at the line's screen height while
// that lies within -31..255, the picture stepping every 4 frames over 8.
TEST_F(EnemyPartsDrawingTest, TheLiquidSurfaceRowsItsEightPicturesAcrossTheScreen)
{
    int wave = gfx_create_screen(8, 4, 0);
    int saved = enemy_sprites[37][3];
    enemy_sprites[37][3] = wave;
    struct Case {
        double scroll_x, scroll_y, line;
        int frame_counter;
        int first_x, sy;   // first_x: -999 when not drawn
        bool ours;         // the picture of column 3
    } cases[] = {
        {-40, 0, 150, 13, -8, 150, true},    {-40, -20, 150, 15, -8, 130, true},  {-64, 0, 150, 12, 0, 150, true},
        {-95, 0, 150, 14, -31, 150, true},   {0, 0, 150, 11, 0, 150, false},      {0, 0, 150, 16, 0, 150, false},
        {0, 0, -31, 13, 0, -31, true},       {0, 0, -32, 13, -999, 0, true},      {0, 0, 255, 13, 0, 255, true},
        {0, 0, 256, 13, -999, 0, true},      {0, 0, 150, 45, 0, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll_x << "," << c.scroll_y << " line " << c.line
                                        << " frame " << c.frame_counter);
        reset_stage_objects();
        stage_id = 1;
        scroll_x = c.scroll_x;
        scroll_y = c.scroll_y;
        frame_counter = c.frame_counter;
        master_enemy_index = 20;
        enemy_table[20].kind = 37;
        enemy_table[20].y = c.line;
        std::vector<std::string> turns = recorded_turns(draw_liquid_surface);
        if (c.first_x == -999) {
            EXPECT_TRUE(turns.empty());
            continue;
        }
        ASSERT_EQ(turns.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            std::string where = std::to_string(c.first_x + 64 * i) + "," + std::to_string(c.sy) + " m0";
            if (c.ours) {
                EXPECT_EQ(turns[i], "(surface 8x4) " + where) << i;
            } else {
                EXPECT_NE(turns[i].rfind("(surface 8x4)", 0), 0u) << i;
                EXPECT_EQ(turns[i].substr(turns[i].size() - where.size()), where) << i;
            }
        }
    }
    scroll_x = scroll_y = 0;
    frame_counter = 0;
    master_enemy_index = -1;
    enemy_sprites[37][3] = saved;
    gfx_delete_graphic(wave);
}

// The burn glow steps through its eight pictures every 4 frames.
TEST_F(EnemyPartsDrawingTest, TheBurnGlowStepsItsPicturesEveryFourFrames)
{
    int glows[8];
    for (int i = 0; i < 8; ++i) {
        glows[i] = gfx_create_screen(10 + i, 10 + i, 0);
        glow_pictures[i] = glows[i];
    }
    const struct {
        int frame_counter, picture;
    } cases[] = {{0, 0}, {3, 0}, {4, 1}, {8, 2}, {29, 7}, {31, 7}, {32, 0}, {37, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame_counter);
        reset_stage_objects();
        Enemy& e = owner();
        e.burn = 1;
        e.burn_glow = 255;
        frame_counter = c.frame_counter;
        std::vector<std::string> turns = recorded_turns([] { draw_enemy(enemy_table[10]); });
        ASSERT_EQ(turns.size(), 2u);   // the body, then its glow
        const std::string size = std::to_string(10 + c.picture);
        EXPECT_EQ(turns[1], "(surface " + size + "x" + size + ") 100,100 m0");
    }
    frame_counter = 0;
    for (int g : glows) gfx_delete_graphic(g);
}

// The part's blend request exactly: its strength times the owner's (255 when
// the owner is not appearing) over 255, cut to a whole number; an opaque part
// is added at the owner's strength while that is below 255.
TEST_F(EnemyPartsDrawingTest, APartsBlendStrengthIsItsOwnTimesTheOwnersOver255)
{
    struct Case {
        short mode, value;
        uint8_t appear_phase;
        short owner_value;
        std::string blend;
    } cases[] = {
        {2, 255, 0, 100, "blend " + std::to_string(GFX_BLEND_ALPHA) + " 255"},
        {1, 255, 0, 100, "blend " + std::to_string(GFX_BLEND_ADD) + " 255"},
        {2, 200, 1, 100, "blend " + std::to_string(GFX_BLEND_ALPHA) + " 78"},
        {1, 254, 1, 254, "blend " + std::to_string(GFX_BLEND_ADD) + " 253"},
        {0, 255, 1, 254, "blend " + std::to_string(GFX_BLEND_ADD) + " 254"},
        {0, 255, 1, 255, "blend " + std::to_string(GFX_BLEND_OPAQUE) + " 255"},
        {0, 255, 0, 10, "blend " + std::to_string(GFX_BLEND_OPAQUE) + " 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " value " << c.value << " appearing "
                                        << int(c.appear_phase) << " owner " << c.owner_value);
        reset_stage_objects();
        Enemy& e = owner();
        e.appear_phase = c.appear_phase;
        e.blend_value = c.owner_value;
        e.blend_mode = 2;
        EnemyPart& p = part_of(e, 2, 0, 60, 300);
        p.blend_mode = c.mode;
        p.blend_value = c.value;
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_enemy(e);
        test_set_draw_recorder(nullptr);
        // the last blend set before the part's picture
        std::string last_blend;
        for (const std::string& l : lines) {
            if (l.rfind("blend ", 0) == 0) last_blend = l;
            if (l.rfind("turn ", 0) == 0 && l.find(" at 300,100 ") != std::string::npos) break;
        }
        EXPECT_EQ(last_blend, c.blend);
    }
}

// Each picture of an enemy sets its own brightness and puts the full one
// back after itself: the list-1 part at 192, the body at its own (100 here),
// the list-2 part at 255, each followed by (255, 255, 255).
TEST_F(EnemyPartsDrawingTest, EachPictureSetsItsBrightnessAndPutsTheFullOneBack)
{
    Enemy& e = owner();
    e.brightness = 100;
    part_of(e, 1, 0, 40, 60);
    part_of(e, 2, 0, 41, 140);
    requested_lines().clear();
    test_set_draw_recorder(note_requested_line);
    draw_enemy(e);
    test_set_draw_recorder(nullptr);
    std::vector<std::string> brightness;
    for (const std::string& line : requested_lines())
        if (line.rfind("brightness ", 0) == 0) brightness.push_back(line);
    const std::vector<std::string> want = {"brightness 192,192,192", "brightness 255,255,255",
                                           "brightness 100,100,100", "brightness 255,255,255",
                                           "brightness 255,255,255", "brightness 255,255,255"};
    EXPECT_EQ(brightness, want);
}
