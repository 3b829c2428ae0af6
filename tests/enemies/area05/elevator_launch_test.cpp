// Where an elevator is launched from and where its cargo stands on it: a
// rising one (kind 24) starts 2h + e below the view's bottom (224), a
// sinking one (kind 25) e above its top, e being 16 for the wide variant
// (spawn flags 1 and up) and 8 for the small one; the cargo stands h above
// the platform's centre: 40 for cargo kinds 2, 3 and 23, 48 for kind 11,
// 28 for the rest.
#include <gtest/gtest.h>

#include <string>

#include "area5_world.h"

namespace {

constexpr int column = 14, row = 6;

struct LaunchCase {
    const char* name;
    int id;
    short flags;
    short right;    // map parameter right of its cell: (value / 10) % 100 the cargo kind
    int cargo_kind;
    double y;       // the platform's launch y
    double height;  // the cargo's height over it
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

const LaunchCase launch_cases[] = {
    {"RisingSmallPlain", 64 + 24, 0, 0, 1, 224 + 2 * 28 + 8, 28},
    {"RisingWidePlain", 64 + 24, 1, 0, 1, 224 + 2 * 28 + 16, 28},
    {"RisingSmallKind3", 64 + 24, 0, 30, 3, 224 + 2 * 40 + 8, 40},
    {"RisingSmallKind23", 64 + 24, 0, 230, 23, 224 + 2 * 40 + 8, 40},
    {"RisingSmallKind11", 64 + 24, 0, 110, 11, 224 + 2 * 48 + 8, 48},
    {"RisingSmallKind4", 64 + 24, 0, 40, 4, 224 + 2 * 28 + 8, 28},
    {"SinkingWide", 64 + 25, 1, 0, 1, -16, 28},
    {"SinkingSmallKind23", 64 + 25, 0, 230, 23, -8, 40},
};

class ElevatorLaunch : public Area5World, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(ElevatorLaunch, StartsBeyondTheViewWithItsCargoOnTop)
{
    const LaunchCase& c = GetParam();
    map_spawn_param[row][column + 1] = c.right;
    Enemy& e = *spawn_enemy(c.id, 0, column * 16 + 8, row * 16 + 8, column, row, c.flags, 0, 0, 0, 0);
    update_enemy(e, 1);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.work_i0, c.cargo_kind);
    update_enemy(e, 1);
    EXPECT_DOUBLE_EQ(e.y, c.y);
    const Enemy& cargo = enemy_table[e.spawn_value];
    EXPECT_EQ(cargo.kind, c.cargo_kind);
    EXPECT_DOUBLE_EQ(cargo.y, c.y - c.height);
}

INSTANTIATE_TEST_SUITE_P(Area5, ElevatorLaunch, ::testing::ValuesIn(launch_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
