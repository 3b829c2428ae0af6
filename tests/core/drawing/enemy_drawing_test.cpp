// An enemy drawn on the software renderer: its blend mode and its hit flash,
// read back from the play field.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

class EnemyDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);   // reads the drawn pixels back
        build_angle_tables();
        reset_stage_objects();
        stage_id = 1;
        scroll_x = scroll_y = 0;
        picture_ = gfx_create_screen(16, 16, 0);
        ASSERT_GT(picture_, 0);
        gfx_set_draw_target(picture_);
        gfx_draw_box(0, 0, 16, 16, gfx_make_color(200, 40, 0), 1);
        saved_sprite_ = enemy_sprites[0][0];
        enemy_sprites[0][0] = picture_;
        field_ = gfx_create_screen(448, 224, 0);
        gfx_set_draw_target(field_);
        gfx_draw_box(0, 0, 448, 224, gfx_make_color(100, 100, 100), 1);
    }
    void TearDown() override
    {
        enemy_sprites[0][0] = saved_sprite_;
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_delete_graphic(picture_);
    }

    // A live enemy of kind 0 showing the picture centred on (100, 100).
    static Enemy& shown_enemy()
    {
        Enemy& e = enemy_table[10];
        e.slot = 10;
        e.state = enemy_live;
        e.kind = 0;
        e.frame = 0;
        e.x = 100;
        e.y = 100;
        return e;
    }

    int picture_ = -1;
    int saved_sprite_ = 0;
};

}  // namespace

