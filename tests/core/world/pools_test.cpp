/*
 * Tests for the fixed-size world tables, each run on the WorldTest fixture. Enemies go into bands
 * of slots chosen by spawn id, bullets and heavy projectiles into a preferred half, effects into a
 * layer, and parts into the first free record. Each table keeps high-water marks per band, half or
 * layer, and reset_stage_objects sets those marks back to the start of each region. Damage tests
 * follow hit points, the hit flash, state changes and the score, which is capped at SCORE_MAX.
 */
#include "core/effects/effect.h"
#include "core/world/enemy.h"
#include "core/world/player_shots.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/score.h"
#include "support/world_fixture.h"

using PoolsTest = WorldTest;

namespace {

// Spawns at (10, 20) with cell -1, -1, so no map cell is involved. The ninth argument of
// spawn_enemy is the band offset, and the last says whether the reserved band is asked for.
Enemy* spawn_simple(int id, short angle = 0, short slot_or_flags = 0, short band_offset = 0, uint8_t reserved = 0)
{
    return spawn_enemy(id, angle, 10, 20, -1, -1, slot_or_flags, 0, band_offset, 0, reserved);
}

}  // namespace

TEST_F(PoolsTest, SpawnIdsChooseBandAndKind)
{
    // Bands start at slot 4 (ids below 64), 160 (64 and up), 480 (128 and up) and 800 (192 and
    // up), and negative ids are placed by their size. The kind is the id less the band's base, so
    // -70 gives 6 and 200 gives 8. Id 63 lands in slot 5 because slot 4 was taken by id 5 earlier
    // in this loop.
    struct Case {
        int id;
        int first_slot;
        int kind;
        short collision_class;
    } cases[] = {{5, 4, 5, 0}, {-70, 160, 6, 2}, {130, 480, 2, 2}, {200, 800, 8, 2}, {63, 5, 63, 0}};
    for (const Case& c : cases) {
        Enemy* e = spawn_simple(c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e - enemy_table, c.first_slot) << c.id;
        EXPECT_EQ(e->slot, c.first_slot);
        EXPECT_EQ(e->kind, c.kind) << c.id;
        EXPECT_EQ(e->state, enemy_spawned);
        EXPECT_EQ(e->collision_class, c.collision_class) << c.id;
        EXPECT_DOUBLE_EQ(e->rough_radius, 32.0);
        EXPECT_DOUBLE_EQ(e->margin_x, 128.0);
    }
    // a reserved-band request for ids below 64 lands in slots 0-3, still without collisions
    Enemy* set_piece = spawn_simple(10, 0, 0, 0, 1);
    ASSERT_NE(set_piece, nullptr);
    EXPECT_EQ(set_piece->slot, 0);
    EXPECT_EQ(set_piece->collision_class, 0);
}

TEST_F(PoolsTest, SpawnAnglesAreReducedAndFlagsKept)
{
    // Angles are reduced into 0 to 1023: -1 becomes 1023, and 1030 becomes 6.
    EXPECT_EQ(spawn_simple(70, -1)->angle, 1023);
    Enemy* e = spawn_simple(70, 1030, 12);
    EXPECT_EQ(e->angle, 6);
    EXPECT_DOUBLE_EQ(e->heading, 6);
    // A positive slot_or_flags is not a slot: it ends up in frame.
    EXPECT_EQ(e->frame, 12);
}

TEST_F(PoolsTest, BandSearchAndHighWaterMarks)
{
    // Band offset 2 in the reserved band starts the search at slot 2. After slots 2 and 3 it fails
    // rather than wrapping back to slot 0.
    EXPECT_EQ(spawn_simple(10, 0, 0, 2, 1)->slot, 2);
    EXPECT_EQ(spawn_simple(10, 0, 0, 2, 1)->slot, 3);
    EXPECT_EQ(spawn_simple(10, 0, 0, 2, 1), nullptr);  // only slots 2 and 3 were searched
    // The high-water mark is one past the highest slot used, here 3 + 1.
    EXPECT_EQ(enemy_band_high_water[0], 4);
    EXPECT_EQ(enemy_table[0].kind, -1);

    // Offset 10 in the band starting at 160 gives slot 170.
    EXPECT_EQ(spawn_simple(64, 0, 0, 10)->slot, 170);
    EXPECT_EQ(enemy_band_high_water[2], 171);
    // a slot whose state is 0 but whose record is not yet reset is not free
    enemy_table[160].kind = 3;
    EXPECT_EQ(spawn_simple(64)->slot, 161);
    EXPECT_EQ(enemy_band_high_water[2], 171);

    // 320 spawns fill slots 480 to 799, the whole of band 3, and the next spawn fails.
    for (int i = 480; i < 800; ++i)
        ASSERT_NE(spawn_simple(128), nullptr);
    EXPECT_EQ(spawn_simple(128), nullptr);
    EXPECT_EQ(enemy_band_high_water[3], 800);
}

