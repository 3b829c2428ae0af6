// Kind 25 of the extra area: a body that rises from below the map (out of
// the liquid while there is one) to its placed height, bobs there while its
// launch hatch sends missiles up, and comes back a while after its death.
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/rising_objects.h"

namespace {

constexpr int body_hp = 290;
constexpr double below_map = 192;
constexpr short under_liquid = -2, rising = -1;
constexpr int rising_effect = 29;
constexpr double side_bubbles = 12;
constexpr int side_bubbles_at = 24;
constexpr int rise_at = 32;
constexpr double below_surface = 48;
constexpr int picture_step = 4;
constexpr int picture_columns = 8;
constexpr int still_frames = 95;  // the stage's opening frames in which the bodies hold still
constexpr int alert_lead = 48;
constexpr short alert_from_bottom = 256;
constexpr int successor_id = 153;  // kind 25 again, in the band of slots 480-799

void start_body(Enemy& e)
{
    e.rough_radius = 48;
    e.margin_x = 80;
    e.margin_y = 80;
    e.state = enemy_live;
    e.hp = body_hp;
    e.hp_max = body_hp;
    e.score_value = area_score_value(e.hp_max);
    constexpr short circles[3][3] = {{11, -20, -7}, {11, 20, -7}, {24, 0, -5}};
    for (int i = 0; i < 3; ++i) {
        e.hit_radius[i] = circles[i][0];
        e.hit_x[i] = circles[i][1];
        e.hit_y[i] = circles[i][2];
    }
    e.box_half_width = 16;
    e.box_top = 32;
    e.box_bottom = 32;
    e.phase = under_liquid;
    sink_below_map(e, below_map);
    add_area_part(e, {1, 0, 0, static_cast<signed char>(e.kind), 0, 0, 0, 0, 0, 0});
}

void run_body(Enemy& e)
{
    if (e.phase == under_liquid) {
        if (e.state_timer == side_bubbles_at) {
            spawn_effect(rising_effect, 0, e.x - side_bubbles, e.y, 0, 0, 2, 1.0);
            spawn_effect(rising_effect, 0, e.x + side_bubbles, e.y, 0, 0, 2, 1.0);
        }
        if (e.state_timer == rise_at) {
            e.phase = rising;
            double surface = 0;
            if (find_liquid_surface(&surface)) {
                e.y = surface + below_surface;
                e.work_d0 = e.y;
            }
        }
    }
    if (e.phase == rising) rise_to_placed_height(e);
    if (e.state_timer % picture_step == 0) e.frame = static_cast<short>((e.frame + 1) % picture_columns);
    if (frame_counter > still_frames) bob_about_base(e);
}

}  // namespace

void update_enemy_k25_area8(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: start_body(e); break;
    case enemy_live: run_body(e); break;
    case enemy_dying:
        explode_large(1, e.x, e.y);
        begin_respawn_wait(e);
        break;
    case enemy_waiting: {
        short delay = default_respawn_delay();
        // this wait goes on through a boss's respawn hold
        SuccessorWait wait = {static_cast<short>(delay / 2 - alert_lead), delay, alert_from_bottom, false,
                              successor_id};
        wait_for_successor(e, wait, e.work_d2);
        break;
    }
    default: break;
    }
}
