// Turned pictures on the software renderer. SDL's own path makes a cropped
// copy, a turned copy and sometimes a mask in fresh surfaces for every draw,
// which costs tens of microseconds a sprite; effects turn hundreds of small
// sprites a frame. Here each pixel's centre is turned back into the picture
// and the nearest texel taken, only as far as the clip shows the turned
// box. That window is kept as a texture of its own, so the same sprite at
// the same angle, scale, mirror and tint is turned once and then only
// copied, with the draw's blend, strength and brightness; a turn not (yet)
// kept goes through a streaming scratch texture.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/kept_table.h"
#include "platform/soft_blit.h"
#include "platform/testing/test_hooks.h"
#include "platform/turn_pages.h"
#include "platform/video.h"

namespace {

constexpr int band_side = 16;
constexpr int kept_side = 512;            // turned windows up to this side are kept
static_assert(kept_side <= turn_page_side);
constexpr int max_kept_bands = kept_side / band_side + 1;
constexpr int window_limit = 4096;        // the most of a box turned in one draw
constexpr int kept_turn_count = 4096;
constexpr int64_t kept_turn_pixels = int64_t{1} << 40;   // the pages bound the memory, not the table
// tests turn the trimming and tinting below off to compare against the
// whole turned box copied with the renderer doing the tint
bool plain_turning = false;

struct Band {
    int top, bottom, left, right;
};

// One turned draw: the picture, how it is turned and where its box lies
// around the centre.
struct Turn {
    const TextureSlot* t;
    SDL_Rect source;
    bool force_opaque;
    bool tint_here;
    Uint8 r, g, b;
    bool mirror_u, mirror_v;
    double du_dx, du_dy, dv_dx, dv_dy, per_du, per_dv;
    int left, top, width, height;   // the box, its corner relative to the centre
};

// The smallest whole number not below x, for x already held within int range.
int ceil_of(double x)
{
    int k = static_cast<int>(x);
    return k < x ? k + 1 : k;
}

// The columns i (0..width) of a row whose sample start + step * i lies in
// [0, limit): a half-open range, empty when first >= last. per_step is
// 1 / step. Rounding at the ends is caught by the caller clamping the texel,
// never by reading outside.
void span_inside(double start, double step, double per_step, double limit, int width, int* first, int* last)
{
    if (step == 0.0) {
        bool inside = start >= 0.0 && start < limit;
        *first = 0;
        *last = inside ? width : 0;
        return;
    }
    double a = -start * per_step, b = (limit - start) * per_step;
    if (a > b) std::swap(a, b);
    double bound = width;
    *first = ceil_of(std::clamp(a, 0.0, bound));
    *last = ceil_of(std::clamp(b, 0.0, bound));
}

// A row of nearest samples, the texel coordinates stepped in 16.16 fixed
// point: the same sums as the 64-bit walk's while fits_narrow holds.
void sample_row_plain(uint32_t* row, int count, int32_t uf, int32_t vf, int32_t u_step, int32_t v_step,
                      const uint32_t* texels, int texel_pitch, int last_u, int last_v, uint32_t alpha_or)
{
    for (int i = 0; i < count; ++i) {
        int32_t iu = std::clamp((uf + i * u_step) >> 16, 0, last_u);
        int32_t iv = std::clamp((vf + i * v_step) >> 16, 0, last_v);
        row[i] = texels[iv * texel_pitch + iu] | alpha_or;
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// Eight samples a step with the processor's gather; the compiler will not
// gather for the generic processor by itself. Vector sums wrap, but every
// lane's true value lies within 32 bits, so they land on the plain sums.
__attribute__((target("avx2"))) void sample_row_avx2(uint32_t* row, int count, int32_t uf, int32_t vf,
                                                     int32_t u_step, int32_t v_step, const uint32_t* texels,
                                                     int texel_pitch, int last_u, int last_v, uint32_t alpha_or)
{
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i u = _mm256_add_epi32(_mm256_set1_epi32(uf), _mm256_mullo_epi32(lane, _mm256_set1_epi32(u_step)));
    __m256i v = _mm256_add_epi32(_mm256_set1_epi32(vf), _mm256_mullo_epi32(lane, _mm256_set1_epi32(v_step)));
    const __m256i u_eight = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(u_step) * 8u));
    const __m256i v_eight = _mm256_set1_epi32(static_cast<int32_t>(static_cast<uint32_t>(v_step) * 8u));
    const __m256i zero = _mm256_setzero_si256(), u_top = _mm256_set1_epi32(last_u),
                  v_top = _mm256_set1_epi32(last_v), pitch = _mm256_set1_epi32(texel_pitch),
                  solid = _mm256_set1_epi32(static_cast<int32_t>(alpha_or));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256i iu = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(u, 16), zero), u_top);
        __m256i iv = _mm256_min_epi32(_mm256_max_epi32(_mm256_srai_epi32(v, 16), zero), v_top);
        __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(iv, pitch), iu);
        __m256i texel = _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), at, 4);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_or_si256(texel, solid));
        u = _mm256_add_epi32(u, u_eight);
        v = _mm256_add_epi32(v, v_eight);
    }
    sample_row_plain(row + i, count - i, uf + i * u_step, vf + i * v_step, u_step, v_step, texels, texel_pitch,
                     last_u, last_v, alpha_or);
}
#endif

