// The flyers' slow frames after a wall bounce (phase above 0): each frame
// takes one off the phase and wants a slow speed, which a firing gun cuts
// further; the flight speed moves toward it by the kind's step. With the
// speed cap C of a slot divisible by 5 ((0 - 2) x k + base):
//   area-4 gunship: 0.6, by 0.15; its list-1 gun firing: x 0.25;
//   heavy gunship: C = 0.8, C x 0.25 = 0.2, by C / 32; main gun: x 0.25;
//   escort: C = 1.8, 0.45, by C / 32; beam gun: x 1/16;
//   area-6 spinner: C = 0.9, 0.225, by C / 32; its first launcher firing: 0;
//   extra-area gunship: C = 1.8, 0.45, by C / 32; beam gun or ring hatch: x 1/16.
#include <gtest/gtest.h>

#include <string>

#include "enemies/driver/enemy_dispatch.h"
#include "support/area_world.h"
#include "support/shown_enemy.h"

namespace {

struct SlowCase {
    const char* name;
    short stage;
    int id;
    int gun_list, gun_position;
    double slow, step, firing;
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

const SlowCase slow_cases[] = {
    {"Area4Gunship", 13, 89, 1, 0, 0.6, 0.15, 0.15},
    {"HeavyGunship", 13, 90, 2, 5, 0.2, 0.8 / 32, 0.05},
    {"Escort", 13, 91, 2, 4, 0.45, 1.8 / 32, 0.45 / 16},
    {"Area6Spinner", 21, 85, 2, 0, 0.225, 0.9 / 32, 0},
    {"ExtraGunshipBeam", 29, 154, 2, 4, 0.45, 1.8 / 32, 0.45 / 16},
    {"ExtraGunshipRing", 29, 154, 2, 5, 0.45, 1.8 / 32, 0.45 / 16},
};

class FlyerSlowFrames : public AreaWorld, public ::testing::WithParamInterface<SlowCase> {
protected:
    FlyerSlowFrames() : AreaWorld(13) {}
};

TEST_P(FlyerSlowFrames, EasesTowardItsSlowSpeed)
{
    const SlowCase& c = GetParam();
    stage_id = c.stage;
    struct Step {
        double speed;
        bool firing;
        double after;
    };
    const Step steps[] = {
        {0, false, c.step},
        {c.slow, false, c.slow},
        {c.slow + 1, false, c.slow + 1 - c.step},
        {c.firing, true, c.firing},
        {c.slow, true, c.slow - c.step},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.speed << (s.firing ? " firing" : ""));
        Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        ASSERT_EQ(e.slot % 5, 0);   // slot 160 or 480: the cap of (0 - 2) x k + base
        const_cast<EnemyPart&>(part(e, c.gun_list, c.gun_position)).phase = s.firing ? 1 : 0;
        e.phase = 5;
        e.work_d4 = s.speed;
        run_enemy_kind(e);
        EXPECT_EQ(e.phase, 4);
        EXPECT_NEAR(e.work_d4, s.after, 1e-12);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, FlyerSlowFrames, ::testing::ValuesIn(slow_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct TurnCase {
    const char* name;
    short stage;
    int id;
    int gun_list, gun_position;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

const TurnCase turn_cases[] = {
    {"Area4Gunship", 13, 89, 1, 0},
    {"HeavyGunship", 13, 90, 2, 5},
    {"Escort", 13, 91, 2, 4},
    {"ExtraGunshipBeam", 29, 154, 2, 4},
    {"ExtraGunshipRing", 29, 154, 2, 5},
};

class FlyerFacing : public AreaWorld, public ::testing::WithParamInterface<TurnCase> {
protected:
    FlyerFacing() : AreaWorld(13) {}
};

// Right of the robot but facing right (255): with its gun idle it sets out
// to turn toward the robot (target 0); while the gun fires it keeps facing
// as it is.
TEST_P(FlyerFacing, TurnsTowardTheRobotOnlyWhileItsGunIsIdle)
{
    const TurnCase& c = GetParam();
    stage_id = c.stage;
    for (bool firing : {false, true}) {
        SCOPED_TRACE(firing ? "firing" : "idle");
        Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        const_cast<EnemyPart&>(part(e, c.gun_list, c.gun_position)).phase = firing ? 1 : 0;
        e.facing = 255;
        e.facing_target = 255;
        run_enemy_kind(e);
        EXPECT_EQ(e.facing_target, firing ? 255 : 0);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, FlyerFacing, ::testing::ValuesIn(turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The escort and the extra-area gunship do not leave while their guns are
// busy (any phase other than 0): leaving is called off for that frame.
const TurnCase busy_cases[] = {
    {"Escort", 13, 91, 2, 4},
    {"ExtraGunshipBeam", 29, 154, 2, 4},
    {"ExtraGunshipRing", 29, 154, 2, 5},
};

class FlyerBusyGun : public FlyerFacing {};

TEST_P(FlyerBusyGun, StaysWhileItsGunIsBusy)
{
    const TurnCase& c = GetParam();
    stage_id = c.stage;
    struct Busy {
        short gun_phase;
        uint8_t leaving_after;
    };
    const Busy cases[] = {{0, 1}, {1, 0}, {-1, 0}};
    for (const Busy& b : cases) {
        SCOPED_TRACE(b.gun_phase);
        Enemy& e = *spawn_enemy(c.id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
        run_until_shown(e);
        ASSERT_EQ(e.state, enemy_live);
        const_cast<EnemyPart&>(part(e, c.gun_list, c.gun_position)).phase = b.gun_phase;
        e.leave_off_screen = 1;
        run_enemy_kind(e);
        EXPECT_EQ(e.leave_off_screen, b.leaving_after);
        remove_enemy(e);
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, FlyerBusyGun, ::testing::ValuesIn(busy_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
