// The area-6 boss's last form on stage 24 at ULTRA, brought in directly:
// its fade in and out and the hits it refuses while faded, the glide to
// the robot, the ring of 32 bullets, the shortening cycles, the fifth
// cycle's four beam arms turning one way and then the other, its death
// clearing the stage; the centre glow's blend and size, and the glow of
// the boss's escort flyer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/world/blend_codes.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr short ultra = 4;
constexpr int last_form_id = 100;   // kind 36 in slots 160-479
constexpr int escort_id = 225;      // kind 33
constexpr double robot_x = 1200, robot_y = 250;
constexpr double body_x = 1100, body_y = 200;

int effects_at_point(int kind, double x, double y)
{
    int n = 0;
    for (const Effect& f : effect_table) n += f.state != 0 && f.kind == kind && f.x == x && f.y == y;
    return n;
}

enum Fade : short { fading_in = -1, active = 0, fading_out = 1, gliding = 2, settling = 3 };

class AreaSixLastForm : public BossStageWorld {
protected:
    void SetUp() override
    {
        start_empty_stage(boss_stage, ultra);
        scroll_x = -(robot_x - 224);
        scroll_y = -(robot_y - 112);
        put_robot(robot_x, robot_y);
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        stage_clear_state = 0;
        screen_flash = 0;
        kept_volume = se_volume;
        se_volume = 50;
        // sounds are asked for only when they are loaded, and an earlier
        // test may have freed them: every slot holds a stand-in handle
        for (int s = 0; s < se_slot_count; ++s) {
            kept_handles[s] = se_handle[s];
            se_handle[s] = stand_in_sound;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    void TearDown() override
    {
        se_volume = kept_volume;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = kept_handles[s];
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    static constexpr int stand_in_sound = 1;
    int kept_volume = 0;
    int kept_handles[se_slot_count] = {};

    static Enemy& bring_last_form()
    {
        Enemy* e = spawn_enemy(last_form_id, 0, body_x, body_y, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        run_record(*e, false);
        return *e;
    }

    static short& fade(Enemy& e) { return e.walker_count; }
    static EnemyPart& arm(const Enemy& e, int i) { return *part_at(e, 1, i); }
    static EnemyPart& glow(const Enemy& e) { return *part_at(e, 2, 0); }

    // Frames until the fade step becomes `step`; the bullets are swept away
    // each frame so that rings never fill the pool.
    static int run_until_fade(Enemy& e, short step, int limit = 2000)
    {
        for (int n = 1; n <= limit; ++n) {
            clear_bullets();
            run_record(e, false);
            if (fade(e) == step) return n;
        }
        return -1;
    }
    static void clear_bullets()
    {
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
    }
};

TEST_F(AreaSixLastForm, AppearsInvisibleWithItsArmsAndGlow)
{
    Enemy& e = bring_last_form();
    ASSERT_EQ(e.kind, 36);
    EXPECT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 10000);
    EXPECT_EQ(e.hp_max, 10000);
    EXPECT_EQ(e.score_value, 5 * 4000);
    EXPECT_EQ(e.hit_radius[0], 29);
    EXPECT_EQ(e.box_half_width, 25);
    EXPECT_EQ(e.box_top, 25);
    EXPECT_EQ(e.box_bottom, 25);
    EXPECT_EQ(e.rough_radius, 48);
    EXPECT_EQ(e.margin_x, -1);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.blend_mode, blend_alpha);
    EXPECT_EQ(e.blend_value, 0);
    EXPECT_EQ(e.scale, 0);
    EXPECT_EQ(e.spawn_value, 160);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_EQ(fade(e), fading_in);
    EXPECT_EQ(e.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(boss_script_value, e.slot);
    // the robot is to the right: it faced right, so heads 0, and is drawn unmirrored
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.facing, 0);

    const short arm_angles[] = {0, 256, 512, 768};
    ASSERT_EQ(e.part_count_1, 4);
    for (int i = 0; i < 4; ++i) {
        const EnemyPart& a = arm(e, i);
        EXPECT_EQ(a.kind, 36);
        EXPECT_EQ(a.frame, 12);
        EXPECT_EQ(a.state, 2);
        EXPECT_EQ(a.brightness, 192);
        EXPECT_EQ(a.interval, 96);
        EXPECT_EQ(a.angle, arm_angles[i]);
        // its start: radius 48, no beam counted, idle for 48 frames, its
        // first angle kept
        EXPECT_EQ(a.rough_radius, 48);
        EXPECT_EQ(a.counter, 0);
        EXPECT_EQ(a.work_i[0], 0);
        EXPECT_EQ(a.work_d[0], arm_angles[i]);
        EXPECT_EQ(a.work_d[1], 0);
        EXPECT_EQ(a.countdown, 48 + 1) << "48, and the frame's tick after the member";
        EXPECT_EQ(a.collidable, 1);
        // 12 px out along its angle; the quarter turns are exact
        EXPECT_DOUBLE_EQ(a.x, body_x + (i == 0 ? 12 : i == 2 ? -12 : 0));
        EXPECT_DOUBLE_EQ(a.y, body_y + (i == 1 ? 12 : i == 3 ? -12 : 0));
    }
    ASSERT_EQ(e.part_count_2, 1);
    EXPECT_EQ(glow(e).frame, 8);
    EXPECT_EQ(glow(e).state, 2);
    EXPECT_EQ(glow(e).blend_mode, blend_additive);
    EXPECT_EQ(glow(e).blend_value, 0) << "its first update leaves it unlit";
    EXPECT_EQ(glow(e).rough_radius, 48);

    bool seen_target = false, seen_pointer = false;
    for (const StageEvent& s : stage_events) {
        if (s.state == 0 || s.owner != &e) continue;
        seen_target |= s.kind == 3;
        seen_pointer |= s.kind == 8;
    }
    EXPECT_TRUE(seen_target);
    EXPECT_TRUE(seen_pointer);
}

// The glow is placed on the body while it is young (its member runs before
// its age goes up): on ages 0 and 1 it sits on the body, from age 2 on it
// closes an eighth of the gap a frame. The body is carried by hand, 16 px a
// frame, while it fades in on the spot.
TEST_F(AreaSixLastForm, TheGlowSitsOnTheBodyUntilAgeTwoThenTrailsIt)
{
    struct Step {
        int glow_age;    // the glow's age when its member runs
        double glow_x;   // after the frame
    };
    const Step steps[] = {
        {1, body_x + 16},                           // placed on the body
        {2, body_x + 16 + 16.0 / 8},                // an eighth of the 16 px gap
        {3, body_x + 18 + (48 - 18) / 8.0},         // an eighth of the 30 px gap
    };
    Enemy& e = bring_last_form();
    ASSERT_EQ(glow(e).age, 1);
    double dx = 0;
    for (const Step& s : steps) {
        ASSERT_EQ(glow(e).age, s.glow_age);
        ASSERT_EQ(fade(e), fading_in) << "the body stands still of itself";
        dx += 16;
        e.x = body_x + dx;
        run_record(e, false);
        EXPECT_EQ(glow(e).x, s.glow_x) << "age " << s.glow_age;
    }
}

TEST_F(AreaSixLastForm, SpinSignComesFromOneDraw)
{
    // rand() mod 2 not 0 turns the arms the negative way
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        sys_srand(seed);
        int draw = sys_rand();
        sys_srand(seed);
        for (Enemy& x : enemy_table)
            if (x.state != 0) reset_enemy(x, true);
        Enemy& e = bring_last_form();
        EXPECT_EQ(e.work_i0, draw % 2 != 0 ? -1 : 1) << "seed " << seed;
    }
}

struct FadeCase {
    int frames;        // live frames after the first
    short opacity;
    double scale;      // whole percent
    short body_class;  // 2 hittable
    double glow_scale; // 10000 / the body's scale
};

// Opacity rises 8 a frame to 255; scale = trunc(opacity x 100 / 255); the
// body can be hit only above 95.
const FadeCase fade_in_cases[] = {
    {1, 8, 3, 0, 10000.0 / 3},
    {12, 96, 37, 0, 10000.0 / 37},
    {30, 240, 94, 0, 10000.0 / 94},
    {31, 248, 97, 2, 10000.0 / 97},
    {32, 255, 100, 2, 100},
};

TEST_F(AreaSixLastForm, FadesInAndBecomesHittableAboveNinetyFive)
{
    Enemy& e = bring_last_form();
    int done = 0;
    for (const FadeCase& c : fade_in_cases) {
        for (; done < c.frames; ++done) run_record(e, false);
        EXPECT_EQ(e.blend_value, c.opacity) << c.frames << " frames";
        EXPECT_EQ(e.scale, c.scale) << c.frames << " frames";
        EXPECT_EQ(e.collision_class, c.body_class) << c.frames << " frames";
        EXPECT_EQ(glow(e).blend_value, 255 - c.opacity) << c.frames << " frames";
        EXPECT_DOUBLE_EQ(glow(e).scale_percent, c.glow_scale) << c.frames << " frames";
    }
    EXPECT_EQ(fade(e), active);
    EXPECT_EQ(e.counter, 1);   // set to 0, then the frame's rise
}

// While it can be hit it breaks the breakable blocks within 23 px of its
// centre either way; faded below that it breaks none.
struct BreakCase {
    const char* name;
    int frames;        // live frames after the first
    double x, y;       // the body
    int column, row;   // the block
    bool breaks;
};

const BreakCase break_cases[] = {
    {"right reach 1119 short of column 70", 32, 1096, 200, 70, 12, false},
    {"right reach 1120 in column 70", 32, 1097, 200, 70, 12, true},
    {"left reach 1072 short of column 66", 32, 1095, 200, 66, 12, false},
    {"left reach 1071 in column 66", 32, 1094, 200, 66, 12, true},
    {"lower reach 223 short of row 14", 32, 1100, 200, 68, 14, false},
    {"lower reach 224 in row 14", 32, 1100, 201, 68, 14, true},
    {"upper reach 176 short of row 10", 32, 1100, 199, 68, 10, false},
    {"upper reach 175 in row 10", 32, 1100, 198, 68, 10, true},
    {"under its centre, faded to 94", 29, 1100, 200, 68, 12, false},
    {"under its centre, at 97", 30, 1100, 200, 68, 12, true},
};

TEST_F(AreaSixLastForm, BreaksTheBlocksWithinTwentyThreeWhileHittable)
{
    for (const BreakCase& c : break_cases) {
        SCOPED_TRACE(c.name);
        for (Enemy& x : enemy_table)
            if (x.state != 0) reset_enemy(x, true);
        Enemy& e = bring_last_form();
        for (int n = 0; n < c.frames; ++n) {
            clear_bullets();
            run_record(e, false);
        }
        e.x = c.x;
        e.y = c.y;
        ASSERT_TRUE(is_tile_inside_map(c.column, c.row));
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        tile_collision[c.row][c.column] = 1;
        tile_durability[c.row][c.column] = 1;
        tile_hp[c.row][c.column] = 5;
        clear_bullets();
        run_record(e, false);
        bool broken = tile_collision[c.row][c.column] == 0 || tile_hp[c.row][c.column] < 5;
        EXPECT_EQ(broken, c.breaks) << "scale " << e.scale;
        tile_collision[c.row][c.column] = 0;
        tile_durability[c.row][c.column] = 0;
        tile_hp[c.row][c.column] = 0;
    }
}

TEST_F(AreaSixLastForm, RingOfThirtyTwoAtHalfTheCycle)
{
    Enemy& e = bring_last_form();
    ASSERT_GT(run_until_fade(e, active), 0);
    std::vector<bool> seen(enemy_bullet_capacity, false);
    std::vector<Shot> ring;
    int frame = 0;
    while (ring.empty() && frame < 200) {
        run_record(e, false);
        ++frame;
        ring = new_shots(seen);
    }
    // counter 1 after the fade-in frame; the body reads 80 (160 / 2) 80 frames on
    EXPECT_EQ(frame, 80);
    ASSERT_EQ(ring.size(), 32u);
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 7) {
            EXPECT_EQ(b.view_margin, 192);
        }
    for (size_t k = 0; k < ring.size(); ++k) {
        short a = static_cast<short>(16 + 32 * k);
        EXPECT_EQ(ring[k].kind, 7);
        EXPECT_EQ(ring[k].angle, a);
        EXPECT_EQ(ring[k].spawn_speed, 2.0);
        EXPECT_EQ(ring[k].speed, scaled_speed(2, 2.0)) << "speed class 2";
        EXPECT_DOUBLE_EQ(ring[k].x, body_x + 8 * cos_table[a]);
        EXPECT_DOUBLE_EQ(ring[k].y, body_y + 8 * sin_table[a]);
    }
    // the cycle ends at 160: 80 frames more
    int rest = run_until_fade(e, fading_out);
    EXPECT_EQ(rest, 80);
    EXPECT_EQ(e.spawn_value, 152);
    EXPECT_EQ(e.work_i1, 1);
}

