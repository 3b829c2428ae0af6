// The area-3 boss's head on stage 12's generated map, brought in by hand:
// the square of tiles it breaks, its aimed burst and hatch spray with the
// bullets each makes, and the order of its attack patterns below and at
// ULTRA. Random draws are pinned by setting the runtime's generator state
// and worked out with its recurrence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/empty_map.h"
#include "support/stage_run.h"

#include "tests/bosses/common/bullet_half.h"

namespace {

constexpr short boss_stage = 12;
constexpr int boss_id = 96;
constexpr int head_index = 10;
constexpr short head_firing = 3, head_withdrawing = 4, head_opening = 2;
constexpr int attack_step_neck_out = 3;

// The runtime's generator: state x 214013 + 2531011, bits 16-30.
int lcg_next(uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

class AreaThreeBossHead : public StageRun {
protected:
    Enemy* boss = nullptr;
    EnemyPart* head = nullptr;

    // Stage 12 with nothing of the map in play and the boss spawned.
    void start_boss(short level, int seed = -1)
    {
        ASSERT_TRUE(start_stage(boss_stage, level, 7, {0}, 3));
        empty_the_map();
        boss = spawn_enemy(boss_id, 0, player_target_x(), 200, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(boss, nullptr);
        if (seed >= 0) sys_set_rand_state(static_cast<uint32_t>(seed));
        frame();
        short slot = boss->part_list_1[head_index];
        ASSERT_GE(slot, 0);
        head = &enemy_part_table[slot];
    }
    void frame()
    {
        boss_gauge_count = 0;
        boss_gauge_value[0] = boss_gauge_max[0] = 0;
        update_enemy(*boss, 0);
    }
    static void clear_bullets()
    {
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
    }
    static std::vector<const EnemyBullet*> live_bullets()
    {
        std::vector<const EnemyBullet*> out;
        for (int i = 0; i < enemy_bullet_capacity; ++i) {
            const EnemyBullet& b = enemy_bullet_table[i];
            if (b.state == 0) continue;
            expect_upper_half(i, b.kind);
            out.push_back(&b);
        }
        return out;
    }
    // Runs until the head reaches the mode; false past the limit.
    bool run_until_head_mode(short mode, int limit = 4000)
    {
        for (int i = 0; i < limit; ++i) {
            if (head->phase == mode) return true;
            frame();
        }
        return head->phase == mode;
    }
    // The body's attack step 3 begins on the frame it sends the head out.
    bool run_until_attack(int limit = 4000)
    {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (boss->spawn_value == attack_step_neck_out) return true;
        }
        return false;
    }
};

// --- tile breaking ---------------------------------------------------------

struct TileCase {
    double head_x, head_y;
    int first_column, last_column, first_row, last_row;
};

class AreaThreeBossTiles : public AreaThreeBossHead, public ::testing::WithParamInterface<TileCase> {};

constexpr int plain_hp = 128;
constexpr int grid_first_column = 19, grid_last_column = 31;
constexpr int grid_first_row = 6, grid_last_row = 19;

// solid beyond the nine neighbour bits, so that a broken neighbour leaves it solid
constexpr short solid_word = 0x3FF;

void lay_block(int c, int r, int durability, int hp)
{
    tile_collision[r][c] = solid_word;
    tile_durability[r][c] = durability;
    tile_hp[r][c] = hp;
}

TEST_P(AreaThreeBossTiles, TheHeadBreaksTheBreakableTilesItsSquareSamples)
{
    const TileCase& c = GetParam();
    start_boss(1);
    ASSERT_GT(map_width, grid_last_column);
    ASSERT_GT(map_height, grid_last_row);
    for (int r = grid_first_row; r <= grid_last_row; ++r)
        for (int col = grid_first_column; col <= grid_last_column; ++col) lay_block(col, r, 128, plain_hp);
    // inside the square: a very hard tile takes the 9999 and survives; a tile
    // of durability 0 and one of 100000 are not breakable at all
    const int hard_c = c.first_column + 2, hard_r = c.first_row + 2;
    const int solid_c = c.first_column + 1, solid_r = c.first_row + 1;
    const int ignored_c = c.last_column, ignored_r = c.last_row;
    lay_block(hard_c, hard_r, 99999, 99999);
    lay_block(solid_c, solid_r, 0, plain_hp);
    lay_block(ignored_c, ignored_r, 100000, plain_hp);

    // resting with no bulge, the head sits 96 below the body's centre
    ASSERT_EQ(head->phase, 0);
    boss->x = c.head_x;
    boss->y = c.head_y - 96;
    head->offset_x = 0;
    head->offset_y = 96;
    update_enemy_part(*head, 0);
    ASSERT_DOUBLE_EQ(head->x, c.head_x);
    ASSERT_DOUBLE_EQ(head->y, c.head_y);

    for (int r = grid_first_row; r <= grid_last_row; ++r) {
        for (int col = grid_first_column; col <= grid_last_column; ++col) {
            SCOPED_TRACE(::testing::Message() << "column " << col << " row " << r);
            bool inside = col >= c.first_column && col <= c.last_column && r >= c.first_row && r <= c.last_row;
            if (col == hard_c && r == hard_r) {
                EXPECT_EQ(tile_hp[r][col], 99999 - 9999);
                EXPECT_NE(tile_collision[r][col], 0);
            } else if ((col == solid_c && r == solid_r) || (col == ignored_c && r == ignored_r)) {
                EXPECT_EQ(tile_hp[r][col], plain_hp);
                EXPECT_NE(tile_collision[r][col], 0);
            } else if (inside) {
                EXPECT_EQ(tile_collision[r][col], 0) << "should be broken";
            } else {
                EXPECT_NE(tile_collision[r][col], 0) << "should stand";
                EXPECT_EQ(tile_hp[r][col], plain_hp);
            }
        }
    }
}

// Samples from centre - 38 in steps of 16, the last step shortened to centre
// + 38; a tile breaks when a sample falls in it (trunc(coordinate / 16)).
INSTANTIATE_TEST_SUITE_P(
    Squares, AreaThreeBossTiles,
    ::testing::Values(
        // x 372, 388, 404, 420, 436, 448: the far edge lands on column 28's
        // left side and breaks it; y 178, 194, 210, 226, 242, 254: rows 11-15
        TileCase{410, 216, 23, 28, 11, 15},
        // x 370 ... 434, 446: columns 23-27; y 186 ... 250, 262: rows 11-16
        TileCase{408, 224, 23, 27, 11, 16},
        // x 346 ... 410, 422: columns 21-26 (centre 384 = column 24's left
        // edge); y 138 ... 202, 214: rows 8-13
        TileCase{384, 176, 21, 26, 8, 13}));

// --- the aimed burst -------------------------------------------------------

TEST_F(AreaThreeBossHead, TheAimedBurstIsEightShotsFortyFramesApartAtNormal)
{
    start_boss(1);
    ASSERT_EQ(boss->work_i1, 0);
    ASSERT_TRUE(run_until_head_mode(head_firing));
    clear_bullets();
    // at NORMAL: the first shot once the countdown is (20 - 1) x 2 = 38 or
    // more, on multiples of (9 - 1) x 5 = 40; the countdown was 0 on entry
    // and rises by 1 after each frame
    const int burst_shots = 8, period = 40;
    int frames = 0, shots = 0;
    while (head->phase == head_firing && frames < 1000) {
        // the head fires before it turns its aim this frame
        double aim = head->base_angle;
        frame();
        ++frames;
        std::vector<const EnemyBullet*> now = live_bullets();
        if (now.empty()) continue;
        ASSERT_EQ(now.size(), 1u) << "one shot a time";
        ++shots;
        SCOPED_TRACE(::testing::Message() << "shot " << shots);
        EXPECT_EQ(frames, shots * period);
        const EnemyBullet& b = *now[0];
        EXPECT_EQ(b.kind, 22);
        EXPECT_DOUBLE_EQ(b.spawn_speed, 2.5);
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, 2.5));   // speed class 0
        EXPECT_EQ(b.param, 0);
        EXPECT_EQ(b.angle, static_cast<short>(aim));
        // 26 px ahead of the head along its aim
        double a = static_cast<int>(aim) * 2 * M_PI / 1024;
        EXPECT_NEAR(b.x, head->x + 26 * std::cos(a), 1e-3);
        EXPECT_NEAR(b.y, head->y + 26 * std::sin(a), 1e-3);
        // the aim keeps out of the lower quarter
        EXPECT_TRUE(aim >= 384 || aim <= 128) << aim;
        clear_bullets();
    }
    EXPECT_EQ(shots, burst_shots);
    // the ninth count, 40 frames after the eighth shot, ends the burst; the
    // head withdraws on the frame after
    EXPECT_EQ(head->phase, head_withdrawing);
    EXPECT_EQ(frames, (burst_shots + 1) * period + 1);
}

