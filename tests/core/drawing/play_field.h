// A 448 x 224 play field on the software renderer and one-colour 16 x 16
// pictures standing in for the sprites a test draws: a pixel read back from
// the field says which picture landed there, and how bright or blended.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "support/headless_kit.h"

struct Rgb {
    int r, g, b;
};

// The field's colour where nothing was drawn.
inline constexpr Rgb grey{100, 100, 100};

// Blends round on the way through the renderer; 3 in 255 is well inside the
// smallest difference the drawing rules make.
inline void expect_near(Rgb got, Rgb want)
{
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
}

// The kit's requests while a drawing call runs, through its draw recorder.
inline std::vector<std::string>& requested_lines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void note_requested_line(const char* line) { requested_lines().push_back(line); }

class PlayFieldTest : public HeadlessKit {
protected:
    static int box_picture(Rgb c)
    {
        int picture = gfx_create_screen(16, 16, 0);
        gfx_set_draw_target(picture);
        gfx_draw_box(0, 0, 16, 16, gfx_make_color(c.r, c.g, c.b), 1);
        return picture;
    }

    void clear_field()
    {
        gfx_set_draw_target(field_);
        gfx_draw_box(0, 0, 448, 224, gfx_make_color(grey.r, grey.g, grey.b), 1);
    }

    Rgb pixel(int x, int y)
    {
        unsigned char rgba[4] = {};
        EXPECT_EQ(test_read_pixels(field_, x, y, 1, 1, rgba), 0);
        return {rgba[0], rgba[1], rgba[2]};
    }

    int field_ = -1;
};
