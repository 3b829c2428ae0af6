// The area-6 members' random draws, member by member: how many `rand` calls
// a frame makes, in which order, and what each becomes; then the waits and
// speeds that change with the difficulty. The draws are worked from the
// runtime's sequence (state x 214013 + 2531011, result bits 16-30):
//   srand(1): 41, 18467, 6334, 26500, 19169, ...
//   srand(3): 48, 7196, 9294, 9091, 7031, ...
//   srand(7): 61, 17422, 15215, 7040, 15521, ...
// A row's last check is the draw after the frame: the next value of the
// sequence, so a member that draws once more or once less fails.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "core/effects/effect.h"
#include "platform/kit_sys.h"
#include "area6_world.h"

namespace {

constexpr int spinner_id = 85;   // kind 21 in the band of slots 160-479
constexpr int bubble_id = 86;    // kind 22
constexpr int leaper_id = 89;    // kind 25
constexpr int drone_id = 91;     // kind 27
constexpr int riser_id = 154;    // kind 26 in the band of slots 480-799
constexpr short vent_flags = 8;

int sequence_value(unsigned seed, int n)
{
    // the first values of the runtime's sequence for the seeds used here
    static const int seed_1[] = {41, 18467, 6334, 26500, 19169, 15724};
    static const int seed_3[] = {48, 7196, 9294, 9091, 7031, 23577};
    static const int seed_7[] = {61, 17422, 15215, 7040, 15521, 6516};
    return seed == 1 ? seed_1[n] : seed == 3 ? seed_3[n] : seed_7[n];
}

int effects_with(int kind, double x, double y, short picture)
{
    int n = 0;
    for (const Effect& f : effect_table)
        if (f.state != 0 && f.kind == kind && f.x == x && f.y == y && f.picture_angle == picture) ++n;
    return n;
}

int effects_with_picture(int kind, short picture)
{
    int n = 0;
    for (const Effect& f : effect_table)
        if (f.state != 0 && f.kind == kind && f.picture_angle == picture) ++n;
    return n;
}

struct DrawCase {
    const char* member;
    int spawn_id;
    short flags;
    double x, y;
    void (*prepare)(Enemy&);   // brings it to the frame that draws
    unsigned seed;
    int draws;
    void (*check)(const Enemy&);
};

void nothing(Enemy&) {}
void to_fizz_frame(Enemy& e)
{
    // set-up on timer 0, quiet frames on timers 1 and 2
    for (int i = 0; i < 3; ++i) update_enemy(e, 0);
}
void to_pop(Enemy& e)
{
    update_enemy(e, 0);
    e.state = enemy_dying;
}
void to_first_hatched_frame(Enemy& e)
{
    update_enemy(e, 0);
    damage_enemy(e, 50);   // 6 left: it hatches on its next frame, its bubble part bursts on the one after
    update_enemy(e, 0);
}
void to_leaper_frames(Enemy& e) { update_enemy(e, 0); }

// The rows stand in the view at (200, 100), the spinner at (100, 60): a
// placed enemy within 56 px of the robot's aim point does not come in.
const DrawCase draw_cases[] = {
    // spin: odd -1, even +1; chase offsets (r % 5 - 2) x 12 and x 6
    {"spinner set-up, srand 1", spinner_id, 0, 100, 60, nothing, 1, 3,
     [](const Enemy& e) {
         EXPECT_EQ(e.work_i1, -1);                  // 41 odd
         EXPECT_DOUBLE_EQ(e.work_d0, 0);            // 18467 % 5 = 2
         EXPECT_DOUBLE_EQ(e.work_d1, 12);           // 6334 % 5 = 4
     }},
    {"spinner set-up, srand 3", spinner_id, 0, 100, 60, nothing, 3, 3,
     [](const Enemy& e) {
         EXPECT_EQ(e.work_i1, 1);                   // 48 even
         EXPECT_DOUBLE_EQ(e.work_d0, -12);          // 7196 % 5 = 1
         EXPECT_DOUBLE_EQ(e.work_d1, 12);           // 9294 % 5 = 4
     }},
    // heading r % 129 + 704, then the wobble step: odd -4, even +4
    {"bubble set-up, srand 1", bubble_id, 0, 200, 100, nothing, 1, 2,
     [](const Enemy& e) {
         EXPECT_DOUBLE_EQ(e.heading, 745);          // 41
         EXPECT_DOUBLE_EQ(e.target_y, -4);          // 18467 odd
     }},
    {"bubble set-up, srand 3", bubble_id, 0, 200, 100, nothing, 3, 2,
     [](const Enemy& e) {
         EXPECT_DOUBLE_EQ(e.heading, 752);          // 48
         EXPECT_DOUBLE_EQ(e.target_y, 4);           // 7196 even
     }},
    // on timer 3: spread r % 33, picture r & 1023, height (-r) % 7; the
    // effect at (x + spread - 16, height)
    {"vent fizz, srand 1", bubble_id, vent_flags, 200, 100, to_fizz_frame, 1, 3,
     [](const Enemy&) {
         // 41 % 33 = 8, 18467 & 1023 = 35, -(6334 % 7) = -6
         EXPECT_EQ(effects_with(30, 200 + 8 - 16, -6, 35), 1);
     }},
    // in view: the pop effect's picture r & 1023
    {"bubble pop, srand 1", bubble_id, 0, 200, 100, to_pop, 1, 1,
     [](const Enemy&) { EXPECT_EQ(effects_with(31, 200, 100, 41), 1); }},
    {"bubble drone set-up, srand 3", drone_id, 0, 200, 100, nothing, 3, 2,
     [](const Enemy& e) {
         EXPECT_DOUBLE_EQ(e.heading, 752);
         EXPECT_DOUBLE_EQ(e.target_y, 4);
     }},
    // its flown distance counts on from the bubble's wanted x (about 200),
    // so the first hatched frame ends the hatch: chase limit r % 41 + 20,
    // offsets (r % 5 - 2) x 16 and x 8; it chases in the same frame
    // (spawn value 1); then its bubble part bursts with picture r % 1024
    {"drone hatch, srand 1", drone_id, 0, 200, 100, to_first_hatched_frame, 1, 4,
     [](const Enemy& e) {
         EXPECT_EQ(e.phase, 11);
         EXPECT_EQ(e.spawn_value, 1);
         EXPECT_EQ(e.work_i0, 20);                  // 41 % 41 = 0
         EXPECT_DOUBLE_EQ(e.work_d0, 0);            // 18467 % 5 = 2
         EXPECT_DOUBLE_EQ(e.work_d1, 16);           // 6334 % 5 = 4
         EXPECT_EQ(effects_with_picture(31, 900), 1);   // 26500 % 1024
     }},
    {"drone hatch, srand 7", drone_id, 0, 200, 100, to_first_hatched_frame, 7, 4,
     [](const Enemy& e) {
         EXPECT_EQ(e.work_i0, 40);                  // 61 % 41 = 20
         EXPECT_DOUBLE_EQ(e.work_d0, 0);            // 17422 % 5 = 2
         EXPECT_DOUBLE_EQ(e.work_d1, -16);          // 15215 % 5 = 0
         EXPECT_EQ(effects_with_picture(31, 896), 1);   // 7040 % 1024
     }},
    {"drone hatch, srand 3", drone_id, 0, 200, 100, to_first_hatched_frame, 3, 4,
     [](const Enemy& e) {
         EXPECT_EQ(e.work_i0, 27);                  // 48 % 41 = 7
         EXPECT_DOUBLE_EQ(e.work_d0, -16);          // 7196 % 5 = 1
         EXPECT_DOUBLE_EQ(e.work_d1, 16);           // 9294 % 5 = 4
         EXPECT_EQ(effects_with_picture(31, 899), 1);   // 9091 % 1024
     }},
    // the leaper and the riser never draw
    {"leaper set-up", leaper_id, 0, 200, 100, nothing, 1, 0, [](const Enemy& e) { EXPECT_EQ(e.state, enemy_live); }},
    {"leaper waiting below", leaper_id, 0, 200, 100, to_leaper_frames, 1, 0, [](const Enemy& e) { EXPECT_EQ(e.phase, -2); }},
    {"riser set-up", riser_id, 0, 200, 100, nothing, 1, 0, [](const Enemy& e) { EXPECT_EQ(e.state, enemy_live); }},
};

class AreaSixDraws : public Area6World, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(AreaSixDraws, DrawsInTheOrderItsMemberNames)
{
    const DrawCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.spawn_id, 0, c.x, c.y, -1, -1, c.flags, 0, 0, 0, 0);
    c.prepare(e);
    sys_srand(c.seed);
    update_enemy(e, 0);
    c.check(e);
    EXPECT_EQ(sys_rand(), sequence_value(c.seed, c.draws)) << c.member;
}

