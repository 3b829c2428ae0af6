// What the members that fly with the circle move do on meeting a wall.
//
// The members of both standard sprite sets take the heading the move hands
// back, mirrored off the wall (2 x the wall's angle - the heading, brought
// into 0-1023; a side wall's angle is 768, a floor's or ceiling's 0), as
// their new heading and integer copy, and on that same frame start their
// slowed frames and halve their speed. Each is held on a known heading, speed
// and cruise speed by keeping it in its slowed frames after a wall (it does
// not steer then), and flies into a wall filling one column (every row) or
// one row (every column).
//
// The flyers of areas 1 and 2, the area-2 jet walker and the first set's jet
// walkers take the wall's own angle instead (a side wall met from the right:
// 768, straight up the wall). Each flies from its start toward a wall filling
// one column, every row: the area members on their own toward the robot
// (x 224), the jet walkers held rising, flying to the chase point or flying
// over to the landing column, up and to the left.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class FlyerWallContact : public OppositionTest {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }

    static void wall_column(int column)
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int r = 0; r < map_height; ++r) tile_collision[r][column] = 1;
    }

    static void wall_row(int row)
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (int c = 0; c < map_width; ++c) tile_collision[row][c] = 1;
    }

    // The first set's jumping walker at a jump just begun under a ceiling at
    // row 1 (y 16-31): rising on `heading`, its rise limit far above the
    // ceiling, run until the rise ends. Its legs rewrite the integer heading
    // copy every frame, so the contact shows as the end of the rise.
    static Enemy* rise_into_ceiling(short heading, double* start_y, int* frames)
    {
        wall_row(1);
        stage_id = 1;
        Enemy* e = spawn_enemy(64 + 11, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        if (!e) return nullptr;
        update_enemy(*e, 0);
        EXPECT_EQ(e->state, enemy_live);
        *start_y = e->y;
        e->phase = 1;
        e->airborne = 1;
        e->heading = heading;
        e->work_d4 = 1.0;
        e->target_x = 200;
        e->target_y = -1000;
        *frames = 0;
        while (e->phase == 1 && e->state == enemy_live && *frames < 300) {
            update_enemy(*e, 0);
            ++*frames;
        }
        return e;
    }
};

// ---- the standard sets: the mirrored heading ----

enum class Wall { side, floor };

struct MirrorRow {
    const char* name;
    short stage;
    int spawn_id;
    Wall wall;
    short heading_in;
    short heading_out;   // 2 x wall angle - heading_in, in 0-1023
    double speed_out;    // the speed after the contact
    bool travelling = false;   // flies legs to chosen points: held on one, the contact has it choose anew
    bool leaving = false;      // held leaving (flying off the top): the contact also sets it dying
};

// A side wall at column 17 (x 272-287) met flying left-and-a-little-down
// (480): 2 x 768 - 480 = 1056, 32 once a turn is taken off: right and a
// little down. A floor at row 9 (y 144-159) met flying down-and-a-little-left
// (300): 0 - 300 = -300, 724 once a turn is added: up and a little left.
constexpr short side_in = 480, side_out = 32;
constexpr short floor_in = 300, floor_out = 724;

// Held every frame before the contact: 60 slowed frames left (each frame
// takes one off), speed 1.0 and cruise speed 2.0. Slowed, each wants a
// quarter of its cruise speed (0.5; a quarter of that again while it fires)
// and its speed moves toward that by a 32nd of the cruise speed: 1.0 - 0.0625
// = 0.9375 on the contact frame, halved by the contact: 0.46875, with 64
// slowed frames. The second set's ramming flyer keeps at least 0.8 after a
// wall. The second set's finned flyer wants 0.8 while slowed and steps 0.2 a
// frame whatever its cruise speed: 0.8, halved 0.4; held on a leg (1), it
// is set choosing its next point (0) by the contact.
constexpr double held_speed = 1.0, held_cruise = 2.0;
constexpr short held_slowed = 60, slowed_after = 64;
constexpr double halved = (1.0 - 2.0 / 32) / 2;
constexpr double ramming_floor = 0.8;
constexpr double finned_halved = 0.8 / 2;

