// A stage (re)start: the robot at the map's start point, the world emptied,
// the camera on the robot.
#include "core/assets/asset_tables.h"
#include "core/stage/camera.h"
#include "core/sound/music.h"
#include "core/world/scene_state.h"
#include "flow/stage_steps.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_map.h"
#include "core/geometry/terrain.h"
#include "core/world/world_reset.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/player_update.h"
#include "player/robots.h"
#include "player/upgrades.h"

namespace {

// The per-stage fields of the robot in play (the robot's own values stay).
void reset_player_for_stage()
{
    PlayerState& p = player;
    p.player_vx = p.player_vy = 0;
    p.air_state = 0;
    p.energy_full_flash = 0;
    p.boosting = 0;
    p.flame_frame = -1;
    p.flame_step = 1;
    p.ride_slot = -1;
    p.body_contact = 0;
    p.destroyed_timer = 0;
    p.facing_angle = 0;
    p.knockback_speed = 0;
    p.knockback_angle = 0;
    p.wreck_timer = 0;
    p.time_limit = 54000;
    p.wheel_angle = 0;
    p.flight_pose = 0;
    p.body_bounce = 0;
    p.body_facing = 255;
    p.recoil = 0;
    p.air_time = 0;
    p.landing_bob = 0;
    p.fire_cooldown[0] = p.fire_cooldown[1] = 0;
    p.live_omega_count = 0;
    p.decoy_active = 0;
    p.omega_active = 0;
    p.shot_hold_timer = 0;
    p.decoy_x = p.decoy_y = 0;
    p.arm_x = p.arm_y = 0;
    p.arm_pivot_x = p.arm_pivot_y = 0;
    p.laser_timer = p.laser_angle = 0;
    p.homing_cycle = 0;
    p.fan_spread = 0;
    p.fan_spread_step = 16;
    p.drill_active = p.drill_active_last = 0;
    p.energy_field_timer = p.arrival_field_timer = 0;
    p.energy_field_slot = p.arrival_field_slot = -1;
    p.item_picked = 0;
    p.hit_recovery_timer = 0;
    p.last_hit_damage = 0;
    p.energy_empty_frames = 0;
    p.last_player_x = p.last_player_y = 0;
}

}  // namespace

void start_stage_at_checkpoint()
{
    // With no start point from the map, nothing is reset and the robot and world stay as they
    // were.
    if (stage_start_x < 0) return;
    reset_player_for_stage();
    // Every robot, not only the one in play, refills to its maximum energy.
    for (int r = 0; r < robot_count; ++r) player.robot_energy[r] = robot_max_energy[r];
    reset_stage_objects();
    player.player_x = stage_start_x;
    // y is the ground height below the start point minus body_bottom, so the robot's bottom edge
    // lies on the ground.
    player.player_y = find_ground_below(stage_start_x, stage_start_y, nullptr, nullptr, nullptr, nullptr) -
                      player.body_bottom;
    // The anchor is set before follow_point, which places the camera from it.
    view_anchor_x = 224;
    view_anchor_y = 112;
    follow_point(player.player_x, player.player_y);
    for (int i = 0; i < 3; ++i) {
        // A divisor of 0 or less pins the layer at 0 and avoids dividing by zero; a divisor of 2
        // with scroll_x 640 gives 320.
        bool moves = parallax_divisor[i] > 0;
        background_scroll_x[i] = moves ? scroll_x / parallax_divisor[i] : 0;
        background_scroll_y[i] = moves ? scroll_y / parallax_divisor[i] : 0;
    }
    player.barrel_length = weapon_barrel_length(player.weapon_type[0]);
    fade_alpha = 255;
    for (short& level : music_fade_level) level = 255;
    apply_music_volume();
    music_fading_slot = -1;
    // Boost cost and regain follow the run's upgrade_level[3].
    player.energy_use = boost_energy_use(run.upgrade_level[3]);
    player.energy_regain = boost_energy_regain(run.upgrade_level[3]);
}

bool open_stage()
{
    // On failure run_stages sets keep_running to 0 and stops. Otherwise the robot is placed and
    // the finish flags that handle_stage_exit reads are cleared.
    if (!load_stage()) return false;
    // Cleared here too, because start_stage_at_checkpoint returns early when there is no start
    // point.
    player.wreck_timer = 0;
    start_stage_at_checkpoint();
    stage_finished = 0;
    replay_ended = 0;
    fade_alpha = 255;
    energy_alarm_level = 0;
    return true;
}
