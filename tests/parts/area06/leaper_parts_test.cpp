// The leaper's 21 parts of kind 25 in stage 21 on a serpent set up by hand:
// links 0-9, the head 10 and the joints 11-20 hung one under the other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "enemies/driver/enemy_update.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/area_parts_fixture.h"

namespace {

constexpr double head_x = 324, head_y = 112;   // right of the robot at (224, 112)
constexpr int serpent_kind = 25;
constexpr short head = 10, first_joint = 11, last_joint = 20;

class LeaperParts : public AreaPartsTest {
protected:
    LeaperParts() : AreaPartsTest(21) {}
    // The serpent as its kind builds it, hanging (phase -1).
    Enemy& serpent(short facing)
    {
        Enemy& o = live_enemy(head_x, head_y, 100);
        o.facing = facing;
        o.phase = -1;
        for (short i = 0; i <= last_joint; ++i) {
            int frame = i < head ? 0 : i == head ? 8 : i < last_joint ? 1 : 2;
            EnemyPart* parent = i > head ? &enemy_part_table[o.part_list_1[i - 1]] : nullptr;
            double ox = i > head ? 32 : 0;
            int slot = spawn_enemy_part(i, serpent_kind, ox, 0, 0, &o, parent, frame);
            enemy_part_table[slot].brightness = 192;
            o.part_list_1[i] = static_cast<short>(slot);
        }
        o.part_count_1 = last_joint + 1;
        return o;
    }
    static int live_effects() { return live_in(effect_table, [](const Effect&) { return true; }); }
    static EnemyPart& part(const Enemy& o, short i) { return enemy_part_table[o.part_list_1[i]]; }
    static void run_round(const Enemy& o, bool with_head = true)
    {
        for (short i = 0; i <= last_joint; ++i)
            if (with_head || i != head) update_enemy_part(part(o, i), 0);
    }
};

// ---------------------------------------------------------------- hanging

// Every part takes one circle of radius 8 whose hits count on the serpent.
// Hanging, the joints stand 32 apart under the head, the links halfway
// between; a link points from its joint up to the entry before it, which
// angle_to_point (a zero dx read as 0.0001) gives as 769, turned by 512
// while the serpent faces 0.
TEST_F(LeaperParts, HangingJointsFormAColumnUnderTheHeadWithTheLinksBetween)
{
    struct Case {
        short facing;
        double joint_angle;
        double link_angle;
    };
    const Case cases[] = {{0, 256, 257}, {255, 768, 769}};
    for (const Case& c : cases) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(c.facing);
        run_round(o);
        for (short i = 0; i <= last_joint; ++i) {
            const EnemyPart& p = part(o, i);
            EXPECT_EQ(p.state, 2) << i;
            EXPECT_EQ(p.hit_radius[0], 8) << i;
            EXPECT_EQ(p.collision_class, 2) << i;
            EXPECT_EQ(p.damage_mode, 0) << i;
            EXPECT_EQ(p.back_brightness, 255) << i;
            EXPECT_EQ(p.facing, c.facing) << i;
        }
        EXPECT_DOUBLE_EQ(part(o, head).x, head_x);
        EXPECT_DOUBLE_EQ(part(o, head).y, head_y);
        for (short j = first_joint; j <= last_joint; ++j) {
            const EnemyPart& joint = part(o, j);
            const EnemyPart& link = part(o, static_cast<short>(j - first_joint));
            EXPECT_EQ(joint.phase, -1) << j;
            EXPECT_DOUBLE_EQ(joint.x, head_x) << j;
            EXPECT_DOUBLE_EQ(joint.y, head_y + 32 * (j - head)) << j;
            EXPECT_DOUBLE_EQ(joint.angle, c.joint_angle) << j;
            EXPECT_DOUBLE_EQ(link.x, head_x) << j;
            EXPECT_DOUBLE_EQ(link.y, head_y + 32 * (j - head) - 16) << j;
            EXPECT_DOUBLE_EQ(link.angle, c.link_angle) << j;
        }
        // the closed jaw shows the body's picture 0
        EXPECT_EQ(o.frame, 0);
    }
}

// ---------------------------------------------------------------- head

struct FanCase {
    const char* name;
    short difficulty;
    short facing;
    int attack_update;     // scaled_interval(16, 2) + 1
    int shot_step;         // scaled_interval(8, 2)
    int angles[7];
    double aim_dx = 24, aim_dy = 500;   // the remembered aim from the head, out in front
};

