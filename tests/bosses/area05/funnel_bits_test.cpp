// The area-5 boss's funnel bits: the eight points of the view they hop
// between, the launch and its wait, the hops from point to point, what each
// set fires at a stop, leaving the view, and being shot down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bosses/area05/boss_k33_funnel_bits.h"
#include "core/geometry/view_test.h"
#include "platform/kit_sys.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/area05/a5_boss_fixture.h"
#include "tests/bosses/area05/a5_bullet_spawn.h"

namespace {

class FunnelBits : public AreaFiveBossWorld {
protected:
    // A bit launched in the middle of the view, as the booster launches it.
    static Enemy& launch_bit(short angle, short flags)
    {
        Enemy* e = spawn_enemy(funnel_bit_id, angle, centre_x(), 512, -1, -1, flags, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }
    static int s(int n) { return scaled_interval(n, 1); }

    // Standing, the rand state that makes the next hop `length` long: the
    // hop takes the distance to its point, truncated, less rand() % 32 + 32.
    static void draw_for_length(const Enemy& bit, int length)
    {
        short n = static_cast<short>(bit.work_i2 + bit.spawn_value);
        double dx = get_anchor_point_x(n) - bit.x, dy = get_anchor_point_y(n) - bit.y;
        int drawn = static_cast<int>(std::sqrt(dx * dx + dy * dy)) - 32 - length;
        ASSERT_GE(drawn, 0) << "the point is too near for that length";
        ASSERT_LT(drawn, 32) << "the point is too far for that length";
        for (unsigned int seed = 1;; ++seed) {
            sys_srand(seed);
            if (sys_rand() % 32 == drawn) {
                sys_srand(seed);
                return;
            }
        }
    }

    // No tile within 64 px of the view, so that a leaving bit meets no wall.
    static void open_the_sky()
    {
        int c0 = static_cast<int>(-scroll_x - 64) / 16, c1 = static_cast<int>(-scroll_x + 448 + 64) / 16;
        int r0 = static_cast<int>(-scroll_y - 64) / 16, r1 = static_cast<int>(-scroll_y + 224 + 64) / 16;
        for (int r = std::max(r0, 0); r <= r1 && r < map_height; ++r)
            for (int c = std::max(c0, 0); c <= c1 && c < map_width; ++c) tile_collision[r][c] = 0;
    }
};

struct Shot {
    int kind;
    short angle;
    double speed;
    double x = 0, y = 0, margin = 0;
    const EnemyBullet* bullet = nullptr;
};

std::vector<Shot> new_shots(std::set<const EnemyBullet*>& seen)
{
    std::vector<Shot> out;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || seen.count(&b)) continue;
        seen.insert(&b);
        out.push_back({b.kind, b.angle, b.spawn_speed, b.spawn_x, b.spawn_y, b.view_margin, &b});
    }
    return out;
}

TEST_F(FunnelBits, EightPointsOfTheViewInWorldCoordinates)
{
    start_boss_stage(2);
    scroll_x = -1000;
    scroll_y = -400;
    const double sx = 149.33333333333334, sy = 74.66666666666667;   // a sixth of the view
    struct Case {
        short index;
        double x, y;   // in the view
    };
    const Case cases[] = {
        {0, 224 - sx, 112 - sy}, {1, 224 - sx, 112 + sy}, {2, 224 + sx, 112 + sy}, {3, 224 + sx, 112 - sy},
        {4, 448, 112},           {5, 224, 224},           {6, 0, 112},             {7, 224, 0},
        {8, 224 - sx, 112 - sy}, {18, 224 + sx, 112 + sy}, {-8, 224 - sx, 112 - sy},
        {-1, 224, 0},            {-5, 224, 0},   // a negative remainder: the top edge's middle
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_anchor_point_x(c.index), c.x + 1000) << c.index;
        EXPECT_EQ(get_anchor_point_y(c.index), c.y + 400) << c.index;
    }
}

