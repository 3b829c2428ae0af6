// The robot's shots drawn on the software renderer: the shot's picture and
// its glow, its muzzle flash, and a beam shot's beam and end flare, read
// back from the play field.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

constexpr Rgb shot_colour{200, 40, 0};
constexpr Rgb muzzle_colour{0, 40, 200};
constexpr Rgb beam_colour{0, 200, 40};
constexpr Rgb flare_colour{100, 0, 0};
constexpr Rgb glow_colour{0, 0, 100};
constexpr int kind = 3;
constexpr short slot = 40;

class ShotDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);
        build_angle_tables();
        scroll_x = scroll_y = 0;
        clear_timer = 0;
        fast_forward_phase = 0;
        frame_counter = 0;
        for (int i = 0; i < 12; ++i) saved_row_[i] = shot_pictures[kind][i];
        for (int i = 0; i < 8; ++i) saved_glow_[i] = shot_glow_pictures[i];
        shot_ = box_picture(shot_colour);
        muzzle_ = box_picture(muzzle_colour);
        beam_ = box_picture(beam_colour);
        flare_ = box_picture(flare_colour);
        glow_ = box_picture(glow_colour);
        shot_pictures[kind][0] = shot_;
        for (int i = 1; i < 7; ++i) shot_pictures[kind][i] = muzzle_;
        shot_pictures[kind][7] = beam_;
        for (int i = 8; i < 12; ++i) shot_pictures[kind][i] = flare_;
        for (int& g : shot_glow_pictures) g = glow_;
        field_ = gfx_create_screen(448, 224, 0);
        clear_field();
    }
    void TearDown() override
    {
        for (int i = 0; i < 12; ++i) shot_pictures[kind][i] = saved_row_[i];
        for (int i = 0; i < 8; ++i) shot_glow_pictures[i] = saved_glow_[i];
        clear_player_shot(slot);
        gfx_set_draw_target(-2);
        for (int p : {field_, shot_, muzzle_, beam_, flare_, glow_}) gfx_delete_graphic(p);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }

    // A live kind-3 shot showing frame 0 at (100, 100), spawned at (300, 150),
    // in the given slot.
    static void set_shot(short at = slot)
    {
        clear_player_shot(at);
        PlayerShotTable& s = player_shots;
        s.state[at] = 2;
        s.kind[at] = kind;
        s.x[at] = 100;
        s.y[at] = 100;
        s.rough_radius[at] = 16;
        s.blend_value[at] = 255;
        s.spawn_x[at] = 300;
        s.spawn_y[at] = 150;
        s.age[at] = 10;
    }

    int shot_ = -1, muzzle_ = -1, beam_ = -1, flare_ = -1, glow_ = -1;
    int saved_row_[12] = {}, saved_glow_[8] = {};
};

}  // namespace

