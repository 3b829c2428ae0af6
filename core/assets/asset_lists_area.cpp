// The area scope: map tiles, the area's own enemies, bullets, effects and
// sounds, by area.
#include "core/assets/asset_lists.h"
#include "core/assets/asset_lists_macros.h"

namespace {

// E, B and X are path prefixes joined to the next string literal by adjacent-literal
// concatenation, so every path below is a single compile-time string.
#define E "data/enemy/"
#define B "data/bullet/"
#define X "data/effect/"

// ff must be a two-digit string literal, e.g. TILES("03") reads data/map/area03/haikei.bmp; the
// two chip sheets fill rows 0 and 1 of table_chip and the three background sheets rows 0 to 2 of
// table_background_tile; in each CUT the count is columns times rows, here 512 = 16 x 32 and 256 =
// 16 x 16.
#define TILES(ff)                                                                             \
    CUT("data/map/area" ff "/haikei.bmp", 512, 16, 32, 16, 16, table_chip, 0, 0),             \
    CUT("data/map/area" ff "/chikei.bmp", 512, 16, 32, 16, 16, table_chip, 1, 0),             \
    CUT("data/map/area" ff "/mapb1.bmp", 256, 16, 16, 32, 32, table_background_tile, 0, 0),   \
    CUT("data/map/area" ff "/mapb2.bmp", 256, 16, 16, 32, 32, table_background_tile, 1, 0),   \
    CUT("data/map/area" ff "/mapb3.bmp", 256, 16, 16, 32, 32, table_background_tile, 2, 0)

// One tile set per folder; there is no folder 7, so area_tile_list(7) returns the empty list.
const PictureLoad tiles1[] = {TILES("01")};
const PictureLoad tiles2[] = {TILES("02")};
const PictureLoad tiles3[] = {TILES("03")};
const PictureLoad tiles4[] = {TILES("04")};
const PictureLoad tiles5[] = {TILES("05")};
const PictureLoad tiles6[] = {TILES("06")};
const PictureLoad tiles8[] = {TILES("08")};

// Gates: the folder of the standard set the area belongs to, then gateNN.
#define GATE(set, nn, size)                                                          \
    ONE(E set "/gate/gate" nn ".bmp", EN, 20, 0), DUMMY(PA, 20, 0),                   \
    CUT(E set "/gate/gate" nn "_p00.bmp", 8, 4, 2, size, size, PA, 20, 1), DUMMY(PA, 20, 9)

// Each gate puts its picture in row 20 of EN and fills PA row 20 with DUMMY at columns 0 and 9
// around eight pieces at 1 to 8; areas 4, 8 and 201 reuse gate01, and gates 03 and 06 come from
// standard2 with 96-pixel pieces, the rest from standard1 with 64.
const PictureLoad gate01[] = {GATE("standard1", "01", 64)};
const PictureLoad gate02[] = {GATE("standard1", "02", 64)};
const PictureLoad gate03[] = {GATE("standard2", "03", 96)};
const PictureLoad gate05[] = {GATE("standard1", "05", 64)};
const PictureLoad gate06[] = {GATE("standard2", "06", 96)};

// Each crumble macro fills one EF row, A row 22, B 23, C 24, with six 24-pixel pieces at columns 0
// to 5 and six 12-pixel pieces at 6 to 11.
#define CRUMBLE_A(dir)                                                     \
    CUT(X dir "/houkaiA1.bmp", 6, 3, 2, 24, 24, EF, 22, 0),                 \
    CUT(X dir "/houkaiA2.bmp", 6, 3, 2, 12, 12, EF, 22, 6)
// CRUMBLE_B takes no folder, so every crumble list reads it from area01.
#define CRUMBLE_B                                                          \
    CUT(X "area01/houkaiB1.bmp", 6, 3, 2, 24, 24, EF, 23, 0),               \
    CUT(X "area01/houkaiB2.bmp", 6, 3, 2, 12, 12, EF, 23, 6)
#define CRUMBLE_C(dir)                                                     \
    CUT(X dir "/houkaiC1.bmp", 6, 3, 2, 24, 24, EF, 24, 0),                 \
    CUT(X dir "/houkaiC2.bmp", 6, 3, 2, 12, 12, EF, 24, 6)

// crumble01 is also the default that area_picture_lists keeps for areas 1, 7 and 201 and any
// unknown area.
const PictureLoad crumble01[] = {CRUMBLE_A("area01"), CRUMBLE_B, CRUMBLE_C("area01")};
const PictureLoad crumble02[] = {CRUMBLE_A("area02"), CRUMBLE_B, CRUMBLE_C("area02")};
// Areas 3 and 6 load no C sheets, so EF row 24 gets nothing from their lists.
const PictureLoad crumble03[] = {CRUMBLE_A("area03"), CRUMBLE_B};
const PictureLoad crumble04[] = {CRUMBLE_A("area04"), CRUMBLE_B, CRUMBLE_C("area04")};
const PictureLoad crumble05[] = {CRUMBLE_A("area05"), CRUMBLE_B, CRUMBLE_C("area05")};
const PictureLoad crumble06[] = {CRUMBLE_A("area06"), CRUMBLE_B};
// Area 8's crumble pictures come from the extra folder.
const PictureLoad crumble08[] = {CRUMBLE_A("extra"), CRUMBLE_B, CRUMBLE_C("extra")};

// The warp sheet goes to EF row 27 from the set's effect folder; jikibaku is shared, ten 384-pixel
// pieces in row 32.
#define TAIL(set)                                                          \
    CUT(X set "/warp.png", 4, 2, 2, 96, 96, EF, 27, 0),                     \
    CUT(X "jikibaku.bmp", 10, 5, 2, 384, 384, EF, 32, 0)

// tail1 serves every area but 3 and 6, which take tail2.
const PictureLoad tail1[] = {TAIL("standard01")};
const PictureLoad tail2[] = {TAIL("standard02")};

// Rows that areas 1 and 2 share: the crawler pair 22/23 (by variant) and bullets 19-21.
#define PAIR(v)                                                                        \
    CUT(E "area01/teki22_p00.png", 4, 2, 2, 64, 64, PA, 22, 0),                        \
    CUT(E "area01/teki22_p01_" v ".png", 2, 1, 2, 64, 64, PA, 22, 4),                  \
    CUT(E "area01/teki23_p00.bmp", 4, 2, 2, 64, 64, PA, 23, 0),                        \
    ONE(E "area01/teki23_p01.bmp", PA, 23, 4),                                         \
    ONE(E "area01/teki23_p02_" v ".bmp", PA, 23, 5),                                   \
    CUT(E "area01/teki22_" v ".png", 3, 3, 1, 96, 128, EN, 22, 0),                     \
    CUT(E "area01/teki23_" v ".bmp", 2, 2, 1, 64, 80, EN, 23, 0)
// BULLETS_19_21 takes no folder argument, so both variants of areas 1 and 2 read these from the
// standard1, area01 and area02 folders whatever bdir says.
#define BULLETS_19_21                                                                  \
    CUT(B "standard1/b12.png", 12, 4, 3, 128, 96, BU, 19, 0),                          \
    CUT(B "area01/b19.bmp", 4, 2, 2, 128, 128, BU, 19, 4),                             \
    CUT(B "area01/b20.png", 12, 4, 3, 64, 64, BU, 20, 0),                              \
    CUT(B "area02/b21.png", 12, 4, 3, 16, 16, BU, 21, 0)
// The extra-folder crawlers go to EN and PA rows 28 and 29; area 4 lists the same five entries by
// hand, while area 8 loads these pictures into rows 22 and 24.
#define EXTRA_CRAWLERS                                                                 \
    ONE(E "extra/teki22.bmp", EN, 28, 0), ONE(E "extra/teki24.bmp", EN, 29, 0),        \
    CUT(E "extra/teki22_part00.bmp", 2, 2, 1, 64, 64, PA, 28, 0),                      \
    CUT(E "extra/teki22_part01.bmp", 4, 2, 2, 64, 64, PA, 28, 6),                      \
    CUT(E "extra/teki24_part00.bmp", 4, 2, 2, 96, 96, PA, 29, 0)

// v picks the variant suffix of the crawler pair and bdir the folder of b17, b18 and bak28; EN row
// 30 holds DUMMY at column 0 and teki30 at column 1.
#define AREA1(v, bdir)                                                                 \
    CUT(E "area01/teki21.bmp", 8, 4, 2, 64, 80, EN, 21, 0),                            \
    ONE_SIZED(E "area01/bg27.bmp", 256, 224, EN, 27, 0),                               \
    DUMMY(EN, 30, 0), ONE(E "standard1/teki30.bmp", EN, 30, 1),                        \
    ONE(E "area01/teki21_p00.bmp", PA, 21, 0),                                         \
    PAIR(v),                                                                           \
    ONE(E "area01/kem.png", PA, 27, 0), ONE(E "area01/kem2.png", PA, 27, 1),           \
    EXTRA_CRAWLERS,                                                                    \
    CUT(B bdir "/b17.png", 12, 4, 3, 48, 48, BU, 17, 0),                               \
    CUT(B bdir "/b18.png", 12, 4, 3, 32, 32, BU, 18, 0),                               \
    BULLETS_19_21,                                                                     \
    CUT(X bdir "/bak28.png", 6, 3, 2, 40, 40, EF, 28, 0)

// The normal variant takes the a01 pair and area01 bullets; the ultra variant the a05 pair and
// area05 bullets.
const PictureLoad area1[] = {AREA1("a01", "area01")};
// The a05 variant loads the same crawler-pair pictures that area 5 lists out by hand.
const PictureLoad area1_ultra[] = {AREA1("a05", "area05")};

// bsize sets the b17 piece size; unlike AREA1, EN row 30 gets teki30 in both columns 0 and 1, and
// EN row 27 holds two DUMMY entries.
#define AREA2(v, bdir, bsize)                                                          \
    CUT(E "area02/teki21.bmp", 8, 4, 2, 96, 96, EN, 21, 0),                            \
    CUT(E "area02/teki24.bmp", 8, 4, 2, 64, 64, EN, 24, 0),                            \
    CUT(E "area02/teki25.bmp", 8, 4, 2, 32, 32, EN, 25, 0),                            \
    CUT(E "area02/teki26.bmp", 3, 1, 3, 48, 48, EN, 26, 0),                            \
    DUMMY(EN, 27, 0), DUMMY(EN, 27, 1),                                                \
    ONE(E "standard1/teki30.bmp", EN, 30, 0), ONE(E "standard1/teki30.bmp", EN, 30, 1), \
    CUT(E "area02/fly04.bmp", 4, 2, 2, 32, 32, FL, 4, 0),                              \
    CUT(E "area02/teki21_p00.bmp", 8, 4, 2, 96, 96, PA, 21, 0),                        \
    PAIR(v),                                                                           \
    ONE(E "area02/teki26_p00.bmp", PA, 26, 0),                                         \
    CUT(E "area02/teki26_p01.bmp", 2, 2, 1, 48, 48, PA, 26, 1),                        \
    ONE(E "area02/kem.png", PA, 27, 0), ONE(E "area02/kem2.png", PA, 27, 1),           \
    CUT(E "area02/lava.bmp", 2, 1, 2, 480, 192, PA, 27, 2),                            \
    CUT(B bdir "/b17.png", 12, 4, 3, bsize, bsize, BU, 17, 0),                         \
    CUT(B bdir "/b18.png", 12, 4, 3, 32, 32, BU, 18, 0),                               \
    BULLETS_19_21,                                                                     \
    CUT(X bdir "/bak28.png", 6, 3, 2, 40, 40, EF, 28, 0),                              \
    CUT(X "area02/bak29.bmp", 12, 4, 3, 64, 64, EF, 29, 0)

// The normal variant takes the a03 pair with 32-pixel b17 pieces; ultra takes the a05 pair, area05
// bullets and 48-pixel pieces.
const PictureLoad area2[] = {AREA2("a03", "area02", 32)};
const PictureLoad area2_ultra[] = {AREA2("a05", "area05", 48)};

// Area 3 shares fly04, b17, b18 and bak28 with area 6; the upper-case .PNG is part of the path
// string and must match the file name on case-sensitive file systems.
const PictureLoad area3[] = {
    CUT(E "area03/teki21.bmp", 8, 4, 2, 64, 64, EN, 21, 0),
    DUMMY(EN, 27, 0),
    CUT(E "area03/fly04.bmp", 8, 4, 2, 24, 24, FL, 4, 0),
    ONE_SIZED(E "area03/sand.bmp", 128, 64, PA, 27, 0),
    ONE_SIZED(E "area03/sand2.bmp", 128, 64, PA, 27, 1),
    CUT(B "area03/b17.png", 12, 4, 3, 48, 48, BU, 17, 0),
    CUT(B "area03/b18.bmp", 12, 4, 3, 32, 32, BU, 18, 0),
    CUT(X "standard02/bak28.PNG", 6, 3, 2, 40, 40, EF, 28, 0),
};

// Area 4 loads teki25_p00 twice, into EN row 25 from column 8 and PA row 25 from column 0, and
// b20.bmp twice, into BU rows 20 and 21; BU row 17 holds four 960 by 256 thunder pieces and alert2
// goes to EV row 11.
const PictureLoad area4[] = {
    DUMMY(EN, 21, 0),
    CUT(E "area04/teki21.bmp", 8, 4, 2, 48, 48, EN, 21, 1),
    CUT(E "area04/teki22.bmp", 8, 4, 2, 48, 48, EN, 22, 0),
    CUT(E "area04/teki22_zako.bmp", 8, 4, 2, 48, 48, EN, 22, 8),
    DUMMY(EN, 23, 0),
    CUT(E "area04/teki23.bmp", 8, 4, 2, 32, 32, EN, 23, 1),
    ONE(E "area04/teki24.bmp", EN, 24, 0),
    CUT(E "area04/teki25.bmp", 2, 2, 1, 64, 64, EN, 25, 0),
    CUT(E "area04/teki25_p00.bmp", 8, 4, 2, 32, 32, EN, 25, 8),
    CUT(E "area04/teki26.bmp", 2, 2, 1, 96, 96, EN, 26, 0),
    CUT(E "area04/teki27_a04.png", 2, 2, 1, 96, 128, EN, 27, 0),
    ONE(E "extra/teki22.bmp", EN, 28, 0),
    ONE(E "extra/teki24.bmp", EN, 29, 0),
    CUT(E "area04/fly04.bmp", 16, 4, 4, 32, 32, FL, 4, 0),
    CUT(E "area04/fly05.bmp", 16, 4, 4, 32, 32, FL, 5, 0),
    CUT(E "area04/teki21_p00.bmp", 8, 4, 2, 32, 32, PA, 21, 0),
    CUT(E "area04/teki22_zako_p00.bmp", 8, 4, 2, 32, 32, PA, 22, 0),
    CUT(E "area04/teki23_p00.bmp", 8, 4, 2, 32, 32, PA, 23, 0),
    CUT(E "area04/teki24_p00.bmp", 4, 2, 2, 128, 64, PA, 24, 0),
    CUT(E "area04/teki25_p00.bmp", 8, 4, 2, 32, 32, PA, 25, 0),
    CUT(E "area04/teki25_p01.bmp", 4, 2, 2, 32, 32, PA, 25, 8),
    ONE(E "area04/teki25_p02.bmp", PA, 25, 12),
    CUT(E "area04/teki26_p00.bmp", 8, 4, 2, 64, 64, PA, 26, 0),
    CUT(E "area04/teki26_p01.bmp", 4, 2, 2, 64, 64, PA, 26, 8),
    ONE(E "area04/teki26_p02.bmp", PA, 26, 12),
    CUT(E "area04/teki27_p00.png", 4, 2, 2, 64, 64, PA, 27, 0),
    ONE(E "area04/teki27_p01_a04.png", PA, 27, 4),
    CUT(E "extra/teki22_part00.bmp", 2, 2, 1, 64, 64, PA, 28, 0),
    CUT(E "extra/teki22_part01.bmp", 4, 2, 2, 64, 64, PA, 28, 6),
    CUT(E "extra/teki24_part00.bmp", 4, 2, 2, 96, 96, PA, 29, 0),
    CUT(B "area04/thunder.png", 4, 1, 4, 960, 256, BU, 17, 0),
    CUT(B "area04/b18.bmp", 12, 4, 3, 32, 32, BU, 18, 0),
    CUT(B "area04/b19.bmp", 12, 4, 3, 16, 16, BU, 19, 0),
    CUT(B "area04/b20.bmp", 12, 4, 3, 16, 16, BU, 20, 0),
    CUT(B "area04/b20.bmp", 12, 4, 3, 16, 16, BU, 21, 0),
    CUT("data/info/area04/alert2.png", 12, 3, 4, 48, 48, EV, 11, 0),
};

// Rows 24 and 25 both hold the two elevator pictures (frame 0 and 1).
const PictureLoad area5[] = {
    CUT(E "area05/teki21.bmp", 8, 4, 2, 64, 96, EN, 21, 0),
    CUT(E "area01/teki22_a05.png", 3, 3, 1, 96, 128, EN, 22, 0),
    CUT(E "area01/teki23_a05.bmp", 2, 2, 1, 64, 80, EN, 23, 0),
    ONE_SIZED(E "area05/elevator01.bmp", 64, 32, EN, 24, 0),
    ONE_SIZED(E "area05/elevator02.bmp", 64, 32, EN, 24, 1),
    ONE_SIZED(E "area05/elevator01.bmp", 64, 32, EN, 25, 0),
    ONE_SIZED(E "area05/elevator02.bmp", 64, 32, EN, 25, 1),
    DUMMY(EN, 26, 0), DUMMY(EN, 26, 1),
    CUT(E "area05/teki26.bmp", 8, 4, 2, 32, 32, EN, 26, 2),
    CUT(E "area04/teki27_a04.png", 2, 2, 1, 96, 128, EN, 27, 0),
    DUMMY(EN, 27, 2),
    ONE_SIZED(E "area05/elevator03.bmp", 64, 32, EN, 28, 0),
    ONE_SIZED(E "area05/elevator03.bmp", 64, 32, EN, 29, 0),
    DUMMY(EN, 30, 0), ONE(E "standard1/teki30.bmp", EN, 30, 1),
    CUT(E "area05/fly04.bmp", 8, 4, 2, 48, 48, FL, 4, 0),
    CUT(E "area05/fly05.bmp", 8, 4, 2, 32, 32, FL, 5, 0),
    ONE(E "area01/teki21_p00.bmp", PA, 21, 0),
    ONE(E "area05/teki21_p01.bmp", PA, 21, 1),
    CUT(E "area01/teki22_p00.png", 4, 2, 2, 64, 64, PA, 22, 0),
    CUT(E "area01/teki22_p01_a05.png", 2, 1, 2, 64, 64, PA, 22, 4),
    CUT(E "area01/teki23_p00.bmp", 4, 2, 2, 64, 64, PA, 23, 0),
    ONE(E "area01/teki23_p01.bmp", PA, 23, 4),
    ONE(E "area01/teki23_p02_a05.bmp", PA, 23, 5),
    CUT(E "area05/teki26_p00.png", 8, 8, 1, 16, 96, PA, 26, 0),
    CUT(E "area04/teki27_p00.png", 4, 2, 2, 64, 64, PA, 27, 0),
    ONE(E "area04/teki27_p01_a04.png", PA, 27, 4),
    ONE(E "area05/light.png", PA, 27, 5),
    ONE(E "area05/light2.png", PA, 27, 6),
    CUT(B "area05/b17.png", 12, 4, 3, 48, 48, BU, 17, 0),
    CUT(B "area05/b18.png", 12, 4, 3, 32, 32, BU, 18, 0),
    CUT(B "area05/b19.png", 12, 4, 3, 64, 64, BU, 19, 0),
    CUT(B "area05/b20.png", 12, 4, 3, 40, 40, BU, 20, 0),
    CUT(B "area05/b21.png", 12, 4, 3, 96, 96, BU, 21, 0),
    CUT(X "area05/bak28.png", 6, 3, 2, 40, 40, EF, 28, 0),
    CUT(X "area05/bak29.png", 8, 4, 2, 64, 64, EF, 29, 0),
};

// Area 6 fills PA row 21 with teki21_part00 at columns 0 to 7 and the teki21 sheet at 8 to 15, and
// pads PA row 25 with DUMMY at columns 8 to 15.
const PictureLoad area6[] = {
    DUMMY(EN, 21, 0),
    CUT(E "area06/bubble01.bmp", 8, 4, 2, 32, 32, EN, 22, 0), DUMMY(EN, 22, 8),
    CUT(E "area06/teki23.bmp", 8, 4, 2, 24, 24, EN, 23, 0),
    CUT(E "area06/teki24.bmp", 8, 4, 2, 64, 64, EN, 24, 0),
    CUT(E "area06/teki25.bmp", 8, 4, 2, 64, 64, EN, 25, 0),
    CUT(E "area06/teki26.bmp", 8, 4, 2, 96, 96, EN, 26, 0),
    CUT(E "area06/teki27.bmp", 8, 4, 2, 48, 48, EN, 27, 0),
    CUT(E "area03/fly04.bmp", 8, 4, 2, 24, 24, FL, 4, 0),
    CUT(E "area06/teki21_part00.bmp", 8, 4, 2, 48, 48, PA, 21, 0),
    CUT(E "area06/teki21.bmp", 8, 4, 2, 48, 48, PA, 21, 8),
    CUT(E "area06/teki25_part00.bmp", 4, 2, 2, 64, 64, PA, 25, 0),
    DUMMY(PA, 25, 8), DUMMY(PA, 25, 9), DUMMY(PA, 25, 10), DUMMY(PA, 25, 11),
    DUMMY(PA, 25, 12), DUMMY(PA, 25, 13), DUMMY(PA, 25, 14), DUMMY(PA, 25, 15),
    CUT(E "area06/teki26_p00.bmp", 8, 4, 2, 96, 96, PA, 26, 0),
    CUT(E "area06/teki27_p00.bmp", 8, 4, 2, 48, 48, PA, 27, 0),
    CUT(B "area03/b17.png", 12, 4, 3, 48, 48, BU, 17, 0),
    CUT(B "area03/b18.bmp", 12, 4, 3, 32, 32, BU, 18, 0),
    CUT(X "standard02/bak28.PNG", 6, 3, 2, 40, 40, EF, 28, 0),
    CUT(X "area06/bak29.bmp", 12, 4, 3, 64, 64, EF, 29, 0),
    CUT(X "area06/bak30.bmp", 8, 4, 2, 32, 32, EF, 30, 0),
    CUT(X "area06/bak31.bmp", 8, 4, 2, 32, 32, EF, 31, 0),
};

// Area 8 draws FL row 4 from area02/boss/fly07.bmp and puts the extra crawlers in EN and PA rows
// 22 and 24.
const PictureLoad area8[] = {
    CUT(E "extra/teki21.bmp", 8, 4, 2, 64, 64, EN, 21, 0),
    ONE(E "extra/teki22.bmp", EN, 22, 0),
    CUT(E "extra/teki23.bmp", 8, 4, 2, 96, 64, EN, 23, 0),
    ONE(E "extra/teki24.bmp", EN, 24, 0),
    CUT(E "extra/teki25.bmp", 8, 4, 2, 96, 96, EN, 25, 0),
    CUT(E "extra/teki26.png", 2, 2, 1, 96, 128, EN, 26, 0),
    CUT(E "area02/boss/fly07.bmp", 16, 4, 4, 32, 32, FL, 4, 0),
    CUT(E "extra/teki21_part00.bmp", 2, 2, 1, 96, 96, PA, 21, 0),
    CUT(E "extra/teki22_part00.bmp", 2, 2, 1, 64, 64, PA, 22, 0),
    CUT(E "extra/teki22_part01.bmp", 4, 2, 2, 64, 64, PA, 22, 6),
    CUT(E "extra/teki24_part00.bmp", 4, 2, 2, 96, 96, PA, 24, 0),
    CUT(E "extra/teki25_part00.bmp", 8, 4, 2, 96, 96, PA, 25, 0),
    CUT(E "extra/teki26_p00.png", 4, 2, 2, 64, 64, PA, 26, 0),
    ONE(E "extra/teki26_p01.png", PA, 26, 4),
    CUT(E "extra/teki26_p02.png", 8, 4, 2, 64, 64, PA, 26, 8),
    CUT(B "extra/b17.png", 12, 4, 3, 32, 32, BU, 17, 0),
    CUT(B "extra/b18.png", 12, 4, 3, 32, 32, BU, 18, 0),
    CUT(B "extra/b19.png", 12, 4, 3, 64, 64, BU, 19, 0),
    CUT(B "extra/b20.png", 12, 4, 3, 40, 40, BU, 20, 0),
    CUT(B "extra/b21.png", 12, 4, 3, 96, 96, BU, 21, 0),
    CUT(X "standard02/bak28.PNG", 6, 3, 2, 40, 40, EF, 28, 0),
};

// The own list of area 201: EN and PA row 22 from standard1's teki07, with DUMMY in EN row 21.
const PictureLoad tutorial[] = {
    DUMMY(EN, 21, 0),
    CUT(E "standard1/teki07.bmp", 2, 2, 1, 32, 32, EN, 22, 0),
    ONE(E "standard1/teki07_p00.bmp", PA, 22, 0),
};

#define LIST(a) PictureList{a, count_of(a)}
// Its count of 0 makes add_list in all_picture_lists skip it.
constexpr PictureList no_pictures{nullptr, 0};

// Every sound path sits under data/se/; area sounds take slots 65 to 67.
#define AREA_SOUND(path, slot) {"data/se/" path, slot}
// Areas 1 and 8 share this one-entry list; area 4 also puts saw.wav in slot 65.
const SoundLoad sounds_saw[] = {AREA_SOUND("extra/saw.wav", 65)};
const SoundLoad sounds2[] = {AREA_SOUND("area02/kazan.wav", 65), AREA_SOUND("area02/hinotama.wav", 66)};
// Areas 3 and 6 both put zako_totugeki.wav in slot 65.
const SoundLoad sounds3[] = {AREA_SOUND("area03/zako_totugeki.wav", 65)};
// Area 4's three sounds fill slots 65, 66 and 67.
const SoundLoad sounds4[] = {AREA_SOUND("extra/saw.wav", 65), AREA_SOUND("area04/ion.wav", 66),
                             AREA_SOUND("area04/thunder.wav", 67)};
const SoundLoad sounds6[] = {AREA_SOUND("area03/zako_totugeki.wav", 65), AREA_SOUND("area06/awa.wav", 66)};

}   // namespace

