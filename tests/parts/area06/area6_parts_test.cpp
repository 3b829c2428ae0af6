// The area-6 part kinds in stage 21 (area 6, first stage) on owners set up
// by hand: the spinner's release hatch and ornament, the leaper's head,
// joints and links, and the riser's launch hatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double owner_x = 324, owner_y = 112;   // right of the robot at (224, 112); it faces left

class Area6Parts : public AreaPartsTest {
protected:
    Area6Parts() : AreaPartsTest(21) {}
    static EnemyPart& add_part(Enemy& owner, short position, int kind, int frame, double ox, double oy,
                               EnemyPart* parent = nullptr)
    {
        return attach_part(owner, 1, position, kind, frame, ox, oy, 0, parent);
    }
    static int enemies_of_kind(int kind)
    {
        return live_in(enemy_table, [kind](const Enemy& e) { return e.kind == kind; });
    }
    static int live_effects() { return live_in(effect_table, [](const Effect&) { return true; }); }
};

// ---------------------------------------------------------------- release hatch

struct ReleaseCase {
    const char* name;
    short difficulty;
    int first_release;     // update that lets the first orb out
    int second_release;
};

// interval scaled_interval(80, 0) (area 6 scales index 0 as 1), first delay
// x 80 / 100, release step scaled_interval(10, 2). The attack starts on update
// interval - delay + 1 at phase 2 and the orb leaves on the first phase
// above 32 divisible by the step; the phase ends at 129 and the countdown
// runs a whole interval again.
//   NORMAL: 136, 108, step 14: attack 29, phase 42 -> 69; end 156, 292 + 40 = 332
//   EASY:   164, 131, step 16: attack 34, phase 48 -> 80; end 161, 325 + 46 = 371
//   ULTRA:   80,  64, step 10: attack 17, phase 40 -> 55; end 144, 224 + 38 = 262
const ReleaseCase release_cases[] = {
    {"Normal", 1, 69, 332},
    {"Easy", 0, 80, 371},
    {"Ultra", 4, 55, 262},
};

class ReleaseHatch : public Area6Parts, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseHatch, LetsOneOrbOutPerAttackAndTheFirstHatchTurnsTheSpin)
{
    const ReleaseCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.work_i1 = 1;
    // one hatch under the spinner, one over it
    EnemyPart& low = add_part(owner, 0, 21, 0, 0, 20);
    EnemyPart& high = add_part(owner, 1, 21, 0, 0, -20);
    std::vector<int> releases;
    for (int n = 1; n <= c.second_release + 5; ++n) {
        int before = enemies_of_kind(23);
        update_enemy_part(low, 0);
        update_enemy_part(high, 0);
        int made = enemies_of_kind(23) - before;
        if (made > 0) {
            EXPECT_EQ(made, 2) << n;
            releases.push_back(n);
        }
        if (n == c.first_release - 1) {
            EXPECT_EQ(low.frame, 7);
        }
    }
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases[0], c.first_release);
    EXPECT_EQ(releases[1], c.second_release);
    // two attacks turned the spinner twice
    EXPECT_EQ(owner.work_i1, 1);
}

