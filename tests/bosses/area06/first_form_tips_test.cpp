// The area-6 first form's six leg-tip guns: their circles and rough radius,
// and the exact frame a gun shot away regrows (past age 600, with the
// large turret idle), with every field the regrowth sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/geometry/terrain.h"

#include "parts/driver/enemy_part_update.h"
#include "platform/kit_sys.h"
#include "tests/bosses/common/boss_stage_world.h"

namespace {

constexpr short boss_stage = 24;
constexpr int first_form_id = 96;
constexpr double robot_x = 1200, robot_y = 250;
constexpr int tips[] = {8, 12, 16, 20, 24, 28};   // list-1 indexes; 8-16 the left legs

class AreaSixFirstFormTips : public BossStageWorld {
protected:
    static Enemy& fighting_boss()
    {
        start_empty_stage(boss_stage, 2);
        scroll_x = -(robot_x - 224);
        scroll_y = -(map_height * 16.0 - 224);
        put_robot(robot_x, robot_y);
        Enemy* b = spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(b, nullptr);
        run_record(*b, false);
        for (int k = 0; k < 400 && part_at(*b, 2, 1)->phase != 0; ++k) run_record(*b, false);
        return *b;
    }
};

// While the form still rises into the fight, the robot live and in view,
// every tip gun's clock stands still: the part driver's rise of each frame is
// taken back.
TEST_F(AreaSixFirstFormTips, TheTipGunsClocksHoldWhileTheFormRises)
{
    start_empty_stage(boss_stage, 2);
    scroll_x = -(robot_x - 224);
    scroll_y = -(map_height * 16.0 - 224);
    put_robot(robot_x, robot_y);
    Enemy& boss = *spawn_enemy(first_form_id, 0, robot_x, 300, -1, -1, 0, 0, 0, 0, 0);
    run_record(boss, false);
    run_record(boss, false);
    ASSERT_LT(boss.phase, 0) << "still rising";
    int before[std::size(tips)];
    for (size_t i = 0; i < std::size(tips); ++i) before[i] = part_at(boss, 1, tips[i])->countdown;
    for (int k = 0; k < 10; ++k) run_record(boss, false);
    ASSERT_LT(boss.phase, 0) << "still rising";
    for (size_t i = 0; i < std::size(tips); ++i) {
        const EnemyPart& p = *part_at(boss, 1, tips[i]);
        EXPECT_EQ(p.state, 2) << tips[i];
        EXPECT_EQ(p.countdown, before[i]) << tips[i];
    }
}

TEST_F(AreaSixFirstFormTips, EachTipGunHasItsTwoCircles)
{
    Enemy& boss = fighting_boss();
    const int circles[2][3] = {{10, 0, 0}, {8, -15, 0}};
    for (int index : tips) {
        SCOPED_TRACE(index);
        const EnemyPart& p = *part_at(boss, 1, index);
        EXPECT_EQ(p.rough_radius, 16);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(p.hit_radius[static_cast<size_t>(i)], circles[i][0]) << i;
            EXPECT_EQ(p.hit_x[i], circles[i][1]) << i;
            EXPECT_EQ(p.hit_y[i], circles[i][2]) << i;
        }
        EXPECT_LE(p.hit_radius[2], 0) << "no third circle";
    }
}

// Waiting at state 4, a tip regrows on the first frame its age is past 600
// and the large turret is idle: back at state 2 with its full hit points,
// touchable again, its clock at 0, its curving side set from its leg's side
// (1 on the left legs, -1 on the right) and its three segments regrowing.
TEST_F(AreaSixFirstFormTips, AShotAwayTipRegrowsOnlyPastAgeSixHundred)
{
    struct Case {
        int age;
        short large_phase;
        bool regrows;
    };
    const Case cases[] = {{599, 0, false}, {600, 0, false}, {601, 0, true}, {700, 0, true}, {700, 480, false}};
    for (int index : tips) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "tip " << index << " age " << c.age << " turret " << c.large_phase);
            Enemy& boss = fighting_boss();
            EnemyPart& p = *part_at(boss, 1, index);
            p.state = 4;
            p.age = c.age;
            p.hp = -5;
            p.collision_class = 0;
            p.countdown = 33;
            p.work_i[1] = 0;
            part_at(boss, 2, 2)->phase = c.large_phase;
            EnemyPart* seg = p.parent_part;
            for (int k = 0; k < 3 && seg; ++k, seg = seg->parent_part) seg->phase = -10;
            update_enemy_part(p, 0);
            EXPECT_EQ(p.state, c.regrows ? 2 : 4);
            EXPECT_EQ(p.hp, c.regrows ? 700 : -5);
            EXPECT_EQ(p.collision_class, c.regrows ? 2 : 0);
            EXPECT_EQ(p.countdown, c.regrows ? 1 : 34) << "0 or kept, then counted by the part update";
            EXPECT_EQ(p.work_i[1], c.regrows ? (index <= 16 ? 1 : -1) : 0);
            seg = p.parent_part;
            for (int k = 0; k < 3; ++k, seg = seg->parent_part) {
                ASSERT_NE(seg, nullptr);
                EXPECT_EQ(seg->phase, c.regrows ? -1 : -10) << "segment " << k;
            }
        }
    }
}

