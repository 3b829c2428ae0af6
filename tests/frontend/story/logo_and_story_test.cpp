#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "support/front_end_fixture.h"
#include "frontend/screens.h"
#include "frontend/story/story_file.h"
#include "frontend/common/menu.h"
#include "platform/kit_file.h"
#include "support/drawn_requests.h"

namespace {

constexpr int OK_KEY = KEY_NUMPAD1;       // the default OK binding
constexpr int CANCEL_KEY = KEY_NUMPAD2;   // the default CANCEL binding
constexpr int RESET_KEY = KEY_M;

// Presses a key on the frame whose frame_counter the scene is about to
// reach: the devices set at the present of frame f are read on frame f + 1.
struct TimedKey {
    int counter;
    int key;
};
std::vector<TimedKey> timed_keys;

void press_by_counter(int, unsigned char* keys, int*)
{
    for (const TimedKey& t : timed_keys)
        if (frame_counter == t.counter - 1) keys[t.key] = 1;
}

}  // namespace

// A logo fades in over 32 frames, holds to frame 128 and fades out until
// its cover reaches 255 at frame 160, which ends it unpresented. A press
// before frame 128 jumps there: pressed at frame 10, frames 0-10 and
// 129-159 are shown.
TEST_F(FrontEnd, LogoShowsForItsFramesOrIsSkipped)
{
    struct Case {
        int which;
        int press_at;   // -1 none
        int presents;
    };
    const Case cases[] = {{0, -1, 160}, {1, -1, 160}, {0, 10, 42}, {1, 10, 42}};
    open_program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press_at);
        timed_keys.clear();
        if (c.press_at >= 0) timed_keys.push_back({c.press_at, KEY_RETURN});
        hands().extra = press_by_counter;
        use_hands({});
        fade_alpha = 0;
        EXPECT_EQ(logo_screen(c.which), 1);
        EXPECT_EQ(frames_since_start(), c.presents);
        EXPECT_EQ(fade_alpha, 255);
    }
}

TEST(StoryNumbers, FollowTheStageAndTheStoryList)
{
    struct Case {
        int stage, number;
    };
    const Case numbers[] = {{1, 11}, {4, 14}, {5, 21}, {24, 64}, {29, 81}, {31, 83}, {201, 2011}, {210, 2020},
                             {28, 74}, {32, 84}, {205, 2015}, {209, 2019}, {8, 24}};
    for (const Case& c : numbers) EXPECT_EQ(story_number_of_stage(c.stage), c.number) << c.stage;

    std::strcpy(story_list_line, "11 112 100 99");
    struct Listed {
        int number;
        bool exists;
    };
    // a plain substring test: 112 also lists 12; 83 needs no listing; 100 and up never play
    const Listed listed[] = {{11, true}, {12, true}, {21, false}, {83, true}, {2011, false}, {112, false},
                            {100, false}, {99, true}, {1, true}, {13, false}};
    for (const Listed& l : listed) EXPECT_EQ(story_exists(l.number), l.exists) << l.number;
}

