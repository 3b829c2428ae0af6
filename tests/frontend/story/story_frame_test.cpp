// A conversation's page as drawn, from a story file of the test's own: the
// background, each speaker's portrait and face, the text frame, the balloon
// over the one who talks, the name and the lines in the header's sizes and
// places, then the black cover and the key hint.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "frontend/screens.h"
#include "frontend/story/story_file.h"
#include "support/drawn_requests.h"
#include "support/front_end_fixture.h"

namespace {

// "[*]" in a wanted line stands for any piece rectangle.
bool line_matches(const std::string& want, const std::string& got)
{
    size_t star = want.find("[*]");
    if (star == std::string::npos) return want == got;
    std::string before = want.substr(0, star + 1), after = want.substr(star + 2);
    return got.size() >= before.size() + after.size() && got.compare(0, before.size(), before) == 0 &&
           got.compare(got.size() - after.size(), after.size(), after) == 0;
}

std::vector<std::string> page_content(const std::vector<std::string>& frame)
{
    std::vector<std::string> kept;
    bool cleared = false;
    for (const std::string& l : frame) {
        bool drawing = l.rfind("blend ", 0) == 0 || l.rfind("turn ", 0) == 0 || l.rfind("draw ", 0) == 0 ||
                       l.rfind("box ", 0) == 0 || l.rfind("text ", 0) == 0 || l.rfind("font size ", 0) == 0;
        if (!drawing) continue;
        if (!cleared && l.rfind("box ", 0) == 0) {
            cleared = true;
            continue;
        }
        kept.push_back(l);
    }
    return kept;
}

std::string turned(const std::string& picture, const std::string& piece, int x, int y, int mirror)
{
    return "turn " + picture + "[" + piece + "] at " + std::to_string(x) + "," + std::to_string(y) +
           " scale 1 angle 0 transparent 1 mirror " + std::to_string(mirror) + ",0";
}

std::string face_piece(int expression)
{
    return std::to_string(expression % 4 * 96) + "," + std::to_string(expression / 4 * 96) + ",96,96";
}

std::string text(int x, int y, const char* words)
{
    return "text " + std::to_string(x) + "," + std::to_string(y) + " colour 000000 edge 000000 \"" + words + "\"";
}

}  // namespace

// Header: name font 12, text font 14, three lines a page 18 apart, the name
// at (40, 20). Page 1 on background 3: portrait 2 mirrored at 21 % (x 94)
// talking, expression 5; portrait 7 at 80 % (x 358), expression 14. Page 2:
// portrait 7 at 20 % (x 89) talking unmirrored, portrait 2 at 50 % (224).
// The balloon stands at the talker's target x but never left of 94: piece 0
// for a mirrored talker, piece 1 otherwise, at y 163. On page 2 (read at
// frame 610) the portraits slide 8 a frame from where page 1 left them.
TEST_F(FrontEnd, AStoryPageDrawsItsSpeakersBalloonNameAndLines)
{
    namespace fs = std::filesystem;
    const std::string& data = generated_data_folder();
    fs::remove(folder.path() + "/data");
    fs::create_directory(folder.path() + "/data");
    for (const auto& entry : fs::directory_iterator(data + "/data"))
        if (entry.path().filename() != "txt_en")
            fs::create_directory_symlink(entry.path(), folder.path() + "/data/" + entry.path().filename().string());
    fs::copy(data + "/data/txt_en", folder.path() + "/data/txt_en", fs::copy_options::recursive);
    const std::string story = "12 14 3 18 40 20\n#\n"
                              "3 2\n21 80\n2 7\n1 0\n5 14\n0 ALPHA\none\ntwo\nthree\n#\n"
                              "3 2\n20 50\n7 2\n0 1\n0 15\n0 BETA\nfour\nfive\nsix\n#\n"
                              "99 0\n";
    std::string crlf;
    for (char ch : story) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::ofstream(folder.path() + "/data/txt_en/kaiwa/demo11.txt", std::ios::binary) << crlf;
    open_program();
    language_index = 0;
    story_enabled = 1;
    stage_id = 1;
    read_story_head_positions();
    const int hx2 = story_portraits[2].head_x, hy2 = story_portraits[2].head_y;
    const int hx7 = story_portraits[7].head_x, hy7 = story_portraits[7].head_y;

    std::vector<std::string> page_one, page_two;
    DrawnLinesRecord record;
    hands().extra = [&](int, unsigned char* keys, int*) {
        // asked as frame f is presented: a key set now is read on frame f + 1
        if (frame_counter == 20) page_one = drawn_lines().presented;
        if (frame_counter == 611) page_two = drawn_lines().presented;
        if (frame_counter == 29) keys[KEY_NUMPAD1] = 1;    // OK: on to frame 600
        if (frame_counter == 612) keys[KEY_NUMPAD2] = 1;   // CANCEL
    };
    use_hands({});
    ASSERT_EQ(story_scene(1), 1);

    const std::vector<std::string> hint = text_requests(280, 242, "OK:NEXT CANCEL:SKIP", 1);
    const std::vector<std::string> cover = {"blend 1 0", "box 0,0 448,252 colour 000000 filled 1", "blend 0 0"};
    struct Look {
        const char* name;
        const std::vector<std::string>* frame;
        std::vector<std::string> want;
    };
    const Look looks[] = {
        {"page 1 at frame 20",
         &page_one,
         {"draw data/story/bg03.bmp[*] at 0,0 transparent 1", turned("data/story/ch02.png", "*", 94, 193, 1),
          turned("data/story/ch02e.bmp", face_piece(5), 94 - hx2, 193 + hy2, 1),
          turned("data/story/ch07.bmp", "*", 358, 193, 0),
          turned("data/story/ch07e.bmp", face_piece(14), 358 + hx7, 193 + hy7, 0),
          "draw data/story/waku.bmp[*] at 0,0 transparent 1", turned("data/story/fukidashi.bmp", "0,0,64,64", 94, 163, 0),
          "font size 12", text(40, 20, " ALPHA"), "font size 14", text(45, 200, "one"), text(45, 218, "two"),
          text(45, 236, "three")}},
        {"page 2 at frame 611",
         &page_two,
         {"draw data/story/bg03.bmp[*] at 0,0 transparent 1", turned("data/story/ch07.bmp", "*", 342, 193, 0),
          turned("data/story/ch07e.bmp", face_piece(0), 342 + hx7, 193 + hy7, 0),
          turned("data/story/ch02.png", "*", 110, 193, 1),
          turned("data/story/ch02e.bmp", face_piece(15), 110 - hx2, 193 + hy2, 1),
          "draw data/story/waku.bmp[*] at 0,0 transparent 1", turned("data/story/fukidashi.bmp", "64,0,64,64", 94, 163, 0),
          "font size 12", text(40, 20, " BETA"), "font size 14", text(45, 200, "four"), text(45, 218, "five"),
          text(45, 236, "six")}},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.name);
        std::vector<std::string> want = l.want;
        want.insert(want.end(), cover.begin(), cover.end());
        for (const std::string& h : hint)
            if (h.rfind("blend ", 0) == 0 || h.rfind("turn ", 0) == 0 || h.rfind("draw ", 0) == 0) want.push_back(h);
        std::vector<std::string> got = page_content(*l.frame);
        ASSERT_EQ(got.size(), want.size()) << ::testing::PrintToString(got);
        for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(line_matches(want[i], got[i])) << want[i] << "\n" << got[i];
    }
}
