#include "core/main_routine.h"

#include "platform/kit.h"

// Until the scene loop exists the program opens its window and shows an
// empty screen until it is closed.
int run_program()
{
    sys_set_window_mode(1);
    if (sys_init() != 0) return 1;
    sys_set_window_title("MARLINGROVE");
    gfx_set_screen_mode(896, 504, 32, 60);
    while (sys_process_messages() == 0) {
        gfx_set_draw_target(-2);
        gfx_clear_screen();
        gfx_present();
        sys_sleep_ms(17);
    }
    sys_shutdown();
    return 0;
}
