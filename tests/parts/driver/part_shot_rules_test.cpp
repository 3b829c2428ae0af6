// The driver's shot tests of a part: the rough reach, the circle hit and its
// damage, how a hit ends the shot, the hit flash and the burn, the bands,
// the seek points offered to a missing seeker and the beam cut at a part.
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/stage/camera.h"
#include "core/world/player_shots.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "support/opposition_fixture.h"

namespace {

constexpr double owner_x = 200, owner_y = 100;

using PartFrame = OppositionTest;

// Shots against a part of its own hit points: part circle 6 at its centre,
// rough radius 32; the shot's circle 4 and rough radius 8.
class PartShots : public PartFrame {
protected:
    EnemyPart& target(int hp)
    {
        Enemy& owner = live_enemy(owner_x, owner_y, 100);
        owner.facing = 0;
        owner.appear_phase = 0;
        EnemyPart& p = own_part(owner, 0, hp);
        p.kind = 24;   // no member runs: only the driver's frame
        p.x = owner_x;
        p.y = owner_y;
        return p;
    }
};

TEST_F(PartShots, TheRoughReachIsTheWholePartOfTheRadiiSum)
{
    struct Case {
        double dx;
        bool hit;
    } cases[] = {{32.9, true}, {33.0, false}, {-32.9, true}, {-33.0, false}};
    for (const Case& c : cases) {
        EnemyPart& p = target(100);
        p.hit_radius[0] = 60;   // the circles reach farther than the rough test
        p.rough_radius = 32.5;
        flying_shot(1, p.x + c.dx, p.y, 10);
        player_shots.rough_radius[1] = 0.5;   // 0.5 + 32.5 = 33: the reach is 33
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hit ? 90 : 100) << c.dx;
        EXPECT_EQ(player_shots.state[1], c.hit ? 3 : 2) << c.dx;
        reset_enemy_part(p);
    }
    // and on the other axis
    for (const Case& c : cases) {
        EnemyPart& p = target(100);
        p.hit_radius[0] = 60;
        p.rough_radius = 32.5;
        flying_shot(1, p.x, p.y + c.dx, 10);
        player_shots.rough_radius[1] = 0.5;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hit ? 90 : 100) << c.dx;
        reset_enemy_part(p);
    }
}

struct HitCase {
    const char* name;
    int hp;
    double multiplier;
    short ends_on_hit;
    short kill_through;
    int damage;
    int hp_after;
    int shot_state;
    int pending;
    int flash_frame;   // -1: no flash
};

const HitCase hit_cases[] = {
    {"Plain", 100, 1.0, 1, 0, 10, 90, 3, 3, 6},
    {"Multiplied", 100, 1.5, 1, 0, 10, 85, 3, 3, 6},
    {"MultipliedTruncated", 100, 1.25, 1, 0, 10, 88, 3, 3, 6},
    {"GoesOnWithoutEnding", 100, 1.0, 0, 0, 10, 90, 2, 0, -1},
    {"KillThroughOnAKill", 10, 1.0, 1, 1, 10, 0, 2, 0, 6},
    {"KillThroughWithoutAKill", 11, 1.0, 1, 1, 10, 1, 3, 3, 6},
    {"UndamageableStopsNextFrame", -1, 1.0, 1, 0, 10, -1, 2, 3, 0},
    {"UndamageableKillThrough", -1, 1.0, 1, 1, 10, -1, 2, 3, 0},
    {"BelowMinusOneLetsItPass", -2, 1.0, 1, 0, 10, -2, 2, 0, -1},
};

