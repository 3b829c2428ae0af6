// A robot's HP bar on the sortie screen, box by box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/scene_state.h"
#include "frontend/sortie/sortie.h"
#include "platform/kit_gfx.h"
#include "support/drawn_requests.h"

namespace {

struct Box {
    int x1, y1, x2, y2;
    int r, g, b;
    int filled;
    int alpha;   // -1: drawn opaque, else drawn in alpha blending with this value
};

std::vector<std::string> requests_of_boxes(const std::vector<Box>& boxes)
{
    return requests_of_call([&] {
        for (const Box& b : boxes) {
            if (b.alpha >= 0) gfx_set_blend_mode(GFX_BLEND_ALPHA, b.alpha);
            gfx_draw_box(b.x1, b.y1, b.x2, b.y2, gfx_make_color(b.r, b.g, b.b), b.filled);
            if (b.alpha >= 0) gfx_set_blend_mode(GFX_BLEND_OPAQUE, 0);
        }
    });
}

}  // namespace

// The white outline is max x 49 / 258 wide (W); the HP fill hp x 47 / 258 and
// the target shown x 47 / 258, each at most W - 2 and at least 1 for a robot
// with HP; nothing but the outline for HP 0 or less. From frame 16, on frames
// whose count mod 4 is 0 or 1, the target in red first, with a white flash of
// alpha (32 - frame) x 64 (at most 255) over it during frames 17-32; the HP in
// cyan last.
TEST(StatBar, DrawsItsOutlineTargetFlashAndFill)
{
    const int x = 10, y = 20;
    struct Case {
        int hp, shown, max_hp, frame;
        std::vector<Box> boxes;
    };
    const Box outline_258 = {10, 20, 59, 27, 255, 255, 255, 0, -1};
    const Case cases[] = {
        {258, 258, 258, 0, {outline_258, {11, 21, 58, 26, 0, 255, 255, 1, -1}}},
        {0, 100, 258, 16, {outline_258}},
        {-5, 100, 258, 17, {outline_258}},
        {1, 1, 258, 16, {outline_258, {11, 21, 12, 26, 255, 0, 0, 1, -1}, {11, 21, 12, 26, 0, 255, 255, 1, -1}}},
        {1, 1, 258, 15, {outline_258, {11, 21, 12, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 17,
         {outline_258, {11, 21, 47, 26, 255, 0, 0, 1, -1}, {11, 21, 47, 26, 255, 255, 255, 1, 255},
          {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 28,
         {outline_258, {11, 21, 47, 26, 255, 0, 0, 1, -1}, {11, 21, 47, 26, 255, 255, 255, 1, 255},
          {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 29,
         {outline_258, {11, 21, 47, 26, 255, 0, 0, 1, -1}, {11, 21, 47, 26, 255, 255, 255, 1, 192},
          {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 18, {outline_258, {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 19, {outline_258, {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 32,
         {outline_258, {11, 21, 47, 26, 255, 0, 0, 1, -1}, {11, 21, 47, 26, 255, 255, 255, 1, 0},
          {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        {100, 200, 258, 33, {outline_258, {11, 21, 47, 26, 255, 0, 0, 1, -1}, {11, 21, 29, 26, 0, 255, 255, 1, -1}}},
        // a maximum of 100: W = 18, so the fill stops at 16
        {100, 100, 100, 0, {{10, 20, 28, 27, 255, 255, 255, 0, -1}, {11, 21, 27, 26, 0, 255, 255, 1, -1}}},
        {100, 100, 100, 20,
         {{10, 20, 28, 27, 255, 255, 255, 0, -1}, {11, 21, 27, 26, 255, 0, 0, 1, -1},
          {11, 21, 27, 26, 255, 255, 255, 1, 255}, {11, 21, 27, 26, 0, 255, 255, 1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hp " << c.hp << " shown " << c.shown << " max " << c.max_hp
                                          << " frame " << c.frame);
        frame_counter = c.frame;
        std::vector<std::string> drawn = requests_of_call([&] { draw_stat_bar(x, y, c.hp, c.shown, c.max_hp); });
        EXPECT_EQ(drawn, requests_of_boxes(c.boxes));
    }
    frame_counter = 0;
}
