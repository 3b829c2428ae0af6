// The extra boss's escorts on stage 30: sixteen per release spiral out of
// the releaser as one ring, each opens and fires eight shots, flies off and
// is freed outside the view; all die with the boss; successive rings turn
// opposite ways; the saw grows and spins while the escort flies.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/boss_members.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/area08/extra_boss_fixture.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

constexpr int escort_kind = 33;
constexpr int escorts_per_release = 16;

class ExtraBossEscorts : public ExtraBossWorld {
protected:
    void SetUp() override { start_open_stage(); }

    // The robot down holds both conductors: only the release runs.
    static std::vector<Enemy*> release(Enemy& boss)
    {
        part_at(boss, 2, 3)->phase = 1;
        for (int k = 0; k < 100 && count_live(escort_kind) < escorts_per_release; ++k) run_world(true);
        std::vector<Enemy*> out;
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free && e.kind == escort_kind) out.push_back(&e);
        return out;
    }

    static bool any_in_phase(const std::vector<Enemy*>& escorts, short phase)
    {
        for (const Enemy* e : escorts)
            if (e->state != enemy_free && e->phase == phase) return true;
        return false;
    }
};

TEST_F(ExtraBossEscorts, SixteenSpiralIntoOneRing)
{
    Enemy& b = chasing_boss();
    std::vector<Enemy*> escorts = release(b);
    ASSERT_EQ(escorts.size(), 16u);
    for (size_t i = 0; i < escorts.size(); ++i) {
        EXPECT_EQ(escorts[i]->hp, 240);
        // max(2, 4 x trunc(sqrt(240))) x (2 + 1) x 10
        EXPECT_EQ(escorts[i]->score_value, 60 * 3 * 10);
        EXPECT_DOUBLE_EQ(escorts[i]->work_d2, 64.0 * static_cast<double>(i)) << "its start angle on the ring";
        EXPECT_EQ(escorts[i]->phase, 100);
    }
    int ring_frames = 0;
    while (ring_frames < 600 && any_in_phase(escorts, 100)) {
        run_world(true);
        ++ring_frames;
        if (ring_frames == 40) {
            const EnemyPart& saw = *part_at(*escorts[0], 1, 0);
            EXPECT_DOUBLE_EQ(saw.scale_percent, 100) << "out at full size";
            EXPECT_EQ(escorts[0]->blend_value, 255);
        }
    }
    // the spin of 6.4 holds to the ring's 191st frame, then takes 160
    // frames of 0.04 to stop (one more where the last step leaves a trace)
    EXPECT_GE(ring_frames, 351);
    EXPECT_LE(ring_frames, 352);
    // the radius: 1.4 a frame to 193.2 (past 192 on frame 138), then
    // 1.26 + 1.12 + ... + 0.14 = 6.3 more while the radial speed stops
    const double cx = escorts[0]->target_x, cy = escorts[0]->target_y;
    for (size_t i = 0; i < escorts.size(); ++i) {
        const Enemy& e = *escorts[i];
        EXPECT_EQ(e.phase, 0);
        EXPECT_DOUBLE_EQ(e.target_x, cx);
        EXPECT_NEAR(std::hypot(e.x - cx, e.y - cy), 199.5, 1e-6);
        if (i < 8) {
            const Enemy& across = *escorts[i + 8];
            EXPECT_NEAR(e.x + across.x, 2 * cx, 1e-6) << "opposite on the ring";
            EXPECT_NEAR(e.y + across.y, 2 * cy, 1e-6);
        }
    }
}

TEST_F(ExtraBossEscorts, EachFiresEightShotsThenFliesOffAndIsFreed)
{
    Enemy& b = chasing_boss();
    std::vector<Enemy*> escorts = release(b);
    for (int k = 0; k < 600 && any_in_phase(escorts, 100); ++k) run_world(true);
    Enemy& first = *escorts[0];
    ASSERT_EQ(first.phase, 0);
    int firing_frames = 0;
    while (firing_frames < 400 && first.phase == 0) {
        run_world(true);
        ++firing_frames;
        // 100 down to 50 by 2.5 takes 20 frames
        if (firing_frames == 20) {
            EXPECT_DOUBLE_EQ(part_at(first, 1, 0)->scale_percent, 50) << "the saw drawn in while firing";
        }
    }
    // shots on timer values 64, 80 ... 176; the eighth ends the firing
    EXPECT_EQ(firing_frames, 176);
    for (const Enemy* e : escorts) {
        EXPECT_EQ(e->work_i0, 8);
        EXPECT_EQ(e->phase, 101);
    }
    EXPECT_EQ(first.frame, 7) << "open";
    EXPECT_DOUBLE_EQ(part_at(first, 1, 0)->scale_percent, 55) << "out again as it leaves";
    for (int k = 0; k < 1200 && count_live(escort_kind) > 0; ++k) run_world(true);
    EXPECT_EQ(count_live(escort_kind), 0) << "each left the view and was freed";
}

