// The screen-wide pulse, the warp flash and the animations bound to an area
// or a stage.
#include "core/stage/camera.h"
#include "core/effects/effect_kinds.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "core/world/blend_codes.h"

namespace {

// The pulse is drawn 10000 times its picture's size.
constexpr double pulse_scale = 10000.0;
constexpr int pulse_column_layer = 2;
// The column setup turns these frames into columns 0-3: 1, 2 and 3 give columns 0-2, and 13 gives
// column 3.
constexpr short pulse_column_frames[] = {1, 2, 3, 13};
constexpr int column_width = 112;

// value moved toward target by step, not past it
short approach(short value, short target, short step)
{
    // Steps without overshooting: 100 toward 128 by 16 gives 116, then 128. From 255 it gives 239
    // and on to 143, then 128.
    if (value > target) return static_cast<short>(value - step <= target ? target : value - step);
    return static_cast<short>(value + step >= target ? target : value + step);
}

// This has no state guard of its own and is reached only through update_effect_emp, which checks
// the state.
void update_spark_of_second_set(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state == 1) {
        set_effect_margins(e, 64, 128);
        e.state = 2;
    }
    animate_effect(slot, 5, 12);
}

void update_pulse(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state == 1) {
        set_effect_margins(e, 0, -1);
        e.blend_mode = blend_additive;
        e.phase = e.hold = e.frame = 0;
        e.scale = pulse_scale;
        e.picture_angle = 256;
        e.state = 2;
        for (short frame : pulse_column_frames) {
            // Kind 21 comes back through update_effect_emp, where these frames pick the column
            // branch. If the layer is full, that column is simply missing.
            short column = spawn_effect(21, 0, 0, 0, 0, 0, pulse_column_layer, 1.0);
            if (column >= 0) effect_table[column].frame = frame;
        }
    }
    if (e.phase == 0) {
        // From the fresh record's 255, the blend reaches 128 in 8 updates. It holds there for 32
        // updates, then falls 16 per update to 0 in 8 more.
        e.blend_value = approach(e.blend_value, 128, 16);
        if (e.blend_value == 128) ++e.hold;
        if (e.hold >= 32) e.phase = 1;
    } else if (e.phase == 1) {
        e.blend_value -= 16;
        if (e.blend_value <= 0) {
            e.blend_value = 0;
            e.state = 0;
        }
    }
    // The pulse follows the view centre on each update.
    e.x = view_centre_x();
    e.y = view_centre_y();
}

void update_pulse_column(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state == 1) {
        set_effect_margins(e, 0, -1);
        e.blend_mode = blend_additive;
        e.phase = e.hold = 0;
        int t = e.frame > 12 ? 4 : e.frame;
        // tick_rate is reused here as the column index.
        e.tick_rate = static_cast<short>(t - 1);   // the column, 0-3
        // The starting picture alternates by column: t of 1 gives 2, 2 gives 1, 3 gives 2, and 4
        // gives 1.
        e.frame = static_cast<short>(t % 2 + 1);
        e.state = 2;
    }
    if (e.phase == 0) {
        // From 255 the blend reaches 192 in two updates (223, then 192). It holds for 16 updates,
        // then fades 8 per update, which takes 24 updates.
        e.blend_value = approach(e.blend_value, 192, 32);
        if (e.blend_value == 192) ++e.hold;
        if (e.hold >= 16) e.phase = 1;
    } else if (e.phase == 1) {
        e.blend_value -= 8;
        if (e.blend_value <= 0) {
            e.blend_value = 0;
            e.state = 0;
        }
    }
    // Column 2 with scroll_x at 0 is centred at 280. Each unit of scroll_x moves it one unit left.
    e.x = e.tick_rate * column_width + column_width / 2 - scroll_x;
    e.y = view_centre_y();
    // The frame advances only on even ages, toggling between 1 and 2.
    if (e.age % 2 == 0 && ++e.frame > 2) e.frame = 1;
}

// Kinds 29-31: a picture row played once every 4 updates, moving.
void step_area_animation(Effect& e, short last_frame)
{
    if (e.age % 4 == 0) ++e.frame;
    // Ends on the update the frame passes last_frame, but still moves on that update.
    if (e.frame > last_frame) e.state = 0;
    move_effect(e);
}

// Rides on the liquid line while the stage has one.
void follow_liquid_line(Effect& e, double offset)
{
    // Without a valid master enemy index, y is left where it was.
    if (master_enemy_index >= 0 && master_enemy_index < enemy_capacity)
        e.y = enemy_table[master_enemy_index].y + offset;
}

void update_stage30_animation(Effect& e)
{
    if (e.state == 1) {
        e.frame = 0;
        set_effect_margins(e, 32, 64);
        e.state = 2;
    }
    if (e.age % 2 == 0) ++e.frame;
    // Frames 0-5, one every 2 updates, with no movement.
    if (e.frame >= 6) e.state = 0;
}

}  // namespace

