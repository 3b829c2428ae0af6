// The area-3 boss's head one frame at a time under a stand-in body at y 400
// (the robot's target point held by a decoy): each mode's reach, reach
// speed, bulge and face, what ends each mode, the wobble it draws with,
// and at ULTRA the hand-over to the core.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/area03/boss_shared.h"
#include "bosses/boss_members.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/settings/balance.h"
#include "core/settings/input.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy_bullet.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"
#include "support/temp_folder.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

constexpr double body_y = 400;
// NORMAL's sixth balance factor 900: min(16, 900 x 8 x 0.0015)
constexpr double climb_top = 10.8;

class AreaThreeHeadModes : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
        scripted_input = 0;
        player.decoy_active = 1;
        player.decoy_x = 300;
        player.decoy_y = 200;
    }
    void TearDown() override
    {
        player.decoy_active = 0;
        OppositionTest::TearDown();
    }
    struct Boss {
        Enemy* body;
        EnemyPart *head, *face;
    };
    static Boss boss(int pattern)
    {
        Boss b{};
        b.body = &live_enemy(300, body_y, 1000);
        b.body->work_i1 = pattern;
        int head = spawn_enemy_part(10, 31, 0, 96, 0, b.body, nullptr, 0);
        b.body->part_list_1[10] = static_cast<short>(head);
        b.head = &enemy_part_table[head];
        int face = spawn_enemy_part(11, 31, 0, 0, 0, b.body, b.head, 2);
        b.body->part_list_1[11] = static_cast<short>(face);
        b.body->part_count_1 = 12;
        b.face = &enemy_part_table[face];
        update_boss_part_k31_area3(*b.head);
        update_boss_part_k31_area3(*b.face);
        return b;
    }
};

// The head's first update, on the record its spawn left: 8250 hit points,
// collision class 2 with damage mode 2 (shut), one circle of radius 27,
// rough radius 32, resting with its reach at its y offset 96, no shot
// counted or timed, no climb, no bulge; its first resting step has already
// eased its reach speed from 0 toward 6.4 by 0.2 and turned its wobble by 8.
TEST_F(AreaThreeHeadModes, TheHeadStartsShutAtRest)
{
    Boss b = boss(0);
    EnemyPart& h = *b.head;
    EXPECT_EQ(h.state, 2);
    EXPECT_EQ(h.hp, 8250);
    EXPECT_EQ(h.hp_max, 8250);
    EXPECT_EQ(h.collision_class, 2);
    EXPECT_EQ(h.damage_mode, 2);
    EXPECT_EQ(h.hit_radius[0], 27);
    EXPECT_EQ(h.rough_radius, 32);
    EXPECT_EQ(h.back_brightness, 255);
    EXPECT_EQ(h.phase, 0);
    EXPECT_DOUBLE_EQ(h.reach, 96);
    EXPECT_EQ(h.hit_x[0], 0);
    EXPECT_EQ(h.hit_y[0], 0);
    EXPECT_EQ(h.counter, 0);
    EXPECT_EQ(h.countdown, 0);
    EXPECT_EQ(h.work_i[0], 0);
    const double work[4] = {0.2, 0, 0, 8};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(h.work_d[i], work[i]) << i;
    EXPECT_EQ(b.face->state, 2);
    EXPECT_EQ(b.face->rough_radius, 48);
    EXPECT_EQ(b.face->back_brightness, 255);
}

struct ModeCase {
    const char* name;
    int pattern;
    short phase;
    double reach, speed, bulge;
    short face_frame, face_age;
    short counter;
    int climbed;          // work_i[0]
    double robot_y;
    short to_phase;
    double to_reach, to_speed, to_bulge;
    short to_face_frame;
    int to_climbed;
};

const int climb_frames = 64;   // scaled_interval(64, 2) is taken in the test

