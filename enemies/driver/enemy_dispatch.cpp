// The dispatch of the enemy driver: which member runs for a kind, by the
// standard sprite set, the area and the stage within the area.
#include "enemies/driver/enemy_dispatch.h"

#include "bosses/boss_members.h"
#include "core/world/enemy.h"
#include "core/world/scene_state.h"
#include "enemies/enemy_members.h"
#include "frontend/staff_roll.h"

namespace {

// Stage ids from 201 up are tutorial stages.
constexpr int tutorial_first_id = 201;
constexpr int standard_kinds = 21;
constexpr int first_area_kind = 21;
constexpr int area_kind_rows = 10;     // kinds 21-30
constexpr int first_boss_kind = 31;
constexpr int boss_kind_rows = 6;      // kinds 31-36
constexpr int area_columns = 8;        // areas 1-6, the ending stage's area, the extra area
constexpr int tutorial_column = 8;
// With id % 10 == 6, stage ids 206 and 216 both qualify.
constexpr int tutorial_boss_stage = 6; // stage id % 10 of the tutorial stage that stages the area-1 mid-boss

// Column 1 is used on the second sprite set; a null entry means the kind has no member in that
// set, so run_enemy_kind leaves its record as it is. Some rows borrow other kinds' members, such
// as kind 16 running kind 13's.
const EnemyMember standard_members[standard_kinds][2] = {
    {update_enemy_k00_std1, update_enemy_k00_std2},
    {update_enemy_k01_std1, update_enemy_k01_std2},
    {update_enemy_k02_std1, update_enemy_k01_std2},
    {update_enemy_k02_std1, nullptr},
    {update_enemy_k04_std1, nullptr},
    {update_enemy_k05_std1, update_enemy_k05_std2},
    {update_enemy_k06_std1, update_enemy_k05_std2},
    {update_enemy_k07_std1, update_enemy_k07_std2},
    {update_enemy_k08_std1, update_enemy_k08_std2},
    {update_enemy_k09_std1, update_enemy_k09_std2},
    {update_enemy_k10_std1, update_enemy_k10_std2},
    {update_enemy_k11_std1, nullptr},
    {update_enemy_k12_std1, update_enemy_k12_std2},
    {update_enemy_k13_std1, update_enemy_k13_std2},
    {place_item_from_enemy, place_item_from_enemy},
    {update_enemy_k15, update_enemy_k15},
    {update_enemy_k13_std1, update_enemy_k13_std2},
    {update_enemy_k17_std1, update_enemy_k17_std2},
    {update_enemy_k17_std1, update_enemy_k18_std2},
    {update_enemy_k19_std1, update_enemy_k19_std2},
    {update_enemy_k20, update_enemy_k20},
};

// Columns: areas 1-6, the ending stage's area, the extra area, the tutorial.
const EnemyMember area_members[area_kind_rows][area_columns + 1] = {
    {update_enemy_k21_area1, update_enemy_k21_area2, update_enemy_k21_area3, update_enemy_k21_area4,
     update_enemy_k21_area5, update_enemy_k21_area6, nullptr, update_enemy_k21_area8, update_enemy_k21_tutorial},
    {update_enemy_k22_area1, update_enemy_k22_area1, nullptr, update_enemy_k22_area4, update_enemy_k22_area1,
     update_enemy_k22_area6, nullptr, update_enemy_k22_area8, run_tutorial_target_drone},
    {update_enemy_k23_area1, update_enemy_k23_area1, nullptr, update_enemy_k23_area4, update_enemy_k23_area1,
     update_enemy_k23_area6, nullptr, update_enemy_k23_area8, nullptr},
    {nullptr, update_enemy_k24_area2, nullptr, update_enemy_k24_area4, update_enemy_k24_area5,
     run_liquid_line_with_spawns, nullptr, update_enemy_k22_area8, nullptr},
    {nullptr, update_enemy_k25_area2, nullptr, update_enemy_k25_area4, update_enemy_k24_area5,
     update_enemy_k25_area6, nullptr, update_enemy_k25_area8, nullptr},
    {nullptr, update_enemy_k26_area2, nullptr, update_enemy_k26_area4, update_enemy_k26_area5,
     update_enemy_k26_area6, nullptr, update_enemy_k26_area8, nullptr},
    {update_enemy_k27_area1, update_enemy_k27_area1, update_enemy_k27_area1, update_enemy_k27_area4,
     update_enemy_k27_area4, update_enemy_k27_area6, nullptr, nullptr, nullptr},
    {update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8,
     update_enemy_k28_area5, update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8,
     update_enemy_k22_area8},
    {update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8,
     update_enemy_k28_area5, update_enemy_k22_area8, update_enemy_k22_area8, update_enemy_k22_area8,
     update_enemy_k22_area8},
    {update_enemy_k30, update_enemy_k30, update_enemy_k30, update_enemy_k30, update_enemy_k30, update_enemy_k30,
     update_enemy_k30, update_enemy_k30, update_enemy_k30},
};

// Helpers for a boss row's four stage columns: none, fourth stage only, one member for the first
// three and another for the fourth, or one member for all four.
#define NONE4 {nullptr, nullptr, nullptr, nullptr}
#define LAST_ONLY(m) {nullptr, nullptr, nullptr, m}
#define FIRST_THREE_THEN(m, last) {m, m, m, last}
#define EVERY(m) {m, m, m, m}

// [kind - 31][area index][stage in area: 1, 2, 3, then the fourth].
const EnemyMember boss_members[boss_kind_rows][area_columns][4] = {
    {FIRST_THREE_THEN(update_midboss_k31_area1, run_generic_boss_director),
     FIRST_THREE_THEN(update_midboss_k31_area2, update_boss_k31_area2),
     FIRST_THREE_THEN(update_midboss_k31_area3, run_generic_boss_director),
     FIRST_THREE_THEN(update_midboss_k31_area4, run_generic_boss_director),
     FIRST_THREE_THEN(update_midboss_k31_area5, update_boss_k31_area5),
     FIRST_THREE_THEN(update_midboss_k31_area6, run_generic_boss_director),
     EVERY(staff_roll),
     {update_midboss_k31_area8, run_extra_boss_director, nullptr, nullptr}},
    {LAST_ONLY(update_boss_k32_area1), LAST_ONLY(update_boss_k32_area2), LAST_ONLY(update_boss_k32_area3),
     FIRST_THREE_THEN(update_midboss_k32_area4, update_boss_k32_area4), LAST_ONLY(update_boss_k32_area5),
     FIRST_THREE_THEN(update_midboss_k32_area6, update_boss_k32_area6), EVERY(free_spawned_enemy),
     {run_extra_midboss_director, update_boss_k32_area8, nullptr, nullptr}},
    {NONE4, NONE4, LAST_ONLY(update_boss_k33_area3), NONE4, LAST_ONLY(update_boss_k33_area5),
     FIRST_THREE_THEN(update_midboss_k33_area6, update_boss_k33_area6), NONE4,
     {update_midboss_k33_area8, update_boss_k33_area8, nullptr, nullptr}},
    {NONE4, NONE4, LAST_ONLY(update_boss_k34_area3), NONE4, LAST_ONLY(update_boss_k34_area5),
     LAST_ONLY(update_boss_k34_area6), NONE4, NONE4},
    {NONE4, NONE4, NONE4, NONE4, LAST_ONLY(update_boss_k34_area5), LAST_ONLY(update_boss_k35_area6), NONE4, NONE4},
    {NONE4, NONE4, NONE4, NONE4, NONE4, {update_enemy_k27_area1, nullptr, nullptr, update_boss_k36_area6}, NONE4,
     NONE4},
};

#undef NONE4
#undef LAST_ONLY
#undef FIRST_THREE_THEN
#undef EVERY

// Stage in area 1, 2, 3 or the fourth (id % 4 == 0) as a column 0-3.
int stage_column(int id) { return (id % 4 + 3) % 4; }

}  // namespace

