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

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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

#if defined(__GNUC__)
// Eight pixels a step in the compiler's vector types, compiled once for the
// processor's baseline and once for AVX2, chosen at run time: the same
// integer sums either way, so the same bytes.
typedef uint32_t Pixels8 __attribute__((vector_size(32)));
typedef uint8_t Bytes32 __attribute__((vector_size(32)));
typedef uint16_t Lanes32 __attribute__((vector_size(64)));
#define MG_SOFT_VECTORS 1
// The helpers below pass vectors by value but are always inlined, so no
// call between differently compiled code ever passes one (the build spares
// this file GCC's note on the vector argument ABI for that reason).

[[gnu::always_inline]] inline Pixels8 load8(const uint32_t* p)
{
    Pixels8 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void store8(uint32_t* p, Pixels8 v) { __builtin_memcpy(p, &v, sizeof v); }

[[gnu::always_inline]] inline Lanes32 widen(Pixels8 v) { return __builtin_convertvector((Bytes32)v, Lanes32); }

[[gnu::always_inline]] inline Pixels8 narrow(Lanes32 v)
{
    // a cast between vectors of one size keeps the bits
    return (Pixels8)__builtin_convertvector(v, Bytes32);
}

// floor(x / 255) for every x up to 255 * 255, in sixteen bits
[[gnu::always_inline]] inline Lanes32 div255_lanes(Lanes32 x) { return (x + 1 + (x >> 8)) >> 8; }

[[gnu::always_inline]] inline bool all_clear(Pixels8 s)
{
    Pixels8 a = s >> 24;
    uint32_t any = 0;
    for (int k = 0; k < 8; ++k) any |= a[k];
    return any == 0;
}

// SDL's general loop: modulate, multiply by the alpha, then copy, add or blend.
template <SDL_BlendMode mode>
[[gnu::always_inline]] inline void blend_row_vectors(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b)
{
    const uint32_t mod_bits = static_cast<uint32_t>(b.a) << 24 | static_cast<uint32_t>(b.r) << 16 |
                              static_cast<uint32_t>(b.g) << 8 | b.b;
    const Lanes32 mod = widen(Pixels8{} + mod_bits);
    const uint32_t alpha_mod = b.a;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 s = load8(src + i) | b.alpha_or;
        if (mode != SDL_BLENDMODE_NONE && all_clear(s)) continue;
        Lanes32 sl = div255_lanes(widen(s) * mod);
        if (mode == SDL_BLENDMODE_NONE) {
            store8(dst + i, narrow(sl));
            continue;
        }
        // the modulated alpha over the colour lanes, 255 over its own
        Pixels8 a = ((s >> 24) * alpha_mod * 0x8081u) >> 23;
        sl = div255_lanes(sl * widen((a * 0x010101u) | 0xFF000000u));
        Pixels8 d = load8(dst + i);
        if (mode == SDL_BLENDMODE_ADD) {
            Lanes32 sum = sl + widen(d);
            sum = sum > 255 ? 255 : sum;
            store8(dst + i, (narrow(sum) & 0x00FFFFFFu) | (d & 0xFF000000u));
        } else {
            store8(dst + i, narrow(sl + div255_lanes(widen((255 - a) * 0x01010101u) * widen(d))));
        }
    }
    blend_row_general(src + i, dst + i, n - i, b);
}

// SDL's x86-64 loop for an unmodulated blend.
[[gnu::always_inline]] inline void blend_row_pixel_alpha(const uint32_t* src, uint32_t* dst, int n, uint32_t alpha_or)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 s = load8(src + i) | alpha_or;
        if (all_clear(s)) continue;
        Pixels8 d = load8(dst + i), a = s >> 24;
        Lanes32 mixed = ((widen(s | 0xFF000000u) * widen(a * 0x01010101u)) >> 8) +
                        ((widen(d) * widen((255 - a) * 0x01010101u)) >> 8);
        Pixels8 out = a == 255 ? s : narrow(mixed);
        store8(dst + i, a == 0 ? d : out);
    }
    for (; i < n; ++i) {
        uint32_t s = src[i] | alpha_or, a = s >> 24;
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

[[gnu::always_inline]] inline void blend_row_any(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b,
                                                 bool scaled)
{
    switch (b.mode) {
    case SDL_BLENDMODE_NONE:
        return blend_row_vectors<SDL_BLENDMODE_NONE>(src, dst, n, b);
    case SDL_BLENDMODE_ADD:
        return blend_row_vectors<SDL_BLENDMODE_ADD>(src, dst, n, b);
    default:
#if defined(__x86_64__)
        if (!scaled && is_plain(b)) return blend_row_pixel_alpha(src, dst, n, b.alpha_or);
#endif
        (void)scaled;
        return blend_row_vectors<SDL_BLENDMODE_BLEND>(src, dst, n, b);
    }
}

void blend_row_baseline(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b, bool scaled)
{
    blend_row_any(src, dst, n, b, scaled);
}

#if defined(__x86_64__)
// The two blends of a busy frame written for AVX2 by hand: the same sums
// as above, but kept in place in each 128-bit half (no widening across
// halves and permuting back), the byte sums saturated in one instruction and
// division by 255 as one high multiply. A frame of additive particles and
// blended sprites spends most of its drawing time here.

// (x * 0x8081) >> 23 in sixteen-bit lanes, x up to 255 * 255
__attribute__((target("avx2"))) inline __m256i div255_avx2(__m256i x)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Every pixel's alpha lane (the fourth of its four sixteen-bit lanes) over all four.
__attribute__((target("avx2"))) inline __m256i spread_alpha_avx2(__m256i lanes)
{
    const __m256i pick = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6, 7, 6, 7,
                                          6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
    return _mm256_shuffle_epi8(lanes, pick);
}

// SDL's general loop for the additive blend.
__attribute__((target("avx2"))) void add_row_avx2(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b)
{
    const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha_or = _mm256_set1_epi32(static_cast<int>(b.alpha_or));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i mod = _mm256_set1_epi64x(static_cast<long long>(static_cast<uint64_t>(b.a) << 48 |
                                                                  static_cast<uint64_t>(b.r) << 32 |
                                                                  static_cast<uint64_t>(b.g) << 16 | b.b));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), alpha_or);
        // a clear texel adds nothing
        if (_mm256_testz_si256(s, alpha_bits)) continue;
        __m256i lo = div255_avx2(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod));
        __m256i hi = div255_avx2(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod));
        // times the modulated alpha (at 255 the product divides back to itself)
        lo = div255_avx2(_mm256_mullo_epi16(lo, spread_alpha_avx2(lo)));
        hi = div255_avx2(_mm256_mullo_epi16(hi, spread_alpha_avx2(hi)));
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i sum = _mm256_adds_epu8(_mm256_packus_epi16(lo, hi), d);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(sum, d, alpha_bits));
    }
    blend_row_general(src + i, dst + i, n - i, b);
}

