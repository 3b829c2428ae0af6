// The tail every bullet runs after its kind's member.
#include "bullets/driver/bullet_tail.h"

#include <algorithm>
#include <cmath>

#include "bullets/bullet_kinds.h"
#include "core/drawing/world_drawing.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/hit_tests.h"
#include "core/geometry/terrain.h"
#include "core/geometry/view_test.h"
#include "core/settings/input.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/player_damage.h"

namespace {

// Value of kill_through that marks a player shot as a drill able to block enemy bullets.
constexpr short drill_block_class = 2;
// A screen_flash at or above this level wipes every harmful flying bullet, as emp_active does when
// it is exactly 1.
constexpr int flash_wipe_level = 255;
constexpr double terrain_step = 8.0;
// Floor for the damage a blast deals to each tile, so a blast of damage 40 still deals 128.
constexpr int least_tile_damage = 128;
// Age grows on every second frame, so a fresh bullet gets several frames before the view and map
// tests may free it.
constexpr int removal_age = 4;

// Blasts hurt the robot once: param carries +10 for the robot hit and +1
// for the tile damage.
constexpr int blast_robot_mark = 10;

bool has_energy_field() { return player.energy_field_slot >= 0 || player.arrival_field_slot >= 0; }

bool wiped_now() { return screen_flash >= flash_wipe_level || emp_active == 1; }

// Checks both side blocks of each blocking drill. The first block touched takes the bullet's
// damage, and at zero or below the drill's state and pending state both become 3. Only bullets
// with a nonzero terrain_mode vanish, so a blast keeps hurting. Returning on the first touch
// limits a bullet to one block per frame.
bool hit_drills(EnemyBullet& b)
{
    short slots[PLAYER_SHOT_CAPACITY];
    int n = find_blocking_drills(slots);
    PlayerShotTable& s = player_shots;
    for (int k = 0; k < n; ++k) {
        int i = slots[k];
        for (int side = 0; side < 2; ++side) {
            if (!hit_test_enemy_bullet(s.block_radius[i], b, s.x[i] + s.block_offset_x[i][side], s.y[i]))
                continue;
            // With block_hp 20 and damage 25 the block drops to -5 and the drill ends.
            s.block_hp[i] = static_cast<short>(s.block_hp[i] - b.damage);
            s.param_a[i] = 1;
            if (s.block_hp[i] <= 0) {
                s.state[i] = 3;
                s.pending_state[i] = 3;
            }
            if (b.terrain_mode != 0)
                b.state = bullet_vanishing;
            return true;
        }
    }
    return false;
}

// Slots outside the table, -1 for no field among them, are skipped. A touch makes the bullet
// vanish without counting as a hit, so the later tests still run but find it no longer flying.
void stop_at_energy_fields(EnemyBullet& b)
{
    short fields[2] = {player.energy_field_slot, player.arrival_field_slot};
    for (short f : fields) {
        if (f < 0 || f >= PLAYER_SHOT_CAPACITY)
            continue;
        if (hit_test_enemy_bullet(player_shots.circle_radius[f][0], b, player_shots.x[f], player_shots.y[f]))
            b.state = bullet_vanishing;
    }
}

// A blast stays flying and hurts only while param is below 10. For example, param 1 (tiles already
// done) becomes 11, so the tens digit marks the robot hit and the units digit still marks the
// tiles. Any contact returns true, which skips the enemy tests.
bool hit_robot(EnemyBullet& b)
{
    if (!hit_test_enemy_bullet(player.hit_radius, b, robot_centre_x(), robot_centre_y()))
        return false;
    if (b.kind == bullet_kind_blast) {
        if (b.param < blast_robot_mark) {
            damage_player(b.damage, 0);
            b.param += blast_robot_mark;
        }
    } else {
        damage_player(b.damage, 0);
        b.state = bullet_vanishing;
    }
    return true;
}

bool hit_solid_enemies(EnemyBullet& b)
{
    int last = 0;
    // The box half-size is the truncated sum of rough_radius and cull_margin, so 20 and 8.5 give
    // 28. A nonzero beam_mode skips the x test. The result is that of the last enemy whose box
    // passed.
    int count = std::min<int>(solid_enemy_count, solid_enemy_capacity);
    for (int j = 0; j < count; ++j) {
        Enemy* e = solid_enemy_at(j);
        if (!e)
            continue;
        double r = trunc_toward_zero(e->rough_radius + b.cull_margin);
        if (b.beam_mode == 0 && !(std::fabs(b.x - e->x) <= r))
            continue;
        if (!(std::fabs(b.y - e->y) <= r))
            continue;
        last = hit_bullet_on_solid_enemy(*e, b.slot);
        // a piercing bullet goes on to the next enemy
        if (last == 1 && b.state != bullet_flying)
            break;
    }
    return last == 1;
}

// Returns false when the terrain stopped the bullet (the removal and the
// age are then skipped).
bool move_through_terrain(EnemyBullet& b, double old_x, double old_y)
{
    // The member has already moved the bullet; it is put back, and move_circle sweeps it from the
    // old position to the new one in steps of terrain_step. Terrain mode 2 slides along walls and
    // the other modes stop. A non-negative wall result keeps the old position and a negative one
    // accepts the new. A piercing bullet breaks terrain with its pierce damage instead.
    double new_x = b.x;
    double new_y = b.y;
    b.x = old_x;
    b.y = old_y;
    short size = static_cast<short>(b.collision_size);
    short heading = b.angle;
    if (b.pierce_damage == 0) {
        short mode = b.terrain_mode == 2 ? circle_mode_slide : circle_mode_stop;
        int wall = move_circle(&b.x, &b.y, size, size, size, &heading, 1, mode, b.damage, 0, new_x, new_y,
                               terrain_step);
        b.angle = heading;
        if (wall == wall_stopped) {
            b.state = bullet_vanishing;
            return false;
        }
        if (wall >= 0) {
            b.x = old_x;
            b.y = old_y;
        } else {
            b.x = new_x;
            b.y = new_y;
        }
        return true;
    }
    int wall = move_circle(&b.x, &b.y, size, size, size, &heading, 1, circle_mode_break, b.pierce_damage, 0, new_x,
                           new_y, terrain_step);
    b.angle = heading;
    // Only a position short of the target on both axes counts as stopped.
    if (wall == wall_stopped || (b.x != new_x && b.y != new_y)) {
        b.state = bullet_vanishing;
        return false;
    }
    return true;
}

// A bullet that passes through terrain (a blast) damages the breakable
// tiles within its radius + 8 once.
void damage_tiles_around(EnemyBullet& b)
{
    // Runs only while param's units digit is 0, so once per bullet; the robot mark of 10 leaves
    // that digit alone.
    if (!b.harmful || b.anim_frame < 4 || b.damage <= 0 || b.param % 10 != 0)
        return;
    int reach = b.hit_radius[0];
    // A reach of 40 gives n = 3, a 7-by-7 square of tiles around the bullet's tile, each measured
    // from its centre at 16c + 8.
    int n = reach / 16 + 1;
    int column = tile_index_of(b.x);
    int row = tile_index_of(b.y);
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            int c = column + i;
            int r = row + j;
            double dx = 16.0 * c + 8 - b.x;
            double dy = 16.0 * r + 8 - b.y;
            if (!(std::sqrt(dx * dx + dy * dy) < reach + 8) || !is_tile_inside_map(c, r))
                continue;
            if (tile_durability[r][c] < durability_ignored_by_circles)
                damage_tile(static_cast<short>(c), static_cast<short>(r), std::max(b.damage, least_tile_damage));
            // Set by the first tile in reach even when that tile was too durable to damage. The
            // rest of the square is still processed this frame, because the gate is checked only
            // on entry.
            if (b.param % 10 == 0)
                ++b.param;
        }
    }
}

