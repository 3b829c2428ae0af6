// Until the front end is built: the scenes the main routine runs, reduced
// to what lets a run start and end. A later change replaces this file.
#include "core/drawing/frame.h"
#include "core/settings/input.h"
#include "core/world/scene_state.h"
#include "frontend/screens.h"
#include "player/robots.h"
#include "platform/kit_sys.h"
#include "platform/kit_gfx.h"
#include "platform/kit_font.h"

int logo_screen(int)
{
    fade_alpha = 255;
    return present_frame() ? 1 : 0;
}

int title_screen()
{
    sys_srand(1);
    restart_program = 0;
    for (;;) {
        update_input(false, true);
        font_draw_text(150, 100, "MARLINGROVE", gfx_make_color(255, 255, 255), 0);
        font_draw_text(120, 140, "OK: START    ESC: QUIT", gfx_make_color(200, 200, 200), 0);
        if (!present_frame()) {
            stage_id = 0;
            return 0;
        }
        if (ok_pressed()) {
            stage_id = 1;
            replay_mode = 0;
            return 1;
        }
        if (cancel_pressed()) {
            stage_id = 0;
            return 0;
        }
    }
}

int story_scene(int) { return 1; }

int mode_select_screen()
{
    analog_control = 0;
    return 1;
}

int upgrade_screen() { return 1; }

int sortie_screen(int stage, uint8_t, uint8_t* back)
{
    *back = 0;
    refill_robots_for_sortie(stage);
    // the tutorial's fixed party stands in for the player's picks
    int picks = 0;
    for (int robot : {0, 5, 8})
        if (pick_party_robot(picks + 1, robot)) ++picks;
    return 1;
}

int area_clear_screen(int) { return 1; }

int game_over_screen(int, uint8_t)
{
    stage_id = 0;
    return 1;
}

int load_screen(uint8_t* cancelled)
{
    *cancelled = 1;
    return 1;
}

int save_screen() { return 1; }

