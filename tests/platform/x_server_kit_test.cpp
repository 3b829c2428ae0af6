// The kit itself, in this process, on the X server: switched between a
// window and full screen as CONFIG > DISPLAY does, and its window hidden as
// the program ends.
#include <iostream>
#include <optional>
#include <string>

#include "platform/kit_gfx.h"
#include "platform/kit_sys.h"
#include "platform/testing/test_hooks.h"
#include "support/headless.h"
#include "x_server.h"

namespace {

using namespace x_server;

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
    // Its frames go on until then, as the game's do: a window manager busy
    // starting may drop the request to map it, which the kit makes again
    // every 60 frames.
    void start_kit(int windowed, Window* window, int* screen)
    {
        start_kit_unshown(windowed, screen);
        if (IsSkipped() || HasFatalFailure()) return;
        WorkWatch to_window = begin_wait(kit_frames_limits);
        for (*window = 0; !*window && lasts(to_window) && !server_ended();) {
            show_frame(*screen);
            if (HasFatalFailure()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
            *window = mapped_window();
        }
        ASSERT_NE(*window, 0u) << "the kit mapped no window in " << spent(to_window) << "; " << what_ended();
    }

    // The kit started with its screen drawn, before its first frame.
    void start_kit_unshown(int windowed, int* screen)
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
    }

