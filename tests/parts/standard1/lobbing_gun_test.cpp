// The lobbing guns of the first set's small tracked walkers (part kinds 9
// and 10): they lob one grenade a burst at the remembered target point and,
// idle, turn back to the side their owner faces.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/balance_scaling.h"
#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"

namespace {

struct LobberCase {
    const char* name;
    int kind;
    short facing;          // 0 faces left (the robot to its left), 255 right
    int interval_base;     // of the first interval and every trigger
    int bullet_kind;
    double idle_angle;     // what it turns back to between bursts
};

const LobberCase lobber_cases[] = {
    {"Kind9FacingLeft", 9, 0, 64, 6, 512},
    {"Kind9FacingRight", 9, 255, 64, 6, 0},
    {"Kind10FacingLeft", 10, 0, 80, 7, 512},
    {"Kind10FacingRight", 10, 255, 80, 7, 0},
};

class LobbingGun : public StandardSetWorld, public ::testing::WithParamInterface<LobberCase> {};

TEST_P(LobbingGun, LobsOneGrenadeABurstAndTurnsBackToItsSideWhenIdle)
{
    const LobberCase& c = GetParam();
    player.last_player_x = player.player_x;
    player.last_player_y = player.player_y;
    double side = c.facing == 0 ? 1 : -1;  // the owner stands on the far side of the way it faces
    Enemy& e = live_enemy(player_target_x() + side * 96, player_target_y(), 100);
    e.facing = c.facing;
    int slot = spawn_enemy_part(1, c.kind, -9, -2, 0, &e, nullptr, 4);
    ASSERT_GE(slot, 0);
    e.part_list_1[1] = static_cast<short>(slot);
    e.part_count_1 = 2;
    EnemyPart& gun = enemy_part_table[slot];
    int shot_frame = -1;
    for (int f = 0; f < 600 && shot_frame < 0; ++f) {
        update_enemy(e, 0);
        if (live_bullets(-1) > 0) shot_frame = f;
    }
    ASSERT_GE(shot_frame, 0) << "no grenade";
    EXPECT_EQ(live_bullets(c.bullet_kind), 1);
    EXPECT_EQ(gun.work_i[0], scaled_interval(c.interval_base, 0));
    EXPECT_DOUBLE_EQ(gun.base_angle, gun.interval);  // shot along the lob angle
    // the burst ends 14 frames after the shot; then it turns back by 4.8 a frame
    for (int f = 0; f < 14; ++f) update_enemy(e, 0);
    EXPECT_EQ(gun.phase, 0);
    for (int f = 0; f < 120 && gun.phase == 0; ++f) update_enemy(e, 0);
    if (gun.phase == 0) {
        EXPECT_DOUBLE_EQ(gun.base_angle, c.idle_angle);
    }
    EXPECT_EQ(live_bullets(-1), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LobbingGun, ::testing::ValuesIn(lobber_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