bool off_the_map(const EnemyBullet& b)
{
    // A negative margin turns the map test off.
    double m = b.cull_margin;
    if (m < 0)
        return false;
    return b.x < -m || b.x > 16.0 * map_width + m || b.y < -m || b.y > 16.0 * map_height + m;
}

bool owner_gone(const EnemyBullet& b)
{
    // Without a source the bullet never loses its owner; a source in state 0, or 3 and above,
    // counts as gone.
    return b.source && (b.source->state == 0 || b.source->state >= 3);
}

// Steps 2 and 3 of the tail for a flying bullet; false skips the age.
bool run_flying_tail(EnemyBullet& b, double old_x, double old_y)
{
    // Returning true here and below lets the age advance; false skips it.
    if (b.harmful == 1 && wiped_now()) {
        b.state = bullet_vanishing;
        return true;
    }
    // A beam takes none of the hit tests here and never ages in this tail; it is freed when its
    // source is gone or has beam_on at 0.
    if (b.beam_mode == 1) {
        if (b.source && (b.source->state == 0 || b.source->state >= 3 || b.source->beam_on == 0))
            b.state = bullet_free;
        return false;
    }
    bool hit = false;
    // The order is drills, then fields, robot and solid enemies; each later hit test runs only
    // when nothing earlier hit.
    if (player.drill_active_last == 1 && b.harmful)
        hit = hit_drills(b);
    if (b.harmful && b.terrain_mode != 0)
        stop_at_energy_fields(b);
    if (!hit && b.harmful && robot_open_to_bullets())
        hit = hit_robot(b);
    if (!hit && b.harmful)
        hit = hit_solid_enemies(b);
    if (b.terrain_mode > 0) {
        // A hit skips the terrain sweep, leaving the bullet where its member put it.
        if (!hit && !move_through_terrain(b, old_x, old_y))
            return false;
    } else {
        damage_tiles_around(b);
    }

    if (b.state != bullet_flying)
        return true;
    if (b.age >= removal_age && (is_outside_view(b.x, b.y, b.view_margin, 1.0) || off_the_map(b)))
        b.state = bullet_free;
    if (b.state == bullet_flying && owner_gone(b)) {
        b.state = bullet_free;
        return false;
    }
    return true;
}

}  // namespace

