// Turned pictures on the software renderer. SDL's own path makes a cropped
// copy, a turned copy and sometimes a mask in fresh surfaces for every draw,
// which costs tens of microseconds a sprite; effects turn hundreds of small
// sprites a frame. Here the turned box is sampled straight from a copy of
// the picture's pixels into one streaming texture and copied from there with
// the draw's blend, strength and brightness.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/testing/test_hooks.h"
#include "platform/video.h"

namespace {

constexpr int turn_scratch_side = 256;
// tests turn the trimming and tinting below off to compare against the
// whole turned box copied with the renderer doing the tint
bool plain_turning = false;

bool ready_turn_scratch()
{
    if (video.turn_scratch) return true;
    video.turn_scratch = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           turn_scratch_side, turn_scratch_side);
    return video.turn_scratch != nullptr;
}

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

}  // namespace

bool draw_turned_in_software(const TextureSlot& t, const SDL_Rect& source, bool force_opaque, double cx, double cy,
                             double w, double h, double degrees, int flip, SDL_Texture* texture_state)
{
    if (!video.software || draw_state.sampling || t.pixels.empty() || w <= 0 || h <= 0) return false;
    double radians = degrees * (M_PI / 180.0), cs = std::cos(radians), sn = std::sin(radians);
    double half_x = (std::fabs(w * cs) + std::fabs(h * sn)) / 2, half_y = (std::fabs(w * sn) + std::fabs(h * cs)) / 2;
    const SDL_Rect& clip = draw_state.clip;
    int x0 = std::max(static_cast<int>(std::floor(cx - half_x)), clip.x);
    int y0 = std::max(static_cast<int>(std::floor(cy - half_y)), clip.y);
    int x1 = std::min(static_cast<int>(std::ceil(cx + half_x)), clip.x + clip.w);
    int y1 = std::min(static_cast<int>(std::ceil(cy + half_y)), clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return true;   // wholly outside the clip: nothing to draw
    int width = x1 - x0, height = y1 - y0;
    if (width > turn_scratch_side || height > turn_scratch_side || !ready_turn_scratch()) return false;

    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
    SDL_GetTextureBlendMode(texture_state, &blend);
    SDL_GetTextureAlphaMod(texture_state, &alpha);
    SDL_GetTextureColorMod(texture_state, &r, &g, &b);
    // A picture whose every texel is wholly clear or wholly solid, blended at
    // full strength, lands as either nothing or its tinted colour. Tinting
    // the samples here (with the renderer's own rounding) lets the renderer
    // take its plain blend, which copies solid pixels and skips clear ones,
    // instead of its general per-pixel path.
    bool tint_here = !plain_turning && blend == SDL_BLENDMODE_BLEND && alpha == 255 &&
                     (r != 255 || g != 255 || b != 255) && (force_opaque || t.binary_alpha);

    // a screen pixel's centre turned back by the angle, in source texels
    double su = source.w / w, sv = source.h / h;
    double du_dx = cs * su, du_dy = sn * su, dv_dx = -sn * sv, dv_dy = cs * sv;
    double per_du = du_dx != 0.0 ? 1.0 / du_dx : 0.0, per_dv = dv_dx != 0.0 ? 1.0 / dv_dx : 0.0;
    // the columns of each row that fall inside the picture; outside them the
    // box is clear, which both the blend and the additive mode leave alone,
    // so only the rows and columns holding picture are copied
    int span_first[turn_scratch_side], span_last[turn_scratch_side];
    int row_lo = height, row_hi = 0;
    for (int j = 0; j < height; ++j) {
        double dx = x0 + 0.5 - cx, dy = y0 + j + 0.5 - cy;
        double u = dx * du_dx + dy * du_dy + source.w / 2.0;
        double v = dx * dv_dx + dy * dv_dy + source.h / 2.0;
        int u_first, u_last, v_first, v_last;
        span_inside(u, du_dx, per_du, source.w, width, &u_first, &u_last);
        span_inside(v, dv_dx, per_dv, source.h, width, &v_first, &v_last);
        int first = std::max(u_first, v_first), last = std::min(u_last, v_last);
        if (first >= last) first = last = 0;
        span_first[j] = first;
        span_last[j] = last;
        if (first < last) row_lo = std::min(row_lo, j), row_hi = j + 1;
    }
    if (plain_turning) row_lo = 0, row_hi = height;
    if (row_lo >= row_hi) return true;

    SDL_Rect area = {0, 0, width, height};
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(video.turn_scratch, &area, &locked, &pitch) != 0) return false;
    const uint32_t* texels = t.pixels.data() + static_cast<size_t>(source.y) * t.width + source.x;
    uint32_t alpha_or = force_opaque ? 0xFF000000u : 0u;
    int last_u = source.w - 1, last_v = source.h - 1;
    bool mirror_u = flip & SDL_FLIP_HORIZONTAL, mirror_v = flip & SDL_FLIP_VERTICAL;
    constexpr double fixed_one = 65536.0;
    // the picture is copied in bands of rows, each only as wide as its rows'
    // spans, so the renderer blends little of the clear corners of a turn
    constexpr int band_side = 16;
    int band_rows = plain_turning ? turn_scratch_side : band_side;
    struct Band {
        int top, bottom, left, right;
    };
    Band bands[turn_scratch_side / band_side + 1];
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
            uint32_t* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + static_cast<ptrdiff_t>(j) * pitch);
            int first = span_first[j], last = span_last[j];
            if (first >= last) first = last = left;
            std::fill(row + left, row + first, 0u);
            double dx = x0 + 0.5 - cx, dy = y0 + j + 0.5 - cy;
            double u = dx * du_dx + dy * du_dy + source.w / 2.0;
            double v = dx * dv_dx + dy * dv_dy + source.h / 2.0;
            // step in 16.16 fixed point; a mirrored axis samples from its far side
            double u_at = u + du_dx * first, v_at = v + dv_dx * first, u_step = du_dx, v_step = dv_dx;
            if (mirror_u) u_at = source.w - u_at, u_step = -u_step;
            if (mirror_v) v_at = source.h - v_at, v_step = -v_step;
            auto uf = static_cast<int64_t>(u_at * fixed_one), vf = static_cast<int64_t>(v_at * fixed_one);
            auto u_stepf = static_cast<int64_t>(u_step * fixed_one), v_stepf = static_cast<int64_t>(v_step * fixed_one);
            for (int i = first; i < last; ++i, uf += u_stepf, vf += v_stepf) {
                int iu = std::clamp(static_cast<int>(uf >> 16), 0, last_u);
                int iv = std::clamp(static_cast<int>(vf >> 16), 0, last_v);
                row[i] = texels[static_cast<size_t>(iv) * t.width + iu] | alpha_or;
            }
            if (tint_here) {
                for (int i = first; i < last; ++i) {
                    uint32_t p = row[i];
                    if ((p >> 24) == 0) continue;
                    uint32_t pr = ((p >> 16) & 0xFF) * r / 255, pg = ((p >> 8) & 0xFF) * g / 255, pb = (p & 0xFF) * b / 255;
                    row[i] = (p & 0xFF000000u) | pr << 16 | pg << 8 | pb;
                }
            }
            std::fill(row + last, row + right, 0u);
        }
    }
    SDL_UnlockTexture(video.turn_scratch);

    if (tint_here) r = g = b = 255;
    SDL_SetTextureBlendMode(video.turn_scratch, blend);
    SDL_SetTextureAlphaMod(video.turn_scratch, alpha);
    SDL_SetTextureColorMod(video.turn_scratch, r, g, b);
    bool drawn = true;
    for (int k = 0; k < band_count; ++k) {
        const Band& band = bands[k];
        SDL_Rect from = {band.left, band.top, band.right - band.left, band.bottom - band.top};
        SDL_Rect place = {x0 + band.left, y0 + band.top, from.w, from.h};
        drawn = SDL_RenderCopy(video.renderer, video.turn_scratch, &from, &place) == 0 && drawn;
    }
    return drawn;
}

void test_use_plain_turned_draws(int enabled) { plain_turning = enabled != 0; }

void release_turn_scratch()
{
    if (video.turn_scratch) SDL_DestroyTexture(video.turn_scratch);
    video.turn_scratch = nullptr;
}
