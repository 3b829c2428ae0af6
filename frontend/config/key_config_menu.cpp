// KEY CONFIG: each action's key, captured from the keyboard. A key is
// never bound twice within its group; a new binding gives the row's old
// key to the row that held the new one.
#include <cstddef>
#include <cstring>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "core/world/scene_state.h"
#include "frontend/common/bitmap_text.h"
#include "frontend/common/menu.h"
#include "frontend/config/key_names.h"
#include "frontend/title/title_scene.h"
#include "platform/kit_inp.h"

namespace {

// The 14 key rows come first, then DEFAULT at 14 and RETURN at 15, so the cursor runs over 16
// rows.
constexpr int key_rows = 14;
constexpr int row_default = 14;
constexpr int row_return = 15;
// While a row is capturing, its key name is hidden for every other span of 8 frames.
constexpr int blink_period = 8;

// Menu rows list LEFT, RIGHT, UP, DOWN, then the rest in storage order.
const int binding_of_row[key_rows] = {BIND_LEFT, BIND_RIGHT, BIND_UP, BIND_DOWN, BIND_SHOT, BIND_OMEGA_WEAPON,
                                      BIND_TURN, BIND_CHANGE_LEFT, BIND_CHANGE_RIGHT, BIND_OK, BIND_CANCEL,
                                      BIND_SCREEN_SHOT, BIND_PAUSE, BIND_RESET};
// Indexed by menu row, with two more labels than key rows for DEFAULT and RETURN.
const char* const row_labels[key_rows + 2] = {"LEFT", "RIGHT", "UP", "DOWN", "SHOT", "OMEGA WEAPON", "TURN",
                                              "CHANGE LEFT", "CHANGE RIGHT", "OK", "CANCEL", "SCREEN SHOT", "PAUSE",
                                              "RESET", "DEFAULT", "RETURN"};
// the arrow keys always work beside the configured keys
const char* const direction_notes[4] = {"            AND LEFT", "            AND RIGHT", "            AND UP",
                                        "            AND DOWN"};

// The keys a player may bind, in the order the capture looks for them: no
// arrows, Escape, function keys, Caps Lock or Alt.
const int capture_keys[] = {14,  15,  28,  42,  54, 29, 157, 199, 207, 211, 209, 201, 57, 210, 12, 125, 144,
                            52,  53,  70,  39,  146, 26, 27, 145, 43,  51,  183, 197, 82, 79,  80, 81,  75,
                            76,  77,  71,  72,  73,  55, 78, 74,  83,  181, 156, 30,  48, 46,  32, 18,  33,
                            34,  35,  23,  36,  37,  38, 50, 49,  24,  25,  16,  19,  31, 20,  22, 47,  17,
                            45,  21,  44,  11,  2,   3,  4,  5,   6,   7,   8,   9,   10};
// Holds the capture list at exactly 81 codes.
static_assert(sizeof capture_keys / sizeof capture_keys[0] == 81);

// Pairs a scan code with its shown name, and is looked up in either direction.
struct KeyName {
    int code;
    const char* name;
};

// Both lookups scan this table linearly and take the first match, so a name maps back to its code
// only while codes and names stay unique.
const KeyName key_names[] = {
    {1, "ESCAPE"},     {2, "1"},          {3, "2"},          {4, "3"},          {5, "4"},         {6, "5"},
    {7, "6"},          {8, "7"},          {9, "8"},          {10, "9"},         {11, "0"},        {12, "MINUS"},
    {14, "BACK"},      {15, "TAB"},       {16, "Q"},         {17, "W"},         {18, "E"},        {19, "R"},
    {20, "T"},         {21, "Y"},         {22, "U"},         {23, "I"},         {24, "O"},        {25, "P"},
    {26, "LBRACKET"},  {27, "RBRACKET"},  {28, "RETURN"},    {29, "LCONTROL"},  {30, "A"},        {31, "S"},
    {32, "D"},         {33, "F"},         {34, "G"},         {35, "H"},         {36, "J"},        {37, "K"},
    {38, "L"},         {39, "SEMICOLON"}, {42, "LSHIFT"},    {43, "BACKSLASH"}, {44, "Z"},        {45, "X"},
    {46, "C"},         {47, "V"},         {48, "B"},         {49, "N"},         {50, "M"},        {51, "COMMA"},
    {52, "PERIOD"},    {53, "SLASH"},     {54, "RSHIFT"},    {55, "MULTIPLY"},  {56, "LALT"},     {57, "SPACE"},
    {58, "CAPSLOCK"},  {59, "F1"},        {60, "F2"},        {61, "F3"},        {62, "F4"},       {63, "F5"},
    {64, "F6"},        {65, "F7"},        {66, "F8"},        {67, "F9"},        {68, "F10"},      {70, "SCROLL"},
    {71, "NUMPAD7"},   {72, "NUMPAD8"},   {73, "NUMPAD9"},   {74, "SUBTRACT"},  {75, "NUMPAD4"},  {76, "NUMPAD5"},
    {77, "NUMPAD6"},   {78, "ADD"},       {79, "NUMPAD1"},   {80, "NUMPAD2"},   {81, "NUMPAD3"},  {82, "NUMPAD0"},
    {83, "DECIMAL"},   {87, "F11"},       {88, "F12"},       {125, "YEN"},      {144, "PREVTRACK"}, {145, "AT"},
    {146, "COLON"},    {156, "NUMPADENTER"}, {157, "RCONTROL"}, {181, "DIVIDE"}, {183, "SYSRQ"},  {184, "RALT"},
    {197, "PAUSE"},    {199, "HOME"},     {200, "UP"},       {201, "PGUP"},     {203, "LEFT"},    {205, "RIGHT"},
    {207, "END"},      {208, "DOWN"},     {209, "PGDN"},     {210, "INSERT"},   {211, "DELETE"},
};
// Holds the name table at exactly 101 entries.
static_assert(sizeof key_names / sizeof key_names[0] == 101);

// OK and CANCEL form one group and every other binding the other, so one key can be bound once
// among OK and CANCEL and once more among the rest.
bool in_menu_key_group(int binding) { return binding == BIND_OK || binding == BIND_CANCEL; }

// The row takes the key; the first other row of its group, in menu order,
// that held the key gets the row's old one.
void bind_key(int row, int key)
{
    // Example: SHOT on A and TURN on B; binding B to SHOT gives SHOT B and TURN A. When no other
    // row in the group held the key, the old key is simply dropped.
    int binding = binding_of_row[row];
    int previous = key_config[binding];
    key_config[binding] = key;
    for (int other = 0; other < key_rows; ++other) {
        int b = binding_of_row[other];
        if (other == row || in_menu_key_group(b) != in_menu_key_group(binding)) continue;
        if (key_config[b] == key) {
            key_config[b] = previous;
            // Only the first such row gets the old key; the loop stops there.
            break;
        }
    }
}

void draw_rows()
{
    draw_menu_heading("KEY CONFIG");
    for (int i = 0; i < key_rows + 2; ++i) {
        // Key rows sit 9 pixels apart from y 96 to 213, DEFAULT at 222 and RETURN at 231.
        int y = i < key_rows ? 96 + 9 * i : (i == row_default ? 222 : 231);
        bool selected = i == title.cursor;
        draw_menu_entry(y, row_labels[i], selected);
        if (i >= key_rows) continue;
        // Only the selected row blinks, and only while capturing.
        bool blinking_off = title.capturing == 1 && selected && (frame_counter / blink_period) % 2 != 0;
        if (!blinking_off) key_name(y, key_config[binding_of_row[i]], selected ? 1 : 0);
        // The four direction rows also show the arrow-key note.
        if (i < 4) draw_bitmap_text(230, y, direction_notes[i], selected ? 1 : 0);
    }
}

}  // namespace