class PartShotHit : public PartShots, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PartShotHit, AHitDamagesThePartAndEndsTheShot)
{
    const HitCase& c = GetParam();
    EnemyPart& p = target(c.hp);
    flying_shot(1, p.x + 5, p.y, c.damage);
    player_shots.circle_multiplier[1][0] = c.multiplier;
    player_shots.ends_on_hit[1] = c.ends_on_hit;
    player_shots.kill_through[1] = c.kill_through;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, c.hp_after);
    EXPECT_EQ(player_shots.state[1], c.shot_state);
    EXPECT_EQ(player_shots.pending_state[1], c.pending);
    EXPECT_EQ(live_effects_of_kind(14), c.flash_frame >= 0 ? 1 : 0);
    for (int i = 0; i < effect_capacity; ++i) {
        const Effect& f = effect_table[i];
        if (f.state == 0 || f.kind != 14) continue;
        EXPECT_EQ(f.frame, c.flash_frame);
        EXPECT_DOUBLE_EQ(f.x, p.x + 5);
        EXPECT_EQ(f.picture_angle, 0);   // a still flash, unturned
        EXPECT_EQ(f.direction, 0);
        EXPECT_DOUBLE_EQ(f.speed, 0);
        EXPECT_GE(i, effect_layer_start[2]);   // the front layer
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PartShotHit, ::testing::ValuesIn(hit_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartShots, ACircleHitsOnlyWithinTheSumOfTheRadii)
{
    struct Case {
        double dx;
        bool hit;
    } cases[] = {{9.9, true}, {10.5, false}};
    for (const Case& c : cases) {
        EnemyPart& p = target(100);
        flying_shot(1, p.x + c.dx, p.y, 10);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hit ? 90 : 100) << c.dx;
        reset_enemy_part(p);
    }
}

// A part that cannot be damaged (hit points below 0) meets the shot's circle
// as a point: the hit reaches as far as its own circle (6), strictly inside,
// where a damageable part (0 hit points included) is reached by the sum of
// both radii (10). Either way the shot ends at the next frame; only the
// damageable part loses 10.
TEST_F(PartShots, AnUndamageablePartMeetsTheShotAsAPoint)
{
    struct Case {
        int hp;
        double dx, dy;
        bool hit;
    } cases[] = {
        {-1, 5, 0, true},    {-1, 5.9, 0, true},  {-1, 6.0, 0, false}, {-1, 6.5, 0, false}, {-1, 8, 0, false},
        {-1, 0, -5.9, true}, {-1, 0, 6.0, false}, {100, 9.9, 0, true}, {100, 10.0, 0, false},
        {100, 0, 6.0, true}, {5, 8, 0, true},     {0, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hp << " at " << c.dx << ", " << c.dy);
        EnemyPart& p = target(c.hp);
        flying_shot(1, p.x + c.dx, p.y + c.dy, 10);
        update_enemy_part(p, 0);
        EXPECT_EQ(player_shots.pending_state[1], c.hit ? 3 : 0);
        EXPECT_EQ(p.hp, c.hit && c.hp >= 0 ? c.hp - 10 : c.hp);
        reset_enemy_part(p);
    }
}

TEST_F(PartShots, TheShotsLaterCirclesAreTriedInTurn)
{
    EnemyPart& p = target(100);
    flying_shot(1, p.x + 30, p.y, 10);
    player_shots.angle[1] = 512;   // along points left
    player_shots.circle_radius[1][1] = 4;
    player_shots.circle_offset_x[1][1] = 30;
    player_shots.circle_multiplier[1][1] = 2.0;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 80);
}

TEST_F(PartShots, AShotsCirclesEndAtTheFirstWithoutARadius)
{
    EnemyPart& p = target(100);
    flying_shot(1, p.x + 30, p.y, 10);
    player_shots.angle[1] = 512;
    player_shots.circle_radius[1][1] = 0;   // the list ends here
    player_shots.circle_radius[1][2] = 4;
    player_shots.circle_offset_x[1][2] = 30;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 100);
}

TEST_F(PartShots, FlameShotsFlashOnlyOnEveryThirdFrame)
{
    struct Case {
        int kind;
        int frame;
        int flashes;
    } cases[] = {{12, 3, 1}, {12, 4, 0}, {13, 5, 0}, {13, 6, 1}, {11, 4, 1}, {14, 4, 1}};
    for (const Case& c : cases) {
        for (Effect& f : effect_table) f.state = 0;
        frame_counter = c.frame;
        EnemyPart& p = target(100);
        flying_shot(1, p.x + 5, p.y, 10);
        player_shots.kind[1] = c.kind;
        update_enemy_part(p, 0);
        EXPECT_EQ(live_effects_of_kind(14), c.flashes) << c.kind << " " << c.frame;
        EXPECT_EQ(p.hp, 90);
        reset_enemy_part(p);
    }
}

