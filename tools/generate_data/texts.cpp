// Text files (CR LF, UTF-8) in the layouts the game's readers expect, the
// two language fonts and the data set's version.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/settings/balance.h"
#include "generator.h"

namespace {

using Lines = std::vector<std::string>;

struct Language {
    const char* suffix;
    bool japanese;
};

const Language languages[] = {{"en", false}, {"jp", true}};

// Story numbers (area x 10 + stage in the area) that have a conversation:
// the first stage of every area and of the extra area, and the ending (83).
const int story_numbers[] = {11, 21, 31, 41, 51, 61, 81, 83};

std::string text_for(const Language& language, const char* english, const char* japanese)
{
    return language.japanese ? japanese : english;
}

bool copy_font(const std::string& root, const char* source, const char* target)
{
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "generate_data: font %s not found\n", source);
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return write_output_file(root, target, bytes.data(), bytes.size());
}

Lines language_list()
{
    // groups of six lines; an empty sixth line ends the list. The menus show
    // the display names in the bitmap font, which has no glyphs beyond
    // ASCII, so a name written in its own script would show as an empty row.
    return {
        "# language 1", "English", "en", "DejaVuSans.ttf", "DejaVu Sans", "-",
        "# language 2", "Japanese", "jp", "ipag.ttf", "IPAGothic", "",
    };
}

Lines balance_file()
{
    const char* titles[balance_parameters] = {
        "[k0 interval factor 1]", "[k1 interval factor 2]", "[k2 interval factor 3]",
        "[k3 speed factor 1]", "[k4 speed factor 2]", "[k5 speed factor 3]",
        "[k6 delay reduction 1]", "[k7 delay reduction 2]", "[k8 delay reduction 3]",
    };
    Lines lines;
    for (int k = 0; k < balance_parameters; ++k) {
        lines.push_back(titles[k]);
        for (int d = 0; d < balance_levels; ++d)
            lines.push_back(std::to_string(default_balance_table[d][k]));
        lines.push_back("----");
    }
    return lines;
}

// Three pages: two speakers, then a third joins from off-screen, then the
// first two again with other faces; the background changes on page 2.
Lines story_conversation(const Language& language, int number)
{
    Lines lines = {"16 16 2 16 35 15", "# story " + std::to_string(number)};
    int a = number / 10 % 6, b = (a + 3) % 6, c = 6 + number % 4;
    struct Page {
        int background;
        std::vector<int> percent, portrait, mirrored, expression;
        int talking;
    };
    const Page pages[] = {
        {1, {25, 75}, {a, b}, {0, 1}, {0, 1}, 0},
        {2, {20, 50, 80}, {a, c, b}, {0, 1, 1}, {2, 0, 3}, 1},
        {2, {30, 70}, {a, b}, {0, 1}, {4, 5}, 1},
    };
    auto join = [](const std::vector<int>& values) {
        std::string line;
        for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
        return line;
    };
    int page_number = 0;
    for (const Page& page : pages) {
        ++page_number;
        lines.push_back(std::to_string(page.background) + " " + std::to_string(page.percent.size()));
        lines.push_back(join(page.percent));
        lines.push_back(join(page.portrait));
        lines.push_back(join(page.mirrored));
        lines.push_back(join(page.expression));
        lines.push_back(std::to_string(page.talking) + text_for(language, " PILOT ", " パイロット ") +
                        std::to_string(page.portrait[static_cast<size_t>(page.talking)]));
        lines.push_back(text_for(language, "Placeholder conversation, page ", "仮の会話、ページ ") +
                        std::to_string(page_number) + ".");
        lines.push_back(text_for(language, "Story number ", "ストーリー番号 ") + std::to_string(number) + ".");
        lines.push_back("#");
    }
    lines.push_back("99 0");
    return lines;
}

Lines blocks_file(const Language& language, int blocks, bool with_spacer_line)
{
    Lines lines = {"# placeholder", "12 2 14"};
    if (with_spacer_line)
        lines.push_back("#");
    for (int b = 0; b < blocks; ++b) {
        lines.push_back("----");
        lines.push_back(text_for(language, "Placeholder text block ", "仮のテキスト ") + std::to_string(b + 1));
        lines.push_back(text_for(language, "second line.", "二行目。"));
    }
    return lines;
}