TEST_F(PoolsTest, FixedSlotSpawns)
{
    // A negative slot_or_flags picks a fixed slot inside the band: 160 + 5 = 165.
    Enemy* e = spawn_simple(64, 0, -5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->slot, 165);
    EXPECT_EQ(e->frame, 0);  // no spawn flags with a fixed slot
    // Band 2 ends at slot 479, so a fixed slot one past it is refused rather than spilling into
    // band 3.
    EXPECT_EQ(spawn_simple(64, 0, -320), nullptr);  // 160 + 320 is past the band
    EXPECT_EQ(enemy_table[479].kind, -1);
}

TEST_F(PoolsTest, FixedSlotSpawnOverALiveEnemyFreesItsParts)
{
    Enemy* old = spawn_simple(64, 0, -5);
    // The first argument is the index in the owner's part_list_2. The list holds the index of a
    // record in enemy_part_table.
    attach_enemy_part(0, 1, 0, old, nullptr, 0, 0, 0);
    attach_enemy_part(3, 1, 0, old, nullptr, 0, 0, 0);
    int part_a = old->part_list_2[0];
    int part_b = old->part_list_2[3];
    ASSERT_EQ(enemy_part_table[part_a].state, 1);
    ASSERT_EQ(enemy_part_table[part_b].state, 1);

    // A second spawn into the same fixed slot reuses the same record. It frees both attached
    // parts, drops their owner and resets the part count before taking the new kind, 70 - 64 = 6.
    Enemy* fresh = spawn_simple(70, 0, -5);
    ASSERT_EQ(fresh, old);
    EXPECT_EQ(fresh->kind, 6);
    EXPECT_EQ(fresh->part_count_2, 0);
    EXPECT_EQ(enemy_part_table[part_a].state, 0);
    EXPECT_EQ(enemy_part_table[part_b].state, 0);
    EXPECT_EQ(enemy_part_table[part_b].owner, nullptr);
}

TEST_F(PoolsTest, MapCellsGiveTheRespawnAppearance)
{
    map_respawn_timer[3][4] = -1;
    map_respawn_delay[3][4] = 999;
    // Arguments five to eight are the cell column 4, row 3, frame 0 and spawn flag 1. A timer of
    // -1 means the cell has never spawned: appear phase 0, and the timer is loaded from the cell's
    // delay.
    Enemy* first = spawn_enemy(70, 0, 0, 0, 4, 3, 0, 1, 0, 0, 0);
    EXPECT_EQ(first->appear_phase, 0);  // never spawned before
    EXPECT_EQ(map_respawn_timer[3][4], 999);

    map_respawn_timer[3][4] = 0;
    Enemy* again = spawn_enemy(70, 0, 0, 0, 4, 3, 0, 1, 0, 0, 0);
    // A cell that spawned before (timer 0) gives appear phase 2, but only while the spawn flag is
    // 1.
    EXPECT_EQ(again->appear_phase, 2);
    map_respawn_timer[3][4] = 0;
    EXPECT_EQ(spawn_enemy(70, 0, 0, 0, 4, 3, 0, 0, 0, 0, 0)->appear_phase, 0);  // not a respawning cell

    // a cell outside the map is left alone
    EXPECT_EQ(spawn_enemy(70, 0, 0, 0, 100, 3, 0, 1, 0, 0, 0)->appear_phase, 0);
}

