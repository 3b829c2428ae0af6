// Pads from SDL: game controllers (known layouts, read as XInput pads) and
// plain joysticks for pads SDL has no mapping for. Pads are numbered in the
// order they were connected; unplugging one moves the later ones up.
#include <SDL2/SDL.h>

#include "platform/input_pads.h"
#include "platform/internal.h"

namespace {

// Devices are looked up by instance id on every read rather than kept as
// pointers: whoever quits SDL's pad support closes them under us, and ids
// are never reused.
struct PadSlot {
    // The instance id SDL gave the opened device; each read asks SDL for the device behind it, so
    // a device SDL has already closed comes back as null instead of a dangling pointer.
    SDL_JoystickID id;
    // Picks the API for both lookup and reading: the controller calls when true, the plain
    // joystick calls when false.
    bool is_controller;
};

// Entries 0 .. slot_count - 1 are live, in connection order, and pad n is slots[n - 1].
PadSlot slots[max_pads];
int slot_count = 0;
// True from our own successful SDL_InitSubSystem until pads_ready finds SDL_WasInit false again.
bool holding_subsystem = false;
// Once set, pads_ready stops trying to initialise, so no pads are seen for the rest of the
// process; nothing in this file clears it.
bool subsystem_failed = false;

// Entry i becomes pad bit PAD_BUTTON0 << i and raw button i, so this order is the pad bit order
// input_pads.h documents.
constexpr SDL_GameControllerButton controller_buttons[pad_controller_button_count] = {
    SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1, SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3, SDL_CONTROLLER_BUTTON_PADDLE4,
};

struct XInputButton {
    SDL_GameControllerButton sdl;
    int xinput;
};
// SDL's named buttons by their XInput index; indices 10 and 11 of PadXInputState::buttons are
// never written, and GUIDE, MISC and the paddles have no XInput place.
constexpr XInputButton xinput_buttons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_DPAD_UP}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_DPAD_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, XINPUT_START}, {SDL_CONTROLLER_BUTTON_BACK, XINPUT_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_LEFT_THUMB}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, XINPUT_A}, {SDL_CONTROLLER_BUTTON_B, XINPUT_B},
    {SDL_CONTROLLER_BUTTON_X, XINPUT_X}, {SDL_CONTROLLER_BUTTON_Y, XINPUT_Y},
};

// A linear search of the live slots; *index is left untouched when the id is not found.
bool find_slot(SDL_JoystickID id, int* index)
{
    for (int i = 0; i < slot_count; ++i) {
        if (slots[i].id == id) {
            *index = i;
            return true;
        }
    }
    return false;
}

void open_device(int device_index)
{
    int unused;
    // A fifth device and a device already held are both ignored, which turns the second of a
    // controller's two added events into a no-op.
    if (slot_count >= max_pads || find_slot(SDL_JoystickGetDeviceInstanceID(device_index), &unused)) return;
    PadSlot slot = {};
    SDL_Joystick* joystick = nullptr;
    // The controller API wins whenever SDL has a mapping, so known pads get named buttons and
    // triggers.
    if (SDL_IsGameController(device_index)) {
        SDL_GameController* controller = SDL_GameControllerOpen(device_index);
        if (controller) joystick = SDL_GameControllerGetJoystick(controller);
        slot.is_controller = true;
    } else {
        joystick = SDL_JoystickOpen(device_index);
    }
    // A failed open takes no slot.
    if (!joystick) return;
    // The slot keeps the instance id, not the device index, because SDL device indices shift as
    // devices come and go.
    slot.id = SDL_JoystickInstanceID(joystick);
    slots[slot_count++] = slot;
}

void forget_slot(int i)
{
    // Shifts the later slots down: with three pads, unplugging pad 2 makes the old pad 3 the new
    // pad 2.
    for (; i + 1 < slot_count; ++i) slots[i] = slots[i + 1];
    --slot_count;
}

void close_device(SDL_JoystickID id)
{
    int i;
    // An id that was never opened here, or is already forgotten, is ignored.
    if (!find_slot(id, &i)) return;
    if (slots[i].is_controller) {
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
    } else if (SDL_Joystick* j = SDL_JoystickFromInstanceID(id)) {
        SDL_JoystickClose(j);
    }
    forget_slot(i);
}

void open_all_devices()
{
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) open_device(i);
}