// Stage 1 plays story 11 of the generated data: three pages, then 99.
// Pages are read at frame 10 of every 600; OK (once the opening fade is
// over) moves the counter to the next multiple of 600.
TEST_F(FrontEnd, StoryPagesTurnOnTheirOwnOrWithOkAndEndWithCancelOrReset)
{
    struct Case {
        const char* name;
        std::vector<TimedKey> keys;
        int presents;   // the scene's first present and its frames
        int stage_after;
        int leave_after;
    };
    const Case cases[] = {
        // pages at 10, 610 and 1210; frame 1810 reads 99 and ends unpresented
        {"ByItself", {}, 1 + 1810, 1, 0},
        // OK during the fade (frame 8: fade 127) does nothing; at 100 -> 600,
        // at 700 -> 1200, at 1300 -> 1800: frames 0-100, 601-700, 1201-1300, 1801-1809
        {"PagedWithOk", {{8, OK_KEY}, {100, OK_KEY}, {700, OK_KEY}, {1300, OK_KEY}}, 1 + 101 + 100 + 100 + 9, 1, 0},
        // CANCEL ends the scene after its frame, also during the fade
        {"SkippedWithCancel", {{200, CANCEL_KEY}}, 1 + 201, 1, 0},
        {"SkippedDuringTheFade", {{3, CANCEL_KEY}}, 1 + 4, 1, 0},
        {"AbortedWithReset", {{300, RESET_KEY}}, 1 + 301, 0, 1},
    };
    open_program();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        story_enabled = 1;
        stage_id = 1;
        leave_stage = 0;
        timed_keys = c.keys;
        hands().extra = press_by_counter;
        use_hands({});
        EXPECT_EQ(story_scene(1), 1);
        EXPECT_EQ(frames_since_start(), c.presents);
        EXPECT_EQ(stage_id, c.stage_after);
        EXPECT_EQ(leave_stage, c.leave_after);
        EXPECT_EQ(fade_alpha, 255);
    }
}

TEST_F(FrontEnd, NoStoryForTutorialStagesUnlistedStagesOrWithStoriesOff)
{
    open_program();
    use_hands({});
    story_enabled = 1;
    EXPECT_EQ(story_scene(201), 1);
    EXPECT_EQ(story_scene(2), 1);   // story 12 is not in the generated list
    story_enabled = 0;
    EXPECT_EQ(story_scene(1), 1);
    EXPECT_EQ(frames_since_start(), 0);
}

// A portrait first listed on a later page slides in from off-screen: page
// 2 of story 11 brings portrait 9 (6 + 11 % 4), mirrored, at 50 %: from -112
// toward 224, 8 pixels a frame.
TEST_F(FrontEnd, ALaterSpeakerSlidesInFromTheSideItFaces)
{
    open_program();
    story_enabled = 1;
    int x_after_page_two[3] = {0, 0, 0};
    hands().extra = [&](int, unsigned char*, int*) {
        int f = frame_counter;
        if (f >= 610 && f <= 612) x_after_page_two[f - 610] = story_portraits[9].x;
    };
    timed_keys = {{700, CANCEL_KEY}};
    auto extra = hands().extra;
    hands().extra = [extra](int r, unsigned char* keys, int* pad) {
        extra(r, keys, pad);
        press_by_counter(r, keys, pad);
    };
    use_hands({});
    EXPECT_EQ(story_scene(1), 1);
    // read at 610 (x -112), drawn that frame (-104), then -96
    EXPECT_EQ(x_after_page_two[0], -104);
    EXPECT_EQ(x_after_page_two[1], -96);
    EXPECT_EQ(story_portraits[9].target_x, 224);
}

// A face is drawn at the portrait's centre (x, 193) plus its head offsets;
// a mirrored portrait is turned round its upright axis, so only the x
// offset changes side and the face keeps its height.
TEST(StoryFaces, AMirroredFaceMovesSidewaysOnly)
{
    struct Case {
        short x, head_x, head_y;
        uint8_t mirrored;
        int face_x, face_y;
    };
    const Case cases[] = {
        {224, 18, 8, 0, 242, 201},
        {224, 18, 8, 1, 206, 201},
        {100, -12, -30, 0, 88, 163},
        {100, -12, -30, 1, 112, 163},
        {-104, 0, 8, 1, -104, 201},
        {560, 6, 0, 1, 554, 193},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "x " << c.x << " head " << c.head_x << "," << c.head_y << " mirrored "
                                          << int(c.mirrored));
        StoryPortrait p = {};
        p.x = c.x;
        p.head_x = c.head_x;
        p.head_y = c.head_y;
        p.mirrored = c.mirrored;
        int x = 0, y = 0;
        story_face_centre(p, &x, &y);
        EXPECT_EQ(x, c.face_x);
        EXPECT_EQ(y, c.face_y);
    }
}

