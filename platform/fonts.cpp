// Text through SDL_ttf: privately registered font files chosen by face name
// (there is no system font registry to ask), rendered to an RGBA image and
// drawn like any picture, with an optional one-pixel edge under the glyphs.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/font_faces.h"
#include "platform/internal.h"
#include "platform/kit_gfx.h"
#include "platform/kit_font.h"

namespace {

constexpr int font_cache_size = 8;
constexpr int line_cache_size = 32;     // the lines a busy screen redraws every frame
constexpr int default_size = 16;
constexpr int default_thickness = 6;
constexpr int bold_thickness = 7;        // thickness 0-9; 7 and above draw bold
constexpr int max_size = 256;            // a size from a settings file must not ask for huge glyphs

struct CachedFont {
    TTF_Font* font;
    unsigned id;                 // never reused, so a rendered line knows its font
    char path[font_path_capacity];
    int index;
    int size;
    bool bold;
    bool mono;                   // hinted for one-bit rendering
    unsigned last_use;
};

CachedFont cache[font_cache_size];
unsigned use_clock = 0;
unsigned next_font_id = 1;

// Rendering dominates the cost of text, and the game draws the same lines
// again every frame, so finished images are kept.
struct RenderedLine {
    unsigned font_id;            // 0 = empty
    uint32_t color, edge_color;
    std::string text;
    int width, height;
    std::vector<uint8_t> rgba;
    unsigned last_use;
};
RenderedLine lines[line_cache_size];

int text_size = default_size;
int text_thickness = default_thickness;
bool anti_aliased = false;
char chosen_face[font_path_capacity];

std::vector<uint8_t> coverage;

}  // namespace

bool font_ttf_ready()
{
    if (TTF_WasInit()) return true;
    // someone shut SDL_ttf down under us and took the fonts with it
    for (CachedFont& c : cache) c = {};
    for (RenderedLine& line : lines) line.font_id = 0;
    return TTF_Init() == 0;
}

namespace {

// The size is the height of a line, as the game lays text out by it: the
// point size shrinks until ascent plus descent fits.
TTF_Font* open_font(const char* path, int index, int size, bool bold, bool mono)
{
    TTF_Font* font = TTF_OpenFontIndex(path, size, index);
    if (!font) return nullptr;
    int height = TTF_FontHeight(font);
    if (height > size) {
        int points = (size * size + height / 2) / height;
        TTF_SetFontSize(font, points < 1 ? 1 : points);
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // one-bit glyphs keep whole strokes only when hinted for black and white
    TTF_SetFontHinting(font, mono ? TTF_HINTING_MONO : TTF_HINTING_NORMAL);
    return font;
}

CachedFont* cached_font(const char* path, int index)
{
    bool bold = text_thickness >= bold_thickness;
    bool mono = !anti_aliased;
    ++use_clock;
    CachedFont* oldest = &cache[0];
    for (CachedFont& c : cache) {
        if (c.font && c.index == index && c.size == text_size && c.bold == bold && c.mono == mono &&
            std::strcmp(c.path, path) == 0) {
            c.last_use = use_clock;
            return &c;
        }
        if (!c.font || (oldest->font && c.last_use < oldest->last_use)) oldest = &c;
    }
    TTF_Font* font = open_font(path, index, text_size, bold, mono);
    if (!font) return nullptr;
    if (oldest->font) TTF_CloseFont(oldest->font);
    *oldest = {};
    oldest->font = font;
    oldest->id = next_font_id++;
    font_copy_path(oldest->path, path);
    oldest->index = index;
    oldest->size = text_size;
    oldest->bold = bold;
    oldest->mono = mono;
    oldest->last_use = use_clock;
    return oldest;
}

// Kana and kanji start at U+3000, whose UTF-8 lead bytes are 0xE3 and up.
bool has_japanese(const char* text)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p >= 0xE3 && *p <= 0xEF) return true;
    }
    return false;
}

CachedFont* current_font(const char* text)
{
    if (!font_ttf_ready()) return nullptr;
    bool japanese = has_japanese(text);
    const char* path;
    int index;
    if (!font_resolve_face(chosen_face, japanese, &path, &index)) return nullptr;
    if (CachedFont* font = cached_font(path, index)) return font;
    // the chosen file went missing or is no font: fall back rather than draw nothing
    const char* fallback = font_system_path(japanese);
    if (!fallback || std::strcmp(fallback, path) == 0) return nullptr;
    return cached_font(fallback, 0);
}

// Glyph coverage 0-255 per pixel, whatever the surface format SDL_ttf chose.
bool read_coverage(SDL_Surface* s)
{
    if (SDL_LockSurface(s) != 0) return false;
    coverage.assign(static_cast<size_t>(s->w) * s->h, 0);
    const SDL_PixelFormat* f = s->format;
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        uint8_t* out = &coverage[static_cast<size_t>(y) * s->w];
        for (int x = 0; x < s->w; ++x) {
            if (f->BytesPerPixel == 1) {
                out[x] = row[x] != 0 ? 255 : 0;   // one-bit text: index 0 is the background
            } else if (f->BytesPerPixel == 4) {
                uint32_t p;
                std::memcpy(&p, row + 4 * x, 4);
                out[x] = static_cast<uint8_t>((p & f->Amask) >> f->Ashift);
            }
        }
    }
    SDL_UnlockSurface(s);
    return true;
}

void put_pixel(uint8_t* out, uint32_t color, int alpha)
{
    out[0] = static_cast<uint8_t>(color >> 16);
    out[1] = static_cast<uint8_t>(color >> 8);
    out[2] = static_cast<uint8_t>(color);
    out[3] = static_cast<uint8_t>(alpha);
}

