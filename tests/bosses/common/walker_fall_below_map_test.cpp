// A walker that reaches the map's bottom while walking or landing ends at
// once through its last blast (state 6), skipping the wreck. The walker
// mid-boss flashes the screen (271) for it; a twin first lowers the fight's
// count of twins, and flashes only when it was the last one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bosses/boss_members.h"
#include "bosses/common/walker_jump.h"
#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

struct FallCase {
    const char* name;
    bool twin;
    short phase;          // walker_on_ground or walker_landing
    short script_state;   // twins: the count of twins before the frame
    short script_after;
    short flash;
};

const FallCase fall_cases[] = {
    {"MidbossWalking", false, walker_on_ground, 0, 0, 271},
    {"MidbossLanding", false, walker_landing, 0, 0, 271},
    {"FirstTwinWalking", true, walker_on_ground, 2, 1, 0},
    {"LastTwinWalking", true, walker_on_ground, 1, 0, 271},
    {"FirstTwinLanding", true, walker_landing, 2, 1, 0},
    {"LastTwinLanding", true, walker_landing, 1, 0, 271},
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class WalkerFallBelowMap : public Twins, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WalkerFallBelowMap, EndsAtOnceThroughItsLastBlast)
{
    const FallCase& c = GetParam();
    Enemy* e = nullptr;
    if (c.twin) {
        bring_director();
        boss_script_state = 2;
        boss_count = 2;
        player.player_x = robot_x;
        e = &bring_twin(0, -128);
        ASSERT_TRUE(land_all({e}));
        for (EnemyPart& p : enemy_part_table)
            if (p.owner == e) p.phase = 0;
    } else {
        // the area-1 member on a stand-in record, as the walk is tested
        e = &live_enemy(200, 100, 1000);
        e->facing = 0;
        e->target_x = 200;
    }
    e->phase = c.phase;
    e->riding_enemy = -1;
    e->y = map_height * 16.0;
    e->vx = 0;
    boss_script_state = c.script_state;   // the mid-boss leaves it alone
    screen_flash = 0;
    if (c.twin) update_boss_k31_area2(*e);
    else update_midboss_k31_area1(*e);
    EXPECT_EQ(e->state, 6);
    EXPECT_EQ(boss_script_state, c.script_after);
    EXPECT_EQ(screen_flash, c.flash);
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerFallBelowMap, ::testing::ValuesIn(fall_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