// Page 2 of story 11 brings portrait 9 mirrored to 224; the generated
// head_pos.txt gives it the head offsets 18 and 8, so its face is drawn
// centred at (206, 201).
TEST_F(FrontEnd, TheMirroredSpeakersFaceSitsAtItsHeadsHeight)
{
    open_program();
    story_enabled = 1;
    int face_x = 0, face_y = 0;
    hands().extra = [&](int, unsigned char*, int*) {
        if (frame_counter == 690) story_face_centre(story_portraits[9], &face_x, &face_y);
    };
    timed_keys = {{700, CANCEL_KEY}};
    auto extra = hands().extra;
    hands().extra = [extra](int r, unsigned char* keys, int* pad) {
        extra(r, keys, pad);
        press_by_counter(r, keys, pad);
    };
    use_hands({});
    EXPECT_EQ(story_scene(1), 1);
    EXPECT_EQ(story_portraits[9].mirrored, 1);
    EXPECT_EQ(story_portraits[9].head_x, 18);
    EXPECT_EQ(story_portraits[9].head_y, 8);
    EXPECT_EQ(face_x, 206);
    EXPECT_EQ(face_y, 201);
}

// Files outside the format end the conversation when the page is read
// (frame 10) instead of reading or drawing past the tables.
TEST_F(FrontEnd, AMalformedStoryFileEndsTheScene)
{
    const char* bodies[] = {
        "9 9\n",                                            // more speakers than 8
        "1 1\n50\n12\n0\n0\n0 NAME\nline\nline\n#\n99 0\n",   // portrait 12
        "1 1\n50\n3\n0\n16\n0 NAME\nline\nline\n#\n99 0\n",   // expression 16
        "1 1\n50\n3\n0\n2\n1 NAME\nline\nline\n#\n99 0\n",    // speaker 1 of 1
        "1 2\n50\n3\n0\n2\n0 NAME\nline\nline\n#\n99 0\n",    // a number missing for the second speaker
        "1 1\n50\n3\n0\n2\n",                               // the file ends inside the page
    };
    namespace fs = std::filesystem;
    const std::string& data = generated_data_folder();
    fs::remove(folder.path() + "/data");
    fs::create_directory(folder.path() + "/data");
    for (const auto& entry : fs::directory_iterator(data + "/data"))
        if (entry.path().filename() != "txt_en")
            fs::create_directory_symlink(entry.path(), folder.path() + "/data/" + entry.path().filename().string());
    fs::copy(data + "/data/txt_en", folder.path() + "/data/txt_en", fs::copy_options::recursive);
    open_program();
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // the game's text files end their lines with CR LF
        std::string text = std::string("16 16 9 16 35 15\n#\n") + body, crlf;
        for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        std::ofstream(folder.path() + "/data/txt_en/kaiwa/demo11.txt", std::ios::binary) << crlf;
        story_enabled = 1;
        language_index = 0;
        use_hands({});
        EXPECT_EQ(story_scene(1), 1);
        EXPECT_EQ(frames_since_start(), 1 + 10);
    }
}

