#include "core/settings/input.h"

#include <algorithm>

#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "platform/kit_inp.h"

int key_held_frames[256];
int pad_held_frames[pad_input_count];
int action_held_frames[action_count];
double stick_x;
double stick_y;
short scripted_input;
short scripted_actions[action_count];
uint8_t analog_control;
std::vector<uint16_t> replay_stream;
int replay_cursor;
int replay_frames_past_end;

namespace {

constexpr int trigger_threshold = 64;
constexpr int hat_centred = -1;

// Binding order of each Action, and the replay bit that carries it.
const int binding_of_action[action_count] = {BIND_LEFT, BIND_RIGHT, BIND_UP, BIND_DOWN, BIND_SHOT,
                                             BIND_OMEGA_WEAPON, BIND_TURN, BIND_CHANGE_LEFT, BIND_CHANGE_RIGHT};
const int opposite_action[4] = {ACTION_RIGHT, ACTION_LEFT, ACTION_DOWN, ACTION_UP};

// Entry A: bit 0 UP, 1 RIGHT, 2 DOWN, 3 LEFT, 4 SHOT, 5 OMEGA WEAPON, 6 TURN; entry B: CHANGE LEFT, CHANGE RIGHT.
const int entry_a_actions[7] = {ACTION_UP, ACTION_RIGHT, ACTION_DOWN, ACTION_LEFT, ACTION_SHOT,
                                ACTION_OMEGA_WEAPON, ACTION_TURN};
const int entry_b_actions[2] = {ACTION_CHANGE_LEFT, ACTION_CHANGE_RIGHT};

const int arrow_key_of_binding[4] = {KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN};

// Pad inputs 0-3 by hat direction, in hundredths of a degree.
const int hat_angles[4][3] = {{13500, 18000, 22500}, {22500, 27000, 31500}, {4500, 9000, 13500}, {31500, 0, 4500}};
const int xinput_dpad_of_input[4] = {XINPUT_DPAD_DOWN, XINPUT_DPAD_LEFT, XINPUT_DPAD_RIGHT, XINPUT_DPAD_UP};

// Bindings come from option files the player can edit; one outside the
// tables reads as never held instead of indexing past them.
int key_counter(int scan_code)
{
    return scan_code >= 0 && scan_code < 256 ? key_held_frames[scan_code] : 0;
}

int pad_counter(int index)
{
    return index >= 0 && index < pad_input_count ? pad_held_frames[index] : -1;
}

void count_held(int* counter, bool down)
{
    *counter = down ? std::min(*counter + 1, held_frames_cap) : 0;
}

bool is_frozen(bool in_stage, bool is_key, int index)
{
    if (!in_stage) return false;
    const int* config = is_key ? key_config : pad_config;
    if (is_replay_playing() && index != config[BIND_SCREEN_SHOT]) return true;
    if (paused || (input_block == 0 && pause_resume_block == 0)) return false;
    if (is_key && (index == KEY_LEFT || index == KEY_UP || index == KEY_RIGHT || index == KEY_DOWN)) return true;
    for (int b = BIND_LEFT; b <= BIND_CANCEL; ++b) {
        if (config[b] == index) return true;
    }
    return false;
}

bool hat_points(const PadRawState& raw, bool raw_ok, int input)
{
    if (!raw_ok) return false;
    for (unsigned int pov : raw.pov) {
        if (static_cast<int>(pov) == hat_centred) continue;
        for (int angle : hat_angles[input]) {
            if (static_cast<int>(pov) == angle) return true;
        }
        return false;   // only the first hat that is not centred counts
    }
    return false;
}

// A replay file stores one byte per entry and its reader sign-extends it.
int repaired_entry(uint16_t entry)
{
    int value = static_cast<int16_t>(entry);
    return value < 0 ? value + 256 : value;
}

void play_back_entry(int entry, const int* actions, int count)
{
    for (int bit = 0; bit < count; ++bit) {
        int index = pad_config[binding_of_action[actions[bit]]];
        if (index < 0 || index >= pad_input_count) continue;
        count_held(&pad_held_frames[index], (entry >> bit) & 1);
    }
}

// Either device down keeps the hold going. The larger device count is only a
// floor: it equals the hold on a keyboard-only or pad-only hold, and it
// picks the hold up where the counts were not kept (during a playback, or
// after the key counters were cleared), as the devices alone would read it.
void count_button_actions()
{
    for (int a = ACTION_SHOT; a <= ACTION_CHANGE_RIGHT; ++a) {
        int key = key_counter(key_config[binding_of_action[a]]);
        int pad = std::max(pad_counter(pad_config[binding_of_action[a]]), 0);
        int& count = action_held_frames[a];
        count = key > 0 || pad > 0 ? std::max({std::min(count + 1, held_frames_cap), key, pad}) : 0;
    }
}

uint16_t record_entry(const int* actions, int count)
{
    uint16_t entry = 0;
    for (int bit = 0; bit < count; ++bit) {
        if (query_action(actions[bit]) > 0) entry |= static_cast<uint16_t>(1 << bit);
    }
    return entry;
}

}  // namespace

bool is_replay_playing() { return replay_mode == 1 || replay_mode == 2; }

