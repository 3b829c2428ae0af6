// Text files (CR LF, UTF-8) in the layouts the game's readers expect, the
// two language fonts and the data set's version.
#include <cstdio>
#include <fstream>
#include <initializer_list>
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

// A text in both languages, a line each.
struct Bilingual {
    const char* english;
    const char* japanese;
};

Lines lines_in(const Language& language, std::initializer_list<Bilingual> lines)
{
    Lines out;
    for (const Bilingual& line : lines) out.push_back(text_for(language, line.english, line.japanese));
    return out;
}

// The pause menu's help, by cursor: RESUME, RESTART, AREA RESTART, SAVE,
// LOAD, RETURN TO TITLE, then RESTART in a tutorial stage and in the extra
// area. Four rows at most, 18 pixels apart, in the base font under the
// menu; each says what its entry does to the run.
constexpr int pause_help_count = 8;

Lines pause_help(const Language& language, int index)
{
    switch (index) {
    case 0:
        return lines_in(language, {{"Go back to the stage.", "ステージに戻ります。"},
                                   {"PAUSE or ESC does the same.", "PAUSE か ESC でも戻れます。"}});
    case 1:
        return lines_in(language, {{"Play this stage again from its start,", "このステージを最初からやり直します。"},
                                   {"with the party as it was then.", "パーティーはその時の状態に戻ります。"}});
    case 2:
        return lines_in(language, {{"Play this area again from its first", "このエリアを最初のステージから"},
                                   {"stage, with the party as it was then.", "やり直します。パーティーも戻ります。"}});
    case 3:
        return lines_in(language, {{"Keep the run in a save slot: LOAD on", "ランをセーブスロットに記録します。"},
                                   {"the title goes on from this stage's start.", "タイトルの LOAD でここから続けられます。"}});
    case 4:
        return lines_in(language, {{"Leave this stage and go on with a run", "このステージを離れ、セーブスロットの"},
                                   {"kept in a save slot.", "ランを続けます。"}});
    case 5:
        return lines_in(language, {{"End the run and go back to the title.", "ランを終えてタイトルに戻ります。"}});
    case 6:
        return lines_in(language, {{"Start this lesson's stage again", "このレッスンのステージを"},
                                   {"from its beginning.", "最初からやり直します。"}});
    default:
        return lines_in(language, {{"Start the EXTRA area again", "EXTRA エリアを最初のステージから"},
                                   {"from its first stage.", "やり直します。"}});
    }
}

// The game-over window's hint blocks: four lines the reader skips, then
// blocks of seven lines of which it shows the first four, 14 pixels apart
// from y 156 in the message font, from x 60 in the message window that
// stands at x 40-408, y 136-200: a hint keeps to three rows and to 20
// pixels inside the window's right edge as it does inside its left.
// Blocks: TURN used fewer than 9 times, else the OMEGA WEAPON fewer than 6
// times, else fewer than 3 robot changes, else any other game over; then
// the end of a run resumed by LOAD and of a run played through.
Lines game_over_hints(const Language& language)
{
    const Bilingual hints[6][3] = {
        {{"Hint: TURN faces the robot the other way", "ヒント：TURN で、動かずに向きを変えられます。"},
         {"without moving, so it can fire at what", "後ろから来る敵も撃てます。"},
         {"comes from behind.", ""}},
        {{"Hint: the OMEGA WEAPON hits hard. Each", "ヒント：OMEGA WEAPON は強力です。チャージは"},
         {"robot has a few charges; charge items", "ロボットごとに数回分、アイテムで回復します。"},
         {"bring them back.", ""}},
        {{"Hint: hold CHANGE LEFT or CHANGE RIGHT on", "ヒント：地上で CHANGE LEFT か CHANGE RIGHT を"},
         {"the ground to call in the next robot;", "押し続けると次のロボットに交代します。"},
         {"each has its own weapons.", "武器はロボットごとに違います。"}},
        {{"Hint: red-framed shapes are enemies, yellow", "ヒント：赤い枠の形は敵、黄色い形は敵の弾です。"},
         {"ones their shots. Walk into the green items:", "緑のアイテムに触れると回復できます。"},
         {"they repair and recharge.", ""}},
        {{"The run that LOAD resumed has ended.", "LOAD で再開したランが終わりました。"},
         {"Only a run played through from NEW GAME", "NEW GAME から通して遊んだランだけが"},
         {"can open EXTRA and save its replay.", "EXTRA を開き、リプレイを保存できます。"}},
        {{"The run has ended. SAVE REPLAY keeps it:", "ランが終わりました。SAVE REPLAY で記録すると"},
         {"REPLAY on the title plays it back.", "タイトルの REPLAY で再生できます。"},
         {"", ""}},
    };
    Lines lines = {"# game-over hints: blocks of seven lines, the first four shown", "#", "#", "#"};
    for (const auto& hint : hints) {
        for (const Bilingual& line : hint) lines.push_back(text_for(language, line.english, line.japanese));
        for (int i = 3; i < 7; ++i) lines.push_back("");
    }
    return lines;
}

