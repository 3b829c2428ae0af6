// Every kind of the second set, as its first update sets it up: hit points,
// rough radius, cull margins, hit circles (and the end of the list), body
// box, start speed and airborne flag.
#include <gtest/gtest.h>

#include <string>

#include "support/enemy_body.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

// Rows put this value in an optional field to have it skipped; each optional field is compared
// against it before its assertion runs, so a kind whose real value was -999 could not be checked
// through this table.
constexpr int not_checked = -999;

// One row per kind, holding the values its first update should leave on the enemy; a row only
// differs from the setup code through these numbers.
struct BodyCase {
    const char* name;
    int spawn_id;
    short flags;
    short angle;
    bool on_floor;         // placed in the floor's cell, else in the air level with the robot
    int hp;
    double rough_radius;
    double margin;         // x and y alike
    int circle_count;
    // Only the first circle_count entries are compared; the rest are zero from aggregate
    // initialisation and never read.
    int circles[3][3];     // radius, x, y
    int box[3];            // half width, top, bottom
    double start_speed;    // work_d4; not_checked for the walkers and pods
    int airborne;          // not_checked: the walkers and pods
    int contact_damage;    // not_checked where no rule sets it
};

// WallHatch and SmallFry share the spawn id base + 12: spawn flags 9 and angle 512 make the small
// fry, spawned in the air rather than in the floor's cell. The small fry is the only row that
// checks contact damage.
const BodyCase body_cases[] = {
    {"Walker0", standard_id_base + 0, 0, 0, true, 380, 16, 48, 1, {{11, 0, 0}}, {6, 11, 16}, not_checked,
     not_checked, not_checked},
    {"Walker1", standard_id_base + 1, 0, 0, true, 540, 24, 56, 2, {{13, 0, -6}, {13, 0, 6}}, {9, 12, 24},
     not_checked, not_checked, not_checked},
    {"Walker2", standard_id_base + 2, 0, 0, true, 500, 24, 56, 2, {{13, 0, -6}, {13, 0, 6}}, {9, 12, 24},
     not_checked, not_checked, not_checked},
    {"SmallFlyer", standard_id_base + 7, 0, 0, false, 20, 12, 44, 1, {{7, 0, 0}}, {6, 6, 6}, 1.8, 1, not_checked},
    {"RammingFlyer", standard_id_base + 8, 0, 0, false, 160, 24, 56, 1, {{11, 0, 0}}, {8, 8, 8}, 1.6, 1,
     not_checked},
    {"Drone", drone_spawn_id, 0, 512, false, 16, 24, 24, 1, {{8, 0, 0}}, {7, 7, 7}, 0, 1, not_checked},
    {"FinnedFlyer", standard_id_base + 10, 0, 0, false, 399, 32, 64, 3, {{9, 0, 0}, {7, -22, -4}, {6, 24, 1}},
     {26, 10, 10}, 1.9, 1, not_checked},
    {"WallHatch", standard_id_base + 12, 0, 0, true, 160, 24, 48, 1, {{12, -8, 0}}, {16, 16, 16}, not_checked,
     not_checked, not_checked},
    {"SmallFry", standard_id_base + 12, 9, 512, false, 30, 12, 44, 1, {{6, 0, 0}}, {5, 5, 5}, 3.2, 1, -34},
    {"SprayFlyer", standard_id_base + 13, 0, 0, false, 90, 24, 56, 3, {{8, 0, 0}, {4, -13, 0}, {4, 13, 0}},
     {9, 7, 7}, 2.4, 1, not_checked},
    {"FanFlyer", standard_id_base + 16, 0, 0, false, 90, 24, 56, 3, {{8, 0, 0}, {4, -13, 0}, {4, 13, 0}},
     {9, 7, 7}, 2.4, 1, not_checked},
    {"RingFlyer", standard_id_base + 17, 0, 0, false, 440, 24, 56, 1, {{15, 0, 0}}, {13, 13, 13}, 1.5, 1,
     not_checked},
    {"HatchCarrier", standard_id_base + 18, 0, 0, false, 660, 32, 64, 2, {{22, 0, -6}, {5, 0, 17}}, {20, 20, 20},
     1.9, 1, not_checked},
    {"TurretCarrier", standard_id_base + 19, 0, 0, false, 400, 32, 64, 1, {{14, 0, 0}}, {13, 13, 13}, 1.9, 1,
     not_checked},
};