// SDL's x86-64 loop for an unmodulated blend (see blend_row_pixel_alpha).
__attribute__((target("avx2"))) void pixel_alpha_row_avx2(const uint32_t* src, uint32_t* dst, int n,
                                                          uint32_t alpha_or_bits)
{
    const __m256i alpha_bits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i alpha_or = _mm256_set1_epi32(static_cast<int>(alpha_or_bits));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), alpha_or);
        if (_mm256_testz_si256(s, alpha_bits)) continue;
        __m256i solid = _mm256_cmpeq_epi32(_mm256_and_si256(s, alpha_bits), alpha_bits);
        if (_mm256_movemask_epi8(solid) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(s, alpha_bits), zero);
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i a_lo = spread_alpha_avx2(_mm256_unpacklo_epi8(s, zero));
        __m256i a_hi = spread_alpha_avx2(_mm256_unpackhi_epi8(s, zero));
        // the source's own alpha taken as 255
        __m256i s_full = _mm256_or_si256(s, alpha_bits);
        __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s_full, zero), a_lo), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, a_lo)), 8));
        __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s_full, zero), a_hi), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, a_hi)), 8));
        __m256i out = _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), s, solid);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(out, d, clear));
    }
    blend_row_pixel_alpha(src + i, dst + i, n - i, alpha_or_bits);
}

__attribute__((target("avx2"))) void blend_row_avx2(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b,
                                                    bool scaled)
{
    if (b.mode == SDL_BLENDMODE_ADD) return add_row_avx2(src, dst, n, b);
    if (b.mode == SDL_BLENDMODE_BLEND && !scaled && is_plain(b)) return pixel_alpha_row_avx2(src, dst, n, b.alpha_or);
    blend_row_any(src, dst, n, b, scaled);
}
#endif
#endif

}  // namespace

void soft_row_spans(const uint32_t* pixels, int width, int height, uint16_t* spans)
{
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        int first = 0, end = width;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        spans[2 * static_cast<size_t>(y)] = static_cast<uint16_t>(first);
        spans[2 * static_cast<size_t>(y) + 1] = static_cast<uint16_t>(end);
    }
}

bool soft_blend_supported(const SoftBlend& blend)
{
    switch (blend.mode) {
    case SDL_BLENDMODE_NONE:
    case SDL_BLENDMODE_ADD:
        return true;
    case SDL_BLENDMODE_BLEND:
#if defined(__x86_64__) && defined(__GNUC__)
        return true;
#else
        // other processors have their own unmodulated loops, with their own rounding
        return !is_plain(blend);
#endif
    default:
        return false;
    }
}

namespace {
bool wide_vectors = true;
}  // namespace

void soft_blend_use_wide_vectors(bool enabled) { wide_vectors = enabled; }

