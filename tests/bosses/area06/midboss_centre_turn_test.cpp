// The frame the area-6 mid-boss's clock hands the turn to its centre
// weapon: the weapon starts its attack (step 1, counter 0, the count back
// to 0, the ring's turn next) and the body's spin sign flips. The spread gun
// curves its next volley the other way (its side sign flips); the beam
// starts its opening count from 0; the flyer launcher keeps its word. The
// same frame the weapon runs its first step.
#include <gtest/gtest.h>

#include "core/world/player_state.h"
#include "midboss_world.h"

namespace {

using namespace area6_midboss;

struct TurnCase {
    const char* name;
    int skipped_draws;   // picks the centre weapon (see the loadout table)
    short kind, first_frame;
    int side_before;
    int side_after;      // work word 1 at the end of the frame
    short phase_after;   // the beam stays on step 1, a gun counts on
    short frame_after;
};

const TurnCase turns[] = {
    // 0 at the turn, then the beam's first opening count
    {"beam", 6, 31, 0, -1, 1, 1, 0},
    // flipped at the turn; the gun opens a frame on counter 0
    {"spread gun curving one way", 2, 31, 8, 1, -1, 2, 9},
    {"spread gun curving the other way", 2, 31, 8, -1, 1, 2, 9},
    {"flyer launcher", 0, 32, 0, -1, -1, 2, 1},
};

class Area6MidbossCentreTurn : public Area6Midboss, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Area6MidbossCentreTurn, TheCentresTurnStartsItsAttackAndFlipsTheSpin)
{
    const TurnCase& c = GetParam();
    run.robots_remaining = 3;
    hold_the_clock();
    Enemy& e = appear(c.skipped_draws);
    player.destroyed_timer = 0;
    EnemyPart& w = *part(e, 2, 6);
    ASSERT_EQ(w.kind, c.kind);
    ASSERT_EQ(w.frame, c.first_frame);
    ASSERT_EQ(w.phase, 0);
    // the weapon sees the interval; the part update raises the count after it
    w.countdown = w.interval;
    w.work_i[0] = 1;   // the centre's turn
    w.work_i[1] = c.side_before;
    w.counter = 0;
    int spin = e.work_i1;
    update_enemy(e, 0);
    EXPECT_EQ(w.phase, c.phase_after);
    EXPECT_EQ(w.countdown, 1) << "0, then raised";
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(w.work_i[0], 0) << "the ring's turn next";
    EXPECT_EQ(w.work_i[1], c.side_after);
    EXPECT_EQ(w.frame, c.frame_after);
    EXPECT_EQ(e.work_i1, -spin);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(part(e, 2, i)->phase, 0) << "ring part " << i;
}

INSTANTIATE_TEST_SUITE_P(Weapons, Area6MidbossCentreTurn, ::testing::ValuesIn(turns),
                         [](const ::testing::TestParamInfo<TurnCase>& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (ch == ' ') ch = '_';
                             return s;
                         });

}  // namespace
