// A private X server (Xvfb, 1280 x 800) for the game's cases, bare or under
// openbox, with what they need to look at it: the game started on it as a
// player would, the window it maps found and read back from the server (not
// from the renderer), closed as a window manager closes it, and the game's
// folder watched. Each case leaves its screenshot (BMP), and the game's
// output where it runs the game, in the build's test-output/x-server/
// folder. The only test code that links X, with the cases that include it.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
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
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/bmp_file.h"
#include "support/build_paths.h"
#include "support/file_bytes.h"
#include "support/generated_data.h"
#include "support/helper_start.h"
#include "support/process_work.h"
#include "support/temp_folder.h"
#include "support/tool_run.h"

// Xlib's macros (None, Bool, Status) clash with little once every other header is in.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x_server {

using Clock = std::chrono::steady_clock;

// The private server's one screen.
constexpr int screen_width = 1280, screen_height = 800;

// Every wait here ends as soon as what it waits for can no longer come (the
// game, or the server, has ended), or at a limit (support/wait_limits.h)
// counted in the work and readiness of the game's first thread (or of the
// kit's, in this process), the server and a window manager: how far they
// have come, whatever the machine's cores and however busy it is with other
// work. So a fault in the window code that leaves the game running (a
// window never mapped, a picture out of place) costs a case seconds of work,
// not minutes, on a quiet machine, and a busy machine stretches a wait
// without ending it. The server and a window manager are waited for as they
// start by wait_for_helper_start (support/helper_start.h).

inline int milliseconds_since(Clock::time_point start)
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

inline std::string output_folder()
{
    std::string folder = std::string(test_output_folder()) + "/x-server";
    std::filesystem::create_directories(folder);
    return folder;
}

// In a child the test forked (the server, the window manager, the game): it
// ends when the test program does, so a test that crashes or is ended from
// outside leaves no server or game running on.
inline void end_with_the_test() { prctl(PR_SET_PDEATHSIG, SIGKILL); }

