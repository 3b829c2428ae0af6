// Drawing pictures, surfaces, boxes and straight RGBA images onto the
// current target with the current blend mode, brightness, sampling and clip.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/internal.h"
#include "platform/kit_gfx.h"
#include "platform/soft_blit.h"
#include "platform/video.h"

namespace {

struct PictureDraw {
    const TextureSlot* slot;
    bool force_opaque;      // drawn without transparency from a picture that has some
    SDL_Texture* texture;
    SDL_Rect source;
    int texture_width;
    int texture_height;
    Uint8 alpha;            // blend strength, also the quads' vertex alpha
    SDL_BlendMode blend;
    Uint8 r, g, b;          // the colour modulation the texture carries
};

SDL_BlendMode blend_for(bool honour_alpha)
{
    switch (draw_state.blend_mode) {
    case GFX_BLEND_ALPHA:
        return SDL_BLENDMODE_BLEND;
    case GFX_BLEND_ADD:
        return SDL_BLENDMODE_ADD;
    default:
        return honour_alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    }
}

Uint8 blend_strength() { return draw_state.blend_mode == GFX_BLEND_OPAQUE ? 255 : draw_state.blend_param; }

void set_sampling(SDL_Texture* texture)
{
    SDL_ScaleMode want = draw_state.sampling ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == want) return;
    // the renderer reads the mode when it runs its queue; draws already
    // queued keep the mode they were made with
    SDL_RenderFlush(video.renderer);
    SDL_SetTextureScaleMode(texture, want);
}

void set_texture_state(SDL_Texture* texture, SDL_BlendMode blend, Uint8 alpha)
{
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureColorMod(texture, draw_state.bright_r, draw_state.bright_g, draw_state.bright_b);
    set_sampling(texture);
}

// The picture a draw would take, nullptr when nothing is to be drawn (bad
// handle, empty clip, a surface drawn onto itself).
PictureSlot* drawable_picture(int handle)
{
    if (!can_draw()) return nullptr;
    PictureSlot* p = picture_of(handle);
    TextureSlot* t = texture_of(p);
    if (!t || p->source.w <= 0 || p->source.h <= 0) return nullptr;
    if (t == current_target_slot()) return nullptr;
    return p;
}

// What a picture draw answers without the raster: the same checks, no pixels.
int skip_picture_draw(int handle) { return drawable_picture(handle) ? 0 : -1; }

// The texture and state for drawing a picture handle; false when nothing
// is to be drawn. A turned (rotated or mirrored) draw always blends: the
// software renderer copies a turned picture in three passes, but blends it
// in one, and for an opaque picture both give the same pixels. A draw at the
// picture's own size may take a kept tinted copy instead of the tint.
bool prepare_picture(int handle, int transparent, bool turned, PictureDraw* out, bool natural_size = false)
{
    PictureSlot* p = drawable_picture(handle);
    if (!p) return false;
    TextureSlot* t = texture_of(p);
    if (!ensure_texture(t)) return false;

    SDL_Texture* texture = transparent ? t->texture : opaque_texture_of(t);
    // a surface without alpha, or a picture without a see-through pixel, is
    // opaque throughout, so copying it is the same as blending it, and faster
    bool opaque_source = t->is_surface ? !t->use_alpha : t->fully_opaque;
    bool honour_alpha = (transparent && !opaque_source) || turned;
    out->slot = t;
    out->force_opaque = texture != t->texture;
    out->texture = texture;
    out->source = p->source;
    out->texture_width = t->width;
    out->texture_height = t->height;
    out->alpha = blend_strength();
    bool tinted = draw_state.bright_r != 255 || draw_state.bright_g != 255 || draw_state.bright_b != 255;
    SDL_Texture* tinted_copy = natural_size && !turned && tinted
                                   ? tinted_copy_of(t, out->force_opaque, draw_state.bright_r, draw_state.bright_g,
                                                    draw_state.bright_b)
                                   : nullptr;
    out->blend = blend_for(honour_alpha);
    if (tinted_copy) {
        out->texture = tinted_copy;
        out->r = out->g = out->b = 255;
        SDL_SetTextureBlendMode(tinted_copy, out->blend);
        SDL_SetTextureAlphaMod(tinted_copy, out->alpha);
        set_sampling(tinted_copy);
        return true;
    }
    out->r = draw_state.bright_r;
    out->g = draw_state.bright_g;
    out->b = draw_state.bright_b;
    set_texture_state(texture, out->blend, out->alpha);
    return true;
}