const ModeCase mode_cases[] = {
    // extending: toward world y 16 (16 - 400 = -384) at the top speed,
    // within 16 px at distance x top / 16 (at least 0.02)
    {"ExtendFar", 0, 1, 96, 0, 0, 2, 1, 0, 0, 200, 1, 96 - climb_top, 0, 0, 2, 1},
    {"ExtendNear", 0, 1, -380, 0, 0, 2, 1, 0, 5, 200, 1, -380 - 4 * climb_top / 16, 0, 0, 2, 6},
    {"ExtendArrived", 0, 1, -384, 0, 0, 2, 1, 0, 5, 200, 1, -384, 0, 0, 2, 6},
    {"SprayExtendsNowhere", 2, 1, 96, 5, 0, 2, 1, 0, 0, 200, 2, 96, 0, 0, 2, 1},
    // opening: the reach speed eases toward 3.2 (within 16 px distance x
    // 3.2 / 16) by 0.8; the target is the robot's height kept between
    // world y 80 and 32 px above the body; the bulge grows by 0.1; the face
    // opens a frame on every third frame of its age; on its target the
    // head's step is the least, 0.02, so the speed falls by 0.8
    {"FollowFar", 0, 2, -300, 3.0, 0, 2, 3, 0, 0, 200, 2, -296.8, 3.2, 0.1, 3, 0},
    {"FollowHeldAtWorldY80", 0, 2, -310, 1.0, 4, 5, 4, 0, 0, 0, 2, -311.8, 1.8, 4.1, 5, 0},
    {"FollowHeldAboveTheBody", 0, 2, -40, 1.6, 7.95, 5, 5, 0, 0, 390, 2, -38.4, 1.6, 8, 5, 0},
    {"FaceFullyOpen", 0, 2, -200, 3.2, 8, 8, 6, 0, 0, 200, 3, -200, 2.4, 8, 9, 0},
    {"FaceOffItsBeat", 0, 2, -200, 3.2, 8, 8, 7, 0, 0, 200, 2, -200, 2.4, 8, 8, 0},
    {"BurstOver", 0, 3, -200, 3.2, 8, 9, 1, 255, 0, 200, 4, -200, 2.4, 7.9, 9, 0},
    // withdrawing toward -32 (the spray's toward 96), the face closing; the
    // bulge shrinks by 0.1 outside the opening and firing
    {"Withdrawing", 0, 4, -100, 3.2, 5, 5, 3, 255, 0, 200, 4, -96.8, 3.2, 4.9, 4, 0},
    {"FaceShut", 0, 4, -100, 3.2, 5, 3, 3, 255, 0, 200, 5, -96.8, 3.2, 4.9, 2, 0},
    {"SprayWithdrawing", 2, 4, 90, 1.2, 0, 5, 4, 255, 0, 200, 4, 91.2, 1.2, 0, 5, 0},
    // returning: the speed eases toward 6.4 by 0.2, the reach toward 96
    {"Returning", 0, 5, 50, 6.0, 0.05, 2, 1, 255, 0, 200, 5, 56.2, 6.2, 0, 2, 0},
    {"ReturnArrives", 0, 5, 92, 6.4, 0, 2, 1, 255, 0, 200, 0, 96, 6.4, 0, 2, 0},
    {"Resting", 0, 0, 96, 6.4, 0.3, 2, 1, 255, 9, 200, 0, 96, 6.4, 0, 2, 0},
};