// After the burst and the withdrawal the head returns (mode 5): its reach
// speed eases toward 6.4 by 0.2 a frame and carries the reach to 96, where
// it rests (mode 0). Every frame its wobble angle turns on by 8, and its x
// offset is half the bulge along the wobble's cosine.
TEST_F(AreaThreeBossHead, ReturnsToItsRestReachEasingItsSpeedAndWobblesForward)
{
    constexpr short head_returning = 5, head_resting = 0;
    start_boss(1);
    ASSERT_TRUE(run_until_head_mode(head_returning));
    int frames = 0;
    while (head->phase == head_returning && frames < 1000) {
        double speed = head->work_d[0], reach = head->reach, wobble = head->work_d[3];
        frame();
        ++frames;
        SCOPED_TRACE(::testing::Message() << "frame " << frames);
        double eased = std::min(6.4, speed + 0.2);
        EXPECT_NEAR(head->work_d[0], eased, 1e-9);
        double expected_reach = reach < 96 ? std::min(96.0, reach + eased) : std::max(96.0, reach - eased);
        EXPECT_NEAR(head->reach, expected_reach, 1e-9);
        EXPECT_NEAR(head->work_d[3], std::fmod(wobble + 8, 1024.0), 1e-9);
        int w = static_cast<int>(head->work_d[3]);
        EXPECT_NEAR(head->offset_x, 0.5 * head->work_d[2] * cos_table[w], 1e-9);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(head->phase, head_resting);
    EXPECT_DOUBLE_EQ(head->reach, 96);
}

// The neck segments (list-1 parts 1-9) pulse: each frame their pulse angle
// turns on by 16 and their size is 100 + 10 x cos of it; segment i starts
// at (i % 4) x 256.
TEST_F(AreaThreeBossHead, TheNeckSegmentsPulseInSize)
{
    start_boss(1);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        const EnemyPart& segment = enemy_part_table[boss->part_list_1[i]];
        ASSERT_EQ(segment.state, 2);
        EXPECT_DOUBLE_EQ(segment.work_d[0], std::fmod((i % 4) * 256 + 16, 1024.0));
    }
    for (int f = 0; f < 40; ++f) {
        frame();
        for (int i = 1; i <= 9; ++i) {
            const EnemyPart& segment = enemy_part_table[boss->part_list_1[i]];
            int pulse = static_cast<int>(segment.work_d[0]);
            EXPECT_DOUBLE_EQ(segment.work_d[0], std::fmod((i % 4) * 256 + 16.0 * (f + 2), 1024.0)) << i;
            EXPECT_DOUBLE_EQ(segment.scale_percent, 100 + 10 * cos_table[pulse]) << i;
        }
        if (::testing::Test::HasFailure()) break;
    }
}

