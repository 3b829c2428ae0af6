// The extra boss on stage 30: its appearance with its six parts, the entry
// from beyond the map's right edge and the drift, the chase that keeps it
// level with the robot and holds its x every 192 frames, the turns its two
// conductors give the weapons, the core opening and carrying its life, and
// ULTRA made available only by a death in a live, recorded run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/settings/options.h"
#include "core/stage/stage_event.h"
#include "core/world/heavy_projectile.h"
#include "enemies/driver/enemy_update.h"
#include "support/temp_folder.h"
#include "tests/bosses/area08/extra_boss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

class ExtraBoss : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }
};

struct PartRow {
    int list, index, kind, frame;
    double ox, oy;
    int brightness;
};

const PartRow part_rows[] = {
    {1, 0, 32, 0, -7, 8, 192},    // core
    {1, 1, 32, 9, -34, -4, 192},  // drop gun
    {2, 0, 31, 0, -12, -10, 255}, // spread gun
    {2, 1, 31, 8, 3, -33, 255},   // mine launcher
    {2, 2, 32, 8, 16, 0, 255},    // beam cannon
    {2, 3, 32, 10, 0, 0, 255},    // escort releaser
};

TEST_F(ExtraBoss, AppearsBeyondTheEdgeWithItsSixParts)
{
    Enemy& b = bring_boss(2000, 250);
    EXPECT_EQ(b.slot, 513);
    run_world();
    ASSERT_EQ(b.state, enemy_live);
    EXPECT_DOUBLE_EQ(b.x, 2192);
    EXPECT_DOUBLE_EQ(b.target_x, entry_goal());
    EXPECT_DOUBLE_EQ(b.target_y, 250);
    EXPECT_EQ(b.hp, -1);
    EXPECT_EQ(b.phase, -1);
    EXPECT_EQ(b.facing, 0);
    EXPECT_EQ(b.rough_radius, 80);
    EXPECT_EQ(b.box_half_width, 60);
    EXPECT_EQ(b.box_top, 40);
    EXPECT_EQ(b.box_bottom, 40);
    // seven circles (radius, x, y), then none
    const short circles[7][3] = {{8, -46, -24}, {11, -21, -30}, {10, 2, -36}, {12, 29, -30},
                                 {13, 48, 0},   {11, 41, 26},   {11, 20, 39}};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.hit_radius[i], circles[i][0]);
        EXPECT_EQ(b.hit_x[i], circles[i][1]);
        EXPECT_EQ(b.hit_y[i], circles[i][2]);
    }
    EXPECT_EQ(b.hit_radius[7], -1);
    EXPECT_DOUBLE_EQ(b.margin_x, -1);
    EXPECT_DOUBLE_EQ(b.margin_y, -1);
    EXPECT_EQ(b.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(boss_script_value, 513);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(respawn_hold, 14400 - 1) << "the driver has counted its first frame off";
    for (const PartRow& r : part_rows) {
        SCOPED_TRACE("list " + std::to_string(r.list) + " index " + std::to_string(r.index));
        const EnemyPart* p = part_at(b, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->offset_x, r.ox);
        EXPECT_EQ(p->offset_y, r.oy);
        EXPECT_EQ(p->brightness, r.brightness);
    }
    // the core: its life of 20000 (score max(2, 4 x trunc(sqrt(20000))) x
    // (2 + 1) x 10), shots stopped harmless, closed (phase -1) while young,
    // counts 0 (the countdown 1 after the driver's count), angle 0, the
    // body's facing
    const EnemyPart& core = *part_at(b, 1, 0);
    EXPECT_EQ(core.state, 2);
    EXPECT_EQ(core.hp, 20000);
    EXPECT_EQ(core.hp_max, 20000);
    EXPECT_EQ(core.score_value, 564 * 3 * 10);
    EXPECT_EQ(core.phase, -1);
    EXPECT_EQ(core.counter, 0);
    EXPECT_EQ(core.countdown, 1);
    EXPECT_DOUBLE_EQ(core.angle, 0);
    EXPECT_EQ(core.facing, b.facing);
    EXPECT_EQ(core.damage_mode, 2);
    EXPECT_EQ(core.hit_radius[0], 28);
    EXPECT_EQ(core.hit_x[0], 9);
    EXPECT_EQ(core.rough_radius, 24);
    EXPECT_EQ(core.hit_y[0], 0);
    EXPECT_EQ(core.hit_radius[1], -1) << "one circle";
    EXPECT_EQ(core.collision_class, 2);
    // the spread gun's first decision comes a quarter interval early
    const EnemyPart& gun = *part_at(b, 2, 0);
    EXPECT_EQ(gun.phase, -1);
    EXPECT_EQ(part_at(b, 2, 1)->phase, -1);
}

