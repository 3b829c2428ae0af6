// The conversations before the first stage of each area and of the extra
// area and after the extra area's last stage, and the staff roll. The
// speakers are the pilots of the robot pairs and the two who brief them;
// what they say is what the player meets next.
#include <string>
#include <vector>

#include "generator.h"

namespace {

using Lines = std::vector<std::string>;

struct Bilingual {
    const char* english;
    const char* japanese;
};

// Story portraits 0-5 are the pilots; 6-9 the people at the base.
const Bilingual base_people[4] = {
    {"MECHANIC", "整備士"}, {"OPERATOR", "オペレーター"}, {"SCOUT", "偵察兵"}, {"COMMANDER", "司令官"}};

std::string speaker_name(int portrait, bool japanese)
{
    if (portrait < 6) return pilot_name(portrait, japanese);
    const Bilingual& person = base_people[(portrait - 6) % 4];
    return japanese ? person.japanese : person.english;
}

// Two lines a page, three pages a conversation. {AREA} is the area's name,
// {Rn} robot n's name.
struct Conversation {
    int number;
    Bilingual pages[3][2];
};

const Conversation conversations[] = {
    {11,
     {{{"Area 1, {AREA}: four stages, and a large", "エリア1、{AREA}。4つのステージの"},
       {"enemy waits at the end of the fourth.", "4つ目の最後に大型の敵が待っている。"}},
      {{"Three robots go out, one from each pair.", "出撃は3機まで、各ペアから1機ずつだ。"},
       {"Lose all three and the run is over.", "3機とも失えばランは終わる。"}},
      {{"{R1}'s 3-way gun covers a wide front.", "{R1} の3WAYガンで広く撃つわ。"},
       {"Green items repair us and refill OMEGA.", "緑のアイテムで修理と OMEGA の補充を。"}}}},
    {21,
     {{{"Area 2, {AREA}. Before each new area", "エリア2、{AREA}。新しいエリアの前に"},
       {"we get an upgrade point to spend.", "アップグレードのポイントが1つもらえる。"}},
      {{"Damaged robots get 43 HP of repairs now;", "損傷したロボットは出撃時に43修理します。"},
       {"a destroyed robot stays out for the run.", "破壊されたロボットはランの間戻りません。"}},
      {{"Hit points carry over from area to area,", "HP はエリアをまたいで持ち越しだ。"},
       {"so pick the robots that are still whole.", "まだ無事なロボットを選ぼう。"}}}},
    {31,
     {{{"Area 3, {AREA}. {R9}'s drill bores through", "エリア3、{AREA}。{R9} のドリルは"},
       {"breakable walls; {R8}'s clone fires too.", "壊せる壁を掘り進み、{R8} の分身も撃つ。"}},
      {{"Use TURN to face what comes from behind:", "後ろの敵には TURN で向きを変えろ。"},
       {"the robot turns round without moving.", "その場で振り向ける。"}},
      {{"{R0}'s napalm clears the ground ahead.", "{R0} のナパームで前を片付けるわ。"},
       {"I'll keep its charges for the boss.", "チャージはボスのために取っておく。"}}}},
    {41,
     {{{"Area 4, {AREA}. Two more areas after this.", "エリア4、{AREA}。残りはあと2エリア。"},
       {"{R11}'s bombs circle me, then fly ahead.", "{R11} の爆弾は周りを回ってから飛ぶ。"}},
      {{"Boosting burns energy; land and the bar", "ブーストはエネルギーを使います。"},
       {"fills again. The BOOST track helps.", "着地すると回復。BOOST の強化も有効です。"}},
      {{"{R4}'s shells burst into pellets,", "{R4} の砲弾ははじけて散弾になる。"},
       {"just right against a crowd.", "敵が多いときに頼りになる。"}}}},
    {51,
     {{{"Area 5, {AREA}. {R3}'s missiles find", "エリア5、{AREA}。{R3} のミサイルは"},
       {"their own way to the enemy.", "自分で敵を追いかける。"}},
      {{"On the ground, hold CHANGE LEFT or RIGHT", "地上で CHANGE LEFT か RIGHT を押し続けて"},
       {"to change robots; each has its own weapons.", "交代しろ。武器はロボットごとに違う。"}},
      {{"{R5}'s laser follows my arm, and its", "{R5} のレーザーは腕の向きについてくる。"},
       {"wide beam reaches far ahead.", "ワイドビームは遠くまで届くわ。"}}}},
    {61,
     {{{"Area 6, {AREA}, the last area.", "エリア6、{AREA}。最後のエリアよ。"},
       {"Its boss is the last one in our way.", "ここのボスが最後の相手。"}},
      {{"This is the last upgrade point.", "これが最後のアップグレードです。"},
       {"Defeat the boss and the run is done.", "ボスを倒せばランは完了です。"}},
      {{"Then we go out with whoever is whole.", "まだ動けるロボットで行こう。"},
       {"Together, to the end.", "最後まで一緒だ。"}}}},
    {81,
     {{{"The EXTRA area: two stages beyond", "EXTRA エリア。6つのエリアの先にある"},
       {"the six areas.", "2つのステージよ。"}},
      {{"Every robot is whole again, and there", "全機修理済みです。アップグレードの"},
       {"are five upgrade points to spend.", "ポイントは5つ使えます。"}},
      {{"{R7}'s EMP wipes the enemies' bullets.", "{R7} の EMP は敵の弾を消す。"},
       {"We'll need it here.", "ここでは頼りになるぞ。"}}}},
    {83,
     {{{"The EXTRA area's boss is down.", "EXTRA エリアのボスを倒したわ。"},
       {"That was the hardest fight yet.", "今までで一番の戦いだった。"}},
      {{"Well flown. If LOAD did not resume this", "見事だ。LOAD で再開していないランなら、"},
       {"run, ULTRA is open on the title.", "タイトルで ULTRA が選べる。"}},
      {{"ULTRA next, then.", "次は ULTRA だな。"},
       {"Thanks for flying with us.", "一緒に飛んでくれてありがとう。"}}}},
};

std::string filled_in(std::string text, int area)
{
    for (;;) {
        size_t open = text.find('{');
        if (open == std::string::npos) return text;
        size_t close = text.find('}', open);
        std::string mark = text.substr(open + 1, close - open - 1);
        std::string name = mark == "AREA" ? area_name(area) : robot_name(std::stoi(mark.substr(1)));
        text.replace(open, close - open + 1, name);
    }
}

}  // namespace

