// Devices for tests without hardware: a close request as the window manager
// sends it, and SDL's virtual joysticks standing in for pads.
#include <SDL2/SDL.h>

#include "platform/input_pads.h"
#include "platform/internal.h"
#include "platform/testing/test_hooks.h"

namespace {

static_assert(TEST_HAT_CENTRED == SDL_HAT_CENTERED && TEST_HAT_UP == SDL_HAT_UP && TEST_HAT_RIGHT == SDL_HAT_RIGHT &&
              TEST_HAT_DOWN == SDL_HAT_DOWN && TEST_HAT_LEFT == SDL_HAT_LEFT);

// Found again by instance id: device indices shift as devices come and go,
// and an SDL_Quit closes the joystick under us. Each pad holds one reference
// of its own, so the virtual state can be set before the kit opens it.
struct VirtualPad {
    bool used;
    SDL_JoystickID instance;
};

VirtualPad virtual_pads[max_pads];

void pass_events_to_input()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_on_event(&event);
}

SDL_Joystick* joystick_of(int id)
{
    if (id < 0 || id >= max_pads || !virtual_pads[id].used) return nullptr;
    return SDL_JoystickFromInstanceID(virtual_pads[id].instance);
}

int device_index_of(SDL_JoystickID instance)
{
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instance) return i;
    }
    return -1;
}

}  // namespace

int test_post_quit_event()
{
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    return SDL_PushEvent(&quit) == 1 ? 0 : -1;
}

int test_post_key_event(int scan_code, int down)
{
    for (int s = 0; s < input_sdl_scan_code_count; ++s) {
        if (scan_code == 0 || input_scan_code_of(s) != scan_code) continue;
        SDL_Event key = {};
        key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.scancode = static_cast<SDL_Scancode>(s);
        return SDL_PushEvent(&key) == 1 ? 0 : -1;
    }
    return -1;
}

int test_real_pad_count()
{
    int count = SDL_NumJoysticks();
    int real = 0;
    for (int i = 0; i < count; ++i) {
        if (!SDL_JoystickIsVirtual(i)) ++real;
    }
    return real;
}

int test_attach_virtual_pad(int kind, int buttons, int axes, int hats)
{
    if (kind != 0 && kind != 1) return -1;
    int id = 0;
    while (id < max_pads && virtual_pads[id].used) ++id;
    if (id == max_pads) return -1;
    // a headless window never holds the keyboard focus, and SDL drops the
    // buttons of an unfocused program's pads: the virtual pad would read as
    // released under any test that opened the window
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_JoystickType type = kind == 0 ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_ARCADE_STICK;
    int device = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    if (device < 0) return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (!joystick) {
        SDL_JoystickDetachVirtual(device);
        pass_events_to_input();
        return -1;
    }
    virtual_pads[id] = {true, SDL_JoystickInstanceID(joystick)};
    pass_events_to_input();
    return id;
}

int test_set_virtual_pad_button(int id, int button, int down)
{
    SDL_Joystick* joystick = joystick_of(id);
    if (!joystick || SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0) != 0) return -1;
    SDL_JoystickUpdate();
    return 0;
}

int test_set_virtual_pad_axis(int id, int axis, int value)
{
    SDL_Joystick* joystick = joystick_of(id);
    if (!joystick || value < -32768 || value > 32767) return -1;
    if (SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value)) != 0) return -1;
    SDL_JoystickUpdate();
    return 0;
}

int test_set_virtual_pad_hat(int id, int hat, int directions)
{
    SDL_Joystick* joystick = joystick_of(id);
    if (!joystick || directions < 0 || directions > 15) return -1;
    if (SDL_JoystickSetVirtualHat(joystick, hat, static_cast<Uint8>(directions)) != 0) return -1;
    SDL_JoystickUpdate();
    return 0;
}

int test_detach_virtual_pad(int id)
{
    if (id < 0 || id >= max_pads || !virtual_pads[id].used) return -1;
    SDL_JoystickID instance = virtual_pads[id].instance;
    virtual_pads[id] = {};
    if (SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance)) SDL_JoystickClose(joystick);
    int device = device_index_of(instance);
    int result = device >= 0 && SDL_JoystickDetachVirtual(device) == 0 ? 0 : -1;
    pass_events_to_input();
    return result;
}