// Wherever the robot is, the boss arrives facing left (direction -1) and
// heading west at 3.2, entering (phase -1) toward its goal at its own
// height, with no step count; its first frame, on the record its director's
// spawn left, sets these and starts the stage's boss script again from 0
// (the director left it at 2, the warning raised).
TEST_F(ExtraBoss, ArrivesFacingLeftWhereverTheRobotIs)
{
    for (double robot_x : {1700.0, 200.0}) {
        SCOPED_TRACE(robot_x);
        put_robot(robot_x, robot_y);
        Enemy& b = bring_boss(1000, 250);
        boss_script_state = 2;
        run_record(b, false);
        EXPECT_EQ(b.direction, -1);
        EXPECT_EQ(b.facing, 0);
        EXPECT_EQ(b.facing_target, 0);
        EXPECT_EQ(b.heading, 512);
        EXPECT_EQ(b.spawn_value, 0);
        EXPECT_EQ(b.airborne, 1);
        EXPECT_DOUBLE_EQ(b.work_d4, 3.2);
        EXPECT_EQ(b.phase, -1);
        EXPECT_EQ(boss_script_state, 0);
        EXPECT_DOUBLE_EQ(b.target_x, entry_goal());
        EXPECT_DOUBLE_EQ(b.target_y, 250);
        reset_enemy(b, true);
    }
}

struct EntryCase {
    double from_goal;   // the start's distance from the entry goal
    int live_frames;    // to the frame that ends the entry, that one included
};

// At 64 px or more it flies at 3.2; below, at d x 3.2 / 64 (d x 0.95 a
// frame) until that falls under 0.1, then at 0.1 until d is 1 or less:
// from 64: one frame at 3.2 to 60.8, 67 frames to 60.8 x 0.95^67 = 1.956,
// 10 frames at 0.1 to 0.956, and the frame that finds it arrived.
const EntryCase entry_cases[] = {
    {0, 1},
    {64, 79},
};

TEST_F(ExtraBoss, EntersAtTheHandWorkedPace)
{
    for (const EntryCase& c : entry_cases) {
        SCOPED_TRACE(c.from_goal);
        start_open_stage();
        Enemy& b = bring_boss(entry_goal() - 192 + c.from_goal);
        run_world();
        int frames = 0;
        while (frames < 500 && b.phase == -1) {
            run_world();
            ++frames;
        }
        EXPECT_EQ(frames, c.live_frames);
        EXPECT_EQ(b.phase, -2);
        EXPECT_EQ(b.spawn_value, 64);
        EXPECT_NEAR(b.x, entry_goal(), 1.0);
        EXPECT_DOUBLE_EQ(b.y, 250);
    }
}

TEST_F(ExtraBoss, DriftsLeftForSixtyFourFramesThenChases)
{
    Enemy& b = bring_boss(entry_goal() - 192);
    run_world();
    run_world();
    ASSERT_EQ(b.phase, -2);
    double last_x = b.x;
    int frames = 0;
    while (frames < 200 && b.phase == -2) {
        run_world();
        ++frames;
        if (b.phase == -2) {
            EXPECT_LT(b.x, last_x);
            EXPECT_DOUBLE_EQ(b.y, 250);
        }
        last_x = b.x;
    }
    EXPECT_EQ(frames, 65);
    EXPECT_EQ(b.phase, 0);
}

TEST_F(ExtraBoss, KeepsLevelWithTheRobotAtItsSide)
{
    Enemy& b = chasing_boss();
    // the robot down holds every weapon, so nothing slows the chase
    for (int k = 0; k < 900; ++k) run_world(true);
    // 240 px to the boss's side of the robot, a third of 32 px above it
    EXPECT_NEAR(b.x, robot_x + 240, 40);
    EXPECT_NEAR(b.y, robot_y - 32.0 / 3, 40);
    EXPECT_EQ(b.facing, 0);
}

