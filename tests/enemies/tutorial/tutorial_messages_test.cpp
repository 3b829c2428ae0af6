// The tutorial's messages on the generated data, read as the game shows
// them: each fits the message window, each names the keys of what its lesson
// waits for (in both languages), and a player who presses only the keys the
// shown message names goes from the title through every tutorial stage to
// the tutorial's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/message_window.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "frontend/config/key_names.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_font.h"
#include "platform/kit_inp.h"
#include "support/front_end_fixture.h"

namespace {

constexpr short first_tutorial_stage = 201, last_tutorial_stage = 206;
constexpr int language_count = 2;   // the generated set's English and Japanese

// The actions whose keys a message names: its "[NAME]" marks, each the name
// KEY CONFIG shows for a key, turned into the action that key is bound to.
std::set<int> actions_named_in(const std::vector<std::string>& lines)
{
    static const struct {
        int binding, action;
    } bound[] = {
        {BIND_LEFT, ACTION_LEFT}, {BIND_RIGHT, ACTION_RIGHT}, {BIND_UP, ACTION_UP}, {BIND_DOWN, ACTION_DOWN},
        {BIND_SHOT, ACTION_SHOT}, {BIND_OMEGA_WEAPON, ACTION_OMEGA_WEAPON}, {BIND_TURN, ACTION_TURN},
        {BIND_CHANGE_LEFT, ACTION_CHANGE_LEFT}, {BIND_CHANGE_RIGHT, ACTION_CHANGE_RIGHT},
    };
    std::set<int> actions;
    for (const std::string& line : lines) {
        for (size_t open = line.find('['); open != std::string::npos; open = line.find('[', open + 1)) {
            size_t close = line.find(']', open);
            if (close == std::string::npos) break;
            int code = scan_code_of_name(line.substr(open + 1, close - open - 1).c_str());
            for (const auto& b : bound)
                if (code != 0 && key_config[b.binding] == code) actions.insert(b.action);
        }
    }
    return actions;
}

// The lines of the message window as far as the typewriter has shown them.
std::vector<std::string> shown_message()
{
    std::vector<std::string> lines;
    for (int i = 0; i < message_length / message_line_bytes && i < message_line_count; ++i)
        lines.emplace_back(message_lines[i], static_cast<size_t>(std::max(0, message_shown_bytes(i))));
    return lines;
}

// The whole message, as the game loads it in a tutorial stage.
std::vector<std::string> loaded_message(int number)
{
    stage_id = first_tutorial_stage;
    load_message_text(number);
    std::vector<std::string> lines;
    for (int i = 0; i < message_length / message_line_bytes; ++i) lines.emplace_back(message_lines[i]);
    return lines;
}

class TutorialMessages : public FrontEnd {};

// What each message has to name, worked out from what the director waits
// for: step s shows message s + 1 while its lesson runs, and the stages
// that start at steps 0 and 18 open with messages 0 and 18 under scripted
// hands; message 21 comes after the last clear.
constexpr int L = ACTION_LEFT, R = ACTION_RIGHT, U = ACTION_UP, SH = ACTION_SHOT, OM = ACTION_OMEGA_WEAPON,
              TU = ACTION_TURN, CL = ACTION_CHANGE_LEFT, CR = ACTION_CHANGE_RIGHT;
struct NamedKeys {
    int message;
    std::set<int> actions;
};
const NamedKeys named_keys[] = {
    {0, {}},                     // opening of the first stage: the robot walks by itself
    {1, {R, U}},                 // step 0: the robot past x 432, over the obstacles on the way
    {2, {U}},                    // step 1: the boost energy full again (it is drained by flying)
    {3, {CL, CR}},               // step 2: another robot in play
    {4, {TU}},                   // step 3: three turning frames
    {5, {L, R, U, SH, TU}},      // step 4: two drones above, left and right, shot down
    {6, {OM}},                   // step 5: OMEGA WEAPON pressed
    {7, {}},                     // step 6: the reading time alone
    {8, {CL, CR}}, {9, {OM}}, {10, {}},
    {11, {CL, CR}}, {12, {OM}}, {13, {}},
    {14, {R, U}},                // step 13: the robot past x 416 in a stage with obstacles
    {15, {L, R, SH, OM}},        // step 14: a charge item picked up (only below the maximum), a drone sent
    {16, {L, R, OM}},            // step 15: a charge item picked up
    {17, {L, R}},                // step 16: the field item picked up
    {18, {}},                    // opening of the last stage
    {19, {R, U, SH, TU}},        // step 18: the mid-boss, to the right of the start, has appeared
    {20, {L, R, U, SH, TU}},     // step 19: the stage cleared by destroying it
    {21, {}},                    // after the last clear
};

TEST_F(TutorialMessages, EachMessageNamesTheKeysOfItsLessonInEveryLanguage)
{
    open_program();
    set_default_key_config();
    for (int language = 0; language < language_count; ++language) {
        language_index = static_cast<short>(language);
        for (const NamedKeys& m : named_keys) {
            std::vector<std::string> lines = loaded_message(m.message);
            ASSERT_FALSE(lines.empty()) << "language " << language << ", message " << m.message;
            EXPECT_EQ(actions_named_in(lines), m.actions) << "language " << language << ", message " << m.message;
        }
        // the director raises no higher number: no text stands for one
        EXPECT_TRUE(loaded_message(22).empty()) << "language " << language;
    }
}

// The window picture (368 x 64) sits centred at (224, 48) of the screen, so
// it spans x 40-408 and y 16-80; its rows start at message_y 18, one per
// message_text_pitch (14), each message_font_size (12) high: rows at 18, 32,
// 46 and 60 end by 80, a fifth at 74 would not. The text starts at
// message_x 56, 16 inside the window, and keeps the same margin on the
// right (a line of 336 at most). A line holds at most 127 bytes (the
// reader's capacity of 128 with its end).
TEST_F(TutorialMessages, EveryMessageFitsTheWindow)
{
    constexpr int window_bottom = 48 + 64 / 2, window_left = 224 - 368 / 2, window_width = 368;
    constexpr int text_top = 18, text_left = 56;
    constexpr int rows_that_fit = 4;
    open_program();
    set_default_key_config();
    for (int language = 0; language < language_count; ++language) {
        language_index = static_cast<short>(language);
        load_language_font();
        ASSERT_EQ(message_font_size, 12);
        ASSERT_EQ(message_text_pitch, 14);
        for (const NamedKeys& m : named_keys) {
            std::vector<std::string> lines = loaded_message(m.message);
            int rows = static_cast<int>(lines.size());
            EXPECT_LE(rows, rows_that_fit) << "language " << language << ", message " << m.message;
            EXPECT_LE(text_top + (rows - 1) * message_text_pitch + message_font_size, window_bottom);
            font_set_size(message_font_size);
            for (const std::string& line : lines) {
                EXPECT_LE(line.size(), 127u) << line;
                EXPECT_LE(font_get_text_width(line.c_str()), window_width - 2 * (text_left - window_left))
                    << "language " << language << ", message " << m.message << ": " << line;
            }
        }
    }
}

// A player who reads the message window and presses only the keys it
// names, each for what that key does: walking toward what the lesson puts in
// play (an item first, else a target drone or the large enemy; with nothing
// in play and only the right-hand key named, to the right); flying up to a
// drone above, or over what stops the walk once the energy bar is full again
// (firing at it too when the fire key is named); firing at and turning toward
// a target; holding a change key until another robot is in; pressing OMEGA
// WEAPON until a charge is spent; turning in place when the turn key comes
// without the fire key; and, with the jump key alone, flying once and landing.
struct MessageReader {
    static constexpr int stuck_frames = 40, climb_frames = 60;
    std::string text;
    std::set<int> named;
    int acting = -1;   // frames since the message first named a key
    int start_robot = -1, charge_robot = -1, start_charges = 0;
    bool charge_used = false;
    int turn_wait = 0, still = 0, climbing = 0;
    bool resting = false;
    double last_x = 0;

