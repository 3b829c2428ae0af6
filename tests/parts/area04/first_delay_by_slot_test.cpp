// Outside an area's first stage a timed part's first delay depends on its
// owner's slot: when the part's n divides the slot, the delay is the
// interval x (100 - r / 2) / 100 without the area's factor; otherwise it is
// the first stage's interval x (100 - r) / 100 x (16 - area) / 10. The
// rows pick slots that n divides and its neighbours n - 1 and n + 1 do not
// (or the other way round), for the members whose n the other tables
// leave open. NORMAL: r 20 at index 0, 40 at index 1.
#include <gtest/gtest.h>

#include <string>

#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

struct SlotDelayCase {
    const char* name;
    short stage;
    int kind, frame;
    short position;   // in the owner's list 2
    int slot;         // the owner's
    int interval;
    int first_delay;
};

// Stage 14 is area 4's second stage, 18 area 5's.
//   escort gun (n 3), interval 134: slot 4 -> 134 x 0.8 = 107 x 1.2 = 128;
//     slot 6 -> 134 x 90 / 100 = 120
//   large crawler hatch (n 2), 56: slot 5 -> 56 x 0.8 = 44 x 1.2 = 52
//   small crawler hatch (n 2), 75: slot 5 -> 75 x 0.8 = 60 x 1.2 = 72;
//     slot 4 -> 75 x 90 / 100 = 67
//   bullet hatch (n 3), 151: slot 6 -> 151 x 90 / 100 = 135
//   pod launcher (n 3, index 1), 228: slot 6 -> 228 x 80 / 100 = 182
//   area-5 turret (n 2), 32: slot 5 -> 32 x 0.8 = 25 x 1.1 = 27
const SlotDelayCase slot_delay_cases[] = {
    {"EscortGunSlot4", 14, 27, 4, 4, 4, 134, 128},
    {"EscortGunSlot6", 14, 27, 4, 4, 6, 134, 120},
    {"LargeCrawlerHatchSlot5", 14, 21, 0, 0, 5, 56, 52},
    {"SmallCrawlerHatchSlot5", 14, 23, 0, 0, 5, 75, 72},
    {"SmallCrawlerHatchSlot4", 14, 23, 0, 0, 4, 75, 67},
    {"BulletHatchSlot6", 14, 26, 0, 0, 6, 151, 135},
    {"PodLauncherSlot6", 14, 25, 0, 0, 6, 228, 182},
    {"Area5TurretSlot5", 18, 21, 1, 0, 5, 32, 27},
};

class FirstDelayBySlot : public AreaPartsTest, public ::testing::WithParamInterface<SlotDelayCase> {};

TEST_P(FirstDelayBySlot, ShortensOnlyWhereNDividesTheSlot)
{
    const SlotDelayCase& c = GetParam();
    stage_id = c.stage;
    // fillers take the band's lower slots
    for (int s = 4; s < c.slot; ++s) live_enemy(100, 100, 100);
    Enemy& owner = live_enemy(324, 112, 100);
    ASSERT_EQ(owner.slot, c.slot);
    EnemyPart& p = attach_part(owner, 2, c.position, c.kind, c.frame);
    player.destroyed_timer = 1;   // held: the driver's step given back
    update_enemy_part(p, 0);
    EXPECT_EQ(p.interval, c.interval);
    EXPECT_EQ(p.countdown, c.first_delay);
}

INSTANTIATE_TEST_SUITE_P(Parts, FirstDelayBySlot, ::testing::ValuesIn(slot_delay_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