void sample_row(uint32_t* row, int count, int32_t uf, int32_t vf, int32_t u_step, int32_t v_step,
                const uint32_t* texels, int texel_pitch, int last_u, int last_v, uint32_t alpha_or)
{
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool gathers = __builtin_cpu_supports("avx2");
    if (gathers) {
        sample_row_avx2(row, count, uf, vf, u_step, v_step, texels, texel_pitch, last_u, last_v, alpha_or);
        return;
    }
#endif
    sample_row_plain(row, count, uf, vf, u_step, v_step, texels, texel_pitch, last_u, last_v, alpha_or);
}

// Whether start + step * k stays within 32 bits for every k up to count,
// step * count included.
bool fits_narrow(int64_t start, int64_t step, int count)
{
    constexpr int64_t limit = int64_t{1} << 30;
    int64_t end = start + step * count;
    return start > -limit && start < limit && end > -limit && end < limit;
}

// Turns the window (in box coordinates) of the box into out (rows
// out_pitch pixels apart), row bands trimmed to the columns that hold picture;
// outside them the box is clear, which both the blend and the additive mode
// leave alone, so the renderer need not blend the clear corners of a turn.
// Returns the number of bands.
int turn_window(const Turn& turn, const SDL_Rect& window, uint32_t* out, int out_pitch, Band* bands)
{
    static int span_first[window_limit], span_last[window_limit];
    const SDL_Rect& source = turn.source;
    const TextureSlot& t = *turn.t;
    int width = window.w, height = window.h;
    int row_lo = height, row_hi = 0;
    auto row_start = [&](int j, double* u, double* v) {
        double dx = turn.left + window.x + 0.5, dy = turn.top + window.y + j + 0.5;
        *u = dx * turn.du_dx + dy * turn.du_dy + source.w / 2.0;
        *v = dx * turn.dv_dx + dy * turn.dv_dy + source.h / 2.0;
    };
    for (int j = 0; j < height; ++j) {
        double u, v;
        row_start(j, &u, &v);
        int u_first, u_last, v_first, v_last;
        span_inside(u, turn.du_dx, turn.per_du, source.w, width, &u_first, &u_last);
        span_inside(v, turn.dv_dx, turn.per_dv, source.h, width, &v_first, &v_last);
        int first = std::max(u_first, v_first), last = std::min(u_last, v_last);
        if (first >= last) first = last = 0;
        span_first[j] = first;
        span_last[j] = last;
        if (first < last) row_lo = std::min(row_lo, j), row_hi = j + 1;
    }
    if (plain_turning) row_lo = 0, row_hi = height;
    if (row_lo >= row_hi) return 0;

    // Sampling a turned picture walks across its rows; on a large sheet each
    // row is far from the next, and nearly every sample missed the caches.
    // The piece is copied row by row into a tight block first.
    static std::vector<uint32_t> piece_buffer;
    uint32_t* piece = scratch_room(&piece_buffer, static_cast<size_t>(source.w) * source.h);
    for (int y = 0; y < source.h; ++y) {
        const uint32_t* from = t.pixels.data() + static_cast<size_t>(source.y + y) * t.width + source.x;
        std::copy(from, from + source.w, piece + static_cast<size_t>(y) * source.w);
    }
    const uint32_t* texels = piece;
    const int texel_pitch = source.w;
    // a piece this small indexes in 32 bits
    bool narrow = static_cast<int64_t>(source.w) * source.h < (int64_t{1} << 30);
    uint32_t alpha_or = turn.force_opaque ? 0xFF000000u : 0u;
    int last_u = source.w - 1, last_v = source.h - 1;
    constexpr double fixed_one = 65536.0;
    int band_rows = plain_turning ? window_limit : band_side;
    int band_count = 0;
    for (int top = row_lo; top < row_hi; top += band_rows) {
        int bottom = std::min(top + band_rows, row_hi);
        int left = width, right = 0;
        for (int j = top; j < bottom; ++j)
            if (span_first[j] < span_last[j]) left = std::min(left, span_first[j]), right = std::max(right, span_last[j]);
        if (plain_turning) left = 0, right = width;
        if (left >= right) continue;
        bands[band_count++] = {top, bottom, left, right};
        for (int j = top; j < bottom; ++j) {
            uint32_t* row = out + static_cast<size_t>(j) * out_pitch;
            int first = span_first[j], last = span_last[j];
            if (first >= last) first = last = left;
            std::fill(row + left, row + first, 0u);
            double u, v;
            row_start(j, &u, &v);
            // step in 16.16 fixed point; a mirrored axis samples from its far side
            double u_at = u + turn.du_dx * first, v_at = v + turn.dv_dx * first, u_step = turn.du_dx,
                   v_step = turn.dv_dx;
            if (turn.mirror_u) u_at = source.w - u_at, u_step = -u_step;
            if (turn.mirror_v) v_at = source.h - v_at, v_step = -v_step;
            auto uf = static_cast<int64_t>(u_at * fixed_one), vf = static_cast<int64_t>(v_at * fixed_one);
            auto u_stepf = static_cast<int64_t>(u_step * fixed_one), v_stepf = static_cast<int64_t>(v_step * fixed_one);
            if (narrow && fits_narrow(uf, u_stepf, last - first) && fits_narrow(vf, v_stepf, last - first))
                sample_row(row + first, last - first, static_cast<int32_t>(uf), static_cast<int32_t>(vf),
                           static_cast<int32_t>(u_stepf), static_cast<int32_t>(v_stepf), texels, texel_pitch, last_u,
                           last_v, alpha_or);
            else
                for (int i = first; i < last; ++i, uf += u_stepf, vf += v_stepf) {
                    int iu = std::clamp(static_cast<int>(uf >> 16), 0, last_u);
                    int iv = std::clamp(static_cast<int>(vf >> 16), 0, last_v);
                    row[i] = texels[static_cast<size_t>(iv) * texel_pitch + iu] | alpha_or;
                }
            if (turn.tint_here) {
                for (int i = first; i < last; ++i) {
                    uint32_t p = row[i];
                    if ((p >> 24) == 0) continue;
                    uint32_t pr = ((p >> 16) & 0xFF) * turn.r / 255, pg = ((p >> 8) & 0xFF) * turn.g / 255,
                             pb = (p & 0xFF) * turn.b / 255;
                    row[i] = (p & 0xFF000000u) | pr << 16 | pg << 8 | pb;
                }
            }
            std::fill(row + last, row + right, 0u);
        }
    }
    return band_count;
}

