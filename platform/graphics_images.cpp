// Pictures and off-screen surfaces: loading, dividing, deleting, saving.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/image_decode.h"
#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/kit_snd.h"
#include "platform/kit_file.h"
#include "platform/soft_blit.h"
#include "platform/video.h"

TextureSlot texture_slots[max_texture_slots];
PictureSlot picture_slots[max_picture_slots];

namespace {

bool tables_ready = false;
int picture_search_start = 0;   // every slot below it is in use

void ready_tables()
{
    if (tables_ready) return;
    for (PictureSlot& p : picture_slots) p.texture = -1;
    tables_ready = true;
}

// A write-only SDL stream over a growing byte vector: SDL_SaveBMP_RW seeks
// back to fill in the header sizes, so the stream has to allow that.
struct MemoryFile {
    std::vector<uint8_t>* bytes;
    size_t at;
};

MemoryFile* memory_file_of(SDL_RWops* rw) { return static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL memory_file_size(SDL_RWops* rw) { return static_cast<Sint64>(memory_file_of(rw)->bytes->size()); }

Sint64 SDLCALL memory_file_seek(SDL_RWops* rw, Sint64 offset, int whence)
{
    MemoryFile* f = memory_file_of(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(f->at)
                                          : static_cast<Sint64>(f->bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    f->at = static_cast<size_t>(base + offset);
    return base + offset;
}

size_t SDLCALL memory_file_read(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL memory_file_write(SDL_RWops* rw, const void* data, size_t size, size_t count)
{
    MemoryFile* f = memory_file_of(rw);
    size_t n = size * count;
    if (n == 0) return count;
    if (f->bytes->size() < f->at + n) f->bytes->resize(f->at + n);
    std::memcpy(f->bytes->data() + f->at, data, n);
    f->at += n;
    return count;
}

int SDLCALL memory_file_close(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

bool encode_bmp(SDL_Surface* surface, std::vector<uint8_t>* out)
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    MemoryFile file = {out, 0};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = memory_file_size;
    rw->seek = memory_file_seek;
    rw->read = memory_file_read;
    rw->write = memory_file_write;
    rw->close = memory_file_close;
    return SDL_SaveBMP_RW(surface, rw, 1) == 0 && !out->empty();
}

int find_free_texture()
{
    for (int i = 0; i < max_texture_slots; ++i) {
        if (!texture_slots[i].used) return i;
    }
    return -1;
}

int find_free_picture()
{
    for (int i = picture_search_start; i < max_picture_slots; ++i) {
        if (picture_slots[i].texture < 0) {
            picture_search_start = i;
            return i;
        }
    }
    return -1;
}

uint64_t next_serial = 0;

void free_texture(int index)
{
    TextureSlot& t = texture_slots[index];
    if (t.serial) forget_kept_copies(t.serial);
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.opaque) SDL_DestroyTexture(t.opaque);
    t = TextureSlot{};
}

// A picture over a texture, with its handle; -1 when a table is full.
int make_picture(int texture, SDL_Rect source, HandleKind kind)
{
    ready_tables();
    int slot = find_free_picture();
    if (slot < 0) return -1;
    int handle = handle_create(kind, slot);
    if (handle < 0) return -1;
    picture_slots[slot] = {texture, source};
    texture_slots[texture].pictures += 1;
    return handle;
}

// Makes the picture's colour key see-through, keeping its colour so a draw
// without transparency still shows it.
void apply_transparent_color(DecodedImage* image)
{
    if (!draw_state.has_transparent_color) return;
    uint8_t* p = image->rgba.data();
    size_t n = image->rgba.size() / 4;
    for (size_t i = 0; i < n; ++i, p += 4) {
        if (p[0] == draw_state.key_r && p[1] == draw_state.key_g && p[2] == draw_state.key_b) p[3] = 0;
    }
}

// Textures take the renderer's native layout (the back buffer's), so the
// software renderer blits them without converting every pixel.
// keep: where to leave the ARGB pixels, or nullptr
SDL_Texture* texture_from_pixels(const DecodedImage& image, std::vector<uint32_t>* keep)
{
    SDL_Texture* texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    std::vector<uint32_t> argb(static_cast<size_t>(image.width) * image.height);
    const uint8_t* p = image.rgba.data();
    for (uint32_t& px : argb) {
        px = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        p += 4;
    }
    if (SDL_UpdateTexture(texture, nullptr, argb.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    if (keep) *keep = std::move(argb);
    return texture;
}

bool read_picture_file(const char* path, DecodedImage* image)
{
    // Kept from one picture to the next: the files are read whole only to be
    // decoded, and a fresh block for each costs its pages afresh (the stage
    // starts read megabytes).
    thread_local std::vector<uint8_t> bytes;
    if (!path) return false;
    if (!file_load_bytes(path, &bytes) || bytes.empty()) {
        report_load_failure("picture", path, "the file is missing or empty");
        return false;
    }
    if (decode_image(bytes.data(), bytes.size(), image)) return true;
    report_load_failure("picture", path, "it is no PNG or BMP picture that can be decoded");
    return false;
}

// The texture of a decoded picture, and on the software renderer the copy of
// its pixels that turning reads.
bool send_pixels(const DecodedImage& image, TextureSlot* t)
{
    t->texture = texture_from_pixels(image, video.software ? &t->pixels : nullptr);
    return t->texture != nullptr;
}

// A surface's texture, black like one just cleared. On the software path it
// is a streaming texture whose pixels the proxy surface draws onto.
bool make_surface_texture(TextureSlot* t)
{
    if (video.software) {
        t->texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       t->width, t->height);
        SoftPixels p;
        if (!t->texture || !soft_pixels_of(t->texture, &p)) return false;
        uint32_t black = t->use_alpha ? 0u : 0xFF000000u;
        for (int y = 0; y < p.height; ++y) std::fill_n(p.pixels + static_cast<size_t>(y) * p.pitch, p.width, black);
        return true;
    }
    t->texture = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t->width,
                                   t->height);
    if (!t->texture) return false;
    SDL_SetRenderTarget(video.renderer, t->texture);
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, t->use_alpha ? 0 : 255);
    SDL_RenderClear(video.renderer);
    apply_draw_target();
    return true;
}

// A texture slot for a picture file; -1 when it cannot be read or made.
// Without the raster the decoded pixels wait for the first drawn use.
int load_texture(const char* path)
{
    if (!video.renderer) return -1;
    DecodedImage image;
    if (!read_picture_file(path, &image)) return -1;
    apply_transparent_color(&image);
    int index = find_free_texture();
    if (index < 0) return -1;
    TextureSlot t = {};
    t.used = true;
    t.width = image.width;
    t.height = image.height;
    t.path = path;
    t.serial = ++next_serial;
    t.fully_opaque = true;
    t.binary_alpha = true;
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        t.fully_opaque = t.fully_opaque && image.rgba[i] == 255;
        t.binary_alpha = t.binary_alpha && (image.rgba[i] == 0 || image.rgba[i] == 255);
    }
    if (!raster_enabled()) t.unsent = std::move(image.rgba);
    else if (!send_pixels(image, &t)) return -1;
    texture_slots[index] = std::move(t);
    return index;
}

}  // namespace

PictureSlot* picture_of(int handle)
{
    HandleKind kind = handle_kind(handle);
    if (kind != HandleKind::picture && kind != HandleKind::surface) return nullptr;
    int slot = handle_payload(handle);
    if (slot < 0 || slot >= max_picture_slots || picture_slots[slot].texture < 0) return nullptr;
    return &picture_slots[slot];
}

void describe_picture(int handle, char* out, int size)
{
    PictureSlot* p = picture_of(handle);
    TextureSlot* t = texture_of(p);
    if (!t) {
        std::snprintf(out, size, "(no picture)");
        return;
    }
    if (t->is_surface) {
        std::snprintf(out, size, "(surface %dx%d)", t->width, t->height);
        return;
    }
    // the game names its files from its work folder ("data/..."); a full
    // path keeps only its part from the last data folder on, so the record
    // is the same wherever the files lie
    const char* name = t->path.c_str();
    if (name[0] == '/')
        for (const char* at = name; (at = std::strstr(at, "/data")) != nullptr; ++at)
            if (at[5] == '/' || std::strncmp(at + 5, "_noenc/", 7) == 0) name = at + 1;
    std::snprintf(out, size, "%s[%d,%d,%d,%d]", name, p->source.x, p->source.y, p->source.w, p->source.h);
}

TextureSlot* texture_of(const PictureSlot* picture)
{
    if (!picture) return nullptr;
    TextureSlot* t = &texture_slots[picture->texture];
    return t->used ? t : nullptr;
}

bool ensure_texture(TextureSlot* t)
{
    if (t->texture) return true;
    if (!video.renderer) return false;
    if (t->is_surface) return make_surface_texture(t);
    DecodedImage image = {t->width, t->height, std::move(t->unsent)};
    if (send_pixels(image, t)) return true;
    t->unsent = std::move(image.rgba);
    return false;
}

SDL_Texture* opaque_texture_of(TextureSlot* t)
{
    // a surface without alpha is opaque already; one with alpha is drawn as it is
    if (t->is_surface || t->fully_opaque || t->opaque_failed) return t->texture;
    if (t->opaque) return t->opaque;
    DecodedImage image;
    if (!read_picture_file(t->path.c_str(), &image) || image.width != t->width || image.height != t->height) {
        t->opaque_failed = true;
        return t->texture;
    }
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    t->opaque = texture_from_pixels(image, nullptr);
    if (!t->opaque) {
        t->opaque_failed = true;
        return t->texture;
    }
    return t->opaque;
}

void gfx_release(int handle)
{
    PictureSlot* p = picture_of(handle);
    if (!p) return;
    if (handle == draw_state.target) gfx_set_draw_target(-2);
    int texture = p->texture;
    p->texture = -1;
    picture_search_start = std::min(picture_search_start, static_cast<int>(p - picture_slots));
    handle_release(handle);
    if (--texture_slots[texture].pictures <= 0) free_texture(texture);
}

void release_all_pictures()
{
    ready_tables();
    for (int i = 1; i < handle_table_size; ++i) {
        int h = handle_at(i);
        if (picture_of(h)) gfx_release(h);
    }
    for (int i = 0; i < max_texture_slots; ++i) {
        if (texture_slots[i].used) free_texture(i);
    }
}

int gfx_create_screen(int width, int height, int use_alpha)
{
    if (!video.renderer || width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    int index = find_free_texture();
    if (index < 0) return -1;
    TextureSlot& t = texture_slots[index];
    t = TextureSlot{};
    t.used = true;
    t.width = width;
    t.height = height;
    t.is_surface = true;
    t.serial = ++next_serial;
    t.use_alpha = use_alpha != 0;
    if (raster_enabled() && !make_surface_texture(&t)) {
        t = TextureSlot{};
        return -1;
    }
    int handle = make_picture(index, {0, 0, width, height}, HandleKind::surface);
    if (handle < 0) free_texture(index);
    return handle;
}

int gfx_load_image(const char* path)
{
    int index = load_texture(path);
    if (index < 0) return -1;
    const TextureSlot& t = texture_slots[index];
    int handle = make_picture(index, {0, 0, t.width, t.height}, HandleKind::picture);
    if (handle < 0) free_texture(index);
    return handle;
}

int gfx_load_divided_image(const char* path, int count, int columns, int rows, int piece_width, int piece_height,
                           int* handles)
{
    if (!handles || count <= 0) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (columns <= 0 || rows <= 0 || piece_width <= 0 || piece_height <= 0) return -1;
    int index = load_texture(path);
    if (index < 0) return -1;
    const TextureSlot& t = texture_slots[index];
    for (int i = 0; i < count; ++i) {
        // a piece beyond the picture's edge keeps only what lies inside it
        SDL_Rect piece = {(i % columns) * piece_width, (i / columns) * piece_height, piece_width, piece_height};
        SDL_Rect whole = {0, 0, t.width, t.height};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&piece, &whole, &inside)) inside = {0, 0, 0, 0};
        handles[i] = make_picture(index, inside, HandleKind::picture);
        if (handles[i] < 0) {
            // a full table: undo the pieces made so far
            for (int j = 0; j < i; ++j) {
                gfx_release(handles[j]);
                handles[j] = -1;
            }
            if (i == 0) free_texture(index);
            return -1;
        }
    }
    return 0;
}