// Ids 1-4 give 0 and 29-32 give 7; id 0 also gives 0 because integer division truncates toward
// zero, which is why enemy_member_of tests id >= 1 separately.
int area_index_of_stage(int id) { return (id - 1) / 4; }

// Tutorial stages always use the first set, and so does id 0, which falls in area index 0.
bool uses_second_sprite_set(int id)
{
    if (id >= tutorial_first_id) return false;
    int a = area_index_of_stage(id);
    return a == 2 || a == 5;
}

EnemyMember enemy_member_of(int kind)
{
    int id = stage_id;
    if (kind < 0) return nullptr;
    // Standard kinds pick only by sprite set, so they run on every stage id, tutorial and unknown
    // ones included.
    if (kind < standard_kinds) return standard_members[kind][uses_second_sprite_set(id) ? 1 : 0];

    bool tutorial = id >= tutorial_first_id;
    int a = area_index_of_stage(id);
    // stage ids 0 and 33-200 name no area of the tables
    bool known_area = !tutorial && id >= 1 && a < area_columns;
    // Kinds 21-30 use the tutorial column on tutorial stages and the area index anywhere else.
    if (kind < first_boss_kind) {
        int column = tutorial ? tutorial_column : a;
        if (!tutorial && !known_area) return nullptr;
        return area_members[kind - first_area_kind][column];
    }
    // Kinds 37 and up have no member.
    if (kind >= first_boss_kind + boss_kind_rows) return nullptr;
    if (tutorial) {
        // On tutorial stages only kind 31 runs, and only where id % 10 is 6.
        bool staged = kind == first_boss_kind && id % 10 == tutorial_boss_stage;
        return staged ? update_midboss_k31_area1 : nullptr;
    }
    if (!known_area) return nullptr;
    // stage_column maps id % 4 of 1, 2, 3, 0 to columns 0-3: id 5 gives 0, id 8 gives 3.
    return boss_members[kind - first_boss_kind][a][stage_column(id)];
}

void run_enemy_kind(Enemy& e)
{
    // The lookup is repeated on every call and reads stage_id as it stands at that moment.
    EnemyMember member = enemy_member_of(e.kind);
    if (member) member(e);
}
