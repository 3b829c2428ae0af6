// The tutorial's messages, written from the director's own step table: each
// step's message says what that step waits for and names the keys that do
// it. The message reader has no way to put in the player's own bindings, so
// the texts name a fresh install's keys, as KEY CONFIG shows them, in
// brackets ("[NUMPAD1]").
#include <string>
#include <vector>

#include "core/settings/input.h"
#include "core/settings/options.h"
#include "enemies/tutorial/tutorial_steps.h"
#include "frontend/config/key_names.h"
#include "generator.h"

namespace {

using Lines = std::vector<std::string>;

// At most four lines: the window shows four rows of its font.
struct Text {
    Lines english, japanese;
};

const Text welcome = {
    {"Welcome to the tutorial. Each message names", "the keys for its lesson: a fresh install's keys,",
     "as CONFIG > KEY CONFIG on the title shows them."},
    {"チュートリアルへようこそ。各メッセージが", "レッスンのキーを示します（初期設定のキーです。",
     "タイトルの CONFIG > KEY CONFIG で確認・変更）。"},
};

const Text big_enemy_ahead = {
    {"The last lesson: a large enemy waits ahead.", "Get ready."},
    {"最後のレッスン：この先で大型の敵が待っています。", "準備しましょう。"},
};

const Text next_lesson = {
    {"A new lesson starts in a moment."},
    {"まもなく次のレッスンが始まります。"},
};

const Text closing = {
    {"Tutorial complete. NEW GAME and the other", "entries are open on the title now."},
    {"チュートリアル完了です。タイトルで NEW GAME", "などの項目が選べるようになりました。"},
};

// Key marks: {LEFT} {RIGHT} {UP} {SHOT} {OMEGA} {TURN} {CHANGE_LEFT} {CHANGE_RIGHT}.
const Text& lesson_text(TutorialTask task)
{
    static const Text walk_right = {
        {"Walk right with {RIGHT} or the right arrow", "until the next message shows. Jump over",
         "what stands in the way with {UP}."},
        {"{RIGHT} か右矢印キーで右へ歩きます。", "次のメッセージが出るまで右へ進みましょう。",
         "障害物は {UP} でジャンプして越えます。"},
    };
    static const Text fill_energy = {
        {"Jump with {UP} or the up arrow. Held in the air", "it flies on the energy bar. Land and let",
         "the bar fill up again."},
        {"{UP} か上矢印キーでジャンプ。空中で押し続けると", "エネルギーバーを使って飛びます。",
         "着地してバーが満タンになるまで待ちましょう。"},
    };
    static const Text change_robot = {
        {"Change robots: on the ground hold", "{CHANGE_RIGHT} (CHANGE RIGHT) or {CHANGE_LEFT} (CHANGE LEFT)",
         "until the next robot is called in."},
        {"ロボット交代：地上で {CHANGE_RIGHT}（CHANGE RIGHT）か", "{CHANGE_LEFT}（CHANGE LEFT）を押し続けると",
         "次のロボットが呼ばれます。"},
    };
    static const Text turn = {
        {"Turn around with {TURN} (TURN).", "Press it three times: the gun turns too."},
        {"{TURN}（TURN）で向きを変えます。", "3回押してみましょう。銃も向きを変えます。"},
    };
    static const Text shoot_drones = {
        {"Two target drones come from left and right.", "Fire with {SHOT} (SHOT), face each with {TURN},",
         "fly up with {UP}, move with {LEFT}/{RIGHT}.", "Shoot both down."},
        {"左右から標的ドローンが2機来ます。", "{SHOT}（SHOT）で撃ち、{TURN} で向きを変え、",
         "{UP} で飛び、{LEFT}/{RIGHT} で移動します。", "2機とも撃ち落としましょう。"},
    };
    static const Text fire_omega = {
        {"Fire the OMEGA WEAPON with {OMEGA} (not while", "a robot change is under way).",
         "Each robot has only a few charges."},
        {"{OMEGA} を押すと OMEGA WEAPON を撃ちます", "（ロボット交代中は撃てません）。",
         "チャージの数はロボットごとに限られています。"},
    };
    static const Text read = {
        {"This robot has no OMEGA charges left, so its", "lesson is passed over. Charge items refill",
         "them. Wait a moment."},
        {"このロボットには OMEGA のチャージが残って", "いないので、このレッスンは飛ばします。",
         "チャージはアイテムで補充できます。少々お待ちを。"},
    };
    static const Text reach_right = {
        {"Walk right with {RIGHT} or the right arrow.", "Fly over what stands in the way with {UP}."},
        {"{RIGHT} か右矢印キーで右へ進みましょう。", "障害物は {UP} で飛び越えます。"},
    };
    // the item lessons' items are green discs with their names, unlike the
    // target drone and its yellow shots, which hurt: a robot they destroy
    // starts the lesson's stage over, so the lesson says what to avoid
    static const Text take_item_guarded = {
        {"Take the green OMEGA item: fire {OMEGA} first (a robot",
         "with all its charges leaves it lying), then walk into",
         "it with {LEFT}/{RIGHT}. The drone's yellow shots hurt: shoot it",
         "with {SHOT}. A destroyed robot starts this lesson over."},
        {"緑の OMEGA アイテムを取りましょう。先に {OMEGA} で",
         "チャージを使い、{LEFT}/{RIGHT} で触れに行きます。",
         "黄色い弾に注意。ドローンは {SHOT} で撃墜。",
         "ロボットが壊れるとレッスンはやり直しです。"},
    };
    static const Text take_item = {
        {"Take the green OMEGA item: walk into it with", "{LEFT}/{RIGHT}. A robot with all its charges",
         "leaves it lying: use one with {OMEGA} first."},
        {"緑の OMEGA アイテムを取りましょう。{LEFT}/{RIGHT} で", "触れに行きます。チャージが満タンだと取れない",
         "ので、先に {OMEGA} で1回使いましょう。"},
    };
    static const Text take_field = {
        {"Take the green FIELD item: walk into it with", "{LEFT}/{RIGHT}. For a while an energy field",
         "then guards the robot."},
        {"緑の FIELD アイテムを取りましょう。{LEFT}/{RIGHT}", "で触れに行きます。しばらくの間",
         "エネルギーフィールドがロボットを守ります。"},
    };
    static const Text endless = {
        {"Free practice: try what you have learned."},
        {"自由練習：覚えたことを試しましょう。"},
    };
    static const Text await_boss = {
        {"A large enemy waits to the right: walk right", "with {RIGHT}. Fly over walls with {UP} or break",
         "them with {SHOT} (SHOT); face the enemy with", "{TURN} and fire at it."},
        {"右で大型の敵が待っています。{RIGHT} で右へ進み、", "壁は {UP} で飛び越えるか {SHOT}（SHOT）で",
         "壊します。{TURN} で敵の方を向き、撃ちましょう。"},
    };
    static const Text defeat_boss = {
        {"Destroy the large enemy: keep facing it", "with {TURN} and firing with {SHOT}. Move with",
         "{LEFT}/{RIGHT} and fly with {UP} to dodge."},
        {"大型の敵を倒しましょう。{TURN} で向きを合わせ、", "{SHOT} で撃ち続けます。{LEFT}/{RIGHT} と",
         "{UP} で弾をかわしましょう。"},
    };
    switch (task) {
    case task_walk_right: return walk_right;
    case task_fill_energy: return fill_energy;
    case task_change_robot: return change_robot;
    case task_turn: return turn;
    case task_shoot_drones: return shoot_drones;
    case task_fire_omega: return fire_omega;
    case task_read: return read;
    case task_reach_right: return reach_right;
    case task_take_item_guarded: return take_item_guarded;
    case task_take_item: return take_item;
    case task_take_field: return take_field;
    case task_endless: return endless;
    case task_await_boss: return await_boss;
    case task_defeat_boss: return defeat_boss;
    }
    return endless;
}

// What a stage that starts at a step with an opening pause shows first.
const Text& opening_text(TutorialTask task)
{
    switch (task) {
    case task_walk_right: return welcome;
    case task_await_boss: return big_enemy_ahead;
    default: return next_lesson;
    }
}

struct KeyMark {
    const char* mark;
    int binding;
};

const KeyMark key_marks[] = {
    {"{LEFT}", BIND_LEFT},   {"{RIGHT}", BIND_RIGHT},         {"{UP}", BIND_UP},
    {"{SHOT}", BIND_SHOT},   {"{OMEGA}", BIND_OMEGA_WEAPON},  {"{TURN}", BIND_TURN},
    {"{CHANGE_LEFT}", BIND_CHANGE_LEFT}, {"{CHANGE_RIGHT}", BIND_CHANGE_RIGHT},
};

std::string with_key_names(std::string line)
{
    for (const KeyMark& k : key_marks) {
        const char* name = scan_code_name(default_key_binding(k.binding));
        std::string named = std::string("[") + (name ? name : "?") + "]";
        for (size_t at = line.find(k.mark); at != std::string::npos; at = line.find(k.mark, at + named.size()))
            line.replace(at, std::string(k.mark).size(), named);
    }
    return line;
}

Lines in_language(const Text& text, bool japanese)
{
    Lines lines;
    for (const std::string& line : japanese ? text.japanese : text.english) lines.push_back(with_key_names(line));
    return lines;
}

// The message the director raises after the clear of its last step, past the table.
bool raised_after_last_step(int step)
{
    if (step < tutorial_step_count) return false;
    for (const TutorialStep& s : tutorial_steps)
        if (s.next == step) return true;
    return false;
}

}  // namespace

Lines tutorial_message_lines(int number, bool japanese)
{
    // a step with an opening pause shows its own number first; the opening
    // takes the number over from the lesson before it, which no stage runs
    // into (the lesson of step 17 never ends)
    if (number >= 0 && number < tutorial_step_count && tutorial_steps[number].opening)
        return in_language(opening_text(tutorial_steps[number].task), japanese);
    for (int step = 0; step < tutorial_step_count; ++step)
        if (tutorial_lesson_message(step) == number)
            return in_language(lesson_text(tutorial_steps[step].task), japanese);
    for (int step = tutorial_step_count; step <= tutorial_step_count + 1; ++step)
        if (tutorial_lesson_message(step) == number && raised_after_last_step(step))
            return in_language(closing, japanese);
    return {};
}