TEST_F(PartShots, ABurningShotSetsTheLargerBurn)
{
    struct Case {
        short part_burn, shot_burn, after;
    } cases[] = {{0, 30, 29}, {50, 30, 48}, {30, 30, 29}};   // the burn steps before the shot tests
    for (const Case& c : cases) {
        EnemyPart& p = target(1000);
        p.burn = c.part_burn;
        flying_shot(1, p.x + 5, p.y, 10);
        player_shots.burn[1] = c.shot_burn;
        update_enemy_part(p, 0);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.burn, c.after) << c.part_burn << " " << c.shot_burn;
        reset_enemy_part(p);
    }
}

TEST_F(PartShots, OnlyFlyingShotsThatMayHitAreTested)
{
    struct Case {
        int state;
        uint8_t can_hit;
        int hp_after;
    } cases[] = {{2, 1, 90}, {1, 1, 100}, {3, 1, 100}, {2, 0, 100}, {2, 2, 100}};
    for (const Case& c : cases) {
        EnemyPart& p = target(100);
        flying_shot(1, p.x + 5, p.y, 10);
        player_shots.state[1] = c.state;
        player_shots.can_hit[1] = c.can_hit;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hp_after) << c.state << " " << int(c.can_hit);
        reset_enemy_part(p);
    }
}

TEST_F(PartShots, PartsOfTheOwnersHitPointsAreLeftToTheOwnersTest)
{
    EnemyPart& p = target(100);
    p.damage_mode = 0;
    flying_shot(1, p.x + 5, p.y, 10);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 100);
    EXPECT_EQ(player_shots.state[1], 2);
    EXPECT_EQ(p.owner->hp, 100);
}

TEST_F(PartShots, BothBandsAreTestedUpToTheirHighWater)
{
    EnemyPart& p = target(100);
    flying_shot(5, p.x + 5, p.y, 10);
    flying_shot(player_shot_band_1_start, p.x + 5, p.y, 7);
    flying_shot(player_shot_band_1_start + 3, p.x + 5, p.y, 3);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 80);
    // past the first band's high water a shot is not seen
    EnemyPart& q = target(100);
    flying_shot(8, q.x + 5, q.y, 10);
    player_shot_high_water[0] = 8;
    player_shot_high_water[1] = 0;
    update_enemy_part(q, 0);
    EXPECT_EQ(q.hp, 100);
    player_shot_high_water[0] = 9;
    update_enemy_part(q, 0);
    EXPECT_EQ(q.hp, 90);
}

TEST_F(PartShots, ASleepingOwnerOrAnUncollidablePartIsNotTested)
{
    struct Case {
        uint8_t awake;
        short collision_class;
        int hp_after;
        uint8_t collidable = 1;
        short state = 2;
    } cases[] = {{1, 2, 90}, {0, 2, 100}, {1, 1, 100}, {1, 3, 90}, {1, 2, 100, 0}, {1, 2, 100, 1, 5}};
    for (const Case& c : cases) {
        EnemyPart& p = target(100);
        p.owner->awake = c.awake;
        p.collision_class = c.collision_class;
        p.collidable = c.collidable;
        p.state = c.state;
        flying_shot(1, p.x + 5, p.y, 10);
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hp_after) << int(c.awake) << " " << c.collision_class;
        reset_enemy_part(p);
    }
}

}  // namespace