// Its chase point lies 160 x 1.5 = 240 px to its side of the robot's aim
// point and 32 / 3 px short of the aim point's height toward it (the view,
// put round the aim point, clamps neither). Set 20 px right of and 20 px
// above that point, the boss already heads at it and keeps that heading:
// atan(-1) x 162.97466172610046 truncates to -127, and + 512 gives 385.
TEST_F(ExtraBoss, ItsChasePointLiesTwoHundredFortyToItsSideAndAThirdOf32TowardIt)
{
    Enemy& b = chasing_boss();
    scroll_x = -(aim_point_x() - 100);
    scroll_y = -(aim_point_y() - 112);
    const double cx = aim_point_x() + 240, cy = aim_point_y() - 32.0 / 3;
    b.x = cx + 20;
    b.y = cy - 20;
    b.heading = 385;
    b.work_d4 = 0;
    b.spawn_value = 0;
    run_world(true);
    EXPECT_DOUBLE_EQ(b.heading, 385);
}

TEST_F(ExtraBoss, HoldsItsXForFortyEightFramesEvery192)
{
    Enemy& b = chasing_boss();
    int holds = 0;
    for (int k = 0; k < 800; ++k) {
        int timer = b.state_timer;
        run_world(true);
        if (timer % 192 == 0) {
            EXPECT_EQ(b.spawn_value, 48) << "at state timer " << timer;
            ++holds;
        }
        if (timer % 192 == 48) {
            EXPECT_EQ(b.spawn_value, 0) << "at state timer " << timer;
        }
    }
    EXPECT_GE(holds, 4);
}

struct EdgeCase {
    double y, vy;
    double heading_after;   // from 700 toward the chase point below
    double speed_after;     // from 3.2
};

// At or above the map's top while moving up the heading turns by 4.8 and
// 64 more toward the chase point below, and the speed heads for 0 by 0.2.
const EdgeCase edge_cases[] = {
    {0, -1, 700 - 4.8 - 64, 3.0},
    {-8, -0.5, 700 - 4.8 - 64, 3.0},
};

TEST_F(ExtraBoss, AtTheMapTopMovingUpItTurnsBackAndStopsAccelerating)
{
    for (const EdgeCase& c : edge_cases) {
        SCOPED_TRACE(c.y);
        start_open_stage();
        Enemy& b = chasing_boss();
        b.x = robot_x + 240;
        b.y = c.y;
        b.vy = c.vy;
        b.heading = 700;
        b.work_d4 = 3.2;
        b.spawn_value = 0;
        run_world(true);
        EXPECT_DOUBLE_EQ(b.heading, c.heading_after);
        EXPECT_DOUBLE_EQ(b.work_d4, c.speed_after);
    }
}

// Nothing in play tells the boss to leave; even told so, it keeps to its
// chase point rather than climbing out of the view. Level with the aim
// point and 300 px right of it, the chase point lies straight left (240 px
// right of the aim point, at its height): the angle to it is 512, so the
// heading stays 512 and the boss moves level.
TEST_F(ExtraBoss, ToldToLeaveItStillKeepsToItsChasePoint)
{
    Enemy& b = chasing_boss();
    b.x = aim_point_x() + 300;
    b.y = aim_point_y();
    b.heading = 512;
    b.work_d4 = 3.2;
    b.spawn_value = 0;
    b.leave_off_screen = 1;
    run_world(true);
    EXPECT_DOUBLE_EQ(b.heading, 512);
    EXPECT_DOUBLE_EQ(b.y, aim_point_y());
    EXPECT_LT(b.x, aim_point_x() + 300);
}

struct FalloffCase {
    double heading_in, speed_in;
    double heading_after;   // 4.8 toward 512
    double speed_after;
};

// Level with the aim point and 300 px right of it, the chase point lies
// straight left (512). The heading turns 4.8 toward it; the speed it wants
// falls off with d, 512 minus the new heading truncated: (516 - |d|) x 3.2 /
// 516; and the speed moves toward that by 0.2. From 612.7 the new heading is
// 607.9, truncated 607 (not 608, nor 607.9, nor the old 612.7): d = -95,
// 421 x 3.2 / 516. From 411.3 it is 416.1, truncated 416: d = 96, 420 x 3.2 /
// 516. From 2.7 the speed gets there (within 0.2); from 0 it gains only 0.2,
// from 3.2 it loses only 0.2.
const FalloffCase falloff_cases[] = {
    {612.7, 2.7, 607.9, 421 * 3.2 / 516},
    {411.3, 2.7, 416.1, 420 * 3.2 / 516},
    {612.7, 0.0, 607.9, 0.2},
    {612.7, 3.2, 607.9, 3.0},
};