    bool has(int action) const { return named.count(action) != 0; }

    void read_window()
    {
        std::string whole;
        for (int i = 0; i < message_length / message_line_bytes && i < message_line_count; ++i)
            whole += std::string(message_lines[i]) + "\n";
        if (whole != text) {
            text = whole;
            acting = -1;
            start_robot = run.current_robot;
            charge_used = false;
        }
        named = actions_named_in(shown_message());
        if (!named.empty()) ++acting;
    }

    static const Enemy* nearest_target()
    {
        const Enemy* best = nullptr;
        for (const Enemy& e : enemy_table) {
            if (e.state != enemy_live || (e.kind != 22 && e.kind != 31)) continue;
            if (!best || std::fabs(e.x - player.player_x) < std::fabs(best->x - player.player_x)) best = &e;
        }
        return best;
    }

    static const AuxObject* lying_item()
    {
        for (const AuxObject& a : aux_objects)
            if (a.state != 0 && (a.kind == 0 || a.kind == 1 || a.kind == 2 || a.kind == 5)) return &a;
        return nullptr;
    }

    static bool energy_full()
    {
        int r = run.current_robot;
        return r >= 0 && r < robot_count && player.robot_energy[r] == robot_max_energy[r];
    }

    // Stopped by a wall, the legs wait for a full energy bar, then fly over.
    void walk_toward(double tx, double range, bool (&down)[action_count])
    {
        double px = player.player_x;
        int way = tx < px ? ACTION_LEFT : ACTION_RIGHT;
        if (resting) {
            resting = !energy_full();
            if (!resting) climbing = climb_frames;
            return;
        }
        if (std::fabs(tx - px) > range && has(way)) {
            down[way] = true;
            still = std::fabs(px - last_x) < 0.5 ? still + 1 : 0;
        } else {
            still = 0;
        }
        last_x = px;
        if (still > stuck_frames && has(ACTION_UP)) {
            resting = true;
            still = 0;
        }
    }

