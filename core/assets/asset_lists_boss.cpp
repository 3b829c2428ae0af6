// The boss scope: the mid-boss or boss of a stage, the area banner of an
// area's first stage, the boss-stage sounds, and area 7's story pictures.
#include <cstdio>

#include "core/assets/asset_lists.h"
#include "core/assets/asset_lists_macros.h"

namespace {

// E, B and X are path prefixes; writing one before a literal, as in E "area01/boss/", joins the
// two by adjacent string literal concatenation into one literal at compile time, so every path
// below is a constant.
#define E "data/enemy/"
// Sheets named through B go to rows 22-24 of the BU table in each boss list here, above rows 0-16,
// which the standard sets fill.
#define B "data/bullet/"
// Sheets named through X go to EF rows 37 and 38 in boss5 and boss8, past the EF rows 0-21 that
// the common list fills; boss6 puts one of them, warp.png, into a PA row instead.
#define X "data/effect/"

// Added only for the first stage of an area, ahead of that stage's boss-scope list; the planets
// picture takes EV row 12 column 0 and the 4-piece cursor sheet starts at column 1.
const PictureLoad planets[] = {
    ONE_SIZED("data/planets.bmp", 448, 224, EV, 12, 0),
    CUT("data/planets_cursor.bmp", 4, 2, 2, 32, 32, EV, 12, 1),
};

// C1-C6 and CX name mid-boss folders, K1-K6 and KX boss folders; each serves only as the prefix of
// the list that follows it.
#define C1 E "area01/chuboss/"
// Mid-boss of area 1. In every CUT the piece count equals the product of the next two numbers (4 =
// 2 × 2), and the pieces take that many columns. The 4-piece p00 starts at PA row 31 column 0, so
// p01 comes at column 4, the 4-piece p02 at column 5 and p03 at column 9. A DUMMY holds a table
// position without naming a file.
const PictureLoad mid1[] = {
    ONE_SIZED(C1 "chuboss01.bmp", 80, 80, EN, 31, 0),
    CUT(C1 "chuboss01_furimuki.bmp", 9, 3, 3, 80, 80, EN, 31, 1),
    CUT(C1 "chuboss01_p00.bmp", 4, 2, 2, 64, 64, PA, 31, 0),
    ONE(C1 "chuboss01_p01.bmp", PA, 31, 4),
    CUT(C1 "chuboss01_p02.bmp", 4, 2, 2, 64, 64, PA, 31, 5),
    ONE(C1 "chuboss01_p03.bmp", PA, 31, 9),
    DUMMY(PA, 31, 10),
    ONE(C1 "chuboss01_p04.bmp", PA, 32, 0),
    ONE(C1 "chuboss01_p05.bmp", PA, 32, 1),
    ONE(C1 "chuboss01_p06.bmp", PA, 32, 2),
};

#define K1 E "area01/boss/"
// Boss of area 1, used on stage 4. EN row 31 is held by a DUMMY while the body sheet goes to row
// 32. The small p04 sheet takes PA row 31, and the other parts fill row 32 from column 0 to 9,
// with DUMMY entries at 10, 11 and 14 before p05 at 15.
const PictureLoad boss1[] = {
    DUMMY(EN, 31, 0),
    CUT(K1 "boss01.bmp", 4, 4, 1, 128, 384, EN, 32, 0),
    CUT(K1 "boss01_p04.bmp", 8, 4, 2, 16, 16, PA, 31, 0),
    CUT(K1 "boss01_p00.bmp", 4, 2, 2, 64, 256, PA, 32, 0),
    CUT(K1 "boss01_p01.bmp", 4, 1, 4, 256, 64, PA, 32, 4),
    ONE(K1 "boss01_p02.bmp", PA, 32, 8),
    ONE(K1 "boss01_p03.bmp", PA, 32, 9),
    DUMMY(PA, 32, 10), DUMMY(PA, 32, 11), DUMMY(PA, 32, 14),
    ONE(K1 "boss01_p05.bmp", PA, 32, 15),
};

#define C2 E "area02/chuboss/"
// Mid-boss of area 2; unlike mid1 it also brings a bullet sheet from the stage02_01 folder into BU
// row 22.
const PictureLoad mid2[] = {
    ONE_SIZED(C2 "chuboss01.bmp", 96, 96, EN, 31, 0),
    CUT(C2 "chuboss01_furimuki.bmp", 9, 3, 3, 96, 96, EN, 31, 1),
    CUT(C2 "chuboss01_p00.bmp", 4, 2, 2, 64, 64, PA, 31, 0),
    ONE(C2 "chuboss01_p01.bmp", PA, 31, 4),
    CUT(C2 "chuboss01_p02.bmp", 4, 2, 2, 80, 64, PA, 31, 5),
    ONE(C2 "chuboss01_p03.bmp", PA, 31, 9),
    DUMMY(PA, 31, 10),
    CUT(C2 "chuboss01_p04.bmp", 8, 4, 2, 48, 96, PA, 32, 0),
    CUT(C2 "chuboss01_p05.bmp", 2, 1, 2, 64, 32, PA, 32, 8),
    ONE(C2 "chuboss01_p06.bmp", PA, 32, 10),
    DUMMY(PA, 32, 11),
    CUT(B "area02/stage02_01/b22.bmp", 12, 4, 3, 24, 24, BU, 22, 0),
};

#define K2 E "area02/boss/"
// Boss of area 2 with two bodies. Each body is one picture plus a 2-piece turn sheet in EN row 31:
// columns 0-2 for boss03_01 and 3-5 for boss03_02. Parts of the first body go to PA rows 31-32 and
// parts of the second to rows 33-34, and a fly sheet fills FL row 7.
const PictureLoad boss2[] = {
    ONE_SIZED(K2 "boss03_01.bmp", 128, 128, EN, 31, 0),
    CUT(K2 "boss03_01_furimuki.bmp", 2, 2, 1, 128, 128, EN, 31, 1),
    ONE_SIZED(K2 "boss03_02.bmp", 128, 128, EN, 31, 3),
    CUT(K2 "boss03_02_furimuki.bmp", 2, 2, 1, 128, 128, EN, 31, 4),
    DUMMY(EN, 32, 0),
    CUT(K2 "boss03_01_p00.bmp", 4, 2, 2, 64, 64, PA, 31, 0),
    ONE(K2 "boss03_01_p01.bmp", PA, 31, 4),
    DUMMY(PA, 31, 5), DUMMY(PA, 31, 6), DUMMY(PA, 31, 7), DUMMY(PA, 31, 8),
    ONE(K2 "boss03_01_p02.bmp", PA, 31, 9),
    DUMMY(PA, 31, 10),
    CUT(K2 "boss03_01_p03.bmp", 8, 4, 2, 64, 128, PA, 32, 0),
    CUT(K2 "boss03_01_p04.bmp", 8, 4, 2, 64, 64, PA, 32, 8),
    CUT(K2 "boss03_02_p00.bmp", 4, 2, 2, 64, 64, PA, 33, 0),
    DUMMY(PA, 33, 4),
    CUT(K2 "boss03_02_p01.bmp", 4, 2, 2, 128, 128, PA, 33, 5),
    ONE(K2 "boss03_02_p02.bmp", PA, 33, 9),
    DUMMY(PA, 33, 10),
    CUT(K2 "boss03_02_p03.bmp", 3, 1, 3, 64, 64, PA, 34, 0),
    CUT(K2 "boss03_02_p04.bmp", 8, 4, 2, 64, 64, PA, 34, 8),
    CUT(K2 "fly07.bmp", 16, 4, 4, 32, 32, FL, 7, 0),
};

#define C3 E "area03/chuboss/"
// Mid-boss of area 3; its files use "_turn" and "_partNN" where the other areas use "_furimuki"
// and "_pNN". Its parts run to PA row 35, and part03 sits at row 34 column 8, just after part06's
// 8 pieces.
const PictureLoad mid3[] = {
    ONE_SIZED(C3 "chuboss01.bmp", 160, 128, EN, 31, 0),
    CUT(C3 "chuboss01_turn.bmp", 9, 3, 3, 160, 128, EN, 31, 1),
    CUT(C3 "chuboss01_part00.bmp", 8, 2, 4, 128, 64, PA, 31, 0),
    CUT(C3 "chuboss01_part01.bmp", 8, 2, 4, 128, 64, PA, 31, 8),
    CUT(C3 "chuboss01_part02.bmp", 8, 2, 4, 128, 64, PA, 32, 0),
    CUT(C3 "chuboss01_part04.bmp", 8, 4, 2, 64, 64, PA, 33, 0),
    CUT(C3 "chuboss01_part05.bmp", 8, 4, 2, 64, 64, PA, 33, 8),
    CUT(C3 "chuboss01_part06.bmp", 8, 4, 2, 64, 64, PA, 34, 0),
    ONE(C3 "chuboss01_part03.bmp", PA, 34, 8),
    DUMMY(PA, 34, 9),
    CUT(C3 "chuboss01_part07.bmp", 8, 4, 2, 96, 96, PA, 35, 0),
};

#define K3 E "area03/boss/"
// Boss of area 3. The body sheets are in EN rows 32 and 34, with teki33 between them in row 33.
// boss02_p00 and boss02_p02 are each named twice, once for PA row 31 or 32 and once for row 33, so
// one file fills two table positions. Two PNG bullet sheets go to BU rows 22 and 23.
const PictureLoad boss3[] = {
    DUMMY(EN, 31, 0),
    CUT(K3 "boss02.bmp", 8, 2, 4, 256, 128, EN, 32, 0),
    CUT(K3 "teki33.bmp", 8, 4, 2, 32, 32, EN, 33, 0),
    CUT(K3 "boss02_2.bmp", 8, 4, 2, 128, 128, EN, 34, 0),
    CUT(K3 "boss02_p00.bmp", 2, 2, 1, 64, 64, PA, 31, 0),
    CUT(K3 "boss02_p01.bmp", 8, 4, 2, 96, 96, PA, 31, 2),
    ONE(K3 "boss02_p02.bmp", PA, 32, 0),
    CUT(K3 "boss02_p03.bmp", 2, 2, 1, 224, 128, PA, 32, 1),
    ONE(K3 "boss02_p04.bmp", PA, 32, 3),
    DUMMY(PA, 32, 4), DUMMY(PA, 32, 5),
    CUT(K3 "boss02_p00.bmp", 2, 2, 1, 64, 64, PA, 33, 0),
    ONE(K3 "boss02_p02.bmp", PA, 33, 2),
    DUMMY(PA, 33, 3),
    CUT(B "area03/stage03_06/b22.png", 12, 4, 3, 32, 32, BU, 22, 0),
    CUT(B "area03/stage03_06/b23.png", 12, 4, 3, 32, 32, BU, 23, 0),
};

#define C4 E "area04/chuboss/"
// Mid-boss of area 4; part07 is listed twice, in EN row 32 and in PA row 34, each time cut into 8
// pieces of 48 by 48.
const PictureLoad mid4[] = {
    ONE_SIZED(C4 "chuboss01.bmp", 128, 128, EN, 31, 0),
    CUT(C4 "chuboss01_turn.bmp", 9, 3, 3, 128, 128, EN, 31, 1),
    CUT(C4 "chuboss01_part07.bmp", 8, 4, 2, 48, 48, EN, 32, 0),
    CUT(C4 "chuboss01_part00.bmp", 8, 4, 2, 64, 64, PA, 31, 0),
    CUT(C4 "chuboss01_part01.bmp", 8, 4, 2, 64, 64, PA, 31, 8),
    CUT(C4 "chuboss01_part02.bmp", 8, 4, 2, 64, 64, PA, 32, 0),
    ONE(C4 "chuboss01_part03.bmp", PA, 33, 0),
    ONE(C4 "chuboss01_part04.bmp", PA, 33, 1),
    ONE(C4 "chuboss01_part05.bmp", PA, 33, 2),
    DUMMY(PA, 33, 3),
    ONE(C4 "chuboss01_part06.bmp", PA, 33, 4),
    CUT(C4 "chuboss01_part07.bmp", 8, 4, 2, 48, 48, PA, 34, 0),
    DUMMY(PA, 34, 9), DUMMY(PA, 34, 10),
    CUT(C4 "chuboss01_part08.bmp", 2, 2, 1, 128, 128, PA, 35, 0),
};

#define K4 E "area04/boss/"
// Boss of area 4. EN rows 31 and 32 hold only DUMMY entries, and the body sheet boss04.bmp is cut
// into PA row 31 from column 4. The same b22.png fills BU rows 22 and 23, and b24 is cut into 6
// pieces for row 24.
const PictureLoad boss4[] = {
    DUMMY(EN, 31, 0),
    DUMMY(EN, 32, 0), DUMMY(EN, 32, 1),
    ONE(K4 "boss04_p00.bmp", PA, 31, 0),
    ONE(K4 "boss04_p01.bmp", PA, 31, 1),
    ONE(K4 "boss04_p02.bmp", PA, 31, 2),
    DUMMY(PA, 31, 3),
    CUT(K4 "boss04.bmp", 4, 2, 2, 256, 128, PA, 31, 4),
    CUT(K4 "boss04_p03.bmp", 3, 1, 3, 96, 32, PA, 32, 0),
    DUMMY(PA, 32, 3),
    CUT(K4 "boss04_p04.bmp", 3, 1, 3, 128, 64, PA, 32, 8),
    CUT(B "area04/stage04_06/b22.png", 12, 4, 3, 32, 32, BU, 22, 0),
    CUT(B "area04/stage04_06/b22.png", 12, 4, 3, 32, 32, BU, 23, 0),
    CUT(B "area04/stage04_06/b24.png", 6, 3, 2, 32, 32, BU, 24, 0),
};

#define C5 E "area05/chuboss/"
// Mid-boss of area 5; its first rows follow mid2's layout, with p04 of 8 pieces at PA row 32
// column 0 and p05 of 2 pieces at column 8.
const PictureLoad mid5[] = {
    ONE_SIZED(C5 "chuboss01.bmp", 96, 96, EN, 31, 0),
    CUT(C5 "chuboss01_furimuki.bmp", 9, 3, 3, 96, 96, EN, 31, 1),
    CUT(C5 "chuboss01_p00.bmp", 4, 2, 2, 64, 64, PA, 31, 0),
    ONE(C5 "chuboss01_p01.bmp", PA, 31, 4),
    ONE(C5 "chuboss01_p02.bmp", PA, 31, 5),
    ONE(C5 "chuboss01_p03.bmp", PA, 31, 6),
    DUMMY(PA, 31, 10),
    CUT(C5 "chuboss01_p04.bmp", 8, 4, 2, 64, 96, PA, 32, 0),
    CUT(C5 "chuboss01_p05.bmp", 2, 1, 2, 64, 32, PA, 32, 8),
    DUMMY(PA, 32, 10),
    CUT(C5 "chuboss01_p06.bmp", 8, 2, 4, 32, 32, PA, 33, 0),
};

#define K5 E "area05/boss/"
// Boss of area 5, the longest list here. It holds the body and a 5-piece turn sheet in EN row 32,
// and escort sheets (zenza, teki33) in EN rows 33-35 with their parts in PA rows 34, 36 and 37.
// Effect sheets fill EF rows 37-38, and two bullet sheets go to BU rows 22-23.
const PictureLoad boss5[] = {
    DUMMY(EN, 31, 0),
    ONE_SIZED(K5 "boss05.bmp", 256, 384, EN, 32, 0),
    CUT(K5 "boss05_furimuki.bmp", 5, 5, 1, 256, 384, EN, 32, 1),
    CUT(K5 "teki33.bmp", 8, 4, 2, 48, 48, EN, 33, 0),
    CUT(K5 "teki33_2.bmp", 8, 4, 2, 48, 48, EN, 33, 8),
    CUT(K5 "zenza01.bmp", 2, 2, 1, 48, 48, EN, 34, 0),
    CUT(K5 "zenza02.bmp", 2, 2, 1, 48, 48, EN, 34, 8),
    CUT(K5 "zenza03.bmp", 2, 2, 1, 48, 48, EN, 35, 0),
    CUT(K5 "boss05_p03.bmp", 8, 2, 4, 256, 64, PA, 31, 0),
    CUT(K5 "boss05_p00.bmp", 4, 2, 2, 128, 128, PA, 32, 0),
    CUT(K5 "boss05_p01.png", 6, 2, 3, 384, 256, PA, 32, 4),
    ONE(K5 "boss05_p04.bmp", PA, 32, 10),
    CUT(K5 "boss05_p02.bmp", 10, 2, 5, 384, 128, PA, 33, 0),
    CUT(K5 "zenza01_p00.bmp", 4, 2, 2, 16, 32, PA, 34, 0),
    CUT(K5 "zenza01_p01.bmp", 2, 1, 2, 32, 16, PA, 34, 4),
    CUT(K5 "zenza02_p00.bmp", 4, 2, 2, 16, 32, PA, 34, 8),
    CUT(K5 "zenza02_p01.bmp", 2, 1, 2, 32, 16, PA, 34, 12),
    ONE(K5 "boss05_p05.bmp", PA, 35, 0),
    CUT(K5 "boss05_p06.bmp", 8, 4, 2, 64, 64, PA, 35, 8),
    CUT(K5 "zenza01_p02.png", 4, 2, 2, 64, 64, PA, 36, 0),
    CUT(K5 "zenza03_p00.bmp", 4, 2, 2, 16, 32, PA, 37, 0),
    CUT(K5 "zenza03_p01.bmp", 2, 1, 2, 32, 16, PA, 37, 4),
    CUT(X "area05/biteff.bmp", 6, 3, 2, 64, 32, EF, 37, 0),
    CUT(X "area05/biteff2.bmp", 6, 3, 2, 64, 32, EF, 37, 6),
    CUT(X "area05/boss_blade.bmp", 4, 1, 4, 448, 64, EF, 38, 0),
    CUT(B "area05/stage05_06/b22.png", 12, 4, 3, 48, 48, BU, 22, 0),
    CUT(B "area05/stage05_06/b23.png", 12, 4, 3, 16, 16, BU, 23, 0),
};

#define C6 E "area06/chuboss/"
// Mid-boss of area 6. EN rows 31 and 36 are held by DUMMY entries while teki32 and teki33 fill
// rows 32 and 33. Its parts run through PA row 35; rows 36 and 37 come from mid6_first_stage,
// which boss_picture_lists adds only on stage 21.
const PictureLoad mid6[] = {
    DUMMY(EN, 31, 0),
    CUT(C6 "teki32.bmp", 8, 4, 2, 48, 48, EN, 32, 0),
    CUT(C6 "teki33.bmp", 8, 4, 2, 32, 32, EN, 33, 0),
    DUMMY(EN, 36, 0),
    CUT(C6 "chuboss01_part00.bmp", 8, 4, 2, 64, 64, PA, 31, 0),
    CUT(C6 "chuboss01_part01.bmp", 8, 4, 2, 64, 64, PA, 31, 8),
    CUT(C6 "chuboss01_part02.bmp", 8, 4, 2, 64, 64, PA, 32, 0),
    DUMMY(PA, 32, 8),
    CUT(C6 "chuboss01_part03.bmp", 8, 4, 2, 64, 64, PA, 33, 0),
    CUT(C6 "chuboss01_part04.bmp", 8, 4, 2, 64, 64, PA, 33, 8),
    CUT(C6 "chuboss01_part05.bmp", 8, 4, 2, 64, 64, PA, 34, 0),
    CUT(C6 "teki32_p00.bmp", 8, 4, 2, 96, 96, PA, 35, 0),
};

// Only the first stage of area 6 brings these.
const PictureLoad mid6_first_stage[] = {
    CUT(E "area06/okuteki01.bmp", 16, 4, 4, 16, 16, PA, 36, 0),
    CUT(E "area06/okuteki02.bmp", 8, 4, 2, 24, 24, PA, 37, 0),
};

#define K6 E "area06/boss/"
// Boss of area 6, over EN rows 31-36 and PA rows 31-37; one PA entry, warp.png, comes from the
// standard02 effect folder instead of the boss folder.
const PictureLoad boss6[] = {
    DUMMY(EN, 31, 0),
    CUT(K6 "boss06.bmp", 2, 2, 1, 192, 256, EN, 32, 0),
    CUT(K6 "teki33.bmp", 8, 4, 2, 64, 64, EN, 33, 0),
    CUT(K6 "boss06_2.bmp", 16, 4, 4, 96, 96, EN, 34, 0),
    CUT(K6 "teki35.bmp", 8, 4, 2, 32, 32, EN, 35, 0),
    CUT(K6 "boss06_3.bmp", 8, 4, 2, 96, 96, EN, 36, 0),
    CUT(K6 "boss06_p00.bmp", 9, 3, 3, 64, 64, PA, 31, 0),
    CUT(K6 "boss06_p04.bmp", 6, 3, 2, 64, 64, PA, 31, 9),
    ONE(K6 "boss06_p01.bmp", PA, 31, 15),
    CUT(K6 "boss06_p02.bmp", 9, 3, 3, 32, 32, PA, 32, 0),
    CUT(K6 "boss06_p03.bmp", 9, 3, 3, 48, 48, PA, 33, 0),
    CUT(K6 "boss06_p05.bmp", 6, 2, 3, 128, 32, PA, 34, 0),
    CUT(K6 "boss06_p06.bmp", 8, 4, 2, 32, 32, PA, 34, 8),
    CUT(K6 "boss06_p07.bmp", 8, 4, 2, 32, 32, PA, 35, 0),
    CUT(K6 "boss06_p08.bmp", 8, 4, 2, 32, 32, PA, 35, 8),
    CUT(K6 "teki33_p00.bmp", 8, 4, 2, 128, 128, PA, 36, 0),
    CUT(X "standard02/warp.png", 4, 2, 2, 96, 96, PA, 36, 8),
    DUMMY(PA, 36, 12),
    CUT(K6 "boss06_2_p00.bmp", 8, 4, 2, 64, 64, PA, 37, 0),
    CUT(K6 "boss06_2_p01.bmp", 8, 4, 2, 96, 96, PA, 37, 8),
    CUT(B "area06/stage06_06/b22.bmp", 12, 4, 3, 32, 32, BU, 22, 0),
};

#define CX E "extra/chuboss/"
// Mid-boss of the extra stage, used on stage 29. It follows boss2's two-body layout, and it names
// chuboss_p03.bmp twice, for PA rows 32 and 34.
const PictureLoad mid8[] = {
    ONE_SIZED(CX "chuboss_01.bmp", 128, 128, EN, 31, 0),
    CUT(CX "chuboss_01_furimuki.bmp", 2, 2, 1, 128, 128, EN, 31, 1),
    ONE_SIZED(CX "chuboss_02.bmp", 128, 128, EN, 31, 3),
    CUT(CX "chuboss_02_furimuki.bmp", 2, 2, 1, 128, 128, EN, 31, 4),
    DUMMY(EN, 32, 0),
    CUT(CX "teki33.bmp", 8, 4, 2, 32, 32, EN, 33, 0),
    CUT(CX "chuboss_01_p00.bmp", 4, 2, 2, 64, 64, PA, 31, 0),
    ONE(CX "chuboss_01_p01.bmp", PA, 31, 4),
    DUMMY(PA, 31, 5),
    ONE(CX "chuboss_01_p02.bmp", PA, 31, 9),
    DUMMY(PA, 31, 10),
    CUT(CX "chuboss_p03.bmp", 8, 4, 2, 32, 32, PA, 32, 0),
    CUT(CX "chuboss_01_p04.bmp", 8, 4, 2, 64, 64, PA, 32, 8),
    CUT(CX "chuboss_02_p00.bmp", 4, 2, 2, 64, 64, PA, 33, 0),
    DUMMY(PA, 33, 4),
    ONE(CX "chuboss_02_p01.bmp", PA, 33, 5),
    ONE(CX "chuboss_02_p02.bmp", PA, 33, 9),
    DUMMY(PA, 33, 10),
    ONE(CX "teki33_p00.bmp", PA, 33, 15),
    CUT(CX "chuboss_p03.bmp", 8, 4, 2, 32, 32, PA, 34, 0),
    CUT(CX "chuboss_02_p04.bmp", 8, 4, 2, 64, 64, PA, 34, 8),
};

#define KX E "extra/boss/"
// Boss of the extra stage, used on stage 30, with effect sheets in EF rows 37-38 and three bullet
// sheets in BU rows 22-24.
const PictureLoad boss8[] = {
    DUMMY(EN, 31, 0),
    CUT(KX "bossex.bmp", 3, 1, 3, 160, 128, EN, 32, 0),
    DUMMY(EN, 32, 10),
    CUT(KX "teki33.bmp", 8, 4, 2, 32, 32, EN, 33, 0),
    CUT(KX "bossex_p01.bmp", 8, 4, 2, 32, 64, PA, 31, 0),
    CUT(KX "bossex_p04.bmp", 8, 4, 2, 32, 32, PA, 31, 8),
    CUT(KX "bossex_p00.bmp", 8, 4, 2, 48, 48, PA, 32, 0),
    ONE(KX "bossex_p02.bmp", PA, 32, 8),
    ONE(KX "bossex_p03.bmp", PA, 32, 9),
    ONE(KX "teki33_p00.bmp", PA, 33, 0),
    CUT(KX "fly07.bmp", 8, 4, 2, 48, 48, FL, 7, 0),
    CUT(X "extra/tama_zanzou22.bmp", 6, 3, 2, 64, 64, EF, 37, 0),
    CUT(X "extra/tama_zanzou23.bmp", 6, 3, 2, 64, 64, EF, 38, 0),
    CUT(B "extra/extra_2/b22.png", 12, 4, 3, 32, 32, BU, 22, 0),
    CUT(B "extra/extra_2/b23.png", 12, 4, 3, 32, 32, BU, 23, 0),
    CUT(B "extra/extra_2/b24.png", 12, 4, 3, 16, 16, BU, 24, 0),
};

// LIST and SOUNDS pair an array with count_of of that same array, so no count is written by hand.
#define LIST(a) PictureList{a, count_of(a)}
#define SOUNDS(a) SoundList{a, count_of(a)}

// Each boss sound array belongs to the stage whose number it carries in boss_sound_list. Every
// array starts at slot 68, so the arrays share slots 68-70. These lie above the common slots,
// which end at 66, and the standard-set slots 53-64.
#define BOSS_SOUND(path, slot) {"data/se/" path, slot}
const SoundLoad boss_sounds4[] = {BOSS_SOUND("stage01_04/trans1.wav", 68), BOSS_SOUND("stage01_04/trans2.wav", 69),
                                  BOSS_SOUND("stage01_04/boss1_totugeki.wav", 70)};
const SoundLoad boss_sounds12[] = {BOSS_SOUND("stage03_04/nobasi.wav", 68),
                                   BOSS_SOUND("stage03_04/zakodasu.wav", 69)};
const SoundLoad boss_sounds16[] = {BOSS_SOUND("stage04_04/open.wav", 68), BOSS_SOUND("stage04_04/close.wav", 69)};
const SoundLoad boss_sounds20[] = {BOSS_SOUND("stage05_04/zenza_totugeki.wav", 68),
                                   BOSS_SOUND("stage05_04/blade.wav", 69),
                                   BOSS_SOUND("stage05_04/funnel.wav", 70)};
const SoundLoad boss_sounds24[] = {BOSS_SOUND("stage06_04/hennshin.wav", 68),
                                   BOSS_SOUND("stage06_04/shokushu.wav", 69)};

// Both tables are indexed by area minus one for areas 1-6; the extra-stage lists mid8 and boss8
// stay outside them and are chosen by stage number.
const PictureList mid_lists[6] = {LIST(mid1), LIST(mid2), LIST(mid3), LIST(mid4), LIST(mid5), LIST(mid6)};
const PictureList boss_lists[6] = {LIST(boss1), LIST(boss2), LIST(boss3), LIST(boss4), LIST(boss5), LIST(boss6)};

}   // namespace

