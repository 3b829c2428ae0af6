// Particles, stage events and items drawn on the software renderer: when
// each shows, with which picture, blend and scale, read back from the field.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/effects/effect.h"
#include "core/geometry/angles.h"
#include "core/drawing/frame.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event.h"
#include "core/world/aux_object.h"
#include "core/world/blend_codes.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

// The two box colours the tests read back; a probe that finds neither expects the field's grey,
// which means nothing was drawn there.
constexpr Rgb red{200, 40, 0};
constexpr Rgb blue{0, 40, 200};

// Each test draws one object into a 448 by 224 field and probes pixels. The fixture points the
// table entries those objects use at solid red or blue boxes, so a probe can tell which picture
// landed, if any.
class ObjectDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);
        build_angle_tables();
        reset_stage_objects();
        // With scroll at zero, an object's x and y are also its field pixel, so a particle at
        // 100,100 is probed at pixel 100,100. The clear timer and fast-forward phase are zeroed so
        // no test inherits them from another.
        scroll_x = scroll_y = 0;
        clear_timer = 0;
        fast_forward_phase = 0;
        red_ = box_picture(red);
        blue_ = box_picture(blue);
        // The old handles are saved before the entries are overwritten; in the other order
        // TearDown would put the red and blue handles back and then delete them.
        saved_effect_ = effect_sprites[5][3];
        saved_event_ = event_pictures[6][2];
        saved_item_ = item_pictures[4];
        saved_overlay_ = carrier_overlay_pictures[1];
        // Effect kind 5 frame 3, event kind 6 frame 2 and item kind 4 all draw red. Carrier
        // overlay 1 draws blue, so an item and its overlay can be told apart.
        effect_sprites[5][3] = red_;
        event_pictures[6][2] = red_;
        item_pictures[4] = red_;
        carrier_overlay_pictures[1] = blue_;
        // The field's size sets the edges that the margin cases probe: column 447 and row 223 are
        // the last ones.
        field_ = gfx_create_screen(448, 224, 0);
        clear_field();
    }
    void TearDown() override
    {
        // Entries are restored before the boxes are deleted, so the tables never hold a deleted
        // handle.
        effect_sprites[5][3] = saved_effect_;
        event_pictures[6][2] = saved_event_;
        item_pictures[4] = saved_item_;
        carrier_overlay_pictures[1] = saved_overlay_;
        reset_stage_objects();
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_delete_graphic(red_);
        gfx_delete_graphic(blue_);
        // Leaves the blend at opaque full strength, so a test that stopped mid-blend cannot tint
        // the next one.
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }

    // Handles start at -1 until SetUp creates the boxes; the saved values hold whatever the tables
    // had before.
    int red_ = -1, blue_ = -1;
    int saved_effect_ = 0, saved_event_ = 0, saved_item_ = 0, saved_overlay_ = 0;
};

}  // namespace