// Folders 1 to 6 and 8 have tiles; 7 and any other folder return no_pictures.
PictureList area_tile_list(int folder)
{
    switch (folder) {
    case 1: return LIST(tiles1);
    case 2: return LIST(tiles2);
    case 3: return LIST(tiles3);
    case 4: return LIST(tiles4);
    case 5: return LIST(tiles5);
    case 6: return LIST(tiles6);
    case 8: return LIST(tiles8);
    default: return no_pictures;
    }
}

void area_picture_lists(int area, bool ultra, PictureList out[area_list_parts])
{
    // crumble01 and tail1 are set before the switch, so areas 1, 7 and 201 and any unknown area
    // keep them.
    PictureList own = no_pictures;
    PictureList gate = no_pictures;
    PictureList crumble = LIST(crumble01);
    PictureList tail = LIST(tail1);
    // ultra changes only areas 1 and 2; every other case ignores it.
    switch (area) {
    case 1: own = ultra ? LIST(area1_ultra) : LIST(area1); gate = LIST(gate01); break;
    case 2: own = ultra ? LIST(area2_ultra) : LIST(area2); gate = LIST(gate02); crumble = LIST(crumble02); break;
    case 3: own = LIST(area3); gate = LIST(gate03); crumble = LIST(crumble03); tail = LIST(tail2); break;
    // Area 4 takes gate01 with its own crumble rows and tail1.
    case 4: own = LIST(area4); gate = LIST(gate01); crumble = LIST(crumble04); break;
    case 5: own = LIST(area5); gate = LIST(gate05); crumble = LIST(crumble05); break;
    case 6: own = LIST(area6); gate = LIST(gate06); crumble = LIST(crumble06); tail = LIST(tail2); break;
    case 8: own = LIST(area8); gate = LIST(gate01); crumble = LIST(crumble08); break;
    // Area 201 gets gate01, crumble01 and tail1.
    case 201: own = LIST(tutorial); gate = LIST(gate01); break;
    default: break;   // area 7 and any unknown area: crumble rows and the tail only
    }
    // All four slots are written on every call, empty or not, so out needs room for
    // area_list_parts entries.
    out[0] = own;
    out[1] = gate;
    out[2] = crumble;
    out[3] = tail;
}

// Areas 5, 7 and 201 and any unknown area get an empty list with a null pointer.
SoundList area_sound_list(int area)
{
    switch (area) {
    case 1:
    case 8: return {sounds_saw, count_of(sounds_saw)};
    case 2: return {sounds2, count_of(sounds2)};
    case 3: return {sounds3, count_of(sounds3)};
    case 4: return {sounds4, count_of(sounds4)};
    case 6: return {sounds6, count_of(sounds6)};
    default: return {nullptr, 0};
    }
}
