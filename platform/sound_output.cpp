// Where the mix goes: one SDL audio device, opened the first time a sound
// is loaded or played. A machine without sound must still run the game, so
// a device that will not open falls back to SDL's dummy driver, and when
// even that fails the sounds run on the clock: each plays, silently, for as
// long as it lasts.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "platform/kit_sys.h"
#include "platform/kit_time.h"
#include "platform/testing/test_hooks.h"
#include "platform/sound_internal.h"

namespace {

enum class Output { unopened, device, clock, manual };

Output output = Output::unopened;
SDL_AudioDeviceID device = 0;
bool audio_started_here = false;
int clock_last_ms = 0;
int64_t clock_ms_carry = 0;   // milliseconds not yet turned into whole frames

// The longest gap the clock catches up at once; a sound played once is long
// over by then, and a looped one only needs its place in the loop.
constexpr int clock_max_gap_ms = 600000;

void SDLCALL device_callback(void*, Uint8* stream, int len)
{
    sound_mix(reinterpret_cast<int16_t*>(stream), len / 4);
}

void close_device_at_exit()
{
    // the callback must stop before the sound table is destroyed under it
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
}

bool open_device()
{
    static bool exit_hook_set = false;
    if (!exit_hook_set) exit_hook_set = std::atexit(close_device_at_exit) == 0;
    SDL_AudioSpec want = {};
    want.freq = sound_output_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = device_callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void close_output()
{
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
    if (audio_started_here) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started_here = false;
    output = Output::unopened;
}

void start_clock()
{
    output = Output::clock;
    clock_last_ms = time_get_milliseconds();
    clock_ms_carry = 0;
}

void ignore_alsa_report(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports each step of a search for a sound card on the error output
// itself, eight lines at every start on a machine without one, before SDL
// can answer that no device opened; the game says what matters in a line of
// its own instead. The library is SDL's, already loaded; its reference is
// kept, since a library unloaded and loaded again would report again.
void quiet_alsa_reports()
{
    static bool quieted = false;
    if (quieted) return;
    quieted = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Report = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set_report = reinterpret_cast<int (*)(Report)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_report) set_report(ignore_alsa_report);
}

// Said once a run, whichever start or restart finds no device first.
void say_the_game_plays_silent()
{
    static bool said = false;
    if (said) return;
    said = true;
    sys_print_error("no sound device could be opened: the game plays silent");
}

}  // namespace

void sound_output_ensure()
{
    if (output != Output::unopened) return;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        quiet_alsa_reports();
        audio_started_here = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0 && open_device()) {
        output = Output::device;
        return;
    }
    // With no driver asked for, SDL may settle on one whose device does not
    // open (ALSA on a machine without a sound card); the dummy driver takes
    // the mix and throws it away at the same pace.
    say_the_game_plays_silent();
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0 && open_device()) {
        output = Output::device;
        return;
    }
    start_clock();
}

void sound_output_lock()
{
    if (output == Output::device) SDL_LockAudioDevice(device);
}

void sound_output_unlock()
{
    if (output == Output::device) SDL_UnlockAudioDevice(device);
}

void sound_output_catch_up()
{
    if (output != Output::clock) return;
    int now = time_get_milliseconds();
    int gap = std::clamp(now - clock_last_ms, 0, clock_max_gap_ms);
    clock_last_ms = now;
    int64_t units = clock_ms_carry + static_cast<int64_t>(gap) * sound_output_rate;
    sound_skip(units / 1000);
    clock_ms_carry = units % 1000;
}

void test_sound_set_output(int mode)
{
    close_output();
    if (mode == 1) output = Output::manual;
    else if (mode == 2) start_clock();
}

int test_sound_mix(int16_t* out, int frames)
{
    if (!out || frames < 0) return -1;
    sound_output_lock();
    sound_mix(out, frames);
    sound_output_unlock();
    return 0;
}
