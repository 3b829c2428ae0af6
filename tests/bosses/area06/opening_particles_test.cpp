// The drifting particles of area 6's opening set pieces (part kinds 36 and
// 37 of stage 21), run through the part driver on an owner at (400, 200):
// their draws, a burst and a rest, the new way after the rest, their
// flicker, and their end outside the view at the set piece's depth.
#include <gtest/gtest.h>

#include <cmath>

#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"

namespace {

constexpr short area6_first_stage = 21;
constexpr double owner_x = 400, owner_y = 200;
constexpr double pi = 3.14159265358979323846;

// The runtime's rand after srand(1): 41, 18467, 6334, 26500. Direction =
// 768 + 41 % 241 - 120 = 689; speed = 18467 % 10000 x 9.6 / 10000 + 1.6 =
// 9.72832; kind 36 only: scale = 6334 % 10000 x 20 / 10000 + 80 = 92.668.
// The speed moves 0.1 a frame toward 3.2 in a burst and toward 0 at rest,
// so it falls by 0.1 every frame from 9.72832 and reaches 0 on frame 98
// (9.72832 / 0.1 = 97.3), whatever the burst length. The burst adds the
// speed after its step: after n frames 9.72832 n - 0.05 n (n + 1), which
// passes 240 on frame 30 (238.62, 245.35) and 200 on frame 24 (196.15,
// 203.48). The moves use the speed before its step: over 98 frames 98 x
// 9.72832 - 0.1 x (97 x 98 / 2) = 478.07536 px along 689.
constexpr double first_direction = 689;
constexpr double first_speed = 9.72832;
constexpr int rest_ends = 98;
constexpr double travel = 478.07536;

struct ParticleCase {
    int kind;
    int frame;
    double rough_radius;
    double scale;
    int rest_starts;         // the frame the burst ends
    double new_direction;    // the next draw mod 1024
    int frame_after;         // 25 steps (ages 0, 4, .., 96) of the 8-frame cycle
};

const ParticleCase particle_cases[] = {
    {36, 8, 8, 92.668, 30, 26500 % 1024, 9},
    {36, 0, 8, 92.668, 30, 26500 % 1024, 1},
    {37, 0, 12, 100, 24, 6334 % 1024, 1},
};

class OpeningParticles : public OppositionTest, public ::testing::WithParamInterface<ParticleCase> {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = area6_first_stage;
    }
    // A set piece's stand-in at the given depth, and the particle on it.
    static EnemyPart& particle(int kind, int frame, double depth)
    {
        Enemy& owner = live_enemy(owner_x, owner_y, 1);
        owner.depth = depth;
        owner.scale = 100;
        sys_srand(1);
        int slot = spawn_enemy_part(0, kind, 0, 0, 768, &owner, nullptr, frame);
        owner.part_list_2[0] = static_cast<short>(slot);
        owner.part_count_2 = 1;
        return enemy_part_table[slot];
    }
    static double along_x(double a, double d) { return d * std::cos(a * 2 * pi / 1024); }
    static double along_y(double a, double d) { return d * std::sin(a * 2 * pi / 1024); }
};

TEST_P(OpeningParticles, DrawsItsWayAndSpeedThenBurstsRestsAndTurns)
{
    const ParticleCase& c = GetParam();
    EnemyPart& p = particle(c.kind, c.frame, 4.0);
    update_enemy_part(p, 0);
    ASSERT_EQ(p.state, 2);
    EXPECT_EQ(p.collidable, 1);
    EXPECT_EQ(p.collision_class, 0) << "it never collides";
    EXPECT_DOUBLE_EQ(p.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(p.angle, 0);
    EXPECT_DOUBLE_EQ(p.base_angle, first_direction);
    EXPECT_NEAR(p.scale_percent, c.scale, 1e-9);
    EXPECT_EQ(p.back_brightness, 255);
    EXPECT_DOUBLE_EQ(p.work_d[0], owner_x);
    EXPECT_DOUBLE_EQ(p.work_d[1], owner_y);
    EXPECT_DOUBLE_EQ(p.work_d[3], owner_y - 160);
    EXPECT_NEAR(p.x, owner_x + along_x(first_direction, first_speed), 1e-3);
    EXPECT_NEAR(p.y, owner_y + along_y(first_direction, first_speed), 1e-3);
    EXPECT_NEAR(p.reach, first_speed - 0.1, 1e-9);

    for (int f = 2; f < c.rest_starts; ++f) update_enemy_part(p, 0);
    EXPECT_EQ(p.phase, 0) << "still in its burst";
    update_enemy_part(p, 0);
    EXPECT_EQ(p.phase, 1) << "at rest from frame " << c.rest_starts;
    EXPECT_DOUBLE_EQ(p.work_d[2], 0);

    for (int f = c.rest_starts + 1; f < rest_ends; ++f) update_enemy_part(p, 0);
    EXPECT_EQ(p.phase, 1);
    EXPECT_GT(p.reach, 0);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.phase, 0) << "bursting again";
    EXPECT_DOUBLE_EQ(p.reach, 0);
    EXPECT_DOUBLE_EQ(p.base_angle, c.new_direction);
    EXPECT_NEAR(p.x, owner_x + along_x(first_direction, travel), 1e-3);
    EXPECT_NEAR(p.y, owner_y + along_y(first_direction, travel), 1e-3);
    EXPECT_EQ(p.frame, c.frame_after);
    EXPECT_EQ(p.state, 2) << "inside the view as its set piece is drawn, 4 deep";
}

// Its picture steps on to the next of its cycle of 8 on every 4th frame of
// its age (0, 4, 8, ...), wrapping within its own eight.
TEST_P(OpeningParticles, StepsItsPictureEveryFourthFrame)
{
    const ParticleCase& c = GetParam();
    EnemyPart& p = particle(c.kind, c.frame, 4.0);
    const int first = c.frame >= 8 ? 8 : 0;
    for (int n = 1; n <= 40; ++n) {
        update_enemy_part(p, 0);
        int steps = (n + 3) / 4;   // ages 0 to n - 1
        EXPECT_EQ(p.frame, first + (c.frame - first + steps) % 8) << "after " << n << " frames";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpeningParticles, ::testing::ValuesIn(particle_cases));

// The same path at depth 1: the particle passes the view's top (y below -8,
// its rough radius) after 200 + 8 px of its climb of 0.885 px a px, so
// well before frame 98, and is freed.
TEST_F(OpeningParticles, LeavingTheViewAtItsSetPiecesDepthEndsIt)
{
    EnemyPart& p = particle(36, 0, 1.0);
    int f = 0;
    for (; f < rest_ends && p.state != 0; ++f) update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 0) << "freed";
    EXPECT_LT(f, rest_ends);
    EXPECT_LT(p.y, -8);
}

}  // namespace
