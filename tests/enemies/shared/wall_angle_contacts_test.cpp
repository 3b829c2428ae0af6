// What the members that fly with the circle move do on meeting a wall.
//
// The members of both standard sprite sets take the heading the move hands
// back, mirrored off the wall (2 x the wall's angle - the heading, brought
// into 0-1023; a side wall's angle is 768, a floor's or ceiling's 0), as
// their new heading and integer copy. Each is held on a known heading by
// keeping it in its slowed frames after a wall (it does not steer then), and
// flies into a wall filling one column (every row) or one row (every column).
//
// The flyers of areas 1 and 2 and the area-2 jet walker take the wall's own
// angle instead (a side wall met from the right: 768, straight up the wall).
// Each flies from its start toward the robot (x 224) beyond a wall filling
// one column, every row.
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
};

// A side wall at column 17 (x 272-287) met flying left-and-a-little-down
// (480): 2 x 768 - 480 = 1056, 32 once a turn is taken off: right and a
// little down. A floor at row 9 (y 144-159) met flying down-and-a-little-left
// (300): 0 - 300 = -300, 724 once a turn is added: up and a little left.
constexpr short side_in = 480, side_out = 32;
constexpr short floor_in = 300, floor_out = 724;

// the first set on stage 1, the second on stage 9
const MirrorRow mirror_rows[] = {
    {"Standard1Kind7DroneSide", 1, 64 + 7, Wall::side, side_in, side_out},
    {"Standard1Kind7DroneFloor", 1, 64 + 7, Wall::floor, floor_in, floor_out},
    {"Standard1Kind8FlyerSide", 1, 64 + 8, Wall::side, side_in, side_out},
    {"Standard1Kind8FlyerFloor", 1, 64 + 8, Wall::floor, floor_in, floor_out},
    {"Standard1Kind13GunDroneSide", 1, 64 + 13, Wall::side, side_in, side_out},
    {"Standard1Kind13GunDroneFloor", 1, 64 + 13, Wall::floor, floor_in, floor_out},
    {"Standard1Kind16GunDroneSide", 1, 64 + 16, Wall::side, side_in, side_out},
    {"Standard1Kind16GunDroneFloor", 1, 64 + 16, Wall::floor, floor_in, floor_out},
    {"Standard1Kind17GunDroneSide", 1, 64 + 17, Wall::side, side_in, side_out},
    {"Standard1Kind17GunDroneFloor", 1, 64 + 17, Wall::floor, floor_in, floor_out},
    {"Standard1Kind18GunDroneSide", 1, 64 + 18, Wall::side, side_in, side_out},
    {"Standard1Kind18GunDroneFloor", 1, 64 + 18, Wall::floor, floor_in, floor_out},
    {"Standard1Kind19BomberSide", 1, 64 + 19, Wall::side, side_in, side_out},
    {"Standard1Kind19BomberFloor", 1, 64 + 19, Wall::floor, floor_in, floor_out},
    // the tutorial's target drone: kind 22 as its director spawns it (150,
    // the band from slot 480) on a tutorial stage, run as the first set's
    // gun drone
    {"TutorialKind22TargetDroneSide", 201, 128 + 22, Wall::side, side_in, side_out},
    {"TutorialKind22TargetDroneFloor", 201, 128 + 22, Wall::floor, floor_in, floor_out},
    {"Standard2Kind7SmallFlyerSide", 9, 64 + 7, Wall::side, side_in, side_out},
    {"Standard2Kind7SmallFlyerFloor", 9, 64 + 7, Wall::floor, floor_in, floor_out},
    {"Standard2Kind8RammingFlyerSide", 9, 64 + 8, Wall::side, side_in, side_out},
    {"Standard2Kind8RammingFlyerFloor", 9, 64 + 8, Wall::floor, floor_in, floor_out},
    {"Standard2Kind10FinnedFlyerSide", 9, 64 + 10, Wall::side, side_in, side_out},
    {"Standard2Kind10FinnedFlyerFloor", 9, 64 + 10, Wall::floor, floor_in, floor_out},
    {"Standard2Kind13VolleyFlyerSide", 9, 64 + 13, Wall::side, side_in, side_out},
    {"Standard2Kind13VolleyFlyerFloor", 9, 64 + 13, Wall::floor, floor_in, floor_out},
    {"Standard2Kind16CruiserSide", 9, 64 + 16, Wall::side, side_in, side_out},
    {"Standard2Kind16CruiserFloor", 9, 64 + 16, Wall::floor, floor_in, floor_out},
    {"Standard2Kind17RingFlyerSide", 9, 64 + 17, Wall::side, side_in, side_out},
    {"Standard2Kind17RingFlyerFloor", 9, 64 + 17, Wall::floor, floor_in, floor_out},
    {"Standard2Kind18HatchCarrierSide", 9, 64 + 18, Wall::side, side_in, side_out},
    {"Standard2Kind18HatchCarrierFloor", 9, 64 + 18, Wall::floor, floor_in, floor_out},
    {"Standard2Kind19CruiserSide", 9, 64 + 19, Wall::side, side_in, side_out},
    {"Standard2Kind19CruiserFloor", 9, 64 + 19, Wall::floor, floor_in, floor_out},
};

