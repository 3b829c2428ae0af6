// The enemy driver's kind dispatch at its unusual cells: kinds with no
// member in a sprite set or area, the tutorial's own cases, boss kinds by
// stage within the area, and kinds past the table.
#include <gtest/gtest.h>

#include <string>

#include "bosses/boss_members.h"
#include "core/world/scene_state.h"
#include "enemies/driver/enemy_dispatch.h"
#include "enemies/enemy_members.h"
#include "frontend/staff_roll.h"

namespace {

// One row of the dispatch table: a kind and a stage id, with the member the lookup is expected to
// return for that pair.
struct DispatchCase {
    // Becomes the test's name suffix through the instantiation's name generator, so it must be
    // unique across the table and use only letters, digits and underscores.
    const char* name;
    // Includes kinds past the table (37, 100) and a negative one (-1), each expected to yield
    // null.
    int kind;
    // Worked example: stage 20 gives area (20 - 1) / 4 = 4 and 20 % 4 = 0, the fourth stage and so
    // the boss; stage 17 gives area 4 again but 17 % 4 = 1, the first stage, where kind 35 has no
    // member.
    short stage;          // area (stage - 1) / 4, stage in area stage % 4 (0 the fourth); 201 up the tutorial
    // Compared by pointer identity with what the lookup returns, so a row only passes when that
    // exact function is chosen.
    EnemyMember member;   // null: nothing runs
};

// Rows are grouped by rule; stage ids 0, 33 and 200 lie outside both the 1-32 range and the
// tutorial range, and the area and boss kinds are expected to give null there.
const DispatchCase dispatch_cases[] = {
    {"Kind35Area5Boss", 35, 20, update_boss_k34_area5},
    {"Kind35Area5Stage1", 35, 17, nullptr},
    {"Kind35Area6Boss", 35, 24, update_boss_k35_area6},
    {"Kind3FirstSet", 3, 1, update_enemy_k02_std1},
    {"Kind3SecondSet", 3, 9, nullptr},
    {"Kind4SecondSetArea6", 4, 22, nullptr},
    {"Kind11SecondSet", 11, 21, nullptr},
    {"Kind6SecondSet", 6, 10, update_enemy_k05_std2},
    {"Kind18SecondSet", 18, 9, update_enemy_k18_std2},
    {"Kind18FirstSet", 18, 5, update_enemy_k17_std1},
    {"Kind16Tutorial", 16, 203, update_enemy_k13_std1},
    {"Kind4Tutorial", 4, 201, update_enemy_k04_std1},
    {"Kind14Extra", 14, 29, place_item_from_enemy},
    {"Kind21Tutorial", 21, 201, update_enemy_k21_tutorial},
    {"Kind22Tutorial", 22, 205, run_tutorial_target_drone},
    {"Kind23Tutorial", 23, 201, nullptr},
    {"Kind22Area3", 22, 10, nullptr},
    {"Kind21Area7", 21, 25, nullptr},
    {"Kind24Area6", 24, 21, run_liquid_line_with_spawns},
    {"Kind24Extra", 24, 30, update_enemy_k22_area8},
    {"Kind25Area5", 25, 18, update_enemy_k24_area5},
    {"Kind28Area5", 28, 17, update_enemy_k28_area5},
    {"Kind29Area7", 29, 26, update_enemy_k22_area8},
    {"Kind28Tutorial", 28, 204, update_enemy_k22_area8},
    {"Kind27Extra", 27, 31, nullptr},
    {"Kind27Area3", 27, 11, update_enemy_k27_area1},
    {"Kind30Tutorial", 30, 202, update_enemy_k30},
    {"Kind31Area1Boss", 31, 4, run_generic_boss_director},
    {"Kind31Area2Boss", 31, 8, update_boss_k31_area2},
    {"Kind31Area1Stage2", 31, 2, update_midboss_k31_area1},
    {"Kind31Ending", 31, 27, staff_roll},
    {"Kind32Ending", 32, 25, free_spawned_enemy},
    {"Kind31ExtraStage2", 31, 30, run_extra_boss_director},
    {"Kind31ExtraStage3", 31, 31, nullptr},
    {"Kind32ExtraStage1", 32, 29, run_extra_midboss_director},
    {"Kind33ExtraStage1", 33, 29, update_midboss_k33_area8},
    {"Kind32Area1Stage1", 32, 1, nullptr},
    {"Kind32Area4Stage2", 32, 14, update_midboss_k32_area4},
    {"Kind36Area6Stage1", 36, 21, update_enemy_k27_area1},
    {"Kind36Area6Stage2", 36, 22, nullptr},
    {"Kind36Area6Boss", 36, 24, update_boss_k36_area6},
    {"Kind31Tutorial206", 31, 206, update_midboss_k31_area1},
    {"Kind31Tutorial201", 31, 201, nullptr},
    {"Kind32Tutorial206", 32, 206, nullptr},
    {"Kind37", 37, 24, nullptr},
    {"Kind100", 100, 1, nullptr},
    {"KindNegative", -1, 1, nullptr},
    // the first set everywhere but areas 3 and 6 (stages 9-12 and 21-24) and the tutorial
    {"Kind6Stage8", 6, 8, update_enemy_k06_std1},
    {"Kind6Stage9", 6, 9, update_enemy_k05_std2},
    {"Kind6Stage12", 6, 12, update_enemy_k05_std2},
    {"Kind6Stage13", 6, 13, update_enemy_k06_std1},
    {"Kind6Stage20", 6, 20, update_enemy_k06_std1},
    {"Kind6Stage21", 6, 21, update_enemy_k05_std2},
    {"Kind6Stage24", 6, 24, update_enemy_k05_std2},
    {"Kind6Stage25", 6, 25, update_enemy_k06_std1},
    {"Kind6Stage201", 6, 201, update_enemy_k06_std1},
    {"Kind20Stage1", 20, 1, update_enemy_k20},
    {"Kind20Stage9", 20, 9, update_enemy_k20},
    // the area kinds' columns: stage ids 1-32, then the tutorial from 201
    {"Kind21Stage0", 21, 0, nullptr},
    {"Kind21Stage1", 21, 1, update_enemy_k21_area1},
    {"Kind21Stage5", 21, 5, update_enemy_k21_area2},
    {"Kind21Stage32", 21, 32, update_enemy_k21_area8},
    {"Kind21Stage33", 21, 33, nullptr},
    {"Kind21Stage200", 21, 200, nullptr},
    {"Kind30Stage1", 30, 1, update_enemy_k30},
    {"Kind30Stage33", 30, 33, nullptr},
    // the boss kinds by area and stage in it
    {"Kind31Stage0", 31, 0, nullptr},
    {"Kind31Stage1", 31, 1, update_midboss_k31_area1},
    {"Kind31Stage3", 31, 3, update_midboss_k31_area1},
    {"Kind31Stage5", 31, 5, update_midboss_k31_area2},
    {"Kind31Stage29", 31, 29, update_midboss_k31_area8},
    {"Kind31Stage32", 31, 32, nullptr},
    {"Kind31Stage33", 31, 33, nullptr},
    {"Kind32Stage30", 32, 30, update_boss_k32_area8},
    {"Kind31Tutorial216", 31, 216, update_midboss_k31_area1},
    {"Kind31Tutorial205", 31, 205, nullptr},
};

// Each case writes the global stage id, so the fixture keeps the value it found and puts it back
// afterwards; without this, a case's stage would leak into later tests.
class KindDispatch : public ::testing::TestWithParam<DispatchCase> {
protected:
    // Restores the stage id saved when the fixture was built, and does so even when an expectation
    // in the body has failed.
    void TearDown() override { stage_id = saved_; }
    // The default member initializer runs when the fixture is constructed, before the test body
    // assigns a new stage id, so this holds the value from before the case.
    short saved_ = stage_id;
};

TEST_P(KindDispatch, PicksTheMemberOfItsCell)
{
    const DispatchCase& c = GetParam();
    // The expected member depends on the stage only through this global, so it is set before the
    // lookup.
    stage_id = c.stage;
    // EXPECT_EQ rather than ASSERT_EQ, so a mismatch is reported and TearDown still restores the
    // stage id.
    EXPECT_EQ(enemy_member_of(c.kind), c.member);
}

// ValuesIn makes one test per array row in table order, and the lambda names each test after its
// row's name field.
INSTANTIATE_TEST_SUITE_P(Table, KindDispatch, ::testing::ValuesIn(dispatch_cases),
                         [](const ::testing::TestParamInfo<DispatchCase>& i) { return std::string(i.param.name); });

}  // namespace
