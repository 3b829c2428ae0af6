// The game's only window on the machine: window, drawing, text, sound,
// input, files, clocks, the few system calls the game makes and the runtime
// pieces whose exact behaviour recorded runs depend on. Nothing outside
// platform/ includes SDL, libpng or vorbis; everything goes through here.
//
// Handles are ints. Pictures, surfaces and sounds share one numbering, so
// gfx_delete_graphic frees a sound too. 0 and -1 are never valid handles and
// every operation ignores them. A failed load returns -1; a failed
// file_open returns 0.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------- system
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
void sys_shutdown();
void sys_sleep_ms(int ms);

// A message for the player that must not be lost: stderr always, and a
// dialog when a display exists.
void sys_message_box(const char* text, const char* caption);
void sys_log_text(const char* text);             // only while the log is enabled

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

// ---------------------------------------------------------------- clocks
int time_get_milliseconds();

struct DateTime {
    int year;
    int month;   // 1-12
    int day;     // 1-31
    int hour;
    int minute;
    int second;
};
int time_get_date_time(DateTime* out);           // local time; 0 ok
// Windows FILETIME (100 ns ticks since 1601, UTC) to local date and time.
int time_file_time_to_local(int64_t file_time, DateTime* out);

// ---------------------------------------------------------------- graphics
int gfx_set_screen_mode(int width, int height, int color_bits, int refresh_rate);   // 0 ok
int gfx_create_screen(int width, int height, int use_alpha);   // an off-screen surface
int gfx_set_draw_target(int handle);             // -2 = back buffer; resets the clip to the target
int gfx_clear_screen();                          // the whole target to black
int gfx_load_image(const char* path);
// n pieces of w x h, left to right, row by row; a failed load writes -1 into every piece.
int gfx_load_divided_image(const char* path, int count, int columns, int rows, int piece_width, int piece_height,
                           int* handles);
int gfx_delete_graphic(int handle);
int gfx_get_graphic_size(int handle, int* width, int* height);
int gfx_set_transparent_color(int r, int g, int b);           // for pictures loaded later; out of 0-255 = none
int gfx_save_screen_image(int x1, int y1, int x2, int y2, const char* path);   // BMP

int gfx_draw_graphic(int x, int y, int handle, int transparent);
// scale 1.0 = natural size; angle in radians, clockwise on screen.
int gfx_draw_graphic_rotated(int center_x, int center_y, double scale, double angle, int handle, int transparent,
                             int mirror_x, int mirror_y);
int gfx_draw_graphic_stretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// corners top-left, top-right, bottom-right, bottom-left
int gfx_draw_graphic_quad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int handle,
                          int transparent);
// right and bottom edges exclusive
int gfx_draw_box(int x1, int y1, int x2, int y2, uint32_t color, int filled);
uint32_t gfx_make_color(int r, int g, int b);    // 0x00RRGGBB

enum : int { GFX_BLEND_OPAQUE = 0, GFX_BLEND_ALPHA = 1, GFX_BLEND_ADD = 2 };
int gfx_set_blend_mode(int mode, int param);     // param 0-255
int gfx_set_draw_brightness(int r, int g, int b);
int gfx_set_sampling_mode(int mode);             // 0 nearest, 1 bilinear
int gfx_set_clip_rect(int x1, int y1, int x2, int y2);   // right and bottom exclusive
int gfx_present();                               // flip the back buffer to the window

// ---------------------------------------------------------------- text
int font_set_size(int size);                     // -1 = 16
int font_set_thickness(int thickness);           // -1 = 6
int font_set_face(const char* face_name);
int font_set_render_type(int type);              // 0 one-bit, 2 anti-aliased
// Text at its top-left corner on the current target; edge_color 0 = no edge.
int font_draw_text(int x, int y, const char* utf8_text, uint32_t color, uint32_t edge_color);
int font_get_text_width(const char* utf8_text);