// ---------------------------------------------------------------- kept boxes

struct TurnKey {
    uint64_t serial;
    int sx, sy, sw, sh;
    SDL_Rect window;
    double w, h, degrees;
    int flip;
    bool force_opaque, tint_here;
    Uint8 r, g, b;
};

bool same_key(const TurnKey& a, const TurnKey& b)
{
    return a.serial == b.serial && a.window.x == b.window.x && a.window.y == b.window.y && a.window.w == b.window.w &&
           a.window.h == b.window.h && a.sx == b.sx && a.sy == b.sy && a.sw == b.sw && a.sh == b.sh && a.w == b.w &&
           a.h == b.h && a.degrees == b.degrees && a.flip == b.flip && a.force_opaque == b.force_opaque &&
           a.tint_here == b.tint_here && a.r == b.r && a.g == b.g && a.b == b.b;
}

uint64_t hash_of(const TurnKey& k)
{
    auto bits = [](double d) {
        uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        return u;
    };
    uint64_t h = kept_hash_mix(k.serial, static_cast<uint64_t>(k.sx) << 32 | static_cast<uint32_t>(k.sy));
    h = kept_hash_mix(h, static_cast<uint64_t>(k.sw) << 32 | static_cast<uint32_t>(k.sh));
    h = kept_hash_mix(h, static_cast<uint64_t>(k.window.x) << 32 | static_cast<uint32_t>(k.window.y));
    h = kept_hash_mix(h, static_cast<uint64_t>(k.window.w) << 32 | static_cast<uint32_t>(k.window.h));
    h = kept_hash_mix(h, bits(k.w));
    h = kept_hash_mix(h, bits(k.h));
    h = kept_hash_mix(h, bits(k.degrees));
    return kept_hash_mix(h, static_cast<uint64_t>(k.flip) << 32 | static_cast<uint64_t>(k.force_opaque) << 25 |
                                static_cast<uint64_t>(k.tint_here) << 24 | static_cast<uint64_t>(k.r) << 16 |
                                static_cast<uint64_t>(k.g) << 8 | k.b);
}

