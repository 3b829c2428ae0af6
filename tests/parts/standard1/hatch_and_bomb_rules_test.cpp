// The first set's missile hatch (part kind 17) and bomb (kind 19) and the
// second set's drone hatch (kind 18): first updates, gates, the opening,
// the launches and releases on their beats, the closing, and the bomb's drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/drawing/frame.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/score.h"
#include "parts/part_members.h"
#include "parts/part_rules_fixture.h"

namespace {

// Helpers for the hatch and bomb tests; each part is attached as the only entry in its owner's
// second part list.
class HatchRules : public PartRulesTest {
protected:
    static EnemyPart& add(Enemy& owner, int kind)
    {
        owner.appear_phase = 0;
        int slot = spawn_enemy_part(0, kind, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_2[0] = static_cast<short>(slot);
        // A count of 1 makes the owner's second list hold this part alone.
        owner.part_count_2 = 1;
        return enemy_part_table[slot];
    }
    // A hatch past a held first update.
    static EnemyPart& hatch(Enemy& owner, int kind)
    {
        EnemyPart& h = add(owner, kind);
        // Unlike add, this runs the held first update through run, so the bomb, with its own
        // updater, is built only with add.
        hold_first_update(h, run);
        return h;
    }
    static void run(EnemyPart& h)
    {
        // Any kind but 17 goes to the second set's kind-18 updater, so run is never used for the
        // bomb.
        if (h.kind == 17) update_part_k17_std1(h);
        else update_part_k18_std2(h);
    }
    // Heavy projectiles of kind 0 are what these tests count as missile launches; the bomb drops
    // kind 2.
    static std::vector<double> launch_angles()
    {
        std::vector<double> a;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == 0) a.push_back(h.angle);
        return a;
    }
    // Enemy slots 800 to 959 are where the drone hatch's drones appear, at 800, 801 and 802 in the
    // throw test.
    static int live_in_top_band()
    {
        int n = 0;
        for (int s = 800; s < 960; ++s)
            if (enemy_table[s].state != 0) ++n;
        return n;
    }
};

TEST_F(HatchRules, TheMissileHatchWaitsTwiceAsLongInTheFirstThreeAreas)
{
    // Stages 1 and 12 use base 160; stages 13, 30 and 201 use 80.
    struct Case {
        short stage;
        int base;
    } cases[] = {{1, 160}, {12, 160}, {13, 80}, {30, 80}, {201, 80}};
    for (const Case& c : cases) {
        stage_id = c.stage;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = 6;
        EnemyPart& h = hatch(owner, 17);
        int interval = scaled_interval(c.base, 0);
        EXPECT_EQ(h.state, 2);
        EXPECT_EQ(h.rough_radius, 48);
        EXPECT_EQ(h.interval, interval) << c.stage;
        // Back in state 1 with work_d set nonzero, the part re-runs its first update, whose
        // countdown and cleared work_d are then checked.
        h.state = 1;
        h.work_d[0] = 5;
        h.work_d[1] = 6;
        held_update(h, run);
        // Delay step 3 for the missile hatch, against 5 for the drone hatch below.
        EXPECT_EQ(h.countdown, scaled_first_delay(owner, interval, 0, 3) - 1) << c.stage;
        EXPECT_EQ(h.work_d[0], 0);
        EXPECT_EQ(h.work_d[1], 0);
        reset_enemy_part(h);
    }
}

TEST_F(HatchRules, TheDroneHatchStartsClosedWithItsTimers)
{
    stage_id = 10;
    for (short slot : {5, 6}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.slot = slot;
        EnemyPart& h = add(owner, 18);
        // phase, counter and work_i[0] are set nonzero so the checks show the first update
        // clearing them.
        h.phase = 3;
        h.counter = 4;
        h.work_i[0] = 5;
        held_update(h, run);
        int interval = scaled_interval(60, 0);
        EXPECT_EQ(h.state, 2);
        EXPECT_EQ(h.rough_radius, 16);
        EXPECT_EQ(h.phase, 0);
        EXPECT_EQ(h.counter, 0);
        EXPECT_EQ(h.work_i[0], 0);
        EXPECT_EQ(h.interval, interval);
        EXPECT_EQ(h.countdown, scaled_first_delay(owner, interval, 0, 5) - 1) << slot;
        reset_enemy_part(h);
    }
}

// Facing 96, between the two facings, holds only the missile hatch; x rows 16 inside or 17 past
// the right edge test both hatches, and missile rows at y 0 and -1 put its launch point at -16 and
// -17.
struct GateCase {
    const char* name;
    int kind;
    int destroyed_timer;
    short facing;
    short appear_phase;
    double x, y;
    bool triggers;
};

// The missile hatch's launch point is 16 above it; both have a margin of 16.
const GateCase gate_cases[] = {
    {"MissileOpen", 17, 0, 0, 0, owner_x, owner_y, true},
    {"MissileRobotDestroyed", 17, 1, 0, 0, owner_x, owner_y, false},
    {"MissileTurning", 17, 0, 96, 0, owner_x, owner_y, false},
    {"MissileFacingRight", 17, 0, 255, 0, owner_x, owner_y, true},
    {"MissileAppearing", 17, 0, 0, 2, owner_x, owner_y, false},
    {"MissilePointInsideTheMargin", 17, 0, 0, 0, owner_x, -16 + 16, true},
    {"MissilePointPastTheMargin", 17, 0, 0, 0, owner_x, -17 + 16, false},
    {"MissileRightMargin", 17, 0, 0, 0, playfield_width + 16, owner_y, true},
    {"MissilePastRightMargin", 17, 0, 0, 0, playfield_width + 17, owner_y, false},
    {"DroneOpen", 18, 0, 0, 0, owner_x, owner_y, true},
    {"DroneRobotDestroyed", 18, 1, 0, 0, owner_x, owner_y, false},
    {"DroneAppearing", 18, 0, 0, 1, owner_x, owner_y, false},
    {"DroneTurningStillOpens", 18, 0, 96, 0, owner_x, owner_y, true},
    {"DroneInsideTheMargin", 18, 0, 0, 0, playfield_width + 16, owner_y, true},
    {"DronePastTheMargin", 18, 0, 0, 0, playfield_width + 17, owner_y, false},
};

class HatchGate : public HatchRules, public ::testing::WithParamInterface<GateCase> {};

TEST_P(HatchGate, AGateHoldsTheTrigger)
{
    const GateCase& c = GetParam();
    // The scroll is taken off so the row's x and y compare with playfield_width and 0 as the gate
    // sees them.
    Enemy& owner = live_enemy(c.x - scroll_x, c.y - scroll_y, 100);
    // Facing is set before hatch() runs the first update.
    owner.facing = c.facing;
    EnemyPart& h = hatch(owner, c.kind);
    h.countdown = h.interval;
    int interval = h.interval;
    player.destroyed_timer = static_cast<short>(c.destroyed_timer);
    owner.appear_phase = c.appear_phase;
    run(h);
    if (c.triggers) {
        // A trigger shows as phase 2 after this one update with the countdown back at 0; held, the
        // countdown steps back one from the interval.
        EXPECT_EQ(h.phase, 2);
        EXPECT_EQ(h.countdown, 0);
    } else {
        EXPECT_EQ(h.phase, 0);
        EXPECT_EQ(h.countdown, interval - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, HatchGate, ::testing::ValuesIn(gate_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HatchRules, OneShortOfTheIntervalAHatchWaits)
{
    for (int kind : {17, 18}) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& h = hatch(owner, kind);
        // One short of the interval, neither the phase nor the countdown moves on this update.
        h.countdown = h.interval - 1;
        run(h);
        EXPECT_EQ(h.phase, 0) << kind;
        EXPECT_EQ(h.countdown, h.interval - 1) << kind;
        reset_enemy_part(h);
    }
}

// Opening on every fourth phase to frame 7 on phase 28, then a launch on
// every third frame: phases 31, 34, 37 and 40, a fan of 80 per launch.
struct FanCase {
    short facing;
    // Expected launch angles; both lists are sorted before comparing, so launch order is not
    // checked.
    std::vector<double> angles;
};

TEST_F(HatchRules, TheMissileHatchOpensAndLaunchesAFanOfFour)
{
    // Facing 0 fans up from 512 by 80; facing 255 fans down from 0, wrapping to 944, 864 and 784.
    const FanCase cases[] = {{0, {512, 592, 672, 752}}, {255, {0, 944, 864, 784}}};
    for (const FanCase& c : cases) {
        for (HeavyProjectile& p : heavy_projectile_table) p.state = 0;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        EnemyPart& h = hatch(owner, 17);
        h.countdown = h.interval;
        h.counter = 3;   // as a closing hatch leaves them
        // work_i[0] is set to 5 to show the missile hatch's burst leaves it alone.
        h.work_i[0] = 5;
        std::vector<int> launch_phases;
        int opened_on = -1;
        // The loop runs the triggering first frame, then continues while the burst's phase stays
        // above 0.
        for (int f = 0; f < 80 && (f == 0 || h.phase > 0); ++f) {
            size_t before = launch_angles().size();
            int frame_before = h.frame;
            run(h);
            // opened_on keeps the phase of the update that moves the frame from 6 to 7, the open
            // frame.
            if (h.frame == 7 && frame_before == 6) opened_on = h.phase;
            if (launch_angles().size() > before) launch_phases.push_back(h.phase);
            if (h.phase > 0) {
                // Through the whole burst the countdown stays at 0.
                EXPECT_EQ(h.countdown, 0);
            }
        }
        EXPECT_EQ(opened_on, 28);
        EXPECT_EQ(launch_phases, (std::vector<int>{31, 34, 37, 40}));
        EXPECT_EQ(h.phase, 0);
        EXPECT_EQ(h.counter, 0);
        EXPECT_EQ(h.work_i[0], 5);
        std::vector<double> angles = launch_angles();
        std::sort(angles.begin(), angles.end());
        std::vector<double> expected = c.angles;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(angles, expected) << c.facing;
        for (const HeavyProjectile& p : heavy_projectile_table) {
            if (p.state == 0) continue;
            // Missiles carry parameter 0, unlike the bomb, whose parameter is its hit points.
            EXPECT_EQ(p.param, 0);
        }
        reset_enemy_part(h);
    }
}

TEST_F(HatchRules, TheMissilesLeaveSixteenAboveTheHatch)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& h = hatch(owner, 17);
    // hit_offset_y 2 moves the launch point down by 2, so the missile spawns at owner_y + 2 - 16.
    h.hit_offset_y = 2;
    h.frame = 7;
    h.phase = 5;
    h.counter = 2;
    // Frame 7 is the open frame; work_d[0] is the angle of the next launch and work_d[1] is added
    // after it, turning 512 into 592.
    h.work_d[0] = 512;
    h.work_d[1] = 80;
    run(h);
    ASSERT_EQ(launch_angles().size(), 1u);
    for (const HeavyProjectile& p : heavy_projectile_table) {
        if (p.state == 0) continue;
        EXPECT_NEAR(p.x, owner_x, 1e-9);
        EXPECT_NEAR(p.y, owner_y + 2 - 16, 1e-9);
    }
    EXPECT_DOUBLE_EQ(h.work_d[0], 592);
}

TEST_F(HatchRules, IdleAHatchClosesAFrameEveryFourth)
{
    // While the frame is above 0 the counter rises by one and a frame closes when it reaches a
    // multiple of four: 3 to 4 and 7 to 8 close one, 2 to 3 and 4 to 5 do not; at frame 0 the
    // counter stays.
    struct Case {
        int kind;
        int counter;
        int frame;
        int frame_after;
    } cases[] = {{17, 3, 7, 6}, {17, 2, 7, 7}, {17, 7, 1, 0}, {17, 3, 0, 0}, {18, 3, 7, 6}, {18, 4, 7, 7},
                 {18, 3, 0, 0}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& h = hatch(owner, c.kind);
        h.counter = c.counter;
        h.frame = c.frame;
        run(h);
        EXPECT_EQ(h.frame, c.frame_after) << c.kind << " " << c.counter << " " << c.frame;
        EXPECT_EQ(h.counter, c.frame > 0 ? c.counter + 1 : c.counter) << c.kind;
        reset_enemy_part(h);
    }
}

TEST_F(HatchRules, TheMissileHatchIsDrawnAtTheFlyersAngle)
{
    // Facing 0 the base is the owner angle plus 512, reduced: 40 gives 552, 600 gives 88; facing
    // 255 it is the owner angle. Either way the hatch is drawn at the owner angle.
    struct Case {
        short facing;
        short owner_angle;
        double base, drawn;
    } cases[] = {{0, 40, 552, 40}, {255, 40, 40, 40}, {0, 600, 88, 600}};
    for (const Case& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = c.facing;
        owner.angle = c.owner_angle;
        EnemyPart& h = hatch(owner, 17);
        run(h);
        EXPECT_DOUBLE_EQ(h.base_angle, c.base);
        EXPECT_DOUBLE_EQ(h.angle, c.drawn);
        EXPECT_EQ(h.facing, c.facing);
        reset_enemy_part(h);
    }
}

TEST_F(HatchRules, TheMissileHatchIsPulledBackByItsRecoil)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 255;
    EnemyPart& h = hatch(owner, 17);
    // Base 0 points toward larger x, so a recoil of 3 moves the hatch 3 toward smaller x.
    h.recoil = 3;
    h.base_angle = 0;
    run(h);
    EXPECT_NEAR(h.x, owner_x - 3, 1e-9);
}

// The drone hatch: open on phase 28, release steps on every third frame,
// three drones on the fourth (phase 40), the burst ends on the eighth (52).
TEST_F(HatchRules, TheDroneHatchThrowsThreeDronesOnItsFourthStep)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& h = hatch(owner, 18);
    // Values a previous burst would leave; work_i[0] must come out unchanged at 8.
    h.counter = 3;
    h.work_i[0] = 8;
    // Setting the current and last positions alike puts the robot straight left of the owner at
    // its height.
    player.player_x = player.last_player_x = 200;
    player.player_y = player.last_player_y = owner_y;
    h.countdown = h.interval;
    int released_on = -1;
    int ended_after = -1;
    for (int f = 0; f < 80; ++f) {
        int before = live_in_top_band();
        run(h);
        // Only the first update that adds drones is kept; the triggering update already reaches
        // phase 2, so loop frame f is phase f + 2, and phase 40 is frame 38.
        if (live_in_top_band() > before && released_on < 0) released_on = h.phase;
        if (h.phase == 0) {
            ended_after = f;
            break;
        }
    }
    EXPECT_EQ(released_on, 40);
    EXPECT_EQ(ended_after, 50);   // the run's frame 50 is phase 52
    EXPECT_EQ(live_in_top_band(), 3);
    EXPECT_EQ(h.work_i[0], 8);
    // the robot straight left: the middle drone at 512 with flags 2, the
    // others 288 either side with flags 1; the middle one first, in the
    // band's first slot, the sides after it
    std::vector<std::tuple<int, int, int>> throws;
    for (int s = 800; s < 960; ++s) {
        const Enemy& e = enemy_table[s];
        if (e.state == 0) continue;
        EXPECT_NEAR(e.x, owner_x, 1e-9);
        EXPECT_NEAR(e.y, owner_y - 4, 1e-9);
        EXPECT_EQ(e.kind, 9);
        EXPECT_EQ(e.cell_column, -1);
        EXPECT_EQ(e.cell_row, -1);
        EXPECT_EQ(e.spawn_flag, 0);
        EXPECT_EQ(e.spawn_value, 0);
        throws.emplace_back(e.angle, e.frame, s);
    }
    // Sorting by angle lines the three up; the slot in each tuple shows which band slot each angle
    // took.
    std::sort(throws.begin(), throws.end());
    EXPECT_EQ(throws, (std::vector<std::tuple<int, int, int>>{{224, 1, 801}, {512, 2, 800}, {800, 1, 802}}));
}

