// Area 5's lift platforms: the elevators (kinds 24 and 25) with the cargo
// their neighbour cells choose, the small pod platforms (kinds 28 and 29),
// the terrain lock while the cargo lives, the return and the squeeze test.
#include <gtest/gtest.h>

#include "core/stage/stage_state.h"
#include "enemies/enemy_members.h"
#include "area5_world.h"

namespace {

constexpr int column = 14, row = 6;          // the platform stops at (232, 104)
constexpr int rising_elevator = 64 + 24, sinking_elevator = 64 + 25;
constexpr int rising_pods = 64 + 28, sinking_pods = 64 + 29;

Enemy& spawn_platform(int id, short flags)
{
    return *spawn_enemy(id, 0, column * 16 + 8, row * 16 + 8, column, row, flags, 0, 0, 0, 0);
}

// A solid enemy moves only in the frame's late pass.
constexpr int late_pass = 1;

Enemy& cargo_of(const Enemy& platform) { return enemy_table[platform.spawn_value]; }

// ---------------------------------------------------------------- cargo

struct CargoCase {
    const char* name;
    short right, above_right;   // map_spawn_param of the cells (column + 1, row) and (column + 1, row - 1)
    int kind, id;
    double height;              // above the platform's centre
};

class ElevatorCargo : public Area5World, public ::testing::WithParamInterface<CargoCase> {};

// The sinking elevator is launched 8 above the view (small) with its cargo
// standing h above it.
TEST_P(ElevatorCargo, NeighbourCellsChooseTheCargo)
{
    const CargoCase& c = GetParam();
    map_spawn_param[row][column + 1] = c.right;
    map_spawn_param[row - 1][column + 1] = c.above_right;
    Enemy& e = spawn_platform(sinking_elevator, 0);
    update_enemy(e, late_pass);
    EXPECT_EQ(e.work_i0, c.kind);
    update_enemy(e, late_pass);
    EXPECT_EQ(e.phase, 1);
    EXPECT_DOUBLE_EQ(e.y, -8);
    const Enemy& cargo = cargo_of(e);
    EXPECT_EQ(cargo.kind, c.kind);
    EXPECT_EQ(cargo.state, enemy_spawned);
    EXPECT_GE(cargo.slot, 160);
    EXPECT_LT(cargo.slot, 480);
    EXPECT_DOUBLE_EQ(cargo.x, 232);
    EXPECT_DOUBLE_EQ(cargo.y, -8 - c.height);
    EXPECT_EQ(cargo.riding_enemy, e.slot);
    EXPECT_EQ(cargo.parent, &e);
    EXPECT_EQ(cargo.spawn_flag, 1);
    EXPECT_EQ(cargo.cell_column, -1);   // no map cell of its own
    EXPECT_EQ(cargo.cell_row, -1);
}

const CargoCase cargo_cases[] = {
    {"NothingBesideIt", 0, 0, 1, 65, 28},
    {"ThreeRightTwoAboveRight", 30, 20, 5, 69, 28},
    {"BelowTenIsNone", 9, 9, 1, 65, 28},
    {"TallCargo", 10, 10, 2, 66, 40},
    {"TallestCargo", 110, 0, 11, 75, 48},
};

INSTANTIATE_TEST_SUITE_P(Area5, ElevatorCargo, ::testing::ValuesIn(cargo_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- size

struct SizeCase {
    const char* name;
    int id;
    short flags, left;          // spawn flags; map_spawn_param of (column - 1, row)
    short variant;
    int hp, score;              // score: max(2, trunc(sqrt(hp)) x 4) x 2 x 10
    short circle, circle_x, box, box_height;
    double stop_y, start_y;
};

class ElevatorSize : public Area5World, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ElevatorSize, VariantFromTheLeftCellOrTheSpawnFlags)
{
    const SizeCase& c = GetParam();
    map_spawn_param[row][column - 1] = c.left;
    Enemy& e = spawn_platform(c.id, c.flags);
    update_enemy(e, late_pass);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.work_i1, c.variant);
    EXPECT_EQ(e.frame, c.variant);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.collision_class, 3);
    EXPECT_EQ(e.solid, 2);
    EXPECT_EQ(solid_enemy_list[e.solid_index], e.slot);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], c.circle);
        EXPECT_EQ(e.hit_x[i], (i - 1) * c.circle_x);
    }
    EXPECT_EQ(e.box_half_width, c.box);
    EXPECT_EQ(e.box_top, c.box_height);
    EXPECT_EQ(e.box_bottom, c.box_height);
    EXPECT_DOUBLE_EQ(e.work_d1, c.stop_y);
    EXPECT_DOUBLE_EQ(e.y, c.start_y);
    EXPECT_DOUBLE_EQ(e.target_y, c.start_y);
    // the rest of the set-up, alike for both sizes but the rough radius
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e.hit_y[i], 0);
    EXPECT_LT(e.hit_radius[3], 0);
    EXPECT_DOUBLE_EQ(e.rough_radius, c.variant == 0 ? 24 : 40);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_DOUBLE_EQ(e.margin_x, -1);
    EXPECT_DOUBLE_EQ(e.margin_y, -1);
    EXPECT_DOUBLE_EQ(e.work_d0, e.x);
    EXPECT_DOUBLE_EQ(e.target_x, e.x);
}