// The remembered aim lies far below (24 px out in front, 500 down): the
// flatter lob points steeply down and the arc limit takes its nearer end,
// 384 facing 0 and 128 facing 255; the seven shots sweep -90 to +90 about
// it (mirrored facing 255). Intervals: 16 x 1.4 = 22, 8 x 1.4 = 11
// (NORMAL); 16 x 1.6 = 25, 8 x 1.6 = 12 (EASY); 16 and 8 (ULTRA). The
// attack's own update is its first: the phase stands at 2 after it and the
// jaw opens on each phase divisible by 3, the serpent's picture p (1-7) on
// the update p x 3 - 2 after the attack's.
const FanCase fan_cases[] = {
    {"NormalLeft", 1, 0, 23, 11, {294, 324, 354, 384, 414, 444, 474}},
    {"NormalRight", 1, 255, 23, 11, {218, 188, 158, 128, 98, 68, 38}},
    {"EasyLeft", 0, 0, 26, 12, {294, 324, 354, 384, 414, 444, 474}},
    {"UltraLeft", 4, 0, 17, 8, {294, 324, 354, 384, 414, 444, 474}},
    // close above, the lob points almost straight up and the arc limit
    // takes its upper end: 736 facing 0, 800 facing 255
    {"NormalLeftCloseAbove", 1, 0, 23, 11, {646, 676, 706, 736, 766, 796, 826}, 4, -60},
    {"NormalRightCloseAbove", 1, 255, 23, 11, {890, 860, 830, 800, 770, 740, 710}, 4, -60},
};

class LeaperHead : public LeaperParts, public ::testing::WithParamInterface<FanCase> {};

TEST_P(LeaperHead, LobsSevenShotsAcrossTheAimOnTheCrestThenEndsIt)
{
    const FanCase& c = GetParam();
    difficulty = c.difficulty;
    Enemy& o = serpent(c.facing);
    run_round(o);
    player.decoy_active = 1;
    player.decoy_x = c.facing == 0 ? head_x - c.aim_dx : head_x + c.aim_dx;
    player.decoy_y = head_y + c.aim_dy;
    o.phase = 10;
    EnemyPart& h = part(o, head);
    update_enemy_part(h, 0);
    EXPECT_DOUBLE_EQ(h.base_angle, 768);
    o.phase = 11;
    // the countdown restarts at 0 with the crest
    h.countdown = 0;
    int attack = 0;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    std::vector<int> shot_updates, shot_angles;
    for (int n = 1; n <= 400 && o.phase == 11; ++n) {
        short before = h.phase;
        update_enemy_part(h, 0);
        if (before == 0 && h.phase > 0 && attack == 0) attack = n;
        if (attack > 0 && n <= attack + 19) {
            EXPECT_EQ(o.frame, (n - attack + 2) / 3) << n;
        }
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0 || seen[static_cast<size_t>(s)]) continue;
            seen[static_cast<size_t>(s)] = true;
            EXPECT_EQ(b.kind, 13);
            EXPECT_EQ(b.param, 0);
            EXPECT_DOUBLE_EQ(b.spawn_speed, 4.5);
            shot_updates.push_back(n);
            shot_angles.push_back(b.angle);
        }
        if (h.frame == 15) {
            EXPECT_EQ(o.frame, 7);
        }
    }
    EXPECT_EQ(attack, c.attack_update);
    ASSERT_EQ(shot_angles.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(shot_angles[i], c.angles[i]) << i;
    for (size_t i = 1; i < 7; ++i) EXPECT_EQ(shot_updates[i] - shot_updates[i - 1], c.shot_step) << i;
    // the jaw shut again ends the crest
    EXPECT_EQ(o.phase, 12);
    EXPECT_DOUBLE_EQ(o.heading, 256);
    EXPECT_EQ(h.frame, 8);
    EXPECT_EQ(o.frame, 0);
}