// Where each row of a picture's texels is not clear (see SoftPixels), made
// once per picture: its tinted copies keep its alpha, so they share it.
const uint16_t* clear_margins_of(const TextureSlot& slot)
{
    // the picture's texels never change once loaded, so the table is made once
    auto& spans = const_cast<TextureSlot&>(slot).row_spans;
    if (spans.empty()) {
        spans.resize(2 * static_cast<size_t>(slot.height));
        soft_row_spans(slot.pixels.data(), slot.width, slot.height, spans.data());
    }
    return spans.data();
}

// A picture copied unturned (mirrored when flip is set) to `place` by the
// kit itself, as the software renderer would copy it; false to leave the
// draw to the renderer.
bool copy_in_software(const PictureDraw& d, const SDL_FRect& place, int flip = 0)
{
    if (draw_state.sampling != 0) return false;
    SoftPixels target, source;
    if (!soft_target(&target)) return false;
    // a picture's texels are kept beside its texture; a surface's and a
    // tinted copy's texture holds them itself
    // (the opaque copy is the same texels, drawn with their alpha made solid)
    bool own_texels = (d.texture == d.slot->texture && !d.slot->is_surface) || d.texture == d.slot->opaque;
    if (own_texels && !d.slot->pixels.empty())
        source = {const_cast<uint32_t*>(d.slot->pixels.data()), d.slot->width, d.slot->width, d.slot->height};
    else if (!soft_pixels_of(d.texture, &source))
        return false;
    bool picture_alpha = !d.slot->is_surface && !d.force_opaque && !d.slot->pixels.empty() &&
                         source.width == d.slot->width && source.height == d.slot->height;
    if (picture_alpha) source.spans = clear_margins_of(*d.slot);
    SoftBlend blend = {d.blend, d.r, d.g, d.b, d.alpha, d.force_opaque ? 0xFF000000u : 0u};
    if (!soft_blend_supported(blend)) return false;
    SDL_Rect to;
    if (flip == 0) {
        if (soft_place_of(place, target.width, target.height, &to))
            soft_copy(source, d.source, target, to, draw_state.clip, blend);
        return true;
    }
    // the renderer's turned path truncates the place and has no early way out
    to = {static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.w), static_cast<int>(place.h)};
    soft_copy_mirrored(source, d.source, target, to, draw_state.clip, blend, flip & SDL_FLIP_HORIZONTAL,
                       flip & SDL_FLIP_VERTICAL);
    return true;
}

SDL_FRect float_rect(const SDL_Rect& r)
{
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
}

double snapped_degrees(double radians)
{
    double degrees = radians * (180.0 / M_PI);
    // quarter turns must stay exact so the renderer takes its lossless path
    double quarter = std::round(degrees / 90.0) * 90.0;
    return std::fabs(degrees - quarter) < 1e-7 ? quarter : degrees;
}

SDL_Color box_color(uint32_t color, Uint8 alpha)
{
    auto scaled = [](uint32_t c, Uint8 bright) { return static_cast<Uint8>((c & 0xFF) * bright / 255); };
    return {scaled(color >> 16, draw_state.bright_r), scaled(color >> 8, draw_state.bright_g),
            scaled(color, draw_state.bright_b), alpha};
}

