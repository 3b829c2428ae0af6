// PAD CONFIG: each action's pad button or trigger, captured from the pad.
#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"

namespace {

// Rows 0-8 each hold one pad binding; rows 9 and 10 are the DEFAULT and RETURN actions and hold
// none.
constexpr int pad_rows = 9;
constexpr int row_default = 9;
constexpr int row_return = 10;
constexpr int first_button_input = 4;   // pad inputs 4-19 are buttons 0-15
constexpr int left_trigger = 20;
constexpr int right_trigger = 21;
// capture_pad_input counts a trigger as pressed once its analog value reaches this level.
constexpr int trigger_pressed = 64;
constexpr int blink_period = 8;

const char* const row_labels[pad_rows + 2] = {"SHOT", "OMEGA WEAPON", "TURN", "CHANGE LEFT", "CHANGE RIGHT", "OK",
                                              "CANCEL", "SCREEN SHOT", "PAUSE", "DEFAULT", "RETURN"};

// Rows map to bindings in order from BIND_SHOT, so row 0 is BIND_SHOT and row 8 is BIND_SHOT + 8.
int binding_of_row(int row) { return BIND_SHOT + row; }
// OK and CANCEL form a group apart from the game actions: bind_pad only looks for clashes inside
// the row's own group, so OK may share a button with SHOT.
bool in_menu_group(int row) { return binding_of_row(row) == BIND_OK || binding_of_row(row) == BIND_CANCEL; }

// Gives the row the new input and hands the row's old input to the first other row of its group
// that held the new one. For example, with SHOT on 4 and TURN on 6, binding SHOT to 6 leaves TURN
// on 4. The loop stops at the first clash, so at most one other row changes.
void bind_pad(int row, int input)
{
    int previous = pad_config[binding_of_row(row)];
    pad_config[binding_of_row(row)] = input;
    for (int other = 0; other < pad_rows; ++other) {
        if (other == row || in_menu_group(other) != in_menu_group(row)) continue;
        if (pad_config[binding_of_row(other)] == input) {
            pad_config[binding_of_row(other)] = previous;
            break;
        }
    }
}

// True only on the frame a pad input from first_button_input upward went down (held for exactly
// one frame); a held input does not count again.
bool some_pad_input_pressed()
{
    for (int i = first_button_input; i < pad_input_count; ++i)
        if (pad_held_frames[i] == 1) return true;
    return false;
}

// Buttons show one-based, so input 4 reads as 1; the two triggers show by name.
void draw_binding(int y, int input, uint8_t selected)
{
    if (input == left_trigger)
        draw_bitmap_text(230, y, "L TRIGGER", selected);
    else if (input == right_trigger)
        draw_bitmap_text(230, y, "R TRIGGER", selected);
    else
        draw_bitmap_number(230, y, input - 3, 1, selected, 1);
}

void draw_rows()
{
    draw_menu_heading("PAD CONFIG");
    for (int i = 0; i < pad_rows + 2; ++i) {
        int y = 96 + 12 * i;
        bool selected = i == title.cursor;
        draw_menu_entry(y, row_labels[i], selected);
        if (i >= pad_rows) continue;
        // While capturing, the selected row's binding is hidden on every other stretch of 8 frames
        // (frames 8-15, 24-31, ...), which makes it blink.
        bool blinking_off = title.capturing == 1 && selected && (frame_counter / blink_period) % 2 != 0;
        if (!blinking_off) draw_binding(y, pad_config[binding_of_row(i)], selected ? 1 : 0);
    }
}

}  // namespace

// Takes the lowest pressed button of pad 1, bit 0x10 << i giving input 4 + i. The triggers are
// checked only when no button is down, the left one first. Returns 0 when nothing is pressed or
// the trigger state cannot be read.
int capture_pad_input()
{
    int bits = inp_get_pad_bits(1);
    for (int i = 0; i < 16; ++i)
        if (bits & (0x10 << i)) return first_button_input + i;
    PadXInputState xinput = {};
    if (inp_get_pad_xinput_state(1, &xinput) == 0) {
        if (xinput.left_trigger >= trigger_pressed) return left_trigger;
        if (xinput.right_trigger >= trigger_pressed) return right_trigger;
    }
    return 0;
}

void run_title_pad_config()
{
    config_menu_open = 1;
    // The cursor stays put while a capture is running.
    if (title.capturing == 0) move_menu_cursor(&title.cursor, pad_rows + 2);
    int input = title.captured_pad;
    bool on_pad_row = title.cursor >= 0 && title.cursor < pad_rows;
    // Capture takes two fresh presses: the first starts capturing, and the second stores
    // title.captured_pad on the cursor's row.
    if (input > 0 && on_pad_row) {
        // a pad input on a binding row is a capture, never a confirm or a back-out
        if (some_pad_input_pressed()) {
            if (title.capturing == 0) {
                title.capturing = 1;
            } else {
                title.capturing = 0;
                bind_pad(title.cursor, input);
            }
        }
    } else if (ok_pressed() && title.cursor == row_return) {
        set_title_state(TITLE_CONFIG, 1);
        request_menu_sound(menu_sound_confirm);
        return;
    } else if (ok_pressed() && title.cursor == row_default) {
        // DEFAULT resets every pad binding and keeps this screen open.
        set_default_pad_config();
        request_menu_sound(menu_sound_confirm);
    } else if (cancel_pressed()) {
        set_title_state(TITLE_CONFIG, 1);
        request_menu_sound(menu_sound_back);
        return;
    }
    draw_rows();
}