// A window closed or gone while the test looks at it is an answer, not a failure.
inline int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// Ends a child the test started and collects it; its exit status, -1 when it was killed.
inline int end_child(pid_t pid, int signal_number)
{
    if (pid <= 0) return -1;
    kill(pid, signal_number);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

inline Box non_black_box(const Pixels& p)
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

inline std::string describe(const Box& b)
{
    return std::to_string(b.x2 - b.x1) + " x " + std::to_string(b.y2 - b.y1) + " at (" + std::to_string(b.x1) +
           ", " + std::to_string(b.y1) + ")";
}

// The screen as read back, kept as a picture for a person to look at.
inline void write_bmp(const std::string& path, const Pixels& p)
{
    std::vector<uint32_t> argb;
    argb.reserve(static_cast<size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* c = p.at(x, y);
            argb.push_back(0xFF000000u | static_cast<uint32_t>(c[0]) << 16 | static_cast<uint32_t>(c[1]) << 8 | c[2]);
        }
    ::write_bmp(path, p.width, p.height, argb);
}

// What the game started as `name` printed, but for the list of suppressions
// a sanitized game's leak check adds as it ends.
inline std::string game_log(const std::string& name)
{
    std::string log = read_file_bytes(output_folder() + "/" + name + ".log");
    size_t sanitizer_summary = log.find("\n-----");
    if (sanitizer_summary != std::string::npos && log.find("Suppressions used:", sanitizer_summary) != std::string::npos)
        log.erase(sanitizer_summary + 1);
    return log;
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
            end_with_the_test();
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
        // Xvfb names its display once it has one: seconds of its own work
        // (and its keyboard compiler's), many more on the clock on a busy machine
        std::string number;
        HelperStart start = wait_for_helper_start(server_, "Xvfb", [&](std::string*) {
            pollfd waiting = {number_pipe[0], POLLIN, 0};
            char c[16];
            ssize_t n = 0;
            while (poll(&waiting, 1, 0) == 1 && (n = read(number_pipe[0], c, sizeof c)) > 0)
                number.append(c, static_cast<size_t>(n));
            return number.find('\n') != std::string::npos;
        });
        // the pipe stays open while Xvfb may still write to it (a server whose
        // write fails goes on without telling anyone its display)
        if (start.outcome != HelperStart::ready && start.outcome != HelperStart::ended) {
            end_child(server_, SIGKILL);
            server_ = 0;
        }
        close(number_pipe[0]);
        ASSERT_TRUE(start.outcome == HelperStart::ready)
            << "Xvfb named no display: " << start_report(start) << "; see " << log;
        std::cout << "Xvfb named its display: " << start_report(start) << "\n";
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

        work_folder_.emplace(TempWorkFolder::no_cd);
        work_ = work_folder_->path();
        const std::string& data = generated_data_folder();
        std::filesystem::create_directory_symlink(data + "/data", work_ + "/data");
        std::filesystem::create_directory_symlink(data + "/data_noenc", work_ + "/data_noenc");
    }

    void TearDown() override
    {
        if (game_ > 0) end_child(game_, SIGKILL);
        game_ = 0;
        game_status_ = -2;
        if (window_manager_ > 0) end_child(window_manager_, SIGTERM);
        window_manager_ = 0;
        // a server that has ended can take no last word (Xlib would end this process)
        if (display_ && !server_ended()) XCloseDisplay(display_);
        display_ = nullptr;
        if (server_ > 0) end_child(server_, SIGTERM);
        server_ = 0;
        work_folder_.reset();
        work_.clear();
    }

    // Starts openbox, with its packaged settings, on the server: empty once
    // it manages windows (it names itself on the root window then), else why
    // it does not.
    std::string start_window_manager()
    {
        std::string log = output_folder() + "/openbox_" + test_name_ + ".log";
        std::string config = work_ + "/config";
        std::filesystem::create_directories(config);
        window_manager_ = fork();
        if (window_manager_ < 0) return "openbox could not be started";
        if (window_manager_ == 0) {
            end_with_the_test();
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
        HelperStart start = wait_for_helper_start(
            window_manager_, "openbox",
            [&](std::string* hopeless) {
                if (server_ended()) {
                    *hopeless = "the X server ended";
                    return false;
                }
                return !cardinals(root_, check, XA_WINDOW).empty();
            },
            helper_start_limits, {server_});
        if (start.outcome != HelperStart::ready) return start_report(start);
        std::cout << "openbox manages the screen: " << start_report(start) << "\n";
        return "";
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
        game_status_ = -2;
        game_ = fork();
        ASSERT_GE(game_, 0);
        if (game_ == 0) {
            end_with_the_test();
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
            execl(game_program(), game_program(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The game started by start_game has ended; its status is then in
    // game_status_ (-1: ended by a signal) and it is no longer to be ended.
    bool game_ended()
    {
        if (game_ > 0) {
            int status = 0;
            if (waitpid(game_, &status, WNOHANG) != game_) return false;
            game_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            game_ = 0;
        }
        return game_status_ != -2;
    }

    // The X server has ended: nothing more can come from it (and a call to it
    // would end this process).
    bool server_ended()
    {
        int status = 0;
        if (server_ > 0 && waitpid(server_, &status, WNOHANG) == server_) server_ = 0;
        return server_ == 0;
    }

    // Why a wait on the game or the server can no longer end in what it
    // waits for; empty while the server, and the game if one was started,
    // run.
    std::string what_ended()
    {
        if (server_ended()) return "the X server ended";
        if (game_ended()) return "the game ended with status " + std::to_string(game_status_);
        return "";
    }

    // A wait begun now, with its limits, over the processes that do what a
    // case waits for: the game (this process, the kit's, when no game was
    // started), the server and a window manager.
    WorkWatch begin_wait(const WaitLimits& limits)
    {
        std::vector<Watched> watched;
        if (game_ > 0)
            watched.push_back({game_, Watched::first_thread});
        else if (game_status_ == -2)
            watched.push_back({getpid(), Watched::first_thread});
        if (server_ > 0) watched.push_back({server_});
        if (window_manager_ > 0) watched.push_back({window_manager_});
        return WorkWatch(watched, limits);
    }
    bool lasts(WorkWatch& w) { return w.over().empty(); }
    // What a wait took, and the limit it reached, if any.
    std::string spent(WorkWatch& w) { return w.spent() + (w.over().empty() ? "" : " (it " + w.over() + ")"); }

    // Once the game has ended, what the server made of its end (its windows
    // unmapped and destroyed) and of its last requests may still be on its
    // way. It has all come once the server, woken by the game's end, is
    // found neither working nor ready to work (it has read all the game
    // sent) and a round trip has brought what it sent before.
    bool ended_game_settled()
    {
        if (read_work({{server_}}).ready) return false;
        XSync(display_, False);
        return true;
    }

    // The game's exit status once it ends within `limits`; -1 when it ends
    // by a signal, -2 when it is still running.
    int wait_for_game_exit(const WaitLimits& limits)
    {
        WorkWatch waiting = begin_wait(limits);
        wait_until(waiting, [this] { return game_ended(); }, 10);
        return game_ended() ? game_status_ : -2;
    }

    // The first window named after the game to be shown (0 when none within
    // the limits of `waiting`, or once the game or the server has ended:
    // `what_ended` says which); the windows made on the way are kept with the
    // size each was made at. Under a window manager the game's window is
    // shown inside a frame of the manager's, which is mapped on the root in
    // its stead.
    Window wait_for_mapped_window(WorkWatch& waiting)
    {
        while (lasts(waiting)) {
            if (server_ended()) return 0;
            bool settled = game_ended() && ended_game_settled();
            if (Window shown = mapped_window()) return shown;
            if (settled) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }

    // The first window named after the game shown so far, or 0; never waits.
    Window mapped_window()
    {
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
            if (XGetWindowAttributes(display_, m.window, &at) && at.map_state == IsViewable && names_the_game(m.window))
                return m.window;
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

    // Milliseconds until the window is mapped (-1 past the limits, or when
    // the game or the server ended first), or -2 when it is destroyed first.
    int wait_for_map(Window w, const WaitLimits& limits) { return wait_for_window_event(w, MapNotify, limits); }
    // Milliseconds until the window leaves the screen, taken off it or
    // destroyed; -1 past the limits, or when the server ended first.
    int wait_for_gone(Window w, const WaitLimits& limits) { return wait_for_window_event(w, UnmapNotify, limits); }

    int wait_for_window_event(Window w, int type, const WaitLimits& limits)
    {
        WorkWatch waiting = begin_wait(limits);
        while (lasts(waiting)) {
            if (server_ended()) return -1;
            // an ended game's windows go: the server's word of it may be on its way
            bool settled = game_ended() && ended_game_settled();
            if (window_event_seen(w, type)) return waiting.clock_ms();
            if (gone_) return type == UnmapNotify ? waiting.clock_ms() : -2;
            if (settled) return -1;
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
    int game_status_ = -2;   // see game_ended
    std::optional<TempWorkFolder> work_folder_;
    std::string work_;   // its path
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

}  // namespace x_server
