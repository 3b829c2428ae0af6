// The game itself on the X server: a fresh install's title full screen and
// in a window, bare and under openbox; the close, while the window is being
// made and on the title; and a start with no display. Nothing on a bare
// server acts on the game's full-screen request, so the kit puts the window
// over the display itself; under openbox the window manager does, and frames
// a window.
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "x_server.h"

namespace {

using namespace x_server;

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
        ASSERT_EQ(start_window_manager(), "") << "openbox did not start; see its log in " << output_folder();
    }
    if (c.screen_option) {
        std::filesystem::create_directories(work_ + "/Option");
        std::ofstream(work_ + "/Option/screen.dat") << c.screen_option;
    }
    start_game(c.name, c.opengl, {{"SDL_FRAMEBUFFER_ACCELERATION", c.framebuffer_acceleration}});
    WorkWatch to_window = begin_wait(window_limits);
    Window window = wait_for_mapped_window(to_window);
    ASSERT_NE(window, 0u) << "the game mapped no window in " << spent(to_window) << "; " << what_ended();
    std::string mapped_after = spent(to_window);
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
    WorkWatch to_menu = begin_wait(title_limits);
    while (!entry_seen && lasts(to_menu)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(what_ended(), "") << "before the title's menu showed";
        ASSERT_TRUE(window_place(window, &at)) << "the window went away";
        e = expected_under_manager(c, window);
        shown = read_screen(at.x, at.y, at.width, at.height);
        entry_seen = shows_menu_entry(shown, e.entry_x1, e.entry_y1, e.entry_x2, e.entry_y2);
    }
    std::cout << "the window was mapped " << mapped_after << " after the start, the menu showed " << spent(to_menu)
              << " later\n";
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
    WorkWatch after_close = begin_wait(close_limits);
    send_close(window);
    int gone_ms = -1, written_ms = -1, status = -2;
    // once the game has ended and the server has settled, all is here that will come
    bool settled = false;
    bool shown_while_written = false;
    while ((gone_ms < 0 || (written_ms < 0 && status == -2)) && lasts(after_close)) {
        if (status != -2) settled = ended_game_settled();
        if (written_ms < 0 && folder.written()) {
            written_ms = milliseconds_since(close_sent);
            shown_while_written = on_screen(window);
        }
        if (gone_ms < 0 && (window_event_seen(window, UnmapNotify) || gone_)) gone_ms = milliseconds_since(close_sent);
        if (status == -2 && game_ended()) status = game_status_;
        ASSERT_FALSE(server_ended()) << "the X server ended";
        if (settled) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (status == -2) status = wait_for_game_exit(exit_limits);
    int ended_ms = milliseconds_since(close_sent);
    std::cout << "after the close: the window went at " << gone_ms << " ms, the first option was written at "
              << written_ms << " ms, the game ended by " << ended_ms << " ms\n";
    EXPECT_GE(gone_ms, 0) << "the window was still there " << spent(after_close) << " after the close request";
    EXPECT_GE(written_ms, 0) << "the options were not written";
    EXPECT_FALSE(shown_while_written) << "the options were written while the window still stood";
    EXPECT_EQ(status, 0) << "-2: still running";
}

INSTANTIATE_TEST_SUITE_P(Cases, XServerTitle, ::testing::ValuesIn(title_cases),
                         [](const ::testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.name); });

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
        WorkWatch to_window = begin_wait(window_limits);
        while (target == 0 && lasts(to_window)) {
            ASSERT_EQ(what_ended(), "") << "before the game made a window that takes close requests";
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
        int mapped_ms = wait_for_map(target, window_limits);
        if (mapped_ms >= 0) {
            int gone_ms = wait_for_gone(target, close_limits);
            EXPECT_GE(gone_ms, 0) << "the game showed its window and went on after the close request";
        } else {
            EXPECT_EQ(mapped_ms, -2) << "the window was neither shown nor closed";
        }
        int status = wait_for_game_exit(exit_limits);
        EXPECT_EQ(status, 0) << "-2: still running";
        if (status == -2) end_child(game_, SIGKILL);
        game_ = 0;
        // what this start left in the queue is no part of the next one
        XSync(display_, True);
    }
}

// A machine with no sound device: the game plays on, silent, and says so
// once, in a line of its own, with no line of the sound library's before or
// after it. ALSA is asked for a card no machine has, so its device fails to
// open wherever the case runs (and no player's sound settings take part).
TEST_F(XServer, WithoutASoundDeviceTheGameSaysOnceThatItPlaysSilent)
{
    start_game("no_sound_device", false,
               {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CARD", "marlingrove_no_such_card"}, {"HOME", work_.c_str()}});
    WorkWatch to_window = begin_wait(window_limits);
    Window window = wait_for_mapped_window(to_window);
    ASSERT_NE(window, 0u) << "the game mapped no window in " << spent(to_window) << "; " << what_ended();
    // the common sounds are loaded before the first frame: the device was tried
    send_close(window);
    int status = wait_for_game_exit(exit_limits);
    EXPECT_EQ(status, 0) << "-2: still running";
    EXPECT_EQ(game_log("no_sound_device"), "MARLINGROVE: no sound device could be opened: the game plays silent\n");
}

// A player's shell with no display: DISPLAY unset, empty, or naming a
// display that is not there while the real server runs under another
// number; or a Wayland display named by a bare name with no XDG_RUNTIME_DIR
// to find it in. The game says it cannot start and names the display as it
// was given, its line first and alone (no library's complaint before it: the
// shell has no XDG_RUNTIME_DIR either, which the Wayland library reports on
// its own when it is tried), ends with a failure at once, and writes nothing
// in its folder: no option, no save.
struct NoDisplayCase {
    const char* name;
    const char* display;           // nullptr: unset
    const char* wayland_display;   // nullptr: unset
    const char* named;             // how the message names them
};

const NoDisplayCase no_display_cases[] = {
    {"unset", nullptr, nullptr, "(DISPLAY is not set)"},
    {"empty", "", nullptr, "(DISPLAY is empty)"},
    {"absent", ":99999", nullptr, "(DISPLAY=:99999)"},
    {"wayland_without_runtime_folder", nullptr, "wayland-0", "(WAYLAND_DISPLAY=wayland-0, XDG_RUNTIME_DIR is not set)"},
    {"absent_and_wayland_without_runtime_folder", ":99999", "wayland-0",
     "(DISPLAY=:99999, WAYLAND_DISPLAY=wayland-0, XDG_RUNTIME_DIR is not set)"},
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

class XServerNoDisplay : public XServer, public ::testing::WithParamInterface<NoDisplayCase> {};

TEST_P(XServerNoDisplay, TheGameSaysSoAndEndsAtOnceWritingNothing)
{
    const NoDisplayCase& c = GetParam();
    if (c.display && *c.display && std::filesystem::exists(std::string("/tmp/.X11-unix/X") + (c.display + 1)))
        GTEST_SKIP() << "a server runs on " << c.display;
    std::string name = std::string("no_display_") + c.name;
    auto start = Clock::now();
    start_game(name, false,
               {{"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland_display}, {"XDG_RUNTIME_DIR", nullptr}});
    int status = wait_for_game_exit(failed_start_limits);
    int took_ms = milliseconds_since(start);
    EXPECT_GT(status, 0) << "-2: still running, -1: ended by a signal";
    std::cout << "the game ended after " << took_ms << " ms with status " << status << "\n";

    EXPECT_EQ(game_log(name), std::string("MARLINGROVE: cannot start: no display could be opened ") + c.named + "\n");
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
