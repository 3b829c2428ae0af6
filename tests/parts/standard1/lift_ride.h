#pragma once

#include <cstring>

#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/area_world.h"

// A standard kind riding an area-5 lift (enemy kind 24) up from below the
// view through an open shaft, as its map cell sets it up: the cell right of
// the lift's names the cargo kind (value / 10). Stage 17, the area's first;
// the robot stands still on the view's floor left of the shaft.
class StandardKindOnALift : public AreaWorld {
protected:
    StandardKindOnALift() : AreaWorld(17) {}

    // The lift launched with its cargo aboard; the cargo before its first frame.
    Enemy& ride(int kind)
    {
        std::memset(tile_collision, 0, sizeof tile_collision);   // the shaft
        constexpr int column = 20, row = 6;
        map_spawn_param[row][column + 1] = static_cast<short>(kind * 10);
        lift_ = spawn_enemy(64 + 24, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
        EXPECT_NE(lift_, nullptr);
        update_enemy(*lift_, 1);
        update_enemy(*lift_, 1);
        cargo_ = &enemy_table[lift_->spawn_value];
        EXPECT_EQ(cargo_->kind, kind);
        return *cargo_;
    }
    // One frame as the world steps it: the bands (the lift's own pass only
    // draws it), then the solid enemies' late pass, in which the lift moves.
    void frame() const
    {
        update_enemy(*lift_, 0);
        update_enemy(*cargo_, 0);
        update_enemy(*lift_, 1);
    }
    const Enemy& lift() const { return *lift_; }

private:
    Enemy* lift_ = nullptr;
    Enemy* cargo_ = nullptr;
};
