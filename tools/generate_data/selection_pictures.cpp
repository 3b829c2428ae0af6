// The pictures of the screens before a stage: the mode select, the upgrade
// screen and the sortie's robot grid.
#include <string>
#include <vector>

#include "canvas.h"
#include "generator.h"

namespace {

const Rgb white = {235, 235, 235};

bool write_picture(const std::string& root, const std::string& path, const Canvas& canvas)
{
    std::vector<uint8_t> bytes;
    return encode_picture(canvas, path, &bytes) && write_output_file(root, path, bytes.data(), bytes.size());
}

void draw_label(Canvas* canvas, int x, int y, const std::string& text, int scale, Rgb colour)
{
    for (size_t i = 0; i < text.size(); ++i)
        canvas->draw_character(x + static_cast<int>(i) * 4 * scale, y, text[i], scale, colour);
}

// The sortie's backdrop: the 4 x 3 cells at x 12, 79, 153, 220 and rows of
// 65 pixels, and the text panel on the right.
Canvas sortie_backdrop()
{
    Canvas c(448, 252, Rgb{16, 28, 44});
    const int columns[4] = {12, 79, 153, 220};
    for (int row = 0; row < 3; ++row)
        for (int column : columns) c.outline_rect(column, 65 * row + 41, 64, 60, Rgb{60, 90, 130});
    c.fill_rect(296, 36, 146, 150, Rgb{24, 40, 64});
    c.outline_rect(296, 36, 146, 150, Rgb{90, 120, 170});
    draw_label(&c, 12, 12, "SORTIE", 3, white);
    return c;
}

// Two 40 x 40 pieces: the face frame's back and its border.
Canvas face_frame()
{
    Canvas c(80, 40, transparent_magenta);
    c.fill_rect(0, 0, 40, 40, Rgb{30, 40, 60});
    c.outline_rect(40, 0, 40, 40, white);
    c.outline_rect(41, 1, 38, 38, Rgb{120, 150, 200});
    return c;
}

// Six 68 x 60 marks, two columns by three rows: picks 1-3, unused, the
// destroyed robot's cross, the blocked pair partner.
Canvas cell_marks()
{
    Canvas c(136, 180, transparent_magenta);
    for (int piece = 0; piece < 6; ++piece) {
        int x = (piece % 2) * 68, y = (piece / 2) * 60;
        if (piece < 3) {
            c.outline_rect(x + 2, y + 2, 64, 56, Rgb{250, 210, 60});
            c.draw_number(x + 6, y + 6, piece + 1, 3, Rgb{250, 210, 60});
        } else if (piece == 4) {
            for (int i = 0; i < 52; ++i) {
                c.fill_rect(x + 8 + i, y + 4 + i, 3, 3, Rgb{220, 40, 40});
                c.fill_rect(x + 58 - i, y + 4 + i, 3, 3, Rgb{220, 40, 40});
            }
        } else if (piece == 5) {
            c.outline_rect(x + 2, y + 2, 64, 56, Rgb{110, 110, 110});
        }
    }
    return c;
}

Canvas cell_cursor()
{
    Canvas c(68, 60, transparent_magenta);
    c.outline_rect(0, 0, 68, 60, white);
    c.outline_rect(1, 1, 66, 58, white);
    return c;
}

Canvas upgrade_backdrop(bool playback_cover)
{
    Canvas c(448, 252, playback_cover ? transparent_magenta : Rgb{20, 24, 40});
    if (playback_cover) {
        c.fill_rect(0, 0, 448, 36, Rgb{20, 24, 40});
        c.fill_rect(264, 36, 184, 216, Rgb{20, 24, 40});
        draw_label(&c, 280, 120, "REPLAY", 3, white);
        return c;
    }
    const char* names[4] = {"OMEGA", "SPEED", "ARMOUR", "BOOST"};
    for (int t = 0; t < 4; ++t) {
        draw_label(&c, 8, 56 + 48 * t, names[t], 1, white);
        for (int j = 0; j < 3; ++j) c.outline_rect(120 + 48 * j, 44 + 48 * t, 32, 32, Rgb{80, 100, 140});
    }
    draw_label(&c, 12, 12, "UPGRADE", 3, white);
    return c;
}

// Two 32 x 32 pieces: the track cursor and a level pip.
Canvas upgrade_marks()
{
    Canvas c(64, 32, transparent_magenta);
    for (int i = 0; i < 16; ++i) c.fill_rect(4 + i, 4 + i / 2 + i / 2, 2, 24 - 2 * (i / 2) - 2 * (i / 2), Rgb{250, 210, 60});
    c.fill_ellipse(36, 4, 24, 24, Rgb{60, 220, 120});
    return c;
}

// The mode select: the heading's rows stand from y 8 and the chosen box's
// text from y 184, so the two boxes keep to y 56-175 between them, the
// frames of the cursor pieces (drawn at y 16) with them. Each box names
// its control and what steers under it.
constexpr int mode_box_top = 56;
constexpr int mode_box_height = 120;
constexpr int mode_cursor_top = 16;

void draw_centred_label(Canvas* canvas, int cx, int y, const std::string& text, int scale, Rgb colour)
{
    int width = static_cast<int>(text.size()) * 4 * scale - scale;
    draw_label(canvas, cx - width / 2, y, text, scale, colour);
}

Canvas mode_backdrop()
{
    Canvas c(448, 252, Rgb{18, 22, 36});
    const struct {
        int left;
        const char* name;
        const char* steering;
    } boxes[2] = {{48, "ANALOG", "STICK ONLY"}, {224, "DIGITAL", "KEYS OR PAD"}};
    for (const auto& box : boxes) {
        c.outline_rect(box.left, mode_box_top, 176, mode_box_height, Rgb{80, 100, 140});
        draw_centred_label(&c, box.left + 88, mode_box_top + 38, box.name, 3, white);
        draw_centred_label(&c, box.left + 88, mode_box_top + 70, box.steering, 2, Rgb{170, 185, 215});
    }
    return c;
}

// Two 176 x 192 pieces side by side, each a frame round its box.
Canvas mode_cursor()
{
    Canvas c(352, 192, transparent_magenta);
    const int top = mode_box_top - mode_cursor_top;
    for (int piece = 0; piece < 2; ++piece) {
        c.outline_rect(piece * 176, top, 176, mode_box_height, Rgb{250, 210, 60});
        c.outline_rect(piece * 176 + 2, top + 2, 172, mode_box_height - 4, Rgb{250, 210, 60});
    }
    return c;
}

}  // namespace

bool generate_selection_pictures(const std::string& root)
{
    bool ok = write_picture(root, "data/jiki/intro/intro.bmp", sortie_backdrop());
    ok = ok && write_picture(root, "data/jiki/intro/waku.bmp", face_frame());
    ok = ok && write_picture(root, "data/jiki/intro/cursor.bmp", cell_marks());
    ok = ok && write_picture(root, "data/jiki/intro/cursor_.bmp", cell_cursor());
    ok = ok && write_picture(root, "data/jiki/upgrade/upgrade.bmp", upgrade_backdrop(false));
    ok = ok && write_picture(root, "data/jiki/upgrade/upgrade_rep.bmp", upgrade_backdrop(true));
    ok = ok && write_picture(root, "data/jiki/upgrade/cursor.bmp", upgrade_marks());
    ok = ok && write_picture(root, "data/jiki/modeselect/select.bmp", mode_backdrop());
    ok = ok && write_picture(root, "data/jiki/modeselect/cursor.bmp", mode_cursor());
    return ok;
}