TEST_F(PoolsTest, DamageOfZeroDiffersBetweenEnemiesAndParts)
{
    // For an enemy, zero damage changes neither hit points nor flash.
    Enemy* e = spawn_simple(70);
    e->hp = 10;
    damage_enemy(*e, 0);
    EXPECT_EQ(e->hp, 10);
    EXPECT_EQ(e->flash, 0);

    attach_enemy_part(0, 1, 0, e, nullptr, 0, 0, 0);
    EnemyPart& p = enemy_part_table[e->part_list_2[0]];
    p.hp = 10;
    // A part flashes 128 even on zero damage, and at 0 hit points a zero hit still kills it and
    // adds its score.
    damage_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 10);
    EXPECT_EQ(p.hit_flash, 128);
    p.hp = 0;
    p.score_value = 40;
    damage_enemy_part(p, 0);
    EXPECT_EQ(p.state, 3);
    EXPECT_EQ(run.score, 40);

    p.damage_mode = 2;  // stops shots but takes no damage
    p.hp = 10;
    p.hit_flash = 0;
    damage_enemy_part(p, 5);
    EXPECT_EQ(p.hp, 10);
    EXPECT_EQ(p.hit_flash, 0);
}

TEST_F(PoolsTest, DamageKillsAndScoresUpToTheCap)
{
    Enemy* e = spawn_simple(70);
    e->hp = 10;
    e->score_value = 280;
    damage_enemy(*e, 4);
    EXPECT_EQ(e->hp, 6);
    EXPECT_EQ(e->flash, 128);
    EXPECT_EQ(e->state, enemy_spawned);
    // 280 would overshoot the cap by 180, so the score stops at SCORE_MAX. The 6 damage takes hit
    // points from 6 to 0, which counts as dying.
    run.score = SCORE_MAX - 100;
    damage_enemy(*e, 6);
    EXPECT_EQ(e->state, enemy_dying);
    EXPECT_EQ(run.score, SCORE_MAX);

    Enemy* no_score = spawn_simple(70);
    no_score->hp = 1;
    // A score value of -1 adds nothing to run.score when the enemy dies.
    no_score->score_value = -1;
    run.score = 5;
    damage_enemy(*no_score, 1);
    EXPECT_EQ(run.score, 5);

    Enemy* armoured = spawn_simple(70);
    // Negative hit points are left as they are, whatever the damage.
    armoured->hp = -1;
    damage_enemy(*armoured, 100);
    EXPECT_EQ(armoured->hp, -1);
}

TEST_F(PoolsTest, DamageOfClass)
{
    // Classes 0 to 10 have a damage value. 11 and -1 lie outside and give 0.
    EXPECT_EQ(damage_of_class(0), 1);
    EXPECT_EQ(damage_of_class(2), 23);
    EXPECT_EQ(damage_of_class(10), 111);
    EXPECT_EQ(damage_of_class(11), 0);
    EXPECT_EQ(damage_of_class(-1), 0);
}

TEST_F(PoolsTest, AttachEnemyPart)
{
    Enemy* owner = spawn_simple(70);
    // List index 45 is refused outright: no record is taken and the count stays 0, so the indices
    // run from 0 to 44.
    attach_enemy_part(45, 1, 0, owner, nullptr, 0, 0, 0);
    EXPECT_EQ(owner->part_count_2, 0);
    EXPECT_EQ(owner->state, enemy_spawned);
    EXPECT_EQ(enemy_part_table[0].state, 0);

    attach_enemy_part(44, 1, -2, owner, nullptr, -3, 4.5, -1.5);
    // The count is one past the highest index used, 44 + 1. The angle -2 is reduced to 1022, while
    // frame -3 is kept as given.
    EXPECT_EQ(owner->part_count_2, 45);
    const EnemyPart& p = enemy_part_table[owner->part_list_2[44]];
    EXPECT_EQ(p.owner, owner);
    EXPECT_EQ(p.owner_slot, owner->slot);
    EXPECT_DOUBLE_EQ(p.angle, 1022);
    EXPECT_EQ(p.frame, -3);
    EXPECT_DOUBLE_EQ(p.offset_x, 4.5);
    EXPECT_DOUBLE_EQ(p.rough_radius, 32.0);

    // State 2 in every record leaves no free record, so the attach fails. The owner is freed and
    // its list entry stays -1.
    for (EnemyPart& part : enemy_part_table)
        part.state = 2;
    attach_enemy_part(1, 1, 0, owner, nullptr, 0, 0, 0);
    EXPECT_EQ(owner->state, enemy_free);  // a full table frees the owner
    EXPECT_EQ(owner->part_list_2[1], -1);
}