// A picture drawn many times larger than its target (a flash at a huge
// scale to fill the screen).
bool is_huge(double w, double h)
{
    int target_w = 0, target_h = 0;
    current_target_size(&target_w, &target_h);
    constexpr double huge_factor = 4.0;
    return w > huge_factor * target_w || h > huge_factor * target_h;
}

// A huge turned picture would make an accelerated renderer build a
// surface of the whole scaled picture, which fails. When the clip lies
// wholly inside the picture, only the clip is drawn: one quad whose texture
// coordinates map back into the picture. Returns false to draw as usual.
bool draw_clip_of_huge_picture(const PictureDraw& d, double cx, double cy, double w, double h, double degrees,
                               int flip)
{
    if (!is_huge(w, h)) return false;
    const SDL_Rect& c = draw_state.clip;
    double radians = degrees * (M_PI / 180.0), cs = std::cos(radians), sn = std::sin(radians);
    const double xs[4] = {static_cast<double>(c.x), static_cast<double>(c.x + c.w), static_cast<double>(c.x + c.w),
                          static_cast<double>(c.x)};
    const double ys[4] = {static_cast<double>(c.y), static_cast<double>(c.y), static_cast<double>(c.y + c.h),
                          static_cast<double>(c.y + c.h)};
    SDL_Color tint = {draw_state.bright_r, draw_state.bright_g, draw_state.bright_b, d.alpha};
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        // the screen point turned back by the angle, as a fraction of the picture
        double dx = xs[i] - cx, dy = ys[i] - cy;
        double fu = (dx * cs + dy * sn) / w + 0.5, fv = (-dx * sn + dy * cs) / h + 0.5;
        if (fu < 0 || fu > 1 || fv < 0 || fv > 1) return false;
        if (flip & SDL_FLIP_HORIZONTAL) fu = 1 - fu;
        if (flip & SDL_FLIP_VERTICAL) fv = 1 - fv;
        float u = static_cast<float>((d.source.x + fu * d.source.w) / d.texture_width);
        float v = static_cast<float>((d.source.y + fv * d.source.h) / d.texture_height);
        corners[i] = {{static_cast<float>(xs[i]), static_cast<float>(ys[i])}, tint, {u, v}};
    }
    static const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(video.renderer, d.texture, corners, 4, triangles, 6);
    return true;
}

// The box a picture turned about its centre covers, rounded outward.
SDL_Rect turned_box(double cx, double cy, double w, double h, double degrees)
{
    double radians = degrees * (M_PI / 180.0);
    double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    double half_w = (w * c + h * s) / 2, half_h = (w * s + h * c) / 2;
    int left = static_cast<int>(std::floor(cx - half_w)), top = static_cast<int>(std::floor(cy - half_h));
    return {left, top, static_cast<int>(std::ceil(cx + half_w)) - left, static_cast<int>(std::ceil(cy + half_h)) - top};
}

}  // namespace

int gfx_draw_graphic(int x, int y, int handle, int transparent)
{
    if (draws_recorded()) {
        char picture[320];
        describe_picture(handle, picture, sizeof picture);
        record_draw("draw %s at %d,%d transparent %d", picture, x, y, transparent);
    }
    if (!raster_enabled()) return skip_picture_draw(handle);
    PictureDraw d;
    if (!prepare_picture(handle, transparent, false, &d, true)) return -1;
    SDL_Rect place = {x, y, d.source.w, d.source.h};
    note_back_buffer_draw(place);
    if (copy_in_software(d, float_rect(place))) return 0;
    return SDL_RenderCopy(video.renderer, d.texture, &d.source, &place) == 0 ? 0 : -1;
}

