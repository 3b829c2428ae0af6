// The kit's own copies against SDL's software renderer drawing the same copy
// onto the same pixels: every blend the game uses, with and without
// brightness and strength, over pictures with any alpha and pictures whose
// texels are wholly clear or solid, unscaled and scaled, inside the target,
// cut by the clip and reaching past the target. The bytes must agree exactly.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/soft_blit.h"

namespace {

struct Blend {
    const char* name;
    SDL_BlendMode mode;
    Uint8 r, g, b, a;
};

const Blend blends[] = {
    {"copy", SDL_BLENDMODE_NONE, 255, 255, 255, 255},
    {"copy tinted", SDL_BLENDMODE_NONE, 200, 100, 37, 255},
    {"copy tinted, strength", SDL_BLENDMODE_NONE, 90, 255, 180, 120},
    {"blend", SDL_BLENDMODE_BLEND, 255, 255, 255, 255},
    {"blend, strength", SDL_BLENDMODE_BLEND, 255, 255, 255, 128},
    {"blend tinted", SDL_BLENDMODE_BLEND, 90, 255, 180, 255},
    {"blend tinted, strength", SDL_BLENDMODE_BLEND, 255, 10, 128, 77},
    {"add", SDL_BLENDMODE_ADD, 255, 255, 255, 255},
    {"add, strength", SDL_BLENDMODE_ADD, 255, 255, 255, 140},
    {"add tinted, strength", SDL_BLENDMODE_ADD, 33, 255, 200, 60},
};

struct Geometry {
    const char* name;
    int source_w, source_h;
    SDL_Rect from;      // inside the source
    SDL_FRect to;
    SDL_Rect clip;      // inside the 120 x 90 target
};

constexpr int target_w = 120, target_h = 90;

const Geometry geometries[] = {
    {"unscaled inside", 40, 30, {0, 0, 40, 30}, {10, 12, 40, 30}, {0, 0, target_w, target_h}},
    {"unscaled piece of a sheet", 64, 48, {16, 8, 21, 17}, {50, 40, 21, 17}, {0, 0, target_w, target_h}},
    {"unscaled past the corner", 40, 30, {0, 0, 40, 30}, {-13, -7, 40, 30}, {0, 0, target_w, target_h}},
    {"unscaled cut by the clip", 40, 30, {0, 0, 40, 30}, {95, 70, 40, 30}, {5, 7, 100, 75}},
    {"doubled inside", 16, 16, {0, 0, 16, 16}, {9, 11, 32, 32}, {0, 0, target_w, target_h}},
    {"stretched unevenly", 16, 16, {0, 0, 16, 16}, {20, 10, 24, 40}, {0, 0, target_w, target_h}},
    {"shrunk", 33, 17, {0, 0, 33, 17}, {60, 60, 7, 5}, {0, 0, target_w, target_h}},
    {"scaled, cut by the clip", 17, 13, {0, 0, 17, 13}, {10, 12, 61, 47}, {33, 27, 60, 40}},
    {"scaled piece, cut by the clip", 48, 32, {8, 4, 16, 16}, {20, 20, 48, 48}, {30, 25, 80, 60}},
    {"scaled past the left edge", 33, 17, {0, 0, 33, 17}, {-10, 5, 70, 30}, {0, 0, target_w, target_h}},
    {"scaled past the bottom right", 16, 16, {0, 0, 16, 16}, {100, 70, 32, 24}, {0, 0, target_w, target_h}},
    {"scaled past the edge and the clip", 16, 16, {0, 0, 16, 16}, {-5, 60, 48, 40}, {3, 4, 100, 70}},
    {"fractional place", 24, 16, {0, 0, 24, 16}, {30.75f, 20.5f, 30.6f, 20.4f}, {0, 0, target_w, target_h}},
    {"fractional place past the edge", 24, 16, {0, 0, 24, 16}, {-3.5f, -2.25f, 24.0f, 16.0f},
     {0, 0, target_w, target_h}},
};

std::vector<uint32_t> random_pixels(std::mt19937* rng, int count, bool binary_alpha)
{
    std::vector<uint32_t> p(static_cast<size_t>(count));
    for (uint32_t& px : p) {
        uint32_t v = (*rng)();
        px = binary_alpha ? (v & 0xFFFFFFu) | (((*rng)() & 3) != 0 ? 0xFF000000u : 0u) : v;
    }
    return p;
}

// The copy as SDL's software renderer draws it onto `target`.
void draw_with_sdl(std::vector<uint32_t>* target, const std::vector<uint32_t>& source, const Geometry& g,
                   const Blend& b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(target->data(), target_w, target_h, 32, target_w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, g.source_w,
                                             g.source_h);
    ASSERT_NE(texture, nullptr);
    SDL_UpdateTexture(texture, nullptr, source.data(), g.source_w * 4);
    SDL_SetTextureBlendMode(texture, b.mode);
    SDL_SetTextureColorMod(texture, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(texture, b.a);
    SDL_RenderSetClipRect(renderer, &g.clip);
    SDL_RenderCopyF(renderer, texture, &g.from, &g.to);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void draw_with_kit(std::vector<uint32_t>* target, const std::vector<uint32_t>& source, const Geometry& g,
                   const Blend& b, uint32_t alpha_or)
{
    SDL_Rect place;
    if (!soft_place_of(g.to, target_w, target_h, &place)) return;
    SoftPixels src = {const_cast<uint32_t*>(source.data()), g.source_w, g.source_w, g.source_h};
    SoftPixels dst = {target->data(), target_w, target_w, target_h};
    soft_copy(src, g.from, dst, place, g.clip, {b.mode, b.r, b.g, b.b, b.a, alpha_or});
}

// Each test runs with the processor's wider vectors and with the baseline loops.
class SoftBlit : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { soft_blend_use_wide_vectors(GetParam()); }
    void TearDown() override { soft_blend_use_wide_vectors(true); }
};

INSTANTIATE_TEST_SUITE_P(WideAndBaseline, SoftBlit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Baseline"; });

TEST_P(SoftBlit, EveryCopyLandsOnTheBytesOfSdlsSoftwareRenderer)
{
    std::mt19937 rng(20261213);
    int compared = 0;
    for (const Geometry& g : geometries) {
        for (const Blend& b : blends) {
            for (int kind = 0; kind < 3; ++kind) {
                // 0: any alpha; 1: clear or solid texels; 2: drawn without transparency
                std::vector<uint32_t> source = random_pixels(&rng, g.source_w * g.source_h, kind != 0);
                uint32_t alpha_or = kind == 2 ? 0xFF000000u : 0u;
                // SDL draws a picture without transparency from a copy whose alpha is solid
                std::vector<uint32_t> sdl_source = source;
                for (uint32_t& px : sdl_source) px |= alpha_or;
                // targets hold solid pixels, and surfaces with alpha any
                std::vector<uint32_t> background = random_pixels(&rng, target_w * target_h, false);
                for (int solid_target = 0; solid_target < 2; ++solid_target) {
                    std::vector<uint32_t> start = background;
                    if (solid_target)
                        for (uint32_t& px : start) px |= 0xFF000000u;
                    SoftBlend blend = {b.mode, b.r, b.g, b.b, b.a, alpha_or};
                    if (!soft_blend_supported(blend)) continue;
                    std::vector<uint32_t> by_sdl = start, by_kit = start;
                    draw_with_sdl(&by_sdl, sdl_source, g, b);
                    draw_with_kit(&by_kit, source, g, b, alpha_or);
                    int differing = 0, first = -1;
                    for (size_t i = 0; i < by_sdl.size(); ++i)
                        if (by_sdl[i] != by_kit[i]) {
                            if (first < 0) first = static_cast<int>(i);
                            ++differing;
                        }
                    EXPECT_EQ(differing, 0) << g.name << ", " << b.name << ", source kind " << kind
                                            << ", solid target " << solid_target << ": first at ("
                                            << first % target_w << ", " << first / target_w << ") SDL " << std::hex
                                            << (first >= 0 ? by_sdl[first] : 0) << " kit "
                                            << (first >= 0 ? by_kit[first] : 0);
                    // the copy changed something, so the comparison means something
                    EXPECT_NE(by_sdl, start) << g.name << ", " << b.name;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Mirrored copies (the renderer's turned path at no angle) in the blends a
// turned draw takes, scaled and not, pieces of a sheet, past the edges.
TEST_P(SoftBlit, MirroredCopiesLandOnTheBytesOfSdlsSoftwareRenderer)
{
    std::mt19937 rng(99);
    int compared = 0;
    for (const Geometry& g : geometries) {
        for (const Blend& b : blends) {
            if (b.mode == SDL_BLENDMODE_NONE) continue;
            for (int flip = 1; flip <= 3; ++flip) {
                std::vector<uint32_t> source = random_pixels(&rng, g.source_w * g.source_h, flip != 3);
                std::vector<uint32_t> start = random_pixels(&rng, target_w * target_h, false);
                for (uint32_t& px : start) px |= 0xFF000000u;
                std::vector<uint32_t> by_sdl = start, by_kit = start;
                {
                    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(by_sdl.data(), target_w, target_h, 32,
                                                                              target_w * 4, SDL_PIXELFORMAT_ARGB8888);
                    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
                    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                             SDL_TEXTUREACCESS_STATIC, g.source_w, g.source_h);
                    SDL_UpdateTexture(texture, nullptr, source.data(), g.source_w * 4);
                    SDL_SetTextureBlendMode(texture, b.mode);
                    SDL_SetTextureColorMod(texture, b.r, b.g, b.b);
                    SDL_SetTextureAlphaMod(texture, b.a);
                    SDL_RenderSetClipRect(renderer, &g.clip);
                    SDL_RenderCopyExF(renderer, texture, &g.from, &g.to, 0.0, nullptr,
                                      static_cast<SDL_RendererFlip>(flip));
                    SDL_RenderFlush(renderer);
                    SDL_DestroyTexture(texture);
                    SDL_DestroyRenderer(renderer);
                    SDL_FreeSurface(surface);
                }
                SoftBlend blend = {b.mode, b.r, b.g, b.b, b.a, 0};
                if (!soft_blend_supported(blend)) continue;
                SDL_Rect place = {static_cast<int>(g.to.x), static_cast<int>(g.to.y), static_cast<int>(g.to.w),
                                  static_cast<int>(g.to.h)};
                SoftPixels src = {source.data(), g.source_w, g.source_w, g.source_h};
                SoftPixels dst = {by_kit.data(), target_w, target_w, target_h};
                soft_copy_mirrored(src, g.from, dst, place, g.clip, blend, flip & 1, flip & 2);
                int differing = 0, first = -1;
                for (size_t i = 0; i < by_sdl.size(); ++i)
                    if (by_sdl[i] != by_kit[i]) {
                        if (first < 0) first = static_cast<int>(i);
                        ++differing;
                    }
                EXPECT_EQ(differing, 0) << g.name << ", " << b.name << ", flip " << flip << ": first at ("
                                        << first % target_w << ", " << first / target_w << ")";
                EXPECT_NE(by_sdl, start) << g.name << ", " << b.name;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Rows of every length, so the four-pixel steps and the pixels left after
// them both meet each blend, in both of SDL's blend loops.
TEST_P(SoftBlit, RowsOfEveryLengthAgreeWithSdlsBlitter)
{
    std::mt19937 rng(7);
    for (const Blend& b : blends) {
        for (int n = 1; n <= 19; ++n) {
            for (int scaled = 0; scaled < 2; ++scaled) {
                std::vector<uint32_t> src = random_pixels(&rng, n, false), dst = random_pixels(&rng, n, false);
                std::vector<uint32_t> mine = dst;
                SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), n, 1, 32, n * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), n, 1, 32, n * 4, SDL_PIXELFORMAT_ARGB8888);
                SDL_SetSurfaceBlendMode(s, b.mode);
                SDL_SetSurfaceColorMod(s, b.r, b.g, b.b);
                SDL_SetSurfaceAlphaMod(s, b.a);
                // the scaling blitter, asked for the same size, samples every texel once
                SDL_Rect whole = {0, 0, n, 1};
                if (scaled) {
                    SDL_Rect wider = {0, 0, n, 2};
                    std::vector<uint32_t> two_rows = dst;
                    two_rows.insert(two_rows.end(), dst.begin(), dst.end());
                    SDL_Surface* d2 = SDL_CreateRGBSurfaceWithFormatFrom(two_rows.data(), n, 2, 32, n * 4,
                                                                         SDL_PIXELFORMAT_ARGB8888);
                    SDL_BlitScaled(s, &whole, d2, &wider);
                    SDL_FreeSurface(d2);
                    dst.assign(two_rows.begin(), two_rows.begin() + n);
                } else {
                    SDL_BlitSurface(s, &whole, d, nullptr);
                }
                SDL_FreeSurface(s);
                SDL_FreeSurface(d);
                SoftBlend blend = {b.mode, b.r, b.g, b.b, b.a, 0};
                if (!soft_blend_supported(blend)) continue;
                soft_blend_row(src.data(), mine.data(), n, blend, scaled != 0);
                EXPECT_EQ(mine, dst) << b.name << ", " << n << " pixels, scaled " << scaled;
            }
        }
    }
}

}  // namespace
