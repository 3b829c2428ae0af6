// Target signs and the edge pointers to an off-screen boss or decoy.
#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/stage/stage_event_kinds.h"
#include "core/geometry/view_test.h"
#include "core/world/player_state.h"

namespace {

// A point of the owner (or of its part) that the event follows.
void owner_point(const StageEvent& v, double* x, double* y)
{
    if (v.owner_part) {
        *x = v.owner_part->x;
        *y = v.owner_part->y + v.owner_part->hit_offset_y;
    } else {
        *x = v.owner->x;
        *y = v.owner->y + v.owner->hit_y_offset;
    }
}

double clamp(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

// Sits on the view's edge nearest the point, pointing at it.
void point_from_edge(StageEvent& v, double x, double y, double top)
{
    v.x = clamp(x + scroll_x, 8, 440) - scroll_x;
    v.y = clamp(y + scroll_y, top, 216) - scroll_y;
    v.angle = angle_to_point(v.x, v.y, x, y);
}

short step_frame(short frame, short first, short last)
{
    return static_cast<short>(frame < first || frame >= last ? first : frame + 1);
}

void update_decoy_pointer(StageEvent& v)
{
    constexpr short empty_frame = 9;
    if (v.state == 1) {
        v.cull_size = 16;
        v.frame = empty_frame;
        v.state = 2;
    }
    if (player.decoy_active != 1) {
        v.state = 0;
        return;
    }
    if (!is_outside_view(player.decoy_x, player.decoy_y, 8, 1.0)) {
        v.frame = empty_frame;
        return;
    }
    point_from_edge(v, player.decoy_x, player.decoy_y, 8);
    if (v.age % 3 == 0) v.frame = step_frame(v.frame, 5, 8);
}

void update_owner_pointer(StageEvent& v)
{
    constexpr short empty_frame = 4;
    if (v.state == 1) {
        v.cull_size = 16;
        v.frame = empty_frame;
        v.state = 2;
    }
    if (!v.owner || (v.owner->state != 1 && v.owner->state != 2)) {
        v.state = 0;
        return;
    }
    // the pointer aims at the record's own point: unlike the target sign it
    // does not add the hit-y offset
    double x = v.owner_part ? v.owner_part->x : v.owner->x;
    double y = v.owner_part ? v.owner_part->y : v.owner->y;
    if (!is_outside_view(x, y, v.param1, 1.0)) {
        v.frame = empty_frame;
        return;
    }
    point_from_edge(v, x, y, 16);
    if (v.age % 3 == 0) v.frame = step_frame(v.frame, 0, 3);
}

}  // namespace

void update_target_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 128;
        v.frame = -1;   // hidden until the owner comes near the view
        v.offset_x = v.x;
        v.offset_y = v.y;
        v.state = 2;
    }
    if (!v.owner || v.owner->state > 2) {
        v.state = 0;
        return;
    }
    double x, y;
    owner_point(v, &x, &y);
    v.x = x + v.offset_x;
    v.y = y + v.offset_y;
    int alive = v.owner_part ? v.owner_part->age : v.owner->state_timer;
    if (v.owner->awake != 1 || alive <= 2) return;
    if (v.param1 == 0) {
        double sx = v.x + scroll_x, sy = v.y + scroll_y;
        if (sx < -128 || sx > 576 || sy < -32 || sy > 256) return;
    }
    ++v.param1;
    if (v.param1 % 4 == 0) v.param2 = static_cast<short>((v.param2 + 1) % 4);
    v.frame = static_cast<short>(v.param2 + (v.x < view_centre_x() ? 4 : 0));
    if (v.param1 > 280) v.state = 0;
}

void update_pointer_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.param1 < 0) update_decoy_pointer(v);
    else update_owner_pointer(v);
}
