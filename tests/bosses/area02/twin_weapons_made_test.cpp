// The twins' own weapons exactly as a twin's appearance makes them, before
// any part has run: place, kind (from the twin's own k = 31 + 2r), first
// frame, parent, offset and start angle of each, for the area-2 twin bosses
// and the extra area's mid-boss twins. Every weapon starts level (angle 0)
// on the twin's axis 21 px above its centre, twin 1's barrels 8 px back on
// its mount.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bosses/boss_members.h"
#include "core/geometry/terrain.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "support/opposition_fixture.h"

namespace {

struct MadeWeapon {
    int list, index;
    int kind_offset;     // added to k, or the kind itself when absolute
    bool absolute_kind;
    int frame;
    int parent_index;    // in list 2, -1 none
    double ox, oy;
    int brightness;
};

struct TwinWeaponsRow {
    const char* name;
    short stage;
    int twin;
    void (*member)(Enemy&);
    MadeWeapon weapons[5];
    int count;
};

const TwinWeaponsRow twin_weapon_rows[] = {
    {"Area2TwinZero", 8, 0, update_boss_k31_area2,
     {
         {2, 3, 1, false, 0, -1, 0, -21, 255},   // bomb bay
         {2, 4, 0, false, 4, -1, 0, -21, 255},   // spread gun
     },
     2},
    {"Area2TwinOne", 8, 1, update_boss_k31_area2,
     {
         {2, 6, 1, false, 0, -1, 0, -21, 255},   // mount
         {2, 3, 1, false, 1, 6, -8, -8, 255},    // upper barrel
         {2, 4, 1, false, 1, 6, -8, 8, 255},     // lower barrel
         {2, 5, 1, false, 2, 6, -8, 0, 255},     // middle barrel
         {2, 7, 0, false, 5, -1, 0, -21, 255},   // gatling
     },
     5},
    {"ExtraTwinZero", 29, 0, update_midboss_k31_area8,
     {
         {2, 3, 0, false, 4, -1, 0, -21, 255},   // arm gun
         {2, 4, 34, true, 0, -1, 0, -21, 255},   // hatch
         {1, 7, 32, true, 0, -1, 0, -21, 192},   // hatch cover
     },
     3},
    {"ExtraTwinOne", 29, 1, update_midboss_k31_area8,
     {
         {2, 3, 0, false, 5, -1, 0, -21, 255},
         {2, 4, 34, true, 0, -1, 0, -21, 255},
         {1, 7, 32, true, 0, -1, 0, -21, 192},
     },
     3},
};

class TwinWeaponsMade : public OppositionTest, public ::testing::WithParamInterface<TwinWeaponsRow> {
protected:
    static const EnemyPart* listed(const Enemy& e, int list, int index)
    {
        short slot = list == 1 ? e.part_list_1[static_cast<size_t>(index)] : e.part_list_2[static_cast<size_t>(index)];
        return slot < 0 ? nullptr : &enemy_part_table[slot];
    }
};

TEST_P(TwinWeaponsMade, EachWeaponStartsLevelInItsPlace)
{
    const TwinWeaponsRow& row = GetParam();
    stage_id = row.stage;
    std::memset(tile_collision, 0, sizeof tile_collision);
    Enemy* found = spawn_enemy(64 + 31, 0, 200, 152, -1, static_cast<short>(row.twin), 0, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& e = *found;
    row.member(e);   // the appearance alone; no part has run yet
    ASSERT_EQ(e.state, enemy_live);
    const int k = 31 + 2 * row.twin;
    for (int i = 0; i < row.count; ++i) {
        const MadeWeapon& w = row.weapons[i];
        SCOPED_TRACE(::testing::Message() << "list " << w.list << " index " << w.index);
        const EnemyPart* p = listed(e, w.list, w.index);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, 1);
        EXPECT_EQ(p->owner, &e);
        EXPECT_EQ(p->kind, w.absolute_kind ? w.kind_offset : k + w.kind_offset);
        EXPECT_EQ(p->frame, w.frame);
        EXPECT_EQ(p->parent_part, w.parent_index < 0 ? nullptr : listed(e, 2, w.parent_index));
        EXPECT_DOUBLE_EQ(p->offset_x, w.ox);
        EXPECT_DOUBLE_EQ(p->offset_y, w.oy);
        EXPECT_DOUBLE_EQ(p->angle, 0);
        EXPECT_DOUBLE_EQ(p->base_angle, 0);
        EXPECT_EQ(p->brightness, w.brightness);
    }
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinWeaponsMade, ::testing::ValuesIn(twin_weapon_rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