TEST_F(HatchRules, AHatchEndsWithItsOwner)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& m = hatch(owner, 17);
    // The missile hatch ends in one update from state 3; the drone hatch passes through state 4
    // first.
    m.state = 3;
    run(m);
    EXPECT_EQ(m.state, 0);
    EnemyPart& d = hatch(owner, 18);
    d.state = 3;
    run(d);
    EXPECT_EQ(d.state, 4);   // a frame longer than its carrier
    run(d);
    EXPECT_EQ(d.state, 0);
}

TEST_F(HatchRules, TheBombTakesItsHitPointsScoreAndCircle)
{
    // Difficulties 0, 1 and 3 give scores 120, 240 and 480; the other first-update values are the
    // same at each difficulty.
    struct Case {
        int difficulty;
        int score;
    } cases[] = {{0, 120}, {1, 240}, {3, 480}};
    for (const Case& c : cases) {
        difficulty = c.difficulty;
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        EnemyPart& b = add(owner, 19);
        // The first hit point is set off centre so the check shows the first update moving it to
        // 0.
        b.hit_x[0] = 4;
        b.hit_y[0] = 4;
        update_part_k19_std1(b);
        EXPECT_EQ(b.state, 2);
        EXPECT_EQ(b.rough_radius, 8);
        EXPECT_EQ(b.hp, 10);
        EXPECT_EQ(b.hp_max, 10);
        EXPECT_EQ(b.score_value, c.score);
        EXPECT_EQ(b.hit_radius[0], 3);
        EXPECT_EQ(b.hit_x[0], 0);
        EXPECT_EQ(b.hit_y[0], 0);
        EXPECT_EQ(b.collision_class, 3);
        EXPECT_EQ(b.damage_mode, 1);
        reset_enemy_part(b);
    }
}