INSTANTIATE_TEST_SUITE_P(Area6, LeaperHead, ::testing::ValuesIn(fan_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaperParts, IdleHeadThatCannotFireEndsTheCrestAtOnce)
{
    struct Case {
        const char* name;
        double decoy_x;      // 0: the robot at 224
        short destroyed;
        bool ends;
        short appear = 0;
        double serpent_y = head_y;
    };
    // the muzzle is 15 along the head's base angle (768, up): a serpent at
    // y 15 has it on the view's top edge, at 14 just outside
    const Case cases[] = {
        {"robot in front", 0, 0, false},
        {"aim behind", head_x + 50, 0, true},
        {"robot destroyed", 0, 1, true},
        // from a respawning cell the serpent keeps its respawn appearance
        // through its rounds: it never runs the warp-in
        {"serpent appearing", 0, 0, true, 2},
        {"muzzle on the view's edge", 0, 0, false, 0, 15},
        {"muzzle out of view", 0, 0, true, 0, 14},
    };
    for (const Case& c : cases) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(0);
        o.y = c.serpent_y;
        run_round(o);
        part(o, head).base_angle = 768;   // risen: pointing up
        o.appear_phase = c.appear;
        player.destroyed_timer = c.destroyed;
        if (c.decoy_x != 0) {
            player.decoy_active = 1;
            player.decoy_x = c.decoy_x;
            player.decoy_y = head_y;
        }
        o.phase = 11;
        update_enemy_part(part(o, head), 0);
        EXPECT_EQ(o.phase == 12, c.ends) << c.name;
        if (c.ends) {
            EXPECT_DOUBLE_EQ(o.heading, 256) << c.name;
        }
        EXPECT_EQ(live_bullets(), 0) << c.name;
    }
}

// Once an attack has started (phase 1, jaw shut at frame 8) the phase goes
// up by 1 a frame and the jaw opens one frame on every phase divisible by
// 3: frame 9 at phase 3, 10 at phase 6, fully open (15) at phase 21.
TEST_F(LeaperParts, JawOpensOnEveryThirdPhaseOfAnAttack)
{
    struct Step {
        int updates;
        short phase, frame;
    };
    const Step steps[] = {{1, 2, 8}, {2, 3, 9}, {4, 5, 9}, {5, 6, 10}, {19, 20, 14}, {20, 21, 15}, {23, 24, 15}};
    Enemy& o = serpent(0);
    run_round(o);
    o.phase = 11;
    EnemyPart& h = part(o, head);
    ASSERT_EQ(h.frame, 8);
    h.phase = 1;
    int done = 0;
    for (const Step& st : steps) {
        for (; done < st.updates; ++done) update_enemy_part(h, 0);
        EXPECT_EQ(h.phase, st.phase) << st.updates;
        EXPECT_EQ(h.frame, st.frame) << st.updates;
    }
}

// Already on its aim, an attacking head counts on-aim frames from phase 8
// on and fires on the counts above 16 divisible by scaled_interval(8, 2)
// (11 on NORMAL): counts 22, 33, ... 88, that is the updates 28, 39, ...
// 94 after phase 1; the eighth step (update 105) ends the attack. Each shot:
// kind 13 at the remembered speed, the aim -90 ... +90, margin 256,
// recoil 6.
TEST_F(LeaperParts, HeadShotsCountFromTheAimOnward)
{
    Enemy& o = serpent(0);
    run_round(o);
    o.phase = 11;
    EnemyPart& h = part(o, head);
    h.phase = 1;
    h.counter = 0;
    h.work_i[0] = 0;
    h.work_i[1] = 384;
    h.base_angle = 384;
    h.work_d[2] = 4.5;
    std::vector<int> shot_updates, shot_angles;
    std::vector<bool> seen(enemy_bullet_capacity, false);
    for (int n = 1; n <= 110 && h.phase > 0; ++n) {
        update_enemy_part(h, 0);
        if (n == 7) {
            EXPECT_EQ(h.work_i[0], 1);
        }
        // held at 0 through the attack, and the driver's step
        EXPECT_EQ(h.countdown, 1) << n;
        for (int s = 0; s < enemy_bullet_capacity; ++s) {
            const EnemyBullet& b = enemy_bullet_table[s];
            if (b.state == 0 || seen[static_cast<size_t>(s)]) continue;
            seen[static_cast<size_t>(s)] = true;
            shot_updates.push_back(n);
            shot_angles.push_back(b.angle);
            EXPECT_EQ(b.kind, 13);
            EXPECT_DOUBLE_EQ(b.spawn_speed, 4.5);
            EXPECT_DOUBLE_EQ(b.speed, 4.5);   // an absolute speed
            EXPECT_GE(b.slot, enemy_bullet_half);   // the upper half preferred
            EXPECT_DOUBLE_EQ(b.view_margin, 256);
            EXPECT_EQ(b.param, 0);
            EXPECT_DOUBLE_EQ(b.spawn_value, 0);
            EXPECT_DOUBLE_EQ(h.recoil, 5.5);   // 6, faded once by the driver
        }
        if (n == 104) {
            EXPECT_EQ(h.phase, 105);
        }
        if (n == 105) {
            EXPECT_EQ(h.phase, 0);
        }
    }
    EXPECT_EQ(shot_updates, (std::vector<int>{28, 39, 50, 61, 72, 83, 94}));
    EXPECT_EQ(shot_angles, (std::vector<int>{294, 324, 354, 384, 414, 444, 474}));
    EXPECT_EQ(h.counter, 8);
    // idle again, it remembers the robot's point and no launch speed
    update_enemy_part(h, 0);
    EXPECT_DOUBLE_EQ(h.work_d[0], player.player_x);
    EXPECT_DOUBLE_EQ(h.work_d[1], player.player_y);
    EXPECT_DOUBLE_EQ(h.work_d[2], 0);
}

