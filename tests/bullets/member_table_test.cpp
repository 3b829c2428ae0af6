// The kind tables: which member runs a bullet or heavy projectile kind in
// each area and stage, for every stage id of the game, the extra area and
// the tutorial.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bullets/bullet_kinds.h"
#include "bullets/heavy/heavy_kinds.h"
#include "core/world/scene_state.h"

namespace {

// A member named in the table, or one of the inline members (a label, the
// same label meaning the same member), or none.
struct Bullet {
    // Set when the expected member is one of the named update functions; it is checked first, so a
    // non-null value here makes inline_label irrelevant.
    BulletMember named = nullptr;
    // Set only for members with no name of their own; two expectations with equal text must
    // resolve to the same function within one test, and different texts to different functions.
    const char* inline_label = nullptr;
};

// Neither helper sets both fields, so expect_member needs only one branch for each case.
Bullet named(BulletMember m) { return {m, nullptr}; }
Bullet inlined(const char* label) { return {nullptr, label}; }
// Both fields null: the kind must have no member at all in that stage.
const Bullet none{};

// Every named member the tables use; expect_member compares an inline member against each of these
// to be sure it is not one of them.
const BulletMember named_bullet_members[] = {
    update_bullet_flash,     update_bullet_k00_std1,  update_bullet_k00_std2,  update_bullet_k02,
    update_bullet_k04_std2,  update_bullet_k06_std1,  update_bullet_k06_std2,  update_bullet_k07_std1,
    update_bullet_k08_std2,  update_bullet_k09,       update_bullet_k10_std1,  update_bullet_k11_std2,
    update_bullet_k12_std2,  update_bullet_k13_std1,  update_bullet_k14,       update_bullet_k15_std1,
    update_bullet_k15_std2,  update_bullet_k16,       update_bullet_k17_area1, update_bullet_k17_area3,
    update_bullet_k17_area4, update_bullet_k17_area8, update_bullet_k18_area1, update_bullet_k18_area3,
    update_bullet_k18_area4, update_bullet_k18_area8, update_bullet_k19_area1, update_bullet_k19_area4,
    update_bullet_k19_area5, update_bullet_k19_area8, update_bullet_k20_area1, update_bullet_k20_area4,
    update_bullet_k20_area5, update_bullet_k20_area8, update_bullet_k21_area5, update_bullet_k21_area8,
    update_bullet_k22_area1, update_bullet_k22_area2, update_bullet_k22_area3, update_bullet_k22_area4,
    update_bullet_k22_area5, update_bullet_k22_area8, update_bullet_k23_area3, update_bullet_k23_area8,
    update_bullet_k24_area1,
};

// Kinds 0-16: the member in set 1 and in set 2.
const Bullet standard_kinds[17][2] = {
    {named(update_bullet_k00_std1), named(update_bullet_k00_std2)},
    {inlined("k1"), inlined("k1")},
    {named(update_bullet_k02), named(update_bullet_k02)},
    {inlined("k3/1"), inlined("k3/2")},
    {inlined("shell 100"), named(update_bullet_k04_std2)},
    {inlined("shell 133"), named(update_bullet_k04_std2)},
    {named(update_bullet_k06_std1), named(update_bullet_k06_std2)},
    {named(update_bullet_k07_std1), named(update_bullet_k06_std2)},
    {inlined("falling with blast"), named(update_bullet_k08_std2)},
    {named(update_bullet_k09), named(update_bullet_k09)},
    {named(update_bullet_k10_std1), inlined("k10/2")},
    {inlined("k11/1"), named(update_bullet_k11_std2)},
    {inlined("k12/1"), named(update_bullet_k12_std2)},
    {named(update_bullet_k13_std1), inlined("falling without blast")},
    {named(update_bullet_k14), named(update_bullet_k14)},
    {named(update_bullet_k15_std1), named(update_bullet_k15_std2)},
    {named(update_bullet_k16), named(update_bullet_k16)},
};

// Kinds 17-21 by area 1-8 (7 runs none), in every stage of the area.
const Bullet area_kinds[5][8] = {
    {named(update_bullet_k17_area1), named(update_bullet_k17_area1), named(update_bullet_k17_area3),
     named(update_bullet_k17_area4), named(update_bullet_k17_area1), named(update_bullet_k17_area3), none,
     named(update_bullet_k17_area8)},
    {named(update_bullet_k18_area1), named(update_bullet_k18_area1), named(update_bullet_k18_area3),
     named(update_bullet_k18_area4), named(update_bullet_k18_area1), named(update_bullet_k18_area3), none,
     named(update_bullet_k18_area8)},
    {named(update_bullet_k19_area1), named(update_bullet_k19_area1), none, named(update_bullet_k19_area4),
     named(update_bullet_k19_area5), none, none, named(update_bullet_k19_area8)},
    {named(update_bullet_k20_area1), named(update_bullet_k20_area1), none, named(update_bullet_k20_area4),
     named(update_bullet_k20_area5), none, none, named(update_bullet_k20_area8)},
    {inlined("k21/1"), inlined("k21/1"), none, named(update_bullet_k20_area4), named(update_bullet_k21_area5), none,
     none, named(update_bullet_k21_area8)},
};

// Kinds 22-24: the stages that run them; every other stage runs none.
struct BossStageKind {
    // Kind 22, 23 or 24.
    int kind;
    int area;
    // Matched against stage_of, which gives 1-4 within an area.
    int stage;   // 0: every stage of the area
    Bullet member;
};

// The test keeps the last matching row, so at most one row may fit each kind, area and stage.
const BossStageKind boss_stage_kinds[] = {
    {22, 1, 1, named(update_bullet_k22_area1)}, {22, 2, 0, named(update_bullet_k22_area2)},
    {22, 3, 4, named(update_bullet_k22_area3)}, {22, 4, 4, named(update_bullet_k22_area4)},
    {22, 5, 4, named(update_bullet_k22_area5)}, {22, 6, 4, inlined("k22/6")},
    {22, 8, 2, named(update_bullet_k22_area8)}, {23, 1, 1, inlined("k23/1")},
    {23, 3, 4, named(update_bullet_k23_area3)}, {23, 4, 4, named(update_bullet_k22_area4)},
    {23, 5, 4, named(update_bullet_k00_std2)},  {23, 8, 2, named(update_bullet_k23_area8)},
    {24, 1, 1, named(update_bullet_k24_area1)}, {24, 4, 4, named(update_bullet_flash)},
    {24, 8, 2, named(update_bullet_k00_std2)},
};

// Stage ids: areas 1-7 hold 1-28, the extra area 29 and 30.
int area_of(short id) { return (id - 1) / 4 + 1; }
// Multiples of 4 are stage 4, not 0: id 8 gives 4 (area_of 2), id 13 gives 1 (area 4), id 30 gives
// 2 (area 8).
int stage_of(short id) { return id % 4 == 0 ? 4 : id % 4; }
// True for ids 9-12 and 21-24, the only areas that use the second sprite set.
bool set2(short id) { return area_of(id) == 3 || area_of(id) == 6; }

// Ids 1-30 give areas 1-8 through area_of (29 and 30 fall in area 8), so every table column is
// reached.
std::vector<short> game_stage_ids()
{
    std::vector<short> ids;
    for (short id = 1; id <= 30; ++id)
        ids.push_back(id);
    return ids;
}

class MemberTableTest : public ::testing::Test {
protected:
    // The tests write the global stage_id; putting it back to 1 keeps the next test from starting
    // in whatever stage a loop left behind.
    void TearDown() override { stage_id = 1; }

