// The stage-start fade with the area banner, the VICTORY, WARNING and GO
// banners and the message window.
#include <cstdio>

#include "core/stage/camera.h"
#include "core/settings/input.h"
#include "core/stage/message_window.h"
#include "core/sound/music.h"
#include "core/world/scene_state.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_event_kinds.h"
#include "core/stage/stage_state.h"
#include "platform/kit_file.h"

namespace {

constexpr int tutorial_first_stage = 201;
constexpr int planet_line_capacity = 128;
constexpr short frame_other_stage = 4;
constexpr short frame_area_banner = 5;

// Never goes below zero: fade_by(10, 16) gives 0.
short fade_by(short value, short step) { return static_cast<short>(value > step ? value - step : 0); }

// The area's planet name goes to message line 0 for the banner, and the
// banner's blinking dot to param2 (x) and the angle (y).
void read_planet(StageEvent& v, int area)
{
    int file = file_open("data/txt/planets.txt");
    if (file == 0) return;
    char line[planet_line_capacity];
    // The file's first line is read and discarded.
    file_read_line(file, line, planet_line_capacity);
    for (int a = 1; a <= area; ++a) {
        file_read_line(file, message_lines[0], planet_line_capacity);
        // The dot's position is parsed only when its line was read.
        if (file_read_line(file, line, planet_line_capacity) >= 0) std::sscanf(line, "%hd %hd", &v.param2, &v.angle);
    }
    file_close(file);
}

}  // namespace

void update_stage_start_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 50;
        v.frame = 0;
        // The position within the area: stage 5 gives 1, the first stage of area 2, while stage 8
        // gives 0.
        int in_area = stage_id < tutorial_first_stage ? stage_id % 4 : stage_id % 10;
        int area = (stage_id - 1) / 4 + 1;
        // Only an area's first stage gets a banner; the other stages just fade in.
        if (in_area != 1) {
            v.frame = frame_other_stage;
        } else if (stage_id > 200 || area > 6) {
            pause_locked = 1;
            set_up_spin_zoom(v);
        } else {
            v.frame = frame_area_banner;
            banner_event = slot;
            read_planet(v, area);
        }
        scripted_input = 1;   // the robot stands still while the stage fades in
        v.overlay_alpha = 255;
        v.param1 = 255;       // the banner's own black veil
        v.state = 2;
    }
    v.x = view_centre_x();
    v.y = view_centre_y();
    // Input is released at age 32. Falling by 4 per frame, the black overlay clears 255 in 64
    // frames, and the slot frees at age 96 or later.
    if (v.frame == frame_other_stage) {
        if (v.age >= 32) scripted_input = 0;
        v.overlay_alpha = fade_by(v.overlay_alpha, 4);
        if (v.age >= 96 && v.overlay_alpha == 0) v.state = 0;
        return;
    }
    if (v.frame == 0) {
        if (v.age <= 127) show_spin_zoom(v);
        else hide_spin_zoom(v);
    }
    // The banner's veil falls by 16 per frame, so it is gone after 16 frames.
    v.param1 = fade_by(v.param1, 16);
    if (v.age >= 128) scripted_input = 0;
    // From age 96 the overlay fades by 4 per frame, reaching 0 at about age 160; the event then
    // ends at 192.
    if (v.age >= 96) v.overlay_alpha = fade_by(v.overlay_alpha, 4);
    if (v.age >= 192 && v.overlay_alpha == 0) {
        v.state = 0;
        banner_event = -1;
        pause_locked = 0;
    }
}

void update_victory_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 70;
        // When music_slot is not 0, a kind-6 event is spawned to fade it out.
        if (music_slot != 0) spawn_stage_event(6, 0, 0, 0, nullptr, nullptr, 0, 0);
        set_up_spin_zoom(v);
        v.state = 2;
    }
    if (v.age <= 127) show_spin_zoom(v);
    else hide_spin_zoom(v);
    v.x = view_centre_x();
    v.y = view_centre_y();
    // a black veil closes over the stage
    v.overlay_alpha = static_cast<short>(v.overlay_alpha + 2 > 255 ? 255 : v.overlay_alpha + 2);
}

