// The program-wide pictures and sounds, and the two standard enemy sets.
#include "core/assets/asset_lists.h"
#include "core/assets/asset_lists_macros.h"

namespace {

// ROBOT expands to three entries for robot n, read from folder nn. It adds a 4-piece body sheet in
// table_robot_body row n, a 2-piece wheel sheet of 16 by 16 in table_robot_wheel row n, and one
// arm picture at table_robot_arm row 0 column n, so all twelve arms share one row. Robots 6 and 8
// have 32 by 24 bodies, 7 and 9 have 64 by 48, and the rest 48 by 32.
#define ROBOT(n, nn, w, h)                                                                \
    CUT("data/jiki/robo" nn "/jiki.bmp", 4, 1, 4, w, h, table_robot_body, n, 0),            \
    CUT("data/jiki/robo" nn "/jiki_wheel.bmp", 2, 2, 1, 16, 16, table_robot_wheel, n, 0),   \
    ONE("data/jiki/robo" nn "/arm_weapon.bmp", table_robot_arm, 0, n)

// FACE cuts an emotion sheet into 16 faces of 40 by 40 for row n of table_pilot_face; six pilots,
// 0-5, are listed.
#define FACE(n, nn) CUT("data/story/emo" nn ".bmp", 16, 4, 4, 40, 40, table_pilot_face, n, 0)
// PARTI places the same 4-piece parti.bmp at column 8 of a shot row. It is used on rows 0, 1, 3,
// 4, 10, 14, 16, 20, 28 and 31, each time after that row's own sheets at the lower columns.
#define PARTI(row) CUT("data/weapon/parti.bmp", 4, 2, 2, 40, 40, SH, row, 8)
// TWELVE fills a shot row from column 0 with a 12-piece sheet of square pieces:
// TWELVE("data/weapon/homing.bmp", 24, 7) becomes CUT(that path, 12, 4, 3, 24, 24, SH, 7, 0).
#define TWELVE(path, size, row) CUT(path, 12, 4, 3, size, size, SH, row, 0)
// BAK does the same for effect rows, but with the two split numbers swapped to 3 and 4 and the
// effect folder put in front: BAK("bak1.bmp", 64, 1) becomes CUT("data/effect/bak1.bmp", 12, 3, 4,
// 64, 64, EF, 1, 0).
#define BAK(path, size, row) CUT("data/effect/" path, 12, 3, 4, size, size, EF, row, 0)

// Short alias for the shot table; being constexpr, it carries table_shot's value.
constexpr PictureTable SH = table_shot;

// The program-wide pictures: robots 0-11, the jet, pilot faces, fonts, shot rows 0-35, glow
// sheets, effect rows 0-21, EV rows 0-10, items and interface frames. Where a row holds several
// sheets, each starts where the one before ends. In shot row 22, drilleff4_2 takes columns 0-1,
// DUMMY entries hold 2 and 3, drill takes 4-7 and drilleff4 starts at 8. Rows 10 and 16 name the
// same two crustergun1 sheets. The names bak_K2 and bak17_h.PNG keep their capitals, which matters
// on case-sensitive file systems.
const PictureLoad common_pictures[] = {
    ROBOT(0, "00", 48, 32), ROBOT(1, "01", 48, 32), ROBOT(2, "02", 48, 32), ROBOT(3, "03", 48, 32),
    ROBOT(4, "04", 48, 32), ROBOT(5, "05", 48, 32), ROBOT(6, "06", 32, 24), ROBOT(7, "07", 64, 48),
    ROBOT(8, "08", 32, 24), ROBOT(9, "09", 64, 48), ROBOT(10, "10", 48, 32), ROBOT(11, "11", 48, 32),
    CUT("data/jiki/jiki_jet.bmp", 18, 6, 3, 16, 48, table_jet, 0, 0),
    FACE(0, "00"), FACE(1, "01"), FACE(2, "02"), FACE(3, "03"), FACE(4, "04"), FACE(5, "05"),
    ONE_SIZED("data/save_select.bmp", 448, 252, table_save_select, 0, 0),
    CUT("data/font.png", 96, 16, 6, 10, 10, table_font, 0, 0),
    CUT("data/font2.png", 96, 16, 6, 10, 10, table_font2, 0, 0),
    CUT("data/font_mini.bmp", 96, 16, 6, 8, 8, table_mini_font, 0, 0),

    CUT("data/weapon/mainShot.bmp", 8, 4, 2, 96, 96, SH, 0, 0), PARTI(0),
    CUT("data/weapon/napalm.bmp", 4, 4, 1, 80, 96, SH, 1, 0), ONE("data/weapon/napalmdan.bmp", SH, 1, 4), PARTI(1),
    CUT("data/weapon/exp02.png", 8, 4, 2, 96, 96, SH, 2, 0),
    CUT("data/weapon/crusterboumb1_maz.bmp", 4, 4, 1, 96, 96, SH, 3, 0),
    ONE("data/weapon/crusterboumb1.bmp", SH, 3, 4), PARTI(3),
    CUT("data/weapon/mainShot04.bmp", 8, 4, 2, 48, 96, SH, 4, 0), PARTI(4),
    CUT("data/weapon/lasermaz.bmp", 4, 2, 2, 64, 32, SH, 5, 0),
    ONE_SIZED("data/weapon/laser.png", 64, 32, SH, 5, 7),
    CUT("data/weapon/laserhit.bmp", 4, 1, 4, 128, 48, SH, 5, 8),
    CUT("data/weapon/widebeam.bmp", 10, 2, 5, 448, 192, SH, 6, 0),
    TWELVE("data/weapon/homing.bmp", 24, 7),
    TWELVE("data/weapon/search1.bmp", 48, 8),
    TWELVE("data/weapon/search2.bmp", 48, 9),
    CUT("data/weapon/crustergun1_maz.bmp", 4, 4, 1, 96, 96, SH, 10, 0),
    CUT("data/weapon/crustergun1.bmp", 4, 4, 1, 96, 96, SH, 10, 4), PARTI(10),
    TWELVE("data/weapon/homing_hyper.bmp", 40, 11),
    CUT("data/weapon/kekkai.bmp", 8, 4, 2, 384, 384, SH, 12, 0),
    TWELVE("data/weapon/fire.png", 24, 13),
    CUT("data/weapon/mainShotOmg.png", 8, 4, 2, 96, 192, SH, 14, 0), PARTI(14),
    ONE("data/weapon/crusterboumb2.bmp", SH, 15, 0),
    CUT("data/weapon/exp02_2.bmp", 8, 4, 2, 96, 96, SH, 15, 1),
    CUT("data/weapon/crustergun1_maz.bmp", 4, 4, 1, 96, 96, SH, 16, 0),
    CUT("data/weapon/crustergun1.bmp", 4, 4, 1, 96, 96, SH, 16, 4), PARTI(16),
    TWELVE("data/weapon/shot17.bmp", 64, 17),
    TWELVE("data/weapon/decoy.bmp", 32, 18),
    TWELVE("data/weapon/empbomb.bmp", 128, 19),
    CUT("data/weapon/mainShot20.bmp", 8, 4, 2, 32, 48, SH, 20, 0), PARTI(20),
    TWELVE("data/weapon/bunshin.bmp", 48, 21),
    CUT("data/weapon/drilleff4_2.bmp", 2, 2, 1, 96, 96, SH, 22, 0), DUMMY(SH, 22, 2), DUMMY(SH, 22, 3),
    CUT("data/weapon/drill.bmp", 4, 2, 2, 64, 48, SH, 22, 4),
    CUT("data/weapon/drilleff4.bmp", 4, 2, 2, 96, 96, SH, 22, 8),
    CUT("data/weapon/drilleff3_2.bmp", 2, 2, 1, 128, 128, SH, 23, 0), DUMMY(SH, 23, 2), DUMMY(SH, 23, 3),
    CUT("data/weapon/drillbom.bmp", 4, 2, 2, 80, 80, SH, 23, 4),
    CUT("data/weapon/drilleff3.bmp", 4, 2, 2, 128, 128, SH, 23, 8),
    TWELVE("data/weapon/triple_missile.bmp", 24, 24),
    TWELVE("data/weapon/triple_missile_hyper.bmp", 40, 25),
    TWELVE("data/weapon/rolling.bmp", 32, 26),
    TWELVE("data/weapon/rolling_bomb.bmp", 64, 27),
    CUT("data/weapon/mainShot28.bmp", 8, 4, 2, 32, 48, SH, 28, 0), PARTI(28),
    DUMMY(SH, 29, 0),
    TWELVE("data/weapon/shot30.bmp", 64, 30),
    CUT("data/weapon/rocket.bmp", 8, 4, 2, 96, 96, SH, 31, 0), PARTI(31),
    CUT("data/weapon/lasereff.bmp", 4, 2, 2, 64, 64, SH, 32, 0),
    CUT("data/weapon/widebeam_eff.bmp", 4, 2, 2, 256, 256, SH, 33, 0),
    CUT("data/weapon/ff.bmp", 4, 2, 2, 192, 192, SH, 34, 0),
    CUT("data/weapon/ff2.bmp", 4, 2, 2, 192, 192, SH, 35, 0),

    CUT("data/weapon/enemyfire.bmp", 8, 4, 2, 96, 192, table_glow, 0, 0),
    CUT("data/weapon/drilleff1.bmp", 4, 2, 2, 96, 96, table_shot_glow, 0, 0),
    CUT("data/weapon/drilleff2.bmp", 4, 2, 2, 64, 64, table_shot_glow, 0, 4),

    BAK("bak0.bmp", 100, 0), BAK("bak1.bmp", 64, 1), BAK("bak2.bmp", 40, 2), BAK("bak3.bmp", 24, 3),
    CUT("data/effect/STAN_BOSS_DEATH.png", 8, 4, 2, 320, 320, EF, 4, 0),
    CUT("data/effect/bak5.bmp", 8, 4, 2, 24, 24, EF, 5, 0),
    CUT("data/effect/bak6.bmp", 8, 4, 2, 16, 16, EF, 6, 0),
    CUT("data/effect/bak7.bmp", 8, 4, 2, 16, 16, EF, 7, 0),
    BAK("homing_k.bmp", 32, 8),
    CUT("data/effect/hibana.bmp", 8, 2, 4, 128, 64, EF, 9, 0),
    BAK("bak0_stan2.bmp", 100, 10), BAK("bak1_stan2.bmp", 64, 11), BAK("bak2_stan2.bmp", 40, 12),
    CUT("data/effect/hibana_parti.bmp", 4, 2, 2, 8, 8, EF, 13, 0),
    CUT("data/effect/hiteff_b.bmp", 6, 3, 2, 32, 32, EF, 14, 0),
    CUT("data/effect/hiteff_a.bmp", 6, 3, 2, 32, 32, EF, 14, 6),
    BAK("bak3_stan2.bmp", 24, 15),
    BAK("bak16.bmp", 32, 16),
    CUT("data/effect/bak17_0.png", 3, 3, 1, 80, 40, EF, 17, 0),
    CUT("data/effect/bak17.png", 3, 3, 1, 128, 40, EF, 17, 3),
    CUT("data/effect/bak17_h.PNG", 6, 3, 2, 40, 40, EF, 17, 6),
    BAK("bak_k1.bmp", 32, 18), BAK("bak_K2.bmp", 24, 19), BAK("bak_k3.bmp", 16, 20),
    CUT("data/effect/emp_eff.bmp", 3, 3, 1, 64, 224, EF, 21, 0),
    CUT("data/effect/hibana_stan2.bmp", 8, 2, 4, 128, 64, EF, 21, 4),

    ONE_SIZED("data/info/start.png", 256, 64, EV, 0, 0), DUMMY(EV, 0, 4), DUMMY(EV, 0, 5),
    ONE_SIZED("data/info/victory.png", 256, 64, EV, 1, 0),
    CUT("data/info/warning.bmp", 8, 1, 8, 336, 64, EV, 2, 0),
    CUT("data/info/target.png", 8, 2, 4, 256, 64, EV, 3, 0),
    // the stage centres the message window and the game-over screen puts it
    // at x 40: 368 wide, it stands at x 40-408 on both
    ONE_SIZED("data/demo/msgwnd.png", 368, 64, EV, 4, 0),
    DUMMY(EV, 5, 0), DUMMY(EV, 6, 0),
    CUT("data/info/respawn.png", 12, 4, 3, 48, 48, EV, 7, 0),
    CUT("data/info/cursor_boss.png", 4, 2, 2, 32, 32, EV, 8, 0), DUMMY(EV, 8, 4),
    CUT("data/info/cursor_decoy.png", 4, 2, 2, 32, 32, EV, 8, 5), DUMMY(EV, 8, 9),
    CUT("data/info/alert.png", 12, 3, 4, 48, 48, EV, 9, 0),
    CUT("data/info/go.bmp", 4, 2, 2, 64, 48, EV, 10, 0),
    CUT("data/info/go_cursor.bmp", 4, 4, 1, 16, 32, EV, 10, 4),

    ONE("data/item/ammo.bmp", table_item, 0, 0), ONE("data/item/life.bmp", table_item, 0, 1),
    DUMMY(table_item, 0, 2), DUMMY(table_item, 0, 3), DUMMY(table_item, 0, 4),
    ONE("data/item/ff.bmp", table_item, 0, 5), DUMMY(table_item, 0, 6),
    ONE("data/item/cp.bmp", table_item, 0, 7), ONE("data/item/cp2.bmp", table_item, 0, 8),
    CUT("data/item/changeeff.png", 4, 2, 2, 96, 96, table_carrier_overlay, 0, 0),
    CUT("data/jiki/changeArrow.png", 4, 2, 2, 96, 96, table_change_indicator, 0, 0),
    CUT("data/jiki/changeCursor.bmp", 4, 2, 2, 20, 20, table_change_indicator, 0, 4),
    CUT("data/jiki/changeCursor2.bmp", 4, 1, 4, 32, 16, table_change_indicator, 0, 8),
    ONE("data/jiki/changeCursor3.bmp", table_change_indicator, 0, 12),
    ONE("data/jiki/changeCursor4.bmp", table_change_indicator, 0, 13),
    ONE_SIZED("data/waku.bmp", 448, 28, table_status_frame, 0, 0),
    CUT("data/waku_mmr01.bmp", 2, 2, 1, 7, 7, table_status_frame, 0, 1),
    CUT("data/waku_mmr02.bmp", 3, 1, 3, 57, 20, table_status_frame, 0, 3),
    CUT("data/waku_ch_icon.bmp", 12, 3, 4, 20, 20, table_party_icon, 0, 0),
    ONE_SIZED("data/caution.png", 64, 16, table_caution, 0, 0),
    CUT("data/bossgeji_frame.bmp", 3, 1, 3, 125, 17, table_boss_gauge_frame, 0, 0),
};

// SE adds the sound folder and keeps the extension it is given. The common list fills slots 0-46,
// 49-52, 65 and 66, leaving 47, 48 and 67 unnamed. Slots 53-64 come from the standard sets and
// slots 68-70 from boss_sound_list.
#define SE(file, slot) {"data/se/" file, slot}
// JIKI adds both the robot sound folder and ".wav": JIKI("jump0", 3) gives
// {"data/se/jiki/jump0.wav", 3}.
#define JIKI(file, slot) {"data/se/jiki/" file ".wav", slot}

// Slots 6-44 name no folder of their own; they sit with the jump sounds.
const SoundLoad common_sounds[] = {
    SE("menu/cursor.wav", 0), SE("menu/ok.wav", 1), SE("menu/cancel.wav", 2),
    JIKI("jump0", 3), JIKI("jump1", 4), JIKI("jump2", 5),
    JIKI("vernia0", 6), JIKI("vernia1", 7), JIKI("vernia2", 8),
    JIKI("landing", 9), JIKI("charge", 10), JIKI("change", 11), JIKI("repair", 12),
    JIKI("god", 13), JIKI("ammo", 14), JIKI("damage", 15), JIKI("death", 16),
    JIKI("m_shot_1L", 17), JIKI("m_shot_1R", 18), JIKI("m_shot_2L", 19), JIKI("m_shot_2R", 20),
    JIKI("m_shot_3L", 21), JIKI("m_shot_3R", 22), JIKI("m_shot_4L", 23), JIKI("m_shot_4R", 24),
    JIKI("m_shot_5L", 25), JIKI("m_shot_5R", 26), JIKI("m_shot_5R2", 27), JIKI("m_shot_6L", 28),
    JIKI("m_shot_6R", 29),
    JIKI("o_shot_1L", 30), JIKI("o_shot_1L2", 31), JIKI("o_shot_1R", 32), JIKI("o_shot_2L", 33),
    JIKI("o_shot_2L2", 34), JIKI("o_shot_2R", 35), JIKI("o_shot_3L", 36), JIKI("o_shot_3R", 37),
    JIKI("o_shot_4L", 38), JIKI("o_shot_4R", 39), JIKI("o_shot_4R2", 40), JIKI("o_shot_5L", 41),
    JIKI("o_shot_5R", 42), JIKI("o_shot_6L", 43), JIKI("o_shot_6R", 44),
    SE("gre_launch.wav", 45), SE("gre_baku.wav", 46),
    SE("quake.wav", 49),
    SE("kabehoukai0.wav", 50), SE("kabehoukai1.wav", 51), SE("kabehoukai2.wav", 52),
    SE("boss_jump.wav", 65), SE("boss_vernia.wav", 66),
};

// STAN expands to twelve entries for slots 53-64, all from one folder: hit, three enemy deaths,
// boss death, three enemy shots, missile, charge and two beams.
#define STAN(dir)                                                                              \
    {"data/se/" dir "/hit.wav", 53}, {"data/se/" dir "/enemy_death0.wav", 54},                 \
    {"data/se/" dir "/enemy_death1.wav", 55}, {"data/se/" dir "/enemy_death2.wav", 56},        \
    {"data/se/" dir "/boss_death.wav", 57}, {"data/se/" dir "/enemy_shot0.wav", 58},           \
    {"data/se/" dir "/enemy_shot1.wav", 59}, {"data/se/" dir "/enemy_shot2.wav", 60},          \
    {"data/se/" dir "/missile.wav", 61}, {"data/se/" dir "/enemy_charge.wav", 62},             \
    {"data/se/" dir "/enemy_beam0.wav", 63}, {"data/se/" dir "/enemy_beam1.wav", 64}

// Both sets name the same slots, so slot 54 is stan01/enemy_death0.wav in set 1 and
// stan02/enemy_death0.wav in set 2.
const SoundLoad set1_sounds[] = {STAN("stan01")};
const SoundLoad set2_sounds[] = {STAN("stan02")};

// S1 and S2 are the enemy folders of the two standard sets, and B1 and B2 their bullet folders.
// Set 2 still reaches into S1 and B1 for the sheets it shares with set 1.
#define S1 "data/enemy/standard1/"
#define S2 "data/enemy/standard2/"
#define B1 "data/bullet/standard1/"
#define B2 "data/bullet/standard2/"

// Set 1's pictures: enemies in EN rows 0-19 (rows 14 and 15 only DUMMY), flying sheets in FL rows
// 0-3, parts in PA rows 0-19, bullets in BU rows 0-16, and two beam pictures at table_beam row 0,
// columns 0 and 9. EN row 6 takes three 2-piece sheets, at columns 0, 2 and 4. b11 opens BU rows
// 4, 6 and 11, and b12 opens rows 5, 7, 8 and 12. In rows 4-8 a separate 4-piece sheet follows
// from column 4.
const PictureLoad set1_pictures[] = {
    CUT(S1 "teki00.bmp", 3, 1, 3, 32, 24, EN, 0, 0),
    CUT(S1 "teki01.bmp", 2, 2, 1, 32, 40, EN, 1, 0),
    CUT(S1 "teki02.bmp", 2, 2, 1, 48, 60, EN, 2, 0),
    CUT(S1 "teki03.bmp", 2, 2, 1, 48, 60, EN, 3, 0),
    CUT(S1 "teki04.bmp", 3, 1, 3, 48, 32, EN, 4, 0),
    CUT(S1 "teki05.bmp", 3, 1, 3, 64, 48, EN, 5, 0),
    CUT(S1 "teki06_00.bmp", 2, 2, 1, 32, 32, EN, 6, 0),
    CUT(S1 "teki06_01.bmp", 2, 2, 1, 40, 40, EN, 6, 2),
    CUT(S1 "teki06_02.bmp", 2, 2, 1, 48, 48, EN, 6, 4),
    CUT(S1 "teki07.bmp", 2, 2, 1, 32, 32, EN, 7, 0),
    CUT(S1 "teki08.bmp", 2, 2, 1, 32, 32, EN, 8, 0),
    CUT(S1 "teki09.bmp", 2, 1, 2, 64, 32, EN, 9, 0),
    CUT(S1 "teki10.bmp", 2, 1, 2, 80, 48, EN, 10, 0),
    CUT(S1 "teki11.bmp", 3, 3, 1, 80, 80, EN, 11, 0),
    CUT(S1 "teki12.bmp", 8, 4, 2, 48, 48, EN, 12, 0),
    CUT(S1 "teki12_zako.bmp", 8, 4, 2, 32, 32, EN, 12, 8),
    CUT(S1 "teki13.bmp", 2, 2, 1, 64, 64, EN, 13, 0),
    DUMMY(EN, 14, 0), DUMMY(EN, 15, 0),
    CUT(S1 "teki16.bmp", 2, 2, 1, 64, 64, EN, 16, 0),
    CUT(S1 "teki17.bmp", 2, 2, 1, 128, 128, EN, 17, 0),
    CUT(S1 "teki18.bmp", 2, 2, 1, 128, 128, EN, 18, 0),
    CUT(S1 "teki19.bmp", 8, 2, 4, 48, 32, EN, 19, 0),

    CUT(S1 "fly00.bmp", 8, 4, 2, 16, 16, FL, 0, 0),
    CUT(S1 "fly01.bmp", 8, 4, 2, 32, 32, FL, 1, 0),
    ONE(S1 "fly02.bmp", FL, 2, 0),
    ONE(S1 "fly03.bmp", FL, 3, 0),

    // Pictures placed at a column without a cut of their own take the cut
    // of the sheet before them in the row.
    CUT(S1 "teki00_p00.bmp", 2, 2, 1, 16, 16, PA, 0, 0),
    CUT(S1 "teki00_p01.bmp", 2, 2, 1, 16, 16, PA, 0, 2),
    DUMMY(PA, 0, 4), DUMMY(PA, 0, 5),
    CUT(S1 "teki01_p00.bmp", 4, 2, 2, 32, 32, PA, 1, 0),
    CUT(S1 "teki01_p01.bmp", 4, 2, 2, 32, 32, PA, 1, 4),
    CUT(S1 "teki02_p00.bmp", 4, 2, 2, 48, 48, PA, 2, 0),
    CUT(S1 "teki02_p01.bmp", 4, 2, 2, 48, 48, PA, 2, 4),
    CUT(S1 "teki03_p00.bmp", 4, 2, 2, 48, 48, PA, 3, 0),
    CUT(S1 "teki03_p01.bmp", 4, 2, 2, 48, 48, PA, 3, 4),
    CUT(S1 "teki04_p00.bmp", 2, 2, 1, 16, 16, PA, 4, 0),
    CUT(S1 "teki04_p01.bmp", 2, 1, 2, 48, 16, PA, 4, 2),
    DUMMY(PA, 4, 4), DUMMY(PA, 4, 5),
    CUT(S1 "teki05_p00.bmp", 2, 2, 1, 16, 16, PA, 5, 0),
    CUT(S1 "teki05_p01.bmp", 2, 1, 2, 48, 24, PA, 5, 2),
    DUMMY(PA, 5, 4), DUMMY(PA, 5, 5),
    ONE(S1 "teki06_00_p00.bmp", PA, 6, 0),
    ONE(S1 "teki06_01_p00.bmp", PA, 6, 1),
    ONE(S1 "teki06_02_p00.bmp", PA, 6, 2),
    ONE(S1 "teki07_p00.bmp", PA, 7, 0),
    CUT(S1 "mine.png", 4, 2, 2, 64, 64, PA, 8, 0),
    CUT(S1 "teki09_p00.bmp", 4, 1, 4, 64, 32, PA, 9, 0),
    CUT(S1 "teki09_p01.bmp", 4, 1, 4, 64, 32, PA, 9, 4),
    CUT(S1 "teki10_p00.bmp", 4, 1, 4, 64, 32, PA, 10, 0),
    CUT(S1 "teki10_p01.bmp", 4, 1, 4, 64, 32, PA, 10, 4),
    CUT(S1 "teki11_p00.bmp", 4, 2, 2, 64, 64, PA, 11, 0),
    ONE(S1 "teki11_p01.bmp", PA, 11, 4),
    ONE(S1 "teki11_p02.bmp", PA, 11, 5),
    ONE(S1 "teki11_p03.bmp", PA, 11, 6),
    DUMMY(PA, 12, 0),
    ONE("data/enemy/week01.bmp", PA, 12, 8),
    ONE("data/enemy/week02.bmp", PA, 12, 9),
    ONE(S1 "teki13_p00.bmp", PA, 13, 0),
    CUT(S1 "jet.bmp", 6, 2, 3, 128, 64, PA, 14, 0),
    CUT(S1 "jet2.bmp", 8, 2, 4, 128, 64, PA, 14, 6),
    DUMMY(PA, 15, 4),
    CUT("data/enemy/mine.png", 4, 2, 2, 64, 64, PA, 15, 12),
    ONE(S1 "teki16_p00.bmp", PA, 16, 0),
    CUT(S1 "teki17_p00.bmp", 8, 4, 2, 64, 64, PA, 17, 0),
    ONE(S1 "teki18_p00.bmp", PA, 18, 0),
    ONE(S1 "fly02.bmp", PA, 19, 0),

    CUT(B1 "b0.png", 12, 4, 3, 16, 16, BU, 0, 0),
    CUT(B1 "b1.png", 12, 4, 3, 16, 16, BU, 1, 0),
    CUT(B1 "exp02.png", 8, 4, 2, 96, 96, BU, 2, 0),
    CUT(B1 "b3.png", 12, 4, 3, 32, 32, BU, 3, 0),
    // a 12-piece sheet whose columns 4-7 are replaced by a 4-piece picture
    CUT(B1 "b11.png", 12, 4, 3, 96, 64, BU, 4, 0),
    CUT(B1 "b4.bmp", 4, 2, 2, 64, 64, BU, 4, 4),
    CUT(B1 "b12.png", 12, 4, 3, 128, 96, BU, 5, 0),
    CUT(B1 "b5.bmp", 4, 2, 2, 96, 96, BU, 5, 4),
    CUT(B1 "b11.png", 12, 4, 3, 96, 64, BU, 6, 0),
    CUT(B1 "b6.bmp", 4, 2, 2, 16, 16, BU, 6, 4),
    CUT(B1 "b12.png", 12, 4, 3, 128, 96, BU, 7, 0),
    CUT(B1 "b7.bmp", 4, 2, 2, 32, 32, BU, 7, 4),
    CUT(B1 "b12.png", 12, 4, 3, 128, 96, BU, 8, 0),
    CUT(B1 "b8.bmp", 4, 2, 2, 16, 16, BU, 8, 4),
    CUT(B1 "laser01maz.bmp", 4, 2, 2, 128, 64, BU, 9, 0),
    CUT(B1 "laser01hit.bmp", 4, 1, 4, 256, 96, BU, 9, 8),
    CUT(B1 "b10.png", 12, 4, 3, 64, 64, BU, 10, 0),
    CUT(B1 "b11.png", 12, 4, 3, 96, 64, BU, 11, 0),
    CUT(B1 "b12.png", 12, 4, 3, 128, 96, BU, 12, 0),
    CUT(B1 "b13.png", 12, 4, 3, 96, 96, BU, 13, 0),
    DUMMY(BU, 14, 0), DUMMY(BU, 15, 0),
    CUT(B1 "laser01.bmp", 4, 2, 2, 128, 96, BU, 16, 0),
    CUT(B1 "laser01perti.bmp", 4, 2, 2, 128, 96, BU, 16, 4),
    CUT(B1 "laser01tame.bmp", 4, 2, 2, 128, 64, BU, 16, 8),

    ONE_SIZED(B1 "laser1.png", 64, 32, table_beam, 0, 0),
    ONE_SIZED(B1 "laser2.png", 64, 32, table_beam, 0, 9),
};

// Set 2's pictures, over the same rows as set 1. EN rows 3, 4 and 11, the four fly sheets, exp02,
// laser2, week01, week02 and mine.png are the same files as in set 1, placed at the same
// positions. PA rows 7, 13, 16 and 17 are held only by DUMMY entries. In BU row 3, DUMMY entries
// hold columns 0-3 and b3 starts at column 4.
const PictureLoad set2_pictures[] = {
    CUT(S2 "teki00.bmp", 2, 2, 1, 32, 32, EN, 0, 0),
    CUT(S2 "teki01.bmp", 2, 2, 1, 48, 48, EN, 1, 0),
    CUT(S2 "teki02.bmp", 2, 2, 1, 48, 48, EN, 2, 0),
    CUT(S1 "teki03.bmp", 2, 2, 1, 48, 60, EN, 3, 0),
    CUT(S1 "teki04.bmp", 3, 1, 3, 48, 32, EN, 4, 0),
    CUT(S2 "teki05.bmp", 8, 4, 2, 32, 24, EN, 5, 0),
    CUT(S2 "teki06.bmp", 8, 4, 2, 64, 48, EN, 6, 0),
    CUT(S2 "teki07.bmp", 8, 4, 2, 24, 24, EN, 7, 0),
    CUT(S2 "teki08.bmp", 2, 2, 1, 48, 48, EN, 8, 0),
    CUT(S2 "teki09.bmp", 8, 4, 2, 32, 32, EN, 9, 0),
    CUT(S2 "teki10.bmp", 8, 4, 2, 64, 64, EN, 10, 0),
    CUT(S2 "teki10_turn.bmp", 8, 4, 2, 64, 64, EN, 10, 8),
    CUT(S1 "teki11.bmp", 3, 3, 1, 80, 80, EN, 11, 0),
    CUT(S2 "teki12.bmp", 8, 4, 2, 48, 48, EN, 12, 0),
    CUT(S2 "teki12_zako.bmp", 8, 4, 2, 24, 24, EN, 12, 8),
    CUT(S2 "teki13.bmp", 8, 4, 2, 48, 48, EN, 13, 0),
    DUMMY(EN, 14, 0), DUMMY(EN, 15, 0),
    CUT(S2 "teki16.bmp", 8, 4, 2, 48, 48, EN, 16, 0),
    CUT(S2 "teki17.bmp", 8, 4, 2, 48, 48, EN, 17, 0),
    CUT(S2 "teki18.bmp", 8, 4, 2, 64, 64, EN, 18, 0),
    CUT(S2 "teki19.bmp", 8, 4, 2, 64, 64, EN, 19, 0),

    CUT(S1 "fly00.bmp", 8, 4, 2, 16, 16, FL, 0, 0),
    CUT(S1 "fly01.bmp", 8, 4, 2, 32, 32, FL, 1, 0),
    ONE(S1 "fly02.bmp", FL, 2, 0),
    ONE(S1 "fly03.bmp", FL, 3, 0),

    CUT(S2 "teki00_p00.bmp", 4, 2, 2, 32, 32, PA, 0, 0),
    CUT(S2 "teki00_p01.bmp", 8, 4, 2, 32, 32, PA, 0, 4),
    CUT(S2 "teki01_p00.bmp", 4, 2, 2, 48, 48, PA, 1, 0),
    CUT(S2 "teki01_p01.bmp", 8, 4, 2, 48, 48, PA, 1, 4),
    CUT(S2 "teki02_p00.bmp", 4, 2, 2, 48, 48, PA, 2, 0),
    CUT(S2 "teki02_p01.bmp", 8, 4, 2, 48, 48, PA, 2, 4),
    CUT(S2 "teki05_p00.bmp", 8, 4, 2, 32, 32, PA, 5, 0),
    CUT(S2 "teki06_p00.bmp", 8, 4, 2, 64, 64, PA, 6, 0),
    DUMMY(PA, 7, 0),
    ONE(S2 "teki08_p00.bmp", PA, 8, 0),
    CUT(S2 "teki09_p00.bmp", 8, 4, 2, 64, 64, PA, 9, 0),
    ONE(S2 "teki10_p00.bmp", PA, 10, 0),
    CUT(S2 "teki10_p01.bmp", 3, 1, 3, 32, 32, PA, 10, 1),
    DUMMY(PA, 12, 0),
    ONE("data/enemy/week01.bmp", PA, 12, 8),
    ONE("data/enemy/week02.bmp", PA, 12, 9),
    DUMMY(PA, 13, 0), DUMMY(PA, 16, 0), DUMMY(PA, 17, 0),
    DUMMY(PA, 15, 4),
    CUT("data/enemy/mine.png", 4, 2, 2, 64, 64, PA, 15, 12),
    CUT(S2 "teki18_p00.bmp", 8, 4, 2, 32, 32, PA, 18, 0),
    ONE(S2 "teki19_p00.bmp", PA, 19, 0),

    CUT(B2 "b0.bmp", 12, 4, 3, 16, 16, BU, 0, 0),
    CUT(B2 "b1.bmp", 12, 4, 3, 16, 16, BU, 1, 0),
    CUT(B1 "exp02.png", 8, 4, 2, 96, 96, BU, 2, 0),
    DUMMY(BU, 3, 0), DUMMY(BU, 3, 1), DUMMY(BU, 3, 2), DUMMY(BU, 3, 3),
    CUT(B2 "b3.bmp", 8, 4, 2, 24, 24, BU, 3, 4),
    CUT(B2 "b4.bmp", 12, 4, 3, 12, 12, BU, 4, 0),
    CUT(B2 "b5.bmp", 12, 4, 3, 16, 16, BU, 5, 0),
    CUT(B2 "b6.bmp", 12, 4, 3, 16, 16, BU, 6, 0),
    CUT(B2 "b7.bmp", 12, 4, 3, 16, 16, BU, 7, 0),
    CUT(B2 "b8.bmp", 12, 4, 3, 48, 48, BU, 8, 0),
    CUT(B2 "laser01maz.png", 4, 2, 2, 96, 96, BU, 9, 0),
    CUT(B2 "laser01hit.png", 4, 1, 4, 256, 96, BU, 9, 8),
    CUT(B2 "b10.bmp", 12, 4, 3, 24, 24, BU, 10, 0),
    CUT(B2 "b11.bmp", 12, 4, 3, 24, 24, BU, 11, 0),
    CUT(B2 "b12.bmp", 12, 4, 3, 32, 32, BU, 12, 0),
    CUT(B2 "b13.bmp", 12, 4, 3, 32, 32, BU, 13, 0),
    DUMMY(BU, 14, 0), DUMMY(BU, 15, 0),
    CUT(B2 "laser01.png", 4, 2, 2, 96, 96, BU, 16, 0),
    CUT(B2 "laser01perti.png", 4, 2, 2, 96, 96, BU, 16, 4),
    CUT(B2 "laser01tame.png", 4, 2, 2, 64, 64, BU, 16, 8),

    ONE_SIZED(B2 "laser1.png", 64, 32, table_beam, 0, 0),
    ONE_SIZED(B1 "laser2.png", 64, 32, table_beam, 0, 9),
};

}   // namespace

// Set from PLACEHOLDER_PATH, a macro from the included headers.
const char* const placeholder_picture = PLACEHOLDER_PATH;

// Both lists are built with count_of over their own arrays, so their counts follow the entries.
const PictureList common_picture_list = {common_pictures, count_of(common_pictures)};
// Covers only the program-wide slots; the standard-set and boss-stage sounds come from
// standard_set_sound_list and boss_sound_list.
const SoundList common_sound_list = {common_sounds, count_of(common_sounds)};

// Returns the pictures of set 1 or set 2. Any other number, 0 included, gives {nullptr, 0}, an
// empty list rather than an error.
PictureList standard_set_picture_list(int set)
{
    if (set == 1)
        return {set1_pictures, count_of(set1_pictures)};
    if (set == 2)
        return {set2_pictures, count_of(set2_pictures)};
    return {nullptr, 0};
}

// Makes the same choice for sounds; the two sets differ only in folder, stan01 or stan02, and fill
// the same slots.
SoundList standard_set_sound_list(int set)
{
    if (set == 1)
        return {set1_sounds, count_of(set1_sounds)};
    if (set == 2)
        return {set2_sounds, count_of(set2_sounds)};
    return {nullptr, 0};
}
