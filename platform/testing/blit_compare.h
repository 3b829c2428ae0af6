// The kit's own picture copies and SDL's software renderer side by side, for
// the tests that hold the one to the other's bytes. Pixels are 0xAARRGGBB.
#pragma once

#include <cstdint>

struct TestImage {
    uint32_t* pixels;    // rows `width` pixels apart
    int width, height;
};
struct TestRect {
    int x, y, w, h;
};
struct TestPlace {
    float x, y, w, h;
};
enum : int { TEST_BLIT_COPY = 0, TEST_BLIT_BLEND = 1, TEST_BLIT_ADD = 2 };
struct TestBlend {
    int mode;             // TEST_BLIT_
    uint8_t r, g, b, a;   // brightness and strength
    bool opaque;          // the picture drawn as if it had no see-through texel
};

// `from` of the source to `to` on the target within `clip`, as a picture
// draw would make it: flip 0 an unturned copy, 1 mirrored left to right, 2
// upside down, 3 both. The kit's version answers false for a copy it leaves
// to SDL.
void test_copy_by_sdl(TestImage target, TestImage source, TestRect from, TestPlace to, TestRect clip, TestBlend blend,
                      int flip);
bool test_copy_by_kit(TestImage target, TestImage source, TestRect from, TestPlace to, TestRect clip, TestBlend blend,
                      int flip);
// n pixels onto n pixels through SDL's unscaled blitter (scaled 0) or its
// scaling one asked for the same size (scaled 1), and the kit's rows.
void test_blend_row_by_sdl(const uint32_t* src, uint32_t* dst, int n, TestBlend blend, int scaled);
bool test_blend_row_by_kit(const uint32_t* src, uint32_t* dst, int n, TestBlend blend, int scaled);
// 1 (the default): the kit's rows use the processor's wider vectors where it
// has them; 0 the baseline loops.
void test_use_wide_vectors(int enabled);