// the first set on stage 1, the second on stage 9
const MirrorRow mirror_rows[] = {
    {"Standard1Kind7DroneSide", 1, 64 + 7, Wall::side, side_in, side_out, halved},
    {"Standard1Kind7DroneFloor", 1, 64 + 7, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind8FlyerSide", 1, 64 + 8, Wall::side, side_in, side_out, halved},
    {"Standard1Kind8FlyerFloor", 1, 64 + 8, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind13GunDroneSide", 1, 64 + 13, Wall::side, side_in, side_out, halved},
    {"Standard1Kind13GunDroneFloor", 1, 64 + 13, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind16GunDroneSide", 1, 64 + 16, Wall::side, side_in, side_out, halved},
    {"Standard1Kind16GunDroneFloor", 1, 64 + 16, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind17GunDroneSide", 1, 64 + 17, Wall::side, side_in, side_out, halved},
    {"Standard1Kind17GunDroneFloor", 1, 64 + 17, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind18GunDroneSide", 1, 64 + 18, Wall::side, side_in, side_out, halved},
    {"Standard1Kind18GunDroneFloor", 1, 64 + 18, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind19BomberSide", 1, 64 + 19, Wall::side, side_in, side_out, halved},
    {"Standard1Kind19BomberFloor", 1, 64 + 19, Wall::floor, floor_in, floor_out, halved},
    {"Standard1Kind19BomberLeavingSide", 1, 64 + 19, Wall::side, side_in, side_out, halved, false, true},
    {"Standard1Kind19BomberLeavingFloor", 1, 64 + 19, Wall::floor, floor_in, floor_out, halved, false, true},
    // the tutorial's target drone: kind 22 as its director spawns it (150,
    // the band from slot 480) on a tutorial stage, run as the first set's
    // gun drone
    {"TutorialKind22TargetDroneSide", 201, 128 + 22, Wall::side, side_in, side_out, halved},
    {"TutorialKind22TargetDroneFloor", 201, 128 + 22, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind7SmallFlyerSide", 9, 64 + 7, Wall::side, side_in, side_out, halved},
    {"Standard2Kind7SmallFlyerFloor", 9, 64 + 7, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind8RammingFlyerSide", 9, 64 + 8, Wall::side, side_in, side_out, ramming_floor},
    {"Standard2Kind8RammingFlyerFloor", 9, 64 + 8, Wall::floor, floor_in, floor_out, ramming_floor},
    {"Standard2Kind10FinnedFlyerSide", 9, 64 + 10, Wall::side, side_in, side_out, finned_halved, true},
    {"Standard2Kind10FinnedFlyerFloor", 9, 64 + 10, Wall::floor, floor_in, floor_out, finned_halved, true},
    {"Standard2Kind13VolleyFlyerSide", 9, 64 + 13, Wall::side, side_in, side_out, halved},
    {"Standard2Kind13VolleyFlyerFloor", 9, 64 + 13, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind16CruiserSide", 9, 64 + 16, Wall::side, side_in, side_out, halved},
    {"Standard2Kind16CruiserFloor", 9, 64 + 16, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind17RingFlyerSide", 9, 64 + 17, Wall::side, side_in, side_out, halved},
    {"Standard2Kind17RingFlyerFloor", 9, 64 + 17, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind18HatchCarrierSide", 9, 64 + 18, Wall::side, side_in, side_out, halved},
    {"Standard2Kind18HatchCarrierFloor", 9, 64 + 18, Wall::floor, floor_in, floor_out, halved},
    {"Standard2Kind19CruiserSide", 9, 64 + 19, Wall::side, side_in, side_out, halved},
    {"Standard2Kind19CruiserFloor", 9, 64 + 19, Wall::floor, floor_in, floor_out, halved},
};

class MirroredHeadingContact : public FlyerWallContact, public ::testing::WithParamInterface<MirrorRow> {};

TEST_P(MirroredHeadingContact, TakesItsMirroredHeadingSlowedFramesAndHalfItsSpeed)
{
    const MirrorRow& c = GetParam();
    const bool side = c.wall == Wall::side;
    side ? wall_column(17) : wall_row(9);
    stage_id = c.stage;
    // 40 px right of the side wall's face, or 44 px above the floor's
    const double start_x = side ? 340 : 330;
    Enemy* e = spawn_enemy(c.spawn_id, 0, start_x, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    e->heading_copy = -1;   // written only at a wall contact
    int frames = 0;
    while (e->heading_copy == -1 && e->state == enemy_live && frames < 400) {
        // slowed after a wall, it keeps its heading rather than steering
        e->phase = held_slowed;
        e->heading = c.heading_in;
        e->work_d4 = held_speed;
        e->work_d2 = held_cruise;   // the finned flyer's distance run, unread while slowed
        if (c.travelling) e->spawn_value = 1;
        if (c.leaving) e->leave_off_screen = 1;
        update_enemy(*e, 0);
        ++frames;
    }
    ASSERT_NE(e->heading_copy, -1) << "it never met the wall";
    EXPECT_EQ(e->state, c.leaving ? enemy_dying : enemy_live);
    if (side) {
        EXPECT_LT(e->x, start_x) << "it met the side wall from the right";
    } else {
        EXPECT_GT(e->y, 100) << "it met the floor from above";
    }
    EXPECT_EQ(e->heading_copy, c.heading_out);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
    EXPECT_EQ(e->phase, slowed_after);
    EXPECT_DOUBLE_EQ(e->work_d4, c.speed_out);
    if (c.travelling) {
        EXPECT_EQ(e->spawn_value, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(StandardMembers, MirroredHeadingContact, ::testing::ValuesIn(mirror_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The second set's drone (kind 9) launched from its carrier keeps the
// launch heading until it has braked to a stop; a wall met on the way turns
// it to the heading mirrored off the wall and halves its speed. It keeps no
// integer copy and starts no slowed frames. Held still launching toward 3.0
// at 2.0, gaining 0.1 a frame: 2.1 on the contact frame, halved 1.05.
TEST_F(FlyerWallContact, SecondSetDroneTakesItsHeadingMirroredOffTheWall)
{
    struct {
        Wall wall;
        short heading_in, heading_out;
    } const cases[] = {{Wall::side, side_in, side_out}, {Wall::floor, floor_in, floor_out}};
    for (const auto& c : cases) {
        const bool side = c.wall == Wall::side;
        SCOPED_TRACE(side ? "side wall" : "floor");
        side ? wall_column(17) : wall_row(9);
        stage_id = 9;
        Enemy* e = spawn_enemy(64 + 9, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        update_enemy(*e, 0);
        ASSERT_EQ(e->state, enemy_live);
        e->heading_copy = -1;
        e->phase = 0;
        int frames = 0;
        do {
            // still launching: 2 px a frame along the launch heading
            e->spawn_value = 0;
            e->heading = c.heading_in;
            e->work_d1 = 3.0;
            e->work_d4 = 2.0;
            e->work_d0 = 0.1;
            update_enemy(*e, 0);
            ++frames;
        } while (e->heading == c.heading_in && e->state == enemy_live && frames < 100);
        ASSERT_EQ(e->state, enemy_live);
        ASSERT_LT(frames, 100) << "it never met the wall";
        EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
        EXPECT_DOUBLE_EQ(e->work_d4, (2.0 + 0.1) / 2);
        EXPECT_EQ(e->heading_copy, -1);
        EXPECT_EQ(e->phase, 0);
        e->state = enemy_free;
    }
}

// The first set's jumping walker rising straight up (768) into a ceiling at
// row 1 (y 16-31): 0 - 768 = -768, 256 once a turn is added, straight down.
// A heading of 128-384 after the contact sends it to the braking phase (4)
// rather than across (3), and it then comes to rest in phase 5 without a
// new rise.
TEST_F(FlyerWallContact, JumpingWalkerMeetingACeilingWhileRisingFallsToItsLanding)
{
    double start_y = 0;
    int frames = 0;
    Enemy* e = rise_into_ceiling(768, &start_y, &frames);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->state, enemy_live);
    ASSERT_LT(e->y, start_y) << "it rose";
    ASSERT_LT(frames, 300) << "it never met the ceiling";
    EXPECT_DOUBLE_EQ(e->heading, 256);
    EXPECT_EQ(e->phase, 4);
    bool rose_again = false;
    frames = 0;
    while (e->phase == 4 && e->state == enemy_live && frames < 200) {
        update_enemy(*e, 0);
        rose_again = rose_again || e->phase == 1;
        ++frames;
    }
    EXPECT_FALSE(rose_again);
    EXPECT_EQ(e->phase, 5);
}

// The same walker rising on a slanted heading into the ceiling at row 1:
// the ceiling mirrors it (0 - heading), and only a result from 128 to 384,
// both ends included, counts as heading down and brakes (phase 4); any
// other sends it across (phase 3) at speed 1.0.
TEST_F(FlyerWallContact, JumpingWalkerRisingIntoACeilingBrakesOnlyOnAHeadingFrom128To384)
{
    struct Row {
        short heading_in, heading_out, phase;
    } const rows[] = {
        {640, 384, 4},   // up and to the left: 1024 - 640
        {639, 385, 3},   // one past the upper end
        {896, 128, 4},   // up and to the right: 1024 - 896
        {897, 127, 3},   // one past the lower end
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.heading_in);
        double start_y = 0;
        int frames = 0;
        Enemy* e = rise_into_ceiling(row.heading_in, &start_y, &frames);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->state, enemy_live);
        ASSERT_LT(e->y, start_y) << "it rose";
        ASSERT_LT(frames, 300) << "it never met the ceiling";
        EXPECT_DOUBLE_EQ(e->heading, row.heading_out);
        EXPECT_EQ(e->phase, row.phase);
        e->state = enemy_free;
    }
}

// The jumping walker flying across to the right (toward 0) on a steep
// upward heading of 800 meets a ceiling at row 1. The frame turns it 4.8
// toward 0 first (804.8), the move takes the whole part (804), and the
// ceiling mirrors that: 0 - 804 = -804, 220 once a turn is added. A heading
// of 128-384 after a wall met in the crossing sends it to the braking phase
// (4) with half its speed, not into a new rise (1, straight up).
TEST_F(FlyerWallContact, JumpingWalkerMeetingACeilingWhileCrossingBrakes)
{
    wall_row(1);
    stage_id = 1;
    Enemy* e = spawn_enemy(64 + 11, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    const double start_y = e->y;
    // crossing rightward, its landing column far ahead and its rise limit
    // far above the ceiling
    e->phase = 3;
    e->airborne = 1;
    e->direction = 1;
    e->target_x = 2000;
    e->target_y = -1000;
    int frames = 0;
    while (e->phase == 3 && e->state == enemy_live && frames < 200) {
        // held on the steep heading and a steady speed until the contact
        e->heading = 800;
        e->work_d4 = 2.0;
        update_enemy(*e, 0);
        ++frames;
    }
    ASSERT_EQ(e->state, enemy_live);
    ASSERT_LT(frames, 200) << "it never met the ceiling";
    ASSERT_LT(e->y, start_y) << "it rose into the ceiling";
    EXPECT_EQ(e->phase, 4) << "a downward heading after the wall brakes rather than rising again";
    // (its legs rewrite the integer heading copy after every frame)
    EXPECT_DOUBLE_EQ(e->heading, 220);
    // 2.0 eased 0.075 toward the wanted (516 - 219.2) x 4 / 516, about 2.3,
    // then halved at the contact
    EXPECT_DOUBLE_EQ(e->work_d4, (2.0 + 0.075) / 2);
}

// The jumping walker flying straight across to the right (heading 0) meets
// a wall filling column 23 (x 368-383). The wall mirrors the heading to 512
// (2 x 768 - 0, brought into 0-1023), outside 128-384, so it rises again:
// straight up (768) at 1.0 in phase 1, its rise limit 16 px higher (16
// less), or braking in phase 4 when that limit would lie above the map
// (below 0).
TEST_F(FlyerWallContact, JumpingWalkerMeetingASideWallWhileCrossingRisesAgain16Higher)
{
    struct Row {
        double limit_in, limit_out;
        short phase;
    } const rows[] = {
        {100, 84, 1},
        {16, 0, 1},    // 0 is still on the map
        {15, -1, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.limit_in);
        wall_column(23);
        stage_id = 1;
        Enemy* e = spawn_enemy(64 + 11, 0, 330, 100, -1, -1, 0, 0, 0, 0, 0);
        ASSERT_NE(e, nullptr);
        update_enemy(*e, 0);
        ASSERT_EQ(e->state, enemy_live);
        e->phase = 3;
        e->airborne = 1;
        e->direction = 1;
        e->target_x = 2000;
        e->target_y = row.limit_in;
        int frames = 0;
        while (e->phase == 3 && e->state == enemy_live && frames < 100) {
            e->heading = 0;
            e->work_d4 = 2.0;
            update_enemy(*e, 0);
            ++frames;
        }
        ASSERT_EQ(e->state, enemy_live);
        ASSERT_LT(frames, 100) << "it never met the wall";
        EXPECT_EQ(e->phase, row.phase);
        EXPECT_DOUBLE_EQ(e->target_y, row.limit_out);
        if (row.phase == 1) {
            EXPECT_DOUBLE_EQ(e->heading, 768);
            EXPECT_DOUBLE_EQ(e->work_d4, 1.0);
        }
        e->state = enemy_free;
    }
}

// ---- the wall's own angle: areas 1 and 2, the first set's jet walkers ----

// How a row's member is kept until the contact.
enum class Held {
    free,     // flies on its own toward the robot
    rising,   // a jet walker rising (phase 1) up and to the left at 1.0
    flying,   // a jet walker flying to its chase point (phase 2) up and to the left at 3.0
    landing,  // a jet walker flying over to its landing column (phase 3) up and to the left at 3.0
};

struct AngleRow {
    const char* name;
    short stage;
    int spawn_id;
    double start_x;
    int wall_column;    // x 16 column .. 16 column + 15
    int wall_in;        // the wall's angle
    double heading_out;
    Held held;
    short phase_out;    // held rows: the phase the contact leaves
    double speed_out;   // held rows: the speed after the contact
};

// The jet walkers are held on 640 (up and to the left), where the heading
// mirrored off the side wall would be 2 x 768 - 640 = 896 (up and to the
// right); the wall's own angle is 768.
constexpr short jet_heading = 640;
// Rising, held at 1.0 below a rise limit far above: the speed moves toward
// the rise speed (kind 0 4.8, kinds 4 and 5 4.0) by a 64th of it, then the
// contact halves it and starts the flight to the chase point (phase 2).
constexpr double kind_0_rise_halved = (1.0 + 4.8 / 64) / 2;
constexpr double rise_halved = (1.0 + 4.0 / 64) / 2;
// Flying to the chase point, held at 3.0, above the phase's cap (kind 0 2.4,
// kind 4 2.1, kind 5 1.8): whatever it wants is below, so the speed falls by
// a 32nd of the cap; the contact halves it and advances the phase to 3.
constexpr double kind_0_fly_halved = (3.0 - 2.4 / 32) / 2;
constexpr double kind_4_fly_halved = (3.0 - 2.1 / 32) / 2;
constexpr double kind_5_fly_halved = (3.0 - 1.8 / 32) / 2;
// Flying to the landing column, held the same way, above that phase's cap
// (kind 0 2.8, kind 4 2.4, kind 5 2.1, the area-2 walker 2.4): the contact
// halves the speed and advances the phase by one, from 3 to the descent (4),
// not to 3 again.
constexpr double kind_0_landing_halved = (3.0 - 2.8 / 32) / 2;
constexpr double kind_4_landing_halved = (3.0 - 2.4 / 32) / 2;
constexpr double kind_5_landing_halved = (3.0 - 2.1 / 32) / 2;
constexpr double area_2_landing_halved = (3.0 - 2.4 / 32) / 2;

// area 1 and the first set on stage 1, area 2 on stage 5
const AngleRow angle_rows[] = {
    {"Area1Flyer", 1, 86, 330, 17, 768, 768, Held::free, 0, 0},
    {"Area2Flyer", 5, 86, 360, 19, 768, 768, Held::free, 0, 0},
    {"Area2JetWalker", 5, 64 + 26, 360, 19, 768, 768, Held::free, 0, 0},
    {"Standard1Kind0JetWalkerRising", 1, 64 + 0, 330, 17, 768, 768, Held::rising, 2, kind_0_rise_halved},
    {"Standard1Kind4JetWalkerRising", 1, 64 + 4, 330, 17, 768, 768, Held::rising, 2, rise_halved},
    {"Standard1Kind5JetWalkerRising", 1, 64 + 5, 330, 17, 768, 768, Held::rising, 2, rise_halved},
    {"Standard1Kind0JetWalkerFlying", 1, 64 + 0, 330, 17, 768, 768, Held::flying, 3, kind_0_fly_halved},
    {"Standard1Kind4JetWalkerFlying", 1, 64 + 4, 330, 17, 768, 768, Held::flying, 3, kind_4_fly_halved},
    {"Standard1Kind5JetWalkerFlying", 1, 64 + 5, 330, 17, 768, 768, Held::flying, 3, kind_5_fly_halved},
    {"Standard1Kind0JetWalkerLanding", 1, 64 + 0, 330, 17, 768, 768, Held::landing, 4, kind_0_landing_halved},
    {"Standard1Kind4JetWalkerLanding", 1, 64 + 4, 330, 17, 768, 768, Held::landing, 4, kind_4_landing_halved},
    {"Standard1Kind5JetWalkerLanding", 1, 64 + 5, 330, 17, 768, 768, Held::landing, 4, kind_5_landing_halved},
    {"Area2JetWalkerLanding", 5, 64 + 26, 360, 19, 768, 768, Held::landing, 4, area_2_landing_halved},
};

class WallAngleContact : public FlyerWallContact, public ::testing::WithParamInterface<AngleRow> {
protected:
    static void hold(Enemy& e, Held held)
    {
        if (held == Held::free) return;
        e.phase = held == Held::rising ? 1 : held == Held::flying ? 2 : 3;
        e.airborne = 1;
        e.heading = jet_heading;
        e.work_d4 = held == Held::rising ? 1.0 : 3.0;
        e.counter = 0;            // no landing flight begins
        e.target_x = 2000;        // its landing column, far off
        e.target_y = -1000;       // its rise limit, far above
    }
    // A rising walker and the area members write the integer copy at a
    // contact; a flying walker only advances its phase.
    static bool has_met_wall(const Enemy& e, Held held)
    {
        if (held == Held::flying) return e.phase != 2;
        if (held == Held::landing) return e.phase != 3;
        return e.heading_copy != -1;
    }
};

TEST_P(WallAngleContact, TakesTheWallsAngleAsItsHeading)
{
    const AngleRow& c = GetParam();
    wall_column(c.wall_column);
    stage_id = c.stage;
    Enemy* e = spawn_enemy(c.spawn_id, 0, c.start_x, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    update_enemy(*e, 0);
    ASSERT_EQ(e->state, enemy_live);
    e->heading_copy = -1;   // written only at a wall contact
    int frames = 0;
    do {
        hold(*e, c.held);
        update_enemy(*e, 0);
        ++frames;
    } while (!has_met_wall(*e, c.held) && e->state == enemy_live && frames < 400);
    ASSERT_TRUE(has_met_wall(*e, c.held)) << "it never met the wall";
    EXPECT_LT(e->x, c.start_x) << "it met the wall from the right";
    if (c.held != Held::flying && c.held != Held::landing) {
        EXPECT_EQ(e->heading_copy, c.wall_in);
    }
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
    if (c.held != Held::free) {
        EXPECT_EQ(e->phase, c.phase_out);
        EXPECT_DOUBLE_EQ(e->work_d4, c.speed_out);
    }
}

INSTANTIATE_TEST_SUITE_P(Members, WallAngleContact, ::testing::ValuesIn(angle_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
