// The part driver's dispatch at its unusual cells: kinds with no member in a
// sprite set or area, the highlight's frames, the extra mid-boss's hatches,
// the tutorial's boss parts, and kinds past the table; and at the edges of
// its tables: the first and last kinds of each band, the sprite set by area
// at the areas' first and last stages, the stage within the area for the
// boss kinds, and the tutorial's boss stage.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_part_members.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "parts/driver/part_dispatch.h"
#include "parts/part_members.h"
#include "parts/shared/part_routines.h"

namespace {

// One dispatch cell: a part kind and frame looked up under a stage, with the member the driver
// must hand back; a null member means part_member_of returns null, so nothing runs for that part.
struct PartDispatchCase {
    const char* name;
    int kind, frame;
    short stage;          // area (stage - 1) / 4, stage in area stage % 4 (0 the fourth); 201 up the tutorial
    PartMember member;    // null: nothing runs
};

// The unusual cells, where the answer turns on more than the kind. By the stage rule, stage 21 is
// area (21 - 1) / 4 = 5 and stage 21 % 4 = 1 in it, so kind 35 there is the escort glow. Stage 24
// is area 5 and 24 % 4 = 0, its fourth stage, so the same kind gives update_boss_part_k34_area6.
// Kind 12 turns on the frame as well: 7 and 15 give null, while 8, 14 and 100 give
// update_part_k12.
const PartDispatchCase part_dispatch_cases[] = {
    {"Kind12Frame7", 12, 7, 1, nullptr},
    {"Kind12Frame8", 12, 8, 1, update_part_k12},
    {"Kind12Frame14SecondSet", 12, 14, 9, update_part_k12},
    {"Kind12Frame15", 12, 15, 1, nullptr},
    {"Kind12Frame100", 12, 100, 1, update_part_k12},
    {"Kind15", 15, 0, 1, nullptr},
    {"Kind7SecondSet", 7, 0, 9, nullptr},
    {"Kind8FirstSet", 8, 0, 1, update_part_recoil_piece},
    {"Kind8SecondSet", 8, 0, 21, update_part_k08_std2},
    {"Kind9SecondSet", 9, 0, 9, update_part_fading_glow},
    {"Kind9Tutorial", 9, 0, 201, update_part_k09_std1},
    {"Kind2SecondSet", 2, 0, 9, update_part_k01_std2},
    {"Kind20Tutorial", 20, 0, 201, update_part_hatch},
    {"Kind22Tutorial", 22, 0, 203, update_part_k07_std1},
    {"Kind22Area6", 22, 0, 21, nullptr},
    {"Kind21Area3", 21, 0, 9, nullptr},
    {"Kind24Area4", 24, 0, 13, update_part_charge_glow},
    {"Kind24Extra", 24, 0, 29, update_part_k22_area8},
    {"Kind26Area5", 26, 0, 17, update_part_phase_glow},
    {"Kind27Area6", 27, 0, 21, update_part_bubble},
    {"Kind28Tutorial", 28, 0, 206, update_part_k22_area8},
    {"Kind29Ending", 29, 0, 25, update_part_k22_area8},
    {"Kind30", 30, 0, 1, nullptr},
    {"Kind31Ending", 31, 0, 28, nullptr},
    {"Kind32Area3Stage1", 32, 0, 9, update_midboss_part_k31_area3},
    {"Kind33Area1Boss", 33, 0, 4, nullptr},
    {"Kind33Area2Boss", 33, 0, 8, update_boss_part_k31_area2},
    {"Kind33Area2Stage1", 33, 0, 5, nullptr},
    {"Kind33Area4Boss", 33, 0, 16, nullptr},
    {"Kind34Area3Boss", 34, 0, 12, nullptr},
    {"Kind34ExtraFrame7", 34, 7, 29, update_part_release_hatch},
    {"Kind34ExtraFrame8", 34, 8, 29, update_midboss_part_k32_area8},
    {"Kind34ExtraStage2", 34, 8, 30, nullptr},
    {"Kind35Area5Boss", 35, 0, 20, update_boss_part_k35_area5},
    {"Kind35Area6Stage1", 35, 0, 21, update_part_escort_glow},
    {"Kind35Area6Boss", 35, 0, 24, update_boss_part_k34_area6},
    {"Kind35Area4Stage3", 35, 0, 15, update_part_cone_gun},
    {"Kind36Area5Boss", 36, 0, 20, update_part_boss_glow},
    {"Kind37Area5Boss", 37, 0, 20, update_boss_part_k34_area5},
    {"Kind37Area6Stage2", 37, 0, 22, nullptr},
    {"Kind31Tutorial206", 31, 0, 206, update_midboss_part_k31_area1},
    {"Kind32Tutorial206", 32, 0, 206, update_midboss_part_k32_area1},
    {"Kind33Tutorial206", 33, 0, 206, nullptr},
    {"Kind31Tutorial205", 31, 0, 205, nullptr},
    {"Kind31ExtraStage3", 31, 0, 31, nullptr},
    {"Kind38", 38, 0, 24, nullptr},
    {"KindNegative", -1, 0, 1, nullptr},
};

// The edges of the dispatch tables.
const PartDispatchCase part_dispatch_edge_cases[] = {
    {"Kind0Stage8FirstSet", 0, 0, 8, update_part_k00_std1},
    {"Kind0Stage9SecondSet", 0, 0, 9, update_part_k00_std2},
    {"Kind0Stage12SecondSet", 0, 0, 12, update_part_k00_std2},
    {"Kind0Stage13FirstSet", 0, 0, 13, update_part_k00_std1},
    {"Kind0Stage20FirstSet", 0, 0, 20, update_part_k00_std1},
    {"Kind0Stage21SecondSet", 0, 0, 21, update_part_k00_std2},
    {"Kind0Stage24SecondSet", 0, 0, 24, update_part_k00_std2},
    {"Kind0Stage25FirstSet", 0, 0, 25, update_part_k00_std1},
    {"Kind0Stage209FirstSet", 0, 0, 209, update_part_k00_std1},
    {"Kind20SecondSet", 20, 0, 9, update_part_hatch},
    {"Kind19FirstSet", 19, 0, 1, update_part_k19_std1},
    {"Kind12Frame99", 12, 99, 1, nullptr},
    {"Kind12Frame9", 12, 9, 1, update_part_k12},
    {"Kind21Area1", 21, 0, 1, update_part_k21_area1},
    {"Kind21Area2Stage4", 21, 0, 8, update_part_k21_area2},
    {"Kind21Extra", 21, 0, 32, update_part_k21_area8},
    {"Kind23Area5", 23, 0, 17, update_part_k23_area1},
    {"Kind27Area3", 27, 0, 9, update_part_k27_area1},
    {"Kind29Area1", 29, 0, 1, update_part_k22_area8},
    {"Kind28Ending", 28, 0, 26, update_part_k22_area8},
    {"Kind21Tutorial", 21, 0, 201, nullptr},
    {"Kind21Stage0", 21, 0, 0, nullptr},
    {"Kind21Stage200", 21, 0, 200, nullptr},
    {"Kind22Stage33PastTheExtraArea", 22, 0, 33, nullptr},
    {"Kind22Stage32", 22, 0, 32, update_part_k22_area8},
    {"Kind31Area1Stage1", 31, 0, 1, update_midboss_part_k31_area1},
    {"Kind31Area1Stage3", 31, 0, 3, update_midboss_part_k31_area1},
    {"Kind31Area1Stage4", 31, 0, 4, update_boss_part_k31_area1},
    {"Kind31Area2Stage1", 31, 0, 5, update_midboss_part_k31_area2},
    {"Kind31Area6Stage4", 31, 0, 24, update_boss_part_k31_area6},
    {"Kind31ExtraStage1", 31, 0, 29, update_midboss_part_k31_area8},
    {"Kind31ExtraStage2", 31, 0, 30, update_boss_part_k31_area8},
    {"Kind31ExtraStage4", 31, 0, 32, nullptr},
    {"Kind31Stage0", 31, 0, 0, nullptr},
    {"Kind31Stage200", 31, 0, 200, nullptr},
    {"Kind32Area4Stage2", 32, 0, 14, update_midboss_part_k31_area4},
    {"Kind33Area6Stage4", 33, 0, 24, update_boss_part_k32_area6},
    {"Kind34Area4Stage1", 34, 0, 13, update_midboss_part_k34_area4},
    {"Kind34Area5Stage1", 34, 0, 17, nullptr},
    {"Kind34ExtraFrame0", 34, 0, 29, update_part_release_hatch},
    {"Kind35Area3Stage1", 35, 0, 9, update_part_locked_glow},
    {"Kind35Area3Stage4", 35, 0, 12, nullptr},
    {"Kind36Area6Stage1", 36, 0, 21, update_midboss_part_k36_area6},
    {"Kind36Area6Stage2", 36, 0, 22, nullptr},
    {"Kind36Area6Stage4", 36, 0, 24, update_boss_part_k36_area6},
    {"Kind37Area6Stage4", 37, 0, 24, update_boss_part_k37_area6},
    {"Kind31Tutorial216", 31, 0, 216, update_midboss_part_k31_area1},
    {"Kind32Tutorial207", 32, 0, 207, nullptr},
    {"Kind30Tutorial", 30, 0, 201, nullptr},
    {"Kind38Tutorial", 38, 0, 206, nullptr},
};

// Each row writes the global stage_id, so the fixture puts back the value it had before the row
// ran.
class PartDispatch : public ::testing::TestWithParam<PartDispatchCase> {
protected:
    void TearDown() override { stage_id = saved_; }
    // Read when the fixture is constructed, which is before the test body writes stage_id. This
    // keeps the earlier value for TearDown, so later tests do not start on the last row's stage.
    short saved_ = stage_id;
};

// Covers both tables with one body; a row passes only when the exact member pointer matches, null
// included.
TEST_P(PartDispatch, PicksTheMemberOfItsCell)
{
    const PartDispatchCase& c = GetParam();
    // Set before the lookup, because the sprite set, area and boss stage all come from this global
    // rather than from the part.
    stage_id = c.stage;
    // A fresh part with only kind and frame set, so each row's expected member follows from those
    // two values and stage_id alone.
    EnemyPart p;
    p.kind = c.kind;
    p.frame = c.frame;
    // Member pointers are compared by address, so a cell that reaches a different routine fails
    // here even when both would behave alike.
    EXPECT_EQ(part_member_of(p), c.member);
}

// Uses the row's name as the test's name. Within one instantiation, googletest needs these names
// to be unique and made only of letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<PartDispatchCase>& i) { return i.param.name; }

// Cells where the dispatch departs from its plain pattern: kinds with no member in a set or area,
// frame-picked members, the extra area's hatches, the tutorial's boss parts, and kinds past the
// table or below zero.
INSTANTIATE_TEST_SUITE_P(Table, PartDispatch, ::testing::ValuesIn(part_dispatch_cases), case_name);
// The table edges run through the same fixture under the prefix Edges. For example, stages 8/9,
// 12/13, 20/21 and 24/25 flip kind 0 between its two sprite-set members, and stages 0, 200 and 33
// fall outside every area.
INSTANTIATE_TEST_SUITE_P(Edges, PartDispatch, ::testing::ValuesIn(part_dispatch_edge_cases), case_name);

}  // namespace
