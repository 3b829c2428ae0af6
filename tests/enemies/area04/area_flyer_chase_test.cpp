// The chase point of the area flyers that share the chase step (area 1's
// flyer, area 4's heavy gunship and escort, area 6's spinner, the extra
// area's gunship): from the robot's aim point (224, 136), y = 136 - Dy / 3
// for a flyer above it, x = 224 + 1.5 Dx for one right of it, held inside the
// view 32 from its right edge. Each flyer is put where its heading toward
// that point moves by a whole step when Dx or Dy is one off, with its chase
// offsets cleared and its heading already on the point.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/camera.h"
#include "support/area_world.h"

namespace {

struct ChaseCase {
    const char* name;
    short stage;
    int id;
    double scroll;
    double x, y;
    double heading;   // angle_to_point from (x, y) to the chase point
    short flags = 0;
    short phase = 0;  // the chasing phase
};

// Dx, Dy: 160, 112 (area 1 flyer, escort, extra gunship), 120, 120 (heavy
// gunship), 112, 64 (spinner). The "Y" cases sit 20 right of the point and
// 0.6 above it (view at 0: x held to 416, or 404 and 392 inside); the "X"
// cases (view scrolled 100 on, the edge at 516) 60 straight above it.
const ChaseCase chase_cases[] = {
    {"Area1FlyerY", 1, 86, 0, 436, 98.07, 508},
    {"Area1FlyerX", 1, 86, -100, 464, 38.67, 255},
    {"HeavyGunshipY", 13, 90, 0, 424, 95.4, 508},
    {"HeavyGunshipX", 13, 90, -100, 404, 36, 255},
    {"EscortY", 13, 91, 0, 436, 98.07, 508},
    {"EscortX", 13, 91, -100, 464, 38.67, 255},
    {"Area6SpinnerY", 21, 85, 0, 412, 114.07, 508},
    {"Area6SpinnerX", 21, 85, -100, 392, 54.67, 255},
    {"ExtraGunshipY", 29, 154, 0, 436, 98.07, 508},
    {"ExtraGunshipX", 29, 154, -100, 464, 38.67, 255},
    // Dx = Dy = 64, turning by up to 8: the area-4 drone closing in (phase
    // 1) and the hatched bubble drone chasing (phase 11); the point at
    // (320, 114.67) inside the view
    {"Area4DroneY", 13, 86, 0, 340, 114.07, 508, 9, 1},
    {"Area4DroneX", 13, 86, 0, 320, 54.67, 255, 9, 1},
    {"BubbleDroneY", 21, 91, 0, 340, 114.07, 508, 0, 11},
    {"BubbleDroneX", 21, 91, 0, 320, 54.67, 255, 0, 11},
};

class AreaFlyerChase : public AreaWorld, public ::testing::WithParamInterface<ChaseCase> {
protected:
    AreaFlyerChase() : AreaWorld(1) {}
    void TearDown() override
    {
        scroll_x = 0;
        AreaWorld::TearDown();
    }
};

TEST_P(AreaFlyerChase, SteersStraightAtItsChasePoint)
{
    const ChaseCase& c = GetParam();
    stage_id = c.stage;
    scroll_x = c.scroll;
    Enemy& e = *spawn_enemy(c.id, 0, c.x, c.y, -1, -1, c.flags, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    if (c.phase != 0) {
        e.phase = c.phase;
        e.work_i0 = 100;   // its chase frames: not over
        e.work_d4 = 1;     // still moving: not yet at its stop
    }
    ASSERT_EQ(e.phase, c.phase);
    e.work_d0 = 0;
    e.work_d1 = 0;
    e.spawn_value = 0;
    e.heading = c.heading;
    update_enemy(e, 0);
    EXPECT_DOUBLE_EQ(e.heading, c.heading);
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaFlyerChase, ::testing::ValuesIn(chase_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