TEST_F(ExtraBossEscorts, AllDieWithTheBoss)
{
    Enemy& b = chasing_boss();
    release(b);
    ASSERT_EQ(count_live(escort_kind), 16);
    for (int k = 0; k < 30; ++k) run_world(true);
    damage_enemy_part(*part_at(b, 1, 0), 20000);
    for (int k = 0; k < 4; ++k) run_world(true);
    EXPECT_GE(b.state, 4);
    EXPECT_EQ(count_live(escort_kind), 0);
}

// The core that breaks hands its death to the boss in the boss's own frame;
// the escorts' band comes later in that frame and finds the boss dying, so
// every escort goes down at once and bursts the next frame, when the boss's
// wreck has begun to fall.
TEST_F(ExtraBossEscorts, TheyGoDownInTheFrameTheBossDies)
{
    Enemy& b = chasing_boss();
    std::vector<Enemy*> escorts = release(b);
    ASSERT_EQ(escorts.size(), 16u);
    EnemyPart& core = *part_at(b, 1, 0);
    for (int k = 0; k < 600 && core.damage_mode != 1; ++k) run_world(true);
    ASSERT_EQ(core.damage_mode, 1) << "open to shots";
    ASSERT_EQ(count_live(escort_kind), 16);
    damage_enemy_part(core, 20000);
    run_world(true);
    ASSERT_EQ(b.state, enemy_dying) << "the core put it to 3 in this frame";
    for (const Enemy* e : escorts) EXPECT_EQ(e->state, enemy_dying);
    run_world(true);
    EXPECT_EQ(b.state, 4);
    EXPECT_EQ(count_live(escort_kind), 0);
}

struct ReleaseCase {
    int release;
    double spin;
};

// The releaser's spin direction starts at -1 and flips at each release.
const ReleaseCase release_cases[] = {{1, 6.4}, {2, -6.4}, {3, 6.4}};

TEST_F(ExtraBossEscorts, SuccessiveRingsTurnOppositeWays)
{
    Enemy& b = chasing_boss();
    const EnemyPart& releaser = *part_at(b, 2, 3);
    EXPECT_EQ(releaser.work_d[0], 0) << "still before its first release";
    for (const ReleaseCase& c : release_cases) {
        SCOPED_TRACE(c.release);
        std::vector<Enemy*> escorts = release(b);
        EXPECT_EQ(releaser.work_d[0], c.spin);
        run_world(true);
        run_world(true);
        for (const Enemy* e : escorts) {
            EXPECT_EQ(e->phase, 100);
            EXPECT_EQ(e->work_d3, c.spin);
        }
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free && e.kind == escort_kind) reset_enemy(e, true);
        for (int k = 0; k < 40; ++k) run_world(true);
    }
}


struct SpiralCase {
    const char* name;
    int frames_out;            // spawn_value before the frame (above 0)
    double spin, radius, radial_speed;
    double spin_after, radial_after;
    short phase_after;
};

// Each frame of the ring: the count rises, and from 192 on the spin slows
// by 0.04; the ring angle turns by the spin; the radius grows by the
// radial speed, which slows by 0.14 once the radius is past 192; with both
// at 0 the escort stops to fire.
const SpiralCase spiral_cases[] = {
    {"spin held before 192", 190, 2.0, 10, 1.4, 2.0, 1.4, 100},
    {"spin slowing from 192", 191, 2.0, 10, 1.4, 1.96, 1.4, 100},
    {"radius reaching 192", 50, 2.0, 190.6, 1.4, 2.0, 1.4, 100},
    {"radius past 192", 50, 2.0, 190.7, 1.4, 2.0, 1.4 - 0.14, 100},
    {"both stopped: it fires", 300, 0.04, 250, 0.1, 0, 0, 0},
    {"radial speed left", 300, 0.02, 250, 0.2, 0, 0.06, 100},
};

