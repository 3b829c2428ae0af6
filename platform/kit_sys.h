// The kit's system service: start-up settings, the window's life, the message
// box, private fonts, memory and locks, and the runtime pieces (rand, multi-byte
// lengths, code pages) whose exact behaviour recorded runs depend on.
#pragma once

#include <cstddef>
#include <cstdint>

// Setters called before sys_init only store their value.
void sys_set_text_code_page(int code_page);     // 65001: every narrow string is UTF-8
void sys_enable_log_file(int enabled);
void sys_set_window_mode(int windowed);         // 1 window, 0 full screen
void sys_set_window_icon(int resource_id);
void sys_set_window_title(const char* title);
void sys_set_window_resizable(int resizable, int keep_aspect);
int sys_init();                                  // 0 ok, -1 failed
void sys_show_mouse_cursor(int show);
int sys_process_messages();                      // 0, or -1 once the window is closed
// Takes the window off the screen at once as the program ends, so what it
// still does before sys_shutdown (writing its options) goes on unseen. A
// frame presented after it shows the window again.
void sys_hide_window();
void sys_shutdown();
void sys_sleep_ms(int ms);

// A message for the player that must not be lost: stderr always, and a
// dialog when a display exists.
void sys_message_box(const char* text, const char* caption);
void sys_log_text(const char* text);             // only while the log is enabled
// One line on stderr for the player, whatever the log setting: what in the
// data or the system keeps the game from doing what it should. No dialog.
void sys_print_error(const char* text);
// Names a data file that could not be loaded, once per path for the
// program's life however often it is asked for again: "MARLINGROVE: <kind>
// <path> could not be loaded: <why>". The kit's own loaders call it for
// pictures, sounds, fonts and text files; the game for what it reads itself.
void report_load_failure(const char* kind, const char* path, const char* why);

// Private fonts (no system font registry here): the face names found in the
// file become choosable with font_set_face. Returns the faces added, 0 on failure.
int sys_add_font_resource(const char* path);
int sys_remove_font_resource(const char* path);

void* sys_alloc(size_t size);
void sys_free(void* memory);

struct SysLock {
    void* impl;
};
void sys_lock_init(SysLock* lock);
void sys_lock_enter(SysLock* lock);
void sys_lock_leave(SysLock* lock);
void sys_lock_delete(SysLock* lock);

// The runtime's rand/srand, reproduced exactly: state = state * 214013 +
// 2531011 mod 2^32, result (state >> 16) & 0x7FFF, initial state 1. The C
// library's rand differs, and every replay depends on this sequence.
int sys_rand();
void sys_srand(unsigned int seed);
uint32_t sys_get_rand_state();
void sys_set_rand_state(uint32_t state);

// Byte length of the character starting at *c under the Japanese code page
// (2 for a Shift-JIS lead byte, else 1), as the text code expects.
int sys_mbclen(const unsigned char* c);
// Byte length of the UTF-8 sequence starting at *c (1 for a stray byte).
int sys_utf8_len(const unsigned char* c);

// Code pages: 932 Shift-JIS, 65001 UTF-8, 1200/1201 UTF-16 LE/BE, 1252 Latin-1.
// Returns the bytes written without the terminator, -1 on failure. The
// output is always terminated when capacity > 0.
int sys_convert_code_page(const char* src, int src_len, int src_code_page, char* dst, int dst_capacity,
                          int dst_code_page);
