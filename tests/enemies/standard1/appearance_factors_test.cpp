// Each kind's appearance factors: the one it passes while being made scales
// its respawn delay (1000 becomes trunc(1000 x factor)); the one it passes
// live sizes its warp-in effect (27) when it comes back.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "enemies/enemy_members.h"
#include "support/standard_world.h"

namespace {

struct FactorRow {
    const char* name;
    int kind;
    void (*member)(Enemy&);
    short delay_then;     // from 1000
    double warp_scale;    // 0: not checked here
};

const FactorRow factor_rows[] = {
    {"Kind0", 0, update_enemy_k00_std1, 700, 0.6},      {"Kind4", 4, update_enemy_k04_std1, 1000, 1.0},
    {"Kind5", 5, update_enemy_k05_std1, 1500, 1.2},     {"Kind7", 7, update_enemy_k07_std1, 750, 0.5},
    {"Kind8", 8, update_enemy_k08_std1, 1250, 0.5},     {"Kind13", 13, update_enemy_k13_std1, 2000, 1.0},
    {"Kind17", 17, update_enemy_k17_std1, 3000, 1.5},   {"Kind19", 19, update_enemy_k19_std1, 1100, 0.8},
    {"Kind22", 22, update_enemy_k22_area1, 3000, 1.75}, {"Kind26", 26, update_enemy_k26_area2, 1000, 1.2},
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
    Enemy& e = spawn_kind(r.kind, 400, 40);
    e.respawn_delay = 1000;
    r.member(e);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.respawn_delay, r.delay_then);

    // back from its respawn wait: the warp-in
    for (Effect& f : effect_table) f.state = 0;
    e.appear_phase = 2;
    e.state_timer = 128;
    r.member(e);
    EXPECT_EQ(e.appear_phase, 1);
    double scale = 0;
    EXPECT_EQ(warp_effects(&scale), 1);
    EXPECT_DOUBLE_EQ(scale, r.warp_scale);
}

INSTANTIATE_TEST_SUITE_P(Table, AppearanceFactors, ::testing::ValuesIn(factor_rows),
                         [](const ::testing::TestParamInfo<FactorRow>& i) { return std::string(i.param.name); });

}  // namespace
