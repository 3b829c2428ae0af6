// The area-6 mid-boss's ring spin and flight speed, frame by frame: the
// spin moves toward 16 (random guns), 4 (triple guns) or 4 unscaled by the
// balance (escort launchers) by 0.2 a frame, toward 24 by 1.6 while it
// charges with no weapon attacking, signed by the spin sign; the speed
// moves toward its mode's target by a sixteenth of the mode's base, a
// quarter of it while the ring attacks, 0 while the launchers or the
// centre weapon attack.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/stage/balance_scaling.h"
#include "midboss_world.h"

namespace {

using namespace area6_midboss;

enum Attacking { none, ring, centre };

struct SpinCase {
    const char* name;
    int skipped_draws;   // 6: random guns, 2: triple guns, 0: escort launchers
    int mode;            // 1 wander, 3 charge
    Attacking attacking;
    int sign;
    double spin_before, speed_before;
    double spin_target, spin_rate;
    double speed_target, speed_step;
};

// wander: speed toward 2.4 by 2.4 / 16; charge: toward 4.8 by 4.8 / 16
const SpinCase spin_cases[] = {
    {"random guns wandering", 6, 1, none, 1, 10, 1.0, 16, 0.2, 2.4, 0.15},
    {"random guns near their top", 6, 1, none, 1, 15.9, 1.0, 16, 0.2, 2.4, 0.15},
    {"triple guns wandering", 2, 1, none, 1, 10, 1.0, 4, 0.2, 2.4, 0.15},
    {"spin sign reversed", 2, 1, none, -1, 0, 1.0, -4, 0.2, 2.4, 0.15},
    {"charging", 6, 3, none, 1, 10, 1.0, 24, 1.6, 4.8, 0.3},
    {"charging near the top", 6, 3, none, -1, -23, 1.0, -24, 1.6, 4.8, 0.3},
    {"charging, ring attacking", 6, 3, ring, 1, 10, 1.0, 16, 0.2, 4.8 / 4, 0.3},
    {"wandering, ring attacking", 2, 1, ring, 1, 10, 1.0, 4, 0.2, 2.4 / 4, 0.15},
    {"wandering, centre attacking", 6, 1, centre, 1, 10, 1.0, 16, 0.2, 0, 0.15},
    {"launchers attacking", 0, 1, ring, 1, 0, 1.0, -1, 0.2, 0, 0.15},
};

TEST_F(Area6Midboss, TheRingSpinsAndTheBodyFliesTowardTheirModesTargets)
{
    for (const SpinCase& c : spin_cases) {
        SCOPED_TRACE(c.name);
        hold_the_clock();
        Enemy& e = appear(c.skipped_draws);
        EnemyPart* core = part(e, 1, 0);
        ASSERT_NE(core, nullptr);
        e.spawn_value = c.mode;
        e.work_i1 = c.sign;
        e.work_d4 = c.speed_before;
        e.work_d2 = 0;
        e.work_d3 = 1000;   // a long leg, and the robot 160 px away: the mode goes on
        core->work_d[0] = 100;
        core->work_d[1] = c.spin_before;
        if (c.attacking == ring) part(e, 2, 5)->phase = 1;
        if (c.attacking == centre) part(e, 2, 6)->phase = 1;
        update_enemy(e, 0);
        double target = c.spin_target == -1 ? c.sign * unscale_by_balance(4) : c.spin_target;
        double spin = c.spin_before < target ? std::min(c.spin_before + c.spin_rate, target)
                                             : std::max(c.spin_before - c.spin_rate, target);
        EXPECT_NEAR(core->work_d[1], spin, 1e-12);
        EXPECT_NEAR(core->work_d[0], 100 + spin, 1e-12);
        EXPECT_EQ(e.angle, static_cast<short>(100 + spin));
        double speed = c.speed_before < c.speed_target ? std::min(c.speed_before + c.speed_step, c.speed_target)
                                                       : std::max(c.speed_before - c.speed_step, c.speed_target);
        EXPECT_NEAR(e.work_d4, speed, 1e-12);
        EXPECT_EQ(e.spawn_value, c.mode);
        remove_enemy(e);
    }
}

}  // namespace
