// The walker twins of area 2 and of the extra area, standing either side of
// the robot as a fight has them: the extra area's parts placed after the
// legs have set the twin's step (the shoulder gun, which its arm gun places
// again before itself, and the hatch cover) stand where the bob about the
// twin's body angle puts them (part_bob.h, radius 3), and an arm gun turns
// onto the aim from its point kicked to its side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bosses/common/walker_twin.h"
#include "core/geometry/angles.h"
#include "tests/bosses/common/part_bob.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct TwinBobRow {
    const char* name;
    short stage;
    int list, entry;
};

const TwinBobRow twin_bob_rows[] = {
    {"ExtraShoulderGun", extra_twin_stage, 1, 0},
    {"ExtraHatchCover", extra_twin_stage, 1, 7},
};

class WalkerTwinBob : public WalkerTwinsOnAFloor, public ::testing::WithParamInterface<TwinBobRow> {
protected:
    WalkerTwinBob() : WalkerTwinsOnAFloor(GetParam().stage) {}
};

TEST_P(WalkerTwinBob, ThePartRidesTheTwinsStep)
{
    const TwinBobRow& c = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    int read = 0;
    for (int f = 0; f < 60; ++f) {
        double recoil_before[2] = {part(*pair[0], c.list, c.entry)->recoil, part(*pair[1], c.list, c.entry)->recoil};
        run(pair, 1);
        for (int t = 0; t < 2; ++t) {
            const EnemyPart& p = *part(*pair[static_cast<size_t>(t)], c.list, c.entry);
            if (recoil_before[t] != 0 || p.recoil != 0) continue;
            SCOPED_TRACE(testing::Message() << "twin " << t << " frame " << f);
            expect_part_rides_the_step(p, 3.0, false);
            ++read;
        }
    }
    EXPECT_GT(read, 60);
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerTwinBob, ::testing::ValuesIn(twin_bob_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the first 32 frames of its burst an arm gun turns by up to 8 a
// frame toward the aim from its point kicked to its side (16 px for twin
// 0's gun, 20 for twin 1's; on its left while it faces left, on its right
// while it faces right, turned by the angle it pointed at before this
// frame's turn) at the robot's target point, held in its forward arc
// (384-768 facing left, 768-1152 facing right); once within 8 it points
// right at it. The robot stands still between the twins.
struct TwinKickRow {
    const char* name;
    short stage;
    int twin;
    double kick;
};

const TwinKickRow twin_kick_rows[] = {
    {"Area2Twin0", area2_twin_stage, 0, 16},
    {"Area2Twin1", area2_twin_stage, 1, 20},
    {"ExtraTwin0", extra_twin_stage, 0, 16},
    {"ExtraTwin1", extra_twin_stage, 1, 20},
};

class WalkerTwinKick : public WalkerTwinsOnAFloor, public ::testing::WithParamInterface<TwinKickRow> {
protected:
    WalkerTwinKick() : WalkerTwinsOnAFloor(GetParam().stage) {}
};

TEST_P(WalkerTwinKick, TheArmGunTurnsOntoTheAimFromItsKickedPoint)
{
    const TwinKickRow& c = GetParam();
    std::vector<Enemy*> pair = bring_standing_pair();
    const EnemyPart& gun = *twins::arm_gun_of(*pair[static_cast<size_t>(c.twin)]);
    auto aim_from = [&c](const EnemyPart& g, double base) {
        const bool left = g.facing == 0;
        const double side = left ? -c.kick : c.kick;
        short toward = angle_to_point(rotated_offset_x(g.x, 0, side, base),
                                      rotated_offset_y(g.y + g.hit_offset_y, 0, side, base), player_target_x(),
                                      player_target_y());
        return left ? clamp_angle_to_arc(384, 768, 0, toward) : clamp_angle_to_arc(768, 1152, 0, toward);
    };
    int turned = 0;
    for (int f = 0; f < 3000 && turned < 4; ++f) {
        const EnemyPart before = gun;
        run(pair, 1, false);
        if (before.phase <= 0 || gun.phase > 32) continue;
        ASSERT_TRUE(gun.facing == 0 || gun.facing == 255);
        const double aim = aim_from(gun, before.base_angle);
        if (std::fabs(angle_difference(static_cast<short>(aim), static_cast<short>(before.base_angle))) > 8) continue;
        SCOPED_TRACE(f);
        EXPECT_DOUBLE_EQ(gun.base_angle, aim);
        ++turned;
    }
    EXPECT_EQ(turned, 4);
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerTwinKick, ::testing::ValuesIn(twin_kick_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