// Three pages: two speakers, then a third joins from off-screen, then the
// first two again with other faces; the background changes on page 2.
std::vector<std::string> story_conversation(int number, bool japanese)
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
    const Conversation* conversation = &conversations[0];
    for (const Conversation& candidate : conversations)
        if (candidate.number == number) conversation = &candidate;
    auto join = [](const std::vector<int>& values) {
        std::string line;
        for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
        return line;
    };
    for (int p = 0; p < 3; ++p) {
        const Page& page = pages[p];
        lines.push_back(std::to_string(page.background) + " " + std::to_string(page.percent.size()));
        lines.push_back(join(page.percent));
        lines.push_back(join(page.portrait));
        lines.push_back(join(page.mirrored));
        lines.push_back(join(page.expression));
        int talking = page.portrait[static_cast<size_t>(page.talking)];
        lines.push_back(std::to_string(page.talking) + " " + speaker_name(talking, japanese));
        for (const Bilingual& line : conversation->pages[p])
            lines.push_back(filled_in(japanese ? line.japanese : line.english, number / 10));
        lines.push_back("#");
    }
    lines.push_back("99 0");
    return lines;
}

// The roll's length is its line count: the ending stage lasts until the
// list has scrolled past, so a kept run to the ending needs twelve lines.
// Blank lines are a space, since an empty line would end the list.
std::vector<std::string> staff_roll_text()
{
    return {"STAFF", " ", "PROGRAM", "THE MARLINGROVE TEAM", " ", "GRAPHICS",
            "SHAPES DRAWN BY THE DATA GENERATOR", " ", "SOUND", "TONES SYNTHESISED BY THE DATA GENERATOR", " ",
            "THANK YOU FOR PLAYING"};
}
