// The kit's copies onto ARGB pixels, byte for byte what SDL's software
// renderer draws. SDL's rules, which every loop here keeps:
// - colour modulation s * m / 255 and alpha modulation a * m / 255, truncated;
// - blend and add first multiply the colour by a source alpha below 255;
// - blend: s + (255 - a) * d / 255 for colour and alpha alike;
// - add: min(255, s + d), the target's alpha kept;
// - no blending: the modulated source, alpha and all;
// - an unscaled plain blend (no modulation) runs SDL's processor-specific
//   loop, which on x86-64 skips clear pixels, copies solid ones and mixes the
//   rest as (s * a >> 8) + (d * (255 - a) >> 8) with the alpha taken as 255.
// Division by 255 is exact as (x * 0x8081) >> 23 for every x up to 255 * 255.
#include "platform/soft_blit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#define MG_SOFT_SSE2 1
#endif

namespace {

inline uint32_t div255(uint32_t v) { return v * 0x8081u >> 23; }

bool is_plain(const SoftBlend& b) { return (b.r & b.g & b.b & b.a) == 255; }

// SDL's general per-pixel loop, one pixel.
inline uint32_t blend_general(uint32_t s, uint32_t d, const SoftBlend& b, bool mod_colour, bool mod_alpha)
{
    uint32_t sr = s >> 16 & 255, sg = s >> 8 & 255, sb = s & 255, sa = s >> 24;
    if (mod_colour) sr = div255(sr * b.r), sg = div255(sg * b.g), sb = div255(sb * b.b);
    if (mod_alpha) sa = div255(sa * b.a);
    if (b.mode == SDL_BLENDMODE_NONE) return sa << 24 | sr << 16 | sg << 8 | sb;
    if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
    uint32_t dr = d >> 16 & 255, dg = d >> 8 & 255, db = d & 255, da = d >> 24;
    if (b.mode == SDL_BLENDMODE_ADD) {
        dr = std::min(255u, sr + dr), dg = std::min(255u, sg + dg), db = std::min(255u, sb + db);
    } else {
        uint32_t keep = 255 - sa;
        dr = sr + div255(keep * dr), dg = sg + div255(keep * dg), db = sb + div255(keep * db);
        da = sa + div255(keep * da);
    }
    return da << 24 | dr << 16 | dg << 8 | db;
}

void blend_row_general(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b)
{
    bool mod_colour = (b.r & b.g & b.b) != 255, mod_alpha = b.a != 255;
    for (int i = 0; i < n; ++i) {
        uint32_t s = src[i] | b.alpha_or;
        // a clear texel leaves blend and add alike untouched
        if (b.mode != SDL_BLENDMODE_NONE && (s >> 24) == 0) continue;
        dst[i] = blend_general(s, dst[i], b, mod_colour, mod_alpha);
    }
}

#if MG_SOFT_SSE2
inline __m128i div255_lanes(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

// The alpha lanes (3 and 7) of two unpacked pixels spread over their colour
// lanes; the alpha lanes themselves take `fill`.
inline __m128i spread_alpha(__m128i px, __m128i alpha_lanes, __m128i fill)
{
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_or_si128(_mm_andnot_si128(alpha_lanes, a), _mm_and_si128(alpha_lanes, fill));
}

template <SDL_BlendMode mode>
inline __m128i blend_two(__m128i s, __m128i d, __m128i mod, __m128i alpha_lanes, __m128i v255)
{
    s = div255_lanes(_mm_mullo_epi16(s, mod));
    if (mode == SDL_BLENDMODE_NONE) return s;
    // colour times alpha; an alpha of 255 leaves it as it is
    s = div255_lanes(_mm_mullo_epi16(s, spread_alpha(s, alpha_lanes, v255)));
    if (mode == SDL_BLENDMODE_ADD) {
        __m128i sum = _mm_min_epi16(_mm_add_epi16(s, d), v255);
        return _mm_or_si128(_mm_andnot_si128(alpha_lanes, sum), _mm_and_si128(alpha_lanes, d));
    }
    __m128i keep = _mm_sub_epi16(v255, spread_alpha(s, alpha_lanes, s));
    return _mm_add_epi16(s, div255_lanes(_mm_mullo_epi16(keep, d)));
}

template <SDL_BlendMode mode>
void blend_row_sse2(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b)
{
    const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255);
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha_or = _mm_set1_epi32(static_cast<int>(b.alpha_or));
    const __m128i mod = _mm_set_epi16(b.a, b.r, b.g, b.b, b.a, b.r, b.g, b.b);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alpha_or);
        if (mode != SDL_BLENDMODE_NONE) {
            __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(s, alpha_bytes), zero);
            if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i lo = blend_two<mode>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod, alpha_lanes, v255);
        __m128i hi = blend_two<mode>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod, alpha_lanes, v255);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
    blend_row_general(src + i, dst + i, n - i, b);
}

