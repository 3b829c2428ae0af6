// The world fingerprint the golden traces and the replay check compare: a
// change a player could see on one enemy moves the enemies column and no
// other, so a trace names the group where a run first goes another way.
#include <gtest/gtest.h>

#include <functional>

#include "core/world/enemy.h"
#include "support/game_state.h"
#include "tools/golden_trace/frame_digest.h"

namespace {

// One live walker in slot 200 of an otherwise empty world.
void place_one_enemy()
{
    reset_game_state();
    Enemy& e = enemy_table[200];
    e.kind = 5;
    e.state = enemy_live;
    e.x = 300;
    e.y = 120;
    e.angle = 256;
    e.facing = 255;
    e.frame = 2;
    e.hp = 40;
}

}  // namespace

TEST(FrameDigest, EachFieldShownOfAnEnemyMovesTheEnemiesColumnAlone)
{
    struct Case {
        const char* field;
        std::function<void(Enemy&)> change;
    };
    const Case cases[] = {
        {"x", [](Enemy& e) { e.x += 1; }},
        {"y", [](Enemy& e) { e.y -= 1; }},
        {"angle", [](Enemy& e) { e.angle = 257; }},
        {"facing", [](Enemy& e) { e.facing = 0; }},
        // a picture that stops turning while the body stands still
        {"frame", [](Enemy& e) { e.frame = 3; }},
        {"hp", [](Enemy& e) { e.hp = 39; }},
        {"state_timer", [](Enemy& e) { e.state_timer = 1; }},
    };
    for (const Case& c : cases) {
        place_one_enemy();
        FrameDigest before = digest_world();
        ASSERT_EQ(before.live[group_enemies], 1) << c.field;
        c.change(enemy_table[200]);
        FrameDigest after = digest_world();
        EXPECT_NE(after.value[group_enemies], before.value[group_enemies]) << c.field;
        EXPECT_EQ(after.live[group_enemies], 1) << c.field;
        for (int g = 0; g < digest_group_count; ++g) {
            if (g == group_enemies) continue;
            EXPECT_EQ(after.value[g], before.value[g]) << c.field << " moved " << digest_group_names[g];
        }
    }
}

// The same world twice is the same fingerprint: nothing unset or left over
// from an earlier frame reaches it.
TEST(FrameDigest, TheSameWorldGivesTheSameLine)
{
    place_one_enemy();
    std::string first = format_digest(7, digest_world());
    place_one_enemy();
    EXPECT_EQ(format_digest(7, digest_world()), first);
    EXPECT_EQ(first.rfind("7 ", 0), 0u) << first;
}