// The shots leave from the muzzle: 15 along the head's base angle from its
// x, and from its y plus its hit offset y (3 here). Off the vertical the
// muzzle's x offset shows: to the left while the launch angle points left
// (facing 0: 384 down-left, 512 level, 736 almost up), to the right while
// it points right (facing 255: 128 down-right, 0 level, 800 almost up).
// Each first shot flies at the launch angle less 90 facing 0, plus 90
// facing 255.
TEST_F(LeaperParts, ShotsLeaveFromTheMuzzleFifteenAlongTheBaseAngle)
{
    struct Row {
        short facing;
        int launch;
        int first_angle;
    };
    const Row rows[] = {
        {0, 384, 294}, {0, 512, 422}, {0, 736, 646}, {255, 128, 218}, {255, 0, 90}, {255, 800, 890},
    };
    constexpr double turn = 6.283185307179586 / 1024;
    for (const Row& r : rows) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(r.facing);
        run_round(o);
        o.phase = 11;
        EnemyPart& h = part(o, head);
        h.hit_offset_y = 3;
        h.phase = 1;
        h.counter = 0;
        h.work_i[0] = 0;
        h.work_i[1] = r.launch;
        h.base_angle = r.launch;
        h.work_d[2] = 4.5;
        // the first shot comes 28 updates on (NORMAL); none can come after the attack ends
        const EnemyBullet* shot = nullptr;
        for (int n = 1; n <= 110 && h.phase > 0 && !shot; ++n) {
            update_enemy_part(h, 0);
            for (const EnemyBullet& b : enemy_bullet_table)
                if (b.state != 0) shot = &b;
        }
        ASSERT_NE(shot, nullptr) << r.launch;
        double a = r.launch * turn;
        EXPECT_NEAR(shot->spawn_x, head_x + 15 * std::cos(a), 1e-9) << r.facing << " " << r.launch;
        EXPECT_NEAR(shot->spawn_y, head_y + 3 + 15 * std::sin(a), 1e-9) << r.facing << " " << r.launch;
        EXPECT_EQ(shot->angle, r.first_angle) << r.facing << " " << r.launch;
    }
}

// An attacking head turns toward its launch angle by at most 6.4 a frame
// and lands on it exactly once within one step.
TEST_F(LeaperParts, AttackingHeadTurnsToItsLaunchAngleBySixPointFour)
{
    struct Row {
        double base, after;
    };
    const Row rows[] = {{420, 413.6}, {350, 356.4}, {390.4, 384}, {386, 384}};
    for (const Row& r : rows) {
        Enemy& o = serpent(0);
        run_round(o);
        o.phase = 11;
        EnemyPart& h = part(o, head);
        h.phase = 1;
        h.work_i[1] = 384;
        h.base_angle = r.base;
        h.work_d[2] = 4.5;
        update_enemy_part(h, 0);
        EXPECT_NEAR(h.base_angle, r.after, 1e-9) << r.base;
    }
}

// On ULTRA the step is 8: the count of 16 is not above the lead-in, so
// the shots come on the counts 24, 32, ... 72 (updates 30, 38, ... 78) and
// the eighth step, count 80 (update 86), ends the attack.
TEST_F(LeaperParts, UltraHeadShotsWaitPastALeadInOf16)
{
    difficulty = 4;
    Enemy& o = serpent(0);
    run_round(o);
    o.phase = 11;
    EnemyPart& h = part(o, head);
    h.phase = 1;
    h.counter = 0;
    h.work_i[0] = 0;
    h.work_i[1] = 384;
    h.base_angle = 384;
    h.work_d[2] = 4.5;
    std::vector<int> shot_updates;
    int bullets = 0;
    int ended = -1;
    for (int n = 1; n <= 100 && ended < 0; ++n) {
        update_enemy_part(h, 0);
        int now = live_bullets();
        if (now > bullets) shot_updates.push_back(n);
        bullets = now;
        if (h.phase == 0) ended = n;
    }
    EXPECT_EQ(shot_updates, (std::vector<int>{30, 38, 46, 54, 62, 70, 78}));
    EXPECT_EQ(ended, 86);
}

