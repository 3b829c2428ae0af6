// Every picture any loader asks for, as placeholder art: magenta background,
// one colour per family, an outline and the piece index in every piece, and
// map tiles that show their terrain shape.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "canvas.h"
#include "core/assets/asset_lists.h"
#include "generator.h"

namespace {

const char* const message_window_picture = "data/demo/msgwnd.png";
const Rgb message_window_fill = {14, 20, 48};
const Rgb item_green = {40, 190, 90};

enum Family { family_robots, family_enemies, family_parts, family_bullets, family_effects, family_tiles,
              family_hud, family_placeholder };

const Rgb family_colours[] = {
    {60, 140, 255},    // robots
    {230, 50, 40},     // enemies
    {245, 150, 30},    // parts
    {250, 235, 60},    // bullets
    {70, 225, 225},    // effects
    {90, 170, 70},     // tiles
    {235, 235, 235},   // HUD
    {128, 128, 128},   // the placeholder
};

enum Style { style_pieces, style_back_chips, style_terrain_chips, style_background_tiles, style_glyphs, style_row_bar,
              style_message_window, style_item };

struct PictureNeed {
    int width = 0;
    int height = 0;
    int columns = 1;
    int rows = 1;
    int piece_width = 0;
    int piece_height = 0;
    Family family = family_hud;
    Style style = style_pieces;
    int layer = 0;
    bool has_grid = false;
    bool dim = false;   // the second font: the unselected menu entries
};

Family family_of(PictureTable table)
{
    switch (table) {
    case table_robot_body:
    case table_robot_wheel:
    case table_robot_arm:
    case table_jet: return family_robots;
    case table_enemy:
    case table_flyer: return family_enemies;
    case table_enemy_part: return family_parts;
    case table_shot:
    case table_glow:
    case table_shot_glow:
    case table_bullet:
    case table_beam: return family_bullets;
    case table_effect: return family_effects;
    case table_chip:
    case table_background_tile: return family_tiles;
    default: return family_hud;
    }
}

Rgb scaled(Rgb c, double f)
{
    auto s = [f](uint8_t v) { return static_cast<uint8_t>(std::min(255.0, v * f)); };
    return {s(c.r), s(c.g), s(c.b)};
}

void add_need(std::map<std::string, PictureNeed>* needs, const PictureLoad& load)
{
    PictureNeed& need = (*needs)[load.path];
    bool first = need.width == 0;
    int w = load.count == 0 ? load.width : load.columns * load.width;
    int h = load.count == 0 ? load.height : load.rows * load.height;
    need.width = std::max(need.width, w);
    need.height = std::max(need.height, h);
    if (load.count > 0 && !need.has_grid) {
        need.has_grid = true;
        need.columns = load.columns;
        need.rows = load.rows;
        need.piece_width = load.width;
        need.piece_height = load.height;
    }
    if (first) {
        need.family = family_of(load.table);
        if (load.table == table_chip)
            need.style = load.row == 0 ? style_back_chips : style_terrain_chips;
        if (load.table == table_font || load.table == table_font2 || load.table == table_mini_font)
            need.style = style_glyphs;
        // menus mark their cursor by drawing the chosen entry in the first
        // font and the others in the second, so the two must differ
        need.dim = load.table == table_font2;
        // the save list draws this whole sheet at its cursor row: a bar at
        // its top left over a see-through rest
        if (load.table == table_save_select)
            need.style = style_row_bar;
        if (load.table == table_background_tile) {
            need.style = style_background_tiles;
            need.layer = load.row;
        }
        if (load.path == std::string(message_window_picture)) need.style = style_message_window;
        if (load.table == table_item && load.path != std::string(placeholder_picture)) need.style = style_item;
    }
}

// Whether tile-local pixel (x, y) lies on the solid side of a shaped tile.
bool shape_covers(int shape, int x, int y)
{
    struct Curve { int shape, cx, cy, radius; };
    static const Curve curves[] = {
        {10, 16, 16, 8}, {11, 0, 16, 8}, {26, 16, 0, 8}, {27, 0, 0, 8},
        {12, 32, 32, 24}, {13, 16, 32, 24}, {28, 32, 16, 24}, {29, 16, 16, 24},
        {14, 0, 32, 24}, {15, -16, 32, 24}, {30, 0, 16, 24}, {31, -16, 16, 24},
        {44, 32, 0, 24}, {45, 16, 0, 24}, {60, 32, -16, 24}, {61, 16, -16, 24},
        {46, 0, 0, 24}, {47, -16, 0, 24}, {62, 0, -16, 24}, {63, -16, -16, 24},
    };
    switch (shape) {
    case 42: return y >= 8;
    case 43: return y < 8;
    case 58: return x >= 8;
    case 59: return x < 8;
    default: break;
    }
    for (const Curve& c : curves) {
        if (c.shape != shape)
            continue;
        double dx = x + 0.5 - c.cx;
        double dy = y + 0.5 - c.cy;
        return std::sqrt(dx * dx + dy * dy) <= c.radius;
    }
    return true;
}

void paint_terrain_chip(Canvas* canvas, int left, int top, int chip)
{
    int code = chip % 64;
    int group = chip / 64;
    // the hardened group (128-191) reads darker and greyer than the rest
    Rgb base = group == 2 ? Rgb{110, 110, 125} : scaled(family_colours[family_tiles], 0.8 + 0.1 * (group % 4));
    bool shaped = code % 16 >= 10;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (!shaped || shape_covers(code, x, y))
                canvas->set(left + x, top + y, y == 0 ? scaled(base, 1.3) : base);
    if (!shaped)
        canvas->outline_rect(left, top, 16, 16, scaled(base, 0.5));
}

// The message window: white text types itself out over it (from 16 pixels
// in and 2 below its top in the stage, where the window stands centred at
// y 48 and the text from y 18; from 20 in and 20 below on the game-over
// screen), so all but its two edge lines is one dark, opaque plate,
// whatever the stage shows behind it.
void paint_message_window(Canvas* canvas)
{
    canvas->fill_rect(0, 0, canvas->width, canvas->height, message_window_fill);
    canvas->outline_rect(0, 0, canvas->width, canvas->height, Rgb{200, 210, 235});
    canvas->outline_rect(1, 1, canvas->width - 2, canvas->height - 2, Rgb{70, 90, 150});
}

// An item the robot takes by walking into it: a green disc in a white ring
// with its name, unlike the enemies (red), their shots (yellow) and the
// effects (cyan), which are filled ellipses in a frame.
void paint_item(Canvas* canvas, const std::string& path, int width, int height)
{
    struct Name {
        const char* file;
        const char* label;
    };
    static const Name names[] = {{"ammo", "OMEGA"}, {"life", "REPAIR"}, {"ff", "FIELD"}, {"cp2", "CP2"}, {"cp", "CP"}};
    const char* label = "ITEM";
    for (const Name& n : names)
        if (path.find(std::string("/") + n.file + ".") != std::string::npos) {
            label = n.label;
            break;
        }
    canvas->fill_ellipse(0, 0, width, height, Rgb{250, 250, 250});
    canvas->fill_ellipse(2, 2, width - 4, height - 4, item_green);
    int label_width = static_cast<int>(std::string(label).size()) * 4 - 1;
    for (size_t i = 0; label[i] != '\0'; ++i)
        canvas->draw_character((width - label_width) / 2 + static_cast<int>(i) * 4, height / 2 - 2, label[i], 1,
                               Rgb{0, 0, 0});
}

void paint_pieces(Canvas* canvas, const PictureNeed& need)
{
    Rgb colour = family_colours[need.family];
    int columns = need.has_grid ? need.columns : 1;
    int rows = need.has_grid ? need.rows : 1;
    int pw = need.has_grid ? need.piece_width : need.width;
    int ph = need.has_grid ? need.piece_height : need.height;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int index = r * columns + c;
            int x = c * pw;
            int y = r * ph;
            switch (need.style) {
            case style_terrain_chips:
                paint_terrain_chip(canvas, x, y, index);
                continue;
            case style_back_chips:
                canvas->fill_rect(x, y, pw, ph, scaled(colour, 0.35 + 0.05 * (index % 4)));
                canvas->draw_number(x + 2, y + 2, index, 1, scaled(colour, 0.7));
                continue;
            case style_background_tiles:
                // the far layer is opaque; the nearer two mostly see-through
                if (need.layer == 0)
                    canvas->fill_rect(x, y, pw, ph, Rgb{30, 40, static_cast<uint8_t>(70 + index % 8 * 6)});
                else
                    canvas->fill_rect(x + 8, y + 12, pw - 16, ph - 12,
                                      scaled(colour, need.layer == 1 ? 0.3 : 0.45));
                canvas->draw_number(x + 2, y + 2, index, 1, Rgb{90, 90, 110});
                continue;
            case style_glyphs: {
                // the game draws character c with glyph c, so cell i shows character i;
                // the menus' 10-pixel cells take the tall shapes, the mini font the small ones
                bool tall = ph >= 10;
                int glyph_width = tall ? tall_glyph_width : 3;
                int glyph_height = tall ? tall_glyph_height : 5;
                int glyph_x = x + (pw - glyph_width) / 2;
                int glyph_y = y + (ph - glyph_height) / 2;
                Rgb ink = need.dim ? scaled(colour, 0.55) : colour;
                char c = static_cast<char>(index);
                bool drawn = tall ? canvas->draw_tall_character(glyph_x, glyph_y, c, ink)
                                  : canvas->draw_character(glyph_x, glyph_y, c, 1, ink);
                // a character the font lacks shows as an empty box of a glyph's size
                if (!drawn)
                    canvas->outline_rect(glyph_x, glyph_y, glyph_width, glyph_height, scaled(colour, 0.5));
                continue;
            }
            case style_row_bar:
                canvas->fill_rect(x, y, 360, 22, scaled(colour, 0.6));
                canvas->outline_rect(x, y, 360, 22, colour);
                continue;
            case style_message_window:
            case style_item:
            case style_pieces: break;
            }
            canvas->fill_ellipse(x + pw / 6, y + ph / 6, pw - pw / 3, ph - ph / 3, scaled(colour, 0.75));
            canvas->outline_rect(x, y, pw, ph, colour);
            int scale = std::max(1, std::min(pw, ph) / 24);
            if (pw >= 6 && ph >= 7)
                canvas->draw_number(x + 2, y + 2, index, scale, Rgb{0, 0, 0});
        }
    }
}

}   // namespace

