// The lobbing guns of the first set's small tracked walkers (part kinds 9
// and 10): they lob one grenade a burst at the remembered target point and,
// idle, turn back to the side their owner faces; carried by a lift, they
// lob from where it carries them.
#include <gtest/gtest.h>

#include <string>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "enemies/driver/enemy_update.h"
#include "support/standard_set_world.h"
#include "tests/parts/standard1/lift_ride.h"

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

namespace {

// A lobber lobs from where it stands on the frame it triggers: a tracked
// walker rides an area-5 lift up (lift_ride.h), and its gun's wait runs out
// while the lift carries it 1.6 px a frame. The lob angle it keeps for the
// burst is the flatter lob (gravity 0.1125, speed 5) from its muzzle,
// `along` out along the angle it pointed at before this frame's turn, to
// the remembered robot, clamped into its arc (facing left); from where the
// muzzle stood a frame before it is another one. The robot stands still
// left of the shaft, where each row's lob tells the two places apart.
struct RidingLobberCase {
    const char* name;
    int kind;
    double along;
    short arc_low, arc_high;
    double robot_x;
};

const RidingLobberCase riding_lobber_cases[] = {
    {"Kind9", 9, 13, 512, 736, 224},
    {"Kind10", 10, 17, 576, 736, 160},
};

class LobberOnALift : public StandardKindOnALift, public ::testing::WithParamInterface<RidingLobberCase> {};

TEST_P(LobberOnALift, LobsFromWhereTheLiftCarriesItOnTheFrameItTriggers)
{
    const RidingLobberCase& c = GetParam();
    player.player_x = player.last_player_x = c.robot_x;
    Enemy& walker = ride(c.kind);
    frame();
    const EnemyPart& gun = enemy_part_table[walker.part_list_1[1]];
    auto lob_from = [&c](const EnemyPart& g, double base) {
        short lob = lob_angle_to_point(g.work_d[0], g.work_d[1], rotated_offset_x(g.x, c.along, 0, base), 1,
                                       rotated_offset_y(g.y + g.hit_offset_y, c.along, 0, base), 0.11250000447034836,
                                       5.0);
        return static_cast<int>(clamp_angle_to_arc(c.arc_low, c.arc_high, 0, lob));
    };
    for (int f = 0; f < 160 && gun.phase == 0; ++f) {
        const EnemyPart before = gun;
        frame();
        if (gun.phase == 0) continue;
        EXPECT_LT(lift().vy, 0) << "the lift rises";
        EXPECT_EQ(walker.facing, 0);
        EXPECT_EQ(gun.interval, lob_from(gun, before.base_angle));
        EXPECT_NE(lob_from(before, before.base_angle), gun.interval) << "from where it stood a frame before";
    }
    EXPECT_GT(gun.phase, 0) << "it triggered";
}

INSTANTIATE_TEST_SUITE_P(Table, LobberOnALift, ::testing::ValuesIn(riding_lobber_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