// The question before the tutorial: line 1 asks it, line 2 is the first
// entry (start the tutorial at once), line 3 the second (set up the keys
// and the pad first; leaving that menu starts the tutorial). Base font; the
// question from x 80, the entries from x 112, inside the window that ends
// at x 384.
Lines tutorial_question(const Language& language)
{
    return lines_in(language, {{"Start the tutorial?", "チュートリアルを始めますか？"},
                               {"Yes, start it now", "はい、すぐに始める"},
                               {"Set up keys and pad first", "先にキーとパッドを設定する"}});
}

struct LockedNotice {
    Bilingual lines[3];
};

const LockedNotice extra_notice = {{{"EXTRA is still locked. Finish", "EXTRA はまだ選べません。"},
                                    {"NEW GAME without LOAD and with", "LOAD を使わずにクリアし、"},
                                    {"10,000,000 points or more.", "1000万点以上を取ると開きます。"}}};
const LockedNotice ultra_notice = {{{"ULTRA is still locked. Defeat", "ULTRA はまだ選べません。"},
                                    {"the EXTRA area's boss in a run", "LOAD を使わずに EXTRA エリアの"},
                                    {"not resumed by LOAD.", "ボスを倒すと選べます。"}}};

// The extra and ULTRA notices: the reader reads lines 1-4 into one row, so
// only the fourth of them shows, then lines 5 and 6; the window shows the
// three from x 80 in the base font.
Lines locked_notice(const Language& language, const LockedNotice& notice)
{
    Lines lines = {"# a locked entry's notice: lines 4-6 show", "#", "#"};
    for (const Bilingual& line : notice.lines) lines.push_back(text_for(language, line.english, line.japanese));
    return lines;
}

bool write_language_texts(const std::string& root, const Language& language)
{
    std::string folder = std::string("data/txt_") + language.suffix + "/";
    bool ok = write_output_text(root, folder + "textSetting.txt", {"# base font size, pause pitch", "16 18",
                                                                   "# message font size, pitch", "12 14"});
    for (int n = 1; n <= pause_help_count; ++n)
        ok = ok && write_output_text(root, folder + "PauseMenu" + std::to_string(n) + ".txt",
                                     pause_help(language, n - 1));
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
                                     story_conversation(number, language.japanese));
    ok = ok && write_output_text(root, folder + "introduction.txt", sortie_robot_text(language.japanese));
    ok = ok && write_output_text(root, folder + "upgrade.txt", upgrade_track_text(language.japanese));
    ok = ok && write_output_text(root, folder + "modeSelect.txt", mode_select_text(language.japanese));
    ok = ok && write_output_text(root, folder + "gameover.txt", game_over_hints(language));
    ok = ok && write_output_text(root, folder + "before_tutorial.txt", tutorial_question(language));
    ok = ok && write_output_text(root, folder + "before_extra.txt", locked_notice(language, extra_notice));
    ok = ok && write_output_text(root, folder + "before_ultra.txt", locked_notice(language, ultra_notice));
    return ok;
}

}   // namespace

const char* area_name(int area)
{
    static const char* const names[] = {"VERDANT", "CINDER", "DUNE", "TEMPEST", "FOUNDRY", "ABYSS"};
    return area >= 1 && area <= 6 ? names[area - 1] : "";
}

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
    for (int area = 0; area < 6; ++area) {
        planets.push_back(area_name(area + 1));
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

    ok = ok && write_output_text(root, "data/txt/area07/staff.txt", staff_roll_text());

    // the ending's scroll speed (hundredths of a pixel a frame), frames per
    // picture and picture opacity, then the pictures
    Lines backgrounds = {"# ending settings", "100", "# frames per picture", "240", "# picture opacity", "255",
                         "# pictures"};
    for (int i = 0; i < story_background_number_count; ++i)
        backgrounds.push_back(std::to_string(story_background_numbers[i]));
    backgrounds.push_back("9999");
    ok = ok && write_output_text(root, "data/txt/area07/setting.txt", backgrounds);
    return ok;
}