int gfx_derive_graphic(int x, int y, int width, int height, int source)
{
    const PictureSlot* p = picture_of(source);
    if (!p || handle_kind(source) != HandleKind::picture || width <= 0 || height <= 0) return -1;
    SDL_Rect wanted = {p->source.x + x, p->source.y + y, width, height};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&wanted, &p->source, &inside)) return -1;
    return make_picture(p->texture, inside, HandleKind::picture);
}

int gfx_delete_graphic(int handle)
{
    switch (handle_kind(handle)) {
    case HandleKind::picture:
    case HandleKind::surface:
        gfx_release(handle);
        return 0;
    case HandleKind::sound:
        snd_release(handle);
        return 0;
    case HandleKind::free_slot:
        break;
    }
    return -1;
}

int gfx_get_graphic_size(int handle, int* width, int* height)
{
    PictureSlot* p = picture_of(handle);
    if (!p) return -1;
    if (width) *width = p->source.w;
    if (height) *height = p->source.h;
    return 0;
}

// A colour outside 0-255 turns the keying off again.
int gfx_set_transparent_color(int r, int g, int b)
{
    auto in_range = [](int v) { return v >= 0 && v <= 255; };
    draw_state.has_transparent_color = in_range(r) && in_range(g) && in_range(b);
    draw_state.key_r = static_cast<uint8_t>(r & 0xFF);
    draw_state.key_g = static_cast<uint8_t>(g & 0xFF);
    draw_state.key_b = static_cast<uint8_t>(b & 0xFF);
    return 0;
}