// ---------------------------------------------------------------- sound
enum : int { SND_PLAY_BACKGROUND = 1, SND_PLAY_LOOP = 3 };
int snd_load(const char* path, int play_buffers);   // WAV or Ogg Vorbis by content
int snd_play(int handle, int play_type, int from_start);
int snd_stop(int handle);
int snd_is_playing(int handle);                  // 1 playing, 0 not, -1 bad handle
int snd_set_volume(int handle, int volume);      // 0-255
int snd_delete_all();

// Where an Ogg Vorbis stream's loop region comes from. The reader gets the
// decoder's open stream (an OggVorbis_File*) and answers 1 with the region
// in samples per channel, or 0 for "loop the whole sound".
using SndLoopRegionReader = int (*)(void* ogg_vorbis_file, int64_t* loop_start, int64_t* loop_length);
void snd_set_loop_region_reader(SndLoopRegionReader reader);

// ---------------------------------------------------------------- input
int inp_get_key_states(unsigned char keys[256]);   // by set-1 scan code (see key_codes below)

enum : int { PAD_DOWN = 1, PAD_LEFT = 2, PAD_RIGHT = 4, PAD_UP = 8, PAD_BUTTON0 = 0x10 };
int inp_get_pad_bits(int pad);                   // pad 1 = the first pad
int inp_get_pad_stick(int pad, int* x, int* y);  // -1000..1000 after the dead zone; 0 ok, -1 none

struct PadRawState {
    int x, y, z;
    int rx, ry, rz;
    int slider[2];
    unsigned int pov[4];          // hundredths of a degree, 0xFFFFFFFF (-1) centred
    unsigned char buttons[32];
};
int inp_get_pad_raw_state(int pad, PadRawState* out);   // 0 ok, -1 no pad

enum : int {
    XINPUT_DPAD_UP = 0, XINPUT_DPAD_DOWN = 1, XINPUT_DPAD_LEFT = 2, XINPUT_DPAD_RIGHT = 3,
    XINPUT_START = 4, XINPUT_BACK = 5, XINPUT_LEFT_THUMB = 6, XINPUT_RIGHT_THUMB = 7,
    XINPUT_LEFT_SHOULDER = 8, XINPUT_RIGHT_SHOULDER = 9, XINPUT_A = 12, XINPUT_B = 13,
    XINPUT_X = 14, XINPUT_Y = 15,
};
struct PadXInputState {
    unsigned char buttons[16];    // indexed by the XINPUT_ values
    unsigned char left_trigger;   // 0-255
    unsigned char right_trigger;
    short thumb_lx, thumb_ly, thumb_rx, thumb_ry;
};
int inp_get_pad_xinput_state(int pad, PadXInputState* out);   // 0 for a game controller, -1 otherwise
int inp_get_pad_count();
int inp_set_pad_dead_zone(int pad, double fraction);

// Set-1 scan codes of the keys the game's tables name.
enum : int {
    KEY_ESCAPE = 0x01, KEY_1 = 0x02, KEY_0 = 0x0B, KEY_BACK = 0x0E, KEY_TAB = 0x0F,
    KEY_Q = 0x10, KEY_W = 0x11, KEY_E = 0x12, KEY_R = 0x13, KEY_T = 0x14, KEY_Y = 0x15, KEY_U = 0x16,
    KEY_I = 0x17, KEY_O = 0x18, KEY_P = 0x19, KEY_RETURN = 0x1C, KEY_LCONTROL = 0x1D,
    KEY_A = 0x1E, KEY_S = 0x1F, KEY_D = 0x20, KEY_F = 0x21, KEY_G = 0x22, KEY_H = 0x23, KEY_J = 0x24,
    KEY_K = 0x25, KEY_L = 0x26, KEY_LSHIFT = 0x2A, KEY_Z = 0x2C, KEY_X = 0x2D, KEY_C = 0x2E,
    KEY_V = 0x2F, KEY_B = 0x30, KEY_N = 0x31, KEY_M = 0x32, KEY_RSHIFT = 0x36, KEY_LALT = 0x38,
    KEY_SPACE = 0x39, KEY_F1 = 0x3B, KEY_F10 = 0x44, KEY_F11 = 0x57, KEY_F12 = 0x58,
    KEY_NUMPAD7 = 0x47, KEY_NUMPAD8 = 0x48, KEY_NUMPAD9 = 0x49, KEY_NUMPAD4 = 0x4B, KEY_NUMPAD5 = 0x4C,
    KEY_NUMPAD6 = 0x4D, KEY_NUMPAD1 = 0x4F, KEY_NUMPAD2 = 0x50, KEY_NUMPAD3 = 0x51, KEY_NUMPAD0 = 0x52,
    KEY_NUMPADENTER = 0x9C, KEY_RCONTROL = 0x9D, KEY_RALT = 0xB8,
    KEY_HOME = 0xC7, KEY_UP = 0xC8, KEY_PGUP = 0xC9, KEY_LEFT = 0xCB, KEY_RIGHT = 0xCD, KEY_END = 0xCF,
    KEY_DOWN = 0xD0, KEY_PGDN = 0xD1, KEY_INSERT = 0xD2, KEY_DELETE = 0xD3,
};