INSTANTIATE_TEST_SUITE_P(Area6, AreaSixDraws, ::testing::ValuesIn(draw_cases), [](const auto& info) {
    std::string name = info.param.member;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// D = 440 - 40 x difficulty, R = D x 5 / 3 (whole frames), leap speed
// 2.4 + 0.3 x difficulty. The leaper is back after D frames of waiting (on
// the timer past D) with its alert on D - 48; the riser's successor comes on
// the timer past R, its alert on R - 48.
struct DifficultyCase {
    short difficulty;
    double leap_speed;
    int leaper_alert, leaper_back;
    int riser_alert, riser_back;
};

const DifficultyCase difficulty_cases[] = {
    {0, 2.4, 392, 441, 685, 734},   // D 440, R 733
    {2, 3.0, 312, 361, 552, 601},   // D 360, R 600
    {4, 3.6, 232, 281, 418, 467},   // D 280, R 1400 / 3 = 466
};

TEST_F(Area6World, WaitsAndLeapSpeedFollowTheDifficulty)
{
    short kept = difficulty;
    for (const DifficultyCase& c : difficulty_cases) {
        difficulty = c.difficulty;
        std::memset(tile_collision, 0, sizeof tile_collision);   // no unbreakable column near the leaper
        for (StageEvent& s : stage_events) s.state = 0;
        Enemy& leaper = *spawn_enemy(leaper_id, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
        update_enemy(leaper, 0);
        EXPECT_DOUBLE_EQ(leaper.work_d4, c.leap_speed) << c.difficulty;
        damage_enemy(leaper, leaper.hp);
        update_enemy(leaper, 0);
        ASSERT_EQ(leaper.state, enemy_waiting);
        const WaitTimes leaper_wait = time_the_wait(leaper, 800);
        EXPECT_EQ(leaper_wait.alert_at, c.leaper_alert) << c.difficulty;
        EXPECT_EQ(leaper_wait.back_at, c.leaper_back) << c.difficulty;
        EXPECT_EQ(leaper.state, enemy_live) << c.difficulty;
        leaper.state = enemy_free;

        for (StageEvent& s : stage_events) s.state = 0;
        Enemy& riser = *spawn_enemy(riser_id, 0, 200, 100, 12, 6, 0, 0, 0, 0, 0);
        update_enemy(riser, 0);
        damage_enemy(riser, riser.hp);
        update_enemy(riser, 0);
        ASSERT_EQ(riser.state, enemy_waiting);
        const WaitTimes riser_wait = time_the_wait(riser, 800);
        EXPECT_EQ(riser_wait.alert_at, c.riser_alert) << c.difficulty;
        EXPECT_EQ(riser_wait.back_at, c.riser_back) << c.difficulty;
        for (Enemy& e : enemy_table) e.state = enemy_free;
    }
    difficulty = kept;
}

}  // namespace
