// The area-4 boss of stage 16: its parts and their roles, its fly-in, the
// shell opening and closing over the core with the attacks in between, the
// cannon's beam, a turret regrowing, and the ULTRA final phase.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "bullets/projectile_updates.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area04/area4_boss_fixture.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

TEST_F(AreaFourBoss, ComesInWithItsTwentyNinePartsInTheirRoles)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = bring_boss();
    run_record(boss, true);

    EXPECT_EQ(boss.state, enemy_live);
    EXPECT_EQ(boss.hp, -1);
    EXPECT_EQ(boss.collision_class, 0);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 14400 - 1);    // the driver counts the hold down once this frame
    EXPECT_EQ(boss.phase, -1);
    EXPECT_EQ(boss.heading, 512);
    EXPECT_EQ(boss.target_x, map_width * 16 - 48);
    EXPECT_EQ(boss.part_count_1, 16);
    EXPECT_EQ(boss.part_count_2, 13);
    // the core carries the gauge: 7500 below ULTRA
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 7500);
    EXPECT_EQ(boss_gauge_value[0], 7500);

    struct Role {
        int list, index, kind, frame;
        int parent;          // index in the same list, -1 on the body
        double ox, oy;
        int brightness;      // full brightness although drawn behind the body; -1 none
        short collision_class, damage_mode;
        int hp, circles;
        double rough_radius;
    };
    const Role roles[] = {
        {1, 0, 31, 2, 1, -48, 0, 255, 0, 1, -1, 0, 16},      // gun emitters
        {1, 1, 32, 10, -1, 32, -1, 255, 2, 1, -1, 3, 64},    // guns
        {1, 4, 31, 2, 5, -48, 0, 255, 0, 1, -1, 0, 16},
        {1, 5, 32, 8, -1, 32, -1, 255, 2, 1, -1, 3, 64},
        {1, 11, 32, 9, -1, 32, 1, 255, 2, 1, -1, 3, 64},
        {1, 3, 32, 10, -1, 32, -1, 255, 2, 1, -1, 3, 64},
        {1, 7, 32, 10, -1, 32, 1, 255, 2, 1, -1, 3, 64},
        {1, 9, 32, 10, -1, 32, 1, 255, 2, 1, -1, 3, 64},
        {1, 2, 31, 2, 3, -48, 0, 255, 0, 1, -1, 0, 16},
        {1, 6, 31, 2, 7, -48, 0, 255, 0, 1, -1, 0, 16},
        {1, 8, 31, 2, 9, -48, 0, 255, 0, 1, -1, 0, 16},
        {1, 10, 31, 2, 11, -48, 0, 255, 0, 1, -1, 0, 16},
        {1, 12, 31, 2, -1, -44, -20, 255, 0, 1, -1, 0, 16},  // free emitters
        {1, 13, 31, 2, -1, -44, 20, 255, 0, 1, -1, 0, 16},
        {1, 14, 31, 0, -1, 0, 0, 255, 2, 2, 7500, 4, 80},    // core, closed
        {1, 15, 31, 1, -1, 32, 0, 255, 0, 1, -1, 0, 32},     // beam cannon
        {2, 0, 31, 3, -1, 0, -64, -1, 0, 1, -1, 0, 0},      // shell anchors
        {2, 1, 31, 3, -1, 0, 64, -1, 0, 1, -1, 0, 0},
        {2, 2, 14, -10080, 1, -10, 39, -1, 0, 1, 0, 0, -1}, // swinging pieces
        {2, 4, 14, -10080, 1, 70, -13, -1, 0, 1, 0, 0, -1},
        {2, 3, 14, -10080, 1, 33, 39, -1, 0, 1, 0, 0, -1},
        {2, 5, 32, 0, 0, -72, 0, -1, 2, 1, 500, 2, 48},     // turrets
        {2, 10, 32, 0, 1, -72, 0, -1, 2, 1, 500, 2, 48},
        {2, 6, 32, 0, 0, -64, 24, -1, 2, 1, 500, 2, 48},
        {2, 7, 32, 0, 0, -56, 48, -1, 2, 1, 500, 2, 48},
        {2, 8, 32, 0, 1, -56, -48, -1, 2, 1, 500, 2, 48},
        {2, 9, 32, 0, 1, -64, -24, -1, 2, 1, 500, 2, 48},
        {2, 11, 31, 4, 0, 0, 0, -1, 2, 1, -1, 2, 128},      // shell plates
        {2, 12, 31, 6, 1, 0, 0, -1, 2, 1, -1, 1, 128},
    };
    for (const Role& r : roles) {
        SCOPED_TRACE(::testing::Message() << "list " << r.list << " index " << r.index);
        EnemyPart* p = part_at(boss, r.list, r.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->owner, &boss);
        EXPECT_EQ(p->kind, r.kind);
        EXPECT_EQ(p->parent_part, r.parent < 0 ? nullptr : part_at(boss, r.list, r.parent));
        EXPECT_EQ(p->offset_x, r.ox);
        EXPECT_EQ(p->offset_y, r.oy);
        EXPECT_EQ(p->back_brightness, r.brightness);
        if (r.kind == 14) continue;   // the shared swinging piece has its own rules
        EXPECT_EQ(p->state, 2);
        EXPECT_EQ(p->frame, r.frame);
        EXPECT_EQ(p->collision_class, r.collision_class);
        EXPECT_EQ(p->damage_mode, r.damage_mode);
        EXPECT_EQ(p->hp, r.hp);
        EXPECT_EQ(circle_count(*p), r.circles);
        EXPECT_EQ(p->rough_radius, r.rough_radius);
    }
    // the eight emitters point left: angle 512
    for (int i : {0, 2, 4, 6, 8, 10, 12, 13}) {
        EXPECT_EQ(part_at(boss, 1, i)->base_angle, 512) << "emitter " << i;
        EXPECT_EQ(part_at(boss, 1, i)->angle, 512) << "emitter " << i;
    }
    // the circles, radius at (x, y)
    struct Circles {
        int list, index;
        std::vector<std::array<short, 3>> circles;
    };
    const Circles circle_rows[] = {
        {1, 14, {{48, 0, 0}, {7, -48, -22}, {7, -48, 22}, {32, 42, 0}}},   // core
        {2, 5, {{12, 0, 0}, {7, 18, 0}}},                                   // turret
        {1, 1, {{20, -17, 0}, {20, 2, 0}, {7, -49, 0}}},                    // gun
        {2, 11, {{48, 0, 16}, {24, -44, -8}}},                              // upper plate
        {2, 12, {{53, -12, -12}}},                                          // lower plate
    };
    for (const Circles& r : circle_rows) {
        const EnemyPart& p = *part_at(boss, r.list, r.index);
        for (size_t i = 0; i < r.circles.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "list " << r.list << " index " << r.index << " circle " << i);
            EXPECT_EQ(p.hit_radius[i], r.circles[i][0]);
            EXPECT_EQ(p.hit_x[i], r.circles[i][1]);
            EXPECT_EQ(p.hit_y[i], r.circles[i][2]);
        }
    }
    // score values: 4 x trunc(sqrt(hit points)) x 10 x (HARD + 1)
    EXPECT_EQ(core(boss).score_value, 3440 * 3);
    EXPECT_EQ(part_at(boss, 2, 7)->score_value, 880 * 3);
    // the turrets come in three pairs a third of their wait apart (the robot
    // down, each holds its countdown against the driver's count)
    for (int i : {5, 10}) EXPECT_EQ(part_at(boss, 2, i)->countdown, 0);
    int wait = scaled_interval(60, 2);
    for (int i : {6, 9}) EXPECT_EQ(part_at(boss, 2, i)->countdown, wait / 3);
    for (int i : {7, 8}) EXPECT_EQ(part_at(boss, 2, i)->countdown, wait * 2 / 3);
    EXPECT_EQ(part_at(boss, 2, 7)->work_d[1], -56 + 48) << "its retracted offset";
}

