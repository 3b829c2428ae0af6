// Enemy bullets and heavy projectiles drawn on the software renderer: when
// the body, the spawn flash and the burn glow show, where and how bright,
// read back from the play field.
#include <gtest/gtest.h>

#include "core/assets/asset_tables.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/world/blend_codes.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "core/world/world_reset.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "tests/core/drawing/play_field.h"

namespace {

constexpr Rgb body_colour{200, 40, 0};
constexpr Rgb flash_colour{0, 40, 200};
constexpr Rgb glow_colour{0, 200, 40};

class ProjectileDrawingTest : public PlayFieldTest {
protected:
    void SetUp() override
    {
        PlayFieldTest::SetUp();
        test_use_raster(1);
        build_angle_tables();
        reset_stage_objects();
        scroll_x = scroll_y = 0;
        clear_timer = 0;
        fast_forward_phase = 0;
        frame_counter = 0;
        body_ = box_picture(body_colour);
        flash_ = box_picture(flash_colour);
        glow_ = box_picture(glow_colour);
        for (int i = 0; i < 12; ++i) saved_row_[i] = bullet_sprites[3][i];
        saved_flyer_ = flyer_sprites[2][1];
        saved_first_flyer_ = flyer_sprites[2][0];
        saved_beam_ = beam_pictures[3];
        saved_last_beam_ = beam_pictures[9];
        saved_first_beam_ = beam_pictures[0];
        beam_pictures[0] = glow_;
        beam_pictures[3] = glow_;
        beam_pictures[9] = glow_;
        for (int i = 0; i < 8; ++i) saved_glow_[i] = glow_pictures[i];
        // column 0 the body, every later column the flash
        bullet_sprites[3][0] = body_;
        for (int i = 1; i < 12; ++i) bullet_sprites[3][i] = flash_;
        flyer_sprites[2][1] = body_;
        flyer_sprites[2][0] = body_;
        for (int& g : glow_pictures) g = glow_;
        field_ = gfx_create_screen(448, 224, 0);
        gfx_set_draw_target(field_);
    }
    void TearDown() override
    {
        for (int i = 0; i < 12; ++i) bullet_sprites[3][i] = saved_row_[i];
        flyer_sprites[2][1] = saved_flyer_;
        flyer_sprites[2][0] = saved_first_flyer_;
        beam_pictures[3] = saved_beam_;
        beam_pictures[9] = saved_last_beam_;
        beam_pictures[0] = saved_first_beam_;
        for (int i = 0; i < 8; ++i) glow_pictures[i] = saved_glow_[i];
        gfx_set_draw_target(-2);
        gfx_delete_graphic(field_);
        gfx_delete_graphic(body_);
        gfx_delete_graphic(flash_);
        gfx_delete_graphic(glow_);
        gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    }

    // A flying kind-3 bullet showing column 0 at (100, 100), its spawn flash
    // long over.
    static EnemyBullet shown_bullet()
    {
        EnemyBullet b;
        b.state = 2;
        b.kind = 3;
        b.anim_frame = 0;
        b.x = 100;
        b.y = 100;
        b.cull_margin = 16;
        b.frame_counter = 2;
        b.age = 9;
        b.spawn_x = 300;
        b.spawn_y = 150;
        return b;
    }

    static HeavyProjectile shown_projectile()
    {
        HeavyProjectile h;
        h.state = 2;
        h.kind = 2;
        h.anim_frame = 1;
        h.x = 100;
        h.y = 100;
        h.cull_margin = 16;
        h.brightness = 85;   // x 3 = 255, full
        return h;
    }

    int body_ = -1, flash_ = -1, glow_ = -1;
    int saved_row_[12] = {}, saved_flyer_ = 0, saved_first_flyer_ = 0, saved_beam_ = 0, saved_last_beam_ = 0, saved_first_beam_ = 0, saved_glow_[8] = {};
};

}  // namespace