TEST_F(AreaSixLastForm, FadesOutGlidesToTheRobotAndSettles)
{
    Enemy& e = bring_last_form();
    ASSERT_GT(run_until_fade(e, fading_out), 0);
    // 255 down by 8 to 16: 30 frames, the glide goal taken on the last
    int out = run_until_fade(e, gliding);
    EXPECT_EQ(out, 30);
    EXPECT_EQ(e.blend_value, 16);
    EXPECT_EQ(e.scale, 6);
    EXPECT_EQ(e.collision_class, 0);
    EXPECT_EQ(e.target_x, robot_x);
    EXPECT_EQ(e.target_y, robot_y);
    EXPECT_EQ(e.work_d0, 100.0 / 16);
    EXPECT_EQ(e.work_d1, 50.0 / 16);
    EXPECT_EQ(e.x, body_x);

    // the glow sat on the body; it closes an eighth of the gap a frame
    EXPECT_EQ(glow(e).x, body_x);
    run_record(e, false);
    EXPECT_EQ(e.x, body_x + 6.25);
    EXPECT_EQ(glow(e).x, body_x + 6.25 / 8);
    run_record(e, false);
    EXPECT_EQ(e.x, body_x + 12.5);
    EXPECT_EQ(glow(e).x, body_x + 6.25 / 8 + (12.5 - 6.25 / 8) / 8);
    EXPECT_EQ(e.collision_class, 0) << "shots pass through it while it glides";

    int glide = run_until_fade(e, settling);
    EXPECT_EQ(glide, 14);   // 16 steps in all
    EXPECT_EQ(e.x, robot_x);
    EXPECT_EQ(e.y, robot_y);
    EXPECT_EQ(run_until_fade(e, fading_in), 8);
}