void soft_blend_row(const uint32_t* src, uint32_t* dst, int n, const SoftBlend& b, bool scaled)
{
    if (n <= 0) return;
    if (b.mode == SDL_BLENDMODE_NONE && (b.r & b.g & b.b & b.a) == 255) {
        for (int i = 0; i < n; ++i) dst[i] = src[i] | b.alpha_or;
        return;
    }
#if MG_SOFT_VECTORS
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && wide_vectors) return blend_row_avx2(src, dst, n, b, scaled);
#endif
    blend_row_baseline(src, dst, n, b, scaled);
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
    bool trim = src.spans && blend.alpha_or == 0 && blend.mode != SDL_BLENDMODE_NONE;
    for (int y = 0; y < h; ++y) {
        int first = from.x, end = from.x + w;
        if (trim) {
            const uint16_t* span = src.spans + 2 * static_cast<size_t>(from.y + y);
            first = std::max(first, static_cast<int>(span[0]));
            end = std::min(end, static_cast<int>(span[1]));
            if (first >= end) continue;
        }
        soft_blend_row(src.pixels + static_cast<size_t>(from.y + y) * src.pitch + first,
                       dst.pixels + static_cast<size_t>(to.y + y) * dst.pitch + to.x + (first - from.x), end - first,
                       blend, false);
    }
}

// Nearest samples of `from` stretched to `to`, SDL's 16.16 stepping starting
// half a step in. Each row's samples go where `place_of(y)` says (nullptr:
// into a buffer of its own), ORed with alpha_or, and are then handed to
// `row_out(y, samples)`. A row that samples the same source row as the one
// before is copied from it.
template <typename PlaceOf, typename RowOut>
void stretch_rows(const SoftPixels& src, const SDL_Rect& from, const SDL_Rect& to, uint32_t alpha_or,
                  PlaceOf place_of, RowOut row_out)
{
    static std::vector<uint32_t> sample_buffer;
    uint32_t* buffer = scratch_room(&sample_buffer, static_cast<size_t>(to.w));
    auto inc_x = static_cast<uint32_t>((from.w << 16) / to.w), inc_y = static_cast<uint32_t>((from.h << 16) / to.h);
    uint32_t pos_y = inc_y / 2;
    int last_sy = -1;
    const uint32_t* last_row = nullptr;
    for (int y = 0; y < to.h; ++y, pos_y += inc_y) {
        // the clipped source of a scaled copy is rounded, and may reach a
        // texel past the picture's edge: SDL would read beyond it, the kit
        // repeats the edge
        int sy = std::min(from.y + static_cast<int>(pos_y >> 16), src.height - 1);
        uint32_t* samples = place_of(y);
        if (!samples) samples = buffer;
        if (sy == last_sy) {
            if (samples != last_row) std::copy(last_row, last_row + to.w, samples);
        } else {
            const uint32_t* line = src.pixels + static_cast<size_t>(sy) * src.pitch;
            uint32_t pos_x = inc_x / 2;
            int last_x = src.width - 1;
            for (int x = 0; x < to.w; ++x, pos_x += inc_x)
                samples[x] = line[std::min(from.x + static_cast<int>(pos_x >> 16), last_x)] | alpha_or;
        }
        last_sy = sy;
        last_row = samples;
        row_out(y, samples);
    }
}

uint32_t* own_buffer(int) { return nullptr; }

}  // namespace

void soft_copy(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, SDL_Rect to, const SDL_Rect& clip,
               const SoftBlend& blend)
{
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    if (from.w == to.w && from.h == to.h) return copy_unscaled(src, from, dst, to, clip, blend);
    if (to.x < 0 || to.y < 0 || to.x + to.w > dst.width || to.y + to.h > dst.height) {
        // Reaching past the target, SDL scales the whole picture plainly
        // into a picture of its own and then copies that unscaled.
        static std::vector<uint32_t> scaled_buffer;
        uint32_t* scaled = scratch_room(&scaled_buffer, static_cast<size_t>(to.w) * to.h);
        stretch_rows(
            src, from, to, 0, [&](int y) { return scaled + static_cast<size_t>(y) * to.w; },
            [](int, const uint32_t*) {});
        SoftPixels whole = {scaled, to.w, to.w, to.h};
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
    auto row_of = [&](int y) { return dst.pixels + static_cast<size_t>(cut_to.y + y) * dst.pitch + cut_to.x; };
    if (blend.mode == SDL_BLENDMODE_NONE && is_plain(blend)) {
        // a plain copy samples straight into the target
        stretch_rows(src, cut_from, cut_to, blend.alpha_or, row_of, [](int, const uint32_t*) {});
        return;
    }
    stretch_rows(src, cut_from, cut_to, 0, own_buffer,
                 [&](int y, const uint32_t* row) { soft_blend_row(row, row_of(y), cut_to.w, blend, true); });
}

void soft_copy_mirrored(const SoftPixels& src, const SDL_Rect& from, const SoftPixels& dst, const SDL_Rect& to,
                        const SDL_Rect& clip, const SoftBlend& blend, bool mirror_x, bool mirror_y)
{
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return;
    static std::vector<uint32_t> turned_buffer;
    uint32_t* turned = scratch_room(&turned_buffer, static_cast<size_t>(to.w) * to.h);
    stretch_rows(src, from, to, 0, own_buffer, [&](int y, const uint32_t* row) {
        uint32_t* out = turned + static_cast<size_t>(mirror_y ? to.h - 1 - y : y) * to.w;
        if (mirror_x)
            std::reverse_copy(row, row + to.w, out);
        else
            std::copy(row, row + to.w, out);
    });
    SoftPixels whole = {turned, to.w, to.w, to.h};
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