// SDL's x86-64 loop for an unmodulated blend.
void blend_row_pixel_alpha(const uint32_t* src, uint32_t* dst, int n, uint32_t alpha_or_bits)
{
    const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255);
    const __m128i alpha_lanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alpha_bytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i alpha_or = _mm_set1_epi32(static_cast<int>(alpha_or_bits));
    auto mix_two = [&](__m128i s, __m128i d) {
        __m128i a = spread_alpha(s, alpha_lanes, s);
        __m128i s255 = _mm_or_si128(_mm_andnot_si128(alpha_lanes, s), _mm_and_si128(alpha_lanes, v255));
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s255, a), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(v255, a)), 8));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), alpha_or);
        __m128i sa = _mm_and_si128(s, alpha_bytes);
        __m128i clear = _mm_cmpeq_epi32(sa, zero), solid = _mm_cmpeq_epi32(sa, alpha_bytes);
        int clear_bits = _mm_movemask_epi8(clear);
        if (clear_bits == 0xFFFF) continue;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i out;
        if ((clear_bits | _mm_movemask_epi8(solid)) == 0xFFFF) {
            out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, d));
        } else {
            __m128i mixed = _mm_packus_epi16(mix_two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                             mix_two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
            __m128i kept_or_mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
            out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, kept_or_mixed));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    for (; i < n; ++i) {
        uint32_t s = src[i] | alpha_or_bits, a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        uint32_t d = dst[i], out = 0;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((s >> shift & 255) * a >> 8) + ((d >> shift & 255) * (255 - a) >> 8)) << shift;
        dst[i] = ((255 * a >> 8) + ((d >> 24) * (255 - a) >> 8)) << 24 | out;
    }
}
#endif

}  // namespace

bool soft_blend_supported(const SoftBlend& blend)
{
    switch (blend.mode) {
    case SDL_BLENDMODE_NONE:
    case SDL_BLENDMODE_ADD:
        return true;
    case SDL_BLENDMODE_BLEND:
#if MG_SOFT_SSE2
        return true;
#else
        // other processors have their own unmodulated loops, with their own rounding
        return !is_plain(blend);
#endif
    default:
        return false;
    }
}

void soft_blend_row(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b, bool scaled)
{
    if (n <= 0) return;
    if (b.mode == SDL_BLENDMODE_NONE && (b.r & b.g & b.b & b.a) == 255) {
        for (int i = 0; i < n; ++i) dst[i] = src[i] | b.alpha_or;
        return;
    }
#if MG_SOFT_SSE2
    switch (b.mode) {
    case SDL_BLENDMODE_NONE:
        return blend_row_sse2<SDL_BLENDMODE_NONE>(src, dst, n, b);
    case SDL_BLENDMODE_ADD:
        return blend_row_sse2<SDL_BLENDMODE_ADD>(src, dst, n, b);
    default:
        if (!scaled && is_plain(b)) return blend_row_pixel_alpha(src, dst, n, b.alpha_or);
        return blend_row_sse2<SDL_BLENDMODE_BLEND>(src, dst, n, b);
    }
#else
    (void)scaled;
    blend_row_general(src, dst, n, b);
#endif
}

namespace {

// An unscaled copy clipped as SDL_BlitSurface clips: `from` already inside the source.
void copy_unscaled(const SoftPixels& src, SDL_Rect from, const SoftPixels& dst, SDL_Rect to, const SDL_Rect& clip,
                   const SoftBlend& blend)
{
    int w = from.w, h = from.h;
    int dx = clip.x - to.x;
    if (dx > 0) w -= dx, to.x += dx, from.x += dx;
    dx = to.x + w - clip.x - clip.w;
    if (dx > 0) w -= dx;
    int dy = clip.y - to.y;
    if (dy > 0) h -= dy, to.y += dy, from.y += dy;
    dy = to.y + h - clip.y - clip.h;
    if (dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y)
        soft_blend_row(src.pixels + static_cast<size_t>(from.y + y) * src.pitch + from.x,
                       dst.pixels + static_cast<size_t>(to.y + y) * dst.pitch + to.x, w, blend, false);
}

// Nearest samples of `from` stretched to `to`, SDL's 16.16 stepping starting
// half a step in, every row handed to `row_out(y, samples)`.
template <typename RowOut>
void stretch_rows(const SoftPixels& src, const SDL_Rect& from, const SDL_Rect& to, RowOut row_out)
{
    static std::vector<uint32_t> samples;
    samples.resize(static_cast<size_t>(to.w));
    auto inc_x = static_cast<uint32_t>((from.w << 16) / to.w), inc_y = static_cast<uint32_t>((from.h << 16) / to.h);
    uint32_t pos_y = inc_y / 2;
    for (int y = 0; y < to.h; ++y, pos_y += inc_y) {
        // the clipped source of a scaled copy is rounded, and may reach a
        // texel past the picture's edge: SDL would read beyond it, the kit
        // repeats the edge
        int sy = std::min(from.y + static_cast<int>(pos_y >> 16), src.height - 1);
        const uint32_t* line = src.pixels + static_cast<size_t>(sy) * src.pitch;
        uint32_t pos_x = inc_x / 2;
        int last_x = src.width - 1;
        for (int x = 0; x < to.w; ++x, pos_x += inc_x)
            samples[static_cast<size_t>(x)] = line[std::min(from.x + static_cast<int>(pos_x >> 16), last_x)];
        row_out(y, samples.data());
    }
}

}  // namespace