TEST_F(AreaSixLastForm, CyclesShortenByEightDownToForty)
{
    Enemy& e = bring_last_form();
    const int lengths[] = {160, 152, 144, 136, 128, 120, 112, 104, 96, 88, 80, 72, 64, 56, 48, 40, 40};
    const int counts[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1};
    for (size_t c = 0; c < std::size(lengths); ++c) {
        ASSERT_GT(run_until_fade(e, active, 4000), 0) << "cycle " << c;
        EXPECT_EQ(e.spawn_value, lengths[c]) << "cycle " << c;
        EXPECT_EQ(e.work_i1, counts[c]) << "cycle " << c;
        int frames = run_until_fade(e, fading_out, 4000);
        // a ring cycle lasts its length; a beam cycle waits for the arms
        if (counts[c] != 4) {
            EXPECT_EQ(frames, lengths[c]) << "cycle " << c;
        } else {
            EXPECT_GT(frames, lengths[c]) << "cycle " << c;
        }
    }
}

TEST_F(AreaSixLastForm, FifthCycleFiresFourTurningBeams)
{
    Enemy& e = bring_last_form();
    int sign = e.work_i0;
    for (int c = 0; c < 5; ++c) {
        ASSERT_GT(run_until_fade(e, active, 4000), 0);
        if (c < 4) {
            ASSERT_GT(run_until_fade(e, fading_out, 4000), 0);
        }
    }
    ASSERT_EQ(e.work_i1, 4);
    // the order comes at half of 128
    // every wait below is bounded by frames: an arm that never takes its
    // order must fail the test, not hold it
    for (int f = 0; f < 400 && arm(e, 0).phase == 0 && e.counter < 200; ++f) {
        clear_bullets();
        run_record(e, false);
    }
    EXPECT_EQ(e.counter, 65);
    EXPECT_EQ(live_bullets(9, -1), 4) << "four warning lines at once";
    EXPECT_EQ(live_bullets(9, 1), 0);
    EXPECT_EQ(se_request[62], 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arm(e, i).phase, 479);
        EXPECT_EQ(arm(e, i).work_i[1], 0);
    }
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0) continue;
        EXPECT_EQ(b.speed, 15.0);
        EXPECT_EQ(b.beam_offset[0], 8.0);
        EXPECT_EQ(b.param, -24);
    }
    // the arms spin up by 0.2 a frame
    EXPECT_DOUBLE_EQ(e.work_d2, sign * 0.2);
    double before = arm(e, 1).angle;
    run_record(e, false);
    EXPECT_DOUBLE_EQ(e.work_d2, sign * 0.4);
    EXPECT_DOUBLE_EQ(arm(e, 1).angle, reduce_angle_double(before + sign * 0.4));
    EXPECT_DOUBLE_EQ(arm(e, 1).x, rotated_offset_x(e.x, 12, 0, arm(e, 1).angle));
    for (int f = 0; f < 20; ++f) run_record(e, false);
    EXPECT_EQ(e.work_d2, sign * 3.2) << "at most 3.2 a frame";

    // 100 frames after the warning lines, the beams
    for (uint8_t& r : se_request) r = 0;
    for (short& c : se_cooldown) c = 0;
    for (int f = 0; f < 400 && arm(e, 0).phase > 380; ++f) run_record(e, false);
    EXPECT_EQ(live_bullets(9, 1), 0);
    run_record(e, false);
    EXPECT_EQ(live_bullets(9, 1), 4);
    EXPECT_EQ(se_request[64], 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arm(e, i).phase, 179);
        EXPECT_EQ(arm(e, i).work_i[1], 1);
    }
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state != 0 && b.param > 0) {
            EXPECT_EQ(b.param, 28);
        }
    }

    // once the arms are done (the cycle's 128 long past) the body fades out
    // on the next frame, the spin sign flipped; the arms slow by 0.8 a frame
    for (int f = 0; f < 1000 && arm(e, 0).phase != 0; ++f) run_record(e, false);
    EXPECT_EQ(arm(e, 0).work_i[1], 0);
    EXPECT_EQ(fade(e), active);
    run_record(e, false);
    EXPECT_EQ(fade(e), fading_out);
    EXPECT_EQ(e.work_i1, 0);
    EXPECT_EQ(e.work_i0, -sign);
    EXPECT_DOUBLE_EQ(e.work_d2, sign * 2.4);
    // 3.2 is no whole number of 0.8 steps in binary: a sliver is left for a fifth frame
    for (int f = 0; f < 3; ++f) run_record(e, false);
    EXPECT_NE(e.work_d2, 0.0);
    EXPECT_LT(std::fabs(e.work_d2), 1e-9);
    run_record(e, false);
    EXPECT_EQ(e.work_d2, 0.0);
}

