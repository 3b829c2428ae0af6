// The dispatch of the part driver: which member runs for a part kind, by the
// standard sprite set, the area and the stage within the area.
#include "parts/driver/part_dispatch.h"

#include "bosses/boss_part_members.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr int tutorial_first_id = 201;
constexpr int standard_kinds = 21;
constexpr int first_area_kind = 21;
constexpr int area_kind_rows = 9;      // kinds 21-29
constexpr int first_boss_kind = 31;
constexpr int boss_kind_rows = 7;      // kinds 31-37
constexpr int area_columns = 8;
constexpr int tutorial_column = 8;
constexpr int tutorial_boss_stage = 6;
constexpr int highlight_kind = 12;
constexpr int release_hatch_last_frame = 7;

const PartMember standard_members[standard_kinds][2] = {
    {update_part_k00_std1, update_part_k00_std2},
    {update_part_k01_std1, update_part_k01_std2},
    {update_part_k02_std1, update_part_k01_std2},
    {update_part_k03_std1, nullptr},
    {update_part_k04_std1, nullptr},
    {update_part_k05_std1, update_part_k05_std2},
    {update_part_k06_std1, update_part_k05_std2},
    {update_part_k07_std1, nullptr},
    {update_part_recoil_piece, update_part_k08_std2},
    {update_part_k09_std1, update_part_fading_glow},
    {update_part_k10_std1, update_part_k10_std2},
    {update_part_k11_std1, nullptr},
    {update_part_k12, update_part_k12},
    {update_part_k13_std1, nullptr},
    {update_part_k14, update_part_k14},
    {nullptr, nullptr},
    {update_part_k16_std1, nullptr},
    {update_part_k17_std1, nullptr},
    {update_part_k18_std1, update_part_k18_std2},
    {update_part_k19_std1, update_part_k19_std2},
    {update_part_hatch, update_part_hatch},
};

// Columns: areas 1-6, the ending stages, the extra area, the tutorial.
const PartMember area_members[area_kind_rows][area_columns + 1] = {
    {update_part_k21_area1, update_part_k21_area2, nullptr, update_part_k21_area4, update_part_k21_area5,
     update_part_k21_area6, nullptr, update_part_k21_area8, nullptr},
    {update_part_k22_area1, update_part_k22_area1, nullptr, update_part_k22_area4, update_part_k22_area1, nullptr,
     nullptr, update_part_k22_area8, update_part_k07_std1},
    {update_part_k23_area1, update_part_k23_area1, nullptr, update_part_k23_area4, update_part_k23_area1, nullptr,
     nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, update_part_charge_glow, nullptr, nullptr, nullptr, update_part_k22_area8, nullptr},
    {nullptr, nullptr, nullptr, update_part_k25_area4, nullptr, update_part_k25_area6, nullptr,
     update_part_k25_area8, nullptr},
    {nullptr, update_part_k26_area2, nullptr, update_part_k26_area4, update_part_phase_glow, update_part_k26_area6,
     nullptr, update_part_k26_area8, nullptr},
    {update_part_k27_area1, update_part_k27_area1, update_part_k27_area1, update_part_k27_area4,
     update_part_k27_area4, update_part_bubble, nullptr, nullptr, nullptr},
    {update_part_k22_area8, update_part_k22_area8, update_part_k22_area8, update_part_k22_area8,
     update_part_k22_area8, update_part_k22_area8, update_part_k22_area8, update_part_k22_area8,
     update_part_k22_area8},
    {update_part_k22_area8, update_part_k22_area8, update_part_k22_area8, update_part_k22_area8,
     update_part_k22_area8, update_part_k22_area8, update_part_k22_area8, update_part_k22_area8,
     update_part_k22_area8},
};

#define NONE4 {nullptr, nullptr, nullptr, nullptr}
#define LAST_ONLY(m) {nullptr, nullptr, nullptr, m}
#define FIRST_THREE(m) {m, m, m, nullptr}
#define FIRST_THREE_THEN(m, last) {m, m, m, last}
#define EXTRA(first, second) {first, second, nullptr, nullptr}