class AreaThreeHeadMode : public AreaThreeHeadModes, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AreaThreeHeadMode, TakesOneStepOfItsMode)
{
    const ModeCase& c = GetParam();
    Boss b = boss(c.pattern);
    EnemyPart& h = *b.head;
    player.decoy_y = c.robot_y;
    h.phase = c.phase;
    h.reach = c.reach;
    h.work_d[0] = c.speed;
    h.work_d[2] = c.bulge;
    h.work_d[3] = 248;   // the wobble turns to 256 this frame: cos 0
    h.counter = c.counter;
    h.countdown = 7;
    h.work_i[0] = c.climbed;
    b.face->frame = c.face_frame;
    b.face->age = c.face_age;
    update_boss_part_k31_area3(h);
    EXPECT_EQ(h.phase, c.to_phase);
    EXPECT_NEAR(h.reach, c.to_reach, 1e-9);
    EXPECT_NEAR(h.work_d[0], c.to_speed, 1e-9);
    EXPECT_NEAR(h.work_d[2], c.to_bulge, 1e-9);
    EXPECT_EQ(b.face->frame, c.to_face_frame);
    EXPECT_EQ(h.work_i[0], c.to_climbed);
    EXPECT_DOUBLE_EQ(h.work_d[3], 256);
    EXPECT_NEAR(h.offset_y, c.to_reach + c.to_bulge * sin_table[256], 1e-9);
    EXPECT_NEAR(h.offset_x, 0, 1e-9);
    // shot through only with the face open past its closed frame
    EXPECT_EQ(h.damage_mode, c.face_frame > 2 ? 1 : 2);
    if (c.to_phase == 3 && c.phase == 2) {
        EXPECT_EQ(h.countdown, 0);
    }
    if (c.phase == 1 && c.to_phase == 1) {
        EXPECT_DOUBLE_EQ(h.base_angle, 768);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeHeadMode, ::testing::ValuesIn(mode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The boss's balanced speeds: the sixth balance factor k of the level x the
// base x 0.0015, at most 16. A balance file may set k as high as it likes:
// above 1333 the head climbs (base 8) at 16, above 7111 the gunner starts
// (base 1.5) at 16. Both are read where they are used, the head's first
// climbing step from its reach 96 and the gunner's first update, with NORMAL's
// factor taken from such a file.
TEST_F(AreaThreeHeadModes, TheBalancedSpeedsStopAt16)
{
    const struct {
        int factor;
        double climb, gunner_start;
    } cases[] = {{900, 10.8, 2.025}, {1333, 15.996, 2.99925}, {2000, 16, 4.5}, {7111, 16, 15.99975}, {20000, 16, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        {
            TempWorkFolder folder;
            std::string text;
            for (int k = 0; k < balance_parameters; ++k) {
                text += "k" + std::to_string(k) + "\r\n";
                for (int level = 0; level < balance_levels; ++level) {
                    int value = k == 5 && level == 1 ? c.factor : default_balance_table[level][k];
                    text += std::to_string(value) + "\r\n";
                }
                text += "-\r\n";
            }
            folder.write("data/balance.txt", text);
            load_balance();
        }
        ASSERT_EQ(difficulty, 1);
        ASSERT_EQ(balance_table[1][5], c.factor);

        Boss b = boss(0);
        EnemyPart& h = *b.head;
        h.phase = 1;
        h.reach = 96;
        h.work_d[0] = 0;
        h.work_i[0] = 0;
        update_boss_part_k31_area3(h);
        EXPECT_EQ(h.phase, 1);
        EXPECT_NEAR(h.reach, 96 - c.climb, 1e-9) << "the head's climb";

        Enemy* released = spawn_enemy(boss3::gunner_from_core_id, 100, 300, 300, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(released, nullptr);
        update_boss_k33_area3(*released);
        EXPECT_NEAR(released->work_d1, c.gunner_start, 1e-9) << "the gunner's start";
        EXPECT_NEAR(released->work_d4, c.gunner_start, 1e-9);
        reset_enemy(*released, true);
        reset_enemy(*b.body, true);
        for (EnemyPart& p : enemy_part_table) reset_enemy_part(p);
    }
    std::memcpy(balance_table, default_balance_table, sizeof balance_table);
}

// The climb lasts scaled_interval(64, 2) frames: on the frame its count
// reaches that the head opens, its reach speed 0.
TEST_F(AreaThreeHeadModes, TheClimbEndsOnItsCount)
{
    const int frames = scaled_interval(climb_frames, 2);
    for (int before : {frames - 2, frames - 1}) {
        SCOPED_TRACE(before);
        Boss b = boss(0);
        EnemyPart& h = *b.head;
        h.phase = 1;
        h.work_i[0] = before;
        h.work_d[0] = 2.5;
        update_boss_part_k31_area3(h);
        EXPECT_EQ(h.work_i[0], before + 1);
        EXPECT_EQ(h.phase, before + 1 >= frames ? 2 : 1);
        EXPECT_DOUBLE_EQ(h.work_d[0], before + 1 >= frames ? 0 : 2.5);
    }
}

// The spray opens at once: firing, with its first wait scaled_interval(32, 2).
TEST_F(AreaThreeHeadModes, TheSprayFiresWithoutWaitingForTheFace)
{
    Boss b = boss(2);
    EnemyPart& h = *b.head;
    h.phase = 2;
    h.countdown = 3;
    b.face->frame = 2;
    b.face->age = 1;
    update_boss_part_k31_area3(h);
    EXPECT_EQ(h.phase, 3);
    EXPECT_EQ(h.countdown, scaled_interval(32, 2));
}

// While firing the head shoots on a countdown of at least (20 - difficulty)
// x 2 that is a multiple of its period: (9 - difficulty) x 5 for the aimed
// burst (kind 22), 8 - difficulty for the hatch spray (kind 23).
struct FireCase {
    const char* name;
    short level;
    int pattern;
    short countdown;
    bool fires;
};

const FireCase fire_cases[] = {
    {"BurstHardBelowItsThreshold", 2, 0, 35, false},   // period 35, threshold 36
    {"BurstHardOnItsSecondBeat", 2, 0, 70, true},
    {"BurstNormalFirstBeat", 1, 0, 40, true},          // period 40, threshold 38
    {"BurstNormalOffTheBeat", 1, 0, 41, false},
    {"BurstInsaneBelowItsThreshold", 3, 0, 30, false},  // period 30, threshold 34
    {"SprayEasyAtItsThreshold", 0, 2, 40, true},       // period 8, threshold 40
    {"SprayEasyBelowItsThreshold", 0, 2, 32, false},
    {"SprayUltraAtItsThreshold", 4, 2, 32, true},      // period 4, threshold 32
    {"SprayUltraBelowItsThreshold", 4, 2, 28, false},
    {"SprayHardOffTheBeat", 2, 2, 40, false},          // period 6
};

class AreaThreeHeadFire : public AreaThreeHeadModes, public ::testing::WithParamInterface<FireCase> {};

TEST_P(AreaThreeHeadFire, ShootsOnItsBeatPastItsThreshold)
{
    const FireCase& c = GetParam();
    const short level = difficulty;
    difficulty = c.level;
    Boss b = boss(c.pattern);
    EnemyPart& h = *b.head;
    h.phase = 3;   // firing
    h.counter = 0;
    h.countdown = c.countdown;
    h.reach = -100;
    h.offset_y = -100;   // placed well inside the view, where no shot is refused
    b.face->frame = 9;
    update_boss_part_k31_area3(h);
    difficulty = level;
    int shots = 0;
    for (int slot = 0; slot < enemy_bullet_capacity; ++slot) {
        const EnemyBullet& bullet = enemy_bullet_table[slot];
        if (bullet.state == 0 || bullet.kind != (c.pattern == 2 ? 23 : 22)) continue;
        ++shots;
        expect_upper_half(slot, bullet.kind);
    }
    EXPECT_EQ(shots, c.fires ? 1 : 0);
    EXPECT_EQ(h.counter, c.fires ? 1 : 0);
    EXPECT_EQ(h.phase, 3);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeHeadFire, ::testing::ValuesIn(fire_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The head's entry on the first gauge: while the body is awake its full
// hit points on the maximum; in state 2 with hit points not negative its
// hit points on the value.
struct GaugeCase {
    const char* name;
    short awake;
    int hp;
    int to_max, to_value;
};

const GaugeCase gauge_cases[] = {
    {"AwakeAndWhole", 1, 5000, 8250, 5000},
    {"AtZero", 1, 0, 8250, 0},
    {"BelowZero", 1, -3, 8250, 0},
    {"BodyAsleep", 0, 5000, 0, 5000},
};

class AreaThreeHeadGauge : public AreaThreeHeadModes, public ::testing::WithParamInterface<GaugeCase> {};

TEST_P(AreaThreeHeadGauge, RegistersItsHitPoints)
{
    const GaugeCase& c = GetParam();
    Boss b = boss(0);
    b.body->awake = c.awake;
    b.head->hp = c.hp;
    boss_gauge_count = 0;
    boss_gauge_max[0] = boss_gauge_value[0] = 7;
    update_boss_part_k31_area3(*b.head);
    EXPECT_EQ(boss_gauge_count, 1);
    EXPECT_EQ(boss_gauge_max[0], 7 + c.to_max);
    EXPECT_EQ(boss_gauge_value[0], 7 + c.to_value);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeHeadGauge, ::testing::ValuesIn(gauge_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The face plate sits on the head at the head's drawn angle.
TEST_F(AreaThreeHeadModes, TheFaceFollowsTheHeadsAngle)
{
    Boss b = boss(0);
    b.head->angle = 700;
    b.head->x = 310;
    b.head->y = 250;
    update_boss_part_k31_area3(*b.face);
    EXPECT_DOUBLE_EQ(b.face->angle, 700);
    EXPECT_DOUBLE_EQ(b.face->x, 310);
    EXPECT_DOUBLE_EQ(b.face->y, 250);
}

// At ULTRA the head gives up at 6600 hit points or less: the body starts to
// die and the head is freed at once.
TEST_F(AreaThreeHeadModes, AtUltraTheHeadGivesUpAtHalfItsHitPoints)
{
    difficulty = 4;
    const struct {
        int hp;
        bool gives_up;
    } cases[] = {{6601, false}, {6600, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        Boss b = boss(0);
        EXPECT_EQ(b.head->hp_max, 13200);
        b.head->hp = c.hp;
        update_boss_part_k31_area3(*b.head);
        EXPECT_EQ(b.head->state, c.gives_up ? 0 : 2);
        EXPECT_EQ(b.body->state, c.gives_up ? enemy_dying : enemy_live);
        reset_enemy(*b.body, true);
    }
}

// The neck: with B = (body x, body y + 96) and D = head - B, segment i
// (list 1 places 1-9) sits at B + (i + 1) / 10 x D, its x then lowered by
// cos(the head's angle) x bulge x f, f = 0.1, 0.2, 0.4, 0.8, 1.6, 3.2,
// 4.4, 4.8, 3.2: the neck bends against the head's aim.
TEST_F(AreaThreeHeadModes, TheNeckBendsAgainstTheHeadsAim)
{
    const double bend[9] = {0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 4.4, 4.8, 3.2};
    Boss b = boss(0);
    EnemyPart* segments[9];
    for (short i = 0; i < 9; ++i) {
        int slot = spawn_enemy_part(static_cast<short>(1 + i), 31, 0, 96, 0, b.body, nullptr, 1);
        b.body->part_list_1[1 + i] = static_cast<short>(slot);
        segments[i] = &enemy_part_table[slot];
        segments[i]->state = 2;
    }
    EnemyPart& h = *b.head;
    h.phase = 5;          // returning: no step of its own touches the bulge before the neck
    h.reach = -100;
    h.offset_y = -100;
    h.work_d[2] = 6;      // the bulge
    h.angle = 0;          // cos 1
    update_boss_part_k31_area3(h);
    const double bx = b.body->x, by = b.body->y + 96;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        double share = (i + 1) / 10.0;
        EXPECT_NEAR(segments[i]->x, bx + share * (h.x - bx) - 6 * bend[i], 1e-9);
        EXPECT_NEAR(segments[i]->y, by + share * (h.y - by), 1e-9);
    }
}

}  // namespace

namespace {

// Out of the climb the head aims at the robot within the upper half
// (512-1024), the nearer end when the robot is below it, turning by at most
// 8 a frame, never into the lower quarter; it is drawn at its aim. The robot far off in each direction.
struct AimCase {
    const char* name;
    double robot_dx, robot_dy;   // from the head
    double from, to;
};

const AimCase aim_cases[] = {
    {"BelowRightHoldsTheRightEnd", 1000, 1000, 0, 0},
    {"LevelRightHoldsTheRightEnd", 1000, 0, 0, 0},
    {"BelowRightTurnsToTheRightEnd", 1000, 1000, 1016, 1024},
    {"UpLeftTurnsByEight", -1000, -1000, 600, 608},
    {"BelowLeftTurnsToTheLeftEnd", -1000, 1000, 600, 592},
    {"BelowLeftHoldsTheLeftEnd", -1000, 1000, 512, 512},
    // a turn that ends in the lower quarter (128-384) is held at its nearer
    // end: 200 turns to 208 and is held at 128, 370 to 378 and held at 384
    {"OutOfTheLowerQuarterAtItsNearEnd", -1000, 1000, 200, 128},
    {"OutOfTheLowerQuarterAtItsFarEnd", -1000, 1000, 370, 384},
    {"AtTheLowerQuartersEdge", -1000, 1000, 376, 384},
};

class AreaThreeHeadAim : public AreaThreeHeadModes, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AreaThreeHeadAim, AimsWithinTheUpperHalf)
{
    const AimCase& c = GetParam();
    Boss b = boss(0);
    EnemyPart& h = *b.head;
    player.decoy_x = h.x + c.robot_dx;
    player.decoy_y = h.y + c.robot_dy;
    h.base_angle = c.from;
    update_boss_part_k31_area3(h);
    EXPECT_DOUBLE_EQ(reduce_angle_double(h.base_angle), reduce_angle_double(c.to));
    EXPECT_DOUBLE_EQ(h.angle, h.base_angle);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaThreeHeadAim, ::testing::ValuesIn(aim_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
