// The window's renderers: the one draws go to and, on the software path,
// the one that shows the finished frame in the window.
#include <cstdlib>
#include <cstring>

#include "platform/video.h"

namespace {

// An OpenGL driver that rasterises on the processor (Mesa's llvmpipe or
// softpipe, SwiftShader) costs about twice what SDL's software renderer
// does for the same frame, and the kit's own turning and kept copies only
// serve the software renderer.
bool rasterises_in_software(SDL_Renderer* r)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
    if (!name) return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader", "swrast"})
        if (std::strstr(text, word)) return true;
    return false;
}

SDL_Renderer* create_window_renderer(SDL_Window* window, bool* software)
{
    // batching pays off with many small sprites; flushes are done where order matters
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL would show a software renderer's window surface through an OpenGL
    // texture, which on X11 costs a rasterising driver's draw every frame and
    // anchors the surface at the window's bottom-left corner. X's own image
    // transfer puts it from the top-left corner, where visible_area expects it
    // (a player's setting of the hint would move the picture off the window).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    if (!headless_driver()) {
        SDL_Renderer* r = SDL_CreateRenderer(window, -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                 SDL_RENDERER_TARGETTEXTURE);
        // a renderer the player named (SDL_RENDER_DRIVER) is kept whatever it is
        if (r && rasterises_in_software(r) && !std::getenv("SDL_RENDER_DRIVER")) {
            SDL_DestroyRenderer(r);
            r = nullptr;
        }
        if (r) {
            // after a fall-back the hint below makes SDL answer with its software renderer
            SDL_RendererInfo info;
            *software = SDL_GetRendererInfo(r, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
            return r;
        }
    }
    *software = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

// The renderer draws go to. On the software path it is a second software
// renderer that draws onto the proxy surface (see video.h), while the
// window's own renderer only shows the finished frame.
bool create_renderers(SDL_Window* window)
{
    SDL_Renderer* shown = create_window_renderer(window, &video.software);
    if (!shown) return false;
    if (!video.software) {
        video.renderer = shown;
        return true;
    }
    static uint32_t first_pixel = 0;
    video.proxy = SDL_CreateRGBSurfaceWithFormatFrom(&first_pixel, 1, 1, 32, 4, SDL_PIXELFORMAT_ARGB8888);
    video.renderer = video.proxy ? SDL_CreateSoftwareRenderer(video.proxy) : nullptr;
    if (!video.renderer) {
        if (video.proxy) SDL_FreeSurface(video.proxy);
        video.proxy = nullptr;
        SDL_DestroyRenderer(shown);
        return false;
    }
    video.window_renderer = shown;
    return true;
}

void destroy_renderers()
{
    if (video.renderer) SDL_DestroyRenderer(video.renderer);
    video.renderer = nullptr;
    if (video.window_renderer) SDL_DestroyRenderer(video.window_renderer);
    video.window_renderer = nullptr;
    // the proxy's pixels were never its own, so freeing it frees none of them
    if (video.proxy) SDL_FreeSurface(video.proxy);
    video.proxy = nullptr;
}