TEST_F(ShotDrawingTest, AShotShowsItsPictureAndGlowWhileLive)
{
    struct Case {
        const char* what;
        void (*change)(PlayerShotTable& s);
        Rgb at_shot, beside;   // beside: 12 px right
    } cases[] = {
        {"live", [](PlayerShotTable&) {}, shot_colour, grey},
        {"new", [](PlayerShotTable& s) { s.state[slot] = 1; }, grey, grey},
        {"ending", [](PlayerShotTable& s) { s.state[slot] = 3; }, shot_colour, grey},
        {"no picture", [](PlayerShotTable& s) { s.frame[slot] = -1; }, grey, grey},
        {"a kind past the rows", [](PlayerShotTable& s) { s.kind[slot] = shot_kind_count; }, grey, grey},
        {"double size", [](PlayerShotTable& s) { s.scale[slot] = 200; }, shot_colour, shot_colour},
        {"mixed half", [](PlayerShotTable& s) {
             s.blend_mode[slot] = 2;
             s.blend_value[slot] = 128;
         }, {150, 70, 50}, grey},
        {"added half", [](PlayerShotTable& s) {
             s.blend_mode[slot] = 1;
             s.blend_value[slot] = 128;
         }, {200, 120, 100}, grey},
        {"glowing", [](PlayerShotTable& s) { s.glow[slot] = 255; }, {200, 40, 100}, grey},
        {"off the view", [](PlayerShotTable& s) { s.x[slot] = 448 + 17; }, grey, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        set_shot();
        c.change(player_shots);
        draw_player_shot(slot);
        expect_near(pixel(100, 100), c.at_shot);
        expect_near(pixel(112, 100), c.beside);
    }
}

// The muzzle flash: the row's picture of the shot's age at the spawn point,
// for ages below 4, at muzzle_scale percent.
TEST_F(ShotDrawingTest, TheMuzzleFlashShowsForTheFirstFourAges)
{
    struct Case {
        short age;
        double muzzle_scale;
        bool shown;
        bool wide;   // reaches 12 px from its centre
    } cases[] = {{1, 100, true, false}, {3, 100, true, false}, {4, 100, false, false},
                 {2, 200, true, true},  {2, 0, false, false},  {2, 50, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " scale " << c.muzzle_scale);
        clear_field();
        set_shot();
        player_shots.age[slot] = c.age;
        player_shots.muzzle_scale[slot] = c.muzzle_scale;
        draw_player_shot(slot);
        expect_near(pixel(300, 150), c.shown ? muzzle_colour : grey);
        expect_near(pixel(312, 150), c.wide ? muzzle_colour : grey);
    }
    // at 2500 percent the 16 px flash spans 400 px: 200 to either side, no more
    clear_field();
    set_shot();
    player_shots.age[slot] = 2;
    player_shots.muzzle_scale[slot] = 2500;
    draw_player_shot(slot);
    expect_near(pixel(101, 150), muzzle_colour);
    expect_near(pixel(98, 150), grey);
}

// A beam shot: from the shot to its shown end point, beam_width to either
// side, mixed at twice its strength less 254; its flare at the end added at
// that strength, at beam_width / 24 of its size.
TEST_F(ShotDrawingTest, ABeamShotDrawsItsBeamAndFlareAtItsStrength)
{
    struct Case {
        const char* what;
        short blend_value;
        short beam_width;
        int frame;
        Rgb beam, flare;
    } cases[] = {
        {"full", 255, 10, 0, beam_colour, {200, 100, 100}},
        {"at 127 nothing", 127, 10, 0, grey, grey},
        {"at 191 half", 191, 10, 0, {50, 150, 70}, {150, 100, 100}},
        {"no picture: no flare", 255, 10, -1, beam_colour, grey},
        {"no width: flare only", 255, -1, 0, grey, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        set_shot();
        PlayerShotTable& s = player_shots;
        s.blend_value[slot] = c.blend_value;
        s.beam_width[slot] = c.beam_width;
        s.frame[slot] = c.frame;
        s.end_x[slot][0] = 300;
        s.end_y[slot][0] = 100;
        draw_player_shot(slot);
        expect_near(pixel(200, 92), c.beam);
        expect_near(pixel(200, 108), c.beam);
        expect_near(pixel(200, 112), grey);
        expect_near(pixel(301, 100), c.flare);
    }
    // a shot without an end point (a fresh record's) draws neither
    clear_field();
    set_shot();
    player_shots.beam_width[slot] = 10;
    requested_lines().clear();
    test_set_draw_recorder(note_requested_line);
    draw_player_shot(slot);
    test_set_draw_recorder(nullptr);
    for (const std::string& line : requested_lines()) EXPECT_NE(line.rfind("quad ", 0), 0u) << line;
    expect_near(pixel(60, 100), grey);
    expect_near(pixel(60, 92), grey);
}

// The first and the last slot of the table are drawn like any other; a slot
// number outside the table draws nothing.
TEST_F(ShotDrawingTest, EverySlotOfTheTableIsDrawn)
{
    const struct {
        short at;
        bool shown;
    } cases[] = {{0, true}, {PLAYER_SHOT_CAPACITY - 1, true}, {-1, false}, {PLAYER_SHOT_CAPACITY, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        clear_field();
        if (c.shown) set_shot(c.at);
        draw_player_shot(c.at);
        expect_near(pixel(100, 100), c.shown ? shot_colour : grey);
        if (c.shown) clear_player_shot(c.at);
    }
}