// --- the hatch spray -------------------------------------------------------

TEST_F(AreaThreeBossHead, TheHatchSprayDrawsItsSpeedThenItsAngle)
{
    start_boss(1);
    boss->work_i1 = 2;
    ASSERT_TRUE(run_until_attack());
    // the spray skips the climb on the frame it is sent out, and the opening
    // on the next: the neck stays drawn in
    EXPECT_EQ(head->phase, head_opening);
    EXPECT_EQ(head->reach, 96);
    frame();
    ASSERT_EQ(head->phase, head_firing);
    clear_bullets();
    // at NORMAL a shot on every countdown of 38 or more that is a multiple of
    // 8 - 1 = 7; each shot draws the speed, then the angle
    const uint32_t seeds[] = {0, 1, 2, 12345};
    int shots = 0, frames = 0, seed_at = 0;
    while (head->phase == head_firing && frames < 2000) {
        uint32_t s = seeds[seed_at % 4];
        sys_set_rand_state(s);
        frame();
        ++frames;
        std::vector<const EnemyBullet*> now = live_bullets();
        if (now.empty()) continue;
        ASSERT_EQ(now.size(), 1u);
        ++shots;
        const EnemyBullet& b = *now[0];
        int r1 = lcg_next(s), r2 = lcg_next(s);
        double speed = std::fabs(r1 % 10000 * 8 / 10000.0 - 4) + 4;
        SCOPED_TRACE(::testing::Message() << "shot " << shots << " seed " << seeds[seed_at % 4]);
        EXPECT_EQ(b.kind, 23);
        EXPECT_DOUBLE_EQ(b.spawn_speed, speed);
        EXPECT_DOUBLE_EQ(b.speed, speed);   // taken as it is, not scaled
        EXPECT_EQ(b.param, 0);
        EXPECT_EQ(b.angle, r2 % 193 + 672);
        EXPECT_DOUBLE_EQ(b.x, boss->x);
        EXPECT_DOUBLE_EQ(b.y, boss->y + 48);
        ++seed_at;
        clear_bullets();
    }
    // 32 shots, the 33rd count ends the spray
    EXPECT_EQ(shots, 32);
    EXPECT_EQ(head->phase, head_withdrawing);
}