TEST_F(EnemyDrawingTest, RecordBlendModeOneAddsAndTwoMixes)
{
    // the picture (200, 40, 0) over grey 100 at strength 128: added, the
    // grey keeps its blue; mixed, half of each
    const struct {
        short mode;
        Rgb expected;
    } cases[] = {{0, {200, 40, 0}}, {1, {200, 120, 100}}, {2, {150, 70, 50}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        gfx_draw_box(0, 0, 448, 224, gfx_make_color(100, 100, 100), 1);
        Enemy& e = shown_enemy();
        e.blend_mode = c.mode;
        e.blend_value = 128;
        draw_enemy(e);
        expect_near(pixel(100, 100), c.expected);
    }
    EXPECT_EQ(kit_blend_of(0), GFX_BLEND_OPAQUE);
    EXPECT_EQ(kit_blend_of(1), GFX_BLEND_ADD);
    EXPECT_EQ(kit_blend_of(2), GFX_BLEND_ALPHA);
}

TEST_F(EnemyDrawingTest, SolidAndOrdinaryEnemiesFlashWhenHit)
{
    for (short solid : {0, 1}) {
        SCOPED_TRACE(solid);
        gfx_draw_box(0, 0, 448, 224, gfx_make_color(100, 100, 100), 1);
        Enemy& e = shown_enemy();
        e.solid = solid;
        e.box_half_width = 8;   // a solid block is drawn from its top-left: (92, 92)
        e.box_top = 8;
        e.flash = 0;
        draw_enemy(e);
        expect_near(pixel(100, 100), {200, 40, 0});
        e.flash = 128;   // the same picture again, added at the flash's strength
        draw_enemy(e);
        expect_near(pixel(100, 100), {255, 60, 0});
    }
}

// After a stage's clear the world stops being drawn once the clear timer
// passes 160: an enemy still shows at 160, not at 161.
TEST_F(EnemyDrawingTest, EnemiesShowUntilTheClearTimerPasses160)
{
    const struct {
        int clear_timer;
        bool shown;
    } cases[] = {{0, true}, {159, true}, {160, true}, {161, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clear_timer);
        gfx_draw_box(0, 0, 448, 224, gfx_make_color(100, 100, 100), 1);
        clear_timer = c.clear_timer;
        draw_enemy(shown_enemy());
        expect_near(pixel(100, 100), c.shown ? Rgb{200, 40, 0} : Rgb{100, 100, 100});
    }
    clear_timer = 0;
}

namespace {

struct TurnDraw {
    std::string picture;   // the kit's name for the picture
    std::string how;       // "transparent T mirror X,Y"
};

// The body's turned draws and the alpha and additive strengths set while
// drawing E.
struct BodyDraws {
    std::vector<TurnDraw> turns;
    std::vector<int> alpha, added;
};

BodyDraws record_body(const Enemy& e)
{
    std::vector<std::string>& lines = requested_lines();
    lines.clear();
    test_set_draw_recorder(note_requested_line);
    draw_enemy(e);
    test_set_draw_recorder(nullptr);
    BodyDraws d;
    const std::string alpha = "blend " + std::to_string(GFX_BLEND_ALPHA) + " ";
    const std::string add = "blend " + std::to_string(GFX_BLEND_ADD) + " ";
    for (const std::string& l : lines) {
        if (l.rfind("turn ", 0) == 0) {
            size_t at = l.find(" at ");
            d.turns.push_back({l.substr(5, at - 5), l.substr(l.find("transparent "))});
        } else if (l.rfind(alpha, 0) == 0) {
            d.alpha.push_back(std::stoi(l.substr(alpha.size())));
        } else if (l.rfind(add, 0) == 0) {
            d.added.push_back(std::stoi(l.substr(add.size())));
        }
    }
    return d;
}

}  // namespace

// The body by its facing: 0 as it is, 255 mirrored, each flashing with a
// second draw of the same picture; 1 as it is and 254 mirrored at the
// enemy's own alpha; between them both, as it is at 255 - facing and
// mirrored at facing. The mirrored picture of a turn is the next column
// when the enemy draws a variant. Every draw keeps the picture's
// transparent colour.
TEST_F(EnemyDrawingTest, TheBodyTurnsThroughItsFacings)
{
    int other = gfx_create_screen(16, 8, 0);
    ASSERT_GT(other, 0);
    int saved_next = enemy_sprites[0][1];
    enemy_sprites[0][1] = other;
    gfx_set_draw_target(field_);
    Enemy& e = shown_enemy();
    e.blend_value = 200;
    e.frame = 1;
    const std::string next = record_body(e).turns.at(0).picture;
    e.frame = 0;
    const std::string own = record_body(e).turns.at(0).picture;
    ASSERT_NE(own, next);
    const std::string plain = "transparent 1 mirror 0,0", mirrored = "transparent 1 mirror 1,0";
    struct Case {
        short facing, variant, flash;
        std::vector<TurnDraw> turns;
        std::vector<int> alpha, added;
    } cases[] = {
        {0, 1, 0, {{own, plain}}, {}, {}},
        {255, 1, 0, {{own, mirrored}}, {}, {}},
        {0, 0, 60, {{own, plain}, {own, plain}}, {}, {60}},
        {255, 0, 60, {{own, mirrored}, {own, mirrored}}, {}, {60}},
        {1, 1, 60, {{own, plain}}, {200}, {}},
        {254, 1, 60, {{next, mirrored}}, {200}, {}},
        {254, 0, 0, {{own, mirrored}}, {200}, {}},
        {100, 1, 60, {{own, plain}, {next, mirrored}}, {155, 100}, {}},
        {2, 0, 0, {{own, plain}, {own, mirrored}}, {253, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " variant " << c.variant << " flash " << c.flash);
        e.facing = c.facing;
        e.draw_variant = c.variant;
        e.flash = c.flash;
        BodyDraws d = record_body(e);
        ASSERT_EQ(d.turns.size(), c.turns.size());
        for (size_t i = 0; i < d.turns.size(); ++i) {
            EXPECT_EQ(d.turns[i].picture, c.turns[i].picture) << i;
            EXPECT_EQ(d.turns[i].how, c.turns[i].how) << i;
        }
        EXPECT_EQ(d.alpha, c.alpha);
        EXPECT_EQ(d.added, c.added);
    }
    enemy_sprites[0][1] = saved_next;
    gfx_delete_graphic(other);
}

// Only a solid-1 block is drawn unturned from its box's top-left corner;
// every other enemy, solid 2 included, is drawn turned about its centre.
TEST_F(EnemyDrawingTest, OnlyASolidOneBlockDrawsFromItsTopLeft)
{
    const struct {
        short solid;
        const char* first_draw;
    } cases[] = {
        {0, "turn (surface 16x16) at 100,103"},
        {1, "draw (surface 16x16) at 92,90 transparent 1"},
        {2, "turn (surface 16x16) at 100,103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.solid);
        Enemy& e = shown_enemy();
        e.solid = c.solid;
        e.box_half_width = 8;
        e.box_top = 10;
        e.hit_y_offset = 3;
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_enemy(e);
        test_set_draw_recorder(nullptr);
        std::string first;
        for (const std::string& l : lines)
            if (l.rfind("draw ", 0) == 0 || l.rfind("turn ", 0) == 0) {
                first = l;
                break;
            }
        EXPECT_EQ(first.substr(0, std::string(c.first_draw).size()), c.first_draw);
    }
}

// An enemy at a depth other than 1 is drawn projected toward the view's
// centre (224 - scroll_x, 112 - scroll_y): at depth 2 and scroll (-100, -20)
// the world point (424, 232) is drawn at (374, 182) of the world, so at
// screen (274, 162) rather than (324, 212); at depth 0.5 twice as far out.
TEST_F(EnemyDrawingTest, ADeepEnemyIsDrawnProjectedTowardTheViewsCentre)
{
    struct Case {
        double depth;
        int screen_x, screen_y;
    } cases[] = {{2.0, 274, 162}, {1.0, 324, 212}, {0.5, 424, 312}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        reset_stage_objects();
        scroll_x = -100;
        scroll_y = -20;
        Enemy& e = shown_enemy();
        e.x = 424;
        e.y = 232;
        e.depth = c.depth;
        e.rough_radius = 400;
        requested_lines().clear();
        test_set_draw_recorder(note_requested_line);
        draw_enemy(e);
        test_set_draw_recorder(nullptr);
        std::string at = " at " + std::to_string(c.screen_x) + "," + std::to_string(c.screen_y) + " ";
        bool found = false;
        for (const std::string& line : requested_lines())
            if (line.rfind("turn ", 0) == 0 && line.find(at) != std::string::npos) found = true;
        EXPECT_TRUE(found) << "no picture turned" << at;
    }
    scroll_x = scroll_y = 0;
}