TEST_F(PoolsTest, KindCountsAndSolidListGuardTheirRanges)
{
    // Kinds 0 to 37 have a counter, and anything outside gives nullptr.
    EXPECT_EQ(kind_count_of(37), &live_kind_counts[37]);
    EXPECT_EQ(kind_count_of(38), nullptr);
    EXPECT_EQ(kind_count_of(807), nullptr);
    EXPECT_EQ(kind_count_of(-1), nullptr);

    // The list holds enemy slots, and -1 marks an empty entry. Position 64 lies past the list and
    // gives nullptr without being read as a slot.
    solid_enemy_list[0] = 170;
    solid_enemy_list[1] = -1;
    EXPECT_EQ(solid_enemy_at(0), &enemy_table[170]);
    EXPECT_EQ(solid_enemy_at(1), nullptr);
    EXPECT_EQ(solid_enemy_at(64), nullptr);
}

TEST_F(PoolsTest, BulletsFillThePreferredHalfFirst)
{
    // The second argument picks the half: 1 starts at slot 128, 0 at slot 0.
    EXPECT_EQ(spawn_enemy_bullet(0, 1, 1, 0, 0, 100, 100, 2, 0, 0, 0)->slot, 128);
    EXPECT_EQ(enemy_bullet_high_water[1], 129);
    for (int i = 0; i < 128; ++i)
        ASSERT_NE(spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2, 0, 0, 0), nullptr);
    // Slots 0 to 127 are full, and 128 was taken by the first spawn, so the spill goes to 129. The
    // lower half's mark stays at 128.
    EnemyBullet* spill = spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2, 0, 0, 0);
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(spill->slot, 129);
    EXPECT_EQ(enemy_bullet_high_water[0], 128);

    // off view by more than the margin: refused; a negative margin never refuses
    EXPECT_EQ(spawn_enemy_bullet(0, 0, 1, 0, 0, -50, 100, 2, 0, 16, 0), nullptr);
    // Margin -1 accepts even x = -5000. Angle 256.9 is truncated to 256, which sends speed 2
    // straight along y: vx 0, vy 2.
    EnemyBullet* far = spawn_enemy_bullet(3, 0, 1, 0, 7, -5000, 100, 2, 256.9, -1, 1.5);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->angle, 256);
    EXPECT_DOUBLE_EQ(far->vx, 0);
    EXPECT_DOUBLE_EQ(far->vy, 2);
    EXPECT_EQ(far->anim_frame, 4);
    EXPECT_EQ(far->hit_radius[0], 2);
    EXPECT_EQ(far->hit_radius[1], -1);
    EXPECT_DOUBLE_EQ(far->target_x, no_target);
}

TEST_F(PoolsTest, HeavyProjectilesUseTheUpperHalfAndAimWithANegativeAngle)
{
    player.player_x = 300;
    player.player_y = 100;
    player.body_facing = 128;  // turning: the target is the robot's own x
    // The angle -1 asks for aiming, which points the projectile at x 300 from x 100, giving angle
    // 0. The second argument 1 picks the upper half, which starts at 64.
    HeavyProjectile* h = spawn_heavy_projectile(2, 1, 100, 100, -1, 0.05);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h - heavy_projectile_table, 64);
    EXPECT_DOUBLE_EQ(h->angle, 0);
    EXPECT_DOUBLE_EQ(h->spawn_value, 0.05);
    EXPECT_DOUBLE_EQ(h->view_margin, -1.0);
    EXPECT_EQ(heavy_projectile_high_water[1], 65);
    // 1030.7 is truncated and reduced to 6.
    EXPECT_DOUBLE_EQ(spawn_heavy_projectile(2, 1, 100, 100, 1030.7, 0)->angle, 6);
    // Slots 64 and 65 are taken, so 62 more fill the upper half up to 127. The next spawn fails
    // without falling back to slot 0.
    for (int i = 66; i < 128; ++i)
        ASSERT_NE(spawn_heavy_projectile(2, 1, 100, 100, 0, 0), nullptr);
    EXPECT_EQ(spawn_heavy_projectile(2, 1, 100, 100, 0, 0), nullptr);
    EXPECT_EQ(heavy_projectile_table[0].state, 0);
}