// Off the crest and idle, the head turns back toward straight up (768) by
// at most 8 a frame.
TEST_F(LeaperParts, IdleHeadTurnsUpByEightAFrame)
{
    struct Step {
        int updates;
        double base_angle;
    };
    const Step steps[] = {{1, 708}, {2, 716}, {8, 764}, {9, 768}, {10, 768}};
    Enemy& o = serpent(0);
    run_round(o);
    o.phase = 12;
    EnemyPart& h = part(o, head);
    h.base_angle = 700;
    int done = 0;
    for (const Step& st : steps) {
        for (; done < st.updates; ++done) update_enemy_part(h, 0);
        EXPECT_DOUBLE_EQ(h.base_angle, st.base_angle) << st.updates;
    }
}

// The head turns the serpent's picture: from the serpent's phase 10 on it is
// drawn at its base angle (708 after its turn up by 8; at phase 10 the base
// angle is 768) half a turn round while the serpent faces 0, as it is while
// it faces 255; before phase 10 it takes the serpent's own angle. Either way the serpent's body is then drawn
// at the head's angle, truncated. Every circle sits on its part's centre, so
// the picture alone reads these angles.
TEST_F(LeaperParts, TheHeadSetsTheDrawnAngleOfItselfAndOfTheSerpent)
{
    struct Case {
        short facing, phase, serpent_angle;
        double head_angle;
    } cases[] = {{0, 12, 40, 196}, {255, 12, 40, 708}, {0, 10, 40, 256}, {0, 1, 300, 300}, {255, 9, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " phase " << c.phase);
        Enemy& o = serpent(c.facing);
        run_round(o);
        o.phase = c.phase;
        o.angle = c.serpent_angle;
        EnemyPart& h = part(o, head);
        h.base_angle = 700;
        update_enemy_part(h, 0);
        EXPECT_DOUBLE_EQ(h.angle, c.head_angle);
        EXPECT_EQ(o.angle, static_cast<short>(c.head_angle));
    }
}

// Off the crest the head's countdown is held at 0; on the crest a closing
// jaw (frame above 8) holds it too, shutting one frame on every age
// divisible by 3, and the shut jaw ends the crest.
TEST_F(LeaperParts, HeadCountdownWaitsOffTheCrestAndWhileTheJawCloses)
{
    Enemy& o = serpent(0);
    run_round(o);
    EnemyPart& h = part(o, head);
    o.phase = 12;
    h.countdown = 30;
    update_enemy_part(h, 0);
    EXPECT_EQ(h.countdown, 1);
    o.phase = 11;
    // an attack just ended with the robot still in front: the attack's last
    // frame held the countdown at 0 and the driver added 1
    h.phase = 0;
    h.frame = 10;
    h.countdown = 1;
    int age = h.age;
    int frame = 10;
    for (int i = 0; i < 9 && o.phase == 11; ++i) {
        if (age % 3 == 0) --frame;
        update_enemy_part(h, 0);
        ++age;
        EXPECT_EQ(h.frame, frame) << i;
        EXPECT_EQ(h.countdown, 1) << i;
    }
    EXPECT_EQ(h.frame, 8);
    EXPECT_EQ(o.phase, 12);
}

// ---------------------------------------------------------------- joints in flight

// Speed 2 straight up; the joint climbs until it is at most
// 50 x 16 + 32 - 96 = 736 high, then turns.
// A climbing joint starts to turn on the frame it stands at most 96 less its
// rough radius 32 above the map's bottom edge, checked before it moves.
TEST_F(LeaperParts, JointTurnsFromSixtyFourAboveTheMapsBottomEdge)
{
    const double turn_y = map_height * 16 + 32 - 96;
    const double speeds[] = {1, 0.5};
    for (double speed : speeds) {
        Enemy& o = serpent(0);
        o.y = turn_y + 2 * speed - 32;   // the first joint hangs 32 below
        run_round(o);
        EnemyPart& j = part(o, first_joint);
        ASSERT_DOUBLE_EQ(j.y, turn_y + 2 * speed);
        o.phase = 5;
        o.work_d4 = speed;
        const short phases[] = {0, 0, 1};   // checked at 2, 1 and 0 steps above
        for (short ph : phases) {
            update_enemy_part(j, 0);
            EXPECT_EQ(j.phase, ph) << speed;
        }
        EXPECT_DOUBLE_EQ(j.y, turn_y - speed);
    }
}