namespace {

// Seeking shots (seek mode 1 takes the first point offered, on odd counts of
// the shot) that miss a part are offered its circles: the centre of each
// circle, mirrored by the part's facing, while the part or (for a part whose
// hits count on the owner) the owner has hit points.
struct SeekCase {
    const char* name;
    short damage_mode;
    uint8_t seekable;
    int hp;
    int owner_hp;
    short facing;
    double part_x;
    bool offered;
    double seek_x;
    short hit_x = 3;
};

constexpr double seek_part_y = 100;

const SeekCase seek_cases[] = {
    {"OwnHitPoints", 1, 1, 10, 100, 0, 200, true, 203},
    {"Mirrored", 1, 1, 10, 100, 255, 200, true, 197},
    {"NotSeekable", 1, 0, 10, 100, 0, 200, false, 0},
    {"StopsShots", 2, 1, 10, 100, 0, 200, false, 0},
    {"NoHitPointsLeft", 1, 1, 0, 100, 0, 200, false, 0},
    {"OwnersHitPoints", 0, 1, 0, 100, 0, 200, true, 203},
    {"OwnerOutOfHitPoints", 0, 1, 10, 0, 0, 200, false, 0},
    // the part's centre within the view by its rough radius (32), and each
    // circle's centre by the circle's radius (6)
    {"PartInViewByItsRoughRadius", 1, 1, 10, 100, 0, -32, true, -2, 30},
    {"PartOutByMoreThanItsRoughRadius", 1, 1, 10, 100, 0, -33, false, 0, 30},
    {"CircleInViewByItsRadius", 1, 1, 10, 100, 0, 0, true, -6, -6},
    {"CircleOutByMoreThanItsRadius", 1, 1, 10, 100, 0, 0, false, 0, -7},
};

class PartSeek : public PartFrame, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(PartSeek, AMissingSeekerIsOfferedThePartsCircles)
{
    const SeekCase& c = GetParam();
    Enemy& owner = live_enemy(c.part_x, seek_part_y, c.owner_hp);
    owner.appear_phase = 0;
    owner.hp = c.owner_hp;
    EnemyPart& p = own_part(owner, 0, c.hp);
    p.kind = 24;
    p.x = c.part_x;
    p.y = seek_part_y;
    p.damage_mode = c.damage_mode;
    p.seekable = c.seekable;
    p.facing = c.facing;
    p.hit_x[0] = c.hit_x;
    p.hit_y[0] = 2;
    p.hit_offset_y = 1;
    p.rough_radius = 32;
    flying_shot(1, 300, 20, 10);   // far from the part: no hit
    player_shots.seek_mode[1] = 1;
    player_shots.counter[1] = 1;
    player_shots.seek_x[1] = -5;
    player_shots.seek_y[1] = -5;
    update_enemy_part(p, 0);
    if (c.offered) {
        EXPECT_DOUBLE_EQ(player_shots.seek_x[1], c.seek_x);
        EXPECT_DOUBLE_EQ(player_shots.seek_y[1], seek_part_y + 1 + 2);
        EXPECT_EQ(player_shots.seek_mode[1], 2);
    } else {
        EXPECT_DOUBLE_EQ(player_shots.seek_x[1], -5);
        EXPECT_EQ(player_shots.seek_mode[1], 1);
    }
    EXPECT_EQ(player_shots.state[1], 2);
}

INSTANTIATE_TEST_SUITE_P(Table, PartSeek, ::testing::ValuesIn(seek_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam (seen from its position to its working end) cut by a part of its
// own hit points: the damage, then the end moved to the contact unless the
// part went down under it.
struct BeamCase {
    const char* name;
    int hp;
    int damage;
    uint8_t can_hit;
    int hp_after;
    bool cut;
};

const BeamCase beam_cases[] = {
    {"Survives", 100, 10, 1, 90, true},
    {"DownByTheBeam", 10, 10, 1, 0, false},
    {"Undamageable", -1, 10, 1, -1, true},
    {"LetsBeamsPass", -2, 10, 1, -2, false},
    {"HarmlessBeam", 100, 10, 0, 100, false},
};

class PartBeam : public PartFrame, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(PartBeam, ABeamHurtsThePartAndStopsAtIt)
{
    const BeamCase& c = GetParam();
    Enemy& owner = live_enemy(owner_x, owner_y, 100);
    owner.appear_phase = 0;
    EnemyPart& p = own_part(owner, 0, c.hp);
    p.kind = 24;
    p.x = owner_x;
    p.y = owner_y;
    flying_shot(1, owner_x - 100, owner_y, c.damage);
    player_shots.beam[1] = 1;
    player_shots.can_hit[1] = c.can_hit;
    player_shots.end_x[1][1] = owner_x + 100;
    player_shots.end_y[1][1] = owner_y;
    player_shots.beam_length[1][1] = 200;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, c.hp_after);
    if (c.cut) {
        EXPECT_LT(player_shots.end_x[1][1], owner_x);
        EXPECT_GT(player_shots.end_x[1][1], owner_x - 12);
        EXPECT_NEAR(player_shots.beam_length[1][1], player_shots.end_x[1][1] - (owner_x - 100), 1e-9);
    } else {
        EXPECT_DOUBLE_EQ(player_shots.end_x[1][1], owner_x + 100);
        EXPECT_DOUBLE_EQ(player_shots.beam_length[1][1], 200);
    }
    EXPECT_EQ(player_shots.state[1], 2);   // a beam flies on
}

INSTANTIATE_TEST_SUITE_P(Table, PartBeam, ::testing::ValuesIn(beam_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

class PartShotEdges : public PartFrame {
protected:
    static EnemyPart& target_at(double x, int hp)
    {
        Enemy& owner = live_enemy(x, owner_y, 100);
        owner.appear_phase = 0;
        EnemyPart& p = own_part(owner, 0, hp);
        p.kind = 24;
        p.x = x;
        p.y = owner_y;
        return p;
    }
};

// A hit on a part already at 0 hit points flashes late (frame 6), as on any
// damageable part.
TEST_F(PartShotEdges, AHitOnZeroHitPointsFlashesLate)
{
    EnemyPart& p = target_at(owner_x, 0);
    flying_shot(1, owner_x + 5, owner_y, 1);
    update_enemy_part(p, 0);
    EXPECT_EQ(player_shots.state[1], 3);
    ASSERT_EQ(live_effects_of_kind(14), 1);
    for (const Effect& f : effect_table) {
        if (f.state != 0 && f.kind == 14) {
            EXPECT_EQ(f.frame, 6);
        }
    }
}

// A slanting beam cut by the part: its length runs from the shot to the new
// end along both axes.
TEST_F(PartShotEdges, ASlantingBeamIsCutToTheLengthOfItsNewEnd)
{
    EnemyPart& p = target_at(owner_x, 100);
    flying_shot(1, owner_x - 100, owner_y - 30, 10);
    player_shots.beam[1] = 1;
    player_shots.end_x[1][1] = owner_x + 100;
    player_shots.end_y[1][1] = owner_y + 30;
    player_shots.beam_length[1][1] = std::hypot(200.0, 60.0);
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 90);
    double ex = player_shots.end_x[1][1], ey = player_shots.end_y[1][1];
    EXPECT_LT(ex, owner_x);
    EXPECT_LT(ey, owner_y);
    EXPECT_NEAR(player_shots.beam_length[1][1], std::hypot(ex - (owner_x - 100), ey - (owner_y - 30)), 1e-9);
}

// Off screen the shot's own margin decides (64 when it is negative).
TEST_F(PartShotEdges, OffScreenTheShotsMarginDecides)
{
    struct Case {
        double margin;
        bool hit;
    } cases[] = {{-1, true}, {0, false}, {10, false}, {40, true}};   // a margin of 0 is its own
    for (const auto& c : cases) {
        double x = playfield_width + 30 - scroll_x;
        EnemyPart& p = target_at(x, 100);
        flying_shot(1, x + 2, owner_y, 10);
        player_shots.view_margin[1] = c.margin;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hit ? 90 : 100) << c.margin;
        reset_enemy_part(p);
    }
}

// A shot of a group skips the rough reach; its circles alone decide.
TEST_F(PartShotEdges, AGroupShotSkipsTheRoughReach)
{
    struct Case {
        uint8_t group;
        int hp_after;
    } cases[] = {{0, 100}, {1, 90}};
    for (const auto& c : cases) {
        EnemyPart& p = target_at(owner_x, 100);
        p.hit_radius[0] = 60;
        p.rough_radius = 32.5;
        flying_shot(1, owner_x + 34, owner_y, 10);
        player_shots.rough_radius[1] = 0.5;
        player_shots.group[1] = c.group;
        update_enemy_part(p, 0);
        EXPECT_EQ(p.hp, c.hp_after) << int(c.group);
        reset_enemy_part(p);
    }
}

// The first band ends at slot 100 whatever its high water says.
TEST_F(PartShotEdges, ASecondBandShotIsTestedOnce)
{
    EnemyPart& p = target_at(owner_x, 100);
    flying_shot(player_shot_band_1_start, owner_x + 2, owner_y, 10);
    player_shots.ends_on_hit[player_shot_band_1_start] = 0;
    player_shot_high_water[0] = 150;
    update_enemy_part(p, 0);
    EXPECT_EQ(p.hp, 90);
}

}  // namespace
