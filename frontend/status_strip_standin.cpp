// Until the status strip is built: the overlays draw nothing.
#include "frontend/status_strip.h"

void draw_score(int) {}
void draw_status_bar() {}
void draw_message_and_gauges() {}
void draw_pause_menu() {}
void draw_area_banner() {}
void draw_player_marker() {}
void draw_paused_frame() {}
void draw_bitmap_text(int, int, const char*, uint8_t) {}
void load_pause_menu_texts() {}
