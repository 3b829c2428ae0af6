// How the chargers and the spinners come in, each from a respawning cell
// that spawned before. Being made, each scales its respawn delay by its own
// factor (its area's default on NORMAL, 300 in the extra area and 400 in
// area 6, becomes trunc(default x factor)). After its unseen wait it warps
// in with an effect (27) sized by its live factor, looking straight
// (facing 0), and keeps that facing through its fade-in. None asks for a
// turn picture: the warp-in frame and the end of the fade-in leave its
// picture as its own rules set it. The extra area's spinner steps its
// picture every 4 frames of its state timer from the 0 its set-up gives
// it, through 8 pictures, before it asks whether it appears: 7 on the
// wait's last frame, 0 on the warp-in frame (128), and 0 again at the end
// of the fade-in (160); the others keep their set-up's 0.
#include <gtest/gtest.h>

#include <string>

#include "core/effects/effect.h"
#include "support/area_world.h"
#include "support/respawned_enemy.h"

namespace {

struct ComingInCase {
    const char* name;
    short stage;
    int id;
    short delay_then;
    double warp_scale;
    short waiting;        // the picture on the wait's last frame
    short frame_then;     // on the warp-in frame and after the fade-in
};

void PrintTo(const ComingInCase& c, std::ostream* os) { *os << c.name; }

const ComingInCase coming_in_cases[] = {
    {"SmallCharger", 29, 64 + 22, 600, 0.5, 0, 0},
    {"LargeCharger", 29, 64 + 24, 900, 0.75, 0, 0},
    {"ExtraSpinner", 29, 64 + 21, 1200, 0.75, 7, 0},
    {"Area6Spinner", 21, 64 + 21, 1000, 2.0, 0, 0},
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
    Enemy* spawned = respawn_from_cell(c.id, 20, 3);   // (328, 56)
    ASSERT_NE(spawned, nullptr);
    Enemy& e = *spawned;
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.respawn_delay, c.delay_then);

    // the warp-in frame, after its unseen wait
    for (int f = 1; f < 128; ++f) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 2);
    EXPECT_EQ(e.frame, c.waiting);
    for (Effect& f : effect_table) f.state = 0;
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.frame, c.frame_then);
    EXPECT_EQ(e.facing, 0);
    double scale = 0;
    EXPECT_EQ(warp_effects(&scale), 1);
    EXPECT_DOUBLE_EQ(scale, c.warp_scale);

    // its fade-in, by 8 a frame: 32 frames to 255
    for (int step = 1; step < 32; ++step) update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 1);
    EXPECT_EQ(e.blend_value, 248);
    update_enemy(e, 0);
    ASSERT_EQ(e.appear_phase, 0);
    EXPECT_EQ(e.frame, c.frame_then);
    EXPECT_EQ(e.facing, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ComingIn, ::testing::ValuesIn(coming_in_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