TEST_F(PoolsTest, EffectsUseTheirLayerAndAnyOtherLayerIsZero)
{
    // Layer 2 starts at 1300 and layer 1 at 256. Layer 7 and layer -300 both fall back to layer 0,
    // taking slots 0 and 1, so its mark is 2.
    EXPECT_EQ(spawn_effect(3, 0, 1, 2, 0, 1.0, 2, 1.0), 1300);
    EXPECT_EQ(spawn_effect(3, 0, 1, 2, 0, 1.0, 1, 1.0), 256);
    EXPECT_EQ(spawn_effect(3, 0, 1, 2, 0, 1.0, 7, 1.0), 0);
    EXPECT_EQ(spawn_effect(3, 0, 1, 2, 0, 1.0, -300, 1.0), 1);
    EXPECT_EQ(effect_layer_high_water[0], 2);

    // Kind 117 is stored as 17 and turns on deceleration at 0.25, while vy keeps the 8.0 it was
    // given.
    short slot = spawn_effect(117, 0, 1, 2, 256, 8.0, 0, 1.0);
    EXPECT_EQ(effect_table[slot].kind, 17);
    EXPECT_EQ(effect_table[slot].decelerating, 1);
    EXPECT_DOUBLE_EQ(effect_table[slot].deceleration, 0.25);
    EXPECT_DOUBLE_EQ(effect_table[slot].vy, 8.0);

    // Layer 2 runs from 1300 to 1599. With all of it in use, the spawn returns -1.
    for (int i = 1300; i < 1600; ++i)
        effect_table[i].state = 2;
    EXPECT_EQ(spawn_effect(3, 0, 1, 2, 0, 1.0, 2, 1.0), -1);
}

TEST_F(PoolsTest, StageResetEmptiesEveryTable)
{
    spawn_simple(200);
    spawn_enemy_bullet(0, 1, 1, 0, 0, 100, 100, 2, 0, 0, 0);
    spawn_effect(3, 0, 1, 2, 0, 1.0, 1, 1.0);
    solid_enemy_list[5] = 801;
    solid_enemy_count = 6;
    live_kind_counts[4].live_last = 3;
    // a live shot with a shape and a beam near the view centre
    player_shots.state[107] = 2;
    player_shots.x[107] = 224;
    player_shots.y[107] = 112;
    player_shots.circle_radius[107][0] = 9;
    player_shots.end_x[107][0] = 300;
    player_shot_high_water[1] = 108;
    reset_stage_objects();
    short near[PLAYER_SHOT_CAPACITY];
    EXPECT_EQ(find_shots_near(224, 112, 1000, 0, PLAYER_SHOT_CAPACITY, near), 0);
    // After the reset each mark goes back to the start of its region: shots 100, enemy band 4 800,
    // upper bullet half 128, effect layer 1 256.
    EXPECT_EQ(player_shot_high_water[1], 100);
    clear_player_shot(-1);   // out of range: nothing
    clear_player_shot(PLAYER_SHOT_CAPACITY);
    EXPECT_EQ(enemy_table[800].kind, -1);
    EXPECT_EQ(enemy_band_high_water[4], 800);
    EXPECT_EQ(enemy_bullet_high_water[1], 128);
    EXPECT_EQ(effect_layer_high_water[1], 256);
    EXPECT_EQ(effect_table[256].state, 0);
    EXPECT_EQ(solid_enemy_list[5], -1);
    EXPECT_EQ(solid_enemy_count, 0);
    EXPECT_EQ(live_kind_counts[4].live_last, 0);
    EXPECT_EQ(master_enemy_index, -1);
}