bool write_language_texts(const std::string& root, const Language& language)
{
    std::string folder = std::string("data/txt_") + language.suffix + "/";
    bool ok = write_output_text(root, folder + "textSetting.txt", {"# base font size, pause pitch", "16 18",
                                                                   "# message font size, pitch", "12 14"});
    for (int n = 1; n <= 8; ++n)
        ok = ok && write_output_text(root, folder + "PauseMenu" + std::to_string(n) + ".txt",
                                     {text_for(language, "Pause menu help ", "ポーズメニュー説明 ") +
                                          std::to_string(n),
                                      text_for(language, "(placeholder)", "（仮）")});
    // the file names hold two digits; only the messages the director raises are written
    for (int n = 0; n <= 99; ++n) {
        Lines message = tutorial_message_lines(n, language.japanese);
        if (message.empty()) continue;
        char name[32];
        std::snprintf(name, sizeof name, "tutorial/jp%02d.txt", n);
        ok = ok && write_output_text(root, folder + name, message);
    }
    for (int number : story_numbers)
        ok = ok && write_output_text(root, folder + "kaiwa/demo" + std::to_string(number) + ".txt",
                                     story_conversation(language, number));
    ok = ok && write_output_text(root, folder + "introduction.txt", blocks_file(language, 12, true));
    ok = ok && write_output_text(root, folder + "upgrade.txt", blocks_file(language, 4, true));
    ok = ok && write_output_text(root, folder + "modeSelect.txt", blocks_file(language, 3, false));
    Lines gameover = {"#", "#", "#", "#"};
    for (int block = 0; block < 6; ++block) {
        gameover.push_back(text_for(language, "Hint ", "ヒント ") + std::to_string(block));
        gameover.push_back(text_for(language, "(placeholder)", "（仮）"));
        for (int i = 0; i < 5; ++i)
            gameover.push_back("");
    }
    ok = ok && write_output_text(root, folder + "gameover.txt", gameover);
    const char* notices[] = {"before_tutorial.txt", "before_extra.txt", "before_ultra.txt"};
    for (const char* notice : notices)
        ok = ok && write_output_text(root, folder + notice,
                                     {text_for(language, "Notice line 1", "お知らせ 1"),
                                      text_for(language, "Notice line 2", "お知らせ 2"),
                                      text_for(language, "Notice line 3", "お知らせ 3"),
                                      text_for(language, "Notice line 4", "お知らせ 4"),
                                      text_for(language, "Notice line 5", "お知らせ 5"),
                                      text_for(language, "Notice line 6", "お知らせ 6")});
    return ok;
}

}   // namespace

bool generate_texts(const std::string& root)
{
    bool ok = write_output_text(root, "data/txt/setting.txt", language_list());
    ok = ok && copy_font(root, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "data/txt/DejaVuSans.ttf");
    ok = ok && copy_font(root, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "data/txt/ipag.ttf");
    for (const Language& language : languages)
        ok = ok && write_language_texts(root, language);
    ok = ok && write_output_text(root, "data/balance.txt", balance_file());
    ok = ok && write_output_text(root, "data/font_th.txt", {"1"});
    ok = ok && write_output_text(root, "data/font_aa.txt", {"0"});
    ok = ok && write_output_text(root, "data/JoypadDeadZone.txt", {"35"});

    Lines planets = {"# planet name, then the banner dot x y, per area"};
    const char* names[] = {"VERDANT", "CINDER", "DUNE", "TEMPEST", "FOUNDRY", "ABYSS"};
    for (int area = 0; area < 6; ++area) {
        planets.push_back(names[area]);
        planets.push_back(std::to_string(100 + area * 48) + " " + std::to_string(60 + area % 2 * 40));
    }
    ok = ok && write_output_text(root, "data/txt/planets.txt", planets);

    const int message_areas[] = {1, 2, 3, 4, 5, 6, 7, 8, 201};
    for (int area : message_areas) {
        char path[64];
        std::snprintf(path, sizeof path, "data/txt/area%02d/boss.txt", area);
        ok = ok && write_output_text(root, path, {"WARNING", "A large enemy approaches area " + std::to_string(area) + ".",
                                                  "Destroy it to clear the stage."});
    }

    // 83 always plays, so the list leaves it out
    std::string list;
    for (int number : story_numbers)
        if (number != 83) list += (list.empty() ? "" : " ") + std::to_string(number);
    ok = ok && write_output_text(root, "data/txt/kaiwa/demo_stage.txt",
                                 {"# stories", "#", "#", "#", "#", list});
    Lines heads = {"# portrait head offsets", "# unused x y"};
    for (int portrait = 0; portrait < 10; ++portrait)
        heads.push_back(std::to_string(portrait) + " " + std::to_string(portrait * 2) + " " + std::to_string(8));
    ok = ok && write_output_text(root, "data/txt/kaiwa/head_pos.txt", heads);

    Lines staff;
    const char* roles[] = {"STAFF", "", "PROGRAM", "placeholder", "", "GRAPHICS", "placeholder", "", "SOUND",
                           "placeholder", "", "THANK YOU FOR PLAYING"};
    for (const char* role : roles)
        staff.push_back(role[0] != '\0' ? role : " ");
    ok = ok && write_output_text(root, "data/txt/area07/staff.txt", staff);

    // the ending's scroll speed (hundredths of a pixel a frame), frames per
    // picture and picture opacity, then the pictures
    Lines backgrounds = {"# ending settings", "100", "# frames per picture", "240", "# picture opacity", "255",
                         "# pictures"};
    for (int i = 0; i < story_background_number_count; ++i)
        backgrounds.push_back(std::to_string(story_background_numbers[i]));
    backgrounds.push_back("9999");
    ok = ok && write_output_text(root, "data/txt/area07/setting.txt", backgrounds);

    ok = ok && write_output_text(root, "data/placeholder_version.txt", {std::to_string(placeholder_data_version)});
    return ok;
}