TEST_F(AreaFourBoss, AtUltraTheCoreHasElevenThousandHitPoints)
{
    start_empty_stage(boss_stage, 4);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    EXPECT_EQ(core(boss).hp, 11000);
    EXPECT_EQ(core(boss).score_value, 20800);
    EXPECT_EQ(boss_gauge_max[0], 11000);
}

TEST_F(AreaFourBoss, FliesInFromBeyondTheMapAndStopsAtItsHome)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    EXPECT_EQ(boss.work_d0, map_width * 16 + 256);
    EXPECT_EQ(boss.y, 112 - scroll_y) << "at the view's vertical centre";
    run_record(boss, true);
    EXPECT_EQ(boss.work_d0, map_width * 16 + 256 - 1.6);
    int frames = 2;
    for (; frames < 1000 && boss.phase != 0; ++frames) {
        run_record(boss, true);
        EXPECT_EQ(core(boss).phase, 0) << "the closed wait does not run while it flies in";
    }
    ASSERT_EQ(boss.phase, 0);
    EXPECT_LE(std::fabs(boss.work_d0 - (map_width * 16 - 48)), 1.0);
    EXPECT_EQ(boss.work_d4, 0);
}

// Its speed by the distance d still to go, in one frame: flying in, d from
// its base x to the home x; hovering, d from its base y to the view's
// centre plus its offset. Below 8 it takes d x speed x 0.125 (raised to 0.1,
// or set to 0 while hovering with the core busy), else it moves toward its
// top speed by 0.1: 1.6, while hovering 6.4 at 224 or more from the centre
// and 0 with the core busy (phase not a multiple of 100). At d <= 1 it
// stops; flying in it then starts hovering (phase 0, counter 0).
struct SpeedCase {
    const char* name;
    bool hovering;
    double d;             // base beyond the target, px
    short core_phase;
    double speed, speed_after;
    short phase_after;
};

