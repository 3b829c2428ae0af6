// A launch hatch at phase 0 closes one picture on every age divisible by
// 3, frame by frame, down to 0: the riser's (part kind 26, area 6) and the
// rising body's (part kind 25, extra area).
#include <gtest/gtest.h>

#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"

namespace {

class LaunchHatchClosing : public AreaPartsTest {};

TEST_F(LaunchHatchClosing, ClosesOnePictureOnEveryThirdAge)
{
    struct Row {
        short stage;
        int kind;
    };
    const Row rows[] = {{21, 26}, {29, 25}};
    for (const Row& r : rows) {
        SetUp();
        stage_id = r.stage;
        Enemy& owner = live_enemy(324, 112, 100);
        EnemyPart& hatch = attach_part(owner, 1, 0, r.kind, 0);
        player.destroyed_timer = 1;   // held: no attack comes
        update_enemy_part(hatch, 0);
        hatch.frame = 7;
        hatch.phase = 0;
        int age = hatch.age;
        int expected = 7;
        for (int i = 0; i < 24; ++i) {
            if (age % 3 == 0 && expected > 0) --expected;
            update_enemy_part(hatch, 0);
            ++age;
            EXPECT_EQ(hatch.frame, expected) << r.kind << " " << i;
        }
        EXPECT_EQ(hatch.frame, 0) << r.kind;
    }
}

}  // namespace