// ---------------------------------------------------------------- files
// Text files, read line by line through the file-access table (so an
// archive can stand in for a folder). The encoding comes from a byte-order
// mark or is detected (UTF-8 or Shift-JIS); lines reach the game as UTF-8.
int file_open(const char* path);                 // 0 on failure
// A line ends only at CR LF (a lone LF stays in the line) or at a NUL. A
// line longer than capacity - 1 continues in the next read. Returns the
// length, or -1 at the end with the buffer unchanged.
int file_read_line(int handle, char* buffer, int capacity);
int file_close(int handle);

// Whole binary file, always from the loose file (never an archive).
// Returns the file size (even when larger than capacity; only capacity
// bytes are copied), or -1 when it cannot be read.
int64_t file_read_whole(const char* path, void* buffer, int64_t capacity);
int64_t file_get_size(const char* path);         // -1 when missing
int file_delete(const char* path);               // 0 ok
int file_make_dir(const char* path);             // 0 ok or already there
int file_make_dirs(const char* path);            // every missing folder of the path; 0 ok

struct FileFindInfo {
    char name[260];
    uint32_t attributes;           // 0x10 directory
    int64_t size;
    int64_t creation_time;         // Windows FILETIME ticks
    int64_t last_access_time;
    int64_t last_write_time;
};
enum : uint32_t { FILE_ATTRIBUTE_DIR = 0x10 };

// The 14 operations every kit file read goes through. The archive layer
// installs its own at start; the plain-disk operations stay underneath.
struct FileAccessTable {
    int (*open)(const char* path);               // 0 on failure
    int (*close)(int handle);                    // 0, -1 bad handle
    int64_t (*tell)(int handle);
    int (*seek)(int handle, int64_t offset, int origin);   // origin 0 start, 1 current, 2 end
    size_t (*read)(void* buffer, size_t element_size, size_t count, int handle);   // whole elements
    int (*eof)(int handle);                      // -1 after a read at the end, else 0
    int (*idle_check)(int handle);
    int (*is_archived)(int handle);
    int (*set_current_dir)(const char* path);
    int (*get_current_dir)(char* buffer);
    int (*get_current_dir_sized)(char* buffer, int size);
    intptr_t (*find_first)(const char* pattern, FileFindInfo* info);   // -1 failure
    int (*find_next)(intptr_t find_handle, FileFindInfo* info);        // 0 ok, -1 no more
    int (*find_close)(intptr_t find_handle);
};
void file_install_access_table(const FileAccessTable* table);   // nullptr restores the disk table
const FileAccessTable* file_get_access_table();
const FileAccessTable* file_get_disk_access_table();

int file_disk_open(const char* path);
int file_disk_close(int handle);
int64_t file_disk_tell(int handle);
int file_disk_seek(int handle, int64_t offset, int origin);
size_t file_disk_read(void* buffer, size_t element_size, size_t count, int handle);
int file_disk_eof(int handle);
int file_set_current_dir(const char* path);
int file_get_current_dir(char* buffer, int size);
int file_make_full_path(const char* path, char* out, int capacity);   // 0 ok
// "*" any run, "?" any one character, in the last path component only.
intptr_t file_disk_find_first(const char* pattern, FileFindInfo* info);
int file_disk_find_next(intptr_t find_handle, FileFindInfo* info);
int file_disk_find_close(intptr_t find_handle);

