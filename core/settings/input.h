#pragma once

#include <cstdint>
#include <vector>

// The devices read once per frame into held-frame counts, turned into the
// game's actions, and the replay stream that records and plays them back.

enum Action : int {
    ACTION_LEFT = 0, ACTION_RIGHT, ACTION_UP, ACTION_DOWN, ACTION_SHOT, ACTION_OMEGA_WEAPON, ACTION_TURN,
    ACTION_CHANGE_LEFT, ACTION_CHANGE_RIGHT,
};
constexpr int action_count = 9;

// Indices of key_config / pad_config (UP and RIGHT swapped against Action).
enum Binding : int {
    BIND_LEFT = 0, BIND_UP, BIND_RIGHT, BIND_DOWN, BIND_SHOT, BIND_OMEGA_WEAPON, BIND_TURN, BIND_CHANGE_LEFT,
    BIND_CHANGE_RIGHT, BIND_OK, BIND_CANCEL, BIND_SCREEN_SHOT, BIND_PAUSE, BIND_RESET,
};

constexpr int pad_input_count = 22;   // 0-3 directions, 4-19 buttons 0-15, 20/21 triggers
constexpr int held_frames_cap = 9999;

extern int key_held_frames[256];
extern int pad_held_frames[pad_input_count];
// The button actions' held counts (SHOT to CHANGE RIGHT; the directions read
// the pad counters): raised while the action's key or its pad button is down,
// so a button taken over from the key by the pad, or back, mid-hold stays one
// hold, as the replay stream's held bits play it back.
extern int action_held_frames[action_count];
extern double stick_x;
extern double stick_y;
extern short scripted_input;           // 1: query_action answers scripted_actions; other non-zero: nothing
extern short scripted_actions[action_count];
extern uint8_t analog_control;
extern std::vector<uint16_t> replay_stream;
extern int replay_cursor;
// Stage frames played back after the stream was used up: a playback that
// needs them did not follow its recording (the replay checker reports it).
extern int replay_frames_past_end;

void update_input(bool in_stage, bool merge_direction_keys);
void read_input_devices(bool in_stage, bool keep_frozen);
// The binding whose action a replay entry's bit carries: entry 0 (the first
// of a frame's two) bits 0-6, entry 1 bits 0-1; -1 for any other bit.
int binding_of_replay_bit(int entry, int bit);
int query_action(int action);
bool ok_pressed();
bool cancel_pressed();
bool raw_button_held(int which);       // 1 the OK binding, 0 the cancel binding
bool is_replay_playing();
void start_replay_recording();

constexpr int replay_header_entries = 2;   // difficulty, start stage id
// Fills the stream from a replay file's entries and starts playback in mode
// 1 (replay) or 2 (attract demo, always from stage 1). False, with nothing
// changed, when the header is out of range or no stage entry follows it.
bool start_replay_playback(const std::vector<uint16_t>& entries, short mode);
// Takes the next entry when it lies in lowest..highest (upgrade levels 0-3,
// the sortie's grid cells 0-11); false at the end of the stream or for a
// value out of range, and the cursor stays, so the caller ends the replay.
bool read_replay_entry(int lowest, int highest, int* value);
