#include "bosses/common/boss_standin.h"

#include "core/stage/stage_state.h"
#include "core/world/scene_state.h"
#include "core/world/enemy.h"
#include "enemies/driver/enemy_dispatch.h"

namespace {

constexpr int standin_hp = 400;
constexpr short standin_radius = 24;
constexpr double standin_rough_radius = 48;
constexpr short standin_box = 16;
constexpr double wreck_spread = 32;

void come_into_play(Enemy& e, short hold)
{
    e.frame = 0;
    e.state = enemy_live;
    e.hp = e.hp_max = standin_hp;
    e.score_value = boss_score_value(standin_hp);
    e.collision_class = 2;
    e.hit_radius[0] = standin_radius;
    e.hit_x[0] = 0;
    e.hit_y[0] = 0;
    e.rough_radius = standin_rough_radius;
    e.box_half_width = standin_box;
    e.box_top = standin_box;
    e.box_bottom = standin_box;
    // a director may have counted this fight's bosses already
    short count = boss_count > 1 ? boss_count : 1;
    boss_appear(e, count, hold, nullptr, static_cast<short>(standin_rough_radius));
}

}  // namespace

void run_standin_boss(Enemy& e, short hold)
{
    switch (e.state) {
    case enemy_spawned:
        come_into_play(e, hold);
        break;
    case enemy_dying:
        begin_boss_wreck(e, 0, true, blast_large);
        break;
    case boss_wreck_state:
        // The rough radius (48) doubles as the landing margin, so the wreck counts as landed 48 px
        // past the map or view bottom.
        if (fall_boss_wreck(e, e.rough_radius, wreck_spread, blast_medium)) e.state = boss_last_blast_state;
        break;
    case boss_last_blast_state:
        finish_boss_wreck(e, true, uses_second_sprite_set(stage_id));
        break;
    default:
        break;
    }
    register_boss_gauge(e, 0);
}