// The pad support is ours from the first use on, so the window's own start
// and stop of it (a program restart) leaves our devices open.
bool pads_ready()
{
    // Both checks must pass; if SDL_WasInit is false while we still held the subsystem, SDL_Quit
    // has run and closed every device, so every slot id is stale.
    if (holding_subsystem && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    // an SDL_Quit took the subsystem and closed the devices
    slot_count = 0;
    holding_subsystem = false;
    if (subsystem_failed) return false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        subsystem_failed = true;
        return false;
    }
    holding_subsystem = true;
    // Opens the devices already connected, so pads present at start get numbers without waiting
    // for added events.
    open_all_devices();
    return true;
}

int axis_to_thousand(int raw)
{
    // Scales to thousandths, truncating toward zero: 16384 gives 16384000 / 32767 = 500, and
    // -32768 gives -1000.
    int v = raw * 1000 / 32767;
    return v < -1000 ? -1000 : v;
}

unsigned int pov_of_hat(Uint8 hat)
{
    // Only the eight single and diagonal directions have an angle; centred and mixes such as up
    // with down (5) fall through to 0xFFFFFFFF, centred.
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return 0xFFFFFFFFu;
    }
}

int bits_of_stick(int x, int y)
{
    // Any nonzero value sets the direction; the dead zone has already turned small deflections
    // into 0, so a resting stick sets no bits.
    int bits = 0;
    if (x < 0) bits |= PAD_LEFT;
    if (x > 0) bits |= PAD_RIGHT;
    if (y < 0) bits |= PAD_UP;
    if (y > 0) bits |= PAD_DOWN;
    return bits;
}

// XInput's y points up; -32768 and -32767 both become 32767, since +32768 does not fit a short.
short flip_axis(int raw) { return static_cast<short>(raw <= -32767 ? 32767 : -raw); }

// 32767 gives 255 and 16384 gives 127; readings of zero or below count as released.
Uint8 trigger_byte(int raw) { return static_cast<Uint8>(raw <= 0 ? 0 : raw * 255 / 32767); }

void read_controller(SDL_GameController* c, double dead_zone, PadSnapshot* out)
{
    out->is_controller = true;
    for (int i = 0; i < pad_controller_button_count; ++i) {
        if (SDL_GameControllerGetButton(c, controller_buttons[i])) {
            out->bits |= PAD_BUTTON0 << i;
            out->raw.buttons[i] = pad_raw_button_down;
        }
    }
    int up = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
    int down = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    int left = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    int right = SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    if (up) out->bits |= PAD_UP;
    if (down) out->bits |= PAD_DOWN;
    if (left) out->bits |= PAD_LEFT;
    if (right) out->bits |= PAD_RIGHT;
    // Rebuilds a hat byte from the d-pad so the raw POV reads as a hat would; opposite presses
    // together give centred.
    Uint8 hat = static_cast<Uint8>((up ? SDL_HAT_UP : 0) | (down ? SDL_HAT_DOWN : 0) | (left ? SDL_HAT_LEFT : 0) |
                                   (right ? SDL_HAT_RIGHT : 0));
    out->raw.pov[0] = pov_of_hat(hat);

    int lx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int ly = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    int rx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    int ry = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY);
    int lt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    int rt = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    // Only the stick values go through the pad's dead zone; the raw axes and the XInput thumbs
    // stay unfiltered.
    out->stick_x = input_scale_stick_axis(lx, dead_zone);
    out->stick_y = input_scale_stick_axis(ly, dead_zone);
    out->bits |= bits_of_stick(out->stick_x, out->stick_y);
    out->raw.x = axis_to_thousand(lx);
    out->raw.y = axis_to_thousand(ly);
    out->raw.rx = axis_to_thousand(rx);
    out->raw.ry = axis_to_thousand(ry);
    // both triggers on one axis, as DirectInput shows an XInput pad
    out->raw.z = axis_to_thousand(lt) - axis_to_thousand(rt);

    for (const XInputButton& b : xinput_buttons) {
        out->xinput.buttons[b.xinput] = SDL_GameControllerGetButton(c, b.sdl) ? 1 : 0;
    }
    out->xinput.left_trigger = trigger_byte(lt);
    out->xinput.right_trigger = trigger_byte(rt);
    out->xinput.thumb_lx = static_cast<short>(lx);
    out->xinput.thumb_ly = flip_axis(ly);
    out->xinput.thumb_rx = static_cast<short>(rx);
    out->xinput.thumb_ry = flip_axis(ry);
}

