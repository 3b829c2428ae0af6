#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "parts/part_rules_fixture.h"
#include "parts/driver/enemy_part_update.h"
#include "support/standard_world.h"
#include "support/wait_in_view.h"

namespace {

constexpr int second_set_stage = 9;   // area 3 uses the second sprite set

class SecondSetLegs : public StandardKindWorld {
protected:
    void SetUp() override
    {
        StandardKindWorld::SetUp();
        stage_id = second_set_stage;
    }
    // The gun (list 1 entry 3) through one whole burst: the burst phase on
    // each frame a bullet of the kind left, and the frames between them.
    static void record_burst(Enemy& e, int bullet_kind, std::vector<int>* phases, std::vector<int>* frames)
    {
        EnemyPart& gun = part_of(e, 1, 3);
        bool started = gun.phase > 0;
        for (int f = 0; f < 800; ++f) {
            int before = live_bullets_of_kind(bullet_kind);
            update_enemy(e, 0);
            if (gun.phase > 0) started = true;
            if (live_bullets_of_kind(bullet_kind) > before) {
                phases->push_back(gun.phase);
                frames->push_back(f);
            }
            if (started && gun.phase == 0) return;
        }
    }
};

struct BurstCase {
    const char* name;
    int kind;
    int bullet_kind;
    std::vector<int> phases;   // spin-up done on phase 21; the spin count is then phase - 21
};

const BurstCase burst_cases[] = {
    // shots on spin counts 20, 25, ..., 50 while the counter is at most 7
    {"SpinningGun", 0, 1, {41, 46, 51, 56, 61, 66, 71}},
    // one shot on spin count 20
    {"SlowSpinner", 1, 12, {41}},
};

class SpinningGuns : public SecondSetLegs, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(SpinningGuns, FireTwentyPhasesAfterTheirSpinUpEnds)
{
    const BurstCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind, spawn_x, spawn_y, 0, 20, 9);
    update_enemy(e, 0);
    std::vector<int> phases, frames;
    record_burst(e, c.bullet_kind, &phases, &frames);
    EXPECT_EQ(phases, c.phases);
    EnemyPart& gun = part_of(e, 1, 3);
    EXPECT_EQ(gun.phase, 0);
    EXPECT_EQ(gun.frame, 11);   // spun up; it spins down once idle
    for (int f = 0; f < 30; ++f) update_enemy(e, 0);
    EXPECT_EQ(gun.frame, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, SpinningGuns, ::testing::ValuesIn(burst_cases),
                         [](const ::testing::TestParamInfo<BurstCase>& i) { return std::string(i.param.name); });

TEST_F(SecondSetLegs, TheLobberFiresFiveEightFramesApartAtItsLobAngleAndFixedSpeed)
{
    difficulty = 4;
    Enemy& e = spawn_kind(2, spawn_x, spawn_y, 0, 20, 9);
    update_enemy(e, 0);
    std::vector<int> phases, frames;
    record_burst(e, 13, &phases, &frames);
    ASSERT_EQ(frames.size(), 5u);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 8);
    const EnemyPart& gun = part_of(e, 1, 3);
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_DOUBLE_EQ(b.speed, 4.5);
        EXPECT_EQ(b.angle, gun.work_i[1]);
    }
    // the lob angle lies on the arc the facing allows
    EXPECT_GE(gun.work_i[1], 384);
    EXPECT_LE(gun.work_i[1], 736);
}

struct BobCase {
    const char* name;
    int part_kind;
    short bob;   // |A x cos 512| + K / 3 on the landing frame
};

const BobCase bob_cases[] = {{"Kind0", 0, 4 + 6 / 3}, {"Kind1", 1, 6 + 6 / 3}, {"Kind2", 2, 6 + 6 / 3}};

class SecondSetLegBob : public SecondSetLegs, public ::testing::WithParamInterface<BobCase> {};

