// The parts each extra-area kind makes at its set-up, as its rules name them.
#include <gtest/gtest.h>

#include <string>

#include "support/enemy_body.h"
#include "area8_world.h"

namespace {

using enemy_body::PartSpec;

// Kind number of the gunship's two jet parts; its other parts are made under kind 26.
constexpr int jet = 14;

// Each row starts with its list (1 or 2), its index in that list and its kind; all seven spinner
// parts go in list 1.
const PartSpec spinner_parts[] = {
    {1, 0, 21, 0, 0, 0, 0, 0, 0},   {1, 1, 21, 0, 0, 0, 0, 0, 1},   {1, 2, 21, 0, 0, 170, 0, 0, 1},
    {1, 3, 21, 0, 0, 342, 0, 0, 1}, {1, 4, 21, 0, 0, 512, 0, 0, 1}, {1, 5, 21, 0, 0, 682, 0, 0, 1},
    {1, 6, 21, 0, 0, 854, 0, 0, 1},
};
const PartSpec small_charger_parts[] = {
    {2, 0, 22, 0, 0, 0, 0, 0, 1}, {1, 0, 22, 0, 0, 0, 0, 0, 0}, {1, 1, 22, 0, 0, 0, 0, 0, 6},
};
const PartSpec large_charger_parts[] = {
    {2, 0, 24, 0, 0, 0, 0, 0, 1},  {2, 1, 24, 5, -8, 0, 2, 0, 2}, {2, 2, 24, 5, 8, 0, 2, 0, 2},
    {2, 3, 24, 0, 0, 0, 2, 0, 3},  {1, 0, 24, 0, 0, 0, 0, 0, 0},  {1, 1, 22, 0, 0, 0, 0, 0, 6},
};
const PartSpec rising_body_parts[] = {{1, 0, 25, 0, 0, 0, 0, 0, 0}};
const PartSpec gunship_parts[] = {
    {1, 0, jet, 9, -18, 128, 0, 0, -40}, {2, 0, 26, 0, 0, 0, 0, 0, 0},
    {2, 1, 26, 0, 15, 0, 2, 0, 1},       {2, 3, 26, 0, 19, 0, 2, 1, 2},
    {2, 2, jet, -2, 9, 0, 2, 3, -10040}, {2, 4, 26, 0, -22, 0, 0, 0, 4},
    {2, 5, 26, 0, -22, 0, 0, 0, 8},
};

struct PartsCase {
    const char* name;
    int id;
    const PartSpec* parts;
    // count is the number of rows in parts, and list_1 and list_2 count the rows in each list, so
    // they sum to count: the gunship has 1 + 6 = 7.
    int count, list_1, list_2;
};

const PartsCase parts_cases[] = {
    {"Spinner", 64 + 21, spinner_parts, 7, 7, 0},
    {"SmallCharger", 64 + 22, small_charger_parts, 3, 2, 1},
    {"LargeCharger", 64 + 24, large_charger_parts, 6, 2, 4},
    {"RisingBody", 128 + 25, rising_body_parts, 1, 1, 0},
    {"Gunship", 128 + 26, gunship_parts, 7, 1, 6},
};

class Area8Parts : public Area8World, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(Area8Parts, MakesItsPartsAsItsRulesNameThem)
{
    const PartsCase& c = GetParam();
    // Spawned at the body tests' air point with no map cell, and not updated here before the parts
    // are checked.
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    enemy_body::expect_made_parts(e, c.parts, c.count, c.list_1, c.list_2);
}

// Each case's name becomes the test's name, so names must stay letters and digits.
INSTANTIATE_TEST_SUITE_P(Area8, Area8Parts, ::testing::ValuesIn(parts_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
