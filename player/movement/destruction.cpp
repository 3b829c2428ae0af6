// The pilot face, the destroyed robot (its wreck and the next robot's
// arrival) and the stage's time limit.
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/settings/input.h"
#include "platform/kit_sys.h"
#include "player/items/aux_objects.h"
#include "player/movement/movement_steps.h"
#include "player/robots.h"

namespace {

constexpr short idle_face = 0;
constexpr short boss_face = 4;
constexpr short blink_cycle_end_a = 4, blink_cycle_end_b = 8;
constexpr short blink_interval = 204;
constexpr short replacement_delay = 64;
constexpr short clear_hold = 62;
constexpr int wreck_lie_frames = 64;
constexpr short wreck_gone = 256;
constexpr int time_out_fade_step = 2;
constexpr int time_out_damage = 259;
constexpr int smoke_kind = 2;

void end_run()
{
    // This flags the same exit as carriers.cpp uses when no living robot is left.
    leave_stage = 1;
    stage_exit_reason = 1;
}

void bring_in_next_robot()
{
    PlayerState& p = player;
    // The robot moves to the respawn point even when no record is free. destroyed_timer stays
    // above 64, so the arrival is tried again next frame.
    p.player_x = p.respawn_point[0];
    p.player_y = p.respawn_point[1];
    // with every record in use the arrival waits for one; switching set
    // without a carrier would freeze the robot for good
    if (spawn_aux_object(AUX_ARRIVAL, 1, p.respawn_point[0], p.respawn_point[1]) < 0) return;
    // switching starts the fade that the ARRIVAL carrier drives, and clearing destroyed_timer ends
    // the destruction.
    p.switching = 1;
    p.change_hold_counter = 0;
    p.shake_offset_x = p.shake_offset_y = 0;
    p.destroyed_timer = 0;
}

}  // namespace

void update_pilot_face()
{
    bool cycle_done = false;
    // The blink timer counts down to 1. After that, the expression steps up on every 8th frame,
    // and reaching 4 or 8 drops it back by 4: 0, 1, 2, 3, then back to 0.
    if (pilot_blink_timer > 1) {
        pilot_blink_timer -= 1;
    } else if (pilot_blink_timer == 1 && frame_counter % 8 == 0) {
        pilot_expression += 1;
        if (pilot_expression == blink_cycle_end_a || pilot_expression == blink_cycle_end_b) {
            pilot_expression -= 4;
            cycle_done = true;
        }
    }
    bool hold_ended = false;
    // The hold ends on the frame it reaches zero. A hold that was already 0 does nothing.
    if (pilot_expression_hold > 0) {
        pilot_expression_hold -= 1;
        hold_ended = pilot_expression_hold == 0;
    }
    if (hold_ended || cycle_done) {
        // Either ending resets the face: the boss face while any boss gauge exists, otherwise the
        // idle face. The next blink comes in 204 frames.
        pilot_expression = boss_gauge_count > 0 ? boss_face : idle_face;
        pilot_blink_timer = blink_interval;
        pilot_expression_hold = 0;
    }
}

void step_destruction_timer()
{
    PlayerState& p = player;
    // destroyed_timer advances while wreck_timer is negative, or once the wreck is gone
    // (body_facing 256) during a destruction.
    if (p.wreck_timer < 0 || (p.body_facing >= wreck_gone && p.destroyed_timer != 0)) p.destroyed_timer += 1;
    // After 64 frames: in play, the next robot comes in if robots and time remain, otherwise the
    // run ends. At clear state 1 the run ends only if it cannot continue and robots or time are
    // used up.
    if (p.destroyed_timer > replacement_delay) {
        if (stage_clear_state == 0) {
            if (run.robots_remaining > 0 && p.time_limit > 0) bring_in_next_robot();
            else end_run();
        } else if (stage_clear_state == 1) {
            if (!check_run_can_continue(stage_id) && (run.robots_remaining <= 0 || p.time_limit <= 0)) end_run();
        }
    } else if (p.destroyed_timer >= 1 && stage_clear_state >= 2 && p.destroyed_timer >= clear_hold) {
        // no robot enters after a clear
        p.destroyed_timer = clear_hold;
    }
}

void step_time_limit()
{
    PlayerState& p = player;
    if (stage_clear_state > 0) return;
    // The limit runs unless input is scripted and no change is under way. At 0, time_out_fade
    // rises 2 per frame.
    if ((scripted_input == 0 || p.switching > 0) && p.time_limit > 0) p.time_limit -= 1;
    if (p.time_limit != 0) return;
    time_out_fade += time_out_fade_step;
    if (time_out_fade < 255) return;
    time_out_fade = 255;
    int& hp = run.robot_hp[run.current_robot];
    if (hp > 0 && p.destroyed_timer <= 0 && stage_clear_state < 1) {
        // 259 points are taken directly, without armour or the hit window, and then
        // destroy_robot_if_dead(1) is called.
        hp = hp > time_out_damage ? hp - time_out_damage : 0;
        pilot_expression = 10;
        pilot_blink_timer = 0;
        pilot_expression_hold = 64;
        destroy_robot_if_dead(1);
    }
}

// A destroyed robot falls, lies smoking and explodes after 64 frames.
void update_wreck(PlayerFrame& f)
{
    PlayerState& p = player;
    // This runs only while the robot is destroyed and the wreck still exists, that is with
    // body_facing at 255 or less.
    if (p.destroyed_timer <= 0 || p.body_facing > 255) return;
    // The wreck's target ignores steering: it moves by its own vy plus the knock-back.
    f.target_y = p.player_y + p.player_vy + f.ky;
    if (p.air_state == air_flying) p.air_state = air_wreck;
    if (p.wreck_timer < 0) return;
    // The lie timer counts only on the ground. Past 64 frames the robot explodes, and body_facing
    // 256 marks the wreck as gone for step_destruction_timer.
    if (p.air_state == air_ground) p.wreck_timer += 1;
    if (p.wreck_timer > wreck_lie_frames) {
        p.wreck_timer = 0;
        p.body_facing = wreck_gone;
        explode_player_robot(0, p.player_x, p.player_y);
    }
    // Smoke comes every other frame, within 20 pixels of the centre on each axis.
    if (frame_counter % 2 == 0) {
        // order matters: replays draw the picture angle, then x, then y
        short picture = static_cast<short>(sys_rand() & 1023);
        double x = p.player_x + sys_rand() % 41 - 20;
        double y = p.player_y + sys_rand() % 41 - 20;
        short slot = spawn_effect(smoke_kind, picture, x, y, 0, 0.0, 2, 1.0);
        if (slot >= 0) effect_table[slot].decelerating = 1;
    }
}