void read_joystick(SDL_Joystick* j, double dead_zone, PadSnapshot* out)
{
    int buttons = SDL_JoystickNumButtons(j);
    // The raw array holds at most 32 buttons, and only the first 16 get pad bits.
    for (int i = 0; i < buttons && i < 32; ++i) {
        if (!SDL_JoystickGetButton(j, i)) continue;
        out->raw.buttons[i] = pad_raw_button_down;
        if (i < 16) out->bits |= PAD_BUTTON0 << i;
    }
    int hats = SDL_JoystickNumHats(j);
    // Up to four hats fill pov; only hat 0 steers the pad bits, and a diagonal sets two of them.
    for (int i = 0; i < hats && i < 4; ++i) out->raw.pov[i] = pov_of_hat(SDL_JoystickGetHat(j, i));
    if (hats > 0) {
        Uint8 hat = SDL_JoystickGetHat(j, 0);
        if (hat & SDL_HAT_UP) out->bits |= PAD_UP;
        if (hat & SDL_HAT_DOWN) out->bits |= PAD_DOWN;
        if (hat & SDL_HAT_LEFT) out->bits |= PAD_LEFT;
        if (hat & SDL_HAT_RIGHT) out->bits |= PAD_RIGHT;
    }

    int axes = SDL_JoystickNumAxes(j);
    // Axes the device lacks stay 0, so a two-axis stick reports z, the rotations and the sliders
    // as 0.
    int value[8] = {};
    for (int i = 0; i < axes && i < 8; ++i) value[i] = SDL_JoystickGetAxis(j, i);
    out->raw.x = axis_to_thousand(value[0]);
    out->raw.y = axis_to_thousand(value[1]);
    out->raw.z = axis_to_thousand(value[2]);
    out->raw.rx = axis_to_thousand(value[3]);
    out->raw.ry = axis_to_thousand(value[4]);
    out->raw.rz = axis_to_thousand(value[5]);
    out->raw.slider[0] = axis_to_thousand(value[6]);
    out->raw.slider[1] = axis_to_thousand(value[7]);
    // With fewer than two axes, stick_x and stick_y stay 0 and only hat 0 gives directions.
    if (axes >= 2) {
        out->stick_x = input_scale_stick_axis(value[0], dead_zone);
        out->stick_y = input_scale_stick_axis(value[1], dead_zone);
        out->bits |= bits_of_stick(out->stick_x, out->stick_y);
    }
}

}  // namespace

bool pad_read_device(int pad, double dead_zone, PadSnapshot* out)
{
    // Every read first checks that the subsystem is still ours; after an SDL_Quit this drops every
    // slot and reopens the devices.
    if (!pads_ready() || pad < 1 || pad > max_pads) return false;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    // Runs while pad still names a live slot; each failed lookup drops that slot and enumerates
    // again, capped at max_pads + 1 rounds.
    for (int tries = 0; tries <= max_pads && pad <= slot_count; ++tries) {
        const PadSlot& slot = slots[pad - 1];
        if (slot.is_controller) controller = SDL_GameControllerFromInstanceID(slot.id);
        else joystick = SDL_JoystickFromInstanceID(slot.id);
        if (controller || joystick) break;
        // closed without a removal event reaching us: drop it and look again
        forget_slot(pad - 1);
        open_all_devices();
    }
    if (!controller && !joystick) return false;
    *out = {};
    for (unsigned int& pov : out->raw.pov) pov = 0xFFFFFFFFu;
    if (controller) read_controller(controller, dead_zone, out);
    else read_joystick(joystick, dead_zone, out);
    return true;
}

// 0 while the subsystem cannot be initialised.
int pad_device_count() { return pads_ready() ? slot_count : 0; }

void pad_device_event(const SDL_Event* event)
{
    switch (event->type) {
    // a game controller sends both the joystick and the controller event; the second finds it handled
    case SDL_JOYDEVICEADDED:
        // For added events, which is a device index; open_device turns it into an instance id.
        if (pads_ready()) open_device(event->jdevice.which);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        if (pads_ready()) open_device(event->cdevice.which);
        break;
    case SDL_JOYDEVICEREMOVED:
        // For removed events, which is the instance id that close_device looks up.
        if (pads_ready()) close_device(event->jdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (pads_ready()) close_device(event->cdevice.which);
        break;
    default:
        break;
    }
}