void soft_copy(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, SDL_Rect to, const SDL_Rect& clip,
               const SoftBlend& blend)
{
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.w == to.w && from.h == to.h) return copy_unscaled(src, from, dst, to, clip, blend);
    if (to.x < 0 || to.y < 0 || to.x + to.w > dst.width || to.y + to.h > dst.height) {
        // Reaching past the target, SDL scales the whole picture plainly
        // into a picture of its own and then copies that unscaled.
        static std::vector<uint32_t> scaled;
        scaled.resize(static_cast<size_t>(to.w) * to.h);
        stretch_rows(src, from, to, [&](int y, const uint32_t* row) {
            std::copy(row, row + to.w, scaled.data() + static_cast<size_t>(y) * to.w);
        });
        SoftPixels whole = {scaled.data(), to.w, to.w, to.h};
        return copy_unscaled(whole, {0, 0, to.w, to.h}, dst, to, clip, blend);
    }
    // Inside the target SDL cuts the copy to the clip, and the source by the
    // same share in floating point, rounded to whole texels.
    double kw = static_cast<double>(from.w) / to.w, kh = static_cast<double>(from.h) / to.h;
    double sx0 = from.x, sy0 = from.y, sx1 = from.x + from.w - 1, sy1 = from.y + from.h - 1;
    int dx0 = to.x, dy0 = to.y, dx1 = to.x + to.w - 1, dy1 = to.y + to.h - 1;
    if (dx0 < clip.x) sx0 += (clip.x - dx0) * kw, dx0 = clip.x;
    if (dx1 >= clip.x + clip.w) sx1 -= (dx1 - clip.x - clip.w + 1) * kw, dx1 = clip.x + clip.w - 1;
    if (dy0 < clip.y) sy0 += (clip.y - dy0) * kh, dy0 = clip.y;
    if (dy1 >= clip.y + clip.h) sy1 -= (dy1 - clip.y - clip.h + 1) * kh, dy1 = clip.y + clip.h - 1;
    if (dx1 < dx0 || dy1 < dy0) return;
    SDL_Rect cut_to = {dx0, dy0, dx1 - dx0 + 1, dy1 - dy0 + 1};
    SDL_Rect cut_from;
    cut_from.x = static_cast<int>(std::floor(sx0 + 0.5));
    cut_from.w = static_cast<int>(std::floor(sx1 + 1 + 0.5)) - cut_from.x;
    cut_from.y = static_cast<int>(std::floor(sy0 + 0.5));
    cut_from.h = static_cast<int>(std::floor(sy1 + 1 + 0.5)) - cut_from.y;
    // even when the cut sizes agree SDL stays in its scaling blitter
    if (cut_from.w <= 0 || cut_from.h <= 0) return;
    stretch_rows(src, cut_from, cut_to, [&](int y, const uint32_t* row) {
        soft_blend_row(row, dst.pixels + static_cast<size_t>(cut_to.y + y) * dst.pitch + cut_to.x, cut_to.w, blend,
                       true);
    });
}

void soft_copy_mirrored(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, const SDL_Rect& to,
                        const SDL_Rect& clip, const SoftBlend& blend, bool mirror_x, bool mirror_y)
{
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    static std::vector<uint32_t> turned;
    turned.resize(static_cast<size_t>(to.w) * to.h);
    stretch_rows(src, from, to, [&](int y, const uint32_t* row) {
        uint32_t* out = turned.data() + static_cast<size_t>(mirror_y ? to.h - 1 - y : y) * to.w;
        if (mirror_x)
            std::reverse_copy(row, row + to.w, out);
        else
            std::copy(row, row + to.w, out);
    });
    SoftPixels whole = {turned.data(), to.w, to.w, to.h};
    copy_unscaled(whole, {0, 0, to.w, to.h}, dst, to, clip, blend);
}

bool soft_place_of(const SDL_FRect& place, int target_width, int target_height, SDL_Rect* out)
{
    // SDL first asks whether the float rectangle meets the target at all,
    // then truncates each of its numbers
    if (!(place.w > 0.0f) || !(place.h > 0.0f)) return false;
    float x0 = std::max(place.x, 0.0f), x1 = std::min(place.x + place.w, static_cast<float>(target_width));
    float y0 = std::max(place.y, 0.0f), y1 = std::min(place.y + place.h, static_cast<float>(target_height));
    if (x1 <= x0 || y1 <= y0) return false;
    *out = {static_cast<int>(place.x), static_cast<int>(place.y), static_cast<int>(place.w), static_cast<int>(place.h)};
    return true;
}
