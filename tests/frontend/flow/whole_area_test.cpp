// A whole first area through the real program, from the title: NEW GAME,
// the story, the mode select, the upgrade screen and the sortie, stages 1-4
// each fought to its end by a player's hands on the keys, the autosave, the
// results screen and the sortie of area 2. The robot is kept whole by
// mending its hit points between frames; nothing else is forced.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/player_state.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/screens.h"
#include "frontend/title/title_scene.h"
#include "player/robots.h"
#include "support/front_end_fixture.h"
#include "support/selection_hands.h"

namespace {

// Every stage of the run must end well inside this; a stuck run closes the
// window instead of hanging.
constexpr int frame_budget = 60000;
constexpr int midboss_kind = 31;
constexpr int area_boss_kind = 32;

void hold(unsigned char keys[256], int binding)
{
    int code = key_config[binding];
    if (code >= 0 && code < 256) keys[code] = 1;
}

const Enemy* find_live_enemy(int kind)
{
    for (const Enemy& e : enemy_table)
        if (e.state != enemy_free && e.kind == kind) return &e;
    return nullptr;
}

// A player who walks right firing, flies over what stops the walk, and once
// a boss shows keeps facing it from close by, firing.
struct KeyFighter {
    double last_x = 0;
    int still = 0, climbing = 0, turn_wait = 0;

    void step(int frame, unsigned char keys[256])
    {
        if (frame % 30 < 26) hold(keys, BIND_SHOT);
        const Enemy* boss = find_live_enemy(midboss_kind);
        if (!boss) boss = find_live_enemy(area_boss_kind);
        double px = player.player_x;
        double tx = boss ? boss->x : px + 1000;
        double range = boss ? 140 : 0;
        bool left = tx < px;
        if (std::fabs(tx - px) > range) {
            hold(keys, left ? BIND_LEFT : BIND_RIGHT);
            still = std::fabs(px - last_x) < 0.5 ? still + 1 : 0;
        } else {
            still = 0;
        }
        last_x = px;
        if (still > 40) {
            climbing = 30;
            still = 0;
        }
        if (climbing > 0) {
            --climbing;
            hold(keys, BIND_UP);
        }
        if (turn_wait > 0) --turn_wait;
        bool facing_left = player.body_facing == 0;
        bool facing_right = player.body_facing == 255;
        if (turn_wait == 0 && ((left && facing_right) || (!left && facing_left))) {
            hold(keys, BIND_TURN);
            turn_wait = 20;
        }
    }
};

struct RunLog {
    KeyFighter fighter;
    std::vector<short> stages;            // each stage id in the order the run reached it
    int screens_opened[6] = {};           // selection screens opened before each stage
    bool selection_was_open = false;
    int last_screen_frame = 0;
    bool cleared[5] = {};
    short autosave_stage[5] = {-1, -1, -1, -1, -1};   // the autosave's stage when each stage cleared
    short difficulty_played = -1;
    int score_at_area_end = -1;
    int score_at_area_two_screens = -1;
    int area_two_sortie_frames = 0;
};
RunLog* log_;

// The autosave's line: the date (5 numbers), the difficulty, then two
// checkpoints of 56 numbers, each opening with its stage id; -1 when the
// file is missing or short.
short autosave_checkpoint_stage()
{
    std::ifstream in("Option/sav/save00.dat");
    long long number = 0;
    for (int i = 0; i <= 6 + 56; ++i)
        if (!(in >> number)) return -1;
    return static_cast<short>(number);
}

void whole_area_hands(int frame, unsigned char keys[256], int* pad_bits)
{
    std::memset(keys, 0, 256);
    *pad_bits = 0;
    RunLog& g = *log_;
    int r = run.current_robot;
    if (stage_id >= 1 && r >= 0 && r < robot_count) run.robot_hp[r] = robot_max_hp[r];
    if (stage_id >= 1 && (g.stages.empty() || g.stages.back() != stage_id)) g.stages.push_back(stage_id);
    if (stage_id >= 1 && stage_id <= 4) {
        if (stage_clear_state == 2 && !g.cleared[stage_id]) {
            g.cleared[stage_id] = true;
            g.autosave_stage[stage_id] = autosave_checkpoint_stage();
        }
        g.score_at_area_end = run.score;
    }
    bool open = selection_screen_open != 0;
    // each screen counts its own frames from 0 (its first frame may still
    // show the count it was left), and one may follow another with no frame
    // between them
    bool starting = open && frame_counter < 3;
    bool new_screen = starting && !(g.selection_was_open && g.last_screen_frame < 3);
    if (new_screen && stage_id >= 1 && stage_id <= 5) ++g.screens_opened[stage_id];
    g.selection_was_open = open;
    g.last_screen_frame = frame_counter;
    if (open) {
        if (g.difficulty_played < 0) g.difficulty_played = difficulty;
        if (stage_id == 5 && g.score_at_area_two_screens < 0) g.score_at_area_two_screens = run.score;
        // the run goes no further than area 2's sortie, its second screen
        if (stage_id == 5 && g.screens_opened[5] == 2 && ++g.area_two_sortie_frames == 30) test_post_quit_event();
        press_through_selection(keys);
        return;
    }
    if (frame % 4 == 0) keys[KEY_RETURN] = 1;   // the logos, the title, the story, the results
    if (stage_id >= 1 && stage_id <= 4) g.fighter.step(frame, keys);
}

}  // namespace

// The title's NEW GAME (difficulty under the cursor), every screen before
// each stage, stages 1-3 ended by the mid-boss and stage 4 by the area's
// boss, then the results and area 2's first screen.
TEST_F(FrontEnd, TheFirstAreaPlaysThroughFromTheTitleToAreaTwosSortie)
{
    folder.write("Option/tutorial.dat", "1\n");   // the full title menu; the story runs
    RunLog g;
    log_ = &g;
    hands().extra = whole_area_hands;
    keep_running = 1;
    title = TitleScene{};
    use_hands({});
    hands().start = 0;
    test_close_window_after_frames(frame_budget);
    EXPECT_EQ(game_main(), 0);

    const std::vector<short> expected_stages = {1, 2, 3, 4, 5};
    EXPECT_EQ(g.stages, expected_stages);
    for (int s = 1; s <= 4; ++s) EXPECT_TRUE(g.cleared[s]) << "stage " << s << " never cleared";
    // A run's start shows the mode select and the sortie; the area's other
    // stages go straight in; area 2 opens with the upgrade screen, then its sortie.
    const int expected_screens[6] = {0, 2, 0, 0, 0, 2};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(g.screens_opened[s], expected_screens[s]) << "stage " << s;
    EXPECT_GE(g.area_two_sortie_frames, 30) << "area 2's sortie never opened";
    // the autosave is written at each stage's start, before it is played
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.autosave_stage[s], s) << "stage " << s;

    // Results of the area: three robots, each whole, earn
    // trunc(max * 50000 / max + 100000) = 150000 apiece, 450000 together,
    // times difficulty + 1.
    ASSERT_GE(g.difficulty_played, 0);
    ASSERT_LE(g.difficulty_played, 4);
    const int per_robot = 150000;
    const int expected_bonus = (g.difficulty_played + 1) * 3 * per_robot;
    EXPECT_EQ(g.score_at_area_two_screens - g.score_at_area_end, expected_bonus);

    // the autosave now holds area 2's first stage
    SaveSlotHeader header = {};
    ASSERT_EQ(read_save_slot(0, 1, &header), 1);
    EXPECT_EQ(header.stage_id, 5);
    EXPECT_EQ(header.difficulty, g.difficulty_played);
}