// [kind - 31][area index][stage in area: 1, 2, 3, then the fourth].
const PartMember boss_members[boss_kind_rows][area_columns][4] = {
    {FIRST_THREE_THEN(update_midboss_part_k31_area1, update_boss_part_k31_area1),
     FIRST_THREE_THEN(update_midboss_part_k31_area2, update_boss_part_k31_area2),
     FIRST_THREE_THEN(update_midboss_part_k31_area3, update_boss_part_k31_area3),
     FIRST_THREE_THEN(update_midboss_part_k31_area4, update_boss_part_k31_area4),
     FIRST_THREE_THEN(update_midboss_part_k31_area5, update_boss_part_k31_area5),
     FIRST_THREE_THEN(update_midboss_part_k31_area6, update_boss_part_k31_area6), NONE4,
     EXTRA(update_midboss_part_k31_area8, update_boss_part_k31_area8)},
    {FIRST_THREE_THEN(update_midboss_part_k32_area1, update_boss_part_k32_area1),
     FIRST_THREE_THEN(update_midboss_part_k32_area2, update_boss_part_k32_area2),
     FIRST_THREE_THEN(update_midboss_part_k31_area3, update_boss_part_k32_area3),
     FIRST_THREE_THEN(update_midboss_part_k31_area4, update_boss_part_k32_area4),
     FIRST_THREE_THEN(update_midboss_part_k32_area5, update_boss_part_k32_area5),
     FIRST_THREE_THEN(update_midboss_part_k31_area6, update_boss_part_k32_area6), NONE4,
     EXTRA(update_midboss_part_k32_area8, update_boss_part_k32_area8)},
    {NONE4, LAST_ONLY(update_boss_part_k31_area2),
     FIRST_THREE_THEN(update_midboss_part_k33_area3, update_boss_part_k33_area3),
     FIRST_THREE(update_midboss_part_k33_area4),
     FIRST_THREE_THEN(update_midboss_part_k33_area5, update_boss_part_k33_area5),
     FIRST_THREE_THEN(update_midboss_part_k33_area6, update_boss_part_k32_area6), NONE4,
     EXTRA(update_midboss_part_k33_area8, update_boss_part_k33_area8)},
    {NONE4, LAST_ONLY(update_boss_part_k32_area2), FIRST_THREE(update_midboss_part_k33_area3),
     FIRST_THREE(update_midboss_part_k34_area4), LAST_ONLY(update_boss_part_k34_area5),
     FIRST_THREE_THEN(update_midboss_part_k33_area6, update_boss_part_k34_area6), NONE4,
     EXTRA(update_part_release_hatch, nullptr)},
    {NONE4, NONE4, FIRST_THREE(update_part_locked_glow), FIRST_THREE(update_part_cone_gun),
     LAST_ONLY(update_boss_part_k35_area5), FIRST_THREE_THEN(update_part_escort_glow, update_boss_part_k34_area6),
     NONE4, NONE4},
    {NONE4, NONE4, NONE4, NONE4, LAST_ONLY(update_part_boss_glow),
     {update_midboss_part_k36_area6, nullptr, nullptr, update_boss_part_k36_area6}, NONE4, NONE4},
    {NONE4, NONE4, NONE4, NONE4, LAST_ONLY(update_boss_part_k34_area5),
     {update_midboss_part_k36_area6, nullptr, nullptr, update_boss_part_k37_area6}, NONE4, NONE4},
};

#undef NONE4
#undef LAST_ONLY
#undef FIRST_THREE
#undef FIRST_THREE_THEN
#undef EXTRA

int stage_column(int id) { return (id % 4 + 3) % 4; }

}  // namespace

PartMember part_member_of(const EnemyPart& p)
{
    int kind = p.kind;
    int id = stage_id;
    if (kind < 0) return nullptr;
    if (kind < standard_kinds) {
        // the highlight runs only while its frame says it glows
        if (kind == highlight_kind && !((p.frame >= 8 && p.frame <= 14) || p.frame >= 100)) return nullptr;
        return standard_members[kind][uses_second_sprite_set(id) ? 1 : 0];
    }
    bool tutorial = id >= tutorial_first_id;
    int a = area_index_of_stage(id);
    bool known_area = !tutorial && id >= 1 && a < area_columns;
    if (kind < first_area_kind + area_kind_rows) {
        if (!tutorial && !known_area) return nullptr;
        return area_members[kind - first_area_kind][tutorial ? tutorial_column : a];
    }
    if (kind < first_boss_kind || kind >= first_boss_kind + boss_kind_rows) return nullptr;
    if (tutorial) {
        if (id % 10 != tutorial_boss_stage) return nullptr;
        if (kind == first_boss_kind) return update_midboss_part_k31_area1;
        if (kind == first_boss_kind + 1) return update_midboss_part_k32_area1;
        return nullptr;
    }
    if (!known_area) return nullptr;
    PartMember member = boss_members[kind - first_boss_kind][a][stage_column(id)];
    // the extra mid-boss's kind-34 parts are its release hatches below frame 8
    if (member == update_part_release_hatch && p.frame > release_hatch_last_frame)
        return update_midboss_part_k32_area8;
    return member;
}

void run_part_kind(EnemyPart& p)
{
    PartMember member = part_member_of(p);
    if (member) member(p);
}
