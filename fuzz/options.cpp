// Arbitrary bytes as the option files (one piece per file, see
// option_files.h). Every setting must come out as the number its file holds
// when that number is well formed and fits the setting (volumes held to
// 0-100, key bindings to scan codes 0-255), or as its default otherwise; and
// what was read must be written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/settings/options.h"
#include "fuzz/option_files.h"

namespace {

using namespace fuzz_options;

constexpr int first_key = 3, first_pad = first_key + key_config_count, lang = first_pad + 9, first_flag = lang + 1,
              savess = first_flag + 5;

std::vector<std::string> file_names()
{
    std::vector<std::string> names = {"volumese", "volumemusic", "screen"};
    for (int i = 0; i < key_config_count; ++i) names.push_back("confKey" + std::to_string(i));
    for (int i = 0; i < 9; ++i) names.push_back("confPad" + std::to_string(i));
    for (const char* name : {"lang", "story", "extra", "ultra", "tutorial", "ed", "savess"}) names.push_back(name);
    return names;
}

struct Settings {
    short se_volume, music_volume, screen_size_index;
    uint8_t windowed, smooth_scaling;
    int key_config[key_config_count];
    int pad_config[pad_config_count];
    short language_index;
    uint8_t flags[5];
    int next_screenshot_number;
};

Settings current_settings()
{
    Settings s = {se_volume, music_volume, screen_size_index, windowed, smooth_scaling, {}, {}, language_index,
                  {story_enabled, extra_unlocked, ultra_unlocked, tutorial_done, ending_seen}, next_screenshot_number};
    for (int i = 0; i < key_config_count; ++i) s.key_config[i] = key_config[i];
    for (int i = 0; i < pad_config_count; ++i) s.pad_config[i] = pad_config[i];
    return s;
}

bool same(const Settings& a, const Settings& b)
{
    bool equal = a.se_volume == b.se_volume && a.music_volume == b.music_volume &&
                 a.screen_size_index == b.screen_size_index && a.windowed == b.windowed &&
                 a.smooth_scaling == b.smooth_scaling && a.language_index == b.language_index &&
                 a.next_screenshot_number == b.next_screenshot_number;
    for (int i = 0; i < key_config_count; ++i) equal = equal && a.key_config[i] == b.key_config[i];
    for (int i = 0; i < pad_config_count; ++i) equal = equal && a.pad_config[i] == b.pad_config[i];
    for (int i = 0; i < 5; ++i) equal = equal && a.flags[i] == b.flags[i];
    return equal;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    make_scratch_folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::string> names = file_names();
    enter_scratch_folder();
    std::vector<bool> present;
    std::vector<std::string> text = write_option_files(data, size, names, &present);

    set_default_key_config();
    set_default_pad_config();
    Settings defaults = current_settings();
    const uint8_t default_flags[5] = {1, 0, 0, 0, 0};   // story on, nothing unlocked or seen
    for (int i = 0; i < 5; ++i) defaults.flags[i] = default_flags[i];
    load_options();
    const Settings read = current_settings();

    // volumes: a number a short holds, brought into 0-100
    for (int i = 0; i < 2; ++i) {
        short got = i == 0 ? read.se_volume : read.music_volume;
        check(got >= 0 && got <= 100);
        short want = 50;
        if (field_number(present[i], text[i], &want)) want = want < 0 ? 0 : want > 100 ? 100 : want;
        check(got == want);
    }

    // the screen: hundreds the size, tens windowed, units smoothing; a
    // negative or unreadable number leaves the fullscreen default
    short screen = -1;
    field_number(present[2], text[2], &screen);
    check(read.windowed <= 1 && read.smooth_scaling <= 1);
    if (screen >= 0) {
        check(read.screen_size_index == screen / 100);
        check(read.windowed == ((screen / 10) % 10 != 0));
        check(read.smooth_scaling == (screen % 10 != 0));
    } else {
        check(read.screen_size_index == 0 && read.windowed == 0 && read.smooth_scaling == 0);
    }

    // the key files follow LEFT, RIGHT, UP, DOWN; the table LEFT, UP, RIGHT, DOWN
    for (int file = 0; file < key_config_count; ++file) {
        int entry = file == 1 ? 2 : file == 2 ? 1 : file;
        int got = read.key_config[entry];
        check(got >= 0 && got <= 255);
        int want;
        if (!field_number(present[first_key + file], text[first_key + file], &want) || want < 0 || want > 255)
            want = defaults.key_config[entry];
        check(got == want);
    }

    // the pad's directions have no file; its buttons are kept as read
    for (int i = 0; i < 4; ++i) check(read.pad_config[i] == defaults.pad_config[i]);
    for (int i = 0; i < 9; ++i) {
        int want = defaults.pad_config[4 + i];
        field_number(present[first_pad + i], text[first_pad + i], &want);
        check(read.pad_config[4 + i] == want);
    }

    short want_language = 0;
    field_number(present[lang], text[lang], &want_language);
    check(read.language_index == want_language);

    // flags: any number but 0 sets them
    for (int i = 0; i < 5; ++i) {
        check(read.flags[i] <= 1);
        short number;
        uint8_t want = field_number(present[first_flag + i], text[first_flag + i], &number) ? number != 0
                                                                                            : defaults.flags[i];
        check(read.flags[i] == want);
    }

    int want_shot = 1;
    field_number(present[savess], text[savess], &want_shot);
    check(read.next_screenshot_number == want_shot);

    // whatever was read survives a save and a fresh read
    save_options();
    load_options();
    check(same(current_settings(), read));
    leave_scratch_folder();
    return 0;
}