// A difficulty past the five (a damaged save or replay) makes the spray's
// period 8 - difficulty zero or less, and the countdown's remainder by it
// has no value (a division by zero); such a head sprays nothing and the
// frames go on.
TEST_F(AreaThreeBossHead, APeriodOfZeroOrLessSpraysNothing)
{
    start_boss(1);
    boss->work_i1 = 2;
    ASSERT_TRUE(run_until_attack());
    frame();
    ASSERT_EQ(head->phase, head_firing);
    clear_bullets();
    for (short level : {8, 9}) {
        SCOPED_TRACE(level);
        ASSERT_LE(8 - level, 0);
        difficulty = level;
        for (int f = 0; f < 100; ++f) frame();
        EXPECT_TRUE(live_bullets().empty());
    }
    difficulty = 1;
}

TEST(AreaThreeBossDraws, TheHandWorkedDrawsOfTheSeeds)
{
    // seed 0: 2531011 >> 16 = 38; seed 1: 2745024 >> 16 = 41;
    // seed 2: 2959037 >> 16 = 45
    uint32_t s = 0;
    EXPECT_EQ(lcg_next(s), 38);
    s = 1;
    EXPECT_EQ(lcg_next(s), 41);
    s = 2;
    EXPECT_EQ(lcg_next(s), 45);
}

// --- the pattern order -----------------------------------------------------

struct OrderCase {
    short level;
    int seed;            // the generator's state set before every frame; -1: left alone
    int patterns[5];     // the pattern of each attack as the neck extends
};

class AreaThreeBossOrder : public AreaThreeBossHead, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(AreaThreeBossOrder, ThePatternsFollowTheirOrder)
{
    const OrderCase& c = GetParam();
    start_boss(c.level, c.seed);
    int seen = 0, frames = 0;
    short last_step = boss->spawn_value;
    while (seen < 5 && frames < 20000) {
        if (c.seed >= 0) sys_set_rand_state(static_cast<uint32_t>(c.seed));
        frame();
        ++frames;
        clear_bullets();
        if (boss->spawn_value == attack_step_neck_out && last_step != attack_step_neck_out) {
            EXPECT_EQ(boss->work_i1, c.patterns[seen]) << "attack " << seen;
            ++seen;
        }
        last_step = boss->spawn_value;
    }
    EXPECT_EQ(seen, 5);
}

// Below ULTRA: 0, 1, 2, 0, 1 without a draw. At ULTRA the first is
// rand() % 2 + 1 and each next rand() % 3, a second spray in a row becoming
// 0: held at seed 0 every draw is 38 (38 % 2 + 1 = 1, then 38 % 3 = 2), so
// 1, 2, then 2 again -> 0, then 2, then 0; held at seed 2 every draw is 45
// (45 % 2 + 1 = 2, 45 % 3 = 0), so 2, 0, 0, 0, 0; held at seed 1 (41: 41 %
// 2 + 1 = 2, 41 % 3 = 2) the spray would repeat every time and alternates
// with 0 instead.
INSTANTIATE_TEST_SUITE_P(Levels, AreaThreeBossOrder,
                         ::testing::Values(OrderCase{1, -1, {0, 1, 2, 0, 1}}, OrderCase{4, 0, {1, 2, 0, 2, 0}},
                                           OrderCase{4, 2, {2, 0, 0, 0, 0}}, OrderCase{4, 1, {2, 0, 2, 0, 2}}));

}  // namespace
