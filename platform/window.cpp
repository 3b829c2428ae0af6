// The window, its place on the display, showing the back buffer in it, and
// the message pump; the renderers it is made with come from
// window_renderers.cpp. The back buffer has the screen mode's size and is
// shown in the window scaled with its aspect kept, so the player may resize
// the window freely. The layout follows the size the window really has,
// which a window system may refuse to change.
#include <malloc.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/internal.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/testing/test_hooks.h"
#include "platform/video.h"
#include "platform/window_system.h"

VideoSystem video;

bool headless_driver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

namespace {

// What the setters store before the window exists.
struct WindowSettings {
    int code_page = 65001;
    int log_file = 0;   // off unless the game asks for it
    int windowed = 1;
    int icon_resource = 0;
    std::string title = "MARLINGROVE";
    int resizable = 1;
    int keep_aspect = 1;
    int show_cursor = 1;
};
WindowSettings settings;

bool window_closed = false;
int frame_count = 0;
int close_after_frames = 0;

// The size the window really has, asked of the window system again after
// anything that can change it (a mode change, a window event).
bool window_size_stale = true;
int window_real_width = 0;
int window_real_height = 0;
// test_set_window_system_size: the window system keeps the window at this size.
int kept_window_width = 0;
int kept_window_height = 0;

constexpr Uint32 video_subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr Uint32 pad_subsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK;
bool pads_started = false;

Uint32 window_mode_flags() { return settings.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP; }

// Without a window manager nothing acts on a full-screen request: the window
// keeps the size it was made at and the picture fills only that, in the
// middle of the display. The kit then puts the window over the display
// itself. A window manager makes it cover the display anyway.
void cover_display_when_full_screen()
{
    if (settings.windowed || !video.window) return;
    SDL_Rect display_area;
    int display = SDL_GetWindowDisplayIndex(video.window);
    if (display < 0 || SDL_GetDisplayBounds(display, &display_area) != 0) return;
    int w = 0, h = 0;
    if (!window_system_size(video.window, &w, &h) || (w >= display_area.w && h >= display_area.h)) return;
    window_system_place(video.window, display_area);
    window_size_stale = true;
}

// A window manager's frame around the window is known only once the manager
// has framed it, after the window is first shown; until then the window is
// fitted as if it had none.
bool frame_fit_pending = false;

// Frames since the kit last asked the server to map the window; -1 while it
// has not asked since the window was last hidden.
int frames_since_map_request = -1;

bool window_framed()
{
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(video.window, &top, &left, &bottom, &right) == 0 &&
           (top > 0 || left > 0 || bottom > 0 || right > 0);
}

// Where the window itself may lie: the part of the display left to windows
// (a panel's strip taken off) less the frame around the window.
bool window_room(SDL_Rect* room)
{
    SDL_Rect usable;
    int display = SDL_GetWindowDisplayIndex(video.window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(video.window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    *room = {usable.x + left, usable.y + top, usable.w - left - right, usable.h - top - bottom};
    return room->w > 0 && room->h > 0;
}

// The window at the screen mode's size, shrunk with the picture's aspect to
// the room and centred in it. Without a window manager nothing shrinks a
// window bigger than the display, and under one a window as tall as the
// display sits below the title bar: either way the player would see a crop
// of the picture.
void size_window_to_room()
{
    int w = video.screen_width, h = video.screen_height;
    SDL_Rect room;
    if (!window_room(&room)) {
        SDL_SetWindowSize(video.window, w, h);
        SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    if (w > room.w || h > room.h) {
        PlaceRect fit = fit_keeping_aspect(w, h, room.w, room.h);
        if (fit.w > 0 && fit.h > 0) {
            w = fit.w;
            h = fit.h;
        }
    }
    SDL_SetWindowSize(video.window, w, h);
    SDL_SetWindowPosition(video.window, room.x + (room.w - w) / 2, room.y + (room.h - h) / 2);
}

// Once the window has its frame: a window that with it reaches past the room
// is fitted again. One that fits stays where the window manager put it.
void keep_frame_on_display()
{
    if (!frame_fit_pending || !settings.windowed || !window_framed()) return;
    frame_fit_pending = false;
    SDL_Rect room;
    if (!window_room(&room)) return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(video.window, &x, &y);
    SDL_GetWindowSize(video.window, &w, &h);
    if (x >= room.x && y >= room.y && x + w <= room.x + room.w && y + h <= room.y + room.h) return;
    size_window_to_room();
    window_size_stale = true;
}

}  // namespace

void sys_set_text_code_page(int code_page) { settings.code_page = code_page; }

void sys_enable_log_file(int enabled) { settings.log_file = enabled ? 1 : 0; }

bool sys_log_enabled() { return settings.log_file != 0; }

void sys_set_window_mode(int windowed)
{
    settings.windowed = windowed ? 1 : 0;
    if (video.window) SDL_SetWindowFullscreen(video.window, window_mode_flags());
    window_size_stale = true;
    cover_display_when_full_screen();
}

// The icon comes from the program's resources on the original system; here
// there are none, so the number is only kept.
void sys_set_window_icon(int resource_id) { settings.icon_resource = resource_id; }

void sys_set_window_title(const char* title)
{
    settings.title = title ? title : "";
    if (video.window) SDL_SetWindowTitle(video.window, settings.title.c_str());
}

// The picture is always letterboxed to keep its aspect, so keep_aspect is
// only stored.
void sys_set_window_resizable(int resizable, int keep_aspect)
{
    settings.resizable = resizable ? 1 : 0;
    settings.keep_aspect = keep_aspect ? 1 : 0;
    if (video.window) SDL_SetWindowResizable(video.window, settings.resizable ? SDL_TRUE : SDL_FALSE);
}

namespace {

// A kit that cannot start ends the program before any frame: say why, with
// SDL's own words unless the kit knows better, since the player sees nothing else.
void report_start_failure(const char* what, const std::string& why = SDL_GetError())
{
    std::string text = std::string("cannot start: ") + what + " (" + why + ")";
    sys_print_error(text.c_str());
}

// The Wayland library finds a display named by a bare name (wayland-0) in
// XDG_RUNTIME_DIR, an absolute folder; without one it can reach none, and it
// says so itself, on its own line, before the game could say why it cannot
// start. Such a display is not tried at all.
bool wayland_display_reachable(const char* wayland_display)
{
    if (!wayland_display || !*wayland_display) return false;
    if (wayland_display[0] == '/') return true;
    const char* runtime_folder = std::getenv("XDG_RUNTIME_DIR");
    return runtime_folder && runtime_folder[0] == '/';
}

// The displays the player's settings point at, as given, for a start that
// found none.
std::string display_names()
{
    std::string names;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (!value) continue;
        names += (names.empty() ? "" : ", ") + std::string(variable) + (*value ? std::string("=") + value : " is empty");
    }
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (wayland_display && *wayland_display && !wayland_display_reachable(wayland_display)) {
        const char* runtime_folder = std::getenv("XDG_RUNTIME_DIR");
        names += runtime_folder && *runtime_folder ? std::string(", XDG_RUNTIME_DIR=") + runtime_folder + " is no absolute folder"
                                                   : ", XDG_RUNTIME_DIR is not set";
    }
    return names.empty() ? "DISPLAY is not set" : names;
}

// The display systems the environment names, in SDL's own order of
// preference. Left to itself SDL tries every driver it has, and with no
// display the Wayland library complains on its own before the game can say
// what is wrong, then SDL settles on a driver that shows nothing.
std::string named_display_drivers()
{
    std::string drivers;
    const char* x_display = std::getenv("DISPLAY");
    const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
    if (x_display && *x_display) drivers = "x11";
    if (wayland_display_reachable(wayland_display)) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

}  // namespace

int sys_init()
{
    if (video.started) return 0;
    // Pictures and sounds are decoded into large buffers that the allocator
    // would otherwise hand back to the kernel after every free and fault in
    // again for the next file: keeping them makes a stage's assets load about
    // four times faster.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Only a run that names its video driver (SDL_VIDEODRIVER=dummy: the
    // tests, the tools) is meant to go without a display; the choice is the
    // player's environment's at the first start and holds for the restarts.
    static const bool driver_named = [] {
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        return asked && *asked;
    }();
    if (!driver_named) {
        std::string drivers = named_display_drivers();
        if (drivers.empty()) {
            report_start_failure("no display could be opened", display_names());
            return -1;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(video_subsystems) != 0) {
        if (driver_named)
            report_start_failure("no display or sound system could be opened");
        else
            report_start_failure("no display could be opened", display_names());
        return -1;
    }
    // a machine without pad support still plays with the keyboard
    pads_started = SDL_InitSubSystem(pad_subsystems) == 0;

    if (video.screen_width <= 0 || video.screen_height <= 0) {
        video.screen_width = 640;
        video.screen_height = 480;
    }
    // hidden until the first frame, so the player never sees it at a passing size
    Uint32 flags = window_mode_flags() | SDL_WINDOW_HIDDEN | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // Made for OpenGL from the start: SDL's OpenGL renderer (the accelerated
    // one create_renderers asks for first) would otherwise destroy the window
    // and make another, and a close request sent to the first one in between
    // (a player's script, a window manager) would be lost. The software
    // renderer draws in such a window as well.
    video.window = nullptr;
    if (!headless_driver()) {
#ifdef __SANITIZE_ADDRESS__
        // Mesa's software driver keeps a block of its one-time set-up in a
        // global of its own, which the leak checker can no longer see once
        // SDL has unloaded the driver at the end: not a leak of the game's.
        __lsan::ScopedDisabler driver_set_up;
#endif
        video.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        video.screen_width, video.screen_height, flags | SDL_WINDOW_OPENGL);
    }
    // without an OpenGL library the window is made without it, for the software path
    if (!video.window)
        video.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        video.screen_width, video.screen_height, flags);
    if (!video.window || !create_renderers(video.window)) {
        report_start_failure("the window could not be made");
        if (video.window) SDL_DestroyWindow(video.window);
        video.window = nullptr;
        if (pads_started) SDL_QuitSubSystem(pad_subsystems);
        SDL_QuitSubSystem(video_subsystems);
        return -1;
    }
    video.started = true;
    window_closed = false;
    frame_count = 0;
    frames_since_map_request = -1;
    // a tap latched before a restart pass must not press a key in the new one
    input_forget_taps();
    SDL_ShowCursor(settings.show_cursor ? SDL_ENABLE : SDL_DISABLE);
    if (gfx_set_screen_mode(video.screen_width, video.screen_height, 32, 60) != 0) {
        report_start_failure("the screen mode could not be set");
        sys_shutdown();
        return -1;
    }
    return 0;
}

void sys_show_mouse_cursor(int show)
{
    settings.show_cursor = show ? 1 : 0;
    if (video.started) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

int sys_process_messages()
{
    if (!video.started) return -1;
    input_on_pump();
    SDL_Event event;
    bool window_event = false;
    while (SDL_PollEvent(&event)) {
        input_on_event(&event);
        if (event.type == SDL_QUIT) window_closed = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) window_closed = true;
        if (event.type == SDL_WINDOWEVENT) window_event = true;
    }
    if (window_event) {
        window_size_stale = true;
        keep_frame_on_display();
    }
    if (close_after_frames > 0 && frame_count >= close_after_frames) window_closed = true;
    return window_closed ? -1 : 0;
}

// SDL alone would first take a full-screen window out of full screen and
// wait a tenth of a second while a window manager put it back in its frame
// at its place as a window: the player would see the picture jump before it
// went. Told after the window has gone, SDL only notes it.
void sys_hide_window()
{
    if (!video.started) return;
    record_kit_call("hide", nullptr);
    window_system_hide(video.window);
    SDL_HideWindow(video.window);
    frames_since_map_request = -1;
}

void sys_shutdown()
{
    if (!video.started) return;
    release_all_pictures();
    if (video.back_buffer) SDL_DestroyTexture(video.back_buffer);
    video.back_buffer = nullptr;
    if (video.scratch) SDL_DestroyTexture(video.scratch);
    video.scratch = nullptr;
    video.scratch_width = video.scratch_height = 0;
    release_turn_scratch();
    release_kept_copies();
    destroy_renderers();
    SDL_DestroyWindow(video.window);
    video.window = nullptr;
    video.started = false;
    // nor does a stopped kit hold one: a key read while it is stopped would
    // otherwise see the last frame's tap again
    input_forget_taps();
    reset_draw_state();
    if (pads_started) SDL_QuitSubSystem(pad_subsystems);
    pads_started = false;
    SDL_QuitSubSystem(video_subsystems);
}

PlaceRect fit_keeping_aspect(int image_w, int image_h, int area_w, int area_h)
{
    if (image_w <= 0 || image_h <= 0 || area_w <= 0 || area_h <= 0) return {0, 0, 0, 0};
    long long iw = image_w, ih = image_h;
    PlaceRect place;
    if (area_w * ih <= area_h * iw) {
        place.w = area_w;
        place.h = static_cast<int>(area_w * ih / iw);
    } else {
        place.h = area_h;
        place.w = static_cast<int>(area_h * iw / ih);
    }
    place.x = (area_w - place.w) / 2;
    place.y = (area_h - place.h) / 2;
    return place;
}

void window_fit_to_screen_mode()
{
    if (!video.window) return;
    if (settings.windowed) {
        size_window_to_room();
        frame_fit_pending = !window_framed();
    }
    SDL_SetWindowFullscreen(video.window, window_mode_flags());
    window_size_stale = true;
    cover_display_when_full_screen();
}

void note_back_buffer_draw(const SDL_Rect& area)
{
    if (draw_state.target != -2) return;
    SDL_Rect seen;
    if (!SDL_IntersectRect(&area, &draw_state.clip, &seen)) return;
    if (SDL_RectEmpty(&video.drawn))
        video.drawn = seen;
    else
        SDL_UnionRect(&video.drawn, &seen, &video.drawn);
}

namespace {

// The renderer's idea of the window's size in pixels and the size the window
// really has; they differ only where the window system ignored a request.
void window_sizes(SDL_Renderer* shown, int* out_w, int* out_h, int* real_w, int* real_h)
{
    *out_w = *out_h = 0;
    SDL_GetRendererOutputSize(shown, out_w, out_h);
    if (window_size_stale) {
        window_size_stale = false;
        // SDL takes the size it asked for as granted: on a server without a
        // window manager a full-screen request changes nothing, yet SDL
        // reports the display's size from then on
        if (!window_system_size(video.window, &window_real_width, &window_real_height)) {
            window_real_width = 0;
            window_real_height = 0;
        }
    }
    *real_w = window_real_width > 0 ? window_real_width : *out_w;
    *real_h = window_real_height > 0 ? window_real_height : *out_h;
    if (kept_window_width > 0) {
        *real_w = kept_window_width;
        *real_h = kept_window_height;
    }
}

// The part of the renderer's output that the window shows when the two
// sizes differ: a window surface is put from its top-left corner (X's image
// transfer, which create_window_renderer in window_renderers.cpp asks for),
// while OpenGL keeps its origin at the drawable's bottom-left corner.
SDL_Rect visible_area(SDL_Renderer* shown, int out_w, int out_h, int real_w, int real_h)
{
    SDL_RendererInfo info;
    bool gl = SDL_GetRendererInfo(shown, &info) == 0 && info.name && std::strncmp(info.name, "opengl", 6) == 0;
    int w = std::min(out_w, real_w), h = std::min(out_h, real_h);
    return {0, gl ? out_h - h : 0, w, h};
}

// What of the back buffer is shown: all of it in a window of the size asked
// for, so each screen mode keeps its own bands; in a window of any other size
// only the part drawn on this frame, which is then fitted to the window.
SDL_Rect shown_part_of_back_buffer(int real_w, int real_h)
{
    SDL_Rect whole = {0, 0, video.screen_width, video.screen_height};
    if (real_w == video.screen_width && real_h == video.screen_height) return whole;
    SDL_Rect part;
    if (SDL_RectEmpty(&video.drawn) || !SDL_IntersectRect(&video.drawn, &whole, &part)) return whole;
    return part;
}

// The back buffer to the window, letterboxed to the size the window really has.
void show_back_buffer()
{
    SDL_Renderer* shown = video.software ? video.window_renderer : video.renderer;
    SDL_Texture* frame = video.back_buffer;
    // every draw still queued lands before the frame is shown
    if (video.software) SDL_RenderFlush(video.renderer);
    SDL_SetRenderTarget(shown, nullptr);
    SDL_RenderSetClipRect(shown, nullptr);
    int out_w = 0, out_h = 0, real_w = 0, real_h = 0;
    window_sizes(shown, &out_w, &out_h, &real_w, &real_h);
    if (out_w > 0 && out_h > 0 && real_w > 0 && real_h > 0) {
        SDL_Rect part = shown_part_of_back_buffer(real_w, real_h);
        SDL_Rect seen = visible_area(shown, out_w, out_h, real_w, real_h);
        PlaceRect fit = fit_keeping_aspect(part.w, part.h, seen.w, seen.h);
        SDL_Rect place = {seen.x + fit.x, seen.y + fit.y, fit.w, fit.h};
        if (place.x != 0 || place.y != 0 || place.w != out_w || place.h != out_h) {
            SDL_SetRenderDrawColor(shown, 0, 0, 0, 255);
            SDL_RenderClear(shown);
        }
        bool scaled = place.w != part.w || place.h != part.h;
        SDL_SetTextureScaleMode(frame, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(frame, 255, 255, 255);
        SDL_SetTextureAlphaMod(frame, 255);
        SDL_RenderCopy(shown, frame, &part, &place);
    }
    SDL_RenderPresent(shown);
    apply_draw_target();
}

// SDL shows a window by asking for it to be mapped and then waiting, with no
// limit, for the server to say it is: a window manager that holds the request
// back or drops it (one busy starting, or ending meanwhile) would stop the game
// on that frame for good. The kit asks itself and hands the window to SDL only
// once it is mapped, when SDL no longer waits; until then the frames go on,
// and the request is made again every second in case it was lost.
void show_hidden_window()
{
    bool ask = frames_since_map_request < 0 || frames_since_map_request >= 60;
    int mapped = window_system_map(video.window, ask, ask && frames_since_map_request < 0 ? 1000 : 0);
    if (ask) frames_since_map_request = 0;
    ++frames_since_map_request;
    if (mapped == 0) return;
    frames_since_map_request = -1;
    SDL_ShowWindow(video.window);
    keep_frame_on_display();
}

}  // namespace

int gfx_present()
{
    record_draw("present");
    if (!video.started || !video.back_buffer) return -1;
    // without the raster the frame still counts, runs the input script and paces
    if (raster_enabled()) show_back_buffer();
    if (SDL_GetWindowFlags(video.window) & SDL_WINDOW_HIDDEN) show_hidden_window();
    ++frame_count;
    input_on_frame(frame_count);
    return 0;
}

void test_set_window_system_size(int width, int height)
{
    bool keep = width > 0 && height > 0;
    kept_window_width = keep ? width : 0;
    kept_window_height = keep ? height : 0;
}

int test_read_window_pixels(int x, int y, int width, int height, unsigned char* rgba)
{
    if (!video.started || !rgba || width <= 0 || height <= 0 || !raster_enabled()) return -1;
    SDL_Renderer* shown = video.software ? video.window_renderer : video.renderer;
    int out_w = 0, out_h = 0, real_w = 0, real_h = 0;
    window_sizes(shown, &out_w, &out_h, &real_w, &real_h);
    SDL_Rect seen = visible_area(shown, out_w, out_h, real_w, real_h);
    if (x < 0 || y < 0 || x + width > seen.w || y + height > seen.h) return -1;
    SDL_Rect area = {seen.x + x, seen.y + y, width, height};
    SDL_SetRenderTarget(shown, nullptr);
    int result = SDL_RenderReadPixels(shown, &area, SDL_PIXELFORMAT_RGBA32, rgba, width * 4);
    apply_draw_target();
    return result == 0 ? 0 : -1;
}

int test_read_output_pixels(int x, int y, int width, int height, unsigned char* rgba)
{
    if (!video.started || !rgba || width <= 0 || height <= 0 || !raster_enabled()) return -1;
    SDL_Renderer* shown = video.software ? video.window_renderer : video.renderer;
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(shown, &out_w, &out_h);
    if (x < 0 || y < 0 || x + width > out_w || y + height > out_h) return -1;
    SDL_Rect area = {x, y, width, height};
    SDL_SetRenderTarget(shown, nullptr);
    int result = SDL_RenderReadPixels(shown, &area, SDL_PIXELFORMAT_RGBA32, rgba, width * 4);
    apply_draw_target();
    return result == 0 ? 0 : -1;
}

void test_close_window_after_frames(int frames) { close_after_frames = frames > 0 ? frames : 0; }

int test_get_frame_count() { return frame_count; }