void read_input_devices(bool in_stage, bool keep_frozen)
{
    unsigned char keys[256] = {};
    inp_get_key_states(keys);
    for (int k = 0; k < 256; ++k) {
        if (is_frozen(in_stage, true, k)) {
            if (!keep_frozen) key_held_frames[k] = 0;
        } else {
            count_held(&key_held_frames[k], keys[k] != 0);
        }
    }

    PadRawState raw = {};
    bool raw_ok = inp_get_pad_raw_state(1, &raw) == 0;
    PadXInputState xinput = {};
    bool xinput_ok = inp_get_pad_xinput_state(1, &xinput) == 0;
    int sx = 0, sy = 0;
    if (inp_get_pad_stick(1, &sx, &sy) == 0) {
        stick_x = sx / 1000.0;
        stick_y = sy / 1000.0;
    } else {
        stick_x = 0;
        stick_y = 0;
    }
    int bits = inp_get_pad_bits(1);

    for (int i = 0; i < pad_input_count; ++i) {
        if (is_frozen(in_stage, false, i)) {
            if (!keep_frozen) pad_held_frames[i] = 0;
            continue;
        }
        bool down;
        if (i >= 20) {
            int trigger = i == 20 ? xinput.left_trigger : xinput.right_trigger;
            down = xinput_ok && trigger >= trigger_threshold;
        } else {
            down = (bits >> i) & 1;
            if (i < 4) {
                down = down || (xinput_ok && xinput.buttons[xinput_dpad_of_input[i]]) || hat_points(raw, raw_ok, i);
            }
        }
        count_held(&pad_held_frames[i], down);
    }
}

void update_input(bool in_stage, bool merge_direction_keys)
{
    if (in_stage && stage_id > 0 && !paused && is_replay_playing()) {
        read_input_devices(true, true);
        // the stream holds the buttons on the pad counters; live play
        // starts its holds afresh from the devices
        for (int& count : action_held_frames) count = 0;
        // a stream that ends early keeps the counters and the cursor; the
        // player can still leave with the cancel binding
        if (replay_cursor < 0 || replay_cursor >= static_cast<int>(replay_stream.size())) {
            ++replay_frames_past_end;
            return;
        }
        play_back_entry(repaired_entry(replay_stream[replay_cursor]), entry_a_actions, 7);
        ++replay_cursor;
        if (replay_cursor >= static_cast<int>(replay_stream.size())) {
            ++replay_frames_past_end;
            return;
        }
        play_back_entry(repaired_entry(replay_stream[replay_cursor]), entry_b_actions, 2);
        ++replay_cursor;
        return;
    }

    read_input_devices(in_stage, false);
    for (int d = BIND_LEFT; d <= BIND_DOWN; ++d) {
        int k = key_held_frames[arrow_key_of_binding[d]];
        if (merge_direction_keys) k = std::max(k, key_counter(key_config[d]));
        int index = pad_config[d];
        if (index >= 0 && index < pad_input_count) pad_held_frames[index] = std::max(pad_held_frames[index], k);
    }
    count_button_actions();

    if (stage_id > 0 && in_stage && !paused && replay_mode == 0 && analog_control == 0) {
        replay_stream.push_back(record_entry(entry_a_actions, 7));
        ++replay_cursor;
        replay_stream.push_back(record_entry(entry_b_actions, 2));
        ++replay_cursor;
    }
}

int binding_of_replay_bit(int entry, int bit)
{
    if (entry == 0 && bit >= 0 && bit < 7) return binding_of_action[entry_a_actions[bit]];
    if (entry == 1 && bit >= 0 && bit < 2) return binding_of_action[entry_b_actions[bit]];
    return -1;
}

int query_action(int action)
{
    if (scripted_input == 1) return action >= 0 && action < action_count ? scripted_actions[action] : 0;
    if (scripted_input != 0) return 0;
    if (action < 0 || action >= action_count) return 0;
    int pad = pad_counter(pad_config[binding_of_action[action]]);
    if (action <= ACTION_DOWN) {
        int other = pad_counter(pad_config[binding_of_action[opposite_action[action]]]);
        return pad > other ? pad : 0;
    }
    if (pad < 0 || is_replay_playing()) return pad;
    // Not the larger of the key's and the pad's counts: on a hold handed from
    // one device to the other that would drop to 1, a fresh press the replay
    // stream's held bits cannot carry, and the playback would go another way.
    return action_held_frames[action];
}

namespace {

// The menus keep the larger of the two counts: a hold handed from the key to
// the pad reads there as a second press, which no replay records.
bool menu_binding_pressed(int binding)
{
    int pad = pad_counter(pad_config[binding]);
    return pad >= 0 && std::max(pad, key_counter(key_config[binding])) == 1;
}

}  // namespace

bool ok_pressed()
{
    return menu_binding_pressed(BIND_OK) || key_held_frames[KEY_RETURN] == 1;
}

bool cancel_pressed()
{
    return key_held_frames[KEY_ESCAPE] == 1 || menu_binding_pressed(BIND_CANCEL);
}

bool raw_button_held(int which)
{
    int binding = which == 1 ? BIND_OK : BIND_CANCEL;
    unsigned char keys[256] = {};
    inp_get_key_states(keys);
    int key = key_config[binding];
    if (key >= 0 && key < 256 && keys[key]) return true;
    int index = pad_config[binding];
    if (index == 20 || index == 21) {
        PadXInputState xinput = {};
        if (inp_get_pad_xinput_state(1, &xinput) != 0) return false;
        return (index == 20 ? xinput.left_trigger : xinput.right_trigger) >= trigger_threshold;
    }
    return index >= 0 && index < 20 && ((inp_get_pad_bits(1) >> index) & 1);
}

void start_replay_recording()
{
    if (is_replay_playing()) return;
    replay_stream.clear();
    replay_stream.push_back(static_cast<uint16_t>(difficulty));
    replay_stream.push_back(static_cast<uint16_t>(stage_id));
    replay_cursor = 2;
}