    // A frame as the game makes one: the window's messages taken first (the
    // window system's word of a new size reaches the kit only through them),
    // then the screen drawn over the back buffer and shown.
    void show_frame(int screen)
    {
        sys_process_messages();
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
    // system answers in its own time, slowly on a busy machine).
    std::string show_until_whole(Window window, int screen, const KitStep& step, const std::string& name)
    {
        std::string wrong = "no frame";
        Pixels shown;
        WorkWatch waiting = begin_wait(kit_frames_limits);
        while (lasts(waiting)) {
            if (server_ended()) return "the X server ended";
            for (int frame = 0; frame < 3; ++frame) {
                show_frame(screen);
                std::this_thread::sleep_for(std::chrono::milliseconds(17));
            }
            wrong = check_picture(window, step, &shown);
            if (wrong.empty()) break;
        }
        write_bmp(output_folder() + "/" + name + ".bmp", read_screen(0, 0, screen_width, screen_height));
        return wrong.empty() || lasts(waiting) ? wrong : wrong + " after " + spent(waiting);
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
    ASSERT_EQ(start_window_manager(), "") << "openbox did not start; see its log in " << output_folder();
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

// A window manager that takes the requests to map a window and holds them
// back until the test says go: then it maps what it held (late), or it stops
// managing windows with the requests unanswered (dropped), and after a drop
// reports, once the test says end, whether a window it held is still
// unmapped (mapping it then, so that a kit waiting for it can go on). It
// grants every request to move or resize a window at once. It tells the test
// when it is ready ('r') and when it holds its first map request ('m'); the
// test tells it to go ('g') and, after a drop, to end ('e'); the test's words
// ending (the test gone, or done with it) count as both. Its exit status is
// the number of map requests it held, plus 50 if it let them go on its own
// because the kit (the test's first thread) and the server reached the kit's
// frames' limits while it held them (only a kit whose frames stopped can
// keep the test from saying go), plus 100 if a dropped window was still
// unmapped at the end.
struct HoldingWindowManager {
    pid_t pid = -1;
    pid_t server = -1;
    int orders = -1;   // the test's words to it
    int events = -1;   // its words to the test

    // Empty once it is ready, else why it is not (it is then ended). The
    // server's answers on the way count as its start.
    std::string start(const std::string& display_name, bool drops, pid_t server);
    // Whether it has said `word` since the last look; never waits.
    bool said(char word)
    {
        pollfd reading = {events, POLLIN, 0};
        char c = 0;
        while (poll(&reading, 1, 0) == 1 && (reading.revents & POLLIN) && read(events, &c, 1) == 1)
            if (c == word) return true;
        return false;
    }
    // A manager that has ended (one that let go alone) takes no word: the
    // write fails rather than end the test by SIGPIPE, and its exit status
    // tells the rest.
    void tell(char word)
    {
        struct sigaction ignore = {}, previous = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous);
        [[maybe_unused]] ssize_t written = write(orders, &word, 1);
        sigaction(SIGPIPE, &previous, nullptr);
    }
    // Its exit status once it ends (-1 by a signal): the test's words end
    // here, so it ends by itself, unless it and the server reach a helper's
    // limits first; without `waited`, it is ended outright.
    int end(bool waited)
    {
        close(orders);
        int status = 0;
        WorkWatch waiting({{pid}, {server}}, helper_start_limits);
        pid_t done = 0;
        if (waited) wait_until(waiting, [&] { return (done = waitpid(pid, &status, WNOHANG)) != 0; }, 10);
        status = done == pid ? (WIFEXITED(status) ? WEXITSTATUS(status) : -1) : end_child(pid, SIGKILL);
        close(events);
        pid = -1;
        return status;
    }
};

std::string HoldingWindowManager::start(const std::string& display_name, bool drops, pid_t x_server)
{
    server = x_server;
    pid_t kit = getpid();
    int to_manager[2], from_manager[2];
    if (pipe(to_manager) != 0) return "no pipe to it";
    if (pipe(from_manager) != 0) {
        close(to_manager[0]);
        close(to_manager[1]);
        return "no pipe from it";
    }
    pid = fork();
    if (pid != 0) {
        close(to_manager[0]);
        close(from_manager[1]);
        orders = to_manager[1];
        events = from_manager[0];
        if (pid < 0) return "it could not be started";
        HelperStart start = wait_for_helper_start(
            pid, "the holding window manager",
            [this](std::string*) {
                pollfd reading = {events, POLLIN, 0};
                char c = 0;
                return poll(&reading, 1, 0) == 1 && (reading.revents & POLLIN) && read(events, &c, 1) == 1 &&
                       c == 'r';
            },
            helper_start_limits, {server});
        if (start.outcome == HelperStart::ready) {
            std::cout << "the holding window manager: " << start_report(start) << "\n";
            return "";
        }
        end(false);
        return start_report(start);
    }
    end_with_the_test();
    close(to_manager[1]);
    close(from_manager[0]);
    int from_test = to_manager[0], to_test = from_manager[1];
    Display* display = XOpenDisplay(display_name.c_str());
    if (!display) _exit(120);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask);
    XSync(display, False);
    if (write(to_test, "r", 1) != 1) _exit(121);
    // The test's word, waiting at most `wait_ms` (-1: as long as it takes); 0
    // for none, 'x' once the test has gone or is done with it.
    auto word = [from_test](int wait_ms) {
        pollfd reading = {from_test, POLLIN, 0};
        char c = 0;
        if (poll(&reading, 1, wait_ms) != 1) return '\0';
        return read(from_test, &c, 1) == 1 ? c : 'x';
    };
    std::vector<Window> held;
    // from the first request held, what the kit and the server do
    std::optional<WorkWatch> while_held;
    int released_alone = 0;
    for (;;) {
        while (XPending(display)) {
            XEvent e;
            XNextEvent(display, &e);
            if (e.type == MapRequest) {
                held.push_back(e.xmaprequest.window);
                if (held.size() == 1) {
                    while_held.emplace(std::vector<Watched>{{kit, Watched::first_thread}, {server}},
                                       kit_frames_limits);
                    if (write(to_test, "m", 1) != 1) _exit(122);
                }
            }
            if (e.type == ConfigureRequest) {
                XWindowChanges c = {e.xconfigurerequest.x, e.xconfigurerequest.y, e.xconfigurerequest.width,
                                    e.xconfigurerequest.height, e.xconfigurerequest.border_width,
                                    e.xconfigurerequest.above, e.xconfigurerequest.detail};
                XConfigureWindow(display, e.xconfigurerequest.window,
                                 static_cast<unsigned int>(e.xconfigurerequest.value_mask), &c);
            }
        }
        char c = word(5);
        if (c == 'g' || c == 'x') break;
        if (while_held && !while_held->over().empty()) {
            released_alone = 50;
            break;
        }
    }
    int unmapped_at_end = 0;
    if (drops) {
        XSelectInput(display, root, 0);
        XSync(display, False);
        // the test's end word; none comes to a manager that let go alone, the
        // test's frame being stuck on the window it holds
        for (char c = released_alone ? 'e' : word(-1); c != 'e' && c != 'x';) c = word(-1);
        for (Window w : held) {
            XWindowAttributes at;
            if (XGetWindowAttributes(display, w, &at) && at.map_state == IsUnmapped) unmapped_at_end = 100;
        }
    }
    if (!drops || unmapped_at_end)
        for (Window w : held) XMapWindow(display, w);
    XSync(display, False);
    _exit(static_cast<int>(std::min<size_t>(held.size(), 49)) + released_alone + unmapped_at_end);
}

// A window manager may hold back a request to map the window, or drop it
// (one busy starting, or ending meanwhile). The frames go on all the while, so
// the game never stops on its first frame, and the window comes on the screen
// once it is mapped: when the manager answers, or, after a drop, when the kit
// asks the server again (every 60 frames). Everything here is counted in
// frames and in the manager's words, which a busy machine does not change:
// the manager holds the request until the kit has shown 30 frames past it,
// and the window must then come within 600 frames.
TEST_P(XServerKit, AWindowManagerThatHoldsBackTheWindowStopsNoFrame)
{
    struct Held {
        const char* name;
        bool drops;
    };
    const Held rows[] = {{"answered_late", false}, {"dropped", true}};
    constexpr int frames_held_wanted = 30, frames_to_show = 600;
    for (const Held& row : rows) {
        SCOPED_TRACE(row.name);
        // the last row's window may come back under the same number: its
        // events are no word of this row's
        XSync(display_, True);
        made_.clear();
        HoldingWindowManager manager;
        ASSERT_EQ(manager.start(display_name_, row.drops, server_), "") << "the holding window manager did not start";
        int screen = 0;
        start_kit_unshown(1, &screen);
        if (IsSkipped() || HasFatalFailure()) {
            manager.end(false);
            return;
        }
        int frames = 0, frames_held = 0, frames_released = 0;
        bool request_held = false, released = false, shown_while_held = false;
        Window window = 0;
        // the frame counts end the wait; this only ends a wait whose frames stopped
        WorkWatch waiting = begin_wait(kit_frames_limits);
        while (!window && lasts(waiting) && !server_ended()) {
            show_frame(screen);
            if (HasFatalFailure()) break;
            ++frames;
            if (!request_held) {
                request_held = manager.said('m');
                if (!request_held && frames >= frames_to_show) break;
            } else if (!released) {
                if (++frames_held >= frames_held_wanted) {
                    manager.tell('g');
                    released = true;
                }
            } else if (++frames_released > frames_to_show) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(17));
            window = mapped_window();
            shown_while_held = shown_while_held || (window && !released);
        }
        if (row.drops) manager.tell('e');
        int status = manager.end(true);
        EXPECT_TRUE(request_held) << "the kit's map request never reached the window manager in " << frames
                                  << " frames";
        EXPECT_GE(frames_held, frames_held_wanted) << "the frames stopped while the map request was held";
        EXPECT_GE(status, 0) << "the window manager did not end";
        bool let_go_alone = status >= 0 && status % 100 >= 50;
        EXPECT_FALSE(let_go_alone) << "the frames stopped while the map request was held: the manager let it go "
                                      "once the kit stopped working";
        // (a window the manager let go alone was shown, or dropped, while the test's frame was stuck)
        if (!let_go_alone) {
            EXPECT_LT(status, 100) << "the kit did not ask again for a window whose request was dropped";
            EXPECT_FALSE(shown_while_held) << "the window was shown while its request was held";
        }
        ASSERT_NE(window, 0u) << "the window never came on the screen, " << frames_released
                              << " frames after the request was let go; " << spent(waiting);
        const KitStep& as_window = kit_steps[0];
        EXPECT_EQ(show_until_whole(window, screen, as_window, name_ + "_" + row.name), "");
        sys_shutdown();
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, XServerKit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "opengl" : "software");
                         });

}  // namespace
