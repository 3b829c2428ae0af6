// Stage 12 on an empty map with no effects, no clear and no flash, so what a
// falling area-3 boss or core leaves is all a test sees; the clear, the flash
// and the scroll are put back after.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/effects/effect.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "support/opposition_fixture.h"

class AreaThreeWreckWorld : public OppositionTest {
protected:
    void SetUp() override
    {
        OppositionTest::SetUp();
        stage_id = 12;
        std::memset(tile_collision, 0, sizeof tile_collision);
        for (Effect& f : effect_table) f.state = 0;
        stage_clear_state = 0;
        screen_flash = 0;
    }
    void TearDown() override
    {
        scroll_y = 0;
        stage_clear_state = 0;
        screen_flash = 0;
        OppositionTest::TearDown();
    }
};
