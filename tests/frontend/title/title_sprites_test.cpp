#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/title/title_scene.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"

// A portrait flash (kinds 8-19, even) waits until its timer reaches
// 4 x kind - 28, shows for one step, then fades by 16 a step from 255 and
// is finished once its value reaches 0: for kind 8 that is 4 + 1 + 16 steps,
// the first of them also its set-up.
TEST(TitleSprites, EachUpdateIsOneStepOfTheSpritesKind)
{
    struct Case {
        int kind;
        int steps_to_finish;
    };
    const Case cases[] = {
        {8, 4 + 1 + 16},
        {10, 12 + 1 + 16},
        {18, 44 + 1 + 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        clear_title_sprites();
        short slot = spawn_title_sprite(c.kind, 224, 126, 0, 34);
        ASSERT_EQ(slot, 34);
        for (int step = 1; step < c.steps_to_finish; ++step) {
            update_title_sprite(slot);
            ASSERT_FALSE(title_sprite_finished(slot)) << "after " << step << " steps";
        }
        update_title_sprite(slot);
        EXPECT_TRUE(title_sprite_finished(slot));
    }
    // a free slot and slots outside the table are left alone
    clear_title_sprites();
    update_title_sprite(5);
    update_title_sprite(-1);
    update_title_sprite(title_sprite_capacity);
    EXPECT_FALSE(title_sprite_finished(5));
    EXPECT_EQ(spawn_title_sprite(1, 0, 0, 0, 5), 5);
}

// A sprite takes the first free slot from the one asked for (from 0 for a
// negative one); with none free up to the table's end it is not made.
TEST(TitleSprites, TakeTheFirstFreeSlotFromTheOneAskedFor)
{
    clear_title_sprites();
    struct Step {
        int first_slot;
        short slot;
    } steps[] = {{-1, 0}, {-1, 1}, {0, 2}, {5, 5}, {5, 6}, {-3, 3}, {title_sprite_capacity - 1, title_sprite_capacity - 1},
                 {title_sprite_capacity - 1, -1}};
    for (const Step& s : steps) EXPECT_EQ(spawn_title_sprite(1, 0, 0, 0, s.first_slot), s.slot) << s.first_slot;
    clear_title_sprites();
}

namespace {

std::vector<std::string>* sprite_lines = nullptr;

void note_sprite_line(const char* line) { sprite_lines->push_back(line); }

// What one update_and_draw_title_sprites asks the kit for after `steps`
// earlier ones, the sprite alone in its slot.
std::vector<std::string> lines_of_step(int kind, int x, int y, int value, int steps)
{
    clear_title_sprites();
    for (int& picture : title.pictures) picture = -1;
    spawn_title_sprite(kind, x, y, value, 3);
    for (int step = 0; step < steps; ++step) update_and_draw_title_sprites();
    std::vector<std::string> lines;
    sprite_lines = &lines;
    test_set_draw_recorder(note_sprite_line);
    update_and_draw_title_sprites();
    test_set_draw_recorder(nullptr);
    sprite_lines = nullptr;
    return lines;
}

std::string blend(int mode, int value) { return "blend " + std::to_string(mode) + " " + std::to_string(value); }

std::string turned_at(int x, int y)
{
    return "turn (no picture) at " + std::to_string(x) + "," + std::to_string(y) +
           " scale 1 angle 0 transparent 1 mirror 0,0";
}

std::string quad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    char line[160];
    std::snprintf(line, sizeof line, "quad (no picture) to %d,%d %d,%d %d,%d %d,%d transparent 1", x1, y1, x2, y2, x3,
                  y3, x4, y4);
    return line;
}

class TitleSpriteDraws : public HeadlessKit {};

}  // namespace