// A field of either kind being out keeps the robot from being hit.
bool robot_open_to_bullets()
{
    return player.destroyed_timer == 0 && scripted_input == 0 && player.switching == 0 && !has_energy_field();
}

// Scans band 0 from slot 0 and band 1 from player_shot_band_1_start, each up to its high-water
// mark capped at PLAYER_SHOT_CAPACITY. The slots buffer needs room for every match, as hit_drills'
// buffer of PLAYER_SHOT_CAPACITY gives.
int find_blocking_drills(short* slots)
{
    const PlayerShotTable& s = player_shots;
    int n = 0;
    int ends[2] = {std::min<int>(player_shot_high_water[0], PLAYER_SHOT_CAPACITY),
                   std::min<int>(player_shot_high_water[1], PLAYER_SHOT_CAPACITY)};
    int starts[2] = {0, player_shot_band_1_start};
    for (int band = 0; band < 2; ++band) {
        for (int i = starts[band]; i < ends[band]; ++i) {
            if (s.kill_through[i] == drill_block_class && s.circle_radius[i][0] > 0 && s.can_hit[i] &&
                s.state[i] == 2)
                slots[n++] = static_cast<short>(i);
        }
    }
    return n;
}

// Draws before the hit tests, so the picture shows where the member left the bullet, before any
// terrain correction. The age advances only when the wrapped counter is even.
void run_bullet_tail(EnemyBullet& b, double old_x, double old_y)
{
    b.frame_counter = (b.frame_counter + 1) % bullet_counter_wrap;
    draw_enemy_bullet(b);
    if (b.state == bullet_flying && !run_flying_tail(b, old_x, old_y))
        return;
    if (b.frame_counter % 2 == 0)
        ++b.age;
}