TEST_F(ExtraBoss, ChaseSpeedFallsOffFromTheTruncatedNewHeadingAndMovesByAFifthAFrame)
{
    for (const FalloffCase& c : falloff_cases) {
        SCOPED_TRACE(c.heading_in);
        SCOPED_TRACE(c.speed_in);
        start_open_stage();
        Enemy& b = chasing_boss();
        b.x = aim_point_x() + 300;
        b.y = aim_point_y();
        b.heading = c.heading_in;
        b.work_d4 = c.speed_in;
        b.spawn_value = 0;
        // the robot down holds every weapon, so nothing cuts the speed
        run_world(true);
        EXPECT_DOUBLE_EQ(b.heading, c.heading_after);
        EXPECT_DOUBLE_EQ(b.work_d4, c.speed_after);
    }
}

struct BounceCase {
    short phase_in;
    double speed_in;
    short phase_after;
    double speed_after;
};

// For the 64 frames after a wall (phases 64 down to 1) the boss does not
// steer: its heading stays and the speed it wants is 0.8, reached by 0.2 a
// frame: from 1.0 or 0.7 it gets there, from 3.2 it loses only 0.2. The
// phase falls by 1 a frame, to the chase (0) after the last.
const BounceCase bounce_cases[] = {
    {64, 1.0, 63, 0.8},
    {1, 0.7, 0, 0.8},
    {64, 3.2, 63, 3.0},
};

TEST_F(ExtraBoss, AfterAWallItHoldsItsHeadingAndSlowsToPointEightFor64Frames)
{
    for (const BounceCase& c : bounce_cases) {
        SCOPED_TRACE(c.phase_in);
        SCOPED_TRACE(c.speed_in);
        start_open_stage();
        Enemy& b = chasing_boss();
        b.x = aim_point_x() + 300;
        b.y = aim_point_y();
        b.heading = 300;
        b.work_d4 = c.speed_in;
        b.phase = c.phase_in;
        b.spawn_value = 0;
        // the robot down holds every weapon, so nothing cuts the speed
        run_world(true);
        EXPECT_EQ(b.phase, c.phase_after);
        EXPECT_DOUBLE_EQ(b.heading, 300);
        EXPECT_DOUBLE_EQ(b.work_d4, c.speed_after);
    }
}

// The speed the boss wants is halved while the mine launcher or the
// releaser is busy (phase above 0; both at once halve it once) and quartered
// while the beam cannon is; the spread gun and the drop gun never slow it.
// Here it wants 0.8 (just off a wall) and reaches by 0.2 a frame.
struct BusyCase {
    const char* name;
    bool spread, mine, beam, releaser, drop;
    double speed_in, speed_after;
};

const BusyCase busy_cases[] = {
    {"NoneBusy", false, false, false, false, false, 0.5, 0.7},
    {"MineLauncher", false, true, false, false, false, 0.5, 0.4},
    {"Releaser", false, false, false, true, false, 0.5, 0.4},
    {"MineLauncherAndReleaser", false, true, false, true, false, 0.5, 0.4},
    {"BeamCannon", false, false, true, false, false, 0.3, 0.2},
    {"MineLauncherAndBeam", false, true, true, false, false, 0.2, 0.1},
    {"SpreadGun", true, false, false, false, false, 0.5, 0.7},
    {"DropGun", false, false, false, false, true, 0.5, 0.7},
};

TEST_F(ExtraBoss, ItsBusyWeaponsCutTheSpeedItWants)
{
    for (const BusyCase& c : busy_cases) {
        SCOPED_TRACE(c.name);
        start_open_stage();
        Enemy& b = chasing_boss();
        b.x = aim_point_x() + 300;
        b.y = aim_point_y();
        b.heading = 300;
        b.work_d4 = c.speed_in;
        b.phase = 64;
        b.spawn_value = 0;
        part_at(b, 2, 0)->phase = c.spread ? 1 : 0;
        part_at(b, 2, 1)->phase = c.mine ? 1 : 0;
        part_at(b, 2, 2)->phase = c.beam ? 1 : 0;
        part_at(b, 2, 3)->phase = c.releaser ? 1 : 0;
        part_at(b, 1, 1)->phase = c.drop ? 1 : 0;
        run_record(b, true);
        EXPECT_EQ(b.phase, 63);
        EXPECT_DOUBLE_EQ(b.work_d4, c.speed_after);
    }
}

