// The texts of the screens before a stage: the mode select, the sortie's
// robot grid and the upgrade tracks. The robots' and the tracks' figures
// come from the game's own tables, so a change there shows here.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/world/player_state.h"
#include "frontend/sortie/sortie.h"
#include "generator.h"
#include "player/robots.h"
#include "player/upgrades.h"
#include "player/weapons/weapons.h"

namespace {

using Lines = std::vector<std::string>;

struct Bilingual {
    const char* english;
    const char* japanese;
};

const char* in_language(const Bilingual& text, bool japanese) { return japanese ? text.japanese : text.english; }

// Robot r fires weapon 2r on SHOT and 2r + 1 as its OMEGA WEAPON.
const Bilingual weapon_names[weapon_count] = {
    {"rapid gun", "ラピッドガン"},           {"napalm bomb", "ナパーム弾"},
    {"3-way gun", "3WAYガン"},               {"fan barrage", "扇形弾幕"},
    {"flamethrower", "火炎放射器"},          {"fire barrier", "炎のバリア"},
    {"homing missile", "ホーミングミサイル"}, {"missile swarm", "ミサイル群"},
    {"cluster gun", "クラスターガン"},       {"cluster bomb", "クラスター爆弾"},
    {"laser", "レーザー"},                   {"wide beam", "ワイドビーム"},
    {"wave shot", "ウェーブショット"},       {"decoy", "デコイ"},
    {"search shots", "サーチショット"},      {"EMP bomb", "EMPボム"},
    {"twin shot", "ツインショット"},         {"clone", "分身"},
    {"drill", "ドリル"},                     {"drill bomb", "ドリル爆弾"},
    {"missile volley", "ミサイル斉射"},      {"missile storm", "ミサイルストーム"},
    {"burst rocket", "炸裂ロケット"},        {"rolling bombs", "回転爆弾"},
};

// by robot_sound_class: 0 heavy, 1 medium, 2 light
const Bilingual weight_names[3] = {{"heavy", "重量級"}, {"medium", "中量級"}, {"light", "軽量級"}};

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string number(int value) { return std::to_string(value); }

// Nine lines in the sortie's panel: the robot, its pilot, its two weapons
// with the OMEGA WEAPON's charges at level 0, and the figures of its tables.
Lines robot_block(int robot, bool japanese)
{
    const std::string name = robot_name(robot);
    const std::string weight = in_language(weight_names[robot_sound_class[robot]], japanese);
    const std::string pilot = pilot_name(pilot_index_of(robot), japanese);
    const std::string shot = in_language(weapon_names[2 * robot], japanese);
    const std::string omega = in_language(weapon_names[2 * robot + 1], japanese);
    const std::string charges = number(omega_charges_base[robot]);
    const std::string hit_points = number(robot_max_hp[robot]);
    const std::string speed = format("%.2f", robot_base_speed[robot]);
    const std::string boost = number(robot_max_energy[robot]);
    if (japanese)
        return {name + "（" + weight + "）", "パイロット：" + pilot, "ショット", "　" + shot, "OMEGA WEAPON",
                "　" + omega + "×" + charges, "HP " + hit_points, "速度 " + speed, "ブースト " + boost};
    return {name + " (" + weight + ")", "Pilot: " + pilot, "SHOT", "  " + shot, "OMEGA WEAPON",
            "  " + omega + " x" + charges, "HP  " + hit_points, "SPEED  " + speed, "BOOST  " + boost};
}

Lines upgrade_block(int track, bool japanese)
{
    int fewest = *std::min_element(omega_charges_per_level, omega_charges_per_level + robot_count);
    int most = *std::max_element(omega_charges_per_level, omega_charges_per_level + robot_count);
    // a hit the armour can soften whole (a multiple of 9 below the ceiling)
    constexpr int sample_hit = 252;
    auto softened = [](int level) { return number((sample_hit - apply_armour(sample_hit, level)) * 100 / sample_hit); };
    auto per_level = [japanese](short (*table)(int)) {
        std::string text;
        for (int level = 0; level <= upgrade_top_level; ++level)
            text += (level == 0 ? "" : japanese ? "・" : ", ") + number(table(level));
        return text;
    };
    const std::string range = number(fewest) + (japanese ? "〜" : " to ") + number(most);
    const std::string bonus = format("%.1f%%", speed_upgrade_factor * 100);
    switch (track) {
    case 0:
        if (japanese)
            return {"OMEGA", "OMEGA WEAPON の", "チャージが増えます。", "1レベルごとに", "ロボットにより" + range + "回分。",
                    "出撃のたびに補充。"};
        return {"OMEGA", "More OMEGA WEAPON", "charges: each level adds", range + ", by robot, all", "refilled at every",
                "sortie."};
    case 1:
        if (japanese)
            return {"SPEED", "1レベルごとに歩行と", "飛行が" + bonus + "速くなります。", "HPが減ると効果も",
                    "小さくなります。", ""};
        return {"SPEED", "Each level: +" + bonus + " speed", "walking and flying with", "full HP; the bonus shrinks",
                "as the robot takes", "damage."};
    case 2:
        if (japanese)
            return {"ARMOUR", "受けるダメージを", "軽くします。", "レベル1：" + softened(1) + "%減",
                    "レベル2：" + softened(2) + "%減", "レベル3：" + softened(3) + "%減"};
        return {"ARMOUR", "Softens every hit:", "level 1: " + softened(1) + "% less damage",
                "level 2: " + softened(2) + "% less", "level 3: " + softened(3) + "% less", ""};
    default:
        if (japanese)
            return {"BOOST", "ブーストのエネルギー", "（1フレームあたり）", "消費 " + per_level(boost_energy_use),
                    "回復 " + per_level(boost_energy_regain), "（レベル0〜3）"};
        return {"BOOST", "Boost energy a frame", "by level 0 to 3:", "used " + per_level(boost_energy_use),
                "regained " + per_level(boost_energy_regain), ""};
    }
}

// The header: a comment, then font size, lines per block and pitch.
Lines header(const char* comment, int lines_per_block)
{
    return {comment, "12 " + number(lines_per_block) + " 14"};
}

void add_block(Lines* lines, const Lines& block)
{
    lines->push_back("----");
    lines->insert(lines->end(), block.begin(), block.end());
}

}  // namespace

