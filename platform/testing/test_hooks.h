// For tests, tools, benchmarks and fuzzers only; the game never includes this.
#pragma once

#include <cstddef>
#include <cstdint>

// For tests and tools only: the real game loop run headless to a known frame.
// With the virtual clock on, time_get_milliseconds advances 1 ms per call and
// sys_sleep_ms advances it without sleeping, so frame pacing costs nothing.
void test_use_virtual_clock(int enabled);
// The local date and time the kit reports, fixed at these seconds since 1970
// (UTC), so a run that draws a seed from the date repeats; 0 = the real clock.
void test_fix_date_time(int64_t unix_seconds);
// Called once per frame (counted by gfx_present) to supply the devices' state.
// keys and pad_bits arrive cleared; the script sets what is down on that
// frame. While a script is set it replaces every device: it is one pad (a
// game controller, pad 1) whose pad_bits are those of inp_get_pad_bits, plus
// the two PAD_SCRIPT_ trigger bits. nullptr gives the devices back.
using TestInputScript = void (*)(int frame, unsigned char keys[256], int* pad_bits);
void test_set_input_script(TestInputScript script);
enum : int { PAD_SCRIPT_LEFT_TRIGGER = 1 << 20, PAD_SCRIPT_RIGHT_TRIGGER = 1 << 21 };
// The window system keeps the window at width x height whatever the kit asks
// for, as a bare X server without a window manager does with full screen;
// SDL is not told. 0, 0: the window has the size asked for.
void test_set_window_system_size(int width, int height);
// RGBA bytes of a rectangle of what the window shows after the last present,
// in the window's real size. 0 ok, -1 outside it.
int test_read_window_pixels(int x, int y, int width, int height, unsigned char* rgba);
// The same from the whole output the last present drew, as the renderer has
// it, before the window system takes the part it shows. 0 ok, -1 outside it.
int test_read_output_pixels(int x, int y, int width, int height, unsigned char* rgba);
void test_close_window_after_frames(int frames);   // sys_process_messages answers -1 from then; 0 = never
int test_get_frame_count();
// The order in which a closing program hides its window and writes its
// files: while on, each sys_hide_window of a started kit adds a line "hide"
// and each file_write_whole_atomic a line "write PATH", in the order of the
// calls. Every call empties the record.
void test_record_hides_and_writes(int enabled);
const char* test_recorded_hides_and_writes();
// Every drawing and sound request the game makes of the kit, one line each
// to the recorder, whether or not the raster is on: what is drawn (a picture
// by its file and piece, a surface by its size), where and how, the blend,
// brightness, clip and font state as they are set, the sounds played and
// stopped by their file; each frame ends with a line "present". nullptr
// stops the record.
using TestDrawRecorder = void (*)(const char* line);
void test_set_draw_recorder(TestDrawRecorder recorder);
// Forgets which files report_load_failure has named, so a test sees the
// report of a path an earlier test in the same program already named.
void test_forget_load_failures();
// Runs the renderer's queue of draws now. The renderer batches draws and runs
// them only when a target changes, a texture in use is locked or the frame is
// presented; a benchmark that times a frame without presenting calls this
// so the frame's pixels are made inside the timed part.
void test_finish_drawing();
// RGBA bytes of a rectangle of a surface (-2 = back buffer). 0 ok.
int test_read_pixels(int handle, int x, int y, int width, int height, unsigned char* rgba);
// 1: pictures turned on the software renderer are copied as their whole
// turned box with the renderer applying the brightness, as a reference for
// the trimmed path; 0 (the default) trims and tints where the pixels agree.
void test_use_plain_turned_draws(int enabled);
// 1 (the default): on the software renderer turned and tinted copies of
// pictures are kept between draws; 0 makes every one afresh, as a reference
// that must land on the same pixels.
void test_use_kept_copies(int enabled);
// 1 (the default): on the software path the kit copies pictures onto their
// target itself; 0 hands every draw to SDL's software renderer, as a
// reference that must land on the same pixels.
void test_use_kit_copies(int enabled);
// Forgets every kept turned copy, so the next draws turn their pictures
// afresh: benchmarks of frames whose angles are all new.
void test_forget_turned_copies();
// 0: no raster. Every drawing call (pictures, boxes, text, clearing,
// presenting) checks its arguments and returns what it would, but draws
// nothing; pictures still load, and gfx_present still counts the frame,
// runs the input script and paces. test_read_pixels then fails (-1) and
// gfx_save_screen_image writes a black picture of the asked size. 1 (the
// default) draws. May be switched at any time, before or after sys_init.
void test_use_raster(int enabled);
// Asks the window to close, as the system's close button would. 0 ok.
int test_post_quit_event();
// A key going down (1) or up (0), by set-1 code, as the keyboard would send
// it; the kit sees it at the next sys_process_messages. Only the pump sees
// it, not SDL's keyboard state. 0 ok, -1 for a code no key sends.
int test_post_key_event(int scan_code, int down);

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