void update_warning_event(int slot)
{
    StageEvent& v = stage_events[slot];
    if (v.state == 1) {
        v.cull_size = 32;
        load_message_text(-1);
        // Keeps the loaded length so a later load by another event can be detected.
        v.param1 = static_cast<short>(message_length);
        message_x = 28;
        // A message_y of 128 selects the bitmap font.
        message_y = 128;
        set_up_spin_zoom(v);
        v.state = 2;
    }
    // another message replaced ours
    if (message_length != v.param1) {
        v.state = 0;
        return;
    }
    // Lives 320 frames: it zooms out from age 304, then clears the text at 321.
    if (v.age >= 321) {
        message_length = 0;
        v.state = 0;
        return;
    }
    if (v.age <= 303) show_spin_zoom(v);
    else hide_spin_zoom(v);
    // stays still on the screen while the world shakes
    v.x = view_centre_x() - screen_shake.offset_x;
    v.y = view_centre_y() - 32 - screen_shake.offset_y;
    // The typewriter starts on the second frame.
    if (v.age >= 2) advance_message_text();
    // Cycles frames 0 to 7, one step every 4 frames.
    if (v.age % 4 == 0) v.frame = static_cast<short>((v.frame + 1) % 8);
}

void update_tutorial_message_event(int slot)
{
    StageEvent& v = stage_events[slot];
    bool tutorial = stage_id >= tutorial_first_stage;
    if (v.state == 1) {
        v.cull_size = 32;
        v.frame = 0;
        // At spawn the angle carries the text number; the angle is reset to 0 below.
        v.param1 = v.angle;   // the text number
        load_message_text(v.param1);
        // When the load leaves no text, the event frees itself at once.
        if (message_length == 0) {
            v.state = 0;
            return;
        }
        message_x = 56;
        message_y = 18;
        if (tutorial) {
            v.param2 = v.param1;
            // Covers the screen in black when the message opens during the first frames of
            // scripted input.
            if (frame_counter <= 3 && scripted_input == 1) v.overlay_alpha = 255;
        } else {
            v.param2 = 0;
        }
        v.angle = 0;
        v.state = 2;
    }
    v.x = view_centre_x() - screen_shake.offset_x;
    // Frame 0 places the text 48 below the view top, and any other frame places it at 120.
    v.y = (v.frame != 0 ? 120 : 48) - scroll_y - screen_shake.offset_y;
    if (v.age >= 2) advance_message_text();
    if (tutorial) {
        // A tutorial message lasts as long as boss_script_state equals its number.
        if (boss_script_state != v.param1) v.state = 0;
        return;
    }
    // Outside the tutorial stages, param2 counts frames after typing ends, and the window closes
    // on the 501st.
    if (message_typed_out() && ++v.param2 > 500) {
        message_length = 0;
        v.state = 0;
    }
    // A full screen flash also closes the window.
    if (screen_flash >= 255) {
        message_length = 0;
        v.state = 0;
    }
}

void update_go_event(int slot)
{
    StageEvent& v = stage_events[slot];
    // Stage 207 holds the prompt back 200 frames longer.
    const bool long_wait = stage_id == 207;
    const int delay = long_wait ? 328 : 128;
    const int end = long_wait ? 508 : 308;
    if (v.state == 1) {
        v.cull_size = 70;
        // Each prompt owns a row of four frames: param1 2 loops frames 8 to 11.
        v.param1 = static_cast<short>(v.param1 * 4);   // the first frame of the prompt's row
        v.param2 = static_cast<short>(v.param1 + 3);
        v.frame = v.param1;
        // An even angle skips the delay by jumping the age forward; the angle is then made odd.
        bool at_once = v.angle % 2 == 0;
        set_up_spin_zoom(v);
        v.offset_x = v.x;   // from the view centre
        v.offset_y = v.y;
        if (at_once) {
            v.age = delay;
            v.angle = static_cast<short>(v.angle | 1);
        }
        v.state = 2;
    }
    if (v.age >= delay && v.age <= end) {
        show_spin_zoom(v);
    } else if (v.age > end) {
        hide_spin_zoom(v);
        // The slot frees only once the banner has fully faded.
        if (v.blend_value == 0) v.state = 0;
    }
    v.x = view_centre_x() + v.offset_x;
    v.y = view_centre_y() + v.offset_y;
    // Steps through the row every 4 frames and wraps from param2 back to param1.
    if (v.age % 4 == 0) v.frame = static_cast<short>(v.frame + 1 > v.param2 ? v.param1 : v.frame + 1);
}