void update_effect_emp(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    // The frame given by the spawner picks the behaviour: 4-12 is a spark, 0 or below is the
    // pulse, and anything else is a column.
    if (e.frame >= 4 && e.frame <= 12) update_spark_of_second_set(slot);
    else if (e.frame <= 0) update_pulse(slot);
    else update_pulse_column(slot);
}

void update_effect_warp(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        set_effect_margins(e, 48, -1);
        e.blend_mode = blend_additive;
        e.blend_value = 0;
        e.state = 2;
    }
    // Loops frames 0-3: one every 3 updates in areas 3 and 6, every 2 elsewhere.
    if (effect_uses_second_set() ? e.age % 3 == 0 : e.age % 2 == 0) e.frame = static_cast<short>((e.frame + 1) % 4);
    if (e.phase == 0) {
        // The hold counts every update of the fade-in, not only at full strength. After 16 updates
        // the blend is capped at 255, then it falls 8 per update and ends after about 32 updates.
        e.blend_value = static_cast<short>(e.blend_value + 16 > 255 ? 255 : e.blend_value + 16);
        if (++e.hold >= 16) e.phase = 1;
    } else if (e.phase == 1) {
        if (e.blend_value <= 8) {
            e.blend_value = 0;
            e.state = 0;
        } else {
            e.blend_value -= 8;
        }
    }
}

void update_effect_kind28(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (e.state == 1) {
        if (effect_uses_second_set()) {
            set_effect_margins(e, 20, 40);
            e.picture_angle = static_cast<short>(sys_rand() % 1024);
        } else {
            set_effect_margins(e, 12, 24);
        }
        e.state = 2;
    }
    // Six frames, 0-5, one every 4 updates.
    step_area_animation(e, 5);
}

void update_effect_kind29(int slot)
{
    Effect& e = effect_table[slot];
    int area = effect_area();
    // Outside areas 2, 5 and 6 the update does nothing.
    if ((e.state != 1 && e.state != 2) || (area != 2 && area != 5 && area != 6)) return;
    if (e.state == 1) {
        set_effect_margins(e, 32, 64);
        e.state = 2;
    }
    // Area 5 plays only frames 0-5 and does not follow the liquid line.
    if (area == 5) {
        step_area_animation(e, 5);
        return;
    }
    step_area_animation(e, 11);
    follow_liquid_line(e, 0.0);
}

void update_effect_kind30(int slot)
{
    Effect& e = effect_table[slot];
    if ((e.state != 1 && e.state != 2) || effect_area() != 6) return;
    if (e.state == 1) {
        set_effect_margins(e, 32, 64);
        // A spawn y of 10 stays 10 added to the master enemy's y.
        e.work_a = e.y;   // the offset kept from the liquid line
        e.state = 2;
    }
    step_area_animation(e, 7);
    follow_liquid_line(e, e.work_a);
}

void update_effect_kind31(int slot)
{
    Effect& e = effect_table[slot];
    if ((e.state != 1 && e.state != 2) || effect_area() != 6) return;
    if (e.state == 1) {
        set_effect_margins(e, 32, 64);
        e.state = 2;
    }
    step_area_animation(e, 7);
}

void update_effect_kind37(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    // Only stages 30 and 20 animate this kind.
    if (stage_id == 30) {
        update_stage30_animation(e);
        return;
    }
    if (stage_id != 20) return;
    if (e.state == 1) {
        set_effect_blend(e, blend_additive);
        // A moving spawner plays frames 6-11, otherwise 0-5. The velocity is zeroed, and no move
        // step runs here.
        e.frame = static_cast<short>(e.speed > 0 ? 6 : 0);
        e.vx = 0;
        set_effect_margins(e, 32, 64);
        e.state = 2;
    }
    if (e.age % 2 == 0) ++e.frame;
    if (e.frame >= (e.speed > 0 ? 12 : 6)) e.state = 0;
    e.vy = 0;
}

void update_effect_kind38(int slot)
{
    Effect& e = effect_table[slot];
    if (e.state != 1 && e.state != 2) return;
    if (stage_id == 30) {
        update_stage30_animation(e);
        return;
    }
    if (stage_id != 20) return;
    if (e.state == 1) {
        set_effect_blend(e, blend_additive);
        e.frame = 0;
        e.vx = e.vy = 0;
        set_effect_margins(e, 32, 64);
        e.state = 2;
    }
    // On ages not divisible by 3 the frame stays put.
    if (e.age % 3 != 0) return;
    // up to frame 3 and back down: 0, 1, 2, 3, 2, 1, end
    if (e.phase == 0) {
        if (++e.frame == 3) e.phase = 1;
    } else if (--e.frame == 0) {
        e.state = 0;
    }
}