TEST_F(ExtraBossEscorts, TheRingSpinsAndWidensByItsRules)
{
    Enemy& boss = chasing_boss();
    std::vector<Enemy*> escorts = release(boss);
    ASSERT_EQ(escorts.size(), 16u);
    Enemy& e = *escorts[0];
    for (const SpiralCase& c : spiral_cases) {
        SCOPED_TRACE(c.name);
        e.phase = 100;
        e.spawn_value = c.frames_out;
        e.work_d3 = c.spin;
        e.work_d0 = c.radius;
        e.work_d1 = c.radial_speed;
        e.work_d2 = 100;
        run_record(e, true);
        EXPECT_EQ(e.spawn_value, c.phase_after == 0 ? 0 : c.frames_out + 1);
        EXPECT_NEAR(e.work_d3, c.spin_after, 1e-12);
        EXPECT_NEAR(e.work_d2, 100 + c.spin_after, 1e-12);
        EXPECT_NEAR(e.work_d0, c.radius + c.radial_speed, 1e-12);
        EXPECT_NEAR(e.work_d1, c.radial_after, 1e-12);
        EXPECT_EQ(e.phase, c.phase_after);
    }
}


// Started, the releaser counts its phase up (the countdown held at 0):
// sixteen escorts at phase 64, the first multiple of 32 from 33 on, at
// ring angles 0, 64 ... 960 (their spawn flags); at 96 it is done. It
// turns its picture by its spin every frame.
TEST_F(ExtraBossEscorts, TheReleaserSendsSixteenAtPhaseSixtyFourAndRestsAtNinetySix)
{
    Enemy& b = chasing_boss();
    EnemyPart& r = *part_at(b, 2, 3);
    r.phase = 1;
    int released_at = -1, done_at = -1;
    for (int k = 1; k <= 120 && done_at < 0; ++k) {
        double angle = r.angle;
        int before = count_live(escort_kind);
        run_world(true);
        EXPECT_EQ(r.countdown, r.phase > 0 ? 1 : r.countdown) << "held at 0, then counted";
        EXPECT_NEAR(r.angle, reduce_angle_double(angle + r.work_d[0]), 1e-9);
        if (released_at < 0 && count_live(escort_kind) > before) {
            released_at = k;
            EXPECT_EQ(r.phase, 64);
            EXPECT_EQ(r.counter, 1);
            EXPECT_EQ(count_live(escort_kind) - before, 16);
            std::vector<int> angles;
            for (const Enemy& e : enemy_table)
                if (e.state != enemy_free && e.kind == escort_kind) {
                    angles.push_back(static_cast<int>(e.work_d2));
                    // made at the releaser, in no map cell, with no spawn flag or value
                    EXPECT_DOUBLE_EQ(e.x, r.x);
                    EXPECT_DOUBLE_EQ(e.y, r.y);
                    EXPECT_EQ(e.cell_column, -1);
                    EXPECT_EQ(e.cell_row, -1);
                    EXPECT_EQ(e.spawn_flag, 0);
                }
            ASSERT_EQ(angles.size(), 16u);
            for (int i = 0; i < 16; ++i) EXPECT_EQ(angles[static_cast<size_t>(i)], 64 * i) << i;
        }
        if (r.phase == 0) done_at = k;
    }
    // phase p is reached on update p - 1
    EXPECT_EQ(released_at, 63);
    EXPECT_EQ(done_at, 95);
    EXPECT_EQ(r.counter, 2);
    run_world(true);
    EXPECT_EQ(r.counter, 0) << "idle, its count clears";
}