namespace {

bool has_line_starting(const std::vector<std::string>& frame, const std::string& start)
{
    for (const std::string& l : frame)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

}  // namespace

// A page's frame as drawn: before the first page is read (frame 10) only the
// help line "OK:NEXT CANCEL:SKIP" at (280, 242), which every frame shows;
// the black cover fades from 255 by 16 a frame (frame 10: 95, frame 15: 15,
// then 0 from frame 16); once it is gone the name at the header's place,
// and from frame 10 of each 600 on the page's lines, at x 45 from y 200 a
// line pitch apart.
TEST_F(FrontEnd, AStoryPageFadesInThenShowsItsLines)
{
    open_program();
    story_enabled = 1;
    stage_id = 1;
    StoryHeader header;
    int file = open_story_file(story_number_of_stage(1), &header);
    ASSERT_NE(file, 0);
    file_close(file);
    struct Look {
        int frame;
        bool name;
        int cover;   // -1 none
        bool lines;
    } looks[] = {
        {0, false, -1, false},  {9, false, -1, false},  {10, false, 95, false}, {11, false, 79, false},
        {15, false, 15, false}, {16, true, -1, true},   {20, true, -1, true},   {599, true, -1, true},
        {600, true, -1, false}, {609, true, -1, false}, {610, true, -1, true},
    };
    std::map<int, std::vector<std::string>> frames;
    DrawnLinesRecord record;
    hands().extra = [&](int, unsigned char*, int*) {
        // the hands are asked as a frame is presented, before the counter moves on
        for (const Look& l : looks)
            if (frame_counter == l.frame) frames[l.frame] = drawn_lines().presented;
    };
    timed_keys = {{615, CANCEL_KEY}};
    auto extra = hands().extra;
    hands().extra = [extra](int r, unsigned char* keys, int* pad) {
        extra(r, keys, pad);
        press_by_counter(r, keys, pad);
    };
    use_hands({});
    ASSERT_EQ(story_scene(1), 1);
    const std::vector<std::string> help = text_requests(280, 242, "OK:NEXT CANCEL:SKIP", 1);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.frame);
        ASSERT_EQ(frames.count(l.frame), 1u);
        const std::vector<std::string>& frame = frames[l.frame];
        EXPECT_TRUE(shows(frame, help));
        for (int alpha = 1; alpha <= 255; ++alpha)
            EXPECT_EQ(shows(frame, requests_of_call([&] { draw_black_veil(alpha); })), alpha == l.cover) << alpha;
        for (int i = 0; i < header.lines_per_page; ++i)
            EXPECT_EQ(has_line_starting(frame, "text 45," + std::to_string(200 + i * header.line_pitch) + " "),
                      l.lines)
                << "line " << i;
        EXPECT_EQ(has_line_starting(frame, "text " + std::to_string(header.name_x) + "," +
                                               std::to_string(header.name_y) + " "),
                  l.name);
    }
}

// The logo's black cover frame by frame: (32 - t) x 8 up to 255 while it
// fades in, none from frame 32 to 128, 8 t - 1024 from 129; the logo centred
// at (224, 126) under it. The scene clears the game's own fade while it runs.
TEST_F(FrontEnd, TheLogosCoverFollowsItsFrame)
{
    struct Look {
        int frame;
        int cover;   // -1 none
    } looks[] = {{0, 255}, {1, 248}, {31, 8}, {32, -1}, {100, -1}, {128, -1}, {129, 8}, {130, 16}, {159, 248}};
    open_program();
    std::map<int, std::vector<std::string>> frames;
    std::vector<int> fades;
    DrawnLinesRecord record;
    hands().extra = [&](int, unsigned char*, int*) {
        fades.push_back(fade_alpha);
        for (const Look& l : looks)
            if (frame_counter == l.frame) frames[l.frame] = drawn_lines().presented;
    };
    use_hands({});
    fade_alpha = 77;
    EXPECT_EQ(logo_screen(0), 1);
    EXPECT_EQ(fade_alpha, 255);
    ASSERT_FALSE(fades.empty());
    EXPECT_EQ(*std::max_element(fades.begin(), fades.end()), 0);
    for (const Look& l : looks) {
        SCOPED_TRACE(l.frame);
        ASSERT_EQ(frames.count(l.frame), 1u);
        const std::vector<std::string>& frame = frames[l.frame];
        EXPECT_TRUE(has_line_starting(frame, "turn ")) << "the logo";
        for (int alpha = 1; alpha <= 256; ++alpha)
            EXPECT_EQ(shows(frame, requests_of_call([&] { draw_black_veil(alpha); })), alpha == l.cover) << alpha;
    }
}