TEST_F(AreaSixLastForm, DeathEndsTheFightAndClearsTheStage)
{
    Enemy& e = bring_last_form();
    ASSERT_GT(run_until_fade(e, active), 0);
    double x = e.x, y = e.y;
    ASSERT_NE(e.awake, 0);
    const int full = e.hp_max;
    damage_enemy(e, e.hp);
    ASSERT_EQ(e.state, enemy_dying);
    run_record(e, false);
    EXPECT_EQ(e.state, 6);
    EXPECT_EQ(screen_flash, 271);
    EXPECT_EQ(stage_clear_state, 1);
    // its gauge stands, emptied, on the frame it dies
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], full);
    EXPECT_EQ(boss_gauge_value[0], 0);
    EXPECT_EQ(boss_count, 1);
    run_record(e, false);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_EQ(se_request[57], 1);
    EXPECT_GE(effects_at_point(4, x, y), 1);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    bool victory = false;
    for (const StageEvent& s : stage_events) victory |= s.state != 0 && s.kind == 1;
    EXPECT_TRUE(victory);
}

TEST_F(AreaSixLastForm, EscortGlowFadesToHalfOnceTheFlyerBrakes)
{
    Enemy* f = spawn_enemy(escort_id, 512, 1300, 250, -1, -1, 2, 0, 0, 0, 0);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->kind, 33);
    run_record(*f, false);
    const EnemyPart& g = *part_at(*f, 1, 0);
    EXPECT_EQ(g.kind, 36);
    EXPECT_EQ(g.state, 2);
    EXPECT_EQ(g.rough_radius, 64);
    EXPECT_EQ(g.blend_mode, blend_alpha);
    EXPECT_EQ(g.blend_value, 0);
    EXPECT_EQ(g.brightness, 192);
    int frames = 0;
    while (f->spawn_value == 0 && frames < 500) {
        EXPECT_EQ(g.blend_value, 0);
        EXPECT_LT(g.frame, 8);
        run_record(*f, false);
        ++frames;
    }
    ASSERT_EQ(f->spawn_value, 1);
    // 16 a frame from the frame the flyer left step 0, to 128
    const short expected[] = {16, 32, 48, 64, 80, 96, 112, 128, 128};
    EXPECT_EQ(g.blend_value, expected[0]);
    for (size_t k = 1; k < std::size(expected); ++k) {
        run_record(*f, false);
        EXPECT_EQ(g.blend_value, expected[k]);
        EXPECT_EQ(g.x, f->x);
    }
}

