#pragma once

#include "support/world_fixture.h"

// The world fixture with a floor: a 100 x 50 tile map whose rows 20 and
// below are solid (durability 99999), robot 0 of a party of robots 0, 5 and 8
// standing on it in the view, the robot stats of the start-up pass, and the
// default key bindings pressed by a test script through the real input update.
class PlayerWorld : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Holds or releases the key bound to a game action (Action).
    void hold(int action, bool held);
    void release_all();
    // The frame's input update, the frame counter, update_player and the
    // items and carriers, n times.
    void run_player_frames(int n);
    // The floor's top edge.
    static constexpr double floor_y = 320;
};

// Fills the rectangle of tiles (inclusive) with solid tiles of this durability.
void fill_tiles(int first_column, int first_row, int last_column, int last_row, int durability);