// Through the installed table (so archived folders are searched too).
intptr_t file_find_first(const char* pattern, FileFindInfo* info);
int file_find_next(intptr_t find_handle, FileFindInfo* info);
int file_find_close(intptr_t find_handle);

// ---------------------------------------------------------------- test hooks
// For tests and tools only: the real game loop run headless to a known frame.
// With the virtual clock on, time_get_milliseconds advances 1 ms per call and
// sys_sleep_ms advances it without sleeping, so frame pacing costs nothing.
void test_use_virtual_clock(int enabled);
// Called once per frame (counted by gfx_present) to supply the devices' state.
// keys and pad_bits arrive cleared; the script sets what is down on that
// frame. While a script is set it replaces every device: it is one pad (a
// game controller, pad 1) whose pad_bits are those of inp_get_pad_bits, plus
// the two PAD_SCRIPT_ trigger bits. nullptr gives the devices back.
using TestInputScript = void (*)(int frame, unsigned char keys[256], int* pad_bits);
void test_set_input_script(TestInputScript script);
enum : int { PAD_SCRIPT_LEFT_TRIGGER = 1 << 20, PAD_SCRIPT_RIGHT_TRIGGER = 1 << 21 };
void test_close_window_after_frames(int frames);   // sys_process_messages answers -1 from then; 0 = never
int test_get_frame_count();
// RGBA bytes of a rectangle of a surface (-2 = back buffer). 0 ok.
int test_read_pixels(int handle, int x, int y, int width, int height, unsigned char* rgba);
// Asks the window to close, as the system's close button would. 0 ok.
int test_post_quit_event();

// Pads without hardware. A virtual pad is plugged in at once: the kit sees it
// (and, when detached, loses it) as if the message pump had passed the event
// on. kind 0 is a game controller laid out as buttons 0-14 a b x y back guide
// start leftstick rightstick leftshoulder rightshoulder dpup dpdown dpleft
// dpright and axes 0-5 left x, left y, right x, right y, left and right
// trigger; kind 1 is a plain joystick (an arcade stick) with no mapping.
int test_real_pad_count();   // connected devices that are not virtual
int test_attach_virtual_pad(int kind, int buttons, int axes, int hats);   // an id >= 0; -1 refused
int test_set_virtual_pad_button(int id, int button, int down);             // 0 ok
int test_set_virtual_pad_axis(int id, int axis, int value);                // -32768..32767; 0 ok
int test_set_virtual_pad_hat(int id, int hat, int directions);             // TEST_HAT_ bits; 0 ok
int test_detach_virtual_pad(int id);                                       // 0 ok
enum : int { TEST_HAT_CENTRED = 0, TEST_HAT_UP = 1, TEST_HAT_RIGHT = 2, TEST_HAT_DOWN = 4, TEST_HAT_LEFT = 8 };

// Sound, for tests and the fuzzer. The mix is 16-bit stereo at 44100 Hz.
// Output 0: the device, opened at the first load or play (the default);
// 1: no device, the voices move only through test_sound_mix; 2: no device,
// the voices run on time_get_milliseconds as on a machine without sound.
void test_sound_set_output(int mode);
int test_sound_mix(int16_t* out, int frames);     // frames stereo frames, as the device would get them; 0 ok
int test_sound_attenuation(int volume);           // hundredths of a dB that volume 0-255 gives
int test_sound_is_streamed(int handle);           // 1 decoded while playing, 0 held in memory, -1 bad handle
int64_t test_sound_decode(const uint8_t* bytes, size_t size);   // frames of the decoded sound, -1 refused
// Encodes 16-bit PCM (channels interleaved) as an Ogg Vorbis file with the
// given '\n'-separated user comments (may be nullptr). 0 ok.
int test_sound_write_ogg(const char* path, const int16_t* pcm, int frames, int channels, int rate,
                         const char* comments);
