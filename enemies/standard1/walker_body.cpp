// The body the first set's walkers start with.
#include "enemies/standard1/walker_body.h"

#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/standard_score.h"

namespace {

// Stages 5 to 8 give the walker liquid damage.
constexpr short first_liquid_stage = 5, last_liquid_stage = 8;
constexpr double feet_below_spawn = 8;

}  // namespace

void start_walker_body(Enemy& e, const WalkerBody& b)
{
    e.rough_radius = b.rough_radius;
    e.margin_x = b.margin;
    e.margin_y = b.margin;
    e.state = enemy_live;
    e.hp = b.hp;
    e.hp_max = b.hp;
    // The score comes from hp_max, which was just set equal to the body's hit points.
    e.score_value = standard_score_value(e.hp_max);
    // Copying stops at the first radius of 0 or after three circles; slots past that keep whatever
    // values they held.
    for (int c = 0; c < 3 && b.circles[c][0] > 0; ++c) {
        e.hit_radius[c] = b.circles[c][0];
        e.hit_x[c] = b.circles[c][1];
        e.hit_y[c] = b.circles[c][2];
    }
    e.box_half_width = b.box_half_width;
    e.box_top = b.box_top;
    e.box_bottom = b.box_bottom;
    // The y moves so the box bottom sits 8 below the spawn point; box_bottom = 12 moves y up by 4.
    if (b.stands_on_cell) e.y = e.y - e.box_bottom + feet_below_spawn;
    face_enemy_toward_player(e);
    if (stage_id >= first_liquid_stage && stage_id <= last_liquid_stage) e.liquid_damage = 1;
}