const SpeedCase speed_cases[] = {
    {"fly in, d 8 speeds up", false, 8, 0, 1.0, 1.1, -1},
    {"fly in, d 7.5 brakes", false, 7.5, 0, 1.0, 7.5 * 0.125, -1},
    {"fly in, d 4", false, 4, 0, 1.6, 0.8, -1},
    {"fly in, slowest 0.1", false, 2, 0, 0.2, 0.1, -1},
    {"fly in, d 1.5 not there", false, 1.5, 0, 1.6, 1.5 * 1.6 * 0.125, -1},
    {"fly in, d 1 arrives", false, 1, 0, 1.6, 0, 0},
    {"hover, d 8 speeds up", true, 8, 0, 1.0, 1.1, 0},
    {"hover, d 7.5 brakes", true, 7.5, 0, 1.0, 7.5 * 0.125, 0},
    {"hover, slowest 0.1", true, 2, 0, 0.2, 0.1, 0},
    {"hover, busy core stops short", true, 2, 1, 0.2, 0, 0},
    {"hover, busy core brakes to 0", true, 100, 1, 1.0, 0.9, 0},
    {"hover, d 1 stops", true, 1, 0, 1.6, 0, 0},
    {"hover, 224 away rushes", true, 224, 0, 6.0, 6.1, 0},
    {"hover, 223 away only hovers", true, 223, 0, 6.0, 5.9, 0},
    {"hover, final core settles too", true, 2, 100, 0.2, 0.1, 0},
};

TEST_F(AreaFourBoss, ItsSpeedFollowsTheDistanceLeft)
{
    for (const SpeedCase& c : speed_cases) {
        SCOPED_TRACE(c.name);
        start_empty_stage(boss_stage, 2);
        Enemy& boss = bring_boss();
        run_record(boss, true);
        const double centre = 112 - scroll_y;
        boss.phase = c.hovering ? 0 : -1;
        boss.counter = 5;
        boss.state_timer = 1;   // not a step of the offset's walk
        boss.work_i1 = 0;       // no vertical offset
        if (c.hovering) {
            boss.work_d1 = centre + c.d;
        } else {
            boss.work_d0 = boss.target_x + c.d;
        }
        boss.work_d4 = c.speed;
        core(boss).phase = c.core_phase;
        run_record(boss, true);
        EXPECT_NEAR(boss.work_d4, c.speed_after, 1e-12);
        EXPECT_EQ(boss.phase, c.phase_after);
        if (!c.hovering) {
            EXPECT_EQ(boss.counter, c.phase_after == 0 ? 1 : 6) << "0 on arrival, then counted";
        } else {
            EXPECT_DOUBLE_EQ(boss.heading, 768) << "up toward the centre";
        }
    }
}

// What each destroyed part goes up in: a gun in a large blast on the back
// layer (2), a shot turret pulls back in a medium blast with fragments and
// debris on the front layer (1) 20 px behind it, the core in a big blast with fragments on
// layer 0.
TEST_F(AreaFourBoss, EachDestroyedPartBurstsInItsOwnLayer)
{
    struct Case {
        const char* name;
        int list, index;
        int layer;
        const BlastShape* shape;
        double dx;   // the blast's centre from the part's: the turret's 20 px behind it
    };
    const Case cases[] = {
        {"gun", 1, 1, 2, &large_blast, 0},
        {"gun", 1, 11, 2, &large_blast, 0},
        {"turret", 2, 5, 1, &medium_full_blast, -20},
        {"turret", 2, 8, 1, &medium_full_blast, -20},
        {"core", 1, 14, 0, &big_fragments_blast, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " " << c.list << "," << c.index);
        start_empty_stage(boss_stage, 2);
        Enemy& boss = boss_at_home();
        EnemyPart& p = *part_at(boss, c.list, c.index);
        p.state = 3;
        const double x = p.x, y = p.y;
        for (Effect& f : effect_table) f.state = 0;
        BlastWatch watch;
        update_enemy_part(p, 0);
        expect_one_blast(watch, c.layer, *c.shape);
        for (int s = effect_layer_start[c.layer]; s < effect_layer_end[c.layer]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state == 0 || f.decelerating) continue;
            EXPECT_DOUBLE_EQ(f.x, x + c.dx);
            EXPECT_DOUBLE_EQ(f.y, y);
        }
    }
}