INSTANTIATE_TEST_SUITE_P(Area6, ReleaseHatch, ::testing::ValuesIn(release_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bob of radius 1 lifts a hatch 1 px on a level spinner; the hatch
// points away from the spinner's centre and the orb leaves 16 px out
// along that line, the spinner's and knowing its hatch by its frame.
// Straight below or above, angle_to_point sees a zero dx as 0.0001: the
// hatch below points at 255, the one above at 769, one step (2 pi / 1024)
// off the vertical, which puts the orb 16 sin(2 pi / 1024) = 0.0982 to the
// right and 16 cos(2 pi / 1024) = 15.9997 down or up.
TEST_F(Area6Parts, ReleasedOrbLeavesAlongTheHatchAndBelongsToTheSpinner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.work_i1 = 1;
    EnemyPart& low = add_part(owner, 0, 21, 0, 0, 20);
    EnemyPart& high = add_part(owner, 1, 21, 0, 0, -20);
    for (int n = 1; n <= 29; ++n) {
        update_enemy_part(low, 0);
        update_enemy_part(high, 0);
    }
    // only the first hatch turns the spinner
    EXPECT_EQ(owner.work_i1, -1);
    EXPECT_EQ(low.phase, 2);
    EXPECT_DOUBLE_EQ(low.x, owner_x);
    EXPECT_DOUBLE_EQ(low.y, owner_y + 19);
    EXPECT_DOUBLE_EQ(low.angle, 255);
    EXPECT_DOUBLE_EQ(high.y, owner_y - 21);
    EXPECT_DOUBLE_EQ(high.angle, 769);
    for (int n = 30; n <= 69; ++n) {
        update_enemy_part(low, 0);
        update_enemy_part(high, 0);
    }
    struct Orb {
        short frame;
        double y;
        short angle;
    };
    const Orb orbs[2] = {{0, owner_y + 19 + 15.9997, 255}, {1, owner_y - 21 - 15.9997, 769}};
    for (const Orb& r : orbs) {
        const Enemy* found = nullptr;
        for (const Enemy& e : enemy_table)
            if (e.state != 0 && e.kind == 23 && e.frame == r.frame) found = &e;
        ASSERT_NE(found, nullptr) << r.frame;
        EXPECT_GE(found->slot, 800);
        EXPECT_EQ(found->parent, &owner);
        EXPECT_NEAR(found->x, owner_x + 0.0982, 1e-4);
        EXPECT_NEAR(found->y, r.y, 1e-4);
        EXPECT_EQ(found->angle, r.angle);
    }
    // the release kicks the hatch back 7, less 0.5 by the driver
    EXPECT_DOUBLE_EQ(low.recoil, 6.5);
}

TEST_F(Area6Parts, ReleaseHatchHoldsWhileTheSpinnerIsAppearingOrOutOfView)
{
    struct Hold {
        const char* name;
        double x;
        short appear;
    };
    const Hold holds[] = {{"appearing", owner_x, 1}, {"out of view", 448 + 40, 0}};
    for (const Hold& h : holds) {
        Enemy& owner = live_enemy(h.x, owner_y, 100);
        owner.appear_phase = h.appear;
        EnemyPart& hatch = add_part(owner, 0, 21, 0, 0, 20);
        run_part(hatch, 300);
        EXPECT_EQ(hatch.phase, 0) << h.name;
        EXPECT_EQ(enemies_of_kind(23), 0) << h.name;
    }
}

// The ornament rides on the spinner and loops its pictures 8-15, one every
// fourth frame from its first update (age 0).
TEST_F(Area6Parts, OrnamentLoopsItsPicturesOnTheSpinner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& orn = add_part(owner, 2, 21, 8, 6, 0);
    run_part(orn, 28);
    EXPECT_EQ(orn.frame, 15);
    EXPECT_EQ(orn.state, 2);
    EXPECT_DOUBLE_EQ(orn.rough_radius, 24);
    update_enemy_part(orn, 0);
    EXPECT_EQ(orn.frame, 8);
    owner.x += 10;
    update_enemy_part(orn, 0);
    EXPECT_DOUBLE_EQ(orn.x, owner_x + 10 + 6);
    EXPECT_DOUBLE_EQ(orn.y, owner_y);
}

// A dying spinner keeps its hatch and ornament placed on it and fires no more.
TEST_F(Area6Parts, HatchAndOrnamentStayOnADyingSpinner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 21, 0, 0, 20);
    EnemyPart& orn = add_part(owner, 1, 21, 8, 0, 0);
    update_enemy_part(hatch, 0);
    update_enemy_part(orn, 0);
    owner.state = enemy_dying;
    for (int n = 0; n < 200; ++n) {
        owner.y += 1;
        update_enemy_part(hatch, 0);
        update_enemy_part(orn, 0);
    }
    EXPECT_EQ(hatch.state, 3);
    EXPECT_EQ(orn.state, 3);
    EXPECT_DOUBLE_EQ(hatch.y, owner.y + 20);
    EXPECT_DOUBLE_EQ(orn.y, owner.y);
    EXPECT_EQ(enemies_of_kind(23), 0);
    owner.state = enemy_free;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 0);
}