// Path of the text file for area 7's story pictures; like the functions below, it is declared
// outside the anonymous namespace.
const char* const story_background_list_path = "data/txt/area07/setting.txt";

// Writes the picture lists for a stage into out and returns how many it wrote. Stages 1-24 form
// six areas of four stages. The fourth stage of an area gets the boss list, the others the
// mid-boss list, and the first stage also gets planets ahead of it. Stage 21 writes three lists,
// the most of any stage, so out needs room for three. Stages 29, 30 and 206 write one list each;
// any other stage writes none and returns 0.
int boss_picture_lists(int stage, PictureList out[boss_list_parts])
{
    int parts = 0;
    if (stage >= 1 && stage <= 24) {
        // Stage 21 gives area 20 / 4 + 1 = 6 and in_area 20 % 4 + 1 = 1; stage 8 gives area 2 and
        // in_area 4.
        int area = (stage - 1) / 4 + 1;
        int in_area = (stage - 1) % 4 + 1;
        // When planets is present it is always out[0].
        if (in_area == 1)
            out[parts++] = LIST(planets);
        // Stage 8 takes boss_lists[1], boss2; stage 21 takes mid_lists[5], mid6.
        out[parts++] = in_area == 4 ? boss_lists[area - 1] : mid_lists[area - 1];
        // Stage 21 is the first stage of area 6, so it ends with planets, mid6 and
        // mid6_first_stage in that order.
        if (stage == 21)
            out[parts++] = LIST(mid6_first_stage);
    } else if (stage == 29) {
        out[parts++] = LIST(mid8);
    } else if (stage == 30) {
        out[parts++] = LIST(boss8);
    } else if (stage == 206) {
        // Stage 206 reuses area 1's mid-boss list.
        out[parts++] = mid_lists[0];
    }
    return parts;
}