TEST_F(LeaperParts, JointClimbsOutOfTheLiquidThenTurns)
{
    Enemy& o = serpent(0);
    o.y = 712;
    run_round(o);
    EnemyPart& j = part(o, first_joint);
    EXPECT_DOUBLE_EQ(j.y, 744);
    o.phase = 5;
    o.work_d4 = 2;
    const double climb[] = {742, 740, 738, 736};
    for (double y : climb) {
        update_enemy_part(j, 0);
        EXPECT_EQ(j.phase, 0);
        EXPECT_DOUBLE_EQ(j.y, y);
        EXPECT_DOUBLE_EQ(j.x, head_x);
    }
    update_enemy_part(j, 0);
    EXPECT_EQ(j.phase, 1);
    EXPECT_DOUBLE_EQ(j.y, 734);
}

// The circle of radius 4 x 16 about (300, 700), kept in link 0; a still
// serpent (speed 0) shows the turn alone.
TEST_F(LeaperParts, TurningJointRidesTheCircleAndLevelsOffAtItsTop)
{
    struct Case {
        const char* name;
        short facing;
        double x, y;
        double before;
        double x_after, base_after;
        short phase_after;
        double y_after = 700;
        double slack = 1e-9;   // the angle table's rounding off the horizontal
    };
    const Case cases[] = {
        // straight below and above the centre: on the circle 64 down or up
        {"below the centre, pulled up", 0, 300, 800, 600, 300, 0, 1, 764, 1},
        {"above the centre, pulled down", 0, 300, 600, 600, 300, 512, 1, 636, 1},
        {"left of centre, levels", 0, 236, 700, 200, 236, 256, 2},
        {"right of centre mirrored, levels", 255, 364, 700, 300, 364, 256, 2},
        {"pulled onto the circle", 0, 200, 700, 600, 236, 256, 1},
        {"right of centre, no crossing", 0, 364, 700, 300, 364, 768, 1},
        // the crossing counts only from strictly between 128 and 256, or 256
        // and 384
        {"from 128, no levelling", 0, 236, 700, 128, 236, 256, 1},
        {"from 129, levels", 0, 236, 700, 129, 236, 256, 2},
        {"from 255, levels", 0, 236, 700, 255, 236, 256, 2},
        {"from 256, no levelling", 0, 236, 700, 256, 236, 256, 1},
        {"from 384 mirrored, no levelling", 255, 364, 700, 384, 364, 256, 1},
        {"from 383 mirrored, levels", 255, 364, 700, 383, 364, 256, 2},
    };
    for (const Case& c : cases) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(c.facing);
        run_round(o);
        EnemyPart& link0 = part(o, 0);
        link0.work_d[0] = 300;
        link0.work_d[1] = 700;
        link0.counter = 4;
        o.phase = 5;
        o.work_d4 = 0;
        EnemyPart& j = part(o, first_joint);
        j.phase = 1;
        j.x = c.x;
        j.y = c.y;
        j.base_angle = c.before;
        update_enemy_part(j, 0);
        EXPECT_NEAR(j.x, c.x_after, c.slack) << c.name;
        EXPECT_NEAR(j.y, c.y_after, c.slack) << c.name;
        EXPECT_NEAR(std::abs(angle_difference(static_cast<short>(j.base_angle), static_cast<short>(c.base_after))),
                    0, c.slack)
            << c.name;
        EXPECT_EQ(j.phase, c.phase_after) << c.name;
    }
}

// Flying level (joint phase 2) a joint keeps its heading and moves by the
// serpent's speed along it: (cos, sin) x speed in its first two work
// doubles.
TEST_F(LeaperParts, LevelJointMovesAlongItsHeadingAtTheSerpentsSpeed)
{
    struct Row {
        double heading;
        double dx, dy;
    };
    const Row rows[] = {{0, 3, 0}, {256, 0, 3}, {512, -3, 0}};
    for (const Row& r : rows) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(0);
        run_round(o);
        o.phase = 5;
        o.work_d4 = 3;
        EnemyPart& j = part(o, first_joint + 2);
        j.phase = 2;
        j.base_angle = r.heading;
        j.work_d[0] = 9;
        j.work_d[1] = 9;
        double x = j.x, y = j.y;
        update_enemy_part(j, 0);
        EXPECT_EQ(j.phase, 2) << r.heading;
        EXPECT_DOUBLE_EQ(j.base_angle, r.heading);
        EXPECT_NEAR(j.work_d[0], r.dx, 1e-9) << r.heading;
        EXPECT_NEAR(j.work_d[1], r.dy, 1e-9) << r.heading;
        EXPECT_NEAR(j.x, x + r.dx, 1e-9) << r.heading;
        EXPECT_NEAR(j.y, y + r.dy, 1e-9) << r.heading;
    }
}

