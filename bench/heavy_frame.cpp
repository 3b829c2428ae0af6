// The draw of a heavy frame on the software renderer, headless: 2,000
// alpha-blended 16 x 16 sprites and 300 rotated 32 x 32 sprites into the
// 448 x 252 screen surface, which is then scaled to the back buffer and
// presented. The sprites blend by their own alpha; a variant also fades
// them with a blend strength, which the renderer blits by a slower path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "scratch_folder.h"

namespace {

constexpr int plain_sprites = 2000;
constexpr int rotated_sprites = 300;

// A 32-bit BMP with an alpha mask: a soft disc, so blending has real work.
void write_disc_bmp(const std::string& path, int size)
{
    std::vector<uint8_t> f(14 + 108 + static_cast<size_t>(size) * size * 4, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'B';
    f[1] = 'M';
    put32(2, static_cast<uint32_t>(f.size()));
    put32(10, 14 + 108);
    put32(14, 108);
    put32(18, static_cast<uint32_t>(size));
    put32(22, static_cast<uint32_t>(size));
    f[26] = 1;
    f[28] = 32;
    put32(30, 3);
    put32(54, 0x00FF0000);
    put32(58, 0x0000FF00);
    put32(62, 0x000000FF);
    put32(66, 0xFF000000);
    size_t at = 14 + 108;
    double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            f[at++] = static_cast<uint8_t>(x * 255 / size);
            f[at++] = static_cast<uint8_t>(y * 255 / size);
            f[at++] = 200;
            f[at++] = static_cast<uint8_t>(d >= 1.0 ? 0 : 255 * (1.0 - d * d));
        }
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
}

struct Scene {
    int screen = -1;
    int small = -1;
    int large = -1;
    int xs[plain_sprites], ys[plain_sprites];
    int rx[rotated_sprites], ry[rotated_sprites];
};

bool start_scene(Scene* scene, int width, int height)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    gfx_set_screen_mode(width, height, 32, 60);
    if (sys_init() != 0) return false;
    if (gfx_set_screen_mode(width, height, 32, 60) != 0) return false;
    ScratchFolder scratch("heavy-frame");
    if (!scratch.ok()) return false;
    const std::filesystem::path& dir = scratch.path();
    write_disc_bmp((dir / "small.bmp").string(), 16);
    write_disc_bmp((dir / "large.bmp").string(), 32);
    scene->small = gfx_load_image((dir / "small.bmp").string().c_str());
    scene->large = gfx_load_image((dir / "large.bmp").string().c_str());
    scene->screen = gfx_create_screen(448, 252, 0);
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < plain_sprites; ++i) {
        scene->xs[i] = next(448 + 16) - 16;
        scene->ys[i] = next(252 + 16) - 16;
    }
    for (int i = 0; i < rotated_sprites; ++i) {
        scene->rx[i] = next(448);
        scene->ry[i] = next(252);
    }
    return scene->small > 0 && scene->large > 0 && scene->screen > 0;
}

void draw_frame(const Scene& scene, int width, int height, int bilinear, int strength, int frame)
{
    gfx_set_draw_target(scene.screen);
    gfx_draw_box(0, 0, 448, 252, gfx_make_color(0, 0, 0), 1);
    gfx_set_blend_mode(strength < 255 ? GFX_BLEND_ALPHA : GFX_BLEND_OPAQUE, strength);
    for (int i = 0; i < plain_sprites; ++i) gfx_draw_graphic(scene.xs[i], scene.ys[i], scene.small, 1);
    gfx_set_blend_mode(GFX_BLEND_OPAQUE, 255);
    for (int i = 0; i < rotated_sprites; ++i) {
        double angle = (i * 37 + frame * 5) % 360 * (M_PI / 180.0);
        gfx_draw_graphic_rotated(scene.rx[i], scene.ry[i], 1.0, angle, scene.large, 1, i & 1, 0);
    }
    gfx_set_draw_target(-2);
    // as in the game, only the stretch to the window is ever bilinear
    gfx_set_sampling_mode(bilinear);
    gfx_draw_graphic_stretched(0, 0, width, height, scene.screen, 1);
    gfx_set_sampling_mode(0);
    sys_process_messages();
    gfx_present();
}

void BM_HeavyFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    static Scene scene;
    if (!start_scene(&scene, width, height)) {
        state.SkipWithError("the kit did not start");
        sys_shutdown();
        return;
    }
    int bilinear = static_cast<int>(state.range(2));
    int strength = static_cast<int>(state.range(3));
    int frame = 0;
    for (auto _ : state) draw_frame(scene, width, height, bilinear, strength, frame++);
    sys_shutdown();
}

}  // namespace

// back buffer width and height, bilinear scaling, blend strength of the 16 x 16 sprites
BENCHMARK(BM_HeavyFrame)
    ->Args({896, 504, 0, 255})
    ->Args({1280, 720, 0, 255})
    ->Args({1280, 720, 1, 255})
    ->Args({896, 504, 0, 192})
    ->Args({1280, 720, 0, 192})
    ->Unit(benchmark::kMillisecond);