// The weapon events in the order they start.
struct Turns {
    std::string conductor_1, conductor_2;
    short spread = 0, mine = 0, releaser = 0, beam = 0;
    std::vector<bool> seen = std::vector<bool>(enemy_bullet_capacity, false);

    void watch(const Enemy& b)
    {
        note(part_at(b, 2, 0)->phase, &spread, 'S', &conductor_1);
        note(part_at(b, 2, 1)->phase, &mine, 'M', &conductor_1);
        note(part_at(b, 2, 3)->phase, &releaser, 'R', &conductor_1);
        note(part_at(b, 2, 2)->phase, &beam, 'B', &conductor_2);
        for (const Shot& s : new_shots(seen))
            if (s.kind == 23) conductor_2 += 'D';
    }
    static void note(short phase, short* last, char c, std::string* out)
    {
        if (phase > 0 && *last <= 0) *out += c;
        *last = phase;
    }
};

TEST_F(ExtraBoss, ConductorsGiveTheWeaponsTheirTurns)
{
    Enemy& b = chasing_boss();
    Turns turns;
    int escorts = 0;
    for (int k = 0; k < 6000 && (turns.conductor_1.size() < 6 || turns.conductor_2.size() < 8); ++k) {
        run_world();
        turns.watch(b);
        escorts = std::max(escorts, count_live(33));
    }
    // spread gun, mine launcher, releaser, in turn
    EXPECT_EQ(turns.conductor_1, "SMRSMR");
    // four silent decisions, then drop, drop, drop, nothing, nothing, beam, nothing
    EXPECT_EQ(turns.conductor_2.substr(0, 8), "DDDBDDDB");
    EXPECT_EQ(escorts, 16);
}

TEST_F(ExtraBoss, SpreadGunAndMineLauncherFireTheirCounts)
{
    Enemy& b = chasing_boss();
    EnemyPart& gun = *part_at(b, 2, 0);
    EnemyPart& launcher = *part_at(b, 2, 1);
    // the robot in front all the time: 32 bursts of one bullet, then 16 mines
    std::vector<bool> seen(enemy_bullet_capacity, false);
    int spread = 0, mines = 0;
    bool fired = false;
    for (int k = 0; k < 3000 && !(fired && gun.phase == 0 && launcher.phase == 0 && mines > 0); ++k) {
        run_world();
        fired = fired || gun.phase > 0;
        for (const Shot& s : new_shots(seen))
            if (s.kind == 22) ++spread;
        mines = 0;
        for (const HeavyProjectile& h : heavy_projectile_table)
            if (h.state != 0 && h.kind == 7) ++mines;
        if (launcher.phase > 0 && launcher.counter == 16) {
            EXPECT_EQ(mines, 16);
        }
    }
    EXPECT_EQ(spread, 32);
    EXPECT_EQ(gun.frame, 0) << "closed again";
}

TEST_F(ExtraBoss, KeepsFacingLeftUntilSpreadGunAndLauncherHaveFired)
{
    put_robot(entry_goal() + 300, robot_y);
    Enemy& b = chasing_boss();
    const EnemyPart& launcher = *part_at(b, 2, 1);
    bool launched = false;
    for (int k = 0; k < 3000 && !(launched && launcher.phase == 0); ++k) {
        run_world();
        EXPECT_EQ(b.facing, 0);
        launched = launched || launcher.phase > 0;
    }
    ASSERT_TRUE(launched);
    for (int k = 0; k < 16; ++k) run_world();
    EXPECT_EQ(b.facing, 255) << "turned toward the robot on its right";
}

TEST_F(ExtraBoss, CoreOpensAfterTheEntryAndOnlyThenTakesHits)
{
    Enemy& b = chasing_boss();
    EnemyPart& core = *part_at(b, 1, 0);
    int opened_at = -1, hurt_from = -1;
    for (int k = 0; k < 300 && hurt_from < 0; ++k) {
        run_world();
        if (opened_at < 0 && core.phase == 0) opened_at = core.age;
        if (hurt_from < 0 && core.damage_mode == 1) hurt_from = core.age;
        if (core.damage_mode != 1) {
            EXPECT_EQ(core.damage_mode, 2);
        }
    }
    // opened on the update at age 128 (the driver then counts it on to
    // 129); frames 1-7 on ages 129, 132 ... 147
    EXPECT_EQ(opened_at, 129);
    EXPECT_EQ(hurt_from, 148);
    EXPECT_EQ(core.frame, 7);
    int markers = 0;
    for (const StageEvent& ev : stage_events)
        if (ev.state != 0 && ev.owner == &b && ev.owner_part == &core && (ev.kind == 3 || ev.kind == 8)) ++markers;
    EXPECT_EQ(markers, 2);
}

