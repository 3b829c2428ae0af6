// The parts the area-1 flyer and armed walker make at their set-up, as their
// tables name them.
#include <gtest/gtest.h>

#include <string>

#include "support/area_world.h"
#include "support/enemy_body.h"

namespace {

using enemy_body::PartSpec;

// Third-field value shared by one row in each of the flyer and walker tables; the other rows there
// carry 22 or 23 instead.
constexpr int jet = 14;

// The last row has a tenth field that the other rows leave out.
const PartSpec flyer_parts[] = {
    {1, 0, jet, 9, -18, 128, 0, 0, -40}, {1, 1, 22, -1, -22, 0, 0, 0, 4},
    {2, 0, 22, 0, 0, 0, 0, 0, 0},        {2, 1, 22, 0, 15, 0, 2, 0, 1},
    {2, 3, 22, 0, 19, 0, 2, 1, 2},       {2, 2, jet, -2, 9, 0, 2, 3, -10040},
    {2, 4, 22, 0, -22, 0, 0, 0, 5, 1},   // given list index 1
};
const PartSpec walker_parts[] = {
    {1, 0, 23, 0, 8, 256, 0, 0, 0},  {1, 2, 23, 0, 0, 256, 1, 0, 3}, {1, 1, 23, 0, 32, 256, 1, 2, 2},
    {1, 3, jet, 8, -8, 192, 0, 0, 50}, {2, 0, 23, 0, 8, 768, 0, 0, 0}, {2, 2, 23, 0, 0, 768, 2, 0, 3},
    {2, 1, 23, 0, 32, 768, 2, 2, 2}, {2, 4, 23, 0, -17, 0, 0, 0, 4}, {2, 3, 23, 0, 0, 0, 2, 4, 5},
};

const PartSpec hover_pod_parts[] = {
    {2, 0, 21, 0, 32, 256, 0, 0, 0}, {2, 1, 21, -13, 32, 416, 0, 0, 0}, {2, 2, 21, 13, 32, 96, 0, 0, 0},
};

struct PartsCase {
    const char* name;
    int id;
    double y;
    const PartSpec* parts;
    int count, list_1, list_2;
};

// count must equal its table's row count (7, 9, 3), and list_1 and list_2 are passed to
// expect_made_parts unchanged. The walker's y, 9 * 16 + 8 = 152, is the centre of a 16 px row.
const PartsCase parts_cases[] = {
    {"Flyer", 86, 60, flyer_parts, 7, 2, 5},
    {"ArmedWalker", 87, 9 * 16 + 8, walker_parts, 9, 4, 5},
    {"HoverPod", 149, 96, hover_pod_parts, 3, 0, 3},
};

class Area1Parts : public AreaWorld, public ::testing::WithParamInterface<PartsCase> {
protected:
    // Every case runs in the area-1 world.
    Area1Parts() : AreaWorld(1) {}
};

TEST_P(Area1Parts, MakesItsPartsAsItsTableNamesThem)
{
    const PartsCase& c = GetParam();
    // The spawn result is dereferenced unchecked, so each id must spawn in area 1.
    Enemy& e = *spawn_enemy(c.id, 0, 330, c.y, -1, -1, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, c.parts, c.count, c.list_1, c.list_2);
}

// Each case name becomes its test name, so the names must stay unique, valid identifiers.
INSTANTIATE_TEST_SUITE_P(Area1, Area1Parts, ::testing::ValuesIn(parts_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