// Each kind's step and draw: the logo flash fades by 8 a step from 255 and
// is freed at 0; the corridor strips slide left by 1 and come back 480 to the
// right once below -16, their far edge at (x - 224) x 4 + 224, the upper one
// narrowing downward (far half width -64, half height 36) and the lower one
// widening (64, 90), both additive 192; the streak slides left by 16 and
// comes back 896 to the right once below -224, additive 192; a portrait
// stood at once (value above 0) is opaque; a portrait flash shows additive
// at 255 on the step its timer reaches 4 x kind - 28.
TEST_F(TitleSpriteDraws, EachKindMovesAndBlendsByItsRule)
{
    const int add = GFX_BLEND_ADD, alpha = GFX_BLEND_ALPHA, opaque = GFX_BLEND_OPAQUE;
    struct Case {
        int kind, x, y, value, steps_before;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {1, 224, 40, 0, 0, {blend(add, 247), turned_at(224, 40), blend(opaque, 0)}},
        {1, 224, 40, 0, 30, {blend(add, 7), turned_at(224, 40), blend(opaque, 0)}},
        {1, 224, 40, 0, 31, {}},
        // upper strip at x 15: far x (15 - 224) x 4 + 224 = -612
        {3, 16, 36, 0, 0, {blend(add, 192), quad(-676, 0, -548, 0, 31, 72, -1, 72), blend(opaque, 0)}},
        // after 32 steps x is -16, not yet below: far x -736
        {3, 16, 36, 0, 31, {blend(add, 192), quad(-800, 0, -672, 0, 0, 72, -32, 72), blend(opaque, 0)}},
        // one more: -17 + 480 = 463, far x 1180
        {3, 16, 36, 0, 32, {blend(add, 192), quad(1116, 0, 1244, 0, 479, 72, 447, 72), blend(opaque, 0)}},
        {4, 16, 162, 0, 0, {blend(add, 192), quad(-1, 72, 31, 72, -548, 252, -676, 252), blend(opaque, 0)}},
        {4, 464, 162, 0, 0, {blend(add, 192), quad(447, 72, 479, 72, 1244, 252, 1116, 252), blend(opaque, 0)}},
        {5, 224, 126, 0, 0, {blend(add, 192), turned_at(208, 126), blend(opaque, 0)}},
        {5, 224, 126, 0, 27, {blend(add, 192), turned_at(-224, 126), blend(opaque, 0)}},
        {5, 224, 126, 0, 28, {blend(add, 192), turned_at(656, 126), blend(opaque, 0)}},
        {5, 672, 126, 0, 55, {blend(add, 192), turned_at(-224, 126), blend(opaque, 0)}},
        {5, 672, 126, 0, 56, {blend(add, 192), turned_at(656, 126), blend(opaque, 0)}},
        {9, 224, 126, 16, 0, {turned_at(224, 126), blend(opaque, 0)}},
        {9, 224, 126, 0, 0, {blend(alpha, 0), turned_at(224, 126), blend(opaque, 0)}},
        // kind 9 shows at timer 8: opaque 255 from its eighth step
        {9, 224, 126, 0, 6, {blend(alpha, 0), turned_at(224, 126), blend(opaque, 0)}},
        {9, 224, 126, 0, 7, {turned_at(224, 126), blend(opaque, 0)}},
        // kind 8 at timer 4: 255 on its fourth step, held one step, then 239
        {8, 224, 126, 0, 2, {blend(add, 0), turned_at(224, 126), blend(opaque, 0)}},
        {8, 224, 126, 0, 3, {blend(add, 255), turned_at(224, 126), blend(opaque, 0)}},
        {8, 224, 126, 0, 4, {blend(add, 255), turned_at(224, 126), blend(opaque, 0)}},
        {8, 224, 126, 0, 5, {blend(add, 239), turned_at(224, 126), blend(opaque, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " from x " << c.x << " after " << c.steps_before);
        EXPECT_EQ(lines_of_step(c.kind, c.x, c.y, c.value, c.steps_before), c.lines);
    }
    clear_title_sprites();
}
