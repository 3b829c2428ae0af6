// How the chargers and the spinners come in. Being made, each scales its
// respawn delay by its own factor (1000 becomes trunc(1000 x factor)). Back
// from its respawn wait it warps in with an effect (27) sized by its live
// factor, looking straight (facing 0). None asks for a turn picture: the
// warp-in frame and the end of the fade-in leave its picture as its own
// rules set it, and the end of the fade-in leaves its facing. The extra
// area's spinner steps its picture every 4 frames before it appears: at
// state timer 128 it goes from 5 to 6, at 129 it stays.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "support/area_world.h"

namespace {

struct ComingInCase {
    const char* name;
    short stage;
    int id;
    short delay_then;     // from 1000
    double warp_scale;
    short frame_then;     // from 5, on the warp-in frame and after the fade-in
};

void PrintTo(const ComingInCase& c, std::ostream* os) { *os << c.name; }

const ComingInCase coming_in_cases[] = {
    {"SmallCharger", 29, 64 + 22, 2000, 0.5, 5},
    {"LargeCharger", 29, 64 + 24, 3000, 0.75, 5},
    {"ExtraSpinner", 29, 64 + 21, 4000, 0.75, 6},
    {"Area6Spinner", 21, 64 + 21, 2500, 2.0, 5},
};

class ComingIn : public AreaWorld, public ::testing::WithParamInterface<ComingInCase> {
protected:
    ComingIn() : AreaWorld(29) {}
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

TEST_P(ComingIn, ComesInAsItsKindSays)
{
    const ComingInCase& c = GetParam();
    stage_id = c.stage;
    Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    e.respawn_delay = 1000;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.respawn_delay, c.delay_then);

    // the warp-in frame, after its unseen wait
    for (Effect& f : effect_table) f.state = 0;
    e.appear_phase = 2;
    e.state_timer = 128;
    e.frame = 5;
    e.facing = 100;
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.frame, c.frame_then);
    EXPECT_EQ(e.facing, 0);
    double scale = 0;
    EXPECT_EQ(warp_effects(&scale), 1);
    EXPECT_DOUBLE_EQ(scale, c.warp_scale);

    // the last step of its fade-in: 247 + 8 reaches 255
    e.state_timer = 129;
    e.blend_value = 247;
    e.facing = 100;
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.frame, c.frame_then);
    EXPECT_EQ(e.facing, 100);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ComingIn, ::testing::ValuesIn(coming_in_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