struct CycleCase {
    short level;
    int volleys;        // emitter volleys in the first attack: multiples of (12 - d) x 4 in 32..127
    // frames seen in phase 2: the frame the anchors start it, 128 frames of
    // g = 1 to 128 (it jumps to 1000 on the 128th), then g = 1001 to
    // 1036 - 3d: 165 - 3d
    int attack_frames;
};

class AreaFourBossCycle : public AreaFourBoss, public ::testing::WithParamInterface<CycleCase> {};

// The shell opens 192 frames after the boss is in place (the frame it
// arrives counts), its anchors move 32 px at 3.2 a frame (the tenth step
// puts the lower one at 96 and starts the attack), the attack runs to
// g = 128 and 36 - 3d frames more, and the shell waits 96 frames open
// (counted from the frame the attack ends) and closes in ten more steps.
TEST_P(AreaFourBossCycle, TheShellOpensAttacksAndClosesOnTime)
{
    const CycleCase c = GetParam();
    start_empty_stage(boss_stage, c.level);
    Enemy& boss = boss_at_home();
    ASSERT_EQ(boss.phase, 0);
    EnemyPart& k = core(boss);
    EnemyPart& upper = *part_at(boss, 2, 0);
    EnemyPart& lower = *part_at(boss, 2, 1);
    int closed = 1;   // the arrival frame
    while (k.phase == 0 && closed < 400) {
        run_record(boss, true);
        ++closed;
        if (k.phase == 0) {
            EXPECT_EQ(k.damage_mode, 2);
        }
    }
    EXPECT_EQ(closed, 192);
    EXPECT_EQ(k.work_i[0], 0) << "the first attack choice";
    // the target marker and the pointer come with the first opening, on the core
    int marker = 0, pointer = 0;
    for (const StageEvent& v : stage_events) {
        if (v.state == 0 || v.owner_part != &k) continue;
        marker += v.kind == 3;
        pointer += v.kind == 8 && v.param1 == 64;
        // made at angle 0 and (0, 0), owned by the body, following the core
        EXPECT_EQ(v.owner, &boss);
        EXPECT_EQ(v.angle, 0);
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.y, 0);
        EXPECT_EQ(v.param2, 0);
        if (v.kind == 3) {
            EXPECT_EQ(v.param1, 0);
        }
    }
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(pointer, 1);

    int opening = 1, attack = 0, closing = 0, volleys = 0;
    double widest = 0;
    while (k.phase == 1) {
        run_record(boss, true);
        ++opening;
        EXPECT_EQ(k.damage_mode, 1);
    }
    EXPECT_EQ(opening, 10);
    EXPECT_EQ(upper.offset_y, -96);
    EXPECT_EQ(lower.offset_y, 96);
    while (k.phase == 2 && attack < 2000) {
        int before = live_bullets(22);
        run_record(boss, true);
        volleys += live_bullets(22) > before;
        ++attack;
    }
    // the frame the anchors start it is the first of the attack
    EXPECT_EQ(attack + 1, c.attack_frames);
    EXPECT_EQ(volleys, c.volleys);
    while (k.phase == 3 && closing < 500) {
        run_record(boss, true);
        ++closing;
        widest = std::max(widest, lower.offset_y);
        if (lower.interval < 96) {
            EXPECT_EQ(lower.offset_y, 96) << "open for 96 frames";
        }
    }
    // open wait 2 to 96 after the frame that set phase 3, then ten steps back
    EXPECT_EQ(closing, 104);
    EXPECT_EQ(k.phase, 0);
    run_record(boss, true);
    EXPECT_EQ(k.damage_mode, 2) << "closed again from the next frame";
    EXPECT_EQ(upper.offset_y, -64);
    EXPECT_EQ(lower.offset_y, 64);
    EXPECT_EQ(k.hp, k.hp_max) << "the robot was down: nothing reached the core";
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaFourBossCycle,
                         ::testing::Values(CycleCase{0, 2, 165}, CycleCase{1, 2, 162}, CycleCase{2, 3, 159},
                                           CycleCase{3, 3, 156}, CycleCase{4, 3, 153}),
                         [](const ::testing::TestParamInfo<CycleCase>& info) {
                             return "difficulty" + std::to_string(info.param.level);
                         });