// ---------------------------------------------------------------- launch hatch

struct LaunchCase {
    const char* name;
    short difficulty;
    int first_launch;      // update of the first drone
    int step;              // scaled_interval(6, 2)
};

// interval scaled_interval(72, 0) (index 1 in area 6), first delay x 80 /
// 100: the attack starts on update interval - delay + 1; the hatch opens a
// picture on every age divisible by 3 from there, counts its phase from 2
// on the update it is open and launches on the phases above 16 divisible
// by the step.
//   NORMAL: 122, 97 -> 26; open on 46 (phase 2); step 8, phase 24 -> 68
//   EASY:   147, 117 -> 31; open on 49; step 9, phase 18 -> 65
//   ULTRA:   72, 57 -> 16; open on 34; step 6, phase 18 -> 50
const LaunchCase launch_cases[] = {
    {"Normal", 1, 68, 8},
    {"Easy", 0, 65, 9},
    {"Ultra", 4, 50, 6},
};

class LaunchHatch : public Area6Parts, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchHatch, LaunchesTenDronesUpOnItsBeatThenCloses)
{
    const LaunchCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 26, 0, 0, 0);
    std::vector<int> launches;
    for (int n = 1; n <= c.first_launch + 11 * c.step && hatch.phase >= 0; ++n) {
        int before = enemies_of_kind(27);
        update_enemy_part(hatch, 0);
        if (enemies_of_kind(27) > before) launches.push_back(n);
        if (!launches.empty() && hatch.phase == 0) break;
    }
    ASSERT_EQ(launches.size(), 10u);
    EXPECT_EQ(launches[0], c.first_launch);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_EQ(launches[i] - launches[i - 1], c.step) << i;
    EXPECT_EQ(hatch.phase, 0);
    EXPECT_EQ(hatch.frame, 7);
    for (const Enemy& e : enemy_table) {
        if (e.state == 0 || e.kind != 27) continue;
        EXPECT_GE(e.slot, 160);
        EXPECT_LT(e.slot, 480);
        EXPECT_DOUBLE_EQ(e.x, owner_x);
        EXPECT_DOUBLE_EQ(e.y, owner_y - 16);
        // up to 96 either side of straight up
        EXPECT_GE(e.angle, 672);
        EXPECT_LE(e.angle, 864);
    }
    // closing: a picture on every age divisible by 3
    run_part(hatch, 21);
    EXPECT_EQ(hatch.frame, 0);
}

INSTANTIATE_TEST_SUITE_P(Area6, LaunchHatch, ::testing::ValuesIn(launch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area6Parts, LaunchHatchHoldsWhileTheTargetIsFarTheRiserUnderOrOutOfView)
{
    struct Hold {
        const char* name;
        double x;
        double decoy_x;     // 0: no decoy
        short owner_phase;
        bool fires;
    };
    const Hold holds[] = {
        {"decoy 440 away", owner_x, owner_x - 440, 0, true},
        {"decoy 460 away", owner_x, owner_x - 460, 0, false},
        {"riser under the liquid", owner_x, 0, -1, false},
        {"out of view", 448 + 40, 0, 0, false},
    };
    for (const Hold& h : holds) {
        reset_game_state();
        SetUp();
        if (h.decoy_x != 0) {
            player.decoy_active = 1;
            player.decoy_x = h.decoy_x;
            player.decoy_y = owner_y;
        }
        Enemy& owner = live_enemy(h.x, owner_y, 100);
        owner.phase = h.owner_phase;
        EnemyPart& hatch = add_part(owner, 0, 26, 0, 0, 0);
        run_part(hatch, 100);
        EXPECT_EQ(enemies_of_kind(27) > 0, h.fires) << h.name;
    }
}

TEST_F(Area6Parts, LaunchHatchIsKeptHiddenWhenItsRiserDies)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 26, 0, 0, 0);
    update_enemy_part(hatch, 0);
    owner.state = enemy_dying;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 3);
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 5);
    EXPECT_EQ(hatch.frame, -1);
}