int gfx_save_screen_image(int x1, int y1, int x2, int y2, const char* path)
{
    if (!path || !*path || !video.renderer) return -1;
    int tw = 0, th = 0;
    current_target_size(&tw, &th);
    SDL_Rect want = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    SDL_Rect whole = {0, 0, tw, th}, area;
    if (tw <= 0 || th <= 0 || !SDL_IntersectRect(&want, &whole, &area)) return -1;
    if (raster_enabled() && !current_target_texture()) return -1;

    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_BGR24);
    if (!shot) return -1;
    // without the raster the picture stays black (a new surface is zeroed),
    // so the file, its size and the answer are what the game would get
    int result = 0;
    SoftPixels p;
    if (raster_enabled() && video.software) {
        SDL_RenderFlush(video.renderer);
        result = soft_pixels_of(current_target_texture(), &p)
                     ? SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888,
                                         p.pixels + static_cast<size_t>(area.y) * p.pitch + area.x, p.pitch * 4,
                                         SDL_PIXELFORMAT_BGR24, shot->pixels, shot->pitch)
                     : -1;
    } else if (raster_enabled()) {
        result = SDL_RenderReadPixels(video.renderer, &area, SDL_PIXELFORMAT_BGR24, shot->pixels, shot->pitch);
    }
    if (result == 0) {
        // the picture is made whole in memory and goes to the disk in one
        // checked write, so a full disk never leaves half a screenshot
        // under its name, nor over an older one
        std::vector<uint8_t> bmp;
        result = encode_bmp(shot, &bmp) ? file_write_whole_atomic(path, bmp.data(), static_cast<int64_t>(bmp.size()))
                                        : -1;
    }
    SDL_FreeSurface(shot);
    apply_draw_target();
    return result == 0 ? 0 : -1;
}