const SizeCase size_cases[] = {
    {"SmallRising", rising_elevator, 0, 0, 0, 1000, 2480, 6, 16, 24, 8, 104, 448},
    {"SmallSinking", sinking_elevator, 0, 0, 0, 1000, 2480, 6, 16, 24, 8, 104, -224},
    {"LargeByLeftCell", rising_elevator, 0, 10, 1, 1500, 3040, 14, 24, 40, 16, 112, 448},
    {"LargeBySpawnFlags", sinking_elevator, 2, 0, 2, 1500, 3040, 14, 24, 40, 16, 112, -224},
    {"LeftCellOverridesFlags", rising_elevator, 2, 10, 1, 1500, 3040, 14, 24, 40, 16, 112, 448},
};

INSTANTIATE_TEST_SUITE_P(Area5, ElevatorSize, ::testing::ValuesIn(size_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- lock

struct LockCase {
    const char* name;
    int id;
    short left, right;          // map_spawn_param of (column - 1, row) and (column + 1, row)
    bool wide;                  // variant exactly 1 of an elevator: columns 12-16, rows 6 and 7
};

class PlatformLock : public Area5World, public ::testing::WithParamInterface<LockCase> {};

bool is_locked(int c, int r)
{
    return tile_collision[r][c] == 511 && tile_durability[r][c] == 100000 && tile_hp[r][c] == 100000;
}
bool is_open(int c, int r) { return tile_collision[r][c] == 0 && tile_durability[r][c] == 0 && tile_hp[r][c] == 0; }

TEST_P(PlatformLock, TilesUnderItAreSolidWhileTheCargoLives)
{
    const LockCase& c = GetParam();
    // a pit under it: a cargo carried up through the floor would be crushed
    for (int col = column - 4; col <= column + 4; ++col) tile_collision[floor_row][col] = 0;
    map_spawn_param[row][column - 1] = c.left;
    map_spawn_param[row][column + 1] = c.right;
    Enemy& e = spawn_platform(c.id, 0);
    for (int i = 0; i < 600 && e.phase != 2; ++i) run_world(1);
    ASSERT_EQ(e.phase, 2);
    EXPECT_EQ(e.solid, 1);
    EXPECT_DOUBLE_EQ(e.vy, 0);
    EXPECT_DOUBLE_EQ(e.y, e.work_d1);
    for (int col = column - 2; col <= column + 2; ++col) {
        bool edge = col == column - 2 || col == column + 2;
        EXPECT_EQ(is_locked(col, row), !edge || c.wide) << col;
        EXPECT_EQ(is_locked(col, row + 1), c.wide) << col;
    }
    Enemy& cargo = cargo_of(e);
    ASSERT_EQ(cargo.state, enemy_live);
    damage_enemy(cargo, cargo.hp);
    run_world(1);
    EXPECT_EQ(e.phase, 3);
    EXPECT_EQ(e.solid, 2);
    for (int col = column - 2; col <= column + 2; ++col) {
        EXPECT_TRUE(is_open(col, row)) << col;
        EXPECT_TRUE(is_open(col, row + 1)) << col;
    }
    // it leaves the view and waits, unharmed
    for (int i = 0; i < 600 && e.state == enemy_live; ++i) run_world(1);
    run_world(1);
    EXPECT_EQ(e.state, 5);
    EXPECT_EQ(e.frame, -1);
}

const LockCase lock_cases[] = {
    {"SmallElevator", sinking_elevator, 0, 0, false},
    {"LargeElevatorVariantOne", sinking_elevator, 10, 0, true},
    {"LargeElevatorVariantTwo", sinking_elevator, 20, 0, false},
    {"RisingElevator", rising_elevator, 0, 0, false},
    // a pod of spawn flags 1 on a small platform: still three cells
    {"PodPlatformOfFlagsOne", sinking_pods, 0, 10, false},
};

INSTANTIATE_TEST_SUITE_P(Area5, PlatformLock, ::testing::ValuesIn(lock_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- return

struct ReturnCase {
    const char* name;
    short left;
    int wait;   // D x 3 / 5 with D = 600 at NORMAL, doubled for variant 1
};

class ElevatorReturn : public Area5World, public ::testing::WithParamInterface<ReturnCase> {};

// Shot down while locked: its cells open at once; it waits for its cargo to
// be gone, then for the wait, and comes back whole with a new cargo.
TEST_P(ElevatorReturn, ShotDownItComesBackAfterItsCargoAndTheWait)
{
    const ReturnCase& c = GetParam();
    map_spawn_param[row][column - 1] = c.left;
    Enemy& e = spawn_platform(sinking_elevator, 0);
    for (int i = 0; i < 600 && e.phase != 2; ++i) run_world(1);
    ASSERT_EQ(e.phase, 2);
    Enemy& cargo = cargo_of(e);
    damage_enemy(e, e.hp);
    run_world(1);
    EXPECT_EQ(e.state, 5);
    EXPECT_TRUE(is_open(column, row));
    run_world(1000);
    EXPECT_EQ(e.state, 5);
    ASSERT_EQ(cargo.state, enemy_live);
    damage_enemy(cargo, cargo.hp);
    int back = -1;
    for (int k = 1; k <= 1000 && back < 0; ++k) {
        update_enemy(e, late_pass);
        if (e.state == enemy_live) back = k;
    }
    EXPECT_EQ(back, c.wait);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.hp, e.hp_max);
    EXPECT_DOUBLE_EQ(e.y, -224);
    EXPECT_EQ(e.frame, e.work_i1);
    update_enemy(e, late_pass);
    EXPECT_EQ(e.phase, 1);
    EXPECT_EQ(cargo_of(e).state, enemy_spawned);
    EXPECT_EQ(cargo_of(e).parent, &e);
}

const ReturnCase return_cases[] = {{"Small", 0, 360}, {"LargeVariantOne", 10, 720}, {"LargeVariantTwo", 20, 360}};

INSTANTIATE_TEST_SUITE_P(Area5, ElevatorReturn, ::testing::ValuesIn(return_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Area5World, PlatformShotDownAfterTheBossIsGoneIsFreedAndOpensItsCells)
{
    Enemy& e = spawn_platform(sinking_elevator, 0);
    for (int i = 0; i < 600 && e.phase != 2; ++i) run_world(1);
    ASSERT_TRUE(is_locked(column, row));
    stage_clear_state = 1;
    e.state = enemy_dying;
    update_enemy(e, late_pass);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_TRUE(is_open(column, row));
    stage_clear_state = 0;
}

// ---------------------------------------------------------------- pod platforms

struct PodCase {
    const char* name;
    int id;
    short right;               // map_spawn_param of (column + 1, row)
    int cargo_kind;
    short cargo_flags;
    double platform_y, cargo_y;
    short cargo_angle;
};

class PodPlatform : public Area5World, public ::testing::WithParamInterface<PodCase> {};

TEST_P(PodPlatform, CarriesAWallPodOrAFlyerMother)
{
    const PodCase& c = GetParam();
    map_spawn_param[row][column + 1] = c.right;
    Enemy& e = spawn_platform(c.id, 3);
    update_enemy(e, late_pass);
    EXPECT_EQ(e.hp, 1000);
    EXPECT_EQ(e.box_half_width, 24);
    EXPECT_DOUBLE_EQ(e.work_d1, 104);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.work_i0, c.cargo_kind);
    EXPECT_EQ(e.work_i1, c.cargo_flags);
    update_enemy(e, late_pass);
    EXPECT_DOUBLE_EQ(e.y, c.platform_y);
    const Enemy& cargo = cargo_of(e);
    EXPECT_EQ(cargo.kind, c.cargo_kind);
    EXPECT_EQ(cargo.frame, c.cargo_flags);   // the spawn flags until its first frame
    EXPECT_EQ(cargo.angle, c.cargo_angle);
    EXPECT_DOUBLE_EQ(cargo.y, c.cargo_y);
    EXPECT_EQ(cargo.spawn_flag, 0);
    EXPECT_EQ(cargo.cell_column, -1);   // no map cell of its own
    EXPECT_EQ(cargo.cell_row, -1);
    EXPECT_EQ(cargo.riding_enemy, e.slot);
    EXPECT_EQ(cargo.parent, &e);
    bool upper_band = cargo.slot >= 480;
    EXPECT_EQ(upper_band, c.cargo_kind == 12);
}

const PodCase pod_cases[] = {
    {"RisingSmallPod", rising_pods, 0, 6, 0, 264, 248, 768},
    {"RisingLargePod", rising_pods, 20, 6, 2, 264, 248, 768},
    {"SinkingPod", sinking_pods, 10, 6, 1, -40, -24, 256},
    {"SinkingMother", sinking_pods, 30, 12, 0, -40, -24, 256},
};

INSTANTIATE_TEST_SUITE_P(Area5, PodPlatform, ::testing::ValuesIn(pod_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- squeeze

struct SqueezeCase {
    const char* name;
    double dx, dy;              // the robot's point from the platform's centre
    uint8_t contact;
    uint8_t breaks;
};

class Squeeze : public Area5World, public ::testing::WithParamInterface<SqueezeCase> {};

// Box 24 wide and 8 up and down, robot box 8 wide, 3 up, 15 down: it breaks
// for |dx| <= 32 and -23 <= dy <= 11, with the robot pressed this frame.
TEST_P(Squeeze, ARobotPressedIntoThePlatformBreaksIt)
{
    const SqueezeCase& c = GetParam();
    Enemy& e = spawn_platform(sinking_elevator, 0);
    update_enemy(e, late_pass);
    e.y = 104;
    player.player_x = e.x + c.dx;
    player.player_y = e.y + c.dy;
    player.body_contact = c.contact;
    EXPECT_EQ(check_player_breaks_enemy(e), c.breaks);
    EXPECT_EQ(e.state, c.breaks ? enemy_dying : enemy_live);
}

const SqueezeCase squeeze_cases[] = {
    {"Centre", 0, 0, 1, 1},          {"RightEdge", 32, 0, 1, 1},   {"PastRight", 33, 0, 1, 0},
    {"LeftEdge", -32, 0, 1, 1},      {"AboveEdge", 0, -23, 1, 1},  {"PastAbove", 0, -24, 1, 0},
    {"BelowEdge", 0, 11, 1, 1},      {"PastBelow", 0, 12, 1, 0},   {"NotPressed", 0, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Area5, Squeeze, ::testing::ValuesIn(squeeze_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// In play: the squeeze ends the platform's frame, which then breaks.
TEST_F(Area5World, SqueezedPlatformBreaksOnItsNextFrame)
{
    Enemy& e = spawn_platform(sinking_elevator, 0);
    for (int i = 0; i < 600 && e.phase != 2; ++i) run_world(1);
    ASSERT_EQ(e.phase, 2);
    player.player_x = e.x;
    player.player_y = e.y - 20;
    player.body_contact = 1;
    double y = e.y;
    update_enemy(e, late_pass);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_DOUBLE_EQ(e.y, y);
    player.body_contact = 0;
    update_enemy(e, late_pass);
    EXPECT_EQ(e.state, 5);
    EXPECT_TRUE(is_open(column, row));
}

}  // namespace

namespace {

// Whatever angle they are spawned with, the platforms set up level.
TEST_F(Area5World, PlatformsSetUpLevelWhateverTheirSpawnAngle)
{
    const int ids[] = {rising_elevator, sinking_elevator, 64 + 28, 64 + 29};
    for (int id : ids) {
        SCOPED_TRACE(id);
        Enemy& e = *spawn_enemy(id, 100, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
        ASSERT_EQ(e.angle, 100);
        update_enemy(e, late_pass);
        ASSERT_EQ(e.state, enemy_live);
        EXPECT_EQ(e.angle, 0);
        remove_enemy(e);
    }
}

}  // namespace
