// Each kind's appearance factors: the one it passes while being made scales
// its respawn delay (in area 1 on NORMAL the default 660 - 60 = 600 becomes
// trunc(600 x factor)); the one it passes live sizes its warp-in effect (27)
// when it comes back. Each kind comes back from a respawning cell that
// spawned before, up in the air at (408, 40), and waits out its 128 frames.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "enemies/enemy_members.h"
#include "support/respawned_enemy.h"
#include "support/standard_world.h"

namespace {

struct FactorRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    short delay_then;     // from 600
    double warp_scale;    // 0: not checked here
};

const FactorRow factor_rows[] = {
    {"Kind0", 0, update_enemy_k00_std1, 420, 0.6},      {"Kind4", 4, update_enemy_k04_std1, 600, 1.0},
    {"Kind5", 5, update_enemy_k05_std1, 900, 1.2},      {"Kind7", 7, update_enemy_k07_std1, 450, 0.5},
    {"Kind8", 8, update_enemy_k08_std1, 750, 0.5},      {"Kind13", 13, update_enemy_k13_std1, 1200, 1.0},
    {"Kind17", 17, update_enemy_k17_std1, 1800, 1.5},   {"Kind19", 19, update_enemy_k19_std1, 660, 0.8},
    {"Kind22", 22, update_enemy_k22_area1, 1800, 1.75}, {"Kind26", 26, update_enemy_k26_area2, 600, 1.2},
};

class AppearanceFactors : public StandardKindWorld, public ::testing::WithParamInterface<FactorRow> {
protected:
    static int warp_effects(double* scale)
    {
        int n = 0;
        for (const Effect& f : effect_table)
            if (f.state != 0 && f.kind == 27) {
                ++n;
                *scale = f.scale;
            }
        return n;
    }
};

TEST_P(AppearanceFactors, ScaleTheRespawnDelayAndTheWarpIn)
{
    const FactorRow& r = GetParam();
    Enemy* spawned = respawn_from_cell(standard_id_base + r.kind, 25, 2);
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    ASSERT_EQ(e.respawn_delay, 600);
    r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.respawn_delay, r.delay_then);

    // its wait, the driver raising the state timer after each frame, then
    // the warp-in
    for (Effect& f : effect_table) f.state = 0;
    int frames = 1;
    for (; e.appear_phase == 2 && frames < 200; ++frames) {
        ++e.state_timer;
        r.member(e);
        ASSERT_EQ(e.state, enemy_live);
    }
    EXPECT_EQ(frames, 129);
    EXPECT_EQ(e.appear_phase, 1);
    double scale = 0;
    EXPECT_EQ(warp_effects(&scale), 1);
    EXPECT_DOUBLE_EQ(scale, r.warp_scale);
}

INSTANTIATE_TEST_SUITE_P(Table, AppearanceFactors, ::testing::ValuesIn(factor_rows),
                         [](const ::testing::TestParamInfo<FactorRow>& i) { return std::string(i.param.name); });

}  // namespace