// ---------------------------------------------------------------- sway on the crest

// Joint 12 sways to (40, -2), x mirrored facing 255: out by 1/64 of the
// target a frame on the crest (20 and -1 after 32 frames, the target after
// 64 and no further), back by 1/32 after it (30 and -1.5 after 8 frames).
TEST_F(LeaperParts, JointsSwayOutOnTheCrestAndBackAfterIt)
{
    struct Step {
        short owner_phase;
        int rounds;
        double sway_x, sway_y;
    };
    const Step steps[] = {{10, 1, 0, 0}, {11, 32, 20, -1}, {11, 64, 40, -2}, {12, 8, 30, -1.5}};
    for (short facing : {short{0}, short{255}}) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(facing);
        run_round(o);
        double m = facing == 0 ? 1 : -1;
        const EnemyPart& j = part(o, first_joint + 1);
        for (const Step& s : steps) {
            o.phase = s.owner_phase;
            for (int r = 0; r < s.rounds; ++r) run_round(o, false);
            EXPECT_DOUBLE_EQ(j.work_d[2], 40 * m) << facing;
            EXPECT_DOUBLE_EQ(j.work_d[3], -2) << facing;
            EXPECT_DOUBLE_EQ(j.x, head_x + m * s.sway_x) << facing << " " << s.owner_phase;
            EXPECT_DOUBLE_EQ(j.y, j.parent_part->y + 32 + s.sway_y) << facing << " " << s.owner_phase;
        }
    }
}

// Every joint's sway target by its list index (x mirrored facing 255); on
// the rise (owner's phase 10) the sway itself is reset to 0; 64 frames on
// the crest take each joint all the way to its target.
TEST_F(LeaperParts, EachJointSwaysToItsOwnTarget)
{
    const double target_x[10] = {32, 40, 36, 24, 16, 8, 4, 2, 1, 0.5};
    const double target_y[10] = {-4, -2, -1, -4, -2, -2, -2, -2, -2, -2};
    for (short facing : {short{0}, short{255}}) {
        reset_game_state();
        SetUp();
        Enemy& o = serpent(facing);
        run_round(o);
        double m = facing == 0 ? 1 : -1;
        for (short j = first_joint; j <= last_joint; ++j) {
            part(o, j).work_d[0] = 7;
            part(o, j).work_d[1] = 7;
        }
        o.phase = 10;
        run_round(o, false);
        for (short j = first_joint; j <= last_joint; ++j) {
            const EnemyPart& joint = part(o, j);
            size_t k = static_cast<size_t>(j - first_joint);
            EXPECT_DOUBLE_EQ(joint.work_d[0], 0) << j;
            EXPECT_DOUBLE_EQ(joint.work_d[1], 0) << j;
            EXPECT_DOUBLE_EQ(joint.work_d[2], m * target_x[k]) << facing << " " << j;
            EXPECT_DOUBLE_EQ(joint.work_d[3], target_y[k]) << facing << " " << j;
        }
        o.phase = 11;
        for (int r = 0; r < 64; ++r) run_round(o, false);
        for (short j = first_joint; j <= last_joint; ++j) {
            const EnemyPart& joint = part(o, j);
            size_t k = static_cast<size_t>(j - first_joint);
            EXPECT_DOUBLE_EQ(joint.x, head_x + m * target_x[k]) << facing << " " << j;
            EXPECT_DOUBLE_EQ(joint.y, joint.parent_part->y + 32 + target_y[k]) << facing << " " << j;
        }
    }
}

// ---------------------------------------------------------------- death

// Each part bursts where it is, then gathers on the serpent and follows its
// state: while the serpent stays dying, the parts burst on every other frame.
TEST_F(LeaperParts, PartsBurstOnEveryOtherFrameOfADyingSerpent)
{
    Enemy& o = serpent(0);
    run_round(o);
    EnemyPart& link = part(o, 5);
    o.state = enemy_dying;
    update_enemy_part(link, 0);
    EXPECT_EQ(link.state, 3);
    const short states[] = {4, 3, 4, 3};
    int bursts = live_effects();
    for (short s : states) {
        int before = live_effects();
        update_enemy_part(link, 0);
        EXPECT_EQ(link.state, s);
        EXPECT_EQ(live_effects() > before, s == 4);
        EXPECT_DOUBLE_EQ(link.x, head_x);
        EXPECT_DOUBLE_EQ(link.y, head_y);
    }
    EXPECT_GT(live_effects(), bursts);
    o.state = enemy_free;
    update_enemy_part(link, 0);
    EXPECT_EQ(link.state, 0);
}

