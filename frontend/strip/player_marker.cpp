#include "core/stage/camera.h"
#include "core/settings/input.h"
#include "core/stage/screen_shake.h"
#include "frontend/strip/status_strip.h"
#include "platform/kit_gfx.h"
#include "core/world/player_state.h"


namespace {

constexpr int marker_width = 20;
constexpr int marker_height = 4;
constexpr int marker_fill_length = 18;

}  // namespace

// Shown while the robot flies, and on the ground while its energy is not
// full and the boost is not held: the reserve left before a flight.
void draw_player_marker()
{
    const PlayerState& p = player;
    if (p.destroyed_timer != 0 || scripted_input != 0) return;
    int r = run.current_robot;
    if (r < 0 || r >= robot_count) return;
    int energy = p.robot_energy[r], full = robot_max_energy[r];
    if (p.boosting == 0 && (query_action(ACTION_UP) > 0 || energy >= full)) return;

    int bob = p.landing_bob / 3 + static_cast<int>(p.body_bounce);
    int left = static_cast<int>(p.player_x + scroll_x + screen_shake.offset_x) - marker_width / 2;
    int top = static_cast<int>(p.player_y + scroll_y + screen_shake.offset_y) + bob - 2 - p.body_top - 12;
    gfx_draw_box(left, top, left + marker_width, top + marker_height, gfx_make_color(255, 0, 0), 1);
    gfx_draw_box(left, top, left + marker_width, top + marker_height, gfx_make_color(0, 0, 0), 0);
    // a robot whose maximum is 0 would divide by zero; it shows an empty bar
    int length = full > 0 ? energy * marker_fill_length / full : 0;
    if (energy > 0 && length < 1) length = 1;
    if (length > 0) gfx_draw_box(left + 1, top + 1, left + 1 + length, top + 3, gfx_make_color(0, 255, 0), 1);
}