// A spawned part takes the first free record and every field the spawn
// names; without an owner it stays at the origin.
TEST_F(PoolsTest, APartSpawnTakesTheFirstFreeRecordAndEveryArgument)
{
    // Record 0 is in use, so the spawn must take record 1.
    enemy_part_table[0].state = 2;
    Enemy owner;
    owner.slot = 77;
    owner.x = 123.5;
    owner.y = -45.25;
    EnemyPart& parent = enemy_part_table[0];
    // Arguments: list index, kind, offset x and y, angle, owner, parent and frame. The position is
    // copied from the owner, and the angle sets both base_angle and angle.
    int slot = spawn_enemy_part(7, 3, 1.5, -2.5, 300.0, &owner, &parent, 5);
    ASSERT_EQ(slot, 1);
    const EnemyPart& p = enemy_part_table[1];
    EXPECT_EQ(p.state, 1);
    EXPECT_EQ(p.kind, 3);
    EXPECT_DOUBLE_EQ(p.x, 123.5);
    EXPECT_DOUBLE_EQ(p.y, -45.25);
    EXPECT_EQ(p.owner_slot, 77);
    EXPECT_EQ(p.parent_part, &parent);
    EXPECT_EQ(p.list_index, 7);
    EXPECT_EQ(p.owner, &owner);
    EXPECT_DOUBLE_EQ(p.offset_x, 1.5);
    EXPECT_DOUBLE_EQ(p.offset_y, -2.5);
    EXPECT_DOUBLE_EQ(p.base_angle, 300.0);
    EXPECT_DOUBLE_EQ(p.angle, 300.0);
    EXPECT_DOUBLE_EQ(p.rough_radius, 32.0);
    EXPECT_EQ(p.frame, 5);

    // With no owner the part stays at the origin with owner slot 0.
    int bare = spawn_enemy_part(2, 4, 0, 0, 0, nullptr, nullptr, 0);
    ASSERT_EQ(bare, 2);
    EXPECT_DOUBLE_EQ(enemy_part_table[2].x, 0.0);
    EXPECT_DOUBLE_EQ(enemy_part_table[2].y, 0.0);
    EXPECT_EQ(enemy_part_table[2].owner_slot, 0);
    EXPECT_EQ(enemy_part_table[2].owner, nullptr);
}

// Part damage: damage modes 0 and 1 take it, 2 and more do not; a part with
// negative hit points takes none; at 0 or less the part dies and scores.
TEST_F(PoolsTest, PartDamageByModeAndHitPoints)
{
    struct Case {
        short mode;
        int hp, damage;
        int hp_after;
        short flash;
        int state;
        int score;
    } cases[] = {
        {1, 10, 3, 7, 128, 2, 0},  {0, 10, 3, 7, 128, 2, 0},  {2, 10, 3, 10, 0, 2, 0},
        {1, 3, 3, 0, 0, 3, 50},    {1, 4, 3, 1, 128, 2, 0},   {1, -1, 3, -1, 0, 2, 0},
        {1, 0, 0, 0, 0, 3, 50},    {1, 2, 3, -1, 0, 3, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " hp " << c.hp << " damage " << c.damage);
        run.score = 0;
        // Each case builds a fresh part, so only state, mode, hit points and score value are set
        // by the test.
        EnemyPart p;
        p.state = 2;
        p.damage_mode = c.mode;
        p.hp = c.hp;
        p.score_value = 50;
        damage_enemy_part(p, c.damage);
        EXPECT_EQ(p.hp, c.hp_after);
        EXPECT_EQ(p.hit_flash, c.flash);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(run.score, c.score);
    }
    run.score = 0;
    EnemyPart unscored;
    unscored.hp = 1;
    unscored.score_value = -1;
    // The part dies, but a score value of -1 adds nothing.
    damage_enemy_part(unscored, 1);
    EXPECT_EQ(unscored.state, 3);
    EXPECT_EQ(run.score, 0);
}

// Spawn ids choose the band by their size: below 64 the normal band (the
// reserved one when asked), then 64, 128 and 192 start the next bands.
TEST_F(PoolsTest, SpawnIdBandsEdges)
{
    struct Case {
        int id;
        bool reserved;
        int band;
    } cases[] = {
        {0, false, 1},  {63, false, 1},  {63, true, 0},   {64, false, 2},  {64, true, 2},   {-64, false, 2},
        {127, false, 2}, {128, false, 3}, {-128, false, 3}, {191, false, 3}, {192, false, 4}, {-192, false, 4},
        {-63, true, 0},
    };
    // The second argument asks for the reserved band. It only changes the result for ids below 64
    // in size, such as 63 and -63, and 64 stays in band 2.
    for (const Case& c : cases) EXPECT_EQ(band_of_spawn_id(c.id, c.reserved), c.band) << c.id << " " << c.reserved;
}