TEST_F(FunnelBits, LaunchedBackwardItTakesItsPointOffsetFromItsSide)
{
    struct Case {
        short angle;
        int offset;
    };
    const Case cases[] = {{640, 0}, {896, 10}};
    for (const Case& c : cases) {
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(c.angle, 0);
        run_record(bit, false);
        EXPECT_EQ(bit.state, enemy_live);
        EXPECT_EQ(bit.hp, 120);
        EXPECT_EQ(bit.hp_max, 120);
        EXPECT_EQ(bit.score_value, 0);
        EXPECT_EQ(bit.margin_x, -1) << "never culled by the view";
        EXPECT_EQ(bit.margin_y, -1);
        EXPECT_EQ(bit.awake, 1);
        EXPECT_EQ(bit.airborne, 1);
        EXPECT_EQ(bit.rough_radius, 24);
        // one circle of 6 at its centre, a box of 8 either way
        EXPECT_EQ(bit.hit_radius[0], 6);
        EXPECT_EQ(bit.hit_x[0], 0);
        EXPECT_EQ(bit.hit_y[0], 0);
        EXPECT_EQ(bit.hit_radius[1], -1);
        EXPECT_EQ(bit.box_half_width, 8);
        EXPECT_EQ(bit.box_top, 8);
        EXPECT_EQ(bit.box_bottom, 8);
        EXPECT_EQ(bit.counted_boss, 0);
        EXPECT_EQ(bit.work_i2, c.offset);
        EXPECT_EQ(bit.work_d0, c.angle);
        EXPECT_EQ(bit.work_d4, 4.8);
        EXPECT_GE(bit.spawn_value, 0);
        EXPECT_LT(bit.spawn_value, 8);
        EXPECT_EQ(bit.angle, angle_to_point(centre_x(), 512, player_target_x(), player_target_y()));
    }
}

// 48 px of flight at 4.8 a frame (ten frames add up to just under 48 in
// doubles, so the eleventh brakes), braking by 1.6 to a stop, then a wait of
// 24 - 3 x difficulty frames before the first hop.
// Its first hop point is drawn at its appearance: rand() % 8 as the first
// draw of the frame. The runtime's rand after srand(1): 41, 18467, 6334, so
// 1 for the first draw, 3 for the second and 6 for the third.
TEST_F(FunnelBits, DrawsItsFirstPointFromRandAtItsAppearance)
{
    struct Case {
        int skipped_draws;
        int point;
    };
    const Case cases[] = {{0, 1}, {1, 3}, {2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped_draws);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(640, 0);
        sys_srand(1);
        for (int i = 0; i < c.skipped_draws; ++i) sys_rand();
        run_record(bit, false);
        EXPECT_EQ(bit.spawn_value, c.point);
    }
}

// A hop stops rand() % 32 + 32 px short of its point (the distance to it
// truncated): with srand(1) on the frame the first hop starts, 41 % 32 + 32
// = 41 short.
TEST_F(FunnelBits, AHopStopsShortOfItsPointByItsDraw)
{
    start_boss_stage(2);
    open_the_sky();
    put_robot(centre_x() - 100, 520);
    Enemy& bit = launch_bit(640, 0);
    run_record(bit, false);
    for (int k = 0; k < 200 && bit.work_i0 == 0; ++k) {
        sys_srand(1);
        run_record(bit, false);
    }
    ASSERT_EQ(bit.work_i0, 1);
    double d = std::sqrt((bit.work_d2 - bit.prev_x) * (bit.work_d2 - bit.prev_x) +
                         (bit.work_d3 - bit.prev_y) * (bit.work_d3 - bit.prev_y));
    EXPECT_EQ(bit.work_i1, static_cast<int>(d) - 41);
}

TEST_F(FunnelBits, WaitsAfterItsLaunchLessTheHarderTheLevel)
{
    for (short level = 0; level <= 4; ++level) {
        SCOPED_TRACE(level);
        start_boss_stage(level);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(640, 0);
        run_record(bit, false);
        run_frames(bit, 12);
        EXPECT_DOUBLE_EQ(bit.work_d4, 1.6);
        run_record(bit, false);
        EXPECT_EQ(bit.work_d4, 0);
        run_frames(bit, 24 - 3 * level - 1);
        EXPECT_EQ(bit.work_i0, 0);
        run_record(bit, false);
        EXPECT_EQ(bit.work_i0, 1);
        EXPECT_EQ(bit.work_d4, 4.8);
    }
}

