// The stage-event pool: spawning, the walk, the spin-zoom banner and the
// small sign kinds.
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/stage/stage_event_kinds.h"
#include "core/world/scene_state.h"
#include "core/stage/stage_flow.h"
#include "core/stage/stage_state.h"
#include "core/geometry/terrain.h"
#include "core/drawing/world_drawing.h"
#include "core/world/blend_codes.h"

namespace {

constexpr short spin_zoom_start_scale = 500;
constexpr short spin_zoom_start_angle = 896;

// Moves by step without overshooting: toward(250, 255, 16) gives 255.
short toward(short value, short target, short step)
{
    if (value > target) return static_cast<short>(value - step < target ? target : value - step);
    return static_cast<short>(value + step > target ? target : value + step);
}

// Kinds 9 and 11 pop up over base..base + 5 and sink back to the base.
void step_pop_up(StageEvent& v)
{
    // Acts only every 6th frame; param2 holds the direction, +1 or -1.
    if (v.age % 6 != 0) return;
    short base = v.param1;
    v.frame = static_cast<short>(v.frame + v.param2);
    // It bobs between base+3 and base+5 until age 64, then sinks. With base 0: 1, 2, 3, 4, 5, 4,
    // 3, 4, 5, 4, then down to 0 by about age 90.
    if (v.age >= 64 || v.frame >= base + 5) v.param2 = -1;
    else if (v.frame <= base + 3) v.param2 = 1;
    // Reaching the base frees the slot.
    if (v.frame <= base) v.state = 0;
}

}  // namespace

void set_up_spin_zoom(StageEvent& v)
{
    v.blend_mode = blend_alpha;
    v.blend_value = 0;
    // Starts at 500 percent scale, fully clear, and turned by 896.
    v.scale = spin_zoom_start_scale;
    v.angle = spin_zoom_start_angle;
}

void show_spin_zoom(StageEvent& v)
{
    // The scale shrinks by 20 per frame, from 500 to 100 in 20 frames; the blend rises from 0 to
    // 255 in 16 frames.
    v.scale = v.scale - 20 < 100 ? 100 : v.scale - 20;
    v.blend_value = toward(v.blend_value, 255, 16);
    // The angle, wrapped to 0-1023, steps 8 toward 0 the short way: 896 reaches 1024, which is 0,
    // after 16 frames.
    int a = v.angle & 1023;
    if (a != 0) a = a < 512 ? (a > 8 ? a - 8 : 0) : (a + 8 >= 1024 ? 0 : a + 8);
    v.angle = static_cast<short>(a);
}

void hide_spin_zoom(StageEvent& v)
{
    // Grows back toward 500 percent while the blend falls by 16 per frame.
    v.scale = v.scale + 20 > spin_zoom_start_scale ? spin_zoom_start_scale : v.scale + 20;
    v.blend_value = toward(v.blend_value, 0, 16);
}

void spawn_stage_event(int kind, short angle, double x, double y, Enemy* owner, EnemyPart* owner_part, short param1,
                       short param2)
{
    for (int i = 0; i < stage_event_capacity; ++i) {
        StageEvent& v = stage_events[i];
        if (v.state != 0) continue;
        // Raises the high-water count to cover this slot.
        if (stage_event_count < i + 1) stage_event_count = static_cast<short>(i + 1);
        // Resets to the defaults so nothing from the previous occupant carries over.
        v = StageEvent{};
        v.owner = owner;
        v.owner_part = owner_part;
        v.kind = kind;
        v.x = x;
        v.y = y;
        v.angle = angle;
        v.param1 = param1;
        v.param2 = param2;
        // State 1 makes the kind's update run its setup on the first walk.
        v.state = 1;
        return;
    }
}

void update_stage_events()
{
    // An empty pool also clamps a negative count to 0.
    if (stage_event_count <= 0) {
        stage_event_count = 0;
        return;
    }
    const short count_at_start = stage_event_count;
    int new_count = 0;
    // The bound is re-read on every pass, so an event spawned during the walk in a higher slot is
    // updated this same frame.
    for (int i = 0; i < stage_event_count && i < stage_event_capacity; ++i) {
        StageEvent& v = stage_events[i];
        if (v.state <= 0) continue;
        // new_count tracks the highest live slot with a kind of 0 or more; negative kinds are
        // still updated.
        if (v.kind >= 0) new_count = i + 1;
        // The age wraps at 65535.
        v.age = (v.age + 1) % stage_event_age_wrap;
        switch (v.kind) {
        case 0: update_stage_start_event(i); break;
        case 1: update_victory_event(i); break;
        case 2: update_warning_event(i); break;
        case 3: update_target_event(i); break;
        case 4: update_tutorial_message_event(i); break;
        case 5: update_music_switch_event(i); break;
        case 6: update_music_fade_event(i); break;
        case 7: update_arrival_blink_event(i); break;
        case 8: update_pointer_event(i); break;
        case 9: update_alert_sign_event(i); break;
        case 10: update_go_event(i); break;
        case 11: update_side_alert_event(i); break;
        default: break;
        }
        draw_stage_event(i);
    }
    // an event spawned during the walk raised the count: keep the raised value
    if (stage_event_count == count_at_start) stage_event_count = static_cast<short>(new_count);
}

void update_arrival_blink_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 24;
        v.frame = 0;
        v.state = 2;
    }
    // Clearing the stage ends the blink.
    if (stage_clear_state > 0) {
        v.state = 0;
        return;
    }
    // The frame steps every 12 frames, and the 12th step ends it at age 144.
    if (v.age % 12 == 0 && ++v.frame >= 12) v.state = 0;
}

void update_alert_sign_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 24;
        // An angle of 768 selects the top sign, frames 0-5; any other angle selects the
        // liquid-line sign, frames 6-11.
        bool top = v.angle == 768;
        short base = top ? 0 : 6;
        if (top)
            v.y = 32;
        else if (master_enemy_index >= 0 && master_enemy_index < enemy_capacity)
            v.y = 16.0 * (enemy_table[master_enemy_index].spawn_value + 1) - 32;   // the liquid line
        else
            v.y = 16.0 * map_height - 32;
        v.angle = 0;
        v.param1 = base;
        v.param2 = 1;
        v.frame = base;
        v.state = 2;
    }
    if (stage_clear_state > 0) {
        v.state = 0;
        return;
    }
    step_pop_up(v);
}

void update_side_alert_event(int slot)
{
    StageEvent& v = stage_events[slot];
    // only area 4 has side alerts; elsewhere the event just stays
    if (stage_id >= 201 || (stage_id - 1) / 4 != 3) return;
    if (v.state == 1) {
        v.cull_size = 24;
        bool left = v.angle == 512;
        short base = left ? 0 : 6;
        // Left signs sit at x 32, and right signs two cells from the right edge: map_width 40
        // gives 608.
        v.x = left ? 32 : 16.0 * (map_width - 2);
        v.angle = 0;
        v.param1 = base;
        v.param2 = 1;
        v.frame = base;
        v.state = 2;
    }
    if (stage_clear_state > 0) {
        v.state = 0;
        return;
    }
    step_pop_up(v);
}
