// The few Xlib calls SDL offers no way to make. SDL loads the X library
// itself, so the kit borrows it rather than links it: a build without X, or
// a run on another window system, finds nothing here and goes on.
#include "platform/window_system.h"

#include <SDL_syswm.h>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib entry points looked up by name at run time; each stays null if it was not found, so every
// caller checks the ones it uses before calling them.
struct BorrowedXlib {
    int (*get_geometry)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*, unsigned int*,
                        unsigned int*) = nullptr;
    int (*move_resize)(Display*, Window, int, int, unsigned int, unsigned int) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*withdraw)(Display*, Window, int) = nullptr;
    int (*default_screen)(Display*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    int (*map_raised)(Display*, Window) = nullptr;
    int (*get_attributes)(Display*, Window, XWindowAttributes*) = nullptr;
};

const BorrowedXlib& xlib()
{
    static BorrowedXlib found;
    // Set before the lookup is tried, so a missing library or function is looked for only once and
    // later calls get the same null pointers.
    static bool looked = false;
    if (!looked) {
        looked = true;
        // The library handle is never unloaded, which keeps the found function pointers valid for
        // the rest of the run.
        void* library = SDL_LoadObject("libX11.so.6");
        if (library) {
            found.get_geometry = reinterpret_cast<decltype(found.get_geometry)>(SDL_LoadFunction(library, "XGetGeometry"));
            found.move_resize =
                reinterpret_cast<decltype(found.move_resize)>(SDL_LoadFunction(library, "XMoveResizeWindow"));
            found.flush = reinterpret_cast<decltype(found.flush)>(SDL_LoadFunction(library, "XFlush"));
            found.withdraw = reinterpret_cast<decltype(found.withdraw)>(SDL_LoadFunction(library, "XWithdrawWindow"));
            found.default_screen =
                reinterpret_cast<decltype(found.default_screen)>(SDL_LoadFunction(library, "XDefaultScreen"));
            found.sync = reinterpret_cast<decltype(found.sync)>(SDL_LoadFunction(library, "XSync"));
            found.map_raised = reinterpret_cast<decltype(found.map_raised)>(SDL_LoadFunction(library, "XMapRaised"));
            found.get_attributes =
                reinterpret_cast<decltype(found.get_attributes)>(SDL_LoadFunction(library, "XGetWindowAttributes"));
        }
    }
    return found;
}

// Writes the display and window only on success; a null window, an SDL failure or any subsystem
// other than X11 answers false and leaves both untouched.
bool x11_handles(SDL_Window* window, Display** display, Window* xwindow)
{
    if (!window) return false;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version field before it fills the rest, so it must be set
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *xwindow = info.info.x11.window;
    return true;
}

#endif

}  // namespace

bool window_system_size(SDL_Window* window, int* width, int* height)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11_handles(window, &display, &xwindow) || !xlib().get_geometry) return false;
    Window root;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // XGetGeometry answers zero when it fails. The width and height it gives are the window's
    // inside, without its border, which is read but not used.
    if (!xlib().get_geometry(display, xwindow, &root, &x, &y, &w, &h, &border, &depth)) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

bool window_system_place(SDL_Window* window, const SDL_Rect& place)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    // Checked before the casts to unsigned below, where a width of -1 would turn into a huge size.
    if (place.w <= 0 || place.h <= 0) return false;
    if (!x11_handles(window, &display, &xwindow) || !xlib().move_resize || !xlib().flush) return false;
    xlib().move_resize(display, xwindow, place.x, place.y, static_cast<unsigned int>(place.w),
                       static_cast<unsigned int>(place.h));
    // Flushing only sends the queued request; it does not wait for the server to carry it out.
    xlib().flush(display);
    return true;
#else
    (void)window;
    (void)place;
    return false;
#endif
}

bool window_system_hide(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11_handles(window, &display, &xwindow) || !xlib().withdraw || !xlib().default_screen || !xlib().sync)
        return false;
    // withdrawn rather than only unmapped, so a window manager takes its frame away too
    xlib().withdraw(display, xwindow, xlib().default_screen(display));
    // Unlike the flush in window_system_place, XSync with discard 0 waits until the server has
    // handled every queued request, so the window is off the screen on return.
    xlib().sync(display, 0);
    return true;
#else
    (void)window;
    return false;
#endif
}

int window_system_map(SDL_Window* window, bool ask, int patience_ms)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = nullptr;
    Window xwindow = 0;
    if (!x11_handles(window, &display, &xwindow) || !xlib().map_raised || !xlib().get_attributes || !xlib().flush)
        return -1;
    // With ask false nothing is sent, and the loop only waits for a mapping requested elsewhere.
    if (ask) {
        xlib().map_raised(display, xwindow);
        xlib().flush(display);
    }
    Uint64 start = SDL_GetTicks64();
    for (;;) {
        XWindowAttributes attributes;
        // Any state but IsUnmapped counts as mapped, IsUnviewable included. A failed attribute
        // query counts as not yet mapped and the loop keeps waiting.
        if (xlib().get_attributes(display, xwindow, &attributes) && attributes.map_state != IsUnmapped) return 1;
        // The state is checked once before the time limit, so patience_ms 0 still gives a single
        // look. With 50 it polls about every 2 ms, roughly 25 times, before answering 0.
        if (SDL_GetTicks64() - start >= static_cast<Uint64>(patience_ms)) return 0;
        SDL_Delay(2);
    }
#else
    (void)window;
    (void)ask;
    (void)patience_ms;
    return -1;
#endif
}