struct KeptTurn {
    TurnKey key;
    bool made;              // false while the turn has been asked only once
    PagePlace place;
    int band_count;
    Band bands[max_kept_bands];
};

KeptTable<kept_turn_count> kept_index;
KeptTurn kept_turns[kept_turn_count];

// the page keeps the pixels until it is emptied or written over
void release_kept_turn(int) {}

std::vector<uint32_t> turned_pixels;

bool ready_turn_scratch(int width, int height)
{
    int w = 0, h = 0;
    if (video.turn_scratch && SDL_QueryTexture(video.turn_scratch, nullptr, nullptr, &w, &h) == 0 && w >= width &&
        h >= height)
        return true;
    w = std::max({w, width, 256});
    h = std::max({h, height, 256});
    SDL_Texture* grown = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!grown) return false;
    release_turn_scratch();
    video.turn_scratch = grown;
    return true;
}

// The kept window of a turn, made at its second ask (a flash growing from
// frame to frame never repeats a turn); nullptr when it is not kept.
const KeptTurn* kept_turn_of(const Turn& turn, const SDL_Rect& window, double w, double h, double degrees, int flip)
{
    const SDL_Rect& s = turn.source;
    TurnKey key = {turn.t->serial, s.x, s.y, s.w, s.h, window, w, h, degrees, flip, turn.force_opaque, turn.tint_here,
                   turn.r, turn.g, turn.b};
    uint64_t hash = hash_of(key);
    constexpr int64_t asked_once_pixels = 64;   // what remembering an ask costs against the budget
    int found = kept_index.find(hash, [&](int i) { return same_key(kept_turns[i].key, key); });
    if (found >= 0 && kept_turns[found].made) return &kept_turns[found];
    if (found < 0) {
        int at = kept_index.add(hash, asked_once_pixels, kept_turn_pixels, release_kept_turn);
        if (at >= 0) kept_turns[at] = {key, false, {-1, 0, 0}, 0, {}};
        return nullptr;
    }
    kept_index.remove(found, release_kept_turn);

    scratch_room(&turned_pixels, static_cast<size_t>(window.w) * window.h);
    KeptTurn made = {key, true, {-1, 0, 0}, 0, {}};
    made.band_count = turn_window(turn, window, turned_pixels.data(), window.w, made.bands);
    if (made.band_count > 0) {
        // only the bands are ever copied from; the clear rest need not be sent
        const Band& first = made.bands[0];
        const Band& last = made.bands[made.band_count - 1];
        int rows = last.bottom - first.top;
        if (!turn_page_place(window.w, rows, &made.place)) return nullptr;
        SDL_Rect sent = {made.place.x, made.place.y, window.w, rows};
        SDL_UpdateTexture(turn_page_texture(made.place.page), &sent,
                          turned_pixels.data() + static_cast<size_t>(first.top) * window.w, window.w * 4);
        // the bands' rows now count from the top of the place
        made.place.y -= first.top;
    }
    int at = kept_index.add(hash, asked_once_pixels, kept_turn_pixels, release_kept_turn);
    if (at < 0) return nullptr;
    kept_turns[at] = made;
    return &kept_turns[at];
}

