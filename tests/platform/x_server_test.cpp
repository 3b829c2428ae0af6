// The game itself on a real X server with no window manager (Xvfb, 1280 x 800):
// what the player sees is read back from the server, not from the renderer,
// and the window is closed as a window manager closes it. A bare server keeps
// the window at the size it was made (640 x 480) when the game asks for full
// screen, which is where the window's surface and the picture's place must
// still agree. The kit itself, in this process, is switched there from a
// window to full screen. Each case leaves its screenshot (BMP), and the game's
// output where it runs the game, in the build's test-output/x-server/ folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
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
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '_';
        std::string log = output_folder() + "/xvfb_" + test + ".log";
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
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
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
        if (display_) XCloseDisplay(display_);
        display_ = nullptr;
        if (server_ > 0) end_child(server_, SIGTERM);
        server_ = 0;
        if (!work_.empty()) remove_folder(work_);
    }

    bool server_has_opengl()
    {
        int opcode, event, error;
        return XQueryExtension(display_, "GLX", &opcode, &event, &error);
    }

    // Starts the game as a player would, in the work folder, on this server.
    void start_game(const std::string& name, bool opengl)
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
            execl(MG_GAME_PATH, MG_GAME_PATH, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The first window the game maps (0 when none within the limit); the
    // windows it makes on the way are kept with the size each was made at.
    Window wait_for_mapped_window(int limit_ms)
    {
        auto start = Clock::now();
        while (milliseconds_since(start) < limit_ms) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                if (e.type == CreateNotify && e.xcreatewindow.parent == root_)
                    made_.push_back({e.xcreatewindow.window, e.xcreatewindow.width, e.xcreatewindow.height});
                if (e.type == MapNotify && e.xmap.event == root_) return e.xmap.window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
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

    bool window_geometry(Window w, XWindowAttributes* out) { return XGetWindowAttributes(display_, w, out) != 0; }

    // The pixels the server shows in a rectangle of the screen.
    Pixels read_screen(int x, int y, int width, int height)
    {
        Pixels p;
        XImage* image = XGetImage(display_, root_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                  AllPlanes, ZPixmap);
        if (!image) return p;
        p.width = width;
        p.height = height;
        p.rgb.resize(static_cast<size_t>(width) * height * 3);
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i) {
                unsigned long pixel = XGetPixel(image, i, j);
                uint8_t* d = &p.rgb[(static_cast<size_t>(j) * width + i) * 3];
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
    // Milliseconds until the window is destroyed, -1 past the limit.
    int wait_for_destroy(Window w, int limit_ms) { return wait_for_window_event(w, DestroyNotify, limit_ms); }

    int wait_for_window_event(Window w, int type, int limit_ms)
    {
        auto start = Clock::now();
        while (milliseconds_since(start) <= limit_ms) {
            while (XPending(display_)) {
                XEvent e;
                XNextEvent(display_, &e);
                // reported on the root: the window concerned is not the event's window
                if (e.type == MapNotify && e.xmap.window == w && type == MapNotify) return milliseconds_since(start);
                if (e.type == DestroyNotify && e.xdestroywindow.window == w)
                    return type == DestroyNotify ? milliseconds_since(start) : -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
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

    std::string display_name_;
    Display* display_ = nullptr;
    Window root_ = 0;
    Atom wm_protocols_ = 0, wm_delete_window_ = 0;
    pid_t server_ = 0;
    pid_t game_ = 0;
    std::string work_;
    struct Made {
        Window window;
        int width, height;
    };
    std::vector<Made> made_;
};

// A fresh install's title, full screen and in a window, on the software path
// and through OpenGL. The 448 x 252 title picture (its backdrop reaches every
// edge) is fitted to the window the server really has, keeping its aspect;
// worked out by hand:
//   full screen: the bare server keeps the 640 x 480 window the game made;
//     640 / 448 = 1.43 < 480 / 252, so the width rules: 640 x 360, and
//     (480 - 360) / 2 = 60 rows of black above and below.
//   window "10" (896 x 504): twice 448 x 252, the whole window, no bands.
// The menu's first entry, "TUTORIAL" in white on the dark menu panel, takes
// the picture's x 48-112, y 140-150 (eight glyphs 8 apart from x 52, centred
// on y 145): 10/7 of that from (0, 60) full screen, twice that in the window.
struct TitleCase {
    const char* name;
    bool opengl;
    const char* screen_option;   // game/Option/screen.dat, nullptr for none (a fresh install: full screen)
    int window_w, window_h;
    int x, y, w, h;              // the picture's place in the window
    int entry_x1, entry_y1, entry_x2, entry_y2;   // the first menu entry's place in the window
};

const TitleCase title_cases[] = {
    {"software_full_screen", false, nullptr, 640, 480, 0, 60, 640, 360, 68, 260, 160, 274},
    {"software_window", false, "10\n", 896, 504, 0, 0, 896, 504, 96, 280, 224, 300},
    {"opengl_full_screen", true, nullptr, 640, 480, 0, 60, 640, 360, 68, 260, 160, 274},
    {"opengl_window", true, "10\n", 896, 504, 0, 0, 896, 504, 96, 280, 224, 300},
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

class XServerTitle : public XServer, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(XServerTitle, TheWholePictureShowsCentredAndTheWindowCloses)
{
    const TitleCase& c = GetParam();
    if (c.opengl && !server_has_opengl()) GTEST_SKIP() << "the X server offers no OpenGL";
    if (c.screen_option) {
        std::filesystem::create_directories(work_ + "/Option");
        std::ofstream(work_ + "/Option/screen.dat") << c.screen_option;
    }
    start_game(c.name, c.opengl);
    Window window = wait_for_mapped_window(30000);
    ASSERT_NE(window, 0u) << "the game mapped no window";
    EXPECT_EQ(windows_made_like(window), 1) << "the game made its window more than once";
    XWindowAttributes at;
    ASSERT_TRUE(window_geometry(window, &at));

    // The logo, then the title fading in under a white flash: the wait ends
    // once the menu's first entry shows where it belongs. A picture in the
    // wrong place never shows it there, so the wait runs to its limit and the
    // checks below say where the picture was.
    Pixels shown;
    bool entry_seen = false;
    auto start = Clock::now();
    while (!entry_seen && milliseconds_since(start) < 40000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_TRUE(window_geometry(window, &at)) << "the window went away";
        shown = read_screen(at.x, at.y, at.width, at.height);
        entry_seen = shows_menu_entry(shown, c.entry_x1, c.entry_y1, c.entry_x2, c.entry_y2);
    }
    write_bmp(output_folder() + "/" + c.name + ".bmp", read_screen(0, 0, 1280, 800));
    Box box = non_black_box(shown);

    EXPECT_EQ(at.width, c.window_w);
    EXPECT_EQ(at.height, c.window_h);
    EXPECT_TRUE(entry_seen) << "no menu entry where the title's first one belongs; the picture was " << describe(box)
                            << " in the window";
    // the whole picture and only it, give or take the edge that smooth scaling darkens
    EXPECT_NEAR(box.x1, c.x, 1) << describe(box);
    EXPECT_NEAR(box.y1, c.y, 1) << describe(box);
    EXPECT_NEAR(box.x2, c.x + c.w, 1) << describe(box);
    EXPECT_NEAR(box.y2, c.y + c.h, 1) << describe(box);

    // The player sees the game end when its window goes; the process may
    // take longer to finish on a loaded machine (or under a leak checker).
    XSync(display_, True);
    send_close(window);
    int gone_ms = wait_for_destroy(window, 1000);
    EXPECT_GE(gone_ms, 0) << "the window was still there a second after the close request";
    int status = wait_for_exit(game_, 20000);
    EXPECT_EQ(status, 0) << "-2: still running";
    if (status != -2) game_ = 0;
}

INSTANTIATE_TEST_SUITE_P(Cases, XServerTitle, ::testing::ValuesIn(title_cases),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

// The kit in this process on the server, switched from a window to full
// screen as CONFIG > DISPLAY does (the window mode, then the screen mode
// again). The bare server keeps the 896 x 504 window; the screen mode is
// 896 x 504 too, so the whole back buffer shows in the whole window, no bands
// and no scaling: the 448 x 252 screen, drawn at twice its size with green
// 8 x 8 corners, fills it, its corners green and its middle orange.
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

    // Draws the screen over the back buffer and shows it.
    void show_frame(int screen)
    {
        ASSERT_EQ(gfx_set_draw_target(-2), 0);
        ASSERT_EQ(gfx_clear_screen(), 0);
        ASSERT_EQ(gfx_draw_graphic_stretched(0, 0, 896, 504, screen, 1), 0);
        ASSERT_EQ(gfx_present(), 0);
    }

    // What is wrong with the window's picture, empty when it is whole.
    std::string check_picture(Window window, Pixels* shown)
    {
        XWindowAttributes at;
        if (!window_geometry(window, &at)) return "the window went away";
        if (at.width != 896 || at.height != 504)
            return "the window is " + std::to_string(at.width) + " x " + std::to_string(at.height);
        *shown = read_screen(at.x, at.y, at.width, at.height);
        long long black = 0;
        for (int y = 0; y < shown->height; ++y)
            for (int x = 0; x < shown->width; ++x) black += shown->black(x, y);
        if (black > 0) return std::to_string(black) + " black pixels in the window";
        for (int k = 0; k < 4; ++k) {
            int x = k % 2 ? 895 : 0, y = k / 2 ? 503 : 0;
            const uint8_t* c = shown->at(x, y);
            if (c[0] != 0 || c[1] != 255 || c[2] != 0) return "corner " + std::to_string(x) + "," + std::to_string(y) + " is not green";
        }
        const uint8_t* mid = shown->at(448, 252);
        if (mid[0] != 200 || mid[1] != 100 || mid[2] != 50) return "the middle is not the screen's colour";
        return "";
    }

    // Frames go on until the server shows the whole picture (the window
    // system answers in its own time), at most ten seconds.
    std::string show_until_whole(Window window, int screen, const std::string& name)
    {
        std::string wrong = "no frame";
        Pixels shown;
        auto start = Clock::now();
        while (milliseconds_since(start) < 10000) {
            for (int frame = 0; frame < 3; ++frame) {
                show_frame(screen);
                std::this_thread::sleep_for(std::chrono::milliseconds(17));
            }
            wrong = check_picture(window, &shown);
            if (wrong.empty()) break;
        }
        write_bmp(output_folder() + "/" + name + ".bmp", read_screen(0, 0, 1280, 800));
        return wrong;
    }
};

TEST_P(XServerKit, AWindowSwitchedToFullScreenStillShowsTheWholePicture)
{
    bool opengl = GetParam();
    if (opengl && !server_has_opengl()) GTEST_SKIP() << "the X server offers no OpenGL";
#if defined(__SANITIZE_ADDRESS__)
    // the leak check at this process's end could not tell the OpenGL driver's
    // unnamed allocations from the kit's; the game's own cases cover the path
    if (opengl) GTEST_SKIP() << "the OpenGL driver in this process would fail the leak check";
#endif
    std::string name = opengl ? "kit_opengl" : "kit_software";
    sys_shutdown();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", display_name_.c_str(), 1);
    if (opengl)
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    test_use_raster(1);
    sys_set_window_mode(1);
    sys_set_window_resizable(1, 1);
    ASSERT_EQ(sys_init(), 0);
    ASSERT_EQ(gfx_set_screen_mode(896, 504, 32, 60), 0);
    int screen = gfx_create_screen(448, 252, 0);
    ASSERT_GT(screen, 0);
    ASSERT_EQ(gfx_set_draw_target(screen), 0);
    ASSERT_EQ(gfx_draw_box(0, 0, 448, 252, gfx_make_color(200, 100, 50), 1), 0);
    for (int cx : {0, 440})
        for (int cy : {0, 244}) ASSERT_EQ(gfx_draw_box(cx, cy, cx + 8, cy + 8, gfx_make_color(0, 255, 0), 1), 0);

    show_frame(screen);
    Window window = wait_for_mapped_window(10000);
    ASSERT_NE(window, 0u) << "the kit mapped no window";
    std::string wrong = show_until_whole(window, screen, name + "_window");
    EXPECT_EQ(wrong, "") << "in the window";

    sys_set_window_mode(0);
    ASSERT_EQ(gfx_set_screen_mode(896, 504, 32, 60), 0);
    wrong = show_until_whole(window, screen, name + "_full_screen");
    EXPECT_EQ(wrong, "") << "after the switch to full screen";
}

INSTANTIATE_TEST_SUITE_P(Paths, XServerKit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "opengl" : "software");
                         });

// A script that finds the game's window while it is being made and closes
// it at once: the request goes to the first window that says it takes one,
// as soon as it says so, before the game has loaded anything. The game must
// end at its first frame, not go on to its logo and title in another window:
// the window shown (if it is shown at all) goes within a second. Three starts,
// since the moment the request lands varies.
TEST_F(XServer, ACloseSentToTheWindowWhileItIsBeingMadeEndsTheGame)
{
    for (int start_number = 0; start_number < 3; ++start_number) {
        SCOPED_TRACE("start " + std::to_string(start_number + 1));
        start_game("close_at_start_" + std::to_string(start_number + 1), false);
        Window target = 0;
        auto start = Clock::now();
        while (target == 0 && milliseconds_since(start) < 20000) {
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
        int mapped_ms = wait_for_map(target, 30000);
        if (mapped_ms >= 0) {
            int gone_ms = wait_for_destroy(target, 1000);
            EXPECT_GE(gone_ms, 0) << "the game showed its window and went on after the close request";
        } else {
            EXPECT_EQ(mapped_ms, -2) << "the window was neither shown nor closed";
        }
        int status = wait_for_exit(game_, 20000);
        EXPECT_EQ(status, 0) << "-2: still running";
        if (status == -2) end_child(game_, SIGKILL);
        game_ = 0;
        // what this start left in the queue is no part of the next one
        XSync(display_, True);
    }
}

}  // namespace
