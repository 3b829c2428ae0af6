// The drawing state every draw reads (target, clip, blend, brightness,
// sampling) and the back buffer that the screen mode sizes.
#include <algorithm>

#include "platform/internal.h"
#include "platform/kit_gfx.h"
#include "platform/soft_blit.h"
#include "platform/testing/test_hooks.h"
#include "platform/video.h"

namespace {

constexpr DrawState start_draw_state = {
    -2, GFX_BLEND_OPAQUE, 255, 255, 255, 255, 0, {0, 0, 0, 0}, false, 0, 0, 0,
};

int clamp_byte(int v) { return std::clamp(v, 0, 255); }

// Off, every draw checks its arguments and answers as it would, but no
// pixel is touched: tests and tools that only watch the world run at the
// speed of its update.
bool raster_on = true;
bool kit_copies_on = true;

// What the proxy shows when there is no target: one pixel nothing reads.
uint32_t no_target_pixel = 0;

void reset_clip_to_target()
{
    int w = 0, h = 0;
    current_target_size(&w, &h);
    draw_state.clip = {0, 0, w, h};
}

}  // namespace

DrawState draw_state = start_draw_state;

void reset_draw_state()
{
    // the sampling mode and the transparent colour are chosen before the
    // window exists and survive a restart of it
    int sampling = draw_state.sampling;
    bool keyed = draw_state.has_transparent_color;
    uint8_t r = draw_state.key_r, g = draw_state.key_g, b = draw_state.key_b;
    draw_state = start_draw_state;
    draw_state.sampling = sampling;
    draw_state.has_transparent_color = keyed;
    draw_state.key_r = r;
    draw_state.key_g = g;
    draw_state.key_b = b;
}

TextureSlot* current_target_slot()
{
    if (draw_state.target == -2) return nullptr;
    TextureSlot* t = texture_of(picture_of(draw_state.target));
    return t && t->is_surface ? t : nullptr;
}

SDL_Texture* current_target_texture()
{
    if (draw_state.target == -2) return video.back_buffer;
    TextureSlot* t = current_target_slot();
    if (t && raster_enabled()) ensure_texture(t);
    return t ? t->texture : nullptr;
}

void current_target_size(int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (draw_state.target == -2) {
        if (video.back_buffer) {
            *width = video.screen_width;
            *height = video.screen_height;
        }
        return;
    }
    TextureSlot* t = texture_of(picture_of(draw_state.target));
    if (t && t->is_surface) {
        *width = t->width;
        *height = t->height;
    }
}

namespace {

// The software renderer draws onto the proxy surface; it reads the surface's
// pixels, size and pitch when it runs each draw, and takes its viewport from
// the surface's size, so pointing the surface elsewhere between draws moves
// the renderer to another target with every texture still its own.
void point_proxy_at(const SoftPixels* target)
{
    SDL_RenderFlush(video.renderer);
    SDL_Surface* proxy = video.proxy;
    if (target) {
        proxy->pixels = target->pixels;
        proxy->w = target->width;
        proxy->h = target->height;
        proxy->pitch = target->pitch * 4;
    } else {
        proxy->pixels = &no_target_pixel;
        proxy->w = proxy->h = 1;
        proxy->pitch = 4;
    }
    SDL_SetClipRect(proxy, nullptr);
    SDL_RenderSetViewport(video.renderer, nullptr);
}

// The pixels of the current target on the software path, its texture made first.
bool current_target_pixels(SoftPixels* out)
{
    SDL_Texture* texture = current_target_texture();
    return texture && soft_pixels_of(texture, out);
}

}  // namespace

void apply_draw_target()
{
    if (!video.renderer) return;
    if (video.software) {
        SoftPixels target;
        point_proxy_at(current_target_pixels(&target) ? &target : nullptr);
    } else {
        SDL_SetRenderTarget(video.renderer, current_target_texture());
    }
    const SDL_Rect& c = draw_state.clip;
    if (c.w > 0 && c.h > 0) SDL_RenderSetClipRect(video.renderer, &c);
}

bool soft_pixels_of(SDL_Texture* texture, SoftPixels* out)
{
    if (!video.software || !texture) return false;
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return false;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // the software renderer's lock hands out the texture's own pixels and
    // its unlock copies nothing back, so they stay valid as long as it lives
    SDL_UnlockTexture(texture);
    *out = {static_cast<uint32_t*>(pixels), pitch / 4, w, h};
    return true;
}

bool soft_target(SoftPixels* out)
{
    if (!video.software || !kit_copies_on || !raster_on || !current_target_pixels(out)) return false;
    SDL_RenderFlush(video.renderer);
    return true;
}

SDL_TextureAccess readable_texture_access()
{
    return video.software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

void test_use_kit_copies(int enabled) { kit_copies_on = enabled != 0; }

bool raster_enabled() { return raster_on; }

void test_use_raster(int enabled)
{
    raster_on = enabled != 0;
    // a surface made without the raster gets its texture, and the renderer its target
    if (raster_on) apply_draw_target();
}

namespace {

// The back buffer or a live surface, whether or not it has its texture yet.
bool target_exists() { return draw_state.target == -2 ? video.back_buffer != nullptr : current_target_slot() != nullptr; }

}  // namespace

bool can_draw() { return video.renderer && target_exists() && draw_state.clip.w > 0 && draw_state.clip.h > 0; }

bool gfx_can_draw() { return can_draw(); }

int gfx_set_screen_mode(int width, int height, int color_bits, int refresh_rate)
{
    (void)color_bits;
    (void)refresh_rate;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    video.screen_width = width;
    video.screen_height = height;
    if (!video.started) return 0;

    // On the software path the back buffer belongs to the window's renderer,
    // which shows its pixels as they are, while the drawing renderer draws
    // into them through the proxy.
    SDL_Texture* buffer =
        video.software ? SDL_CreateTexture(video.window_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height)
                       : SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                           height);
    if (!buffer) return -1;
    if (video.back_buffer) SDL_DestroyTexture(video.back_buffer);
    video.back_buffer = buffer;
    window_fit_to_screen_mode();
    draw_state.target = -2;
    reset_clip_to_target();
    apply_draw_target();
    // a new back buffer starts black with or without the raster, as a new surface does
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
    SDL_RenderClear(video.renderer);
    video.drawn = {0, 0, 0, 0};
    return 0;
}

