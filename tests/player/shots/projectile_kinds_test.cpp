// The flame, the drills, the homing missile, the cluster bomb and the two
// triple missiles: what each is made with and how its speed, heading and
// pieces run, update by update, in one table.
//
// Update 1 is the kind's initialisation (its count is 0 there); update u sees
// a count of u - 1. The runtime's generator is seeded with 1 by the fixture:
// its draws are 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, ...
#include <gtest/gtest.h>

#include <vector>

#include "core/effects/effect.h"
#include "support/shot_fixture.h"

namespace {

constexpr int seed_1_draws[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962};

enum class Field { speed, heading, angle, vx, vy, damage, terrain, frame, state, kind, block_hp, effect_picture };

struct Probe {
    int update;
    int slot;   // the shot's slot, or the particle's for effect_picture
    Field field;
    double value;
};

struct Circle {
    short radius;
    double along;
};

struct KindCase {
    const char* name;
    int kind;
    short slot;
    short angle;
    short param_a;
    double param_b;
    double x, y;
    int damage;
    std::vector<Circle> circles;
    bool offer_point_above;   // an enemy straight above, offered before every update
    int end_at;               // a hit before this update ends it (0: none)
    int last_update;
    int draws;                // rand draws over the whole run
    std::vector<Probe> probes;
};

const KindCase kind_cases[] = {
    // Flame. Drawn at its start: heading 0 + 41 % 17 - 8 = 1023, angle
    // 18467 % 1024 = 35. Still in its first frame, then 4.7 a frame; a
    // picture every 4 updates (1 at update 5, 3 at 13, 8 at 33, 9 at 37,
    // 12 at 49: gone); reach frame + 2 up to picture 7, then 16 - frame;
    // slowing by 0.05 a frame from picture 3 leaves nothing by picture 8;
    // from picture 9 the damage is trunc(28 - 28 k / 30) on its k-th frame.
    {"flame", shot_flame, 0, 0, 0, 0, 233, 112, 28, {{10, 0}}, false, 0, 49, 2,
     {{1, 0, Field::heading, 1023}, {1, 0, Field::angle, 35}, {1, 0, Field::speed, 0},
      {1, 0, Field::frame, 0}, {2, 0, Field::speed, 4.7}, {2, 0, Field::terrain, 2},
      {5, 0, Field::frame, 1}, {5, 0, Field::terrain, 3}, {32, 0, Field::speed, 4.7},
      {32, 0, Field::terrain, 9}, {33, 0, Field::frame, 8}, {33, 0, Field::speed, 0},
      {33, 0, Field::terrain, 8}, {36, 0, Field::damage, 28}, {37, 0, Field::damage, 27},
      {38, 0, Field::damage, 26}, {48, 0, Field::damage, 16}, {48, 0, Field::terrain, 5},
      {49, 0, Field::state, 0}}},
    // Drill: 9 at the start, slowing by 0.6 to 3 while its count is 160 or
    // less, then speeding back up. A hit before update 163 ends it: a spark
    // turned by 41 % 1024, then the drill's own turn 18467 % 1024 = 35.
    {"drill", shot_drill, 0, 0, 0, 0, -40, 112, 450, {{18, 0}}, false, 163, 163, 2,
     {{1, 0, Field::speed, 9}, {1, 0, Field::vx, 9}, {1, 0, Field::block_hp, 90},
      {1, 0, Field::terrain, 16}, {2, 0, Field::speed, 8.4}, {3, 0, Field::speed, 7.8},
      {12, 0, Field::speed, 3}, {161, 0, Field::speed, 3}, {162, 0, Field::speed, 3.6},
      {163, 0, Field::state, 3}, {163, 0, Field::angle, 35}, {163, 1300, Field::effect_picture, 41}}},
    // Drill bomb: from rest toward 4.8 by 0.3; a pair of drill-bomb shots
    // every 3 updates (count 3, 6, ...) in the first free pair from 100, up
    // (768) and down (256), from rest toward 6 by 0.6.
    {"drill bomb", shot_drill_bomb, 100, 0, 0, 0, 0, 112, 1200, {{36, 0}}, false, 0, 17, 0,
     {{1, 100, Field::speed, 0}, {1, 100, Field::block_hp, 9999}, {1, 100, Field::terrain, 32},
      {2, 100, Field::speed, 0.3}, {3, 102, Field::state, 0}, {4, 102, Field::kind, shot_drill_bomb_shot},
      {4, 102, Field::angle, 768}, {4, 103, Field::angle, 256}, {4, 102, Field::speed, 0},
      {5, 102, Field::speed, 0.6}, {7, 104, Field::kind, shot_drill_bomb_shot}, {17, 100, Field::speed, 4.8}}},
    // Homing missile, offered a point straight above every update: the
    // offer is taken on odd counts only, so it turns on even updates, 36 at
    // most, and its picture follows a frame late. Straight up is 769 (dx 0
    // becomes 0.0001: trunc(atan(-1e7) x 162.97...) = -255, + 1024):
    // 0 -> 988 -> ... -> 772 -> 769. Its trail draws one turn on every even
    // count (updates 3, 5, ...).
    {"homing missile", shot_homing, 0, 0, 0, 0, 241, 112, 66, {{3, -2}, {3, 1}}, true, 0, 18, 8,
     {{1, 0, Field::angle, 0}, {2, 0, Field::angle, 988}, {3, 0, Field::angle, 988},
      {4, 0, Field::angle, 952}, {5, 0, Field::angle, 952}, {8, 0, Field::angle, 880},
      {14, 0, Field::angle, 772}, {16, 0, Field::angle, 769}, {18, 0, Field::angle, 769},
      {3, 256, Field::effect_picture, 41}, {5, 257, Field::effect_picture, 18467 % 1024}}},
    // Cluster bomb, thrown right: heading 832, vy = 5.6 sin 832 x 0.5
    // (-2.587), 0.09 of gravity a frame: it tops out on its 29th frame of
    // flight (update 30) and bursts on the next into 16 fragments in 101-116
    // at -1.2, -0.8, ..., 4.8 px a frame.
    {"cluster bomb", shot_cluster_bomb, 100, 0, 0, 0, 224, 112, 0, {{9, 0}}, false, 0, 31, 0,
     {{1, 100, Field::heading, 832}, {1, 100, Field::speed, 5.6}, {29, 100, Field::state, 2},
      {30, 100, Field::state, 3}, {30, 101, Field::state, 0}, {31, 101, Field::kind, shot_cluster_blast},
      {31, 101, Field::speed, -1.2}, {31, 102, Field::speed, -0.8}, {31, 116, Field::speed, 4.8},
      {31, 116, Field::state, 2}, {31, 117, Field::state, 0}}},
    // Triple missile of row -2: brakes by 0.5 from 6.4 to 0 (update 14; the
    // steps of 0.5 are exact, so 0.4 keeps 6.4's own rounding), then down
    // (256) for 9 frames toward |-2 x 3.2| = 6.4 by 0.8, 9 frames back to 0,
    // turning forward as the last ends (update 32), then toward 6.4 by 0.25.
    {"triple missile", shot_triple_missile, 0, 0, -2, 0, 215, 112, 69, {{8, 0}}, false, 0, 58, 0,
     {{1, 0, Field::speed, 6.4}, {2, 0, Field::speed, 5.9}, {13, 0, Field::speed, 6.4 - 6.0},
      {14, 0, Field::speed, 0}, {14, 0, Field::heading, 256}, {15, 0, Field::speed, 0.8},
      {22, 0, Field::speed, 6.4}, {23, 0, Field::speed, 6.4}, {24, 0, Field::speed, 5.6},
      {31, 0, Field::heading, 256}, {32, 0, Field::speed, 0}, {32, 0, Field::heading, 0},
      {33, 0, Field::speed, 0.25}, {57, 0, Field::speed, 6.25}, {58, 0, Field::speed, 6.4}}},
    // Hyper triple missile n = -3, top speed 12: rises at -1.5 until its
    // count passes 16, then slows by 0.25 to 0 (update 23), then speeds
    // forward by 12 / 16 = 0.75 to 12 (update 39).
    {"hyper triple missile", shot_hyper_triple_missile, 100, 0, -3, 12.0, 200, 100, 88, {{11, 0}}, false, 0, 39, 0,
     {{1, 100, Field::vy, -1.5}, {1, 100, Field::vx, 0}, {17, 100, Field::vy, -1.5},
      {18, 100, Field::vy, -1.25}, {23, 100, Field::vy, 0}, {23, 100, Field::vx, 0},
      {24, 100, Field::vx, 0.75}, {38, 100, Field::vx, 11.25}, {39, 100, Field::vx, 12}}},
};

double read_field(const Probe& p)
{
    const PlayerShotTable& s = player_shots;
    int i = p.slot;
    switch (p.field) {
    case Field::speed: return s.speed[i];
    case Field::heading: return s.heading[i];
    case Field::angle: return s.angle[i];
    case Field::vx: return s.vx[i];
    case Field::vy: return s.vy[i];
    case Field::damage: return s.damage[i];
    case Field::terrain: return s.terrain_half_width[i];
    case Field::frame: return s.frame[i];
    case Field::state: return s.state[i];
    case Field::kind: return s.kind[i];
    case Field::block_hp: return s.block_hp[i];
    case Field::effect_picture: return effect_table[i].picture_angle;
    }
    return 0;
}

class ProjectileKinds : public ShotTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ProjectileKinds, EachKindRunsItsSchedule)
{
    const KindCase& c = GetParam();
    PlayerShotTable& s = player_shots;
    spawn_player_shot(c.slot, c.kind, c.angle, c.param_a, c.param_b, c.x, c.y);
    for (int update = 1; update <= c.last_update; ++update) {
        if (c.offer_point_above) record_shot_hit_point(c.slot, s.x[c.slot], s.y[c.slot] - 1000);
        if (update == c.end_at) s.pending_state[c.slot] = 3;
        run_shot_frames(1);
        if (update == 1) {
            EXPECT_EQ(s.damage[c.slot], c.damage);
            size_t n = 0;
            for (; n < c.circles.size(); ++n) {
                EXPECT_EQ(s.circle_radius[c.slot][n], c.circles[n].radius) << n;
                EXPECT_EQ(s.circle_offset_x[c.slot][n], c.circles[n].along) << n;
                EXPECT_EQ(s.circle_offset_y[c.slot][n], 0) << n;
            }
            EXPECT_LE(s.circle_radius[c.slot][n], 0);
        }
        for (const Probe& p : c.probes) {
            if (p.update != update) continue;
            EXPECT_DOUBLE_EQ(read_field(p), p.value) << "update " << update << " slot " << p.slot;
        }
    }
    EXPECT_EQ(sys_rand(), seed_1_draws[c.draws]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileKinds, ::testing::ValuesIn(kind_cases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

}  // namespace