// The bands of a turned window at (from_x, from_y) of the texture, to (x0, y0).
bool copy_bands(SDL_Texture* texture, int from_x, int from_y, const Band* bands, int count, int x0, int y0)
{
    SoftPixels target, source;
    if (soft_target(&target) && soft_pixels_of(texture, &source)) {
        SoftBlend blend = {SDL_BLENDMODE_BLEND, 255, 255, 255, 255, 0};
        SDL_GetTextureBlendMode(texture, &blend.mode);
        SDL_GetTextureAlphaMod(texture, &blend.a);
        SDL_GetTextureColorMod(texture, &blend.r, &blend.g, &blend.b);
        if (soft_blend_supported(blend)) {
            for (int k = 0; k < count; ++k) {
                const Band& band = bands[k];
                SDL_Rect from = {from_x + band.left, from_y + band.top, band.right - band.left, band.bottom - band.top};
                soft_copy(source, from, target, {x0 + band.left, y0 + band.top, from.w, from.h}, draw_state.clip, blend);
            }
            return true;
        }
    }
    bool drawn = true;
    for (int k = 0; k < count; ++k) {
        const Band& band = bands[k];
        SDL_Rect from = {from_x + band.left, from_y + band.top, band.right - band.left, band.bottom - band.top};
        SDL_Rect place = {x0 + band.left, y0 + band.top, from.w, from.h};
        drawn = SDL_RenderCopy(video.renderer, texture, &from, &place) == 0 && drawn;
    }
    return drawn;
}

}  // namespace

