// The rand draws of the area-6 boss members, member by member: how many an
// event draws, in which order, and the values they give. After srand(1) the
// runtime's rand gives 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358,
// 26962, 24464, 5705, ... Each row runs one event right after srand(1) and
// then reads the next draw, which pins the count.
#include <gtest/gtest.h>

#include <string>

#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr int midboss_id = 64 + 31;   // kind 31 of stage 22
constexpr int first_form_id = 96;
constexpr int second_form_id = 98;
constexpr int piece_id = 99;
constexpr int sequence[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705};

class AreaSixDraws : public BossStageWorld {
protected:
    static void start(short stage)
    {
        start_empty_stage(stage, 1);
        run.robots_remaining = 3;
        put_robot(-scroll_x + 64, -scroll_y + 112);
    }
    static int next_draw_index()
    {
        int next = sys_rand();
        for (int i = 0; i < 11; ++i)
            if (sequence[i] == next) return i;
        return -1;
    }
};

// The mid-boss's appearance: the centre weapon A = 41 % 3 = 2 and the ring
// B = 18467 % 3 = 2 (the flyer launcher and the escort launchers); then its
// parts' first updates in list order: each of the six ring parts draws its
// side (6334, 26500, 19169, 15724, 11478, 29358: even gives -1), then the
// centre weapon its turn flag (26962 % 2 = 0) and its side (24464: -1).
// Ten draws. (A ring part's idle step clears its work values in that same
// frame, so only the draw of its side remains.)
TEST_F(AreaSixDraws, MidbossAppearance)
{
    start(22);
    sys_srand(1);
    Enemy& e = *spawn_enemy(midboss_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 0, 0, 0, 0, 0);
    run_record(e, true);
    const EnemyPart& core = *part_at(e, 1, 0);
    EXPECT_EQ(core.interval, 2);
    EXPECT_EQ(core.counter, 2);
    const EnemyPart& centre = *part_at(e, 2, 6);
    EXPECT_EQ(centre.work_i[0], 0);
    EXPECT_EQ(centre.work_i[1], -1);
    EXPECT_EQ(next_draw_index(), 10);
}

// The mid-boss picking a wandering goal (mode 0, stopped, the launchers
// idle): x = the robot's aim x + (41 % 3 + 10) x 16 = + 192 on its side,
// y = its aim y + (18467 % 5 - 2) x 16 = + 0. Two draws.
TEST_F(AreaSixDraws, MidbossWanderingGoal)
{
    start(22);
    Enemy& e = *spawn_enemy(midboss_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 0, 0, 0, 0, 0);
    run_record(e, true);
    e.spawn_value = 0;
    e.work_d4 = 0;
    e.phase = 0;
    sys_srand(1);
    run_record(e, true);
    EXPECT_EQ(e.spawn_value, 1);
    EXPECT_DOUBLE_EQ(e.target_x, player_target_x() + 192);
    EXPECT_DOUBLE_EQ(e.target_y, player_target_y());
    EXPECT_EQ(next_draw_index(), 2);
}

// The first frame of the brain's fixed beam: its aim offset 41 x 96 / 10000
// - 48, then, as the turrets (list 2, indexes 2-18) run their step -1 in the
// same frame, each its delay rand() % 40 + 8 in list order. Ten draws.
TEST_F(AreaSixDraws, FixedBeamStart)
{
    start(24);
    Enemy& boss = *spawn_enemy(first_form_id, 0, -scroll_x + 224, -scroll_y + 150, -1, -1, 0, 0, 0, 0, 0);
    run_record(boss, false);
    EnemyPart& brain = *part_at(boss, 2, 0);
    EnemyPart& eye = *part_at(boss, 2, 1);
    for (int k = 0; k < 400 && eye.phase != 0; ++k) run_record(boss, false);
    ASSERT_EQ(brain.phase, 0);
    eye.interval = 1;
    brain.countdown = brain.interval;
    sys_srand(1);
    run_record(boss, false);
    ASSERT_EQ(eye.interval, 2);
    EXPECT_DOUBLE_EQ(brain.work_d[0], 41 * 96 / 10000.0 - 48);
    const int delays[9] = {18467 % 40 + 8, 6334 % 40 + 8, 26500 % 40 + 8, 19169 % 40 + 8, 15724 % 40 + 8,
                           11478 % 40 + 8, 29358 % 40 + 8, 26962 % 40 + 8, 24464 % 40 + 8};
    for (int i = 0; i < 9; ++i) {
        const EnemyPart& t = *part_at(boss, 2, 2 + 2 * i);
        EXPECT_EQ(t.phase, -2) << i;
        EXPECT_EQ(t.interval, delays[i]) << i;
    }
    EXPECT_EQ(next_draw_index(), 10);
}