    void step(int frame, unsigned char keys[256])
    {
        read_window();
        if (acting < 0) return;
        bool down[action_count] = {};
        const Enemy* target = nearest_target();
        const AuxObject* item = lying_item();
        const double px = player.player_x;
        if (item) walk_toward(item->x, 4, down);
        else if (target) walk_toward(target->x, target->kind == 31 ? 140 : 100, down);
        else if (has(ACTION_RIGHT) && !has(ACTION_LEFT)) walk_toward(px + 1000, 0, down);
        if (has(ACTION_UP)) {
            if (!has(ACTION_LEFT) && !has(ACTION_RIGHT)) down[ACTION_UP] = acting < 60;
            if (climbing > 0) down[ACTION_UP] = true;
            if (!item && target && target->kind == 22 && player.player_y > target->y) down[ACTION_UP] = true;
        }
        if (climbing > 0) --climbing;
        if (has(ACTION_SHOT) && (target || still > 5 || resting)) down[ACTION_SHOT] = frame % 20 < 16;
        if (turn_wait > 0) --turn_wait;
        if (has(ACTION_TURN) && turn_wait == 0) {
            bool facing_left = player.body_facing == 0, facing_right = player.body_facing == 255;
            bool wrong_way = target && ((target->x < px && facing_right) || (target->x > px && facing_left));
            if ((has(ACTION_SHOT) && wrong_way) || (!has(ACTION_SHOT) && acting % 40 == 20)) {
                down[ACTION_TURN] = true;
                turn_wait = 20;
            }
        }
        if (has(ACTION_CHANGE_RIGHT) && run.current_robot == start_robot) down[ACTION_CHANGE_RIGHT] = acting % 75 < 70;
        if (has(ACTION_OMEGA_WEAPON) && !charge_used) {
            int r = run.current_robot;
            if (r != charge_robot) {
                charge_robot = r;
                start_charges = run.omega_charges[r][0];
            }
            if (run.omega_charges[r][0] < start_charges) charge_used = true;
            else down[ACTION_OMEGA_WEAPON] = acting % 60 == 30;
        }
        static const int binding_of[action_count] = {BIND_LEFT, BIND_RIGHT, BIND_UP, BIND_DOWN, BIND_SHOT,
                                                     BIND_OMEGA_WEAPON, BIND_TURN, BIND_CHANGE_LEFT,
                                                     BIND_CHANGE_RIGHT};
        for (int a = 0; a < action_count; ++a)
            if (down[a] && has(a)) keys[key_config[binding_of[a]]] = 1;
    }
};

class TutorialByMessages : public FrontEnd, public ::testing::WithParamInterface<int> {};

// From a fresh install's title: TUTORIAL, the question before it answered
// with its first entry, then every tutorial stage with nothing but the keys
// the messages name; the tutorial ends on the title with its entries open.
TEST_P(TutorialByMessages, APlayerWhoPressesOnlyTheNamedKeysFinishesTheTutorial)
{
    constexpr int frame_limit = 40000;
    folder.write("Option/lang.dat", std::to_string(GetParam()) + "\n");
    MessageReader reader;
    short highest_stage = 0;
    bool last_stage_cleared = false, back_on_title = false;
    int failures = 0, robots_lost = 0, finished_frame = -1;
    bool was_leaving = false, was_destroyed = false;
    hands().extra = [&](int frame, unsigned char* keys, int*) {
        if (back_on_title) return;
        if (highest_stage == 0) {
            // the logos, TUTORIAL, its question and the control mode, until the first message shows
            if (stage_id >= first_tutorial_stage && message_length > 0) highest_stage = stage_id;
            else if (frame % 4 == 0) keys[KEY_RETURN] = 1;
            return;
        }
        bool leaving = leave_stage != 0 && stage_clear_state < 2, destroyed = player.destroyed_timer != 0;
        if (leaving && !was_leaving) ++failures;
        if (destroyed && !was_destroyed) ++robots_lost;
        was_leaving = leaving;
        was_destroyed = destroyed;
        if (stage_id > highest_stage) highest_stage = stage_id;
        if (stage_id == last_tutorial_stage && stage_clear_state == 2) last_stage_cleared = true;
        if (stage_id == 0) {
            back_on_title = true;
            finished_frame = frame;
            test_post_quit_event();
            return;
        }
        reader.step(frame, keys);
    };
    keep_running = 1;
    title = TitleScene{};
    use_hands({});
    hands().start = 0;   // game_main starts the kit anew: its frames count from 0
    test_close_window_after_frames(frame_limit);
    EXPECT_EQ(game_main(), 0);
    EXPECT_EQ(analog_control, 0) << "the mode select's first entry is digital control";
    EXPECT_GE(highest_stage, last_tutorial_stage);
    EXPECT_TRUE(last_stage_cleared) << "stage " << last_tutorial_stage << " never cleared; the last message read: "
                                    << reader.text;
    EXPECT_TRUE(back_on_title) << "still in stage " << stage_id << " after " << frame_limit
                               << " frames; the last message read: " << reader.text;
    EXPECT_EQ(tutorial_done, 1);
    EXPECT_EQ(folder.read("Option/tutorial.dat"), "1\n");
    EXPECT_EQ(language_index, GetParam());
    std::printf("tutorial finished on frame %d; %d stages failed, %d robots lost\n", finished_frame, failures,
                robots_lost);
}

INSTANTIATE_TEST_SUITE_P(Languages, TutorialByMessages, ::testing::Range(0, language_count),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 0 ? std::string("English") : std::string("Japanese");
                         });

}  // namespace
