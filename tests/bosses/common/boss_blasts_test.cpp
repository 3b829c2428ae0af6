// The bosses' blast helpers, each one explosion at a point: the medium blast
// throws six fragments and a fan of three debris bullets (parameter 200 +
// layer), the plain medium blasts (first and second set) neither, and the
// large blast eight fragments and two fans of three (190 + layer, then 200 +
// layer).
#include <gtest/gtest.h>

#include <string>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"

namespace {

constexpr int debris_kind = 15;

struct BlastCase {
    const char* name;
    void (*blast)(short layer, double x, double y);
    int fragments;     // spawned as kinds 105-107: decelerating kinds 5-7
    int first_fan;     // parameter 190 + layer
    int second_fan;    // parameter 200 + layer
};

const BlastCase blast_cases[] = {
    {"Medium", blast_medium, 6, 0, 3},
    {"MediumPlain", blast_medium_plain, 0, 0, 0},
    {"Large", blast_large, 8, 3, 3},
    {"MediumSecondSetPlain", blast_medium_std2_plain, 0, 0, 0},
};

class BossBlast : public OppositionTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BossBlast, ThrowsItsFragmentsAndDebris)
{
    const BlastCase& c = GetParam();
    for (short layer : {1, 2}) {
        SCOPED_TRACE(layer);
        for (Effect& f : effect_table) f.state = 0;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        c.blast(layer, 200, 120);
        int fragments = 0;
        for (const Effect& f : effect_table)
            fragments += f.state != 0 && f.decelerating == 1 && f.kind >= 5 && f.kind <= 7;
        int first = 0, second = 0, other = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0) continue;
            EXPECT_EQ(b.kind, debris_kind);
            EXPECT_DOUBLE_EQ(b.x, 200);
            EXPECT_DOUBLE_EQ(b.y, 120);
            if (b.param == 190 + layer) ++first;
            else if (b.param == 200 + layer) ++second;
            else ++other;
        }
        EXPECT_EQ(fragments, c.fragments);
        EXPECT_EQ(first, c.first_fan);
        EXPECT_EQ(second, c.second_fan);
        EXPECT_EQ(other, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blasts, BossBlast, ::testing::ValuesIn(blast_cases),
                         [](const ::testing::TestParamInfo<BlastCase>& i) { return std::string(i.param.name); });

// A boss's blast particle: one effect of the given kind on the back layer
// (0), standing still (direction 0, speed 0) at its own size, its picture
// angle the frame's next draw % 1024. The seeds give draws well past 1024.
using BossBlastParticle = OppositionTest;

TEST_F(BossBlastParticle, StandsStillAtARandomAngle)
{
    const SeedRow seeds[] = {{"Seed12345", 12345}, {"Seed99999", 99999}, {"Seed3000000000", 3000000000u}};
    for (int kind : {0, 1}) {
        for (const SeedRow& r : seeds) {
            SCOPED_TRACE(::testing::Message() << r.name << " kind " << kind);
            for (Effect& f : effect_table) f.state = 0;
            RuntimeRand expected{r.seed};
            const short angle = static_cast<short>(expected.next() % 1024);
            sys_set_rand_state(r.seed);
            throw_boss_blast_particle(kind, 210, 120);
            int made = 0;
            for (int s = 0; s < effect_capacity; ++s) {
                const Effect& f = effect_table[s];
                if (f.state == 0) continue;
                ++made;
                EXPECT_GE(s, effect_layer_start[0]);
                EXPECT_LT(s, effect_layer_end[0]);
                EXPECT_EQ(f.kind, kind);
                EXPECT_EQ(f.picture_angle, angle);
                EXPECT_EQ(f.x, 210);
                EXPECT_EQ(f.y, 120);
                EXPECT_EQ(f.direction, 0);
                EXPECT_EQ(f.speed, 0);
                EXPECT_EQ(f.scale, 1.0);
            }
            EXPECT_EQ(made, 1);
        }
    }
}

}  // namespace