// Six stops at the points (start + offset), (start + offset + 1) ... and a
// seventh hop that flies on out of the view.
TEST_F(FunnelBits, HopsBetweenSuccessivePointsThenLeavesTheView)
{
    struct Case {
        short angle;
        int offset;
    };
    const Case cases[] = {{640, 0}, {896, 10}};
    for (const Case& c : cases) {
        start_boss_stage(2);
        open_the_sky();
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(c.angle, 0);
        run_record(bit, false);
        int start = bit.spawn_value;
        std::vector<int> hops;
        int k = 0;
        for (; k < 5000 && bit.state == enemy_live; ++k) {
            int step = bit.work_i0;
            run_record(bit, false);
            if (bit.work_i0 == step + 1) {
                int n = c.offset + start + step;
                EXPECT_EQ(bit.work_d2, get_anchor_point_x(static_cast<short>(n))) << step;
                EXPECT_EQ(bit.work_d3, get_anchor_point_y(static_cast<short>(n))) << step;
                // it stops 32 to 63 px short of the point, before braking
                double d = std::sqrt((bit.work_d2 - bit.prev_x) * (bit.work_d2 - bit.prev_x) +
                                     (bit.work_d3 - bit.prev_y) * (bit.work_d3 - bit.prev_y));
                EXPECT_LE(bit.work_i1, static_cast<int>(d) - 32);
                EXPECT_GE(bit.work_i1, static_cast<int>(d) - 63);
                hops.push_back(bit.work_i0);
            }
        }
        EXPECT_EQ(hops, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(bit.state, enemy_free);
        EXPECT_TRUE(is_outside_view(bit.x, bit.y, 24, 1.0));
    }
}

// Every hop counts its flight afresh: it starts with no distance flown and
// flies at 4.8 a frame until the distance flown reaches its length, and
// starts braking on that frame, hop after hop. Each hop's draw is chosen so
// that its length is the row's (the distance to its point truncated, less
// the draw % 32, less 32); its first draw, at its appearance, is that of
// srand(1): point 1. The frames are the least n whose n steps of 4.8 reach
// the length, added in doubles: 25 steps come to just under 120, so the
// 26th brakes, and 50 to a hair over 240.
struct HopRow {
    int length;
    int frames;
};

const HopRow hop_rows[] = {{120, 26}, {240, 50}, {100, 21}, {48, 11}, {180, 38}, {225, 47}};

TEST_F(FunnelBits, EveryHopFliesItsOwnLengthBeforeItBrakes)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 520);
    Enemy& bit = launch_bit(640, 0);
    sys_srand(1);
    run_record(bit, false);
    for (int hop = 1; hop <= 6; ++hop) {
        const HopRow& row = hop_rows[hop - 1];
        SCOPED_TRACE(::testing::Message() << "hop " << hop);
        for (int k = 0; k < 400 && bit.work_i0 < hop; ++k) {
            if (bit.work_d4 == 0) {
                ASSERT_NO_FATAL_FAILURE(draw_for_length(bit, row.length));
            }
            run_record(bit, false);
        }
        ASSERT_EQ(bit.work_i0, hop);
        ASSERT_EQ(bit.work_i1, row.length);
        EXPECT_EQ(bit.work_d1, 0) << "no distance flown yet";
        ASSERT_EQ(bit.work_d4, 4.8);
        int frames = 0;
        while (bit.work_d4 == 4.8 && frames < 400) {
            run_record(bit, false);
            ++frames;
        }
        EXPECT_EQ(frames, row.frames);
    }
}

