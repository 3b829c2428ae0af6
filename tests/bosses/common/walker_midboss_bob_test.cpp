// The weapons of the walker mid-bosses of areas 1, 2 and 5 ride the body's
// step: each frame a weapon is put on the body and then bobbed about its body
// angle with the radius of its row (part_bob.h). The mid-boss is brought in
// as its map cell brings it, with the loadout the draws give it, and stands
// facing the robot; the row reads every frame on which the weapon is not
// drawn back by a recoil.
#include <gtest/gtest.h>

#include <string>

#include "tests/bosses/common/part_bob.h"
#include "tests/bosses/common/walker_midboss_floor.h"

namespace {

struct BobRow {
    const char* name;
    short stage;
    int skipped_draws;   // the loadout
    int entry;           // in list 2
    int kind, frame;     // of the weapon there
    double radius;
};

const BobRow bob_rows[] = {
    {"Area1Launcher", 1, 0, 3, 32, 2, 2.0},
    {"Area1ArmGun", 1, 0, 4, 31, 9, 3.0},
    {"Area2ShellLauncher", 5, 0, 3, 32, 11, 3.0},
    {"Area2ArmGun", 5, 0, 4, 31, 9, 3.0},
    {"Area5BlankMount", 17, 0, 3, 32, 10, 3.0},
    {"Area5Gun", 17, 0, 4, 31, 6, 3.0},
};

class WalkerMidbossBob : public WalkerMidbossOnAFloor, public ::testing::WithParamInterface<BobRow> {
protected:
    WalkerMidbossBob() : WalkerMidbossOnAFloor(GetParam().stage) {}
};

TEST_P(WalkerMidbossBob, TheWeaponRidesTheBodysStep)
{
    const BobRow& c = GetParam();
    Enemy& e = appear(c.skipped_draws);
    const EnemyPart* w = part(e, 2, c.entry);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->kind, c.kind);
    ASSERT_EQ(w->frame, c.frame);
    int read = 0;
    for (int f = 0; f < 120; ++f) {
        const double recoil_before = w->recoil;
        update_enemy(e, 0);
        if (recoil_before != 0 || w->recoil != 0) continue;
        SCOPED_TRACE(f);
        expect_part_rides_the_step(*w, c.radius, false);
        ++read;
    }
    EXPECT_GT(read, 60);
}

INSTANTIATE_TEST_SUITE_P(Rows, WalkerMidbossBob, ::testing::ValuesIn(bob_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