TEST_F(AreaSixLastForm, EscortGlowTurnsOverEveryFourthAge)
{
    Enemy* f = spawn_enemy(escort_id, 512, 1300, 250, -1, -1, 2, 0, 0, 0, 0);
    ASSERT_NE(f, nullptr);
    run_record(*f, false);
    const EnemyPart& g = *part_at(*f, 1, 0);
    std::vector<int> frames;
    for (int k = 0; k < 36; ++k) {
        run_record(*f, false);
        frames.push_back(g.frame);
    }
    // the frame rises on ages 4, 8, ... (the age counted before its rise), wrapping at 8
    int changes = 0;
    for (size_t k = 1; k < frames.size(); ++k)
        if (frames[k] != frames[k - 1]) {
            ++changes;
            EXPECT_EQ(frames[k], (frames[k - 1] + 1) % 8);
        }
    EXPECT_EQ(changes, 9);
}


// The centre glow steps its picture on every fourth frame of its age,
// through 8-11 and back to 8; the body's picture steps on every fourth
// frame of its state timer through 0-7.
TEST_F(AreaSixLastForm, TheGlowAndTheBodyCycleTheirPictures)
{
    Enemy& e = bring_last_form();
    EnemyPart& g = glow(e);
    struct Case {
        int age;
        short frame, frame_after;
    };
    const Case cases[] = {{4, 8, 9}, {8, 11, 8}, {5, 10, 10}, {12, 10, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        g.age = c.age;
        g.frame = c.frame;
        update_enemy_part(g, 0);
        EXPECT_EQ(g.frame, c.frame_after);
    }
    struct BodyCase {
        int timer;
        short frame, frame_after;
    };
    const BodyCase body_cases[] = {{4, 3, 4}, {8, 7, 0}, {9, 5, 5}};
    for (const BodyCase& c : body_cases) {
        SCOPED_TRACE(c.timer);
        e.state_timer = c.timer;
        e.frame = c.frame;
        clear_bullets();
        run_record(e, false);
        EXPECT_EQ(e.frame, c.frame_after);
    }
}

// It heads toward the side the robot is on (512 left, 0 right) and is
// drawn unmirrored either way.
TEST_F(AreaSixLastForm, HeadsTowardTheRobotsSide)
{
    struct Case {
        double robot_dx;
        short heading;
    };
    const Case cases[] = {{-300, 512}, {300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.robot_dx);
        put_robot(body_x + c.robot_dx, body_y);
        Enemy* e = spawn_enemy(last_form_id, 256, body_x, body_y, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        run_record(*e, false);
        EXPECT_EQ(e->heading, c.heading);
        EXPECT_EQ(e->facing, 0);
        remove_enemy(*e);
    }
}

}  // namespace
