/*
 * Saves and restores the mutable world state that one stage frame touches. take_world_snapshot
 * copies every table, high-water mark and scalar into a single static World.
 * restore_world_snapshot copies the same fields back in the same layout. Each copy is sized by the
 * snapshot's own field, so the two functions must stay mirror images. Adding state to one without
 * the other would let timed frames drift. The frame counter is not part of the snapshot, so
 * callers reset it themselves.
 */
#include "world_snapshot.h"

#include <cstdint>
#include <cstring>

#include "core/effects/effect.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/aux_object.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "platform/kit_sys.h"

namespace {

// One field per piece of global state. Each array has the same extent as the global it copies, so
// a sizeof of the field is also the byte count of the global.
struct World {
    Enemy enemies[enemy_capacity];
    short band_high_water[enemy_band_count];
    EnemyPart parts[enemy_part_capacity];
    EnemyBullet bullets[enemy_bullet_capacity];
    // Two marks, matching the two-entry enemy_bullet_high_water.
    short bullet_high_water[2];
    HeavyProjectile projectiles[heavy_projectile_capacity];
    short projectile_high_water[2];
    Effect effects[effect_capacity];
    short effect_high_water[effect_layer_count];
    PlayerShotTable shots;
    short shot_high_water[2];
    // The aux count is kept beside the objects, so the number of slots treated as used matches the
    // restored contents.
    AuxObject aux[aux_object_capacity];
    short aux_count;
    PlayerState player;
    RunState run;
    // scroll holds x then y. background_scroll row 0 holds the three background_scroll_x values
    // and row 1 holds the three background_scroll_y values.
    double scroll[2], background_scroll[2][3];
    ScreenShake shake;
    // Entry 0 is boss_script_state and entry 1 is boss_script_value.
    short boss_words[2];
    // Saving the random state makes every restored frame draw the same random sequence, so timed
    // frames repeat the same work.
    uint32_t rand_state;
};
// The only copy. Taking a snapshot again overwrites it, and a restore before any take writes back
// a zero-initialized World.
World snapshot;

}  // namespace

void take_world_snapshot()
{
    std::memcpy(snapshot.enemies, enemy_table, sizeof snapshot.enemies);
    std::memcpy(snapshot.band_high_water, enemy_band_high_water, sizeof snapshot.band_high_water);
    std::memcpy(snapshot.parts, enemy_part_table, sizeof snapshot.parts);
    std::memcpy(snapshot.bullets, enemy_bullet_table, sizeof snapshot.bullets);
    std::memcpy(snapshot.bullet_high_water, enemy_bullet_high_water, sizeof snapshot.bullet_high_water);
    std::memcpy(snapshot.projectiles, heavy_projectile_table, sizeof snapshot.projectiles);
    std::memcpy(snapshot.projectile_high_water, heavy_projectile_high_water, sizeof snapshot.projectile_high_water);
    std::memcpy(snapshot.effects, effect_table, sizeof snapshot.effects);
    std::memcpy(snapshot.effect_high_water, effect_layer_high_water, sizeof snapshot.effect_high_water);
    // The shot table is a single struct rather than an array, so it is copied by address.
    std::memcpy(&snapshot.shots, &player_shots, sizeof snapshot.shots);
    std::memcpy(snapshot.shot_high_water, player_shot_high_water, sizeof snapshot.shot_high_water);
    std::memcpy(snapshot.aux, aux_objects, sizeof snapshot.aux);
    snapshot.aux_count = aux_object_count;
    // Plain struct assignment for single records. Arrays go through memcpy because they cannot be
    // assigned.
    snapshot.player = player;
    snapshot.run = run;
    snapshot.scroll[0] = scroll_x;
    snapshot.scroll[1] = scroll_y;
    std::memcpy(snapshot.background_scroll[0], background_scroll_x, sizeof snapshot.background_scroll[0]);
    std::memcpy(snapshot.background_scroll[1], background_scroll_y, sizeof snapshot.background_scroll[1]);
    snapshot.shake = screen_shake;
    snapshot.boss_words[0] = boss_script_state;
    snapshot.boss_words[1] = boss_script_value;
    // Read through the system layer, because the random state is not a plain global here.
    snapshot.rand_state = sys_get_rand_state();
}

void restore_world_snapshot()
{
    // Same fields as take_world_snapshot, in the same order, copied in the opposite direction.
    std::memcpy(enemy_table, snapshot.enemies, sizeof snapshot.enemies);
    std::memcpy(enemy_band_high_water, snapshot.band_high_water, sizeof snapshot.band_high_water);
    std::memcpy(enemy_part_table, snapshot.parts, sizeof snapshot.parts);
    std::memcpy(enemy_bullet_table, snapshot.bullets, sizeof snapshot.bullets);
    std::memcpy(enemy_bullet_high_water, snapshot.bullet_high_water, sizeof snapshot.bullet_high_water);
    std::memcpy(heavy_projectile_table, snapshot.projectiles, sizeof snapshot.projectiles);
    std::memcpy(heavy_projectile_high_water, snapshot.projectile_high_water, sizeof snapshot.projectile_high_water);
    std::memcpy(effect_table, snapshot.effects, sizeof snapshot.effects);
    std::memcpy(effect_layer_high_water, snapshot.effect_high_water, sizeof snapshot.effect_high_water);
    std::memcpy(&player_shots, &snapshot.shots, sizeof snapshot.shots);
    std::memcpy(player_shot_high_water, snapshot.shot_high_water, sizeof snapshot.shot_high_water);
    std::memcpy(aux_objects, snapshot.aux, sizeof snapshot.aux);
    aux_object_count = snapshot.aux_count;
    player = snapshot.player;
    run = snapshot.run;
    scroll_x = snapshot.scroll[0];
    scroll_y = snapshot.scroll[1];
    std::memcpy(background_scroll_x, snapshot.background_scroll[0], sizeof snapshot.background_scroll[0]);
    std::memcpy(background_scroll_y, snapshot.background_scroll[1], sizeof snapshot.background_scroll[1]);
    screen_shake = snapshot.shake;
    boss_script_state = snapshot.boss_words[0];
    boss_script_value = snapshot.boss_words[1];
    // Restored last, like every other field, before the next timed step draws random numbers.
    sys_set_rand_state(snapshot.rand_state);
}
