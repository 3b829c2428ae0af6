// What the kit's services share among themselves; never included outside platform/.
#pragma once

#include <cstdint>

union SDL_Event;

// One numbering for pictures, surfaces and sounds, so gfx_delete_graphic can
// free a sound. Handles are positive; a freed entry's next handle is a new
// number, so a stale handle stays dead.
enum class HandleKind : uint8_t { free_slot, picture, surface, sound };
constexpr int handle_table_size = 1 << 16;
int handle_create(HandleKind kind, int payload);   // -1 when the table is full
HandleKind handle_kind(int handle);                // free_slot for 0, -1, stale and unknown handles
int handle_payload(int handle);                    // -1 for a bad handle
void handle_release(int handle);
int handle_count_live();
int handle_at(int index);                          // entry 1 .. handle_table_size - 1: its live handle, or 0

// Filled by each service; the window's message pump calls them.
void input_on_event(const SDL_Event* event);
void input_forget_taps();                          // at a kit start and stop: no tap or frame held over from the last run
void input_on_pump();                              // before the pump takes the waiting events
void input_on_frame(int frame);                    // once per gfx_present, for the test input script
void snd_release(int handle);                      // gfx_delete_graphic on a sound handle
void gfx_release(int handle);

// Draws a straight RGBA image (rows of width * 4 bytes) at (x, y) on the
// current target with the current blend mode, brightness and clip. Used by
// the text service.
int gfx_draw_rgba_pixels(const uint8_t* rgba, int width, int height, int x, int y);
// The current target takes draws: it exists and its clip is not empty.
bool gfx_can_draw();

// Where a picture of image_w x image_h is shown in an area of area_w x
// area_h: the largest rectangle of the picture's aspect that fits, centred,
// the rest left as black bars. All zero when either size is empty.
struct PlaceRect {
    int x, y, w, h;
};
PlaceRect fit_keeping_aspect(int image_w, int image_h, int area_w, int area_h);

// Test hooks shared by the services.
bool raster_enabled();   // false: draws check and answer but change no pixel (test_use_raster)
bool test_virtual_clock_on();
void test_clock_advance(int ms);
// Adds "what" or "what path" to the record test_record_hides_and_writes keeps.
void record_kit_call(const char* what, const char* path);

// A line to the recorder test_set_draw_recorder installs, printf-style;
// draws_recorded() says whether one is installed, so a caller builds the
// line's parts only then.
bool draws_recorded();
void record_draw(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What a picture or surface handle shows, for the draw record.
void describe_picture(int handle, char* out, int size);

// Every byte of a file read through the installed file-access table, so
// pictures and sounds can come from an archive. false when it cannot be read.
#include <vector>
bool file_load_bytes(const char* path, std::vector<uint8_t>* out);

// Shared by the file services.
#include <string>
std::string file_native_path(const char* path);                 // '\\' separators become '/'
bool text_is_valid_utf8(const uint8_t* data, size_t n);
// 65001, 1200 or 1201 from a byte-order mark (its length in *bom_length), else
// 65001 for valid UTF-8 and 932 for anything else.
int text_detect_code_page(const uint8_t* data, size_t n, size_t* bom_length);
// Appends the text as UTF-8; bytes that cannot be decoded become U+FFFD.
void text_convert_to_utf8(const uint8_t* data, size_t n, int code_page, std::string* out);

// Whether sys_log_text writes: the flag of sys_enable_log_file, kept by the window service.
bool sys_log_enabled();

// Input: the set-1 code of an SDL scan code (0 = none), and a stick axis
// (-32768..32767) as -1000..1000 with the dead zone cut out and the rest
// stretched so the stick still reaches 1000.
int input_scan_code_of(int sdl_scancode);
// The set-1 code of the key SDL calls by that name ("Escape", "Keypad 1"; 0 =
// none), -1 when SDL has no key of that name. Keys SDL leaves unnamed (the
// Japanese ones) can only be asked by number.
int input_scan_code_of_name(const char* sdl_key_name);
constexpr int input_sdl_scan_code_count = 512;   // input_scan_code_of answers 0 from here on
int input_scale_stick_axis(int raw, double dead_zone);