// An escort's saw, one frame of its own: out in the ring and while leaving
// (phase 100 and up) it grows by 5 to 100, asking for the saw's sound
// (slot 65) on each such frame it starts at 50 or less; drawn in otherwise
// by 2.5 to 50; it turns 48 a frame while it is larger than 50 after the
// step, and takes its escort's fade.
TEST_F(ExtraBossEscorts, TheSawGrowsShrinksAndSpinsByItsRules)
{
    struct Case {
        short owner_phase;
        double scale_before, angle_before;
        double scale_after, angle_after;
        int sound;   // -1 none
    };
    const Case cases[] = {
        {100, 50, 0, 55, 48, 65},    {100, 97, 1000, 100, 24, -1}, {101, 50, 0, 55, 48, 65},
        {100, 49, 0, 54, 48, 65},    {100, 50.5, 0, 55.5, 48, -1},
        {0, 100, 10, 97.5, 58, -1},  {0, 52, 10, 50, 10, -1},      {0, 52.5, 10, 50, 10, -1},
        {0, 53, 10, 50.5, 58, -1},   {0, 50, 10, 50, 10, -1},
    };
    Enemy& b = chasing_boss();
    std::vector<Enemy*> escorts = release(b);
    ASSERT_FALSE(escorts.empty());
    Enemy& e = *escorts[0];
    EnemyPart& saw = *part_at(e, 1, 0);
    EXPECT_EQ(saw.state, 2);
    EXPECT_EQ(saw.rough_radius, 24);
    EXPECT_EQ(saw.blend_mode, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owner_phase << " " << c.scale_before);
        e.phase = c.owner_phase;
        e.blend_value = 77;
        saw.scale_percent = c.scale_before;
        saw.angle = c.angle_before;
        StandInSounds sounds;
        update_enemy_part(saw, 0);
        StandInSounds::expect_only(c.sound);
        EXPECT_DOUBLE_EQ(saw.scale_percent, c.scale_after);
        EXPECT_DOUBLE_EQ(saw.angle, c.angle_after);
        EXPECT_EQ(saw.blend_value, 77);
    }
}

struct PictureCase {
    const char* name;
    short phase;          // 0 firing, 101 leaving
    int count;            // spawn_value before the frame
    short frame, frame_after;
    int state_timer;      // before the frame
    short blend, blend_after;
};

// Firing, the count rises and on every third count a picture below 7 opens
// one more; leaving, on every third count a picture above 0 closes one.
// From a state timer of 8 the escort fades in by 8 a frame up to 255.
const PictureCase picture_cases[] = {
    {"firing, third count opens", 0, 2, 3, 4, 20, 255, 255},
    {"firing, other count holds", 0, 3, 3, 3, 20, 255, 255},
    {"firing, opens up to 7", 0, 2, 6, 7, 20, 255, 255},
    {"firing, open stays open", 0, 2, 7, 7, 20, 255, 255},
    {"leaving, third count closes", 101, 2, 4, 3, 20, 255, 255},
    {"leaving, other count holds", 101, 3, 4, 4, 20, 255, 255},
    {"leaving, closes down to 0", 101, 2, 1, 0, 20, 255, 255},
    {"leaving, shut stays shut", 101, 2, 0, 0, 20, 255, 255},
    {"timer 7 has not faded in", 0, 3, 0, 0, 7, 0, 0},
    {"timer 8 fades in", 0, 3, 0, 0, 8, 0, 8},
    {"nearly opaque", 0, 3, 0, 0, 30, 250, 255},
};

TEST_F(ExtraBossEscorts, ItOpensWhileFiringClosesWhileLeavingAndFadesIn)
{
    Enemy& boss = chasing_boss();
    std::vector<Enemy*> escorts = release(boss);
    ASSERT_EQ(escorts.size(), 16u);
    Enemy& e = *escorts[0];
    for (const PictureCase& c : picture_cases) {
        SCOPED_TRACE(c.name);
        e.phase = c.phase;
        e.spawn_value = c.count;
        e.frame = c.frame;
        e.state_timer = c.state_timer;
        e.blend_value = c.blend;
        e.work_i0 = 0;
        e.work_d4 = 0;
        run_record(e, true);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.spawn_value, c.count + 1);
        EXPECT_EQ(e.frame, c.frame_after);
        EXPECT_EQ(e.blend_value, c.blend_after);
    }
}

// Shot down, an escort goes in a medium blast with fragments and debris in
// layer 1.
TEST_F(ExtraBossEscorts, ShotDownItBurstsInLayerOne)
{
    Enemy& boss = chasing_boss();
    std::vector<Enemy*> escorts = release(boss);
    ASSERT_EQ(escorts.size(), 16u);
    Enemy& e = *escorts[0];
    e.state = enemy_dying;
    BlastWatch watch;
    run_record(e, true);
    EXPECT_EQ(e.state, enemy_free);
    expect_one_blast(watch, 1, medium_full_blast);
}

}  // namespace

