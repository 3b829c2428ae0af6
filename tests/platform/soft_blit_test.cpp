// The kit's own copies against SDL's software renderer drawing the same copy
// onto the same pixels: every blend the game uses, with and without
// brightness and strength, over pictures with any alpha, pictures whose
// texels are wholly clear or solid and pictures drawn without transparency,
// unscaled and scaled, mirrored, inside the target, cut by the clip and
// reaching past the target. The bytes must agree exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/blit_compare.h"

namespace {

struct Blend {
    const char* name;
    int mode;
    uint8_t r, g, b, a;
};

const Blend blends[] = {
    {"copy", TEST_BLIT_COPY, 255, 255, 255, 255},
    {"copy tinted", TEST_BLIT_COPY, 200, 100, 37, 255},
    {"copy tinted, strength", TEST_BLIT_COPY, 90, 255, 180, 120},
    {"blend", TEST_BLIT_BLEND, 255, 255, 255, 255},
    {"blend, strength", TEST_BLIT_BLEND, 255, 255, 255, 128},
    {"blend tinted", TEST_BLIT_BLEND, 90, 255, 180, 255},
    {"blend tinted, strength", TEST_BLIT_BLEND, 255, 10, 128, 77},
    {"add", TEST_BLIT_ADD, 255, 255, 255, 255},
    {"add, strength", TEST_BLIT_ADD, 255, 255, 255, 140},
    {"add tinted, strength", TEST_BLIT_ADD, 33, 255, 200, 60},
};

constexpr int target_w = 120, target_h = 90;

struct Geometry {
    const char* name;
    int source_w, source_h;
    TestRect from;      // inside the source
    TestPlace to;
    TestRect clip;      // inside the target
};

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

// Picture kinds: 0 any alpha; 1 clear or solid texels; 2 any alpha, drawn
// without transparency; 3 a sprite: rows clear at both ends (some wholly),
// inside them runs of solid, of clear and of any alpha, each long enough to
// fill the eight-pixel steps however a row starts.
constexpr int picture_kinds = 4;

std::vector<uint32_t> sprite_pixels(std::mt19937* rng, int width, int height)
{
    std::vector<uint32_t> p(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        int first = static_cast<int>((*rng)() % static_cast<unsigned>(width / 2 + 1));
        int end = first + static_cast<int>((*rng)() % static_cast<unsigned>(width - first + 1));
        if (y % 5 == 0) end = first;
        for (int x = 0; x < width; ++x) {
            uint32_t v = (*rng)(), phase = static_cast<uint32_t>(x % 40);
            uint32_t alpha = phase < 16 ? 0xFF000000u : phase < 32 ? 0u : v & 0xFF000000u;
            p[static_cast<size_t>(y) * width + x] = x >= first && x < end ? (v & 0xFFFFFFu) | alpha : v & 0xFFFFFFu;
        }
    }
    return p;
}

std::vector<uint32_t> random_pixels(std::mt19937* rng, int count, bool binary_alpha)
{
    std::vector<uint32_t> p(static_cast<size_t>(count));
    for (uint32_t& px : p) {
        uint32_t v = (*rng)();
        px = binary_alpha ? (v & 0xFFFFFFu) | (((*rng)() & 3) != 0 ? 0xFF000000u : 0u) : v;
    }
    return p;
}

// Where two targets first differ, for the failure message; "" when they agree.
std::string first_difference(const std::vector<uint32_t>& sdl, const std::vector<uint32_t>& kit, int width)
{
    int differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < sdl.size(); ++i)
        if (sdl[i] != kit[i] && differing++ == 0) first = i;
    if (differing == 0) return "";
    std::ostringstream out;
    out << differing << " pixels differ, the first at (" << first % width << ", " << first / width << "): SDL "
        << std::hex << sdl[first] << ", kit " << kit[first];
    return out.str();
}