TEST_F(HatchRules, TheBombDropsWhenAskedOrShotWithHitPointsLeft)
{
    // In state 2 only phase 1 drops a bomb; in state 3 hit points above 0 drop one carrying them
    // as its parameter, while 0 or below set off a kind-2 blast instead. Each drop or blast leaves
    // state 4.
    struct Case {
        short state;
        short phase;
        int hp;
        int bombs;
        int blasts;
        short after;
    } cases[] = {{2, 1, 10, 1, 0, 4}, {2, 0, 10, 0, 0, 2}, {2, 2, 10, 0, 0, 2}, {3, 0, 4, 1, 0, 4},
                 {3, 0, 1, 1, 0, 4},  {3, 0, 0, 0, 1, 4},  {3, 0, -3, 0, 1, 4}};
    for (const Case& c : cases) {
        for (HeavyProjectile& p : heavy_projectile_table) p.state = 0;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        Enemy& owner = live_enemy(owner_x, owner_y + 40, 100);
        EnemyPart& b = add(owner, 19);
        // The first update runs before the row's state, phase and hit points are forced, so it
        // cannot reset them.
        update_part_k19_std1(b);
        b.state = c.state;
        b.phase = c.phase;
        b.hp = c.hp;
        b.x = owner_x;
        b.y = owner_y + 40;
        update_part_k19_std1(b);
        int bombs = 0;
        for (const HeavyProjectile& p : heavy_projectile_table) {
            if (p.state == 0) continue;
            ++bombs;
            EXPECT_EQ(p.kind, 2);
            EXPECT_EQ(p.param, c.hp);
            EXPECT_NEAR(p.x, owner_x, 1e-9);
        }
        EXPECT_EQ(bombs, c.bombs) << c.state << " " << c.phase << " " << c.hp;
        EXPECT_EQ(live_bullets_of_kind(2), c.blasts) << c.state << " " << c.hp;
        for (const EnemyBullet& blast : enemy_bullet_table) {
            if (blast.state == 0) continue;
            // Blasts come from the upper half of the bullet table, at index enemy_bullet_half or
            // above.
            EXPECT_GE(&blast - enemy_bullet_table, enemy_bullet_half);   // the upper half first
            EXPECT_DOUBLE_EQ(blast.view_margin, 66);
            EXPECT_DOUBLE_EQ(blast.spawn_value, -1.0);
            EXPECT_NEAR(blast.spawn_x, owner_x, 1e-9);
        }
        EXPECT_EQ(b.state, c.after) << c.state << " " << c.phase << " " << c.hp;
        // the blast's explosion goes to the middle effect layer
        for (int i = 0; i < effect_capacity; ++i) {
            if (effect_table[i].state == 0) continue;
            EXPECT_GE(i, effect_layer_start[1]);
            EXPECT_LT(i, effect_layer_end[1]);
        }
        // An effect exists after the update exactly when a blast was set off; effects are cleared
        // by hand before the next row.
        EXPECT_EQ(live_in(effect_table, [](const Effect&) { return true; }) > 0, c.blasts > 0);
        for (Effect& f : effect_table) f.state = 0;
        reset_enemy_part(b);
    }
}

TEST_F(HatchRules, TheEmptyMountRidesAlongHidden)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    EnemyPart& b = add(owner, 19);
    update_part_k19_std1(b);
    b.state = 4;
    // frame 0 and x 0 are set so the update's hiding, frame -1, and its return to the owner's x
    // can both be seen; state 6 hides it the same way.
    b.frame = 0;
    b.x = 0;
    update_part_k19_std1(b);
    EXPECT_EQ(b.frame, -1);
    EXPECT_NEAR(b.x, owner_x, 1e-9);
    b.state = 6;
    b.frame = 0;
    update_part_k19_std1(b);
    EXPECT_EQ(b.frame, -1);
}

}  // namespace
