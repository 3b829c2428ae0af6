// The highlight (part kind 12) over a sibling part: its first update read
// from the owner's value, the idle fade and the glowing phase, the pulse's
// turning points, the flare on a hit, its placement on the sibling, and its
// end with the sibling.
#include <gtest/gtest.h>

#include <string>

#include "core/world/blend_codes.h"
#include "parts/shared/part_routines.h"
#include "support/opposition_fixture.h"

namespace {

// pair puts the sibling on this same point, so the placement test moves it away to tell the two
// apart.
constexpr double owner_x = 320, owner_y = 100;

class Highlight : public OppositionTest {
protected:
    // A sibling in list 2 entry 4 and a highlight on it (pose angle 512 + 4).
    struct Pair {
        EnemyPart* sibling;
        EnemyPart* glow;
    };
    // The sibling gets state 2, 10 hit points and class 2, so it counts as hittable. The one
    // update leaves phase 0 and step 8 for a test to overwrite. Pose 516 splits into 516 / 512 = 1
    // and 516 % 512 = 4, naming the second list's entry 4 where the sibling was stored.
    static Pair pair(Enemy& owner, int first_frame = 1049)
    {
        int ss = spawn_enemy_part(4, 1, 0, 0, 0, &owner, nullptr, 0);
        owner.part_list_2[4] = static_cast<short>(ss);
        EnemyPart& s = enemy_part_table[ss];
        s.state = 2;
        s.hp = 10;
        s.collision_class = 2;
        s.x = owner_x;
        s.y = owner_y;
        int gs = spawn_enemy_part(5, 12, 3, 0, 0, &owner, nullptr, first_frame);
        owner.part_list_2[5] = static_cast<short>(gs);
        EnemyPart& g = enemy_part_table[gs];
        g.pose_angle = 512 + 4;
        update_part_k12(g);
        return {&s, &g};
    }
};

TEST_F(Highlight, FirstUpdateReadsItsSiblingAndSizeFromTheOwnersValues)
{
    // The first frame gives both frame and scale. 1049 yields frame 10 and scale 49 + 1 = 50, so
    // the radius is 128 × 50 / 100 = 64. 1400 yields frame 14, scale 1 and radius 1.28.
    struct Case {
        int first_frame;
        short pose_angle;
        int frame;
        double scale;
        double rough_radius;
        // The expected counter and interval are the pose angle divided by 512 and its remainder,
        // so 1023 gives 1 and 511.
        int list, index;
    } cases[] = {{1049, 516, 10, 50, 64, 1, 4}, {899, 3, 8, 100, 128, 0, 3}, {1400, 1023, 14, 1, 1.28, 1, 511}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        int gs = spawn_enemy_part(0, 12, 0, 0, 0, &owner, nullptr, c.first_frame);
        EnemyPart& g = enemy_part_table[gs];
        g.pose_angle = c.pose_angle;
        // These are set only to show that the first update replaces them with phase 0 and
        // collidable 1.
        g.phase = 3;
        g.collidable = 0;
        update_part_k12(g);
        EXPECT_EQ(g.state, 2);
        EXPECT_EQ(g.blend_mode, blend_additive);
        EXPECT_EQ(g.blend_value, 0);
        EXPECT_EQ(g.interval, c.index);
        EXPECT_EQ(g.counter, c.list);
        EXPECT_EQ(g.work_i[0], 8);
        EXPECT_EQ(g.collidable, 1);
        EXPECT_EQ(g.frame, c.frame);
        EXPECT_DOUBLE_EQ(g.scale_percent, c.scale);
        EXPECT_DOUBLE_EQ(g.rough_radius, c.rough_radius);
        EXPECT_EQ(g.phase, 0);
        // Frees the part so each case starts from a newly spawned one.
        reset_enemy_part(g);
    }
}

struct GlowCase {
    const char* name;
    short phase;
    // -1 marks a sibling that cannot be hurt: it neither starts nor keeps the glow. 0 does both,
    // though at 0 the blend fades by 16.
    int sibling_hp;
    short sibling_class;
    short blend;
    int step;
    short flash;
    short phase_after;
    short blend_after;
    int step_after;
};

// In phase 1 the step is added, and added again only if rising and still under 128, so 112 goes to
// 128 and 120 stops at 128. A result of 192 or more turns the step to -8, one of 128 or less turns
// it to 8. A hit flash sets 255 and -8. Losing class 2 ends the glow after that frame's step.
const GlowCase glow_cases[] = {
    // idle: fade by 16; a hittable sibling starts the glow with a positive step
    {"IdleFades", 0, -1, 2, 40, -8, 0, 0, 24, 8},
    {"IdleFadesToZero", 0, -1, 2, 10, 8, 0, 0, 0, 8},
    {"IdleStartsOnAHittableSibling", 0, 0, 2, 40, -8, 0, 1, 24, 8},
    {"IdleWaitsForClassTwo", 0, 10, 1, 40, 8, 0, 0, 24, 8},
    // glowing: the step, twice below 128 while rising
    {"GlowRisingBelow128", 1, 10, 2, 100, 8, 0, 1, 116, 8},
    {"GlowRisingTo128", 1, 10, 2, 112, 8, 0, 1, 128, 8},
    {"GlowRisingAbove", 1, 10, 2, 150, 8, 0, 1, 158, 8},
    {"GlowRisingOntoTheLowEnd", 1, 10, 2, 120, 8, 0, 1, 128, 8},
    {"GlowFallingOntoTheLowEnd", 1, 10, 2, 136, -8, 0, 1, 128, 8},
    {"GlowFallingJustAbove", 1, 10, 2, 137, -8, 0, 1, 129, -8},
    {"GlowJustBelowTheTop", 1, 10, 2, 183, 8, 0, 1, 191, 8},
    {"GlowReachesTheTop", 1, 10, 2, 184, 8, 0, 1, 192, -8},
    {"GlowFalling", 1, 10, 2, 150, -8, 0, 1, 142, -8},
    {"GlowFallingBelow", 1, 10, 2, 130, -8, 0, 1, 122, 8},
    {"GlowOnAFlash", 1, 10, 2, 150, 8, 16, 1, 255, -8},
    {"GlowFadesAtZeroHitPoints", 1, 0, 2, 150, 8, 0, 1, 134, 8},
    {"GlowEndsBelowClassTwo", 1, 10, 1, 150, 8, 0, 0, 158, 8},
    {"GlowEndsOnUndamageable", 1, -1, 2, 150, 8, 0, 0, 158, 8},
};

class HighlightGlow : public Highlight, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(HighlightGlow, PulsesWhileTheSiblingCanBeHurt)
{
    const GlowCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    // pair has already run the first update, so the fields below replace its phase 0 and step 8.
    Pair p = pair(owner);
    p.glow->phase = c.phase;
    p.sibling->hp = c.sibling_hp;
    p.sibling->collision_class = c.sibling_class;
    p.sibling->hit_flash = c.flash;
    p.glow->blend_value = c.blend;
    p.glow->work_i[0] = c.step;
    update_part_k12(*p.glow);
    EXPECT_EQ(p.glow->phase, c.phase_after);
    EXPECT_EQ(p.glow->blend_value, c.blend_after);
    EXPECT_EQ(p.glow->work_i[0], c.step_after);
}

INSTANTIATE_TEST_SUITE_P(Table, HighlightGlow, ::testing::ValuesIn(glow_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Highlight, SitsOnItsSiblingTurnedByTheSiblingsAngle)
{
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.facing = 255;
    Pair p = pair(owner);
    p.sibling->x = 50;
    p.sibling->y = 60;
    // At 1024 to a full turn, 256 is a quarter; the glow copies it as its own angle.
    p.sibling->angle = 256;
    p.glow->offset_y = 2;
    update_part_k12(*p.glow);
    EXPECT_NEAR(p.glow->x, 50 - 2, 1e-9);   // (3, 2) turned a quarter, not mirrored
    EXPECT_NEAR(p.glow->y, 60 + 3, 1e-9);
    EXPECT_DOUBLE_EQ(p.glow->angle, 256);
    EXPECT_EQ(p.glow->facing, 255);
}

TEST_F(Highlight, EndsWithItsSibling)
{
    // Only sibling state 2 keeps the glow; 3 and 5 both send it to state 3 without placing it,
    // which the -7 marker shows.
    struct Case {
        short sibling_state;
        short after;
    } cases[] = {{2, 2}, {3, 3}, {5, 3}};
    for (const auto& c : cases) {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        Pair p = pair(owner);
        p.sibling->state = c.sibling_state;
        p.glow->x = -7;
        update_part_k12(*p.glow);
        EXPECT_EQ(p.glow->state, c.after) << c.sibling_state;
        if (c.after == 3) {
            EXPECT_DOUBLE_EQ(p.glow->x, -7);
        }
    }
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    Pair p = pair(owner);
    p.glow->interval = 7;   // an empty entry
    update_part_k12(*p.glow);
    EXPECT_EQ(p.glow->state, 3);
    // A second update takes state 3 to 0, so ending takes two updates.
    update_part_k12(*p.glow);
    EXPECT_EQ(p.glow->state, 0);
}

}  // namespace