// Two emitter attacks, then the cannon: it starts aiming at g = 16, warns
// for 100 frames from phase 480 and fires its beam (width 48) at phase 380;
// the attack waits for it past g = 128.
TEST_F(AreaFourBoss, EveryThirdOpeningFiresTheCannonsBeam)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& cannon = *part_at(boss, 1, 15);
    int openings = 0;
    short last = k.phase;
    for (int f = 0; f < 5000 && openings < 3; ++f) {
        run_record(boss, true);
        if (k.phase == 1 && last == 0) ++openings;
        last = k.phase;
        if (openings < 3) {
            EXPECT_EQ(cannon.phase, 0) << "the emitter attacks leave the cannon alone";
        }
    }
    ASSERT_EQ(openings, 3);
    EXPECT_EQ(k.work_i[0], 2);
    while (k.phase != 2) run_record(boss, true);
    int warning_at = -1, beam_at = -1, aim_started = -1, idle_at = -1;
    for (int f = 1; f < 1200 && k.phase == 2; ++f) {
        int warnings = live_bullets(9, -1), beams = live_bullets(9, 1);
        run_record(boss, true);
        if (aim_started < 0 && cannon.phase == 1) {
            aim_started = f;
            EXPECT_EQ(k.counter, 16);
        }
        if (warning_at < 0 && live_bullets(9, -1) > warnings) warning_at = f;
        if (beam_at < 0 && live_bullets(9, 1) > beams) {
            beam_at = f;
            // the cannon's own width, not another bound beam's
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state != 0 && b.kind == 9 && b.source == &cannon && b.param > 0) {
                    EXPECT_EQ(b.param, 48);
                }
        }
        if (aim_started > 0 && idle_at < 0 && cannon.phase == 0) idle_at = f;
        if (idle_at < 0) {
            EXPECT_LT(k.counter, 1000) << "the attack waits for the cannon";
        }
    }
    EXPECT_EQ(warning_at - aim_started, 33) << "33 frames of aim";
    EXPECT_EQ(beam_at - warning_at, 100);
    // the beam leaves the cannon at phase 179, counting down 1 a frame and
    // from 2 straight to 0: idle 178 frames later
    EXPECT_EQ(idle_at - beam_at, 178);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 9 && b.source == &cannon) {
            EXPECT_EQ(b.beam_offset[0], 18.0);
            EXPECT_EQ(b.angle, 0);
        }
}

// The cannon aims 33 frames on every one of its attacks (every third
// opening), not only on the first: the beam sets its aiming count to 1, and
// the idle cannon starts the next aim from 0 again.
TEST_F(AreaFourBoss, TheCannonAimsThirtyThreeFramesOnEachOfThreeAttacks)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& cannon = *part_at(boss, 1, 15);
    std::vector<int> aims, starts;
    int aiming = 0;
    for (int f = 0; f < 12000 && aims.size() < 3; ++f) {
        run_record(boss, true);
        // a frame that ends in phase 1 aimed; so did the one that leaves it
        if (cannon.phase == 1) ++aiming;
        if (cannon.phase == 480) {
            aims.push_back(aiming + 1);
            starts.push_back(f);
            aiming = 0;
            EXPECT_EQ(cannon.work_i[1], 0) << "the warning's glow lives until the beam";
        }
        if (cannon.phase == 179) {
            EXPECT_EQ(cannon.work_i[1], 1) << "the beam ends the glow";
        }
    }
    EXPECT_EQ(aims, (std::vector<int>{33, 33, 33}));
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_GT(starts[1] - starts[0], 1000) << "a cannon attack every third opening";
}

