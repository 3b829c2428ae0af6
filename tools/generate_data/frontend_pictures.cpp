// The pictures the front-end screens load by name when they open: the
// logos, the title's logo, animation and backdrops, the menu arrows and the
// notice window, and the story scene's frame, balloon, portraits and faces.
#include <cstdio>
#include <string>

#include "canvas.h"
#include "generator.h"

namespace {

const Rgb white = {235, 235, 235};
const Rgb black = {0, 0, 0};

constexpr int arrow_top = 12;
constexpr int arrow_left_last = 13;
constexpr int arrow_right_first = 18;

void draw_label(Canvas* canvas, int x, int y, const std::string& text, int scale, Rgb colour)
{
    for (size_t i = 0; i < text.size(); ++i) canvas->draw_character(x + static_cast<int>(i) * 4 * scale, y, text[i], scale, colour);
}

int label_width(const std::string& text, int scale) { return static_cast<int>(text.size()) * 4 * scale - scale; }

void draw_centred_label(Canvas* canvas, int cx, int cy, const std::string& text, int scale, Rgb colour)
{
    draw_label(canvas, cx - label_width(text, scale) / 2, cy - 5 * scale / 2, text, scale, colour);
}

bool write_picture(const std::string& root, const std::string& path, const Canvas& canvas)
{
    std::vector<uint8_t> bytes;
    return encode_picture(canvas, path, &bytes) && write_output_file(root, path, bytes.data(), bytes.size());
}

Canvas logo(const char* name, Rgb colour)
{
    Canvas c(256, 96, black);
    c.fill_rect(8, 8, 240, 80, colour);
    c.outline_rect(8, 8, 240, 80, white);
    draw_centred_label(&c, 128, 48, name, 3, black);
    return c;
}

// The two 448 x 96 pieces: the logo and its flash version. Each language
// has a logo file of its own; the name reads the same in both.
Canvas title_logo()
{
    Canvas c(448, 192, transparent_magenta);
    for (int piece = 0; piece < 2; ++piece) {
        Rgb fill = piece == 0 ? Rgb{40, 90, 200} : Rgb{250, 250, 250};
        c.fill_rect(64, piece * 96 + 20, 320, 56, fill);
        c.outline_rect(64, piece * 96 + 20, 320, 56, white);
        draw_centred_label(&c, 224, piece * 96 + 42, "MARLINGROVE", 4, piece == 0 ? white : Rgb{40, 90, 200});
    }
    return c;
}

// bg01: the corridor strips, 32 x 72 on top of 32 x 180.
Canvas corridor()
{
    Canvas c(32, 252, transparent_magenta);
    c.fill_rect(0, 0, 32, 72, Rgb{20, 60, 120});
    c.outline_rect(0, 0, 32, 72, Rgb{80, 160, 255});
    c.fill_rect(0, 72, 32, 180, Rgb{20, 50, 100});
    c.outline_rect(0, 72, 32, 180, Rgb{80, 160, 255});
    return c;
}

Canvas streaks()
{
    Canvas c(448, 252, transparent_magenta);
    for (int i = 0; i < 14; ++i) c.fill_rect((i * 97) % 420, 20 + i * 16, 28 + (i * 13) % 40, 2, Rgb{60, 100, 160});
    return c;
}

// 2 x 6 pieces of 448 x 256: each pair's flash (left) and portrait (right).
Canvas portraits()
{
    Canvas c(896, 1536, transparent_magenta);
    for (int pair = 0; pair < 6; ++pair) {
        int top = pair * 256;
        int cx = 64 + pair * 64;
        c.fill_ellipse(cx - 40, top + 40, 80, 200, Rgb{250, 250, 250});
        c.fill_ellipse(448 + cx - 40, top + 40, 80, 200, Rgb{static_cast<uint8_t>(60 + pair * 30), 120, 200});
        c.draw_number(448 + cx - 6, top + 130, pair + 1, 4, white);
    }
    return c;
}

// Behind the CONFIG menus and the notices: a plain ruled ground, with no
// name of its own for a player to read between the menu's lines.
Canvas backdrop(Rgb base)
{
    Canvas c(448, 252, base);
    for (int y = 0; y < 252; y += 24) c.fill_rect(0, y, 448, 1, Rgb{static_cast<uint8_t>(base.r + 20), static_cast<uint8_t>(base.g + 20), static_cast<uint8_t>(base.b + 30)});
    return c;
}

// Two 32 x 32 arrows side by side; the first piece is the one drawn. The
// menus draw a value row's arrow pieces with their tops 12 above the row,
// in DISPLAY the left piece 26 left of the value's start (x 150 for x 176)
// and the right one 114 right of it (x 290), so an arrow keeps to rows
// 12-20 of its piece, level with the row's glyphs, and to the piece's outer
// side: the left one to x 5-13, the right one to x 18-26, clear of a
// 16-character value (DISPLAY's longest, "16:9(DOT-BY-DOT)", whose last
// glyph cell ends 15 pixels into the right piece).
Canvas arrows(bool right)
{
    Canvas c(64, 32, transparent_magenta);
    for (int piece = 0; piece < 2; ++piece) {
        Rgb colour = piece == 0 ? Rgb{250, 200, 60} : Rgb{160, 160, 160};
        for (int row = 0; row < 9; ++row) {
            int length = 9 - 2 * (row < 4 ? 4 - row : row - 4);   // 1, 3, 5, 7, 9, 7, 5, 3, 1
            int x = piece * 32 + (right ? arrow_right_first : arrow_left_last - length + 1);
            c.fill_rect(x, arrow_top + row, length, 1, colour);
        }
    }
    return c;
}

// The list screens' scroll marks: two pieces of 32 x 32, a bright one and a
// dim one, pointing up or down.
Canvas list_arrows(bool up)
{
    Canvas c(64, 32, transparent_magenta);
    for (int piece = 0; piece < 2; ++piece) {
        Rgb colour = piece == 0 ? Rgb{250, 200, 60} : Rgb{160, 160, 160};
        for (int row = 0; row < 12; ++row) {
            int length = 2 * (up ? row : 11 - row) + 2;
            c.fill_rect(piece * 32 + 16 - length / 2, 10 + row, length, 1, colour);
        }
    }
    return c;
}

// The results screen's mark over a destroyed robot: a red cross.
Canvas destroyed_cross()
{
    Canvas c(40, 40, transparent_magenta);
    for (int i = 2; i < 38; ++i) {
        c.fill_rect(i - 2, i - 2, 5, 5, Rgb{220, 30, 30});
        c.fill_rect(37 - i, i - 2, 5, 5, Rgb{220, 30, 30});
    }
    return c;
}

// The save screen's overwrite question: a small window behind three lines.
Canvas question_window()
{
    Canvas c(168, 104, Rgb{16, 24, 56});
    c.outline_rect(0, 0, 168, 104, white);
    c.outline_rect(3, 3, 162, 98, Rgb{90, 120, 200});
    return c;
}

// The overlay over the title's animation: see-through but for a frame and
// a band behind the menu. The band also lies behind the difficulty list's
// score line ("  HIGH SCORE %8d", 21 glyphs from x 208 on the cursor's row,
// rows 140-200), which would otherwise cross the portraits.
Canvas title_overlay()
{
    Canvas c(448, 252, transparent_magenta);
    c.outline_rect(0, 0, 448, 252, Rgb{80, 120, 200});
    c.outline_rect(2, 2, 444, 248, Rgb{40, 60, 120});
    c.fill_rect(40, 136, 352, 98, Rgb{10, 16, 40});
    return c;
}

// The notices' and the tutorial question's window. The question draws its
// chosen entry in white and the other in dark grey (48, 48, 48), so the
// window is a middle tone that both stand out from.
Canvas notice_window()
{
    Canvas c(320, 112, Rgb{112, 126, 160});
    c.outline_rect(0, 0, 320, 112, white);
    c.outline_rect(3, 3, 314, 106, Rgb{40, 50, 90});
    return c;
}

// The text frame over the whole screen: a name plate and a text box. The
// box reaches the screen's foot, since the scene writes its key hint in
// light glyphs at y 242-251 from x 280 on; a dark plate in the box's corner
// carries the hint, the light rest the black text lines from y 200.
Canvas story_frame()
{
    Canvas c(448, 252, transparent_magenta);
    c.fill_rect(24, 10, 160, 24, Rgb{230, 230, 210});
    c.outline_rect(24, 10, 160, 24, Rgb{60, 60, 60});
    c.fill_rect(16, 188, 424, 64, Rgb{240, 240, 225});
    c.outline_rect(16, 188, 424, 64, Rgb{60, 60, 60});
    c.fill_rect(272, 240, 166, 11, Rgb{40, 44, 64});
    return c;
}

Canvas balloon()
{
    Canvas c(128, 64, transparent_magenta);
    for (int piece = 0; piece < 2; ++piece) {
        c.fill_ellipse(piece * 64 + 8, 8, 48, 36, Rgb{240, 240, 225});
        int tip = piece == 0 ? 16 : 48;
        for (int row = 0; row < 16; ++row) c.fill_rect(piece * 64 + tip - (16 - row) / 4, 44 + row, (16 - row) / 2 + 1, 1, Rgb{240, 240, 225});
    }
    return c;
}

Canvas story_portrait(int n)
{
    Canvas c(160, 224, transparent_magenta);
    Rgb body = {static_cast<uint8_t>(70 + n * 17), static_cast<uint8_t>(90 + n * 9), static_cast<uint8_t>(200 - n * 12)};
    c.fill_ellipse(20, 80, 120, 160, body);
    c.fill_ellipse(40, 8, 80, 96, Rgb{220, 190, 160});
    c.draw_number(70, 150, n, 3, white);
    return c;
}

// 4 x 4 faces of 96 x 96, one per expression.
Canvas story_faces(int n)
{
    Canvas c(384, 384, transparent_magenta);
    for (int e = 0; e < 16; ++e) {
        int x = (e % 4) * 96, y = (e / 4) * 96;
        c.fill_ellipse(x + 24, y + 16, 48, 56, Rgb{230, 200, 170});
        c.fill_rect(x + 36, y + 36, 6, 4, black);
        c.fill_rect(x + 54, y + 36, 6, 4, black);
        c.fill_rect(x + 40, y + 56 + (e % 3), 16, 2, Rgb{150, 40, 40});
        c.draw_number(x + 4, y + 4, e, 1, Rgb{static_cast<uint8_t>(n * 25), 40, 40});
    }
    return c;
}

}  // namespace

