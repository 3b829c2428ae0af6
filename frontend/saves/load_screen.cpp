#include "core/drawing/frame.h"
#include "core/world/scene_state.h"
#include "frontend/common/list_screen.h"
#include "frontend/common/menu.h"
#include "frontend/saves/save_slot_file.h"
#include "frontend/saves/slot_screens.h"
#include "frontend/screens.h"
#include "platform/kit_gfx.h"

namespace {

SlotScreenPictures pictures;   // while the screen runs

void draw_frame(short first, short cursor, int)
{
    gfx_draw_graphic(0, 0, pictures.backdrop, 0);
    draw_save_slot_list(first, cursor, 0);
    draw_slot_screen_arrows(pictures);
}

bool choose_slot(short cursor, int, uint8_t* backed_out)
{
    if (!save_slot_list[cursor].exists) return false;
    // a slot that no longer reads (or fails its checks) leaves the run as it was
    if (read_save_slot(cursor, 0, nullptr) == 1) {
        replay_mode = 3;
        request_menu_sound(menu_sound_confirm);
    } else {
        *backed_out = 1;
        request_menu_sound(menu_sound_back);
    }
    return true;
}

}  // namespace

int load_screen(uint8_t* backed_out)
{
    if (!present_frame()) return 0;
    read_save_slot_list(0);
    load_slot_screen_pictures(&pictures, false);
    // the cursor starts on the AUTO slot, the first entry
    bool shown = run_list_screen({save_slot_count, slot_list_rows, draw_frame, choose_slot}, backed_out);
    free_slot_screen_pictures(&pictures);
    return shown ? 1 : 0;
}