// The aiming count is reset when the aim ends. Left at the 33 the aim
// counted up to, the warning line's muzzle glow would be freed on its first
// frame, although the count is there to end that glow only when the beam
// starts 100 frames later; so the count starts the warning at 0.
TEST_F(AreaFourBoss, AnAimCountLeftAtThirtyThreeWouldKillTheWarningsGlowAtOnce)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& cannon = *part_at(boss, 1, 15);
    auto glows = [] {
        int n = 0;
        for (const EnemyBullet& b : enemy_bullet_table) n += b.state != 0 && b.kind == 16 && b.anim_frame >= 8;
        return n;
    };
    // the bullets fly as in the world step, after the enemies
    auto frame = [&boss] {
        run_record(boss, true);
        update_enemy_bullets(0, enemy_bullet_high_water[0]);
        update_enemy_bullets(128, enemy_bullet_high_water[1]);
    };
    for (int f = 0; f < 5000 && cannon.phase != 470; ++f) frame();
    ASSERT_EQ(cannon.phase, 470);
    // as the count stands: the glow lives on while the warning runs
    EXPECT_EQ(cannon.work_i[1], 0);
    EXPECT_EQ(glows(), 1);
    // the count the aim would leave were it not reset: the glow goes at once
    cannon.work_i[1] = 33;
    frame();
    EXPECT_EQ(glows(), 0);
}

// A destroyed turret retracts 48 px, takes a new weapon, and comes back at
// 1.6 a frame (30 frames) once 300 frames have passed and the core is closed.
TEST_F(AreaFourBoss, ADestroyedTurretRegrowsWithANewWeaponOnceTheShellIsClosed)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    EnemyPart& t = *part_at(boss, 2, 6);
    double home = t.offset_x;
    // destroyed while the shell is closed, just before it opens
    while (k.countdown < 150) run_record(boss, true);
    damage_enemy_part(t, 500);
    ASSERT_EQ(t.state, 3);
    run_record(boss, true);
    EXPECT_EQ(t.state, 4);
    EXPECT_EQ(t.offset_x, home + 48);
    EXPECT_EQ(t.collision_class, 0);
    EXPECT_GE(t.frame, 0);
    EXPECT_LE(t.frame, 2);
    const int waits[3] = {60, 90, 120};
    EXPECT_EQ(t.interval, scaled_interval(waits[t.frame], 2));

    int retracted = 1, returning = 0;
    bool opened_while_retracted = false;
    while (t.state == 4 && retracted < 2000) {
        run_record(boss, true);
        ++retracted;
        opened_while_retracted = opened_while_retracted || k.phase != 0;
    }
    ASSERT_EQ(t.state, 5);
    EXPECT_TRUE(opened_while_retracted);
    EXPECT_GT(retracted, 300) << "the shell was open when the 300 frames ran out";
    EXPECT_EQ(k.phase, 0);
    while (t.state == 5 && returning < 100) {
        run_record(boss, true);
        ++returning;
    }
    EXPECT_EQ(returning, 30);
    EXPECT_EQ(t.state, 2);
    EXPECT_EQ(t.offset_x, home);
    EXPECT_EQ(t.hp, 500);
    EXPECT_EQ(t.collision_class, 2);
}

// A turret retracted once, with the shell closed all along, comes back 300
// frames after its destruction.
TEST_F(AreaFourBoss, ATurretDestroyedWithTheShellClosedReturnsAfterThreeHundredFrames)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = bring_boss();
    run_record(boss, true);
    EnemyPart& t = *part_at(boss, 2, 9);
    damage_enemy_part(t, 500);
    run_record(boss, true);   // age 0 here, 1 after the driver's count
    ASSERT_EQ(t.state, 4);
    int frames = 0;
    while (t.state == 4 && frames < 1000) {
        run_record(boss, true);
        ++frames;
    }
    EXPECT_EQ(frames, 300) << "it sees age 300 on the 300th frame after the retreat";
}

struct FinalCase {
    short level;
    bool final_phase;
};

class AreaFourBossFinal : public AreaFourBoss, public ::testing::WithParamInterface<FinalCase> {};