bool generate_frontend_pictures(const std::string& root)
{
    bool ok = write_picture(root, "data/demo/logo.bmp", logo("LOGO", Rgb{40, 120, 200}));
    ok = ok && write_picture(root, "data/demo/fernwickworks.bmp", logo("FERNWICK WORKS", Rgb{200, 120, 40}));
    for (const char* suffix : {"en", "jp"})
        ok = ok && write_picture(root, std::string("data/titlelogo_") + suffix + ".png", title_logo());
    ok = ok && write_picture(root, "data/title_ani/bg01.bmp", corridor());
    ok = ok && write_picture(root, "data/title_ani/bg02.bmp", streaks());
    ok = ok && write_picture(root, "data/title_ani/chara.png", portraits());
    ok = ok && write_picture(root, "data/ast.bmp", title_overlay());
    ok = ok && write_picture(root, "data/demo/demoback1.bmp", backdrop(Rgb{24, 32, 48}));
    ok = ok && write_picture(root, "data/select.png", arrows(false));
    ok = ok && write_picture(root, "data/selectR.png", arrows(true));
    ok = ok && write_picture(root, "data/dialog_sav.png", notice_window());
    ok = ok && write_picture(root, "data/selectU.bmp", list_arrows(true));
    ok = ok && write_picture(root, "data/selectD.bmp", list_arrows(false));
    ok = ok && write_picture(root, "data/dialog_sav2.png", question_window());
    ok = ok && write_picture(root, "data/jiki/x.bmp", destroyed_cross());
    ok = ok && write_picture(root, "data/story/waku.bmp", story_frame());
    ok = ok && write_picture(root, "data/story/fukidashi.bmp", balloon());
    char path[64];
    for (int n = 0; n < 10; ++n) {
        std::snprintf(path, sizeof path, n < 6 ? "data/story/ch%02d.png" : "data/story/ch%02d.bmp", n);
        ok = ok && write_picture(root, path, story_portrait(n));
        std::snprintf(path, sizeof path, "data/story/ch%02de.bmp", n);
        ok = ok && write_picture(root, path, story_faces(n));
    }
    return ok;
}