class SecondSetBodies : public SecondSetFlyerWorld, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(SecondSetBodies, SetsUpItsBodyOnItsFirstUpdate)
{
    const BodyCase& c = GetParam();
    // Floor kinds go to the centre of the hatch cell (column x 16 + 8) and are given that cell;
    // air kinds go to spawn_x level with the robot's aim point, with cell -1, -1.
    Enemy& e = c.on_floor ? *spawn_enemy(c.spawn_id, c.angle, hatch_column * 16 + 8, hatch_row * 16 + 8,
                                         hatch_column, hatch_row, c.flags, 0, 0, 0, 0)
                          : *spawn_enemy(c.spawn_id, c.angle, spawn_x, player_target_y(), -1, -1, c.flags, 0, 0, 0,
                                         0);
    // A single update runs the kind's setup; the enemy must be live before its fields mean
    // anything.
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_DOUBLE_EQ(e.rough_radius, c.rough_radius);
    EXPECT_DOUBLE_EQ(e.margin_x, c.margin);
    EXPECT_DOUBLE_EQ(e.margin_y, c.margin);
    for (int i = 0; i < c.circle_count; ++i) {
        EXPECT_EQ(e.hit_radius[static_cast<size_t>(i)], c.circles[i][0]) << "circle " << i;
        EXPECT_EQ(e.hit_x[i], c.circles[i][1]) << "circle " << i;
        EXPECT_EQ(e.hit_y[i], c.circles[i][2]) << "circle " << i;
    }
    // The hit circle list ends at the first negative radius, so the entry just past circle_count
    // must be below 0. For example, Walker1 has a count of 2: entries 0 and 1 are compared, and
    // entry 2 must be negative, which proves there is no third circle.
    EXPECT_LT(e.hit_radius[static_cast<size_t>(c.circle_count)], 0) << "the list ends";
    EXPECT_EQ(e.box_half_width, c.box[0]);
    EXPECT_EQ(e.box_top, c.box[1]);
    EXPECT_EQ(e.box_bottom, c.box[2]);
    // start_speed is a double compared against the int sentinel; -999 converts exactly, so the
    // comparison is exact.
    if (c.start_speed != not_checked) {
        EXPECT_DOUBLE_EQ(e.work_d4, c.start_speed);
    }
    if (c.airborne != not_checked) {
        EXPECT_EQ(e.airborne, c.airborne);
    }
    if (c.contact_damage != not_checked) {
        EXPECT_EQ(e.contact_damage, c.contact_damage);
    }
}

// The row name, not the spawn id, names each instance, because two rows share an id; gtest needs
// the names to be unique.
INSTANTIATE_TEST_SUITE_P(Table, SecondSetBodies, ::testing::ValuesIn(body_cases),
                         [](const ::testing::TestParamInfo<BodyCase>& i) { return std::string(i.param.name); });

// The small fry heads along its spawn angle and keeps angle 0; it counts as
// placed, is awake and leaves once off screen.
TEST_F(SecondSetFlyerWorld, SmallFryTakesItsSpawnAngleAsItsHeading)
{
    // Flags 9 make this a small fry; angle 300 is odd on purpose, so that the heading can be told
    // apart from the body's angle of 0.
    Enemy& e = *spawn_enemy(standard_id_base + 12, 300, spawn_x, player_target_y(), -1, -1, 9, 0, 0, 0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.heading, 300);
    EXPECT_EQ(e.angle, 0);
    EXPECT_EQ(e.frame, 9);
    EXPECT_EQ(e.spawn_value, 0);
    EXPECT_EQ(e.spawn_flag, 1);
    EXPECT_EQ(e.awake, 1);
    EXPECT_EQ(e.leave_off_screen, 1);
}

}  // namespace