const char* robot_name(int robot)
{
    static const char* const names[robot_count] = {
        "KESTREL", "TRIDENT", "EMBER", "HORNET", "HAILSTONE", "PRISM",
        "MIRAGE", "WARDEN", "GEMINI", "AUGER", "SALVO", "PINWHEEL",
    };
    return robot >= 0 && robot < robot_count ? names[robot] : "";
}

const char* pilot_name(int pilot, bool japanese)
{
    static const Bilingual pilots[6] = {{"ADA", "アダ"},       {"BRAM", "ブラム"}, {"CELIA", "セリア"},
                                        {"DORIAN", "ドリアン"}, {"ELKE", "エルケ"}, {"FINN", "フィン"}};
    if (pilot < 0 || pilot >= 6) return "";
    return japanese ? pilots[pilot].japanese : pilots[pilot].english;
}

// The mode select shows the heading above the two boxes and, below them,
// the text of the box the frame is on: ANALOG on the left, which RIGHT
// frames, and DIGITAL on the right, which LEFT frames. Under ANALOG only a
// pad's stick walks and steers the flight, so the texts say so before the
// choice.
std::vector<std::string> mode_select_text(bool japanese)
{
    Lines lines = header("# mode select: heading, digital control, analogue control", 3);
    if (japanese) {
        add_block(&lines, {"操作方法を選び、OK で決定します。", "左の ANALOG（RIGHT で選択）：パッドのスティック",
                           "右の DIGITAL（LEFT で選択）：キー"});
        add_block(&lines, {"DIGITAL（右）：キーで歩き、ジャンプし、飛びます。", "パッドの方向ボタンも使えます。",
                           "ランは記録され、SAVE REPLAY で保存できます。"});
        add_block(&lines, {"ANALOG（左）：歩きと飛行はスティックだけです。", "キーでは歩けません。パッドがなければ",
                           "LEFT で DIGITAL に。リプレイは記録されません。"});
        return lines;
    }
    add_block(&lines, {"Choose how to steer, then press OK.", "Left box ANALOG (press RIGHT): a game pad's stick.",
                       "Right box DIGITAL (press LEFT): the keys."});
    add_block(&lines, {"DIGITAL (right box): the keys walk, jump and fly;", "a pad's direction buttons work too.",
                       "The run is recorded: SAVE REPLAY can keep it."});
    add_block(&lines, {"ANALOG (left box): only a game pad's stick walks", "and steers the flight; the keys cannot walk.",
                       "No pad? Press LEFT for DIGITAL. No replay is kept."});
    return lines;
}

// One block per grid cell, in cell order.
std::vector<std::string> sortie_robot_text(bool japanese)
{
    init_robot_stats();
    Lines lines = header("# sortie: one block per grid cell", 9);
    lines.push_back("#");
    for (int cell = 0; cell < sortie_cells; ++cell) add_block(&lines, robot_block(sortie_cell_robot[cell], japanese));
    return lines;
}

// One block per upgrade track, in track order.
std::vector<std::string> upgrade_track_text(bool japanese)
{
    init_robot_stats();
    Lines lines = header("# upgrade: one block per track", 6);
    lines.push_back("#");
    for (int track = 0; track < upgrade_track_count; ++track) add_block(&lines, upgrade_block(track, japanese));
    return lines;
}