TEST_F(PoolsTest, ASpawnWritesEveryArgumentIntoTheRecord)
{
    map_respawn_timer[6][9] = -1;
    map_respawn_delay[6][9] = 321;
    // Cell column 9, row 6, frame 3, spawn flag 1 and spawn value 44. The never-spawned cell's
    // timer takes its delay, 321, while the record's own respawn_delay comes out at 600.
    Enemy* e = spawn_enemy(200, 5, 33.5, -7.25, 9, 6, 3, 1, 0, 44, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->slot, 800);
    EXPECT_EQ(e->kind, 8);
    EXPECT_DOUBLE_EQ(e->x, 33.5);
    EXPECT_DOUBLE_EQ(e->y, -7.25);
    EXPECT_EQ(e->angle, 5);
    EXPECT_EQ(e->frame, 3);
    EXPECT_EQ(e->cell_column, 9);
    EXPECT_EQ(e->cell_row, 6);
    EXPECT_EQ(e->spawn_flag, 1);
    EXPECT_EQ(e->spawn_value, 44);
    EXPECT_EQ(e->appear_phase, 0);
    EXPECT_DOUBLE_EQ(e->rough_radius, 32.0);
    EXPECT_DOUBLE_EQ(e->margin_x, 128.0);
    EXPECT_DOUBLE_EQ(e->margin_y, 128.0);
    EXPECT_EQ(e->respawn_delay, 600);   // area 1 at difficulty 1: 660 - 60
    EXPECT_EQ(map_respawn_timer[6][9], 321);
    EXPECT_EQ(enemy_band_high_water[4], 801);
    // a reset keeps the target point where the record stood
    e->x = 70;
    e->y = 80;
    // reset_enemy with false keeps the slot and sets the target to the record's current position.
    // With true the slot goes to 0 as well.
    reset_enemy(*e, false);
    EXPECT_DOUBLE_EQ(e->target_x, 70);
    EXPECT_DOUBLE_EQ(e->target_y, 80);
    EXPECT_EQ(e->slot, 800);
    reset_enemy(*e, true);
    EXPECT_EQ(e->slot, 0);
}

// A full half hands the bullet to the other half without counting it as its
// own: each half's high-water value stays within the half.
TEST_F(PoolsTest, AFullHalfHandsItsBulletToTheOtherHalf)
{
    // Lower-half spawns fill slots 0 to 127, leaving the lower mark at 128.
    for (int i = 0; i < 128; ++i) ASSERT_NE(spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2, 0, 0, 0), nullptr);
    EXPECT_EQ(enemy_bullet_high_water[0], 128);
    EnemyBullet* spill = spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2, 0, 0, 0);
    ASSERT_NE(spill, nullptr);
    EXPECT_EQ(spill->slot, 128);
    EXPECT_EQ(enemy_bullet_high_water[0], 128);
    EXPECT_EQ(enemy_bullet_high_water[1], 129);
    // the upper half full too: the last free slot, then nothing
    for (int i = 129; i < 255; ++i) ASSERT_NE(spawn_enemy_bullet(0, 1, 1, 0, 0, 100, 100, 2, 0, 0, 0), nullptr);
    EnemyBullet* last = spawn_enemy_bullet(0, 1, 1, 0, 0, 100, 100, 2, 0, 0, 0);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->slot, 255);
    EXPECT_EQ(enemy_bullet_high_water[1], 256);
    EXPECT_EQ(spawn_enemy_bullet(0, 1, 1, 0, 0, 100, 100, 2, 0, 0, 0), nullptr);
    EXPECT_EQ(spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2, 0, 0, 0), nullptr);
    EXPECT_EQ(enemy_bullet_high_water[0], 128);
    EXPECT_EQ(enemy_bullet_high_water[1], 256);
}
