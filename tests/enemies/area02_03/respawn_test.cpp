// The respawning kinds of areas 2 and 3 (the lava launcher, the fireball
// vent, the missile pod): their death, score and wait, the alert 48 frames
// before the successor, and no comeback once the stage's boss is down or
// while a boss holds the respawns.
#include <gtest/gtest.h>

#include <string>

#include "core/stage/stage_state.h"
#include "support/area_world.h"

namespace {

struct RespawnCase {
    const char* name;
    short stage;
    int spawn_id;          // the kind in the band from slot 480; the successor's id too
    int kind;
    int hp, score;
    int wait;              // frames in state 4 before the successor
    short clear_state, hold;
    bool comes_back;
};

class AreaRespawn : public AreaWorld, public ::testing::WithParamInterface<RespawnCase> {
protected:
    AreaRespawn() : AreaWorld(GetParam().stage) {}
};

// The alert at x with parameter 256 on the frame the wait's timer reads
// wait - 48; the successor at (x, the placed height) once it passes the wait.
TEST_P(AreaRespawn, ComesBackAfterItsWaitUnlessHeldOrTheStageIsWon)
{
    const RespawnCase& c = GetParam();
    Enemy& e = *spawn_enemy(c.spawn_id, 0, 150, 96, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.kind, c.kind);
    int score_before = run.score;
    damage_enemy(e, c.hp);
    EXPECT_EQ(run.score - score_before, c.score);
    expect_respawn(e, {.clear_state = c.clear_state,
                       .hold = c.hold,
                       .comes_back = c.comes_back,
                       .wait = c.wait,
                       .alert_param = 256,
                       .kind = c.kind,
                       .x = 150,
                       .y = 96,
                       .parts_gone = false});
}

// Waits on NORMAL: area 2's respawn delay 660 - 60 = 600, halved for the
// launcher (300) and x 4 / 3 for the vent (800); area 3's 550 - 50 = 500,
// halved for the pod (250).
const RespawnCase respawn_cases[] = {
    {"LauncherFree", 5, 149, 21, 999, 2480, 300, 0, 0, true},
    {"LauncherHeldByABoss", 5, 149, 21, 999, 2480, 300, 0, 30000, false},
    {"LauncherBossDown", 5, 149, 21, 999, 2480, 300, 1, 0, false},
    {"VentFree", 5, 153, 25, 8, 160, 800, 0, 0, true},
    {"VentBossDown", 5, 153, 25, 8, 160, 800, 1, 0, false},
    {"PodFree", 9, 149, 21, 240, 1200, 250, 0, 0, true},
    {"PodBossDown", 9, 149, 21, 240, 1200, 250, 1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(AreasTwoAndThree, AreaRespawn, ::testing::ValuesIn(respawn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