namespace {

using enemy_body::PartSpec;

// The finned flyer's four pieces: the body, then a chain of three out along
// it; the walkers' two three-piece limbs (the middle one 12 down) and weapon.
const PartSpec finned_parts[] = {
    {1, 0, 10, 0, 0, 0, 0, 0, 0}, {1, 3, 10, 8, 0, 0, 0, 0, 1},
    {1, 2, 10, 8, 1, 0, 1, 3, 2}, {1, 1, 10, 8, 1, 0, 1, 2, 3},
};
// In every spec table, the first field is 1 or 2. The number of specs starting with 1 matches the
// row's list_1 in parts_cases, and the number starting with 2 matches list_2. For example, the
// walker has four 1s and three 2s. The third field equals the kind of the row using it (the drone
// being kind 9).
const PartSpec walker_parts[] = {
    {1, 0, 1, 0, 0, 256, 0, 0, 0},  {1, 2, 1, 0, 0, 256, 1, 0, 3}, {1, 1, 1, 0, 12, 256, 1, 2, 2},
    {1, 3, 1, 0, 0, 0, 0, 0, 4},    {2, 0, 1, 0, 0, 768, 0, 0, 0}, {2, 2, 1, 0, 0, 768, 2, 0, 3},
    {2, 1, 1, 0, 12, 768, 2, 2, 2},
};
const PartSpec ramming_parts[] = {{1, 0, 8, 0, 0, 0, 0, 0, 0}};
const PartSpec drone_parts[] = {{1, 0, 9, 0, 0, 0, 0, 0, 0}};
const PartSpec hatch_carrier_parts[] = {{2, 0, 18, 0, 0, 0, 0, 0, 0}};
const PartSpec turret_carrier_parts[] = {{2, 0, 19, 0, 0, 0, 0, 0, 0}};

// count is the total number of specs handed to the checker; list_1 and list_2 are the sizes of the
// two part lists it expects.
struct PartsCase {
    const char* name;
    int spawn_id;
    short angle;
    bool on_floor;
    const PartSpec* parts;
    int count, list_1, list_2;
};

const PartsCase parts_cases[] = {
    {"FinnedFlyer", standard_id_base + 10, 0, false, finned_parts, 4, 4, 0},
    {"Walker1", standard_id_base + 1, 0, true, walker_parts, 7, 4, 3},
    {"RammingFlyer", standard_id_base + 8, 0, false, ramming_parts, 1, 1, 0},
    {"Drone", drone_spawn_id, 512, false, drone_parts, 1, 1, 0},
    {"HatchCarrier", standard_id_base + 18, 0, false, hatch_carrier_parts, 1, 0, 1},
    {"TurretCarrier", standard_id_base + 19, 0, false, turret_carrier_parts, 1, 0, 1},
};

class SecondSetParts : public SecondSetFlyerWorld, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(SecondSetParts, MakesItsPartsAsItsRulesNameThem)
{
    const PartsCase& c = GetParam();
    // No update runs between the spawn and the parts check in this test.
    Enemy& e = c.on_floor ? *spawn_enemy(c.spawn_id, c.angle, hatch_column * 16 + 8, hatch_row * 16 + 8,
                                         hatch_column, hatch_row, 0, 0, 0, 0, 0)
                          : *spawn_enemy(c.spawn_id, c.angle, spawn_x, player_target_y(), -1, -1, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, c.parts, c.count, c.list_1, c.list_2);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetParts, ::testing::ValuesIn(parts_cases),
                         [](const ::testing::TestParamInfo<PartsCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The walker's back leg (list 1) is made dim, 192; its weapon and its front
// leg (list 2) keep full brightness.
TEST_F(SecondSetFlyerWorld, WalkerMakesItsBackLegDim)
{
    // Kinds 0-2 are the three walkers of body_cases, each placed in the hatch cell like the floor
    // rows.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        Enemy& e = *spawn_enemy(standard_id_base + kind, 0, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                hatch_row, 0, 0, 0, 0, 0);
        run_enemy_kind(e);
        // Indices 0-2 of each list are a limb's three pieces; list 1 also holds the weapon at
        // index 3, which is why Walker1 expects four entries on list 1 and three on list 2.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(enemy_body::listed(e, 1, i).brightness, 192) << "back " << i;
            EXPECT_EQ(enemy_body::listed(e, 2, i).brightness, 255) << "front " << i;
        }
        EXPECT_EQ(enemy_body::listed(e, 1, 3).brightness, 255) << "weapon";
        remove_enemy(e);
    }
}

}  // namespace
