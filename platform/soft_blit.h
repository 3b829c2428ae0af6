// The kit's own copies of pictures onto 32-bit ARGB pixels, for the
// software renderer. Each lands on exactly the bytes SDL's software renderer
// gives for the same copy (its rounding, its clipping of scaled copies, and
// on x86-64 its processor-specific plain blend), several times faster: the
// game's busy frames blend millions of pixels, and SDL's general per-pixel
// path with brightness or strength was most of a frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Pixels 0xAARRGGBB, rows `pitch` pixels apart.
struct SoftPixels {
    uint32_t* pixels;
    int pitch;
    int width;
    int height;
    // A picture's rows may carry where their texels that are not clear lie,
    // two numbers a row (first, one past the last; equal for a clear row):
    // a blend or add leaves the target untouched under a clear texel, so an
    // unscaled copy skips the margins outside.
    const uint16_t* spans = nullptr;
};

// How a copy lands: the texture's blend mode, its colour and alpha
// modulation, and alpha_or (0xFF000000 to draw a picture as if it had no
// see-through pixel).
struct SoftBlend {
    SDL_BlendMode mode;
    Uint8 r, g, b, a;
    uint32_t alpha_or;
};

// Fills `spans` (two numbers a row) for a picture of ARGB texels, as
// SoftPixels::spans reads them.
void soft_row_spans(const uint32_t* pixels, int width, int height, uint16_t* spans);

// The kit reproduces this copy on this processor; otherwise SDL draws it.
bool soft_blend_supported(const SoftBlend& blend);

// n source pixels onto n target pixels. `scaled`: the copy came through
// SDL's scaling blitter, whose plain blend differs from the unscaled one's.
void soft_blend_row(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& blend, bool scaled);

// What SDL_RenderCopy does on the software renderer for a texture of src's
// pixels: `from` (inside src) to `to` on dst (nearest sampling when the
// sizes differ), within `clip` (already inside dst). Call only when
// soft_blend_supported.
void soft_copy(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, SDL_Rect to, const SDL_Rect& clip,
               const SoftBlend& blend);

// What SDL_RenderCopyEx does on the software renderer for a copy mirrored
// but not turned: the piece scaled plainly to the size of `to`, mirrored,
// then copied unscaled. Call only when soft_blend_supported.
void soft_copy_mirrored(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, const SDL_Rect& to,
                        const SDL_Rect& clip, const SoftBlend& blend, bool mirror_x, bool mirror_y);

// Whether the rows may use the processor's wider vectors when it has them
// (the default); tests turn them off to check the baseline loops as well.
void soft_blend_use_wide_vectors(bool enabled);

// Room for n pixels in a scratch buffer that only grows. Resized to each
// draw's size, a buffer would clear its new part again every time a larger
// draw followed a smaller one.
inline uint32_t* scratch_room(std::vector<uint32_t>* buffer, size_t n)
{
    if (buffer->size() < n) buffer->resize(n);
    return buffer->data();
}

// The whole-pixel rectangle the software renderer draws for a float one
// (SDL_RenderCopyF); false when it draws nothing (it misses the target).
bool soft_place_of(const SDL_FRect& place, int target_width, int target_height, SDL_Rect* out);