// A hatch goes on from state 2 in every later state: the riser dies after
// the hatch's first update, the hatch turns destroyed (state 5, picture -1)
// on its third and, while the riser waits (state 4, phase 0), keeps counting
// toward its attack as before (update 26 at NORMAL). It then opens out of
// picture -1: eight pictures on the ages 27 ... 48 instead of seven, open on
// update 49 (phase 2), first launch at phase 24 (update 71), then every 8
// updates, ten drones from 16 px above the waiting riser.
TEST_F(Area6Parts, LaunchHatchOfAWaitingRiserOpensOutOfItsHiddenPictureAndLaunches)
{
    difficulty = 1;
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& hatch = add_part(owner, 0, 26, 0, 0, 0);
    update_enemy_part(hatch, 0);
    owner.state = enemy_dying;
    update_enemy_part(hatch, 0);
    ASSERT_EQ(hatch.state, 3);
    owner.state = 4;   // the riser's wait for its successor
    update_enemy_part(hatch, 0);
    ASSERT_EQ(hatch.state, 5);
    EXPECT_EQ(hatch.frame, -1);
    std::vector<int> launches;
    int opened = 0;
    for (int n = 4; n <= 71 + 10 * 8 && launches.size() < 10; ++n) {
        int before = enemies_of_kind(27);
        update_enemy_part(hatch, 0);
        if (n < 26) {
            EXPECT_EQ(hatch.frame, -1) << n;
        }
        if (opened == 0 && hatch.frame == 7) opened = n;
        if (enemies_of_kind(27) > before) launches.push_back(n);
    }
    EXPECT_EQ(opened, 49);
    ASSERT_EQ(launches.size(), 10u);
    EXPECT_EQ(launches[0], 71);
    for (size_t i = 1; i < launches.size(); ++i) EXPECT_EQ(launches[i] - launches[i - 1], 8) << i;
    EXPECT_EQ(hatch.state, 5);
    for (const Enemy& e : enemy_table) {
        if (e.state == 0 || e.kind != 27) continue;
        EXPECT_DOUBLE_EQ(e.x, owner_x);
        EXPECT_DOUBLE_EQ(e.y, owner_y - 16);
    }
    // the riser freed for its successor takes the hatch with it
    owner.state = 0;
    update_enemy_part(hatch, 0);
    EXPECT_EQ(hatch.state, 0);
}

// ---------------------------------------------------------------- recoil

// Which area-6 parts are drawn back by their recoil, one row per part: each
// is placed on the owner at offset (0, 0) with recoil 4 and base angle 768
// (up) as the frame begins.
//   release hatch: placed, then orbit_part_around_owner (radius 1) with
//     a = 0 + 512 + 256 = 768 for the owner facing 0: x + 1.5 cos 768 - 4 cos
//     768 = x; y + 0 + 1 - 2 |sin 768| - 4 sin 768 = y - 1 + 4 = y + 3
//   ornament: on the owner, no pull-back
//   launch hatch: pulled back by recoil x s along the base angle: y + 4
//   leaper link and head: on the owner, no pull-back (the head only sets its
//     recoil when it fires)
struct RecoilCase {
    const char* name;
    short position;
    int kind, frame;
    double dy;
};

const RecoilCase recoil_cases[] = {
    {"release hatch", 0, 21, 0, 3},
    {"ornament", 0, 21, 8, 0},
    {"launch hatch", 0, 26, 0, 4},
    {"leaper link", 0, 25, 0, 0},
    {"leaper head", 10, 25, 8, 0},
};

TEST_F(Area6Parts, OnlyTheHatchesAreDrawnBackByTheirRecoil)
{
    for (const RecoilCase& c : recoil_cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& p = add_part(owner, c.position, c.kind, c.frame, 0, 0);
        update_enemy_part(p, 0);
        p.recoil = 4;
        p.base_angle = 768;
        update_enemy_part(p, 0);
        EXPECT_DOUBLE_EQ(p.x, owner_x) << c.name;
        EXPECT_DOUBLE_EQ(p.y, owner_y + c.dy) << c.name;
        owner.state = enemy_free;
        p.state = 0;
    }
}

}  // namespace
