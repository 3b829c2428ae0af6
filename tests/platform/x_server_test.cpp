// The game itself on a real X server (Xvfb, 1280 x 800), bare or under
// openbox: what the player sees is read back from the server, not from the
// renderer, and the window is closed as a window manager closes it. Nothing
// on a bare server acts on the game's full-screen request, so the kit puts
// the window over the display itself; under openbox the window manager does,
// and frames a window. The kit itself, in this process, is switched there
// between a window and full screen. Each case leaves its screenshot (BMP),
// and the game's output where it runs the game, in the build's
// test-output/x-server/ folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/generated_data.h"
#include "support/headless.h"

// Xlib's macros (None, Bool, Status) clash with little once every other header is in.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// The private server's one screen.
constexpr int screen_width = 1280, screen_height = 800;

int milliseconds_since(Clock::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::string output_folder()
{
    std::string folder = std::string(MG_TEST_OUTPUT_DIR) + "/x-server";
    std::filesystem::create_directories(folder);
    return folder;
}

// A window closed or gone while the test looks at it is an answer, not a failure.
int ignore_x_error(Display*, XErrorEvent*) { return 0; }

bool on_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Ends a child the test started and collects it; its exit status, -1 when it was killed.
int end_child(pid_t pid, int signal_number)
{
    if (pid <= 0) return -1;
    kill(pid, signal_number);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child's exit status once it ends within `limit_ms`; -1 when it ends by
// a signal, -2 when it is still running.
int wait_for_exit(pid_t pid, int limit_ms)
{
    auto start = Clock::now();
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (milliseconds_since(start) > limit_ms) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    bool black(int x, int y) const
    {
        const uint8_t* p = at(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // x2, y2 one past the last
    long long count = 0;                  // pixels that are not black
    bool operator==(const Box& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

Box non_black_box(const Pixels& p)
{
    Box b{p.width, p.height, 0, 0, 0};
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.black(x, y)) {
                ++b.count;
                b.x1 = std::min(b.x1, x);
                b.y1 = std::min(b.y1, y);
                b.x2 = std::max(b.x2, x + 1);
                b.y2 = std::max(b.y2, y + 1);
            }
    if (b.count == 0) b = Box{};
    return b;
}

std::string describe(const Box& b)
{
    return std::to_string(b.x2 - b.x1) + " x " + std::to_string(b.y2 - b.y1) + " at (" + std::to_string(b.x1) +
           ", " + std::to_string(b.y1) + ")";
}

void write_bmp(const std::string& path, const Pixels& p)
{
    int row = (p.width * 3 + 3) & ~3;
    uint32_t size = 54 + static_cast<uint32_t>(row) * p.height;
    std::vector<uint8_t> file(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(p.width));
    put32(22, static_cast<uint32_t>(p.height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = p.at(x, y);
            uint8_t* d = &file[54 + static_cast<size_t>(p.height - 1 - y) * row + x * 3];
            d[0] = c[2];
            d[1] = c[1];
            d[2] = c[0];
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), size);
}

// A private X server on a display number it picks itself, so parallel tests never meet.
class XServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        int number_pipe[2];
        ASSERT_EQ(pipe(number_pipe), 0);
        test_name_ = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test_name_)
            if (c == '/') c = '_';
        std::string log = output_folder() + "/xvfb_" + test_name_ + ".log";
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            close(number_pipe[0]);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            std::string fd = std::to_string(number_pipe[1]);
            // -br: a black root, so nothing but the game's window shows colour
            std::string screen = std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-br", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(number_pipe[1]);
        std::string number;
        pollfd waiting = {number_pipe[0], POLLIN, 0};
        auto start = Clock::now();
        while (number.find('\n') == std::string::npos && milliseconds_since(start) < 10000) {
            if (poll(&waiting, 1, 200) <= 0) continue;
            char c[16];
            ssize_t n = read(number_pipe[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, static_cast<size_t>(n));
        }
        close(number_pipe[0]);
        ASSERT_NE(number.find('\n'), std::string::npos) << "Xvfb named no display; see " << log;
        display_name_ = ":" + number.substr(0, number.find('\n'));
        XSetErrorHandler(ignore_x_error);
        display_ = XOpenDisplay(display_name_.c_str());
        ASSERT_NE(display_, nullptr) << "cannot open " << display_name_;
        root_ = DefaultRootWindow(display_);
        wm_protocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        wm_delete_window_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        // every window the game makes, and when it goes, from before it starts
        XSelectInput(display_, root_, SubstructureNotifyMask);
        XSync(display_, False);

        work_ = make_temp_folder();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", work_ + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", work_ + "/data_noenc");
    }

    void TearDown() override
    {
        if (game_ > 0) end_child(game_, SIGKILL);
        game_ = 0;
        if (window_manager_ > 0) end_child(window_manager_, SIGTERM);
        window_manager_ = 0;
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
        if (server_ > 0) end_child(server_, SIGTERM);
        server_ = 0;
        if (!work_.empty()) remove_folder(work_);
    }

    // Starts openbox, with its packaged settings, on the server; true once it
    // manages windows (it names itself on the root window then).
    bool start_window_manager()
    {
        std::string log = output_folder() + "/openbox_" + test_name_ + ".log";
        std::string config = work_ + "/config";
        std::filesystem::create_directories(config);
        window_manager_ = fork();
        if (window_manager_ < 0) return false;
        if (window_manager_ == 0) {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            setenv("DISPLAY", display_name_.c_str(), 1);
            // a player's own openbox settings are no part of the case
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("HOME", work_.c_str(), 1);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        auto start = Clock::now();
        while (milliseconds_since(start) < 30000) {
            if (!cardinals(root_, check, XA_WINDOW).empty()) return true;
            if (wait_for_exit(window_manager_, 20) != -2) {
                window_manager_ = 0;
                return false;
            }
        }
        return false;
    }

    // A property of 32-bit values (CARDINAL, WINDOW); empty when it is not set.
    std::vector<long> cardinals(Window w, Atom property, Atom type)
    {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(display_, w, property, 0, 64, False, type, &actual, &format, &count, &after, &data) ==
                Success &&
            data && actual == type && format == 32) {
            const long* v = reinterpret_cast<const long*>(data);
            values.assign(v, v + count);
        }
        if (data) XFree(data);
        return values;
    }

    bool server_has_opengl()
    {
        int opcode, event, error;
        return XQueryExtension(display_, "GLX", &opcode, &event, &error);
    }

    // An environment setting of the game's: a name and its value, nullptr to unset it.
    struct Setting {
        const char* name;
        const char* value;
    };

    // Starts the game as a player would, in the work folder, on this server;
    // `settings` come last, over the case's own.
    void start_game(const std::string& name, bool opengl, const std::vector<Setting>& settings = {})
    {
        std::string log = output_folder() + "/" + name + ".log";
        game_ = fork();
        ASSERT_GE(game_, 0);
        if (game_ == 0) {
            if (chdir(work_.c_str()) != 0) _exit(126);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            setenv("DISPLAY", display_name_.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
            if (opengl) {
                setenv("SDL_RENDER_DRIVER", "opengl", 1);
                // The OpenGL driver, unloaded as the game ends, leaves a few
                // allocations the leak checker can neither name nor suppress.
                const char* sanitizer = std::getenv("ASAN_OPTIONS");
                std::string options = sanitizer ? std::string(sanitizer) + ":detect_leaks=0" : "detect_leaks=0";
                setenv("ASAN_OPTIONS", options.c_str(), 1);
            } else {
                unsetenv("SDL_RENDER_DRIVER");
            }
            for (const Setting& setting : settings) {
                if (setting.value)
                    setenv(setting.name, setting.value, 1);
                else
                    unsetenv(setting.name);
            }
            execl(MG_GAME_PATH, MG_GAME_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The first window named after the game to be shown (0 when none within
    // the limit); the windows made on the way are kept with the size each was
    // made at. Under a window manager the game's window is shown inside a
    // frame of the manager's, which is mapped on the root in its stead.
    Window wait_for_mapped_window(int limit_ms)
    {
        auto start = Clock::now();
        while (milliseconds_since(start) < limit_ms) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == CreateNotify && e.xcreatewindow.parent == root_) {
                    made_.push_back({e.xcreatewindow.window, e.xcreatewindow.width, e.xcreatewindow.height});
                    XSelectInput(display_, e.xcreatewindow.window, StructureNotifyMask);
                }
                if (e.type == MapNotify && names_the_game(e.xmap.window)) return e.xmap.window;
            }
            // one shown before the test listened to it
            for (const Made& m : made_) {
                XWindowAttributes at;
                if (XGetWindowAttributes(display_, m.window, &at) && at.map_state == IsViewable &&
                    names_the_game(m.window))
                    return m.window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    bool names_the_game(Window w)
    {
        char* name = nullptr;
        bool named = XFetchName(display_, w, &name) && name && std::string(name) == "MARLINGROVE";
        if (name) XFree(name);
        return named;
    }

    // How many windows the game made at the size it made `shown` at, `shown`
    // among them. A window like it made and thrown away before the first
    // frame is one a close request can be sent to and lost. (The OpenGL
    // library's own probe is a small window that is never named.)
    int windows_made_like(Window shown) const
    {
        int w = -1, h = -1, count = 0;
        for (const Made& m : made_)
            if (m.window == shown) {
                w = m.width;
                h = m.height;
            }
        for (const Made& m : made_) count += m.width == w && m.height == h;
        return count;
    }

    struct Place {
        int x = 0, y = 0, width = 0, height = 0;   // the window's inside, on the screen
    };

    bool window_place(Window w, Place* out)
    {
        XWindowAttributes at;
        Window child;
        int x = 0, y = 0;
        if (!XGetWindowAttributes(display_, w, &at) || !XTranslateCoordinates(display_, w, root_, 0, 0, &x, &y, &child))
            return false;
        *out = {x, y, at.width, at.height};
        return true;
    }

    // The pixels the server shows in a rectangle of the screen.
    // A part off the screen, where the player cannot see, reads as black.
    Pixels read_screen(int x, int y, int width, int height)
    {
        Pixels p;
        p.width = width;
        p.height = height;
        p.rgb.assign(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 3, 0);
        int x1 = std::max(x, 0), y1 = std::max(y, 0);
        int x2 = std::min(x + width, screen_width), y2 = std::min(y + height, screen_height);
        if (x2 <= x1 || y2 <= y1) return p;
        XImage* image = XGetImage(display_, root_, x1, y1, static_cast<unsigned>(x2 - x1),
                                  static_cast<unsigned>(y2 - y1), AllPlanes, ZPixmap);
        if (!image) return p;
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        for (int j = 0; j < y2 - y1; ++j)
            for (int i = 0; i < x2 - x1; ++i) {
                unsigned long pixel = XGetPixel(image, i, j);
                uint8_t* d = &p.rgb[(static_cast<size_t>(j + y1 - y) * width + (i + x1 - x)) * 3];
                d[0] = channel(pixel, image->red_mask);
                d[1] = channel(pixel, image->green_mask);
                d[2] = channel(pixel, image->blue_mask);
            }
        XDestroyImage(image);
        return p;
    }

    // What a window manager sends when the player closes the window.
    void send_close(Window w)
    {
        XEvent e = {};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = wm_protocols_;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(wm_delete_window_);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, w, False, NoEventMask, &e);
        XFlush(display_);
    }

    // Milliseconds until the window is mapped (-1 past the limit), or -2 when
    // it is destroyed first.
    int wait_for_map(Window w, int limit_ms) { return wait_for_window_event(w, MapNotify, limit_ms); }
    // Milliseconds until the window leaves the screen, taken off it or
    // destroyed; -1 past the limit.
    int wait_for_gone(Window w, int limit_ms) { return wait_for_window_event(w, UnmapNotify, limit_ms); }

    int wait_for_window_event(Window w, int type, int limit_ms)
    {
        auto start = Clock::now();
        while (milliseconds_since(start) <= limit_ms) {
            if (window_event_seen(w, type)) return milliseconds_since(start);
            if (gone_) return type == UnmapNotify ? milliseconds_since(start) : -2;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    // Takes the events the server has sent: true on a MapNotify or
    // UnmapNotify (`type`) of the window. `gone_` notes its destruction.
    bool window_event_seen(Window w, int type)
    {
        while (XPending(display_)) {
            XEvent e;
            XNextEvent(display_, &e);
            // reported on the root too: the window concerned is not the event's window
            if (e.type == MapNotify && e.xmap.window == w && type == MapNotify) return true;
            if (e.type == UnmapNotify && e.xunmap.window == w && type == UnmapNotify) return true;
            if (e.type == DestroyNotify && e.xdestroywindow.window == w) gone_ = true;
        }
        return false;
    }

    // Shown on the screen now: the server has done every request made before this one.
    bool on_screen(Window w)
    {
        XWindowAttributes at;
        return XGetWindowAttributes(display_, w, &at) && at.map_state == IsViewable;
    }

    // The window says it takes a close request, as a window manager checks
    // before sending one; false for a window already gone.
    bool takes_close_requests(Window w)
    {
        Atom* protocols = nullptr;
        int count = 0;
        if (!XGetWMProtocols(display_, w, &protocols, &count)) return false;
        bool takes = false;
        for (int i = 0; i < count; ++i) takes = takes || protocols[i] == wm_delete_window_;
        XFree(protocols);
        return takes;
    }

    std::string test_name_;
    std::string display_name_;
    Display* display_ = nullptr;
    Window root_ = 0;
    Atom wm_protocols_ = 0, wm_delete_window_ = 0;
    pid_t server_ = 0;
    pid_t window_manager_ = 0;
    pid_t game_ = 0;
    std::string work_;
    struct Made {
        Window window;
        int width, height;
    };
    std::vector<Made> made_;
    bool gone_ = false;
};

// Files made in, or renamed into, the game's folder and its Option folder.
class FolderWatch {
public:
    explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // a fresh install has no Option folder: its making is the first write
        for (const std::string& watched : {folder, folder + "/Option"})
            if (fd_ >= 0 && std::filesystem::is_directory(watched))
                inotify_add_watch(fd_, watched.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch()
    {
        if (fd_ >= 0) close(fd_);
    }
    // Something was written since the last look.
    bool written()
    {
        alignas(inotify_event) char events[4096];
        bool any = false;
        while (fd_ >= 0 && read(fd_, events, sizeof events) > 0) any = true;
        return any;
    }

private:
    int fd_;
};

// A fresh install's title, full screen and in a window, on the software path
// and through OpenGL, on the bare server and under openbox. The 448 x 252
// title picture (its backdrop reaches every edge) is fitted to the window the
// server really has, keeping its aspect; worked out by hand:
//   full screen: the window covers the 1280 x 800 display, with or without a
//     window manager. The screen modes 896 x 504 ("0", and a fresh install),
//     1024 x 768 ("100", the picture 1024 x 576 between bands) and the rest
//     all show 16:9: 1280 / 16 * 9 = 720 rows, (800 - 720) / 2 = 40 rows of
//     black above and below.
//   window "10" (896 x 504): twice 448 x 252, the whole window, no bands,
//     centred on the bare server's display: ((1280 - 896) / 2, (800 - 504) / 2).
// The menu's first entry, "TUTORIAL" in white on the dark menu panel, takes
// the picture's x 48-112, y 140-150 (eight glyphs 8 apart from x 52, centred
// on y 145): 20/7 of that from (0, 40) full screen, twice that in the window.
struct TitleCase {
    const char* name;
    bool opengl;
    const char* screen_option;   // game/Option/screen.dat, nullptr for none (a fresh install: full screen)
    bool window_manager;         // openbox runs on the server
    const char* framebuffer_acceleration;   // SDL_FRAMEBUFFER_ACCELERATION as a player set it, nullptr unset
    int window_x, window_y, window_w, window_h;   // window_w 0: a window under the manager, see below
    int x, y, w, h;              // the picture's place in the window
    int entry_x1, entry_y1, entry_x2, entry_y2;   // the first menu entry's place in the window
};

const TitleCase title_cases[] = {
    {"software_full_screen", false, nullptr, false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    {"software_full_screen_0", false, "0\n", false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    {"software_full_screen_100", false, "100\n", false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320,
     468},
    // the kit's own setting of the hint outweighs the player's
    {"software_full_screen_framebuffer_1", false, nullptr, false, "1", 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440,
     320, 468},
    {"software_window", false, "10\n", false, nullptr, 192, 148, 896, 504, 0, 0, 896, 504, 96, 280, 224, 300},
    {"opengl_full_screen", true, nullptr, false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    {"opengl_full_screen_0", true, "0\n", false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    {"opengl_full_screen_100", true, "100\n", false, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    {"opengl_window", true, "10\n", false, nullptr, 192, 148, 896, 504, 0, 0, 896, 504, 96, 280, 224, 300},
    {"openbox_full_screen", false, nullptr, true, nullptr, 0, 0, 1280, 800, 0, 40, 1280, 720, 137, 440, 320, 468},
    // the 1280 x 800 window, as large as the display: see expected_under_manager
    {"openbox_window_1280x800", false, "210\n", true, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// GoogleTest names a failing case by it
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.name; }

// White text on the navy menu panel in a rectangle of the window: the menu
// entry shows there, and the title's white flash is over (under it the panel
// is lighter, and the logo's and the intro's black is no navy).
bool shows_menu_entry(const Pixels& p, int x1, int y1, int x2, int y2)
{
    if (x2 > p.width || y2 > p.height) return false;
    int white = 0, navy = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            const uint8_t* c = p.at(x, y);
            if (c[0] >= 200 && c[1] >= 200 && c[2] >= 200) ++white;
            if (c[0] < 32 && c[1] < 40 && c[2] >= 24 && c[2] < 72 && c[2] >= c[0] + 16) ++navy;
        }
    int area = (x2 - x1) * (y2 - y1);
    return white * 10 >= area && navy * 10 >= area * 4;
}

class XServerTitle : public XServer, public ::testing::WithParamInterface<TitleCase> {
protected:
    // The window manager's frame around a window: left, right, top, bottom.
    std::vector<long> frame_of(Window w)
    {
        std::vector<long> frame = cardinals(w, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), XA_CARDINAL);
        frame.resize(4, 0);
        return frame;
    }

    // The part of the display the manager leaves to windows: x, y, w, h.
    std::vector<long> work_area()
    {
        std::vector<long> area = cardinals(root_, XInternAtom(display_, "_NET_WORKAREA", False), XA_CARDINAL);
        if (area.size() < 4) area = {0, 0, screen_width, screen_height};
        area.resize(4);
        return area;
    }

    // A 1280 x 800 window under a window manager: it and its frame fit the
    // work area, so it is the largest window of its 16:10 shape that fits
    // what the frame leaves (the sizes cut to whole pixels); the title's
    // 16:9 picture is as wide as the window, 9/16 of that high, centred in
    // its height, and the menu entry is where it is full screen, scaled by
    // the window's width over 448.
    TitleCase expected_under_manager(const TitleCase& c, Window w)
    {
        if (c.window_w != 0) return c;
        TitleCase e = c;
        std::vector<long> frame = frame_of(w), area = work_area();
        long room_w = area[2] - frame[0] - frame[1], room_h = area[3] - frame[2] - frame[3];
        e.window_w = 1280;
        e.window_h = 800;
        if (room_w < 1280 || room_h < 800) {
            if (room_w * 800 <= room_h * 1280) {
                e.window_w = static_cast<int>(room_w);
                e.window_h = static_cast<int>(room_w * 800 / 1280);
            } else {
                e.window_h = static_cast<int>(room_h);
                e.window_w = static_cast<int>(room_h * 1280 / 800);
            }
        }
        e.x = 0;
        e.w = e.window_w;
        e.h = e.window_w * 9 / 16;
        e.y = (e.window_h - e.h) / 2;
        e.entry_x1 = 48 * e.window_w / 448;
        e.entry_x2 = 112 * e.window_w / 448;
        e.entry_y1 = e.y + 140 * e.window_w / 448;
        e.entry_y2 = e.y + 150 * e.window_w / 448;
        return e;
    }
};

TEST_P(XServerTitle, TheWholePictureShowsCentredAndTheWindowCloses)
{
    const TitleCase& c = GetParam();
    if (c.opengl && !server_has_opengl()) GTEST_SKIP() << "the X server offers no OpenGL";
    if (c.window_manager) {
        if (!on_path("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(start_window_manager()) << "openbox did not start; see its log in " << output_folder();
    }
    if (c.screen_option) {
        std::filesystem::create_directories(work_ + "/Option");
        std::ofstream(work_ + "/Option/screen.dat") << c.screen_option;
    }
    start_game(c.name, c.opengl, {{"SDL_FRAMEBUFFER_ACCELERATION", c.framebuffer_acceleration}});
    Window window = wait_for_mapped_window(60000);
    ASSERT_NE(window, 0u) << "the game mapped no window";
    // a manager makes windows of its own, of any size
    if (!c.window_manager) {
        EXPECT_EQ(windows_made_like(window), 1) << "the game made its window more than once";
    }

    // The logo, then the title fading in under a white flash: the wait ends
    // once the menu's first entry shows where it belongs. A picture in the
    // wrong place never shows it there, so the wait runs to its limit and the
    // checks below say where the picture was.
    Pixels shown;
    Place at;
    TitleCase e = c;
    bool entry_seen = false;
    auto start = Clock::now();
    while (!entry_seen && milliseconds_since(start) < 40000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(window_place(window, &at)) << "the window went away";
        e = expected_under_manager(c, window);
        shown = read_screen(at.x, at.y, at.width, at.height);
        entry_seen = shows_menu_entry(shown, e.entry_x1, e.entry_y1, e.entry_x2, e.entry_y2);
    }
    write_bmp(output_folder() + "/" + c.name + ".bmp", read_screen(0, 0, screen_width, screen_height));
    Box box = non_black_box(shown);

    EXPECT_EQ(at.width, e.window_w);
    EXPECT_EQ(at.height, e.window_h);
    if (c.window_w != 0) {
        EXPECT_EQ(at.x, e.window_x);
        EXPECT_EQ(at.y, e.window_y);
    }
    if (c.window_manager) {
        // the window and its frame on the part of the display left to windows
        std::vector<long> frame = frame_of(window), area = work_area();
        if (c.window_w == 0) {
            EXPECT_GT(frame[2], 0) << "no frame above the window";
        }
        EXPECT_GE(at.x - frame[0], area[0]);
        EXPECT_GE(at.y - frame[2], area[1]);
        EXPECT_LE(at.x + at.width + frame[1], area[0] + area[2]);
        EXPECT_LE(at.y + at.height + frame[3], area[1] + area[3]);
    }
    EXPECT_TRUE(entry_seen) << "no menu entry where the title's first one belongs; the picture was " << describe(box)
                            << " in the window";
    // the whole picture and only it, give or take the edge that smooth scaling darkens
    EXPECT_NEAR(box.x1, e.x, 1) << describe(box);
    EXPECT_NEAR(box.y1, e.y, 1) << describe(box);
    EXPECT_NEAR(box.x2, e.x + e.w, 1) << describe(box);
    EXPECT_NEAR(box.y2, e.y + e.h, 1) << describe(box);

    // The player sees the game end when its window goes, before the options
    // are written (33 files, each synced to disk: seconds on a slow or busy
    // disk): the window is off the screen when the first of them is made.
    // The process may take longer to finish on a loaded machine (or under a
    // leak checker); the limits are for a machine busy with other builds.
    FolderWatch folder(work_);
    XSync(display_, True);
    auto close_sent = Clock::now();
    send_close(window);
    int gone_ms = -1, written_ms = -1, status = -2;
    bool shown_while_written = false;
    while ((gone_ms < 0 || (written_ms < 0 && status == -2)) && milliseconds_since(close_sent) < 20000) {
        if (written_ms < 0 && folder.written()) {
            written_ms = milliseconds_since(close_sent);
            shown_while_written = on_screen(window);
        }
        if (gone_ms < 0 && (window_event_seen(window, UnmapNotify) || gone_)) gone_ms = milliseconds_since(close_sent);
        int exit = 0;
        if (status == -2 && waitpid(game_, &exit, WNOHANG) == game_) status = WIFEXITED(exit) ? WEXITSTATUS(exit) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (status == -2) status = wait_for_exit(game_, 30000);
    int ended_ms = milliseconds_since(close_sent);
    std::cout << "after the close: the window went at " << gone_ms << " ms, the first option was written at "
              << written_ms << " ms, the game ended by " << ended_ms << " ms\n";
    EXPECT_GE(gone_ms, 0) << "the window was still there 20 s after the close request";
    EXPECT_GE(written_ms, 0) << "the options were not written";
    EXPECT_FALSE(shown_while_written) << "the options were written while the window still stood";
    EXPECT_EQ(status, 0) << "-2: still running";
    if (status != -2) game_ = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, XServerTitle, ::testing::ValuesIn(title_cases),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The kit in this process on the server, switched from a window to full
// screen and back as CONFIG > DISPLAY does (the window mode, then the screen
// mode again). The screen mode is 896 x 504: the 448 x 252 screen, drawn at
// twice its size with green 8 x 8 corners and an orange middle, fills the
// back buffer, which is fitted to the window the server really has. Worked
// out by hand:
//   window: 896 x 504, the whole back buffer in the whole window.
//   full screen: the kit puts the window over the 1280 x 800 display;
//     1280 / 896 = 10/7 < 800 / 504, so the width rules: 1280 x 720, and
//     (800 - 720) / 2 = 40 black rows above and below.
struct KitStep {
    const char* name;
    int windowed;
    int window_w, window_h;
    int x, y, w, h;   // the picture's place in the window
};

const KitStep kit_steps[] = {
    {"window", 1, 896, 504, 0, 0, 896, 504},
    {"full_screen", 0, 1280, 800, 0, 40, 1280, 720},
    {"window_again", 1, 896, 504, 0, 0, 896, 504},
};

class XServerKit : public XServer, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        sys_shutdown();
        use_headless_kit();
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("DISPLAY");
        XServer::TearDown();
    }

    // Starts the kit in a window (1) or full screen (0) on the server, on the
    // case's path, with the screen drawn, and shows it: the window it maps.
    void start_kit(int windowed, Window* window, int* screen)
    {
        bool opengl = GetParam();
        if (opengl && !server_has_opengl()) GTEST_SKIP() << "the X server offers no OpenGL";
#if defined(__SANITIZE_ADDRESS__)
        // the leak check at this process's end could not tell the OpenGL driver's
        // unnamed allocations from the kit's; the game's own cases cover the path
        if (opengl) GTEST_SKIP() << "the OpenGL driver in this process would fail the leak check";
#endif
        name_ = std::string(opengl ? "kit_opengl_" : "kit_software_") + (windowed ? "from_window" : "from_full_screen");
        sys_shutdown();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", display_name_.c_str(), 1);
        if (opengl)
            setenv("SDL_RENDER_DRIVER", "opengl", 1);
        else
            unsetenv("SDL_RENDER_DRIVER");
        test_use_raster(1);
        sys_set_window_mode(windowed);
        sys_set_window_resizable(1, 1);
        ASSERT_EQ(sys_init(), 0);
        ASSERT_EQ(gfx_set_screen_mode(896, 504, 32, 60), 0);
        *screen = gfx_create_screen(448, 252, 0);
        ASSERT_GT(*screen, 0);
        ASSERT_EQ(gfx_set_draw_target(*screen), 0);
        ASSERT_EQ(gfx_draw_box(0, 0, 448, 252, gfx_make_color(200, 100, 50), 1), 0);
        for (int cx : {0, 440})
            for (int cy : {0, 244}) ASSERT_EQ(gfx_draw_box(cx, cy, cx + 8, cy + 8, gfx_make_color(0, 255, 0), 1), 0);
        show_frame(*screen);
        *window = wait_for_mapped_window(20000);
        ASSERT_NE(*window, 0u) << "the kit mapped no window";
    }

    // Draws the screen over the back buffer and shows it.
    void show_frame(int screen)
    {
        ASSERT_EQ(gfx_set_draw_target(-2), 0);
        ASSERT_EQ(gfx_clear_screen(), 0);
        ASSERT_EQ(gfx_draw_graphic_stretched(0, 0, 896, 504, screen, 1), 0);
        ASSERT_EQ(gfx_present(), 0);
    }

    // What is wrong with the window's picture, empty when it is whole.
    std::string check_picture(Window window, const KitStep& step, Pixels* shown)
    {
        Place at;
        if (!window_place(window, &at)) return "the window went away";
        if (at.width != step.window_w || at.height != step.window_h)
            return "the window is " + std::to_string(at.width) + " x " + std::to_string(at.height);
        *shown = read_screen(at.x, at.y, at.width, at.height);
        long long wrong_black = 0, wrong_lit = 0;
        for (int y = 0; y < shown->height; ++y)
            for (int x = 0; x < shown->width; ++x) {
                bool inside = x >= step.x && x < step.x + step.w && y >= step.y && y < step.y + step.h;
                wrong_black += inside && shown->black(x, y);
                wrong_lit += !inside && !shown->black(x, y);
            }
        if (wrong_black > 0) return std::to_string(wrong_black) + " black pixels in the picture";
        if (wrong_lit > 0) return std::to_string(wrong_lit) + " lit pixels outside the picture";
        for (int k = 0; k < 4; ++k) {
            int x = step.x + (k % 2 ? step.w - 1 : 0), y = step.y + (k / 2 ? step.h - 1 : 0);
            const uint8_t* c = shown->at(x, y);
            if (c[0] != 0 || c[1] != 255 || c[2] != 0)
                return "corner " + std::to_string(x) + "," + std::to_string(y) + " is not green";
        }
        const uint8_t* mid = shown->at(step.x + step.w / 2, step.y + step.h / 2);
        if (mid[0] != 200 || mid[1] != 100 || mid[2] != 50) return "the middle is not the screen's colour";
        return "";
    }

    // Frames go on until the server shows the whole picture (the window
    // system answers in its own time), at most twenty seconds.
    std::string show_until_whole(Window window, int screen, const KitStep& step, const std::string& name)
    {
        std::string wrong = "no frame";
        Pixels shown;
        auto start = Clock::now();
        while (milliseconds_since(start) < 20000) {
            for (int frame = 0; frame < 3; ++frame) {
                show_frame(screen);
                std::this_thread::sleep_for(std::chrono::milliseconds(17));
            }
            wrong = check_picture(window, step, &shown);
            if (wrong.empty()) break;
        }
        write_bmp(output_folder() + "/" + name + ".bmp", read_screen(0, 0, screen_width, screen_height));
        return wrong;
    }

    std::string name_;   // the case's, for its screenshots
};

TEST_P(XServerKit, SwitchedBetweenAWindowAndFullScreenTheWholePictureFillsEach)
{
    Window window = 0;
    int screen = 0;
    start_kit(1, &window, &screen);
    if (IsSkipped() || HasFatalFailure()) return;
    for (const KitStep& step : kit_steps) {
        if (&step != &kit_steps[0]) {
            sys_set_window_mode(step.windowed);
            ASSERT_EQ(gfx_set_screen_mode(896, 504, 32, 60), 0);
        }
        std::string wrong = show_until_whole(window, screen, step, name_ + "_" + step.name);
        EXPECT_EQ(wrong, "") << step.name;
    }
}

// As the program ends the window leaves the screen once the call returns.
// Under openbox, full screen, it goes as it stands, not first put back in a
// frame at its place as a window (the picture would jump before it went);
// a frame shows it again.
TEST_P(XServerKit, AHiddenWindowLeavesTheScreenAtOnceWithoutMoving)
{
    if (!on_path("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(start_window_manager()) << "openbox did not start; see its log in " << output_folder();
    Window window = 0;
    int screen = 0;
    start_kit(0, &window, &screen);
    if (IsSkipped() || HasFatalFailure()) return;
    const KitStep& full_screen = kit_steps[1];
    ASSERT_EQ(show_until_whole(window, screen, full_screen, name_ + "_before_hiding"), "");

    XSync(display_, True);
    sys_hide_window();
    EXPECT_FALSE(on_screen(window)) << "the window was still on the screen";
    XSync(display_, False);
    int moves = 0, unmaps = 0;
    while (XPending(display_)) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == ConfigureNotify && e.xconfigure.window == window && unmaps == 0) ++moves;
        if (e.type == UnmapNotify && e.xunmap.window == window) ++unmaps;
    }
    EXPECT_EQ(moves, 0) << "the window moved or changed its size before it went";
    EXPECT_GE(unmaps, 1);

    EXPECT_EQ(show_until_whole(window, screen, full_screen, name_ + "_shown_again"), "") << "shown again";
}

INSTANTIATE_TEST_SUITE_P(Paths, XServerKit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "opengl" : "software");
                         });

// A script that finds the game's window while it is being made and closes
// it at once: the request goes to the first window that says it takes one,
// as soon as it says so, before the game has loaded anything. The game must
// end at its first frame, not go on to its logo and title in another window:
// the window shown (if it is shown at all) goes, and the game ends. Three
// starts, since the moment the request lands varies. The game's start and
// end take many times longer on a machine busy with other builds (and under
// the sanitizers), so each wait ends on the server's event or the process's
// end, with a limit far past that: a game that went on would show its title
// for as long as anyone waited.
TEST_F(XServer, ACloseSentToTheWindowWhileItIsBeingMadeEndsTheGame)
{
    for (int start_number = 0; start_number < 3; ++start_number) {
        SCOPED_TRACE("start " + std::to_string(start_number + 1));
        gone_ = false;
        start_game("close_at_start_" + std::to_string(start_number + 1), false);
        Window target = 0;
        auto start = Clock::now();
        while (target == 0 && milliseconds_since(start) < 60000) {
            XEvent e;
            if (!XPending(display_)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            XNextEvent(display_, &e);
            Window w = 0;
            if (e.type == CreateNotify && e.xcreatewindow.parent == root_) {
                w = e.xcreatewindow.window;
                // its protocols may be set after this look: hear of it then
                XSelectInput(display_, w, PropertyChangeMask);
            } else if (e.type == PropertyNotify && e.xproperty.atom == wm_protocols_) {
                w = e.xproperty.window;
            }
            if (w != 0 && takes_close_requests(w)) target = w;
        }
        ASSERT_NE(target, 0u) << "no window of the game took close requests";
        send_close(target);
        // loading the program's pictures and sounds comes before the first frame
        int mapped_ms = wait_for_map(target, 60000);
        if (mapped_ms >= 0) {
            int gone_ms = wait_for_gone(target, 20000);
            EXPECT_GE(gone_ms, 0) << "the game showed its window and went on after the close request";
        } else {
            EXPECT_EQ(mapped_ms, -2) << "the window was neither shown nor closed";
        }
        int status = wait_for_exit(game_, 30000);
        EXPECT_EQ(status, 0) << "-2: still running";
        if (status == -2) end_child(game_, SIGKILL);
        game_ = 0;
        // what this start left in the queue is no part of the next one
        XSync(display_, True);
    }
}

// A player's shell with no display: DISPLAY unset, or naming a display that
// is not there while the real server runs under another number. The game
// says it cannot start and names the display, ends with a failure at once,
// and writes nothing in its folder: no option, no save.
struct NoDisplayCase {
    const char* name;
    const char* display;   // nullptr: unset
    const char* named;     // how the message names it
};

const NoDisplayCase no_display_cases[] = {
    {"unset", nullptr, "(DISPLAY is not set)"},
    {"absent", ":99999", "(DISPLAY=:99999)"},
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class XServerNoDisplay : public XServer, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(XServerNoDisplay, TheGameSaysSoAndEndsAtOnceWritingNothing)
{
    const NoDisplayCase& c = GetParam();
    if (c.display && std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (c.display + 1)))
        GTEST_SKIP() << "a server runs on " << c.display;
    std::string name = std::string("no_display_") + c.name;
    auto start = Clock::now();
    start_game(name, false, {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", nullptr}});
    // the start reads a few small files and fails: a limit for a loaded machine
    int status = wait_for_exit(game_, 15000);
    int took_ms = milliseconds_since(start);
    if (status != -2) game_ = 0;
    EXPECT_GT(status, 0) << "-2: still running, -1: ended by a signal";
    std::cout << "the game ended after " << took_ms << " ms with status " << status << "\n";

    std::ifstream log_file(output_folder() + "/" + name + ".log");
    std::string log((std::istreambuf_iterator<char>(log_file)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find(std::string("MARLINGROVE: cannot start: no display could be opened ") + c.named),
              std::string::npos)
        << log;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work_)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"data", "data_noenc"})) << "the game wrote in its folder";
}

INSTANTIATE_TEST_SUITE_P(Cases, XServerNoDisplay, ::testing::ValuesIn(no_display_cases),
                         [](const ::testing::TestParamInfo<NoDisplayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