// Each test runs with the processor's wider vectors and with the baseline loops.
class SoftBlit : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { test_use_wide_vectors(GetParam() ? 1 : 0); }
    void TearDown() override { test_use_wide_vectors(1); }

    // The copy made both ways over the same background; false when the kit
    // leaves it to SDL.
    static bool compare(std::mt19937* rng, const Geometry& g, const Blend& b, int kind, bool solid_target, int flip)
    {
        std::vector<uint32_t> source = kind == 3 ? sprite_pixels(rng, g.source_w, g.source_h)
                                                 : random_pixels(rng, g.source_w * g.source_h, kind == 1);
        // targets hold solid pixels, and surfaces with alpha any
        std::vector<uint32_t> start = random_pixels(rng, target_w * target_h, false);
        if (solid_target)
            for (uint32_t& px : start) px |= 0xFF000000u;
        std::vector<uint32_t> by_sdl = start, by_kit = start;
        TestImage src = {source.data(), g.source_w, g.source_h};
        TestBlend blend = {b.mode, b.r, b.g, b.b, b.a, kind == 2};
        if (!test_copy_by_kit({by_kit.data(), target_w, target_h}, src, g.from, g.to, g.clip, blend, flip))
            return false;
        test_copy_by_sdl({by_sdl.data(), target_w, target_h}, src, g.from, g.to, g.clip, blend, flip);
        std::string where = std::string(g.name) + ", " + b.name + ", picture kind " + std::to_string(kind) +
                            ", solid target " + std::to_string(solid_target) + ", flip " + std::to_string(flip);
        EXPECT_EQ(first_difference(by_sdl, by_kit, target_w), "") << where;
        // the copy changed something, so agreeing means something (a
        // sprite's small or cut piece may sample only its clear texels)
        if (kind != 3) {
            EXPECT_NE(by_sdl, start) << where;
        }
        return true;
    }
};

INSTANTIATE_TEST_SUITE_P(WideAndBaseline, SoftBlit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Baseline"; });

TEST_P(SoftBlit, EveryCopyLandsOnTheBytesOfSdlsSoftwareRenderer)
{
    std::mt19937 rng(20261213);
    int compared = 0;
    for (const Geometry& g : geometries)
        for (const Blend& b : blends)
            for (int kind = 0; kind < picture_kinds; ++kind)
                for (int solid_target = 0; solid_target < 2; ++solid_target)
                    compared += compare(&rng, g, b, kind, solid_target != 0, 0);
    // on x86-64 the kit takes every one of these; elsewhere all but the plain blend
    EXPECT_GE(compared, static_cast<int>(std::size(geometries)) * 9 * picture_kinds * 2);
}

// Mirrored copies (the renderer's turned path at no angle) in the blends a
// turned draw takes, scaled and not, pieces of a sheet, past the edges.
TEST_P(SoftBlit, MirroredCopiesLandOnTheBytesOfSdlsSoftwareRenderer)
{
    std::mt19937 rng(99);
    int compared = 0;
    for (const Geometry& g : geometries)
        for (const Blend& b : blends)
            if (b.mode != TEST_BLIT_COPY)
                for (int flip = 1; flip <= 3; ++flip)
                    for (int kind : {flip % 2, 3}) compared += compare(&rng, g, b, kind, true, flip);
    EXPECT_GT(compared, 0);
}

// Rows of every length, so the eight-pixel steps and the pixels left after
// them both meet each blend, in both of SDL's blitters.
TEST_P(SoftBlit, RowsOfEveryLengthAgreeWithSdlsBlitters)
{
    std::mt19937 rng(7);
    for (const Blend& b : blends) {
        for (int n = 1; n <= 19; ++n) {
            for (int scaled = 0; scaled < 2; ++scaled) {
                std::vector<uint32_t> src = random_pixels(&rng, n, false), by_sdl = random_pixels(&rng, n, false);
                std::vector<uint32_t> by_kit = by_sdl;
                TestBlend blend = {b.mode, b.r, b.g, b.b, b.a, false};
                if (!test_blend_row_by_kit(src.data(), by_kit.data(), n, blend, scaled)) continue;
                test_blend_row_by_sdl(src.data(), by_sdl.data(), n, blend, scaled);
                EXPECT_EQ(by_kit, by_sdl) << b.name << ", " << n << " pixels, scaled " << scaled;
            }
        }
    }
}

}  // namespace
