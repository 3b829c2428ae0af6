// The band walk: the high-water level, and what an update does to it.
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_update.h"
#include "support/opposition_fixture.h"

namespace {

class BandWalk : public OppositionTest {};

TEST_F(BandWalk, ALevelAtOrBelowTheBandStartIsSetToTheStartAndRunsNothing)
{
    Enemy* e = spawn_enemy(1, 0, 100, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_EQ(e->slot, 4);
    for (short level : {short(4), short(2)}) {
        short high_water = level;
        update_enemy_band(4, high_water);
        EXPECT_EQ(high_water, 4);
        EXPECT_EQ(e->state, enemy_spawned) << "level " << level;
        EXPECT_EQ(e->state_timer, 0) << "level " << level;
    }
}

TEST_F(BandWalk, AnEnemyDyingInItsUpdateHoldsTheLevelUntilTheNextWalk)
{
    Enemy* first = spawn_enemy(1, 0, 100, 100, -1, -1, 0, 0, 0, 0, 0);
    Enemy* dying = spawn_enemy(1, 0, 120, 100, -1, -1, 0, 0, 6, 0, 0);
    ASSERT_EQ(first->slot, 4);
    ASSERT_EQ(dying->slot, 10);
    short& level = enemy_band_high_water[1];
    ASSERT_EQ(level, 11);

    // kind 1's stand-in frees a dying record (state 0) in its own update
    dying->state = enemy_dying;
    update_enemy_band(4, level);
    EXPECT_EQ(dying->state, enemy_free);
    EXPECT_EQ(dying->kind, 1);
    EXPECT_EQ(level, 11);

    // the next walk removes it and lowers the level to one past the first enemy
    update_enemy_band(4, level);
    EXPECT_EQ(dying->kind, -1);
    EXPECT_EQ(level, 5);
}

TEST_F(BandWalk, ABossSpawnedDuringTheWalkIsUpdatedInItAndKeepsTheLevelItRaised)
{
    stage_id = 4;  // area 1's fourth stage: kind 31 is the generic boss director
    Enemy* director = spawn_enemy(95, 0, 300, 80, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_EQ(director->slot, 160);
    short& level = enemy_band_high_water[2];
    update_enemy_band(160, level);  // the director comes into play
    EXPECT_EQ(director->state, enemy_live);
    EXPECT_EQ(boss_count, 0);

    director->state_timer = 321;
    update_enemy_band(160, level);
    // the boss (spawn id 96, kind 32) took slot 161 and ran in the same walk
    const Enemy& boss = enemy_table[161];
    EXPECT_EQ(boss.kind, 32);
    EXPECT_EQ(boss.state, enemy_live);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(director->state, enemy_free);
    EXPECT_EQ(level, 162);
}

}  // namespace