int gfx_draw_graphic_rotated(int center_x, int center_y, double scale, double angle, int handle, int transparent,
                             int mirror_x, int mirror_y)
{
    if (draws_recorded()) {
        char picture[320];
        describe_picture(handle, picture, sizeof picture);
        record_draw("turn %s at %d,%d scale %.17g angle %.17g transparent %d mirror %d,%d", picture, center_x,
                    center_y, scale, angle, transparent, mirror_x, mirror_y);
    }
    if (!std::isfinite(scale) || !std::isfinite(angle) || scale == 0.0) return -1;
    if (scale < 0) {
        // a negative scale turns the picture over: half a turn more
        scale = -scale;
        angle += M_PI;
    }
    int flip = (mirror_x ? SDL_FLIP_HORIZONTAL : 0) | (mirror_y ? SDL_FLIP_VERTICAL : 0);
    double degrees = std::fmod(snapped_degrees(angle), 360.0);
    bool turned = degrees != 0.0 || flip != 0;
    if (!raster_enabled()) return skip_picture_draw(handle);
    PictureDraw d;
    if (!prepare_picture(handle, transparent, turned, &d, scale == 1.0)) return -1;
    double w = d.source.w * scale, h = d.source.h * scale;
    SDL_FRect place = {static_cast<float>(center_x - w / 2), static_cast<float>(center_y - h / 2),
                       static_cast<float>(w), static_cast<float>(h)};
    note_back_buffer_draw(turned_box(center_x, center_y, w, h, degrees));
    if (!turned) {
        if (copy_in_software(d, place)) return 0;
        return SDL_RenderCopyF(video.renderer, d.texture, &d.source, &place) == 0 ? 0 : -1;
    }
    // on the software renderer a huge picture is sampled like any turned
    // one, only where the clip shows it, so its texels and its blend land as asked
    if (is_huge(w, h) && !d.slot->is_surface &&
        draw_turned_in_software(*d.slot, d.source, d.force_opaque, center_x, center_y, w, h, degrees, flip,
                                d.texture))
        return 0;
    if (draw_clip_of_huge_picture(d, center_x, center_y, w, h, degrees, flip)) return 0;
    if (degrees == 0.0 && copy_in_software(d, place, flip)) return 0;
    // quarter turns stay with the renderer, which turns them losslessly
    if (std::fmod(degrees, 90.0) != 0.0 && !d.slot->is_surface &&
        draw_turned_in_software(*d.slot, d.source, d.force_opaque, center_x, center_y, w, h, degrees, flip,
                                d.texture))
        return 0;
    return SDL_RenderCopyExF(video.renderer, d.texture, &d.source, &place, degrees, nullptr,
                             static_cast<SDL_RendererFlip>(flip)) == 0
               ? 0
               : -1;
}

int gfx_draw_graphic_stretched(int x1, int y1, int x2, int y2, int handle, int transparent)
{
    if (draws_recorded()) {
        char picture[320];
        describe_picture(handle, picture, sizeof picture);
        record_draw("stretch %s to %d,%d %d,%d transparent %d", picture, x1, y1, x2, y2, transparent);
    }
    if (x1 == x2 || y1 == y2) return -1;
    // corners given the wrong way round mirror the picture
    int flip = (x2 < x1 ? SDL_FLIP_HORIZONTAL : 0) | (y2 < y1 ? SDL_FLIP_VERTICAL : 0);
    if (!raster_enabled()) return skip_picture_draw(handle);
    PictureDraw d;
    if (!prepare_picture(handle, transparent, flip != 0, &d)) return -1;
    SDL_Rect place = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    note_back_buffer_draw(place);
    if (copy_in_software(d, float_rect(place), flip)) return 0;
    if (flip == 0) return SDL_RenderCopy(video.renderer, d.texture, &d.source, &place) == 0 ? 0 : -1;
    return SDL_RenderCopyEx(video.renderer, d.texture, &d.source, &place, 0.0, nullptr,
                            static_cast<SDL_RendererFlip>(flip)) == 0
               ? 0
               : -1;
}

