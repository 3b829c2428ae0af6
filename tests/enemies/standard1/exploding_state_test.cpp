// The jet walkers, the jumping walker and the area-2 jet walker spend one
// frame in state 6 (exploding) between dying and being freed.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

// member is the kind's update, called directly rather than through the driver.
struct ExplodingRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
};

const ExplodingRow exploding_rows[] = {
    {"Kind0", 0, update_enemy_k00_std1},   {"Kind4", 4, update_enemy_k04_std1},
    {"Kind5", 5, update_enemy_k05_std1},   {"Kind11", 11, update_enemy_k11_std1},
    {"Kind26", 26, update_enemy_k26_area2},
};

class ExplodingState : public StandardKindWorld, public ::testing::WithParamInterface<ExplodingRow> {};

TEST_P(ExplodingState, LastsOneFrameBetweenDyingAndFree)
{
    const ExplodingRow& r = GetParam();
    Enemy& e = spawn_kind(r.kind);
    // Run until it leaves the spawned state, with 100 frames as the cap.
    for (int f = 0; f < 100 && e.state == enemy_spawned; ++f) r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    // Damage equal to its hp takes it straight to dying, before any frame runs.
    damage_enemy(e, e.hp);
    ASSERT_EQ(e.state, enemy_dying);
    // The first frame moves dying to 6 and the very next one frees it, so state 6 lasts exactly
    // one frame.
    r.member(e);
    EXPECT_EQ(e.state, 6);
    r.member(e);
    EXPECT_EQ(e.state, enemy_free);
}

INSTANTIATE_TEST_SUITE_P(Table, ExplodingState, ::testing::ValuesIn(exploding_rows),
                         [](const ::testing::TestParamInfo<ExplodingRow>& i) { return std::string(i.param.name); });

}  // namespace