// A live tip breaks the breakable blocks within 12 px of it either way. Its
// leg is shifted so that the reach on one side ends half a pixel short of a
// tile's edge, or half a pixel past it.
struct TipBreakCase {
    const char* name;
    bool along_x;
    int side;        // +1 the right or lower reach, -1 the left or upper
    bool past_edge;  // the reach ends half a pixel inside the next tile
};

const TipBreakCase tip_break_cases[] = {
    {"right, short", true, 1, false}, {"right, past", true, 1, true},
    {"left, short", true, -1, false}, {"left, past", true, -1, true},
    {"below, short", false, 1, false}, {"below, past", false, 1, true},
    {"above, short", false, -1, false}, {"above, past", false, -1, true},
};

TEST_F(AreaSixFirstFormTips, ALiveTipBreaksTheBlocksWithinTwelve)
{
    constexpr int index = 20;   // a right leg's tip
    Enemy& boss = fighting_boss();
    EnemyPart& p = *part_at(boss, 1, index);
    for (const TipBreakCase& c : tip_break_cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(p.state, 2);
        ASSERT_EQ(p.offset_x, 24) << "fully out";
        update_enemy_part(p, 0);
        double at = c.along_x ? p.x : p.y;
        double reach = at + c.side * 12;
        // the next edge beyond the reach, half a pixel short of it or past it
        double edge = c.side > 0 ? std::floor(reach / 16) * 16 + 16 : std::floor(reach / 16) * 16;
        double wanted_reach = edge + c.side * (c.past_edge ? 0.5 : -0.5);
        double shift = wanted_reach - reach;
        EnemyPart& leg = *p.parent_part;
        (c.along_x ? leg.x : leg.y) += shift;
        int beyond = static_cast<int>(c.side > 0 ? edge / 16 : edge / 16 - 1);
        int col = c.along_x ? beyond : static_cast<int>(p.x / 16);
        int row = c.along_x ? static_cast<int>(p.y / 16) : beyond;
        ASSERT_TRUE(is_tile_inside_map(col, row));
        std::memset(tile_collision, 0, sizeof tile_collision);
        std::memset(tile_durability, 0, sizeof tile_durability);
        tile_collision[row][col] = 1;
        tile_durability[row][col] = 1;
        tile_hp[row][col] = 5;
        update_enemy_part(p, 0);
        ASSERT_DOUBLE_EQ(c.along_x ? p.x : p.y, at + shift);
        bool broken = tile_collision[row][col] == 0 || tile_hp[row][col] < 5;
        EXPECT_EQ(broken, c.past_edge) << "block at " << col << ", " << row;
        tile_collision[row][col] = 0;
        tile_durability[row][col] = 0;
        tile_hp[row][col] = 0;
    }
}

// A tip shot away draws its next gun from three, whatever it was: the
// first gun (kind 34, frames from 8), the triple gun (kind 35, frames from
// 0) or the curving gun (kind 35, frames from 8). Over a run of seeds every
// gun turns up from every start, and never a mix of one gun's kind with
// another's frames.
TEST_F(AreaSixFirstFormTips, AShotAwayTipDrawsItsNextGunFromTheThree)
{
    struct Gun {
        const char* name;
        int kind;
        short frame;
    };
    const Gun guns[] = {{"first gun", 34, 8}, {"triple gun", 35, 0}, {"curving gun", 35, 8}};
    Enemy& boss = fighting_boss();
    EnemyPart& tip = *part_at(boss, 1, 8);
    for (const Gun& from : guns) {
        SCOPED_TRACE(from.name);
        bool seen[3] = {};
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            tip.kind = from.kind;
            tip.frame = from.frame;
            tip.state = 3;   // shot down
            sys_srand(seed);
            update_enemy_part(tip, 0);
            ASSERT_EQ(tip.state, 4);
            int drawn = -1;
            for (int g = 0; g < 3; ++g)
                if (tip.kind == guns[g].kind && tip.frame == guns[g].frame) drawn = g;
            ASSERT_GE(drawn, 0) << "kind " << tip.kind << " frame " << tip.frame << ", seed " << seed;
            seen[drawn] = true;
        }
        for (int g = 0; g < 3; ++g) EXPECT_TRUE(seen[g]) << guns[g].name;
    }
}

}  // namespace

// Each attack its clock starts counts its beats afresh: the gun opens, fires
// its one volley (kicking back) and folds up again, attack after attack.
TEST_F(AreaSixFirstFormTips, EveryAttackATipGunStartsFiresOneVolley)
{
    Enemy& boss = fighting_boss();
    EnemyPart& tip = *part_at(boss, 1, tips[0]);
    ASSERT_EQ(tip.state, 2);
    for (int attack = 1; attack <= 3; ++attack) {
        SCOPED_TRACE(::testing::Message() << "attack " << attack);
        tip.countdown = tip.interval;   // the wait runs out on the next frame
        int volleys = 0, frames = 0;
        double recoil = tip.recoil;
        do {
            run_record(boss, false);
            if (tip.recoil > recoil) ++volleys;
            recoil = tip.recoil;
            ++frames;
        } while (tip.phase != 0 && frames < 400);
        EXPECT_EQ(volleys, 1);
        EXPECT_EQ(tip.phase, 0) << "the attack ends after its volley";
    }
}