    // Checks one kind in the current stage against the expected member;
    // inline members are told apart by their labels.
    void expect_member(int kind, const Bullet& expected)
    {
        // Looks up the member for the global stage_id, so callers must set stage_id first.
        BulletMember m = bullet_member_of(kind);
        if (expected.named) {
            EXPECT_EQ(m, expected.named);
            return;
        }
        if (!expected.inline_label) {
            EXPECT_EQ(m, nullptr);
            return;
        }
        // ASSERT stops here, because the label checks below would be meaningless for a null
        // member.
        ASSERT_NE(m, nullptr);
        for (BulletMember n : named_bullet_members)
            EXPECT_NE(m, n) << "an inline member, not a named one";
        // The first time a label is seen it binds to m, but only after m is shown to differ from
        // every member bound to another label; each later use of the label must then give that
        // same m.
        auto found = inline_members.find(expected.inline_label);
        if (found != inline_members.end()) {
            EXPECT_EQ(found->second, m) << expected.inline_label;
            return;
        }
        for (const auto& [label, other] : inline_members)
            EXPECT_NE(other, m) << expected.inline_label << " is not " << label;
        inline_members[expected.inline_label] = m;
    }

    // A fresh fixture is built for each test, so label bindings hold across stages within one test
    // but not between tests.
    std::map<std::string, BulletMember> inline_members;
};

TEST_F(MemberTableTest, StandardKindsFollowTheSpriteSet)
{
    std::vector<short> ids = game_stage_ids();
    // Two tutorial ids: area_of would give area 51 for them, so the line below forces set 1
    // instead of calling set2.
    ids.push_back(201);
    ids.push_back(213);
    for (short id : ids) {
        stage_id = id;
        bool second = id < 201 && set2(id);
        for (int kind = 0; kind <= 16; ++kind) {
            SCOPED_TRACE(testing::Message() << "stage " << id << " kind " << kind);
            expect_member(kind, standard_kinds[kind][second ? 1 : 0]);
        }
        // Kinds just outside 0-24 on both sides must give no member in any stage.
        EXPECT_EQ(bullet_member_of(-1), nullptr);
        EXPECT_EQ(bullet_member_of(25), nullptr);
    }
}

TEST_F(MemberTableTest, AreaKindsFollowTheArea)
{
    for (short id : game_stage_ids()) {
        stage_id = id;
        for (int kind = 17; kind <= 21; ++kind) {
            SCOPED_TRACE(testing::Message() << "stage " << id << " kind " << kind);
            // kind - 17 picks the row and area_of(id) - 1 the column; for example id 13 is area 4,
            // column 3, so kind 17 expects update_bullet_k17_area4.
            expect_member(kind, area_kinds[kind - 17][area_of(id) - 1]);
        }
    }
}

TEST_F(MemberTableTest, BossStageKindsRunOnlyInTheirStages)
{
    for (short id : game_stage_ids()) {
        stage_id = id;
        for (int kind = 22; kind <= 24; ++kind) {
            SCOPED_TRACE(testing::Message() << "stage " << id << " kind " << kind);
            Bullet expected = none;
            for (const BossStageKind& k : boss_stage_kinds) {
                // A row with stage 0 covers every stage of its area; for example kind 22 matches
                // in all of ids 5-8.
                if (k.kind == kind && k.area == area_of(id) && (k.stage == 0 || k.stage == stage_of(id)))
                    expected = k.member;
            }
            // Stages no row matches keep none, so those kinds must have no member there.
            expect_member(kind, expected);
        }
    }
}

TEST_F(MemberTableTest, TheTutorialRunsNoAreaOrBossStageKind)
{
    // Tutorial ids spread over several stage_of values (1, 2, 4, 3, 2), so no stage-based rule can
    // let one of kinds 17-24 through.
    for (short id : {short{201}, short{202}, short{204}, short{211}, short{214}}) {
        stage_id = id;
        for (int kind = 17; kind <= 24; ++kind)
            EXPECT_EQ(bullet_member_of(kind), nullptr) << "stage " << id << " kind " << kind;
    }
}

// Heavy projectiles: kinds 0-3 by sprite set; 4, 5 and 7 by area (and
// stage); 6 and 8 none; in the tutorial 4, 5 and 7 none.
TEST_F(MemberTableTest, HeavyKindsFollowSetAreaAndStage)
{
    // Ids 201 and 214 add the tutorial, which uses set 1 and area 0.
    std::vector<short> ids = game_stage_ids();
    ids.push_back(201);
    ids.push_back(214);
    for (short id : ids) {
        stage_id = id;
        bool tutorial = id >= 201;
        bool second = !tutorial && set2(id);
        // With area 0 the switch hits its default, and both ternaries below give nullptr, so kinds
        // 4, 5 and 7 have no member.
        int area = tutorial ? 0 : area_of(id);
        int stage = stage_of(id);
        SCOPED_TRACE(testing::Message() << "stage " << id);
        EXPECT_EQ(heavy_member_of(0), second ? update_heavy_projectile_k00_std2 : update_heavy_projectile_k00_std1);
        EXPECT_EQ(heavy_member_of(1), second ? update_heavy_projectile_k01_std2 : update_heavy_projectile_k01_std1);
        // In set 1, kind 2 maps to the falling bomb rather than a set-1 function.
        EXPECT_EQ(heavy_member_of(2), second ? update_heavy_projectile_k02_std2 : update_heavy_falling_bomb);
        EXPECT_EQ(heavy_member_of(3), update_heavy_dropped_bomb);
        HeavyMember k4 = nullptr;
        switch (area) {
        case 2: k4 = update_heavy_projectile_k04_area2; break;
        // Areas 3 and 6, the set-2 areas, share one member.
        case 3: case 6: k4 = update_heavy_projectile_k04_area3; break;
        case 4: k4 = update_heavy_projectile_k04_area4; break;
        case 5: k4 = update_heavy_projectile_k04_area5; break;
        case 8: k4 = update_heavy_projectile_k04_area8; break;
        default: break;
        }
        EXPECT_EQ(heavy_member_of(4), k4);
        // In area 4, kind 5 reuses the kind-4 member.
        HeavyMember k5 = area == 4 ? update_heavy_projectile_k04_area4
                         : area == 5 ? update_heavy_projectile_k05_area5
                                     : nullptr;
        EXPECT_EQ(heavy_member_of(5), k5);
        EXPECT_EQ(heavy_member_of(6), nullptr);
        // Only two stages run kind 7: id 8 (area 2, stage 4) and id 30 (area 8, stage 2).
        HeavyMember k7 = area == 2 && stage == 4   ? update_heavy_projectile_k07_area2
                         : area == 8 && stage == 2 ? update_heavy_projectile_k07_area8
                                                   : nullptr;
        EXPECT_EQ(heavy_member_of(7), k7);
        EXPECT_EQ(heavy_member_of(8), nullptr);
        // A negative kind must give no member, like kinds 6 and 8.
        EXPECT_EQ(heavy_member_of(-1), nullptr);
    }
}

}  // namespace
