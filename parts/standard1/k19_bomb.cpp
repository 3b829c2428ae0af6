// Part kind 19 of the first set: the bomb the bomber carries. Released (or
// orphaned) it falls as a heavy projectile carrying its hit points; shot
// down it bursts where it hangs.
#include "core/effects/explosions.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "enemies/shared/standard_score.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"

namespace {

constexpr short carried = 2, dying = 3, gone = 4;
constexpr double bomb_rough_radius = 8;
constexpr int bomb_hp = 10;
constexpr short bomb_radius = 3;
constexpr short shots_only = 3;
constexpr short own_hit_points = 1;
constexpr short release_request = 1;
constexpr int falling_bomb = 2;           // heavy projectile kind
constexpr int blast = 2;                  // bullet kind
constexpr double blast_margin = 66;
constexpr double blast_default_size = -1.0;

void start_bomb(EnemyPart& bomb)
{
    bomb.state = carried;
    bomb.rough_radius = bomb_rough_radius;
    bomb.hp = bomb_hp;
    bomb.hp_max = bomb_hp;
    bomb.score_value = standard_score_value(bomb_hp);
    bomb.hit_radius[0] = bomb_radius;
    bomb.hit_x[0] = 0;
    bomb.hit_y[0] = 0;
    bomb.collision_class = shots_only;
    bomb.damage_mode = own_hit_points;
}

void drop(EnemyPart& bomb)
{
    spawn_heavy_projectile(falling_bomb, static_cast<short>(bomb.hp), bomb.x, bomb.y, 0.0, 0.0);
    bomb.state = gone;
}

}  // namespace

void update_part_k19_std1(EnemyPart& bomb)
{
    if (bomb.state == 1) start_bomb(bomb);
    if (bomb.state == carried) {
        place_part_on_owner(bomb);
        if (bomb.phase == release_request) drop(bomb);
    } else if (bomb.state == dying) {
        if (bomb.hp > 0) {
            drop(bomb);
        } else {
            spawn_enemy_bullet(blast, 1, 0, 0, 0, bomb.x, bomb.y, 0, 0, blast_margin, blast_default_size);
            explode_small(1, bomb.x, bomb.y);
            bomb.state = gone;
        }
    } else if (bomb.state >= gone) {
        // the empty mount rides along hidden until the bomber is freed
        place_part_on_owner(bomb);
        bomb.frame = -1;
    }
}