bool draw_turned_in_software(const TextureSlot& t, const SDL_Rect& source, bool force_opaque, double cx, double cy,
                             double w, double h, double degrees, int flip, SDL_Texture* texture_state)
{
    if (!video.software || draw_state.sampling || t.pixels.empty() || w <= 0 || h <= 0) return false;
    double radians = degrees * (M_PI / 180.0), cs = std::cos(radians), sn = std::sin(radians);
    double half_x = (std::fabs(w * cs) + std::fabs(h * sn)) / 2, half_y = (std::fabs(w * sn) + std::fabs(h * cs)) / 2;
    // the box around the centre; the centre is a whole pixel, so the box and
    // its samples are the same wherever the picture is drawn
    constexpr double box_limit = 1 << 28;
    if (half_x > box_limit || half_y > box_limit) return false;
    Turn turn = {};
    turn.left = static_cast<int>(std::floor(-half_x));
    turn.top = static_cast<int>(std::floor(-half_y));
    turn.width = static_cast<int>(std::ceil(half_x)) - turn.left;
    turn.height = static_cast<int>(std::ceil(half_y)) - turn.top;
    int x0 = static_cast<int>(cx) + turn.left, y0 = static_cast<int>(cy) + turn.top;
    const SDL_Rect& clip = draw_state.clip;
    SDL_Rect box = {x0, y0, turn.width, turn.height}, shown;
    if (!SDL_IntersectRect(&box, &clip, &shown)) return true;   // wholly outside the clip: nothing to draw

    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(texture_state, &blend);
    SDL_GetTextureAlphaMod(texture_state, &alpha);
    SDL_GetTextureColorMod(texture_state, &r, &g, &b);
    // A texel wholly clear or wholly solid lands as nothing or as its tinted
    // colour in every blend, and the renderer tints before it blends: tinting
    // the samples here (with the renderer's own rounding) gives the same
    // bytes on a target of solid pixels, and lets the renderer take its plain
    // blend, which copies solid pixels and skips clear ones, instead of its
    // general per-pixel path.
    turn.tint_here = !plain_turning && (r != 255 || g != 255 || b != 255) && (force_opaque || t.binary_alpha) &&
                     target_is_opaque();
    turn.t = &t;
    turn.source = source;
    turn.force_opaque = force_opaque;
    turn.r = turn.tint_here ? r : 255;
    turn.g = turn.tint_here ? g : 255;
    turn.b = turn.tint_here ? b : 255;
    turn.mirror_u = flip & SDL_FLIP_HORIZONTAL;
    turn.mirror_v = flip & SDL_FLIP_VERTICAL;
    // a screen pixel's centre turned back by the angle, in source texels
    double su = source.w / w, sv = source.h / h;
    turn.du_dx = cs * su, turn.du_dy = sn * su, turn.dv_dx = -sn * sv, turn.dv_dy = cs * sv;
    turn.per_du = turn.du_dx != 0.0 ? 1.0 / turn.du_dx : 0.0;
    turn.per_dv = turn.dv_dx != 0.0 ? 1.0 / turn.dv_dx : 0.0;
    if (turn.tint_here) r = g = b = 255;

    // only the part of the box the clip shows is turned; its samples depend
    // on where it lies in the box, never on where the box is drawn
    SDL_Rect window = {shown.x - x0, shown.y - y0, shown.w, shown.h};
    const KeptTurn* kept = nullptr;
    if (window.w <= kept_side && window.h <= kept_side && kept_copies_enabled() && !plain_turning)
        kept = kept_turn_of(turn, window, w, h, degrees, flip);
    SDL_Texture* from = nullptr;
    const Band* bands = nullptr;
    int band_count = 0;
    static Band scratch_bands[window_limit / band_side + 1];
    int from_x = 0, from_y = 0;
    if (kept) {
        if (kept->band_count == 0) return true;
        turn_page_touch(kept->place.page);
        from = turn_page_texture(kept->place.page);
        from_x = kept->place.x;
        from_y = kept->place.y;
        bands = kept->bands;
        band_count = kept->band_count;
    } else {
        if (window.w > window_limit || window.h > window_limit || !ready_turn_scratch(window.w, window.h))
            return false;
        SDL_Rect area = {0, 0, window.w, window.h};
        void* locked = nullptr;
        int pitch = 0;
        // the renderer runs the draws that still use the old contents first
        if (SDL_LockTexture(video.turn_scratch, &area, &locked, &pitch) != 0) return false;
        band_count = turn_window(turn, window, static_cast<uint32_t*>(locked), pitch / 4, scratch_bands);
        SDL_UnlockTexture(video.turn_scratch);
        if (band_count == 0) return true;
        from = video.turn_scratch;
        bands = scratch_bands;
    }
    if (band_count == 0) return true;
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureAlphaMod(from, alpha);
    SDL_SetTextureColorMod(from, r, g, b);
    return copy_bands(from, from_x, from_y, bands, band_count, shown.x, shown.y);
}

void test_use_plain_turned_draws(int enabled) { plain_turning = enabled != 0; }

void test_forget_turned_copies()
{
    kept_index.remove_if([](int) { return true; }, release_kept_turn);
}

void release_turn_scratch()
{
    if (video.turn_scratch) SDL_DestroyTexture(video.turn_scratch);
    video.turn_scratch = nullptr;
}

void forget_turned_copies(uint64_t serial)
{
    kept_index.remove_if([serial](int i) { return kept_turns[i].key.serial == serial; }, release_kept_turn);
}

void release_turned_copies()
{
    kept_index.remove_if([](int) { return true; }, release_kept_turn);
    release_turn_pages();
}

void forget_turns_on_page(int page)
{
    kept_index.remove_if([page](int i) { return kept_turns[i].made && kept_turns[i].place.page == page; },
                         release_kept_turn);
}