TEST_F(FunnelBits, EachSetFiresItsOwnShotsAtAStop)
{
    struct Case {
        short flags;
        int kind;
        double speed;
        std::vector<int> counters;   // counter values that fire
        std::vector<short> turns;    // off the bit's angle, in slot order per volley
    };
    start_boss_stage(2);
    const Case cases[] = {
        {0, 0, 2.5, {s(22), s(32), s(42)}, {0}},
        {8, 1, 2.0, {s(22)}, {-128, 128, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(640, c.flags);
        run_record(bit, false);
        while (bit.work_i0 == 0) run_record(bit, false);
        std::set<const EnemyBullet*> seen;
        new_shots(seen);
        std::vector<int> fired_at;
        while (bit.work_i0 == 1 && bit.state == enemy_live) {
            int counter = bit.counter;
            bool still = bit.work_d4 == 0;
            run_record(bit, false);
            std::vector<Shot> shots = new_shots(seen);
            if (shots.empty()) continue;
            EXPECT_TRUE(still);
            fired_at.push_back(counter);
            ASSERT_EQ(shots.size(), c.turns.size());
            for (size_t i = 0; i < shots.size(); ++i) {
                EXPECT_EQ(shots[i].kind, c.kind);
                EXPECT_EQ(shots[i].speed, c.speed);
                EXPECT_EQ(shots[i].angle, reduce_angle(bit.angle + c.turns[i]));
                // the facing holds while a volley leaves: the shots go off its whole part
                EXPECT_EQ(shots[i].angle, reduce_angle(static_cast<int>(bit.work_d0) + c.turns[i]));
                // from 11 px ahead along the bit's angle, margin 128
                EXPECT_NEAR(shots[i].x, bit.x + 11 * cos_table[reduce_angle(bit.angle)], 1e-9);
                EXPECT_NEAR(shots[i].y, bit.y + 11 * sin_table[reduce_angle(bit.angle)], 1e-9);
                EXPECT_EQ(shots[i].margin, 128.0);
                expect_area5_bullet_spawn(*shots[i].bullet, 0, 128);
                EXPECT_EQ(shots[i].bullet->param, 0);
            }
        }
        std::vector<int> expected(c.counters);
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(fired_at, expected);
        EXPECT_EQ(bit.work_i0, 2);
        EXPECT_GE(bit.frame, 8 * (c.flags / 8));   // the picture set kept
    }
}

TEST_F(FunnelBits, ShotDownItExplodesForNoScore)
{
    start_boss_stage(2);
    put_robot(centre_x() - 100, 520);
    Enemy& bit = launch_bit(640, 8);
    run_record(bit, false);
    int score = run.score;
    bit.work_i0 = 3;   // a stop reached
    damage_enemy(bit, 120);
    EXPECT_EQ(bit.state, enemy_dying);
    BlastWatch watch;
    run_record(bit, false);
    EXPECT_EQ(bit.state, enemy_free);
    EXPECT_EQ(bit.work_i0, 0) << "its hop count cleared";
    EXPECT_EQ(run.score, score);
    // a medium blast with fragments and debris on the front layer
    expect_one_blast(watch, 1, medium_full_blast);
}


// Standing at a stop the facing turns toward the robot by 16 a frame,
// except: the first set holds it from s(22) to s(42) while it fires, and
// both sets hold it from s(T) to s(T + 8) (T = 42, or 22 for the second
// set); the next hop starts at s(T + 10).
TEST_F(FunnelBits, AtAStopTheFacingHoldsWhileItFiresAndAfterItsLastShot)
{
    struct Case {
        short flags;
        int held_from, held_to;   // counter values (scaled)
        int hop_at;
    };
    start_boss_stage(2);
    const Case cases[] = {{0, s(22), s(50), s(52)}, {8, s(22), s(30), s(32)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(640, c.flags);
        run_record(bit, false);
        while (bit.work_i0 == 0) run_record(bit, false);
        while (bit.work_d4 > 0) run_record(bit, false);
        ASSERT_EQ(bit.work_i0, 1);
        // the braking frames set the counter to 0: it reads 1 on the first frame standing
        EXPECT_EQ(bit.counter, 1);
        int frames = 0;
        for (int k = 0; k < 400 && bit.work_i0 == 1; ++k) {
            int counter = bit.counter;
            double facing = bit.work_d0;
            // the robot 200 ahead of the facing: out of one turn's reach
            double a = (facing + 200) * 2 * M_PI / 1024;
            double tx = bit.x + 100 * std::cos(a), ty = bit.y + 100 * std::sin(a);
            player.player_x += tx - player_target_x();
            player.player_y += ty - player_target_y();
            run_record(bit, false);
            bool held = counter >= c.held_from && counter <= c.held_to;
            EXPECT_NEAR(bit.work_d0, reduce_angle_double(held ? facing : facing + 16), 1e-9) << "counter " << counter;
            ++frames;
            if (counter >= c.hop_at) {
                EXPECT_EQ(bit.work_i0, 2) << "counter " << counter;
            }
        }
        EXPECT_EQ(frames, c.hop_at);
    }
}


// The picture unfolds through frames 0-3 one a frame, then cycles 4-7 on
// every third frame of the state timer; the second set draws the same
// frames 8 higher.
TEST_F(FunnelBits, UnfoldsThenCyclesItsLastFourPictures)
{
    const short sets[] = {0, 8};
    for (short flags : sets) {
        SCOPED_TRACE(flags);
        start_boss_stage(2);
        put_robot(centre_x() - 100, 520);
        Enemy& bit = launch_bit(640, flags);
        run_record(bit, false);
        ASSERT_EQ(bit.frame, flags) << "its first frame";
        int cycled = 0;
        for (int k = 0; k < 40 && bit.state == enemy_live; ++k) {
            int timer = bit.state_timer;
            int f = bit.frame - flags;
            run_record(bit, false);
            int want = f < 4 ? f + 1 : (timer % 3 != 0 ? f : (f >= 7 ? 4 : f + 1));
            EXPECT_EQ(bit.frame, flags + want) << "frame " << k << " timer " << timer;
            cycled += f == 7 && want == 4;
        }
        EXPECT_GE(cycled, 2);
    }
}

}  // namespace