TEST_P(SecondSetLegBob, ALandingBackFootDipsTheBody)
{
    const BobCase& c = GetParam();
    Enemy& owner = live_enemy(200, 100, 100);
    owner.facing = 0;
    owner.airborne = 0;
    owner.was_airborne = 1;
    int slot = spawn_enemy_part(1, c.part_kind, 0, 12, 256, &owner, nullptr, 2);
    owner.part_list_1[1] = static_cast<short>(slot);
    owner.part_count_1 = 2;
    EnemyPart& foot = enemy_part_table[slot];
    foot.brightness = 192;
    update_enemy_part(foot, slot);
    EXPECT_EQ(owner.landing_pause, 6);
    EXPECT_EQ(owner.hit_y_offset, c.bob);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetLegBob, ::testing::ValuesIn(bob_cases),
                         [](const ::testing::TestParamInfo<BobCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// A spinner aims from its point O at (along, S) (facing left), turned by the
// angle it pointed at before this frame's turn: through the first 32 frames
// of a burst it turns toward the aim from O at the robot's target point,
// clamped into 384-768, by up to 8 a frame, and once within 8 points right
// at it. The walker is spawned as the map spawns it, the robot standing
// still in front of it; its first burst comes at once, as it stands.
struct GunPointCase {
    const char* name;
    int kind;
    double along, side;
};

const GunPointCase spinner_point_cases[] = {
    {"Kind0", 0, 0, 3},
    {"Kind1", 1, 16, 6},
};

class SecondSetSpinnerAim : public SecondSetLegs, public ::testing::WithParamInterface<GunPointCase> {};

TEST_P(SecondSetSpinnerAim, TurnsOntoTheAimFromItsSidePoint)
{
    const GunPointCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind);
    run_until_shown(e);
    const EnemyPart& gun = part_of(e, 1, 3);
    auto target_from = [&c](const EnemyPart& g, double base) {
        short aim = angle_to_point(rotated_offset_x(g.x, c.along, c.side, base),
                                   rotated_offset_y(g.y + g.hit_offset_y, c.along, c.side, base), player_target_x(),
                                   player_target_y());
        return clamp_angle_to_arc(384, 768, 0, aim);
    };
    int settled = 0;
    for (int f = 0; f < 60; ++f) {
        const EnemyPart before = gun;
        update_enemy(e, 0);
        ASSERT_EQ(e.facing, 0);
        if (before.phase == 0 || gun.phase > 32) continue;
        const double here = target_from(gun, before.base_angle);
        if (std::fabs(here - before.base_angle) > 8) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(gun.base_angle, here);
        ++settled;
    }
    EXPECT_GE(settled, 4);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetSpinnerAim, ::testing::ValuesIn(spinner_point_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gun's wait counts from where it stands this frame: put on its walker
// first, it counts (or, its wait run out, attacks) only while its point O
// at (along, S) (facing left, turned by the angle it pointed at before this
// frame's turn) lies inside the view. Spawned as the map spawns it right of
// the view, the walker walks in toward the robot: on the frame O comes into
// the view the wait counts on (or the gun attacks), where from O of a frame
// before it would have stood still.
class SecondSetGunView : public SecondSetLegs, public ::testing::WithParamInterface<GunPointCase> {};

TEST_P(SecondSetGunView, TheWaitCountsFromTheFrameItsPointComesIntoViewWhereItStands)
{
    const GunPointCase& c = GetParam();
    Enemy& e = spawn_kind(c.kind, 500);
    run_until_shown(e);
    const EnemyPart& gun = part_of(e, 1, 3);
    auto point_in_view = [&c](const EnemyPart& g, double base) {
        return !is_outside_view(rotated_offset_x(g.x, c.along, c.side, base),
                                rotated_offset_y(g.y + g.hit_offset_y, c.along, c.side, base), 0, 1.0);
    };
    const WaitInViewRun run = run_until_the_wait_counts(gun, 200, [&e] {
        update_enemy(e, 0);
        EXPECT_EQ(e.facing, 0);
    }, point_in_view);
    EXPECT_TRUE(run.counting) << "it came into view";
    EXPECT_GT(run.held, 0);
    EXPECT_EQ(run.told_apart, 1);
}

const GunPointCase gun_view_cases[] = {
    {"Kind0", 0, 0, 3},
    {"Kind1", 1, 16, 6},
    {"Kind2", 2, 16, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, SecondSetGunView, ::testing::ValuesIn(gun_view_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
