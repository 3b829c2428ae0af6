#include <algorithm>

#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/sound/sound_effects.h"
#include "core/world/scene_state.h"
#include "frontend/common/list_cursor.h"
#include "frontend/common/menu.h"
#include "frontend/common/screen_frame.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/saves/slot_screens.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"

namespace {

constexpr int input_gate_frames = 2;   // a screen takes input from its third frame
constexpr int frame_count_cap = 8;

}  // namespace

int load_screen(uint8_t* backed_out)
{
    if (!present_frame()) return 0;
    read_save_slot_list(0);
    *backed_out = 0;
    SlotScreenPictures pictures;
    load_slot_screen_pictures(&pictures, false);
    short cursor = 0;   // the AUTO slot
    short first = 0;
    int frames = 0;
    bool shown = true;
    for (;;) {
        update_input(false, true);
        bool done = false;
        move_list_cursor(&cursor, save_slot_count);
        if (frames >= input_gate_frames) {
            scroll_list_to_cursor(cursor, &first, slot_list_rows);
            gfx_draw_graphic(0, 0, pictures.backdrop, 0);
            draw_save_slot_list(first, cursor, 0);
            draw_slot_screen_arrows(pictures);
            if (ok_pressed()) {
                if (save_slot_list[cursor].exists) {
                    // a slot that no longer reads (or fails its checks) leaves the run as it was
                    if (read_save_slot(cursor, 0, nullptr) == 1) {
                        replay_mode = 3;
                        request_menu_sound(menu_sound_confirm);
                    } else {
                        *backed_out = 1;
                        request_menu_sound(menu_sound_back);
                    }
                    done = true;
                }
            } else if (cancel_pressed()) {
                *backed_out = 1;
                request_menu_sound(menu_sound_back);
                done = true;
            }
        }
        shown = end_screen_frame();
        if (!shown) break;
        frames = std::min(frames + 1, frame_count_cap);
        if (done) break;
    }
    free_slot_screen_pictures(&pictures);
    return shown ? 1 : 0;
}
