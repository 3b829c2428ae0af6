// SDL's software renderer drawing one copy onto a target of the test's
// pixels, and the kit's own copy of the same, for the blit tests.
#include "platform/testing/blit_compare.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/soft_blit.h"

namespace {

// Blend and add map to SDL's modes of the same name; any other value, opaque or unknown, copies
// without blending.
SDL_BlendMode sdl_mode(int mode)
{
    switch (mode) {
    case TEST_BLIT_BLEND:
        return SDL_BLENDMODE_BLEND;
    case TEST_BLIT_ADD:
        return SDL_BLENDMODE_ADD;
    default:
        return SDL_BLENDMODE_NONE;
    }
}

// Built from the same settings as the SDL side, so both paths see one blend; the last field is the
// alpha mask 0xFF000000 only for an opaque picture, matching the solid alpha that
// source_as_sdl_sees_it gives SDL.
SoftBlend soft_blend_of(const TestBlend& b)
{
    return {sdl_mode(b.mode), b.r, b.g, b.b, b.a, b.opaque ? 0xFF000000u : 0u};
}

// SDL wraps the test's own pixels rather than copying them, with rows packed at width times four
// bytes, so drawing onto the surface writes straight into the caller's buffer.
SDL_Surface* surface_over(TestImage image)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(image.pixels, image.width, image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}

// SDL draws a picture without transparency from a copy whose alpha is solid.
std::vector<uint32_t> source_as_sdl_sees_it(TestImage source, const TestBlend& b)
{
    // A copy, so forcing the alpha leaves the test's source as it was.
    std::vector<uint32_t> pixels(source.pixels, source.pixels + static_cast<size_t>(source.width) * source.height);
    if (b.opaque)
        for (uint32_t& px : pixels) px |= 0xFF000000u;
    return pixels;
}

}  // namespace

// Each object is made only if the one before it was; if any step fails nothing is drawn and the
// target is left untouched.
void test_copy_by_sdl(TestImage target, TestImage source, TestRect from, TestPlace to, TestRect clip, TestBlend blend,
                      int flip)
{
    SDL_Surface* surface = surface_over(target);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                        source.width, source.height)
                                    : nullptr;
    if (texture) {
        std::vector<uint32_t> pixels = source_as_sdl_sees_it(source, blend);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), source.width * 4);
        SDL_SetTextureBlendMode(texture, sdl_mode(blend.mode));
        SDL_SetTextureColorMod(texture, blend.r, blend.g, blend.b);
        SDL_SetTextureAlphaMod(texture, blend.a);
        SDL_Rect c = {clip.x, clip.y, clip.w, clip.h}, f = {from.x, from.y, from.w, from.h};
        // The place stays in floats, so fractional positions reach the renderer as the game gives
        // them.
        SDL_FRect t = {to.x, to.y, to.w, to.h};
        SDL_RenderSetClipRect(renderer, &c);
        // Zero takes the plain copy; any other value goes to SDL as its flip bits, one for
        // horizontal and two for vertical.
        if (flip == 0)
            SDL_RenderCopyF(renderer, texture, &f, &t);
        else
            SDL_RenderCopyExF(renderer, texture, &f, &t, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The batched drawing must reach the surface before the texture, renderer and surface are
        // destroyed.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

// False only when the kit cannot do this blend, so the test can skip the comparison; true
// otherwise, even when the place is off the target and nothing is drawn.
bool test_copy_by_kit(TestImage target, TestImage source, TestRect from, TestPlace to, TestRect clip, TestBlend blend,
                      int flip)
{
    SoftBlend b = soft_blend_of(blend);
    if (!soft_blend_supported(b)) return false;
    SoftPixels src = {source.pixels, source.width, source.width, source.height};
    SoftPixels dst = {target.pixels, target.width, target.width, target.height};
    SDL_Rect f = {from.x, from.y, from.w, from.h}, c = {clip.x, clip.y, clip.w, clip.h};
    // a picture drawn with its transparency carries where its rows are clear, as in the game
    std::vector<uint16_t> spans(2 * static_cast<size_t>(source.height));
    // The spans are worked out in every case but handed over only for a picture with transparency.
    soft_row_spans(source.pixels, source.width, source.height, spans.data());
    if (!blend.opaque) src.spans = spans.data();
    if (flip == 0) {
        SDL_Rect place;
        // A place that soft_place_of rejects draws nothing.
        if (soft_place_of({to.x, to.y, to.w, to.h}, target.width, target.height, &place))
            soft_copy(src, f, dst, place, c, b);
        return true;
    }
    // the renderer's turned path truncates the place
    SDL_Rect place = {static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
    // Bit one of flip mirrors the picture across, bit two turns it upside down, as in SDL's flip.
    soft_copy_mirrored(src, f, dst, place, c, b, flip & 1, flip & 2);
    return true;
}

void test_blend_row_by_sdl(const uint32_t* src, uint32_t* dst, int n, TestBlend blend, int scaled)
{
    std::vector<uint32_t> from(src, src + n);
    if (blend.opaque)
        for (uint32_t& px : from) px |= 0xFF000000u;
    SDL_Surface* s = surface_over({from.data(), n, 1});
    // Asked for the same size SDL would not scale at all; stretched to two
    // rows, every texel lands once on each, through the scaling blitter.
    std::vector<uint32_t> to(dst, dst + n);
    // The destination row is doubled so the scaled blit has two rows to fill; only the first is
    // copied back into dst.
    to.insert(to.end(), dst, dst + n);
    SDL_Surface* d = surface_over({to.data(), n, 2});
    if (s && d) {
        SDL_SetSurfaceBlendMode(s, sdl_mode(blend.mode));
        SDL_SetSurfaceColorMod(s, blend.r, blend.g, blend.b);
        SDL_SetSurfaceAlphaMod(s, blend.a);
        SDL_Rect whole = {0, 0, n, 1}, place = whole, doubled = {0, 0, n, 2};
        if (scaled)
            SDL_BlitScaled(s, &whole, d, &doubled);
        else
            SDL_BlitSurface(s, &whole, d, &place);
        std::copy(to.begin(), to.begin() + n, dst);
    }
    if (s) SDL_FreeSurface(s);
    if (d) SDL_FreeSurface(d);
}

bool test_blend_row_by_kit(const uint32_t* src, uint32_t* dst, int n, TestBlend blend, int scaled)
{
    SoftBlend b = soft_blend_of(blend);
    if (!soft_blend_supported(b)) return false;
    soft_blend_row(src, dst, n, b, scaled != 0);
    return true;
}

// Any nonzero value turns the wide path on, so a test can run the kit's blending both ways.
void test_use_wide_vectors(int enabled) { soft_blend_use_wide_vectors(enabled != 0); }