const int story_background_numbers[] = {1, 2, 3, 4, 5, 120};
const int story_background_number_count = sizeof story_background_numbers / sizeof story_background_numbers[0];

bool generate_pictures(const std::string& root)
{
    std::map<std::string, PictureNeed> needs;
    static PictureList lists[512];
    int list_count = all_picture_lists(lists, 512);
    if (list_count > 512) {
        std::fprintf(stderr, "generate_data: too many picture lists\n");
        return false;
    }
    for (int i = 0; i < list_count; ++i)
        for (int k = 0; k < lists[i].count; ++k)
            add_need(&needs, lists[i].entries[k]);
    for (int i = 0; i < story_background_number_count; ++i) {
        char path[64];
        story_background_path(story_background_numbers[i], path, sizeof path);
        PictureLoad load = {nullptr, 0, 0, 0, 448, 224, table_enemy, 32, 0};
        load.path = path;
        add_need(&needs, load);
    }
    needs[placeholder_picture].family = family_placeholder;

    std::vector<uint8_t> bytes;
    for (const auto& [path, need] : needs) {
        Canvas canvas(need.width, need.height, transparent_magenta);
        if (need.style == style_message_window) paint_message_window(&canvas);
        else if (need.style == style_item) paint_item(&canvas, path, need.width, need.height);
        else paint_pieces(&canvas, need);
        if (!encode_picture(canvas, path, &bytes) || !write_output_file(root, path, bytes.data(), bytes.size()))
            return false;
    }
    return true;
}