struct UltraCase {
    short replay_mode;
    uint8_t unlocked_after;
    const char* option_file;   // Option/ultra.dat as the options are saved afterwards
};

// Only a live, recorded run (replay mode 0) makes ULTRA available; playback
// (1), the attract demo (2) and a continued run (3) leave it locked. The
// flag reaches the player through the option files, one number each.
const UltraCase ultra_cases[] = {{0, 1, "1\n"}, {1, 0, "0\n"}, {2, 0, "0\n"}, {3, 0, "0\n"}};

TEST_F(ExtraBoss, CoreDestroyedBringsTheBossDownAndClearsTheStage)
{
    for (const UltraCase& c : ultra_cases) {
        SCOPED_TRACE(c.replay_mode);
        start_open_stage();
        ultra_unlocked = 0;
        Enemy& b = chasing_boss();
        EnemyPart& core = *part_at(b, 1, 0);
        for (int k = 0; k < 200 && core.damage_mode != 1; ++k) run_world();
        replay_mode = c.replay_mode;
        damage_enemy_part(core, 20000);
        EXPECT_EQ(core.state, 3);
        run_world();
        EXPECT_EQ(b.state, enemy_dying) << "the core's destruction";
        run_world();
        EXPECT_EQ(b.state, 4);
        EXPECT_EQ(b.frame, 2);
        EXPECT_EQ(stage_clear_state, 1);
        int frames = 0;
        while (frames < 2000 && b.state != enemy_free) {
            run_world();
            ++frames;
        }
        EXPECT_EQ(b.state, enemy_free);
        EXPECT_EQ(boss_count, 0);
        EXPECT_EQ(stage_clear_state, 2);
        EXPECT_EQ(ultra_unlocked, c.unlocked_after);
        replay_mode = 3;
        {
            TempWorkFolder folder;
            save_options();
            EXPECT_EQ(folder.read("Option/ultra.dat"), c.option_file);
        }
    }
}

TEST_F(ExtraBoss, ShotsOnTheBodyDoNoDamage)
{
    Enemy& b = chasing_boss();
    damage_enemy(b, 100000);
    EXPECT_EQ(b.state, enemy_live);
    EXPECT_EQ(b.hp, -1);
}

}  // namespace

namespace {

// Brought down (state 3), the body becomes a falling wreck showing frame 2,
// in a huge blast in layer 2 at its point, with its fallen distance from 0
// and the fight over. Each frame of the fall adds the fall speed the frame
// started with to that distance and keeps the hit offset at 0. It lands on
// reaching 80 px past the map's (and here the view's) bottom.
TEST_F(ExtraBoss, ItsWreckCountsItsFallAndLandsEightyPastTheBottom)
{
    Enemy& b = chasing_boss();
    const double line = map_height * 16.0 + 80;
    ASSERT_DOUBLE_EQ(224 - scroll_y + 80, line);
    b.state = enemy_dying;
    b.hit_y_offset = 0;
    b.work_d0 = 5;
    stage_clear_state = 0;
    {
        BlastWatch watch;
        update_boss_k32_area8(b);
        EXPECT_EQ(b.state, boss_wreck_state);
        EXPECT_EQ(b.frame, 2);
        EXPECT_DOUBLE_EQ(b.work_d0, 0);
        EXPECT_EQ(stage_clear_state, 1);
        expect_one_blast(watch, 2, huge_blast);
        expect_one_core_at(2, b.x, b.y);
    }
    b.state_timer = 1;   // no blast this frame
    b.vy = 1.5;
    b.hit_y_offset = 7;
    update_boss_k32_area8(b);
    EXPECT_EQ(b.state, boss_wreck_state);
    EXPECT_DOUBLE_EQ(b.work_d0, 1.5);
    EXPECT_EQ(b.hit_y_offset, 0);
    const struct {
        double below_line;
        short state;
    } lines[] = {{-1, boss_wreck_state}, {0, boss_last_blast_state}};
    for (const auto& l : lines) {
        SCOPED_TRACE(l.below_line);
        b.state = boss_wreck_state;
        b.state_timer = 1;
        b.vy = 0;
        b.y = line + l.below_line;
        update_boss_k32_area8(b);
        EXPECT_EQ(b.state, l.state);
    }
    stage_clear_state = 0;
}

}  // namespace