// A leaper (kind 25, stage 21) set up in column 5 with the robot at x 224
// leaps at once; shot down in the view on the map's bottom rows as it
// starts its arc, it waits below the map (at 800 + 32 from its wait's first
// frame, in the column near the robot, 11, from 48 frames before its
// return) and every part of it waits where it is, out of sight, coming back
// with it.
TEST_F(LeaperParts, PartsWaitWhereTheirSerpentWaitsAfterItIsShotDownMidLeap)
{
    scroll_y = -(map_height * 16.0 - 224);
    player.player_y = 760;
    Enemy& o = *spawn_enemy(64 + serpent_kind, 0, 5 * 16 + 8, 300, 5, 18, 0, 1, 0, 0, 0);
    update_enemy(o, 0);
    ASSERT_EQ(o.part_count_1, last_joint + 1);
    for (int f = 0; f < 200 && o.phase != 1; ++f) update_enemy(o, 0);
    ASSERT_EQ(o.phase, 1);
    ASSERT_LT(o.y, 800 + 32 - 96 + 1);
    damage_enemy(o, o.hp);
    update_enemy(o, 0);
    ASSERT_EQ(o.state, enemy_waiting);
    int frames = 0;
    for (; o.state == enemy_waiting && frames < 500; ++frames) {
        update_enemy(o, 0);
        if (o.state != enemy_waiting) break;
        ASSERT_DOUBLE_EQ(o.y, 800 + 32) << frames;
        for (short i = 0; i <= last_joint; ++i) {
            ASSERT_DOUBLE_EQ(part(o, i).x, o.x) << i << " " << frames;
            ASSERT_DOUBLE_EQ(part(o, i).y, o.y) << i << " " << frames;
        }
    }
    EXPECT_EQ(o.state, enemy_live);
    EXPECT_DOUBLE_EQ(o.x, 11 * 16);
    for (short i = 0; i <= last_joint; ++i) EXPECT_EQ(part(o, i).state, 2) << i;
}

// Whatever its role, a part bursts once where it stands, in the middle
// effect layer: the small blast of the second set is 3 + 2 + 2 + 1 = 8
// particles, all in layer 1's slots, and only its core sits on the centre
// itself (the rings and sparks stand at least half a pixel out).
struct BurstCase {
    short index;
    double y;   // where it hangs under the head at (324, 112)
};

const BurstCase burst_cases[] = {
    {5, head_y + 6 * 32 - 16},   // a link, halfway between joints 15 and 16
    {head, head_y},
    {first_joint, head_y + 32},
    {last_joint, head_y + 10 * 32},
};

class LeaperPartBurst : public LeaperParts, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(LeaperPartBurst, BurstsOnceWhereItStandsInTheMiddleLayer)
{
    const BurstCase& c = GetParam();
    Enemy& o = serpent(0);
    run_round(o);
    // the serpent's first dying frame: every part's last live one, the
    // joints still hanging the links; then the part under test alone
    o.state = enemy_dying;
    run_round(o);
    EnemyPart& p = part(o, c.index);
    ASSERT_EQ(p.state, 3);
    for (Effect& f : effect_table) f.state = 0;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.state, 4);
    int per_layer[effect_layer_count] = {};
    int on_centre = 0;
    for (int slot = 0; slot < effect_capacity; ++slot) {
        const Effect& f = effect_table[slot];
        if (f.state == 0) continue;
        for (int l = 0; l < effect_layer_count; ++l)
            if (slot >= effect_layer_start[l] && slot < effect_layer_end[l]) ++per_layer[l];
        if (f.x == head_x && f.y == c.y) ++on_centre;
    }
    EXPECT_EQ(per_layer[0], 0);
    EXPECT_EQ(per_layer[1], 8);
    EXPECT_EQ(per_layer[2], 0);
    EXPECT_EQ(on_centre, 1);
}

INSTANTIATE_TEST_SUITE_P(Area6, LeaperPartBurst, ::testing::ValuesIn(burst_cases),
                         [](const auto& info) { return "Index" + std::to_string(info.param.index); });

}  // namespace