void compose_plain(int w, int h, uint32_t color, std::vector<uint8_t>& pixels)
{
    pixels.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < coverage.size(); ++i) put_pixel(&pixels[4 * i], color, coverage[i]);
}

// The text over its edge: each pixel of the edge is as strong as the
// strongest glyph pixel around it, so the image is one pixel wider each side.
void compose_with_edge(int w, int h, uint32_t color, uint32_t edge_color, std::vector<uint8_t>& pixels)
{
    int W = w + 2, H = h + 2;
    pixels.assign(static_cast<size_t>(W) * H * 4, 0);
    auto cover = [&](int x, int y) -> int {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : coverage[static_cast<size_t>(y) * w + x];
    };
    for (int Y = 0; Y < H; ++Y) {
        for (int X = 0; X < W; ++X) {
            int text = cover(X - 1, Y - 1);
            int edge = 0;
            for (int dy = -2; dy <= 0; ++dy) {
                for (int dx = -2; dx <= 0; ++dx) edge = std::max(edge, cover(X + dx, Y + dy));
            }
            int text_weight = text * 255, edge_weight = edge * (255 - text);
            int total = text_weight + edge_weight;
            uint8_t* out = &pixels[(static_cast<size_t>(Y) * W + X) * 4];
            if (total == 0) continue;
            for (int c = 0; c < 3; ++c) {
                int shift = 16 - 8 * c;
                int tc = (color >> shift) & 0xFF, ec = (edge_color >> shift) & 0xFF;
                out[c] = static_cast<uint8_t>((tc * text_weight + ec * edge_weight) / total);
            }
            out[3] = static_cast<uint8_t>((total + 127) / 255);
        }
    }
}

const RenderedLine* rendered_line(const CachedFont* font, const char* text, uint32_t color, uint32_t edge_color)
{
    ++use_clock;
    RenderedLine* oldest = &lines[0];
    for (RenderedLine& line : lines) {
        if (line.font_id == font->id && line.color == color && line.edge_color == edge_color && line.text == text) {
            line.last_use = use_clock;
            return &line;
        }
        if (line.last_use < oldest->last_use) oldest = &line;
    }
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* s = anti_aliased ? TTF_RenderUTF8_Blended(font->font, text, white)
                                  : TTF_RenderUTF8_Solid(font->font, text, white);
    if (!s) return nullptr;
    int w = s->w, h = s->h;
    bool ok = read_coverage(s);
    SDL_FreeSurface(s);
    if (!ok) return nullptr;
    RenderedLine& line = *oldest;
    if (edge_color == 0) {
        compose_plain(w, h, color, line.rgba);
        line.width = w;
        line.height = h;
    } else {
        compose_with_edge(w, h, color, edge_color, line.rgba);
        line.width = w + 2;
        line.height = h + 2;
    }
    line.font_id = font->id;
    line.color = color;
    line.edge_color = edge_color;
    line.text = text;
    line.last_use = use_clock;
    return &line;
}

// What drawing the text answers without the raster, found without
// rendering it: a line that renders to nothing (no width) draws nothing and
// succeeds; any other fails only where no draw can be made.
int skip_text_draw(const CachedFont* font, const char* text)
{
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font->font, text, &w, &h) != 0 || w <= 0 || h <= 0) return 0;
    return gfx_can_draw() ? 0 : -1;
}

}  // namespace

void font_forget_cached(const char* path)
{
    for (CachedFont& c : cache) {
        if (c.font && std::strcmp(c.path, path) == 0) {
            TTF_CloseFont(c.font);
            c = {};
        }
    }
}

int font_set_size(int size)
{
    record_draw("font size %d", size);
    if (size == -1) size = default_size;
    if (size <= 0) return -1;
    text_size = size > max_size ? max_size : size;
    return 0;
}

int font_set_thickness(int thickness)
{
    record_draw("font thickness %d", thickness);
    if (thickness == -1) thickness = default_thickness;
    if (thickness < 0) return -1;
    text_thickness = thickness > 9 ? 9 : thickness;
    return 0;
}

int font_set_face(const char* face_name)
{
    record_draw("font face %s", face_name ? face_name : "(none)");
    if (!face_name || !font_copy_path(chosen_face, face_name)) {
        chosen_face[0] = '\0';
        return -1;
    }
    return font_face_known(face_name) ? 0 : -1;
}

int font_set_render_type(int type)
{
    record_draw("font render %d", type);
    if (type < 0) return -1;
    // the anti-aliased kinds all carry bit 1 (2, 3 with an edge, 0x12 and up finer)
    anti_aliased = (type & 2) != 0 || type >= 0x12;
    return 0;
}

int font_draw_text(int x, int y, const char* utf8_text, uint32_t color, uint32_t edge_color)
{
    record_draw("text %d,%d colour %06x edge %06x \"%s\"", x, y, color, edge_color, utf8_text ? utf8_text : "");
    if (!utf8_text || !*utf8_text) return 0;
    CachedFont* font = current_font(utf8_text);
    if (!font) return -1;
    if (!raster_enabled()) return skip_text_draw(font, utf8_text);
    const RenderedLine* line = rendered_line(font, utf8_text, color, edge_color);
    if (!line) return 0;   // nothing visible, such as a line of zero-width characters
    int edge = edge_color != 0 ? 1 : 0;
    return gfx_draw_rgba_pixels(line->rgba.data(), line->width, line->height, x - edge, y - edge);
}

int font_get_text_width(const char* utf8_text)
{
    if (!utf8_text || !*utf8_text) return 0;
    CachedFont* font = current_font(utf8_text);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font->font, utf8_text, &w, &h) != 0) return 0;
    return w;
}