class MirroredHeadingContact : public FlyerWallContact, public ::testing::WithParamInterface<MirrorRow> {};

TEST_P(MirroredHeadingContact, TakesItsHeadingMirroredOffTheWall)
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
        e->phase = 60;
        e->heading = c.heading_in;
        update_enemy(*e, 0);
        ++frames;
    }
    ASSERT_NE(e->heading_copy, -1) << "it never met the wall";
    if (side) {
        EXPECT_LT(e->x, start_x) << "it met the side wall from the right";
    } else {
        EXPECT_GT(e->y, 100) << "it met the floor from above";
    }
    EXPECT_EQ(e->heading_copy, c.heading_out);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
}

INSTANTIATE_TEST_SUITE_P(StandardMembers, MirroredHeadingContact, ::testing::ValuesIn(mirror_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The second set's drone (kind 9) launched from its carrier keeps the
// launch heading until it has braked to a stop; a wall met on the way turns
// it to the heading mirrored off the wall. It keeps no integer copy.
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
        int frames = 0;
        do {
            // still launched: 2 px a frame along the launch heading
            e->heading = c.heading_in;
            e->work_d1 = 2.0;
            e->work_d4 = 2.0;
            e->work_d0 = 0.1;
            update_enemy(*e, 0);
            ++frames;
        } while (e->heading == c.heading_in && e->state == enemy_live && frames < 100);
        ASSERT_EQ(e->state, enemy_live);
        ASSERT_LT(frames, 100) << "it never met the wall";
        EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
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

// ---- areas 1 and 2: the wall's own angle ----

struct AngleRow {
    const char* name;
    short stage;
    int spawn_id;
    double start_x;
    int wall_column;    // x 16 column .. 16 column + 15
    int wall_in;        // the wall's angle
    double heading_out;
};

// area 1 on stage 1, area 2 on stage 5
const AngleRow angle_rows[] = {
    {"Area1Flyer", 1, 86, 330, 17, 768, 768},
    {"Area2Flyer", 5, 86, 360, 19, 768, 768},
    {"Area2JetWalker", 5, 64 + 26, 360, 19, 768, 768},
};

class WallAngleContact : public FlyerWallContact, public ::testing::WithParamInterface<AngleRow> {};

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
    while (e->heading_copy == -1 && e->state == enemy_live && frames < 400) {
        update_enemy(*e, 0);
        ++frames;
    }
    ASSERT_NE(e->heading_copy, -1) << "it never met the wall";
    EXPECT_LT(e->x, c.start_x) << "it met the wall from the right";
    EXPECT_EQ(e->heading_copy, c.wall_in);
    EXPECT_DOUBLE_EQ(e->heading, c.heading_out);
}

INSTANTIATE_TEST_SUITE_P(Members, WallAngleContact, ::testing::ValuesIn(angle_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