int gfx_set_draw_target(int handle)
{
    if (draws_recorded()) {
        char picture[320];
        describe_picture(handle, picture, sizeof picture);
        record_draw("target %s", handle == -2 ? "(back buffer)" : picture);
    }
    if (handle != -2) {
        TextureSlot* t = texture_of(picture_of(handle));
        if (!t || !t->is_surface) return -1;
    }
    draw_state.target = handle;
    reset_clip_to_target();
    apply_draw_target();
    return 0;
}

int gfx_clear_screen()
{
    record_draw("clear");
    if (!video.renderer || !target_exists()) return -1;
    if (!raster_enabled()) return 0;
    // a surface with an alpha channel clears to see-through black, so it
    // can be laid over another picture; everything else to solid black
    TextureSlot* t = draw_state.target == -2 ? nullptr : texture_of(picture_of(draw_state.target));
    Uint8 alpha = t && t->use_alpha ? 0 : 255;
    SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, alpha);
    SDL_RenderClear(video.renderer);
    if (draw_state.target == -2) video.drawn = {0, 0, 0, 0};
    return 0;
}

int gfx_set_clip_rect(int x1, int y1, int x2, int y2)
{
    record_draw("clip %d,%d %d,%d", x1, y1, x2, y2);
    int w = 0, h = 0;
    current_target_size(&w, &h);
    int left = std::clamp(std::min(x1, x2), 0, w), right = std::clamp(std::max(x1, x2), 0, w);
    int top = std::clamp(std::min(y1, y2), 0, h), bottom = std::clamp(std::max(y1, y2), 0, h);
    draw_state.clip = {left, top, right - left, bottom - top};
    if (video.renderer && draw_state.clip.w > 0 && draw_state.clip.h > 0) {
        SDL_RenderSetClipRect(video.renderer, &draw_state.clip);
    }
    return 0;
}

int gfx_set_blend_mode(int mode, int param)
{
    record_draw("blend %d %d", mode, param);
    if (mode != GFX_BLEND_OPAQUE && mode != GFX_BLEND_ALPHA && mode != GFX_BLEND_ADD) return -1;
    draw_state.blend_mode = mode;
    draw_state.blend_param = clamp_byte(param);
    return 0;
}

int gfx_set_draw_brightness(int r, int g, int b)
{
    record_draw("brightness %d,%d,%d", r, g, b);
    draw_state.bright_r = static_cast<uint8_t>(clamp_byte(r));
    draw_state.bright_g = static_cast<uint8_t>(clamp_byte(g));
    draw_state.bright_b = static_cast<uint8_t>(clamp_byte(b));
    return 0;
}

int gfx_set_sampling_mode(int mode)
{
    record_draw("sampling %d", mode);
    if (mode != 0 && mode != 1) return -1;
    draw_state.sampling = mode;
    return 0;
}

uint32_t gfx_make_color(int r, int g, int b)
{
    return static_cast<uint32_t>(clamp_byte(r)) << 16 | static_cast<uint32_t>(clamp_byte(g)) << 8 |
           static_cast<uint32_t>(clamp_byte(b));
}

void test_finish_drawing()
{
    if (video.renderer) SDL_RenderFlush(video.renderer);
}

int test_read_pixels(int handle, int x, int y, int width, int height, unsigned char* rgba)
{
    // without the raster there is nothing to read back
    if (!video.renderer || !rgba || width <= 0 || height <= 0 || !raster_enabled()) return -1;
    SDL_Texture* texture = nullptr;
    int tw = 0, th = 0;
    if (handle == -2) {
        texture = video.back_buffer;
        tw = video.screen_width;
        th = video.screen_height;
    } else {
        PictureSlot* p = picture_of(handle);
        TextureSlot* t = texture_of(p);
        if (!t || !t->is_surface || !ensure_texture(t)) return -1;
        texture = t->texture;
        tw = t->width;
        th = t->height;
    }
    if (!texture || x < 0 || y < 0 || x + width > tw || y + height > th) return -1;
    if (video.software) {
        SoftPixels p;
        if (!soft_pixels_of(texture, &p)) return -1;
        SDL_RenderFlush(video.renderer);
        const uint32_t* from = p.pixels + static_cast<size_t>(y) * p.pitch + x;
        return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, from, p.pitch * 4, SDL_PIXELFORMAT_RGBA32,
                                 rgba, width * 4) == 0
                   ? 0
                   : -1;
    }
    SDL_SetRenderTarget(video.renderer, texture);
    SDL_Rect area = {x, y, width, height};
    int result = SDL_RenderReadPixels(video.renderer, &area, SDL_PIXELFORMAT_RGBA32, rgba, width * 4);
    apply_draw_target();
    return result == 0 ? 0 : -1;
}