// At ULTRA a core down to 5500 hit points throws the shell off: the anchors
// fly away 4 px a frame, the guns fan out to their offsets, emitter pairs
// fire in the order of the nine choices, and the cannon starts once the
// counter reaches its wait. At the other levels nothing changes.
TEST_P(AreaFourBossFinal, TheUltraCoreEntersItsFinalPhaseAtFiftyFiveHundred)
{
    const FinalCase c = GetParam();
    start_empty_stage(boss_stage, c.level);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    k.hp = 5501;
    run_record(boss, true);
    EXPECT_LT(k.phase, 100) << "above 5500";
    k.hp = 5500;
    run_record(boss, true);
    if (!c.final_phase) {
        EXPECT_LT(k.phase, 100);
        // the core keeps its four circles: 48 at (0, 0), 7 at (-48, -22), 7 at (-48, 22), 32 at (42, 0)
        const int circles[4][3] = {{48, 0, 0}, {7, -48, -22}, {7, -48, 22}, {32, 42, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(k.hit_radius[static_cast<size_t>(i)], circles[i][0]) << i;
            EXPECT_EQ(k.hit_x[i], circles[i][1]) << i;
            EXPECT_EQ(k.hit_y[i], circles[i][2]) << i;
        }
        return;
    }
    EXPECT_EQ(k.phase, 100);
    EXPECT_EQ(k.damage_mode, 1);
    EXPECT_EQ(k.hit_radius[0], 32);
    EXPECT_EQ(k.hit_x[0], -12);
    EXPECT_EQ(k.hit_y[0], 0);
    EnemyPart& upper = *part_at(boss, 2, 0);
    EnemyPart& lower = *part_at(boss, 2, 1);
    EXPECT_EQ(upper.state, 3);
    EXPECT_EQ(upper.counter, -1);
    EXPECT_EQ(lower.counter, 1);
    EXPECT_EQ(lower.offset_y, 4);

    // the pairs by choice (list-1 emitters), then none for choices 7 and 8
    const int pairs[9][2] = {{12, 13}, {4, 10}, {2, 8}, {0, 6}, {2, 8}, {4, 10}, {12, 13}, {-1, -1}, {-1, -1}};
    const int beat = scaled_interval(32, 2);
    const int cannon_wait = scaled_interval(192, 2);
    int volleys = 0, frame = 1, cannon_started = -1;
    for (; frame < 800 && volleys < 9; ++frame) {
        short before[14];
        for (int i = 0; i < 14; ++i) before[i] = part_at(boss, 1, i) ? part_at(boss, 1, i)->phase : 0;
        int choice = k.work_i[0];
        run_record(boss, true);
        if (cannon_started < 0 && part_at(boss, 1, 15)->phase != 0) cannon_started = frame;
        bool fired = k.work_i[0] != choice;
        if (!fired) continue;
        ++volleys;
        SCOPED_TRACE(::testing::Message() << "choice " << choice);
        EXPECT_EQ(frame % beat, 0) << "a volley every " << beat << " frames";
        for (int i = 0; i < 14; ++i) {
            bool in_pair = i == pairs[choice][0] || i == pairs[choice][1];
            EnemyPart* e = part_at(boss, 1, i);
            if (!e || e->frame != 2) continue;
            EXPECT_EQ(e->phase == 1 && before[i] == 0, in_pair) << "emitter " << i;
        }
    }
    EXPECT_EQ(volleys, 9);
    EXPECT_EQ(k.work_i[0], 0) << "the choices go round";
    // the frame it enters the phase counts the counter's first
    EXPECT_EQ(cannon_started, cannon_wait - 1) << "the cannon starts when the counter reaches its wait";
    // the guns have fanned out; the anchors are gone and took the shell
    const double spread[6] = {-139, -99, -59, 139, 99, 59};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(part_at(boss, 1, 2 * i + 1)->offset_y, spread[i]) << "gun " << 2 * i + 1;
    EXPECT_NE(upper.state, 2);
    EXPECT_NE(k.phase, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, AreaFourBossFinal,
                         ::testing::Values(FinalCase{1, false}, FinalCase{3, false}, FinalCase{4, true}),
                         [](const ::testing::TestParamInfo<FinalCase>& info) {
                             return "difficulty" + std::to_string(info.param.level);
                         });

// The core destroyed: the body becomes a falling wreck and, once it lands or
// drops below the view, the last blast clears the stage.
TEST_F(AreaFourBoss, TheCoresDestructionBringsTheCarrierDownAndClearsTheStage)
{
    start_empty_stage(boss_stage, 2);
    Enemy& boss = boss_at_home();
    EnemyPart& k = core(boss);
    while (k.phase != 2) run_record(boss, true);
    damage_enemy_part(k, k.hp);
    ASSERT_EQ(k.state, 3);
    run_record(boss, true);
    EXPECT_EQ(k.state, 4);
    EXPECT_EQ(boss.state, enemy_dying);
    run_record(boss, true);
    EXPECT_EQ(boss.state, 4);
    EXPECT_EQ(boss.rough_radius, 96);
    EXPECT_EQ(stage_clear_state, 1);
    int frames = 0;
    while (boss.state == 4 && frames < 2000) {
        run_record(boss, true);
        ++frames;
    }
    EXPECT_EQ(boss.state, 6) << "landed";
    EXPECT_EQ(boss_count, 1);
    run_record(boss, true);
    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}

// The body's blast pairs: two huge blasts on the back layer (2), 40 px
// behind its centre and 64 px above and below it, when the wreck starts to
// fall, at the wreck's last blast, and when the ULTRA core throws the shell
// off at 5500 hit points.
TEST_F(AreaFourBoss, ItsBlastPairsGoOffBehindTheBodyAboveAndBelowIt)
{
    enum class When { wreck_starts, last_blast, final_phase };
    struct Case {
        const char* name;
        When when;
        short level;
    };
    const Case cases[] = {
        {"the wreck starts to fall", When::wreck_starts, 2},
        {"the wreck's last blast", When::last_blast, 2},
        {"the core's final phase", When::final_phase, 4},
    };
    const double behind = -40, apart = 64;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_empty_stage(boss_stage, c.level);
        Enemy& boss = boss_at_home();
        for (Effect& f : effect_table) f.state = 0;
        const double x = boss.x, y = boss.y;
        switch (c.when) {
        case When::wreck_starts:
            boss.state = enemy_dying;
            boss.hit_y_offset = 0;
            update_boss_k32_area4(boss);
            ASSERT_EQ(boss.state, boss_wreck_state);
            break;
        case When::last_blast:
            boss.state = boss_last_blast_state;
            update_boss_k32_area4(boss);
            ASSERT_EQ(boss.state, enemy_free);
            EXPECT_EQ(count_death_flashes(x, y), 1);
            break;
        case When::final_phase: {
            EnemyPart& k = core(boss);
            k.hp = 5500;
            update_enemy_part(k, 0);
            ASSERT_EQ(k.phase, 100);
            break;
        }
        }
        ASSERT_EQ(boss.x, x);
        ASSERT_EQ(boss.y, y);
        int particles = 0;
        std::vector<std::array<double, 2>> cores;   // the undecelerated particle of each blast
        for (int s = effect_layer_start[2]; s < effect_layer_end[2]; ++s) {
            const Effect& f = effect_table[s];
            if (f.state == 0) continue;
            ++particles;
            if (!f.decelerating) cores.push_back({f.x, f.y});
        }
        EXPECT_EQ(particles, 2 * huge_blast.particles);
        ASSERT_EQ(cores.size(), 2u);
        std::sort(cores.begin(), cores.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
        EXPECT_DOUBLE_EQ(cores[0][0], x + behind) << "upper blast";
        EXPECT_DOUBLE_EQ(cores[0][1], y - apart) << "upper blast";
        EXPECT_DOUBLE_EQ(cores[1][0], x + behind) << "lower blast";
        EXPECT_DOUBLE_EQ(cores[1][1], y + apart) << "lower blast";
    }
}

// While the wreck falls, every 16th frame a medium blast without fragments
// or debris goes off on the back layer (2) at a point of the box behind it,
// (x - 90 + rand() % 61, y - 60 + rand() % 121), the y offset drawn first as
// for every falling wreck. With srand(1) the draws are 41 and 18467:
// y - 60 + 41 = y - 19, x - 90 + 18467 % 61 = x - 45; with srand(12345)
// 7584 and 19164: y - 60 + 82 = y + 22, x - 90 + 10 = x - 80. Off the 16th
// frames nothing goes off.
TEST_F(AreaFourBoss, ItsFallingWreckBlastsBehindItEverySixteenthFrame)
{
    struct Row {
        int timer;
        unsigned int seed;
        bool blast;
        double dx, dy;
    };
    const Row rows[] = {
        {32, 1, true, -45, -19}, {48, 12345, true, -80, 22}, {33, 1, false, 0, 0}, {47, 1, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.timer);
        start_empty_stage(boss_stage, 2);
        Enemy& boss = boss_at_home();
        for (Effect& f : effect_table) f.state = 0;
        boss.state = boss_wreck_state;
        boss.vy = 0;
        boss.airborne = 1;
        boss.rough_radius = 96;
        boss.state_timer = r.timer;
        const double x = boss.x, y = boss.y;
        BlastWatch watch;
        sys_srand(r.seed);
        update_boss_k32_area4(boss);
        ASSERT_EQ(boss.state, boss_wreck_state) << "still falling";
        ASSERT_EQ(boss.x, x);
        if (!r.blast) {
            const BlastSeen seen = watch.seen();
            for (int l = 0; l < effect_layer_count; ++l) EXPECT_EQ(seen.particles[l], 0) << l;
            continue;
        }
        expect_one_blast(watch, 2, medium_plain_blast);
        expect_one_core_at(2, x + r.dx, y + r.dy);
    }
}

}  // namespace
