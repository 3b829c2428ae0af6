#include "core/settings/options.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

#include "core/world/scene_state.h"
#include "platform/kit_sys.h"
#include "platform/kit_font.h"
#include "platform/kit_inp.h"
#include "platform/kit_file.h"

short se_volume;
short music_volume;
short screen_size_index;
uint8_t windowed;
uint8_t smooth_scaling;
int key_config[key_config_count];
int pad_config[pad_config_count];
short language_index;
uint8_t story_enabled;
uint8_t extra_unlocked;
uint8_t ultra_unlocked;
uint8_t tutorial_done;
uint8_t ending_seen;
int next_screenshot_number;
int hi_scores[hi_score_count];
uint8_t skip_option_save;
uint8_t xinput_pad_layout = 1;   // the first read of the options takes the XInput defaults
std::vector<LanguageRecord> language_list;
short base_font_size;
short pause_text_pitch;
short message_font_size;
short message_text_pitch;
char language_font_path[100];
char story_list_line[128];

namespace {

const char option_folder[] = "Option";

// The files follow the action order LEFT, RIGHT, UP, DOWN while the table
// keeps LEFT, UP, RIGHT, DOWN: file i holds key_config[key_file_entry[i]].
const int key_file_entry[key_config_count] = {0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

const int default_key_config[key_config_count] = {
    KEY_A, KEY_W, KEY_D, KEY_S, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3,
    KEY_Q, KEY_E, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD4, KEY_NUMPAD0, KEY_M,
};

// SHOT, OMEGA WEAPON, TURN, CHANGE LEFT, CHANGE RIGHT, OK, CANCEL, SCREEN SHOT, PAUSE
const int default_pad_buttons_xinput[9] = {4, 5, 9, 20, 21, 4, 5, 7, 11};
const int default_pad_buttons_other[9] = {4, 6, 9, 10, 11, 4, 6, 5, 12};
const int pad_directions[4] = {1, 3, 2, 0};   // LEFT, UP, RIGHT, DOWN

std::string option_path(const char* name)
{
    return std::string(option_folder) + "/" + name + ".dat";
}

// One decimal number, blanks and line ends around it, nothing else; false
// for anything more or less and for a number beyond what `long long` holds.
bool parse_option_number(const char* text, size_t length, long long* number)
{
    const char* p = text;
    const char* end = text + length;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (p < end && blank(*p)) ++p;
    if (p < end && *p == '+') {
        ++p;
        if (p < end && *p == '-') return false;
    }
    auto [after, error] = std::from_chars(p, end, *number);
    if (error != std::errc()) return false;
    for (p = after; p < end; ++p) {
        if (!blank(*p)) return false;
    }
    return true;
}

// A missing, unreadable or malformed file keeps the default: a failed
// extraction would write 0 into the value (a key binding of 0 locks the
// player out), a number too large for its field would wrap (4294967336 is
// 40 in an int, binding every key to one code), and digits followed by
// anything else are a damaged file, not a number.
template <typename T>
void read_option(const char* name, T* value)
{
    std::ifstream in(option_path(name), std::ios::binary);
    if (!in) return;
    char text[64];
    in.read(text, sizeof text);
    size_t length = static_cast<size_t>(in.gcount());
    if (length == sizeof text) return;   // longer than any number with its line end
    long long number;
    if (!parse_option_number(text, length, &number)) return;
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return;
    *value = static_cast<T>(number);
}

void read_flag(const char* name, uint8_t* flag)
{
    short number = *flag;
    read_option(name, &number);
    *flag = number != 0;
}

short clamp_volume(short volume)
{
    return volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

// The folder is made on the first write: a fresh install has none, and the
// write would otherwise be lost without a word. The file is written whole
// under a temporary name and renamed over the old one, so a crash or a full
// disk leaves the old value, never an empty file (which would reset a
// hi-score to 0). A failed write goes unreported, as the game always had it.
void write_option(const char* name, long long value)
{
    file_make_dir(option_folder);
    std::string text = std::to_string(value) + "\n";
    file_write_whole_atomic(option_path(name).c_str(), text.data(), static_cast<int64_t>(text.size()));
}

}  // namespace

int default_key_binding(int binding)
{
    return binding >= 0 && binding < key_config_count ? default_key_config[binding] : 0;
}

void set_default_key_config()
{
    for (int i = 0; i < key_config_count; ++i) key_config[i] = default_key_config[i];
}

void set_default_pad_config()
{
    const int* pad_defaults = xinput_pad_layout ? default_pad_buttons_xinput : default_pad_buttons_other;
    for (int i = 0; i < 4; ++i) pad_config[i] = pad_directions[i];
    for (int i = 0; i < 9; ++i) pad_config[4 + i] = pad_defaults[i];
}

void load_options()
{
    se_volume = 50;
    music_volume = 50;
    screen_size_index = 0;
    windowed = 0;
    smooth_scaling = 0;
    set_default_key_config();
    set_default_pad_config();
    language_index = 0;
    story_enabled = 1;
    extra_unlocked = 0;
    ultra_unlocked = 0;
    tutorial_done = 0;
    ending_seen = 0;
    next_screenshot_number = 1;

    read_option("volumese", &se_volume);
    read_option("volumemusic", &music_volume);
    se_volume = clamp_volume(se_volume);
    music_volume = clamp_volume(music_volume);
    short screen = -1;
    read_option("screen", &screen);
    if (screen >= 0) {
        screen_size_index = static_cast<short>(screen / 100);
        windowed = (screen / 10) % 10 != 0;
        smooth_scaling = screen % 10 != 0;
    }
    char name[32];
    // a key binding out of the scan-code range takes its default
    for (int i = 0; i < key_config_count; ++i) {
        std::snprintf(name, sizeof name, "confKey%d", i);
        int& binding = key_config[key_file_entry[i]];
        read_option(name, &binding);
        if (binding < 0 || binding > 255) binding = default_key_config[key_file_entry[i]];
    }
    for (int i = 0; i < 9; ++i) {
        std::snprintf(name, sizeof name, "confPad%d", i);
        int& binding = pad_config[4 + i];
        // kept as read: 22 or more means "no pad button" (query_action gives -1),
        // and every reader guards the index
        read_option(name, &binding);
    }
    read_option("lang", &language_index);
    read_flag("story", &story_enabled);
    read_flag("extra", &extra_unlocked);
    read_flag("ultra", &ultra_unlocked);
    read_flag("tutorial", &tutorial_done);
    read_flag("ed", &ending_seen);
    read_option("savess", &next_screenshot_number);
}

void save_options()
{
    write_option("volumese", se_volume);
    write_option("volumemusic", music_volume);
    write_option("screen", screen_size_index * 100 + (windowed ? 10 : 0) + (smooth_scaling ? 1 : 0));
    char name[32];
    for (int i = 0; i < key_config_count; ++i) {
        std::snprintf(name, sizeof name, "confKey%d", i);
        write_option(name, key_config[key_file_entry[i]]);
    }
    for (int i = 0; i < 9; ++i) {
        std::snprintf(name, sizeof name, "confPad%d", i);
        write_option(name, pad_config[4 + i]);
    }
    write_option("lang", language_index);
    write_option("story", story_enabled ? 1 : 0);
    write_option("extra", extra_unlocked ? 1 : 0);
    write_option("ultra", ultra_unlocked ? 1 : 0);
    write_option("tutorial", tutorial_done ? 1 : 0);
    write_option("ed", ending_seen ? 1 : 0);
    write_option("savess", next_screenshot_number);
    skip_option_save = 0;
}

void load_hi_scores()
{
    char name[32];
    for (int i = 0; i < hi_score_count; ++i) {
        hi_scores[i] = 0;
        std::snprintf(name, sizeof name, "score%d", i);
        read_option(name, &hi_scores[i]);
    }
}

void save_hiscore(bool extra)
{
    int index = extra ? 5 : difficulty;
    // a difficulty outside 0-4 would name a file no reader looks at and index past the table
    if (index < 0 || index >= hi_score_count) return;
    char name[32];
    std::snprintf(name, sizeof name, "score%d", index);
    write_option(name, hi_scores[index]);
    skip_option_save = 0;
}

void load_language_list()
{
    language_list.clear();
    int file = file_open("data/txt/setting.txt");
    if (file == 0) return;
    LanguageRecord record = {};
    char ignored[64];
    char* fields[4] = {record.display_name, record.folder_suffix, record.font_file, record.font_face};
    for (;;) {
        file_read_line(file, ignored, sizeof ignored);
        // a group the file ends inside would repeat the previous language's
        // fields as a new entry; only whole groups count
        bool whole = true;
        for (char* field : fields) whole = file_read_line(file, field, 64) >= 0 && whole;
        int last = file_read_line(file, ignored, sizeof ignored);
        if (whole) language_list.push_back(record);
        if (last <= 0) break;
    }
    file_close(file);
}

const LanguageRecord& current_language()
{
    // the language list comes from a data file and the index from an option
    // file; either can disagree with the other
    static const LanguageRecord fallback = {"English", "en", "", ""};
    if (language_list.empty()) return fallback;
    if (language_index < 0 || language_index >= static_cast<short>(language_list.size())) language_index = 0;
    return language_list[language_index];
}

void load_language_font()
{
    const LanguageRecord& language = current_language();
    std::snprintf(language_font_path, sizeof language_font_path, "data/txt/%s", language.font_file);
    if (sys_add_font_resource(language_font_path) < 1) sys_message_box("フォント読込失敗", "");
    font_set_face(language.font_face);

    // values the file does not give keep readable sizes
    base_font_size = 16;
    pause_text_pitch = 14;
    message_font_size = 16;
    message_text_pitch = 18;
    char path[160];
    std::snprintf(path, sizeof path, "data/txt_%s/textSetting.txt", language.folder_suffix);
    int file = file_open(path);
    if (file == 0) return;
    char line[256] = {};
    file_read_line(file, line, sizeof line);
    if (file_read_line(file, line, sizeof line) >= 0)
        std::sscanf(line, "%hd %hd", &base_font_size, &pause_text_pitch);
    file_read_line(file, line, sizeof line);
    if (file_read_line(file, line, sizeof line) >= 0)
        std::sscanf(line, "%hd %hd", &message_font_size, &message_text_pitch);
    file_close(file);
}

void unload_language_font()
{
    sys_remove_font_resource(language_font_path);
}

namespace {

// Only the first two characters of a one-number file count.
bool read_first_number(const char* path, int* value)
{
    int file = file_open(path);
    if (file == 0) return false;
    char line[3] = {};
    bool read = file_read_line(file, line, sizeof line) >= 0;
    file_close(file);
    if (read) *value = std::atoi(line);
    return read;
}

}  // namespace

void load_font_settings()
{
    int thickness = 1;
    read_first_number("data/font_th.txt", &thickness);
    font_set_thickness(static_cast<short>(thickness));
    int smoothing = 0;
    read_first_number("data/font_aa.txt", &smoothing);
    font_set_render_type(smoothing != 0 ? 2 : 0);
}

void load_pad_dead_zone()
{
    int percent = 35;
    read_first_number("data/JoypadDeadZone.txt", &percent);
    inp_set_pad_dead_zone(1, percent / 100.0);
}

void load_story_list_line()
{
    int file = file_open("data/txt/kaiwa/demo_stage.txt");
    if (file == 0) return;
    // six reads into one buffer: it keeps the sixth line, or the last line of a shorter file
    for (int i = 0; i < 6; ++i) file_read_line(file, story_list_line, sizeof story_list_line);
    file_close(file);
}