// A piece's appearance with all sixteen left (NORMAL, three robots): its
// clock 41 % L with L = scaled_interval(12, 2) x 16 + scaled_interval(24, 2)
// = 16 x 16 + 33 = 289, then its picture 18467 % 8 = 3. Two draws.
TEST_F(AreaSixDraws, PieceAppearance)
{
    start(24);
    Enemy& form = *spawn_enemy(second_form_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 0, 0, 0, 0, 0);
    boss_script_state = 16;
    run_record(form, false);
    sys_srand(1);
    Enemy& piece = *spawn_enemy(piece_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 4, 0, 0, 0, 0);
    run_record(piece, false);
    EXPECT_EQ(piece.work_i0, 289);
    EXPECT_EQ(piece.counter, 41 + 1) << "41, then the update's rise";
    EXPECT_EQ(piece.frame, 3);
    EXPECT_EQ(next_draw_index(), 2);
}

// The last form's appearance at ULTRA: its spin sign, -1 when rand() % 2
// is not 0 (41: -1). One draw; its five parts draw nothing.
TEST_F(AreaSixDraws, LastFormAppearance)
{
    start_empty_stage(24, 4);
    run.robots_remaining = 3;
    put_robot(-scroll_x + 64, -scroll_y + 112);
    sys_srand(1);
    Enemy& e = *spawn_enemy(100, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 0, 0, 0, 0, 0);
    run_record(e, false);
    EXPECT_EQ(e.kind, 36);
    EXPECT_EQ(e.work_i0, -1);
    EXPECT_EQ(next_draw_index(), 1);
}

// A piece takes a new place in the ring on every 64th frame of its state
// timer: index = rand() % 16, the later orbit's radius by its parity (20
// even, 40 odd) and its angle index x 64. One draw then, none on the frames
// between, which keep the first place its spawn flags gave it (4: the first
// orbit's 48 for an even index, angle 4 x 64).
TEST_F(AreaSixDraws, PieceNewPlaceInTheRingEvery64thFrame)
{
    struct Row {
        int timer;     // what the member sees
        int skipped;   // draws taken before the frame
        bool draws;
        int index;     // the next draw % 16, or the first place
        double radius, angle;
    };
    const Row rows[] = {
        {63, 0, false, 4, 48, 4 * 64},
        {64, 0, true, 41 % 16, 40, 9 * 64},      // 41 = 2 x 16 + 9
        {65, 0, false, 4, 48, 4 * 64},
        {127, 2, false, 4, 48, 4 * 64},
        {128, 2, true, 6334 % 16, 20, 14 * 64},  // 6334 = 395 x 16 + 14
        {129, 2, false, 4, 48, 4 * 64},
        {192, 1, true, 18467 % 16, 40, 3 * 64},  // 18467 = 1154 x 16 + 3
        {4096, 4, true, 19169 % 16, 40, 1 * 64}, // 19169 = 1198 x 16 + 1
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "timer " << r.timer);
        start(24);
        Enemy& form = *spawn_enemy(second_form_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 0, 0, 0, 0, 0);
        boss_script_state = 16;
        run_record(form, false);
        Enemy& piece = *spawn_enemy(piece_id, 0, -scroll_x + 300, -scroll_y + 112, -1, -1, 4, 0, 0, 0, 0);
        run_record(piece, false);
        piece.state_timer = r.timer;   // the member sees it, then the driver raises it
        piece.phase = 0;               // no bounce cooldown
        piece.counter = 0;             // far from its attack
        sys_srand(1);
        for (int i = 0; i < r.skipped; ++i) sys_rand();
        run_record(piece, false);
        EXPECT_EQ(piece.spawn_value, r.index);
        EXPECT_EQ(piece.work_d0, r.radius);
        EXPECT_EQ(piece.work_d1, r.angle);
        EXPECT_EQ(next_draw_index(), r.skipped + (r.draws ? 1 : 0));
    }
}

}  // namespace