// The body shows once the bullet has flown a frame past its first or is
// older than 8, with a picture column and a positive strength.
TEST_F(ProjectileDrawingTest, ABulletBodyShowsOnlyWhenItsRulesAllow)
{
    struct Case {
        const char* what;
        short state;
        int anim_frame;
        short blend_value;
        int frame_counter;
        short age;
        bool shown;
    } cases[] = {
        {"flying", 2, 0, 255, 2, 9, true},
        {"new", 1, 0, 255, 2, 9, false},
        {"vanishing", 3, 0, 255, 2, 9, true},
        {"no picture", 2, -1, 255, 2, 9, false},
        {"faded out", 2, 0, 0, 2, 9, false},
        {"first frame, young", 2, 0, 255, 1, 8, false},
        {"first frame, older than 8", 2, 0, 255, 1, 9, true},
        {"second frame, young", 2, 0, 255, 2, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        EnemyBullet b = shown_bullet();
        b.state = c.state;
        b.anim_frame = c.anim_frame;
        b.blend_value = c.blend_value;
        b.frame_counter = c.frame_counter;
        b.age = c.age;
        draw_enemy_bullet(b);
        expect_near(pixel(100, 100), c.shown ? body_colour : grey);
    }
}

// The spawn flash: the bullet's own row, column = age, at the spawn point,
// for ages below 4 (below 8 for a beam).
TEST_F(ProjectileDrawingTest, TheSpawnFlashShowsForTheFirstAges)
{
    struct Case {
        short age;
        short beam_picture;
        bool shown;
    } cases[] = {{1, -1, true}, {3, -1, true}, {4, -1, false}, {5, -1, false}, {3, 0, true}, {7, 0, true}, {8, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " beam " << c.beam_picture);
        clear_field();
        EnemyBullet b = shown_bullet();
        b.age = c.age;
        b.beam_picture = c.beam_picture;
        draw_enemy_bullet(b);
        expect_near(pixel(300, 150), c.shown ? flash_colour : grey);
    }
}

// The world stops being drawn while fast-forwarding and once the clear timer
// passes 160; a bullet beyond its margin is not drawn.
TEST_F(ProjectileDrawingTest, BulletsHideInSkippedFramesAndOutsideTheView)
{
    struct Case {
        const char* what;
        int clear_timer;
        short fast_forward;
        double x;
        double margin;
        bool shown;
    } cases[] = {
        {"plain", 0, 0, 100, 16, true},          {"clear 160", 160, 0, 100, 16, true},
        {"clear 161", 161, 0, 100, 16, false},   {"fast forward", 0, 1, 100, 16, false},
        {"on the margin", 0, 0, 464, 16, true},  {"past the margin", 0, 0, 465, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        clear_timer = c.clear_timer;
        fast_forward_phase = c.fast_forward;
        EnemyBullet b = shown_bullet();
        b.x = c.x;
        b.cull_margin = c.margin;
        b.age = 2;   // the flash at the spawn point shows whenever the bullet is drawn at all
        draw_enemy_bullet(b);
        expect_near(pixel(300, 150), c.shown ? flash_colour : grey);
    }
    clear_timer = 0;
    fast_forward_phase = 0;
}

// Blend mode 2 mixes at the strength of blend_value; mode 1 adds.
TEST_F(ProjectileDrawingTest, ABulletBlendsAtItsStrength)
{
    struct Case {
        short mode;
        short value;
        Rgb want;
    } cases[] = {{0, 255, body_colour}, {2, 128, {150, 70, 50}}, {1, 128, {200, 120, 100}}, {2, 300, body_colour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.value);
        clear_field();
        EnemyBullet b = shown_bullet();
        b.blend_mode = c.mode;
        b.blend_value = c.value;
        draw_enemy_bullet(b);
        expect_near(pixel(100, 100), c.want);
    }
}

// scale is in percent: at 200 the 16-pixel picture covers 32.
TEST_F(ProjectileDrawingTest, ABulletIsDrawnAtItsScale)
{
    for (double scale : {100.0, 200.0}) {
        SCOPED_TRACE(scale);
        clear_field();
        EnemyBullet b = shown_bullet();
        b.scale = scale;
        draw_enemy_bullet(b);
        expect_near(pixel(100, 100), body_colour);
        expect_near(pixel(112, 100), scale > 100 ? body_colour : grey);
        expect_near(pixel(100, 88), scale > 100 ? body_colour : grey);
    }
}

// A heavy projectile: drawn from state 2 with a picture column, at three
// times its brightness (at most full), and its burn glow on top while it
// burns, at the glow's strength.
TEST_F(ProjectileDrawingTest, AHeavyProjectileShowsAtItsBrightnessWithItsBurnGlow)
{
    struct Case {
        const char* what;
        short state;
        int anim_frame;
        int brightness;
        Rgb want;
    } cases[] = {
        {"full", 2, 1, 85, body_colour},
        {"the first picture", 2, 0, 85, body_colour},
        {"brighter than full", 2, 1, 200, body_colour},
        {"dim", 2, 1, 40, {200 * 120 / 255, 40 * 120 / 255, 0}},
        {"new", 1, 1, 85, grey},
        {"no picture", 2, -1, 85, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        HeavyProjectile h = shown_projectile();
        h.state = c.state;
        h.anim_frame = c.anim_frame;
        h.brightness = c.brightness;
        draw_heavy_projectile(h);
        expect_near(pixel(100, 100), c.want);
    }

    struct Burn {
        short burn;
        short glow;
        short scale;
        Rgb centre;
        Rgb beside;   // 12 px right: covered only at scale 200
    } burns[] = {
        {0, 255, 200, body_colour, grey},
        {1, 255, 200, glow_colour, glow_colour},
        {1, 255, 100, glow_colour, grey},
        {1, 128, 100, {100, 120, 20}, grey},
    };
    for (const Burn& b : burns) {
        SCOPED_TRACE(testing::Message() << "burn " << b.burn << " glow " << b.glow << " scale " << b.scale);
        clear_field();
        HeavyProjectile h = shown_projectile();
        h.burn = b.burn;
        h.burn_glow = b.glow;
        h.burn_scale = b.scale;
        draw_heavy_projectile(h);
        expect_near(pixel(100, 100), b.centre);
        expect_near(pixel(112, 100), b.beside);
    }

    // the brightness asked of the kit, held to 0..255, and the full one put back
    const struct {
        int brightness, asked;
    } asks[] = {{40, 120}, {0, 0}, {-5, 0}, {200, 255}};
    for (const auto& a : asks) {
        SCOPED_TRACE(a.brightness);
        HeavyProjectile h = shown_projectile();
        h.brightness = a.brightness;
        requested_lines().clear();
        test_set_draw_recorder(note_requested_line);
        draw_heavy_projectile(h);
        test_set_draw_recorder(nullptr);
        std::vector<std::string> brightness;
        for (const std::string& line : requested_lines())
            if (line.rfind("brightness ", 0) == 0) brightness.push_back(line);
        const std::string b = std::to_string(a.asked);
        EXPECT_EQ(brightness, (std::vector<std::string>{"brightness " + b + "," + b + "," + b, "brightness 255,255,255"}));
    }
}

// A beam bullet: its picture stretched over a quad from the spawn point to
// the target, half_width to either side, then the bullet's own picture at
// the target.
TEST_F(ProjectileDrawingTest, ABeamSpansFromItsSpawnPointToItsTarget)
{
    struct Case {
        const char* what;
        short beam_picture;
        short blend_mode, blend_value;
        int anim_frame;
        bool beam;
        bool head;
    } cases[] = {
        {"beam", 3, 0, 255, 0, true, true},
        {"no head picture", 3, 0, 255, -1, true, false},
        {"faded out", 3, 0, 0, 0, false, true},
        {"no beam picture", -1, 0, 255, 0, false, true},
        {"the first beam picture", 0, 0, 255, 0, true, true},
        {"the last beam picture", 9, 0, 255, 0, true, true},
        {"beam picture past the table", 10, 0, 255, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_field();
        EnemyBullet b = shown_bullet();
        b.beam_mode = 1;
        b.beam_picture = c.beam_picture;
        b.blend_mode = c.blend_mode;
        b.blend_value = c.blend_value;
        b.anim_frame = c.anim_frame;
        b.spawn_x = 100;
        b.spawn_y = 100;
        b.target_x = 300;
        b.target_y = 100;
        b.picture_angle = 0;
        b.beam_half_width = 10;
        b.x = 300;
        b.y = 100;
        b.age = 20;
        draw_enemy_bullet(b);
        Rgb beam = c.beam ? glow_colour : grey;
        for (int x : {110, 200, 285}) {
            expect_near(pixel(x, 92), beam);
            expect_near(pixel(x, 108), beam);
        }
        expect_near(pixel(200, 113), grey);
        expect_near(pixel(200, 87), grey);
        expect_near(pixel(300, 100), c.head ? body_colour : grey);   // the quad ends short of the target's pixel
    }
}

// The beam's quad exactly: the target's and the spawn point's corners half
// the width to either side across the beam (a quarter turn from its angle).
TEST_F(ProjectileDrawingTest, ABeamsQuadHasItsCornersAcrossItsEnds)
{
    struct Case {
        short angle;
        const char* corners;
    } cases[] = {
        {0, "300,110 100,110 100,90 300,90"},
        {256, "290,100 90,100 110,100 310,100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EnemyBullet b = shown_bullet();
        b.beam_mode = 1;
        b.beam_picture = 3;
        b.blend_value = 255;
        b.spawn_x = 100;
        b.spawn_y = 100;
        b.target_x = 300;
        b.target_y = 100;
        b.picture_angle = c.angle;
        b.beam_half_width = 10;
        b.x = 300;
        b.y = 100;
        requested_lines().clear();
        test_set_draw_recorder(note_requested_line);
        draw_enemy_bullet(b);
        test_set_draw_recorder(nullptr);
        std::vector<std::string> quads;
        for (const std::string& line : requested_lines()) {
            if (line.rfind("quad ", 0) != 0) continue;
            size_t to = line.find(" to ");
            size_t end = line.find(" transparent");
            quads.push_back(line.substr(to + 4, end - to - 4));
        }
        EXPECT_EQ(quads, std::vector<std::string>{c.corners});
    }
}

// An additive beam is laid as a mix at its strength; its head is added.
TEST_F(ProjectileDrawingTest, AnAdditiveBeamIsMixedAndItsHeadAdded)
{
    clear_field();
    EnemyBullet b = shown_bullet();
    b.beam_mode = 1;
    b.beam_picture = 3;
    b.blend_mode = blend_additive;
    b.blend_value = 128;
    b.spawn_x = 100;
    b.spawn_y = 100;
    b.target_x = 300;
    b.target_y = 100;
    b.beam_half_width = 10;
    b.x = 300;
    b.y = 100;
    b.age = 20;
    draw_enemy_bullet(b);
    expect_near(pixel(200, 100), {50, 150, 70});    // glow mixed half over grey
    expect_near(pixel(300, 100), {200, 120, 100});   // the head added half, past the quad's end
}

// A slanting beam keeps its width along its whole length: at 45 degrees
// down-right from (100, 50) to (200, 150), 10 to either side.
TEST_F(ProjectileDrawingTest, ASlantingBeamKeepsItsWidthToItsTarget)
{
    clear_field();
    EnemyBullet b = shown_bullet();
    b.beam_mode = 1;
    b.beam_picture = 3;
    b.anim_frame = -1;
    b.spawn_x = 100;
    b.spawn_y = 50;
    b.target_x = 200;
    b.target_y = 150;
    b.picture_angle = 128;
    b.beam_half_width = 10;
    b.x = 200;
    b.y = 150;
    b.age = 20;
    draw_enemy_bullet(b);
    // points 5 px across the line (each axis 4) near both ends and the middle
    for (int along : {115, 150, 185}) {
        SCOPED_TRACE(along);
        expect_near(pixel(along - 4, along - 50 + 4), glow_colour);
        expect_near(pixel(along + 4, along - 50 - 4), glow_colour);
        // 17 px across: outside
        expect_near(pixel(along - 12, along - 50 + 12), grey);
        expect_near(pixel(along + 12, along - 50 - 12), grey);
    }
}

// A heavy projectile's brightness request: three times its own, within 0-255,
// and back to full after it.
TEST_F(ProjectileDrawingTest, AHeavyProjectilesBrightnessIsThreeTimesItsOwnWithinRange)
{
    const struct {
        short brightness;
        const char* line;
    } cases[] = {{0, "brightness 0,0,0"}, {-5, "brightness 0,0,0"}, {10, "brightness 30,30,30"},
                 {85, "brightness 255,255,255"}, {86, "brightness 255,255,255"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brightness);
        HeavyProjectile r = shown_projectile();
        r.brightness = c.brightness;
        std::vector<std::string>& lines = requested_lines();
        lines.clear();
        test_set_draw_recorder(note_requested_line);
        draw_heavy_projectile(r);
        test_set_draw_recorder(nullptr);
        std::vector<std::string> got;
        for (const std::string& l : lines)
            if (l.rfind("brightness ", 0) == 0) got.push_back(l);
        const std::vector<std::string> want = {c.line, "brightness 255,255,255"};
        EXPECT_EQ(got, want);
    }
}