int gfx_draw_graphic_quad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                          int transparent)
{
    if (draws_recorded()) {
        char picture[320];
        describe_picture(handle, picture, sizeof picture);
        record_draw("quad %s to %d,%d %d,%d %d,%d %d,%d transparent %d", picture, x1, y1, x2, y2, x3, y3, x4, y4,
                    transparent);
    }
    if (!raster_enabled()) return skip_picture_draw(handle);
    PictureDraw d;
    if (!prepare_picture(handle, transparent, false, &d)) return -1;
    // geometry ignores the texture's colour and alpha modulation, so the
    // brightness and the blend strength ride on the vertex colours
    SDL_Color tint = {draw_state.bright_r, draw_state.bright_g, draw_state.bright_b, d.alpha};
    float u0 = static_cast<float>(d.source.x) / d.texture_width;
    float v0 = static_cast<float>(d.source.y) / d.texture_height;
    float u1 = static_cast<float>(d.source.x + d.source.w) / d.texture_width;
    float v1 = static_cast<float>(d.source.y + d.source.h) / d.texture_height;
    const SDL_Vertex corners[4] = {
        {{static_cast<float>(x1), static_cast<float>(y1)}, tint, {u0, v0}},
        {{static_cast<float>(x2), static_cast<float>(y2)}, tint, {u1, v0}},
        {{static_cast<float>(x3), static_cast<float>(y3)}, tint, {u1, v1}},
        {{static_cast<float>(x4), static_cast<float>(y4)}, tint, {u0, v1}},
    };
    int left = std::min({x1, x2, x3, x4}), top = std::min({y1, y2, y3, y4});
    note_back_buffer_draw({left, top, std::max({x1, x2, x3, x4}) - left + 1, std::max({y1, y2, y3, y4}) - top + 1});
    static const int triangles[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(video.renderer, d.texture, corners, 4, triangles, 6) == 0 ? 0 : -1;
}

int gfx_draw_box(int x1, int y1, int x2, int y2, uint32_t color, int filled)
{
    record_draw("box %d,%d %d,%d colour %06x filled %d", x1, y1, x2, y2, color, filled);
    if (!can_draw()) return -1;
    SDL_Rect box = {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    if (box.w == 0 || box.h == 0 || !raster_enabled()) return 0;
    note_back_buffer_draw(box);
    SDL_Color c = box_color(color, blend_strength());
    SDL_SetRenderDrawBlendMode(video.renderer, blend_for(false));
    SDL_SetRenderDrawColor(video.renderer, c.r, c.g, c.b, c.a);
    int result = filled ? SDL_RenderFillRect(video.renderer, &box) : SDL_RenderDrawRect(video.renderer, &box);
    return result == 0 ? 0 : -1;
}

int gfx_draw_rgba_pixels(const uint8_t* rgba, int width, int height, int x, int y)
{
    if (draws_recorded() && rgba && width > 0 && height > 0) {
        uint64_t hash = 14695981039346656037ull;
        for (size_t i = 0; i < static_cast<size_t>(width) * height * 4; ++i) hash = (hash ^ rgba[i]) * 1099511628211ull;
        record_draw("pixels %dx%d %016llx at %d,%d", width, height, static_cast<unsigned long long>(hash), x, y);
    }
    if (!rgba || width <= 0 || height <= 0 || !can_draw()) return -1;
    if (!raster_enabled()) return 0;
    if (width > video.scratch_width || height > video.scratch_height) {
        int w = std::max(width, video.scratch_width), h = std::max(height, video.scratch_height);
        SDL_Texture* grown =
            SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!grown) return -1;
        if (video.scratch) SDL_DestroyTexture(video.scratch);
        video.scratch = grown;
        video.scratch_width = w;
        video.scratch_height = h;
    }
    SDL_Rect area = {0, 0, width, height};
    // the renderer runs the draws that still use the old contents first
    if (SDL_UpdateTexture(video.scratch, &area, rgba, width * 4) != 0) return -1;
    set_texture_state(video.scratch, blend_for(true), blend_strength());
    SDL_Rect place = {x, y, width, height};
    note_back_buffer_draw(place);
    return SDL_RenderCopy(video.renderer, video.scratch, &area, &place) == 0 ? 0 : -1;
}