namespace {

// Its first frame, on the record the releaser's spawn left: 240 hit
// points, one circle of 10 on its centre, a box of 8, rough radius 16, cull
// margins -1, contact damage of class 4 (45), the air, speed 0; the ring:
// radial speed 1.4, radius 0, spin 0, its start angle from the spawn flags;
// phase 100 with its count, shots and counter 0, angle and picture 0,
// blended at 0. Its saw (part kind 33, picture 0) sits on it in list 1,
// drawn dimmer (192).
TEST_F(ExtraBossEscorts, ItsFirstFrameSetsItsStartValues)
{
    Enemy* found = spawn_enemy(escort_spawn_id, 0, 500, 200, -1, -1, 320, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& d = *found;
    update_enemy(d, 0);
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.hp, 240);
    EXPECT_EQ(d.hp_max, 240);
    EXPECT_EQ(d.score_value, 60 * 3 * 10);   // max(2, 4 x trunc(sqrt(240))) x (2 + 1) x 10
    EXPECT_EQ(d.hit_radius[0], 10);
    EXPECT_EQ(d.hit_x[0], 0);
    EXPECT_EQ(d.hit_y[0], 0);
    EXPECT_EQ(d.box_half_width, 8);
    EXPECT_EQ(d.box_top, 8);
    EXPECT_EQ(d.box_bottom, 8);
    EXPECT_DOUBLE_EQ(d.rough_radius, 16);
    EXPECT_DOUBLE_EQ(d.margin_x, -1);
    EXPECT_DOUBLE_EQ(d.margin_y, -1);
    EXPECT_EQ(d.contact_damage, 45);
    EXPECT_EQ(d.airborne, 1);
    EXPECT_DOUBLE_EQ(d.work_d4, 0) << "speed";
    EXPECT_DOUBLE_EQ(d.work_d1, 1.4) << "radial speed";
    EXPECT_DOUBLE_EQ(d.work_d0, 0) << "radius";
    EXPECT_DOUBLE_EQ(d.work_d3, 0) << "spin";
    EXPECT_DOUBLE_EQ(d.work_d2, 320) << "ring angle";
    EXPECT_EQ(d.phase, 100);
    EXPECT_EQ(d.spawn_value, 0);
    EXPECT_EQ(d.work_i0, 0) << "shots";
    EXPECT_EQ(d.counter, 1) << "0, then counted on by the driver";
    EXPECT_EQ(d.angle, 0);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.blend_mode, 2);
    EXPECT_EQ(d.blend_value, 0);
    const EnemyPart* saw = part_at(d, 1, 0);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->kind, 33);
    EXPECT_EQ(saw->frame, 0);
    EXPECT_EQ(saw->brightness, 192);
    EXPECT_DOUBLE_EQ(saw->offset_x, 0);
    EXPECT_DOUBLE_EQ(saw->offset_y, 0);
    EXPECT_EQ(saw->parent_part, nullptr);
}

}  // namespace

namespace {

// Leaving, an escort is freed once its point, as it stands before the
// frame's move, lies more than 24 px outside the view: at 24 px off the
// left edge it still flies; one pixel further it is gone.
TEST_F(ExtraBossEscorts, ALeavingEscortIsFreedPastTwentyFourPixelsOutsideTheView)
{
    const struct {
        double screen_x;
        bool freed;
    } cases[] = {{-24, false}, {-25, true}, {224, false}};
    boss_script_value = -1;   // no boss to die with
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen_x);
        Enemy* found = spawn_enemy(escort_spawn_id, 0, entry_goal(), 200, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(found, nullptr);
        Enemy& e = *found;
        update_boss_k33_area8(e);
        ASSERT_EQ(e.state, enemy_live);
        e.phase = 101;
        e.heading = 512;
        e.work_d4 = 0;
        e.x = c.screen_x - scroll_x;
        e.y = 112 - scroll_y;
        update_boss_k33_area8(e);
        EXPECT_EQ(e.state, c.freed ? enemy_free : enemy_live);
        if (e.state != enemy_free) reset_enemy(e, true);
    }
}

}  // namespace