TEST_F(ObjectDrawingTest, AParticleShowsItsPictureLiveInsideItsViewMargin)
{
    // One particle per case. The box is 16 px wide, so at scale 1 it reaches 8 px from its centre
    // and the probe 12 px right stays grey; at scale 2 it reaches 16 px and that probe turns red.
    struct Case {
        const char* what;
        // State 2 is drawn; state 1, just spawned, is not.
        int state;
        double x;
        short view_size;
        // The half-strength mixes fit a grey of 100 per channel: alpha gives (200+100)/2 = 150 red
        // and (40+100)/2 = 70 green, and additive gives 100 + 200/2 = 200 red and 100 + 40/2 = 120
        // green. The opaque mode ignores the 128.
        short blend_mode, blend_value;
        double scale;
        // The cases expect the particle drawn with a clear timer of 160 and gone at 161.
        int clear;
        Rgb at_centre, beside;   // beside: 12 px right
    } cases[] = {
        {"live", 2, 100, 20, 0, 255, 1.0, 0, red, grey},
        {"spawned", 1, 100, 20, 0, 255, 1.0, 0, grey, grey},
        {"double size", 2, 100, 20, 0, 255, 2.0, 0, red, red},
        {"mixed half", 2, 100, 20, blend_alpha, 128, 1.0, 0, {150, 70, 50}, grey},
        {"added half", 2, 100, 20, blend_additive, 128, 1.0, 0, {200, 120, 100}, grey},
        {"opaque ignores the strength", 2, 100, 20, blend_opaque, 128, 1.0, 0, red, grey},
        {"clear 160", 2, 100, 20, 0, 255, 1.0, 160, red, grey},
        {"clear 161", 2, 100, 20, 0, 255, 1.0, 161, grey, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tables and a cleared field, so a slot or pixel left by the
        // previous case cannot satisfy the probe.
        reset_stage_objects();
        clear_field();
        clear_timer = c.clear;
        // Slot 300 is used for every case; kind 5 and frame 3 select the red box swapped in by
        // SetUp.
        Effect& e = effect_table[300];
        e.state = c.state;
        e.kind = 5;
        e.frame = 3;
        e.x = c.x;
        e.y = 100;
        e.view_size = c.view_size;
        e.blend_mode = c.blend_mode;
        e.blend_value = c.blend_value;
        e.scale = c.scale;
        draw_effect(300);
        expect_near(pixel(100, 100), c.at_centre);
        expect_near(pixel(112, 100), c.beside);
    }
    // Back to zero, so the clear timer cannot hide the particle in the margin cases below.
    clear_timer = 0;
    // the view margin: drawn at 20 past the edge, not at 21
    for (double x : {468.0, 469.0}) {
        reset_stage_objects();
        Effect& e = effect_table[300];
        e.state = 2;
        e.kind = 5;
        e.frame = 3;
        e.x = x;
        e.y = 100;
        e.view_size = 20;
        e.scale = 3.0;   // 48 px wide: reaches 4 px back into the field
        clear_field();
        draw_effect(300);
        // At x 468 the 48 px picture spans 444 to 491, so column 447 is red. At 469 it would still
        // cover 447, so grey there shows the margin check dropping the particle rather than
        // clipping it.
        expect_near(pixel(447, 100), x < 469 ? red : grey);
    }
}

TEST_F(ObjectDrawingTest, AStageEventShowsWithItsVeilBlendAndScale)
{
    struct Case {
        const char* what;
        int state;
        // A frame of -1 hides the event and, as the hidden case expects, its veil too, even with
        // an overlay alpha of 128.
        short frame;
        // A non-zero overlay alpha lays a veil of the overlay colour over the whole field. Blue
        // 200 at 128 over grey 100 gives (50, 50, 150), both beside the event and at the far
        // probe.
        short overlay_alpha;
        short blend_mode, blend_value;
        // Scale here is a percentage: 100 draws the box at its own 16 px, and 200 doubles it so
        // the probe 12 px right turns red.
        double scale;
        Rgb at_centre, beside, far_away;
    } cases[] = {
        {"plain", 2, 2, 0, 0, 255, 100, red, grey, grey},
        {"new", 1, 2, 0, 0, 255, 100, grey, grey, grey},
        {"hidden", 2, -1, 128, 0, 255, 100, grey, grey, grey},
        {"double size", 2, 2, 0, 0, 255, 200, red, red, grey},
        {"veiled", 2, 2, 128, 0, 255, 100, red, {50, 50, 150}, {50, 50, 150}},
        {"mixed", 2, 2, 0, blend_alpha, 128, 100, {150, 70, 50}, grey, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_stage_objects();
        clear_field();
        StageEvent& v = stage_events[4];
        v.state = c.state;
        v.kind = 6;
        v.frame = c.frame;
        v.x = 100;
        v.y = 100;
        v.cull_size = 16;
        v.overlay_alpha = c.overlay_alpha;
        v.overlay_red = 0;
        v.overlay_green = 0;
        v.overlay_blue = 200;
        v.blend_mode = c.blend_mode;
        v.blend_value = c.blend_value;
        v.scale = c.scale;
        draw_stage_event(4);
        // The centre stays pure red in the veiled case because the event is drawn over its veil.
        expect_near(pixel(100, 100), c.at_centre);
        expect_near(pixel(112, 100), c.beside);
        expect_near(pixel(400, 200), c.far_away);
    }
}

TEST_F(ObjectDrawingTest, AnItemShowsWithinItsMarginsWithItsCarrierOverlay)
{
    struct Case {
        const char* what;
        int state;
        double x, y;
        int margin_x, margin_y;
        // Overlay mode -1 draws no overlay, 0 draws it opaque, 1 additive and 2 mixed at
        // overlay_strength. Over grey 100 with blue 200 at 128, additive gives 100 + 200/2 = 200
        // blue and mixed gives (100+200)/2 = 150.
        short overlay_mode, overlay_strength;
        Rgb at_item, at_overlay;   // the overlay sits 20 px below
    } cases[] = {
        {"plain", 2, 100, 100, 16, 16, -1, 255, red, grey},
        {"new", 1, 100, 100, 16, 16, -1, 255, grey, grey},
        {"with overlay", 2, 100, 100, 16, 16, 0, 255, red, blue},
        {"overlay added half", 2, 100, 100, 16, 16, 1, 128, red, {100, 120, 200}},
        {"overlay mixed half", 2, 100, 100, 16, 16, 2, 128, red, {50, 70, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_stage_objects();
        clear_field();
        AuxObject& a = aux_objects[3];
        a.state = c.state;
        a.kind = 4;
        a.x = c.x;
        a.y = c.y;
        a.margin_x = c.margin_x;
        a.margin_y = c.margin_y;
        a.overlay_mode = c.overlay_mode;
        // Overlay frame 1 picks the blue box, and the 20 px offset puts its centre at row 120,
        // where the second probe looks.
        a.overlay_frame = 1;
        a.overlay_strength = c.overlay_strength;
        a.overlay_offset_y = 20;
        draw_aux_object(3);
        expect_near(pixel(100, 100), c.at_item);
        expect_near(pixel(100, 120), c.at_overlay);
    }
    // the margins (4 here): 4 past an edge still drawn, 5 not; the 16-px
    // picture still reaches 4 px into the field from either
    struct Edge {
        double x, y;
        // At x 452 with margin 4, the 16 px box spans 444 to 459 and covers column 447. The 453
        // and -5 cases would still reach the field, so grey there shows the item culled by its
        // margin. A margin_x of -1 is expected to draw at 453 anyway.
        int margin_x;
        bool drawn;
        int probe_x, probe_y;
    } edges[] = {
        {452, 100, 4, true, 447, 100},  {453, 100, 4, false, 447, 100}, {-4, 100, 4, true, 0, 100},
        {-5, 100, 4, false, 0, 100},    {100, 228, 4, true, 100, 223},  {100, 229, 4, false, 100, 223},
        {100, -4, 4, true, 100, 0},     {100, -5, 4, false, 100, 0},    {453, 100, -1, true, 447, 100},
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << " margin " << e.margin_x);
        reset_stage_objects();
        AuxObject& a = aux_objects[3];
        a.state = 2;
        a.kind = 4;
        a.x = e.x;
        a.y = e.y;
        a.margin_x = e.margin_x;
        // margin_y is fixed at 4, so the vertical cases expect y 228 drawn and 229 not, against
        // the 224-row field.
        a.margin_y = 4;
        a.overlay_mode = -1;
        clear_field();
        draw_aux_object(3);
        expect_near(pixel(e.probe_x, e.probe_y), e.drawn ? red : grey);
    }
    // a margin of 0 still holds the item to the field's own edges
    struct ZeroMargin {
        double x, y;
        bool drawn;
        int probe_x, probe_y;
    } zero_margins[] = {
        {448, 100, true, 447, 100}, {449, 100, false, 447, 100}, {100, 224, true, 100, 223}, {100, 225, false, 100, 223},
    };
    for (const ZeroMargin& z : zero_margins) {
        SCOPED_TRACE(testing::Message() << z.x << ", " << z.y << " margin 0");
        reset_stage_objects();
        AuxObject& a = aux_objects[3];
        a.state = 2;
        a.kind = 4;
        a.x = z.x;
        a.y = z.y;
        // With both margins 0, the item at x 448 is drawn because its box still covers 440 to 447,
        // and at 449 it is dropped. Rows behave the same at 224 and 225.
        a.margin_x = 0;
        a.margin_y = 0;
        a.overlay_mode = -1;
        clear_field();
        draw_aux_object(3);
        expect_near(pixel(z.probe_x, z.probe_y), z.drawn ? red : grey);
    }
    // the first and last slots of the table are drawn like any other
    for (int slot : {0, aux_object_capacity - 1}) {
        SCOPED_TRACE(slot);
        reset_stage_objects();
        AuxObject& a = aux_objects[slot];
        a.state = 2;
        a.kind = 4;
        a.x = 100;
        a.y = 100;
        a.margin_x = 16;
        a.margin_y = 16;
        a.overlay_mode = -1;
        clear_field();
        draw_aux_object(slot);
        expect_near(pixel(100, 100), red);
    }
    scroll_x = 0;
}

// A shaken play field shows black where the shake uncovered it: a band as
// wide as the offset on the side it moved away from.
TEST_F(ObjectDrawingTest, TheShakeUncoversBlackBandsOnItsSide)
{
    struct Case {
        // An x offset of 3 blackens columns 0 to 2 and leaves 3 grey, and -3 blackens 445 to 447.
        // Y offsets of 2 and -2 do the same with rows 0 to 1 and 222 to 223. A -1 probe pair skips
        // that axis.
        int ox, oy;
        int x_black, x_grey;   // a column inside the band and the first one past it
        int y_black, y_grey;
    } cases[] = {
        {3, 0, 2, 3, -1, -1},
        {-3, 0, 445, 444, -1, -1},
        {0, 2, -1, -1, 1, 2},
        {0, -2, -1, -1, 222, 221},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << ", " << c.oy);
        clear_field();
        screen_shake.offset_x = c.ox;
        screen_shake.offset_y = c.oy;
        draw_shake_borders();
        // The extra probe at the far row or column checks that the band runs the field's full
        // height or width, not just where the first probe looked.
        if (c.x_black >= 0) {
            expect_near(pixel(c.x_black, 100), {0, 0, 0});
            expect_near(pixel(c.x_grey, 100), grey);
            expect_near(pixel(c.x_black, 223), {0, 0, 0});
        }
        if (c.y_black >= 0) {
            expect_near(pixel(200, c.y_black), {0, 0, 0});
            expect_near(pixel(200, c.y_grey), grey);
            expect_near(pixel(447, c.y_black), {0, 0, 0});
        }
    }
    // With the shake reset to zero offsets, no band is drawn and both corners stay grey.
    screen_shake = ScreenShake{};
    clear_field();
    draw_shake_borders();
    expect_near(pixel(0, 0), grey);
    expect_near(pixel(447, 223), grey);
}

// The robot's arm: turned by its facing angle, half a turn more while the
// robot faces left, mirrored while it faces right. The arm picture's four
// quarters have colours of their own, so the probe above-left of its centre
// tells how it was turned.
TEST_F(ObjectDrawingTest, TheRobotsArmTurnsWithItsFacing)
{
    // A 32 by 16 picture of four 16 by 8 quarters in red, blue, green and yellow, so the colour at
    // one probe tells which quarter was turned there.
    int arm = gfx_create_screen(32, 16, 0);
    gfx_set_draw_target(arm);
    gfx_draw_box(0, 0, 16, 8, gfx_make_color(200, 0, 0), 1);     // top left
    gfx_draw_box(16, 0, 32, 8, gfx_make_color(0, 0, 200), 1);    // top right
    gfx_draw_box(0, 8, 16, 16, gfx_make_color(0, 200, 0), 1);    // bottom left
    gfx_draw_box(16, 8, 32, 16, gfx_make_color(200, 200, 0), 1); // bottom right
    int saved_arm = robot_arm_pictures[0];
    robot_arm_pictures[0] = arm;
    PlayerState saved_player = player;
    int saved_robot = run.current_robot;
    run.current_robot = 0;
    struct Case {
        short body_facing;
        Rgb top_left;
    } cases[] = {
        {0, {200, 200, 0}},     // half a turn: the bottom right comes to the top left
        {255, {0, 0, 200}},     // mirrored: the top right comes to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body_facing);
        clear_field();
        // Facing 0 expects the yellow bottom-right quarter at the top left, a half turn. Facing
        // 255 expects blue, the top right mirrored over.
        player.body_facing = c.body_facing;
        player.switching = 0;
        player.facing_angle = 0;
        player.arm_x = 100;
        player.arm_y = 100;
        player.player_x = 300;
        player.player_y = 150;
        player.draw_cull_size = 24;
        player.destroyed_timer = 1;   // no jet flames
        draw_player_robot();
        // The probe at 92,96 sits 8 px left of and 4 px above the arm centre at 100,100, inside
        // whichever quarter ends up at the top left.
        expect_near(pixel(92, 96), c.top_left);
    }
    // Player, robot index and arm entry are restored before the arm is deleted, so later tests see
    // the old state.
    player = saved_player;
    run.current_robot = saved_robot;
    robot_arm_pictures[0] = saved_arm;
    gfx_delete_graphic(arm);
}

namespace {

// The robot's turned draws as "picture x,y mirror" with the picture named by
// its stand-in's size, and the alpha strengths set on the way.
struct RobotDraws {
    std::vector<std::string> turns;
    // Strengths of the alpha-mode blend requests, in order; blends in other modes are not kept.
    std::vector<int> alpha;
};

RobotDraws record_robot()
{
    // Lines are recorded only while draw_player_robot runs, and the recorder is unset before
    // parsing so nothing else is added.
    std::vector<std::string>& lines = requested_lines();
    lines.clear();
    test_set_draw_recorder(note_requested_line);
    draw_player_robot();
    test_set_draw_recorder(nullptr);
    RobotDraws d;
    const std::string alpha = "blend " + std::to_string(GFX_BLEND_ALPHA) + " ";
    for (const std::string& l : lines) {
        // A turn line starts with "turn (surface ", which is 14 characters, so the size runs from
        // index 14 to the first ')'. The position is the text after " at " up to the next space,
        // and the mirror flag is the one character after "mirror ".
        if (l.rfind("turn (surface ", 0) == 0) {
            size_t size_end = l.find(')'), at = l.find(" at ") + 4;
            std::string where = l.substr(at, l.find(' ', at) - at);
            d.turns.push_back(l.substr(14, size_end - 14) + " " + where + " m" + l.substr(l.find("mirror ") + 7, 1));
        } else if (l.rfind(alpha, 0) == 0) {
            d.alpha.push_back(std::stoi(l.substr(alpha.size())));
        }
    }
    return d;
}

}  // namespace

// The robot in order: the arm, the jet flames (with the speed upgrade's glow
// at the robot's share of its hit points), the body (upright with its shake
// and bob, turning in two halves, or fading through a change), and the
// wheels with their dangle in the air; the middle flame and wheel only past a
// spacing of 15.
TEST_F(ObjectDrawingTest, TheRobotDrawsItsArmFlamesBodyAndWheelsInOrder)
{
    // stand-ins named by their sizes
    struct Stand {
        int* entry;
        int size;
        int saved, handle;
    } stands[] = {
        {&robot_arm_pictures[0], 10, 0, 0},     {&robot_body_pictures[0][0], 20, 0, 0},
        {&robot_body_pictures[0][2], 22, 0, 0}, {&robot_body_pictures[0][3], 23, 0, 0},
        {&robot_wheel_pictures[0][1], 31, 0, 0}, {&jet_pictures[7], 40, 0, 0},
        {&jet_pictures[13], 41, 0, 0},          {&jet_pictures[1], 42, 0, 0},
    };
    for (Stand& s : stands) {
        s.saved = *s.entry;
        s.handle = gfx_create_screen(s.size, s.size, 0);
        *s.entry = s.handle;
    }
    PlayerState saved_player = player;
    RunState saved_run = run;
    // Max hit points of 100, with robot_hp at 50, give the glow half of 255, cut to 127.
    const int saved_max = robot_max_hp[0];
    run.current_robot = 0;
    robot_max_hp[0] = 100;

    struct Case {
        const char* name;
        // The body lands at 202,122: player 200,120 moved by shake 2,-1 and a bob of 3. Wheels sit
        // at player_x plus or minus the spacing, with a middle one only past a spacing of 15.
        // Their y follows air_time: 138 at 14, 135 at 20, 134 at 21 and 137 at 13.
        short facing, switching, spacing, air_time, flame_frame;
        int destroyed, energy, speed_upgrade;
        // Flames come before the body. Jet picture 13 is used when energy is 0 and picture 7
        // otherwise, each followed by picture 1's glow at 127 only with the speed upgrade set.
        // Cases with destroyed_timer 1 draw no flames.
        std::vector<std::string> turns;
        // Turning with facing 100 draws body frame 2 twice, plain at alpha 155 and then mirrored
        // at 100, the two summing to 255. Changing with switching 50 draws frame 3 mirrored at
        // 205, that is 255 - 50.
        std::vector<int> alpha;
    } cases[] = {
        {"upright, in the air past 14", 0, 0, 10, 20, -1, 1, 5, 0,
         {"10x10 190,110 m0", "20x20 202,122 m0", "31x31 190,135 m0", "31x31 210,135 m0"}, {}},
        {"mirrored, wide, dangle by halves", 255, 0, 16, 13, -1, 1, 5, 0,
         {"10x10 190,110 m1", "20x20 202,122 m1", "31x31 184,137 m1", "31x31 200,137 m1", "31x31 216,137 m1"}, {}},
        {"spacing 15: no middle wheel", 0, 0, 15, 20, -1, 1, 5, 0,
         {"10x10 190,110 m0", "20x20 202,122 m0", "31x31 185,135 m0", "31x31 215,135 m0"}, {}},
        {"spacing 15: no middle flame", 0, 0, 15, 20, 1, 0, 0, 0,
         {"10x10 190,110 m0", "41x41 185,135 m0", "41x41 215,135 m0", "20x20 202,122 m0", "31x31 185,135 m0",
          "31x31 215,135 m0"},
         {}},
        {"air time 21: half steps, cut to whole pixels", 0, 0, 10, 21, -1, 1, 5, 0,
         {"10x10 190,110 m0", "20x20 202,122 m0", "31x31 190,134 m0", "31x31 210,134 m0"}, {}},
        {"air time 14", 0, 0, 10, 14, -1, 1, 5, 0,
         {"10x10 190,110 m0", "20x20 202,122 m0", "31x31 190,138 m0", "31x31 210,138 m0"}, {}},
        {"turning", 100, 0, 16, 0, -1, 1, 5, 0, {"22x22 200,121 m0", "22x22 200,121 m1"}, {155, 100}},
        {"changing", 255, 50, 16, 0, -1, 1, 5, 0, {"23x23 200,123 m1"}, {205}},
        {"flames with the glow", 100, 0, 10, 0, 1, 0, 5, 1,
         {"40x40 190,135 m0", "42x42 190,135 m0", "40x40 210,135 m0", "42x42 210,135 m0", "22x22 200,121 m0",
          "22x22 200,121 m1"},
         {127, 127, 155, 100}},
        {"flames without energy", 100, 0, 16, 0, 1, 0, 0, 1,
         {"41x41 184,135 m0", "41x41 200,135 m0", "41x41 216,135 m0", "22x22 200,121 m0", "22x22 200,121 m1"},
         {155, 100}},
        {"flames without the upgrade", 100, 0, 10, 0, 1, 0, 5, 0,
         {"40x40 190,135 m0", "40x40 210,135 m0", "22x22 200,121 m0", "22x22 200,121 m1"}, {155, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a default player, so fields set by one case do not carry into the
        // next.
        player = PlayerState{};
        player.player_x = 200;
        player.player_y = 120;
        player.arm_x = 190;
        player.arm_y = 110;
        player.draw_cull_size = 24;
        player.body_facing = c.facing;
        player.switching = c.switching;
        player.flight_pose = 1;
        player.landing_bob = 7;        // 7 / 3 = 2
        player.body_bounce = 1.5;      // + 1: a bob of 3
        player.shake_offset_x = 2;
        player.shake_offset_y = -1;
        player.wheel_spacing = c.spacing;
        player.wheel_offset_y = 11;
        player.flame_offset_y = 4;
        player.air_time = c.air_time;
        player.flame_frame = c.flame_frame;
        player.destroyed_timer = c.destroyed;
        player.robot_energy[0] = c.energy;
        run.upgrade_level[1] = c.speed_upgrade;
        // The run state is changed in place here; it was saved whole before the loop and is
        // restored after it.
        run.robot_hp[0] = 50;
        RobotDraws d = record_robot();
        EXPECT_EQ(d.turns, c.turns);
        EXPECT_EQ(d.alpha, c.alpha);
    }
    player = saved_player;
    run = saved_run;
    robot_max_hp[0] = saved_max;
    for (Stand& s : stands) {
        *s.entry = s.saved;
        gfx_delete_graphic(s.handle);
    }
}

// The shake's black bands as boxes: one filled box on each side the offsets
// uncover, corners exclusive at the right and bottom.
TEST_F(ObjectDrawingTest, TheShakeBandsAreFilledBlackBoxes)
{
    struct Case {
        short ox, oy;
        // The right and bottom corners are exclusive: "0,0 3,224" covers columns 0 to 2, the band
        // the pixel test found. With both offsets set, one box is drawn per axis, the x band
        // first.
        std::vector<std::string> boxes;
    } cases[] = {
        {0, 0, {}},
        {3, 0, {"box 0,0 3,224 colour 000000 filled 1"}},
        {-3, 0, {"box 445,0 448,224 colour 000000 filled 1"}},
        {0, 2, {"box 0,0 448,2 colour 000000 filled 1"}},
        {0, -2, {"box 0,222 448,224 colour 000000 filled 1"}},
        {1, -1, {"box 0,0 1,224 colour 000000 filled 1", "box 0,223 448,224 colour 000000 filled 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ox << "," << c.oy);
        screen_shake.offset_x = c.ox;
        screen_shake.offset_y = c.oy;
        // Only box lines are compared, so other requests made while drawing the bands do not
        // affect the result.
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_shake_borders();
        test_set_draw_recorder(nullptr);
        std::vector<std::string> boxes;
        for (const std::string& l : lines)
            if (l.rfind("box ", 0) == 0) boxes.push_back(l);
        EXPECT_EQ(boxes, c.boxes);
    }
    screen_shake = ScreenShake{};
}

// A veiled stage event's requests: the veil as a box over the whole screen
// at its alpha, the blend back to opaque, the event at its own blend, and the
// blend back to opaque again.
TEST_F(ObjectDrawingTest, AVeiledStageEventSetsItsBlendsInOrder)
{
    StageEvent& v = stage_events[4];
    v.state = 2;
    v.kind = 6;
    v.frame = 2;
    v.x = 100;
    v.y = 100;
    v.cull_size = 16;
    v.overlay_alpha = 128;
    // The veil colour appears in the box request as the hex pairs 01, 02 and 03.
    v.overlay_red = 1;
    v.overlay_green = 2;
    v.overlay_blue = 3;
    v.blend_mode = blend_alpha;
    v.blend_value = 77;
    std::vector<std::string>& lines = requested_lines();
    lines.clear();
    test_set_draw_recorder(note_requested_line);
    draw_stage_event(4);
    test_set_draw_recorder(nullptr);
    std::vector<std::string> got;
    for (const std::string& l : lines)
        if (l.rfind("blend ", 0) == 0 || l.rfind("box ", 0) == 0 || l.rfind("turn ", 0) == 0)
            got.push_back(l.rfind("turn ", 0) == 0 ? "turn" : l);
    const std::string alpha = std::to_string(GFX_BLEND_ALPHA), opaque = std::to_string(GFX_BLEND_OPAQUE);
    // The veil's blend is reset to opaque before the event sets its own alpha of 77, and the
    // event's turn is followed by a second return to opaque.
    const std::vector<std::string> want = {
        "blend " + alpha + " 128", "box 0,0 448,252 colour 010203 filled 1", "blend " + opaque + " 255",
        "blend " + alpha + " 77",  "turn",                                    "blend " + opaque + " 255",
    };
    EXPECT_EQ(got, want);
}