// Returns the extra sounds of a boss stage. Only stages 4, 12, 16, 20 and 24 have any. Stage 8,
// the boss stage of area 2, the extra stages and every other number get {nullptr, 0}, so callers
// must accept an empty list.
SoundList boss_sound_list(int stage)
{
    switch (stage) {
    case 4: return SOUNDS(boss_sounds4);
    case 12: return SOUNDS(boss_sounds12);
    case 16: return SOUNDS(boss_sounds16);
    case 20: return SOUNDS(boss_sounds20);
    case 24: return SOUNDS(boss_sounds24);
    default: return {nullptr, 0};
    }
}

// Writes a story picture path into out and returns out. Numbers below 100 are padded to two digits
// in the story folder: 7 gives "data/story/bg07.bmp". Numbers from 100 up go unpadded to area 7's
// enemy folder: 105 gives "data/enemy/area07/bg105.bmp". snprintf writes at most capacity minus
// one characters and ends them with a null, so a short buffer cuts the path short.
const char* story_background_path(int number, char* out, int capacity)
{
    if (number < 100)
        std::snprintf(out, static_cast<size_t>(capacity), "data/story/bg%02d.bmp", number);
    else
        std::snprintf(out, static_cast<size_t>(capacity), "data/enemy/area07/bg%d.bmp", number);
    return out;
}

// The music paths, in a fixed order: title, demo and select, areas 1-6 and extra, then the boss
// tracks and the closing tracks.
const char* const music_files[] = {
    "data/music/titl.ogg", "data/music/demo.ogg", "data/music/select.ogg",
    "data/music/area01.ogg", "data/music/area02.ogg", "data/music/area03.ogg",
    "data/music/area04.ogg", "data/music/area05.ogg", "data/music/area06.ogg",
    "data/music/areaex.ogg", "data/music/boss.ogg", "data/music/boss_intro.ogg",
    "data/music/boss_last.ogg", "data/music/boss_last_intro.ogg", "data/music/boss_ex.ogg",
    "data/music/tutorial.ogg", "data/music/clear.ogg", "data/music/gameover.ogg",
    "data/music/ending.ogg",
};
// Taken from the array itself, so the count follows any change to the entries.
const int music_file_count = count_of(music_files);