int capture_config_key()
{
    // Zeroed first; inp_get_key_states fills in all 256 key states.
    unsigned char keys[256] = {};
    inp_get_key_states(keys);
    // When several listed keys are down, the first in capture_keys order wins; 0 means none.
    for (int code : capture_keys)
        if (keys[code] != 0) return code;
    return 0;
}

const char* scan_code_name(int scan_code)
{
    for (const KeyName& k : key_names)
        if (k.code == scan_code) return k.name;
    // nullptr for a code not in the table, and key_name then draws nothing.
    return nullptr;
}

int scan_code_of_name(const char* name)
{
    for (const KeyName& k : key_names)
        if (std::strcmp(k.name, name) == 0) return k.code;
    // 0 for a name not in the table.
    return 0;
}

void key_name(int y, int scan_code, uint8_t selected)
{
    if (const char* name = scan_code_name(scan_code)) draw_bitmap_text(230, y, name, selected);
}

void run_title_key_config()
{
    // Set on every frame this menu runs.
    config_menu_open = 1;
    // The cursor is frozen while a capture is under way, so the captured key binds to the row that
    // started it.
    if (title.capturing == 0) move_menu_cursor(&title.cursor, key_rows + 2);
    int key = title.captured_key;
    bool on_key_row = title.cursor >= 0 && title.cursor < key_rows;
    // RETURN and DEFAULT are checked first. Since on_key_row is false on them, OK there never
    // starts a capture. DEFAULT does not return, so the reset bindings are drawn on the same
    // frame.
    if (ok_pressed() && title.cursor == row_return) {
        set_title_state(TITLE_CONFIG, 0);
        request_menu_sound(menu_sound_confirm);
        return;
    }
    if (ok_pressed() && title.cursor == row_default) {
        set_default_key_config();
        request_menu_sound(menu_sound_confirm);
    }
    // The key acts only on its first held frame, so holding it does not toggle the capture on and
    // off. The key that ends a capture is the one bound to the row.
    if (key > 0 && on_key_row && key_held_frames[key] == 1) {
        // a listed key on a key row starts or ends a capture and never backs out
        if (title.capturing == 0) {
            title.capturing = 1;
        } else {
            title.capturing = 0;
            bind_key(title.cursor, key);
        }
    } else if (cancel_pressed()) {
        set_title_state(TITLE_CONFIG, 0);
        request_menu_sound(menu_sound_back);
        return;
    }
    // The rows are drawn on every frame that does not leave the menu.
    draw_rows();
}
