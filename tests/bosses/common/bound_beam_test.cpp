// The bound beam of the bosses' beam weapons counted down one frame at a
// time on a stand-in part: the warning line (bullet kind 9, parameter -24)
// at the warning phase, the beam (parameter = its width) at the beam phase
// with its kick, the jump to the phase after the beam, and the step from 1
// straight to 0.
#include <gtest/gtest.h>

#include <string>

#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/scene_state.h"
#include "parts/shared/bound_beam.h"
#include "support/opposition_fixture.h"
#include "tests/bosses/common/bullet_half.h"
#include "tests/bosses/common/stand_in_sounds.h"

namespace {

const BoundBeam beam = {40, 10, 70, 30, 12, se_enemy_beam_first, 16, 5};

int shelled = 0;
void fire_shell(EnemyPart&) { ++shelled; }

class BoundBeamCountdown : public OppositionTest {
protected:
    static EnemyPart& part(short facing)
    {
        Enemy& o = live_enemy(300, 100, 1000);
        int slot = spawn_enemy_part(0, 1, 0, 0, 0, &o, nullptr, 4);
        EnemyPart& p = enemy_part_table[slot];
        p.state = 2;
        p.facing = facing;
        p.base_angle = 500;
        p.recoil = 0;
        p.work_i[1] = 0;
        return p;
    }
    static const EnemyBullet* beam_bullet()
    {
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == 9) return &b;
        return nullptr;
    }
};

struct CountCase {
    const char* name;
    short facing;
    short phase;
    short to_phase;
    int param;          // of the bullet fired; 0: none
    double side;
    double recoil;
    short glow_ended;
    int sound;          // -1 none
};

const CountCase count_cases[] = {
    {"BeforeTheWarning", 0, 45, 44, 0, 0, 0, 0, -1},
    {"WarningLine", 0, 40, 39, -24, 5, 0, 0, se_enemy_charge},
    {"WarningLineFacingRight", 255, 40, 39, -24, -5, 0, 0, se_enemy_charge},
    {"Between", 0, 20, 19, 0, 0, 0, 0, -1},
    {"Beam", 0, 10, 70, 12, 5, 16, 1, se_enemy_beam_first},
    {"BeamFacingRight", 255, 10, 70, 12, -5, 16, 1, se_enemy_beam_first},
    {"AfterTheBeam", 0, 9, 8, 0, 0, 0, 0, -1},
    {"TwoToZero", 0, 2, 0, 0, 0, 0, 0, -1},
};

class BoundBeamStep : public BoundBeamCountdown, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BoundBeamStep, CountsDownOneFrame)
{
    const CountCase& c = GetParam();
    EnemyPart& p = part(c.facing);
    p.phase = c.phase;
    StandInSounds sounds;
    count_down_bound_beam(p, beam);
    StandInSounds::expect_only(c.sound);
    EXPECT_EQ(p.phase, c.to_phase);
    EXPECT_DOUBLE_EQ(p.recoil, c.recoil);
    EXPECT_EQ(p.work_i[1], c.glow_ended);
    const EnemyBullet* b = beam_bullet();
    if (c.param == 0) {
        EXPECT_EQ(b, nullptr);
        return;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->param, c.param);
    EXPECT_EQ(b->source, &p);
    EXPECT_DOUBLE_EQ(b->beam_offset[0], 30);
    EXPECT_DOUBLE_EQ(b->beam_offset[1], c.side);
    EXPECT_DOUBLE_EQ(b->spawn_speed, 15.0);
    EXPECT_DOUBLE_EQ(b->speed, 15.0) << "an absolute speed";
    EXPECT_EQ(b->spawn_angle, 500) << "made along the part's base angle";
    EXPECT_EQ(b->angle, 0);
    EXPECT_EQ(b->view_margin, -1);
    EXPECT_EQ(b->spawn_value, 0);
    EXPECT_DOUBLE_EQ(b->x, 0);
    EXPECT_DOUBLE_EQ(b->y, 0);
    expect_upper_half(static_cast<int>(b - enemy_bullet_table), b->kind);
}

INSTANTIATE_TEST_SUITE_P(Table, BoundBeamStep, ::testing::ValuesIn(count_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A gun that fires a shell in place of the beam: no beam, but the glow
// ends and the kick comes all the same.
TEST_F(BoundBeamCountdown, AShellInPlaceOfTheBeamStillKicks)
{
    BoundBeam shell_gun = beam;
    shell_gun.instead_of_beam = fire_shell;
    shell_gun.kick = 9;
    shelled = 0;
    EnemyPart& p = part(0);
    p.phase = 10;
    count_down_bound_beam(p, shell_gun);
    EXPECT_EQ(shelled, 1);
    EXPECT_EQ(beam_bullet(), nullptr);
    EXPECT_EQ(p.phase, 70);
    EXPECT_DOUBLE_EQ(p.recoil, 9);
    EXPECT_EQ(p.work_i[1], 1);
}

// A beam on the muzzle line itself keeps a side of 0 facing either way.
TEST_F(BoundBeamCountdown, ABeamOnTheMuzzleLineHasNoSide)
{
    BoundBeam straight = beam;
    straight.side = 0;
    EnemyPart& p = part(255);
    p.phase = 10;
    count_down_bound_beam(p, straight);
    const EnemyBullet* b = beam_bullet();
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->beam_offset[1], 0);
}

}  // namespace
