#include <gtest/gtest.h>

#include <string>

#include "core/sound/sound_ids.h"
#include "support/second_set_flyers_world.h"

namespace {

using namespace second_set_flyers;

struct KindCase {
    const char* name;
    int spawn_id;
    short flags;               // spawn flags
    short angle;               // spawn angle
    bool on_floor;             // placed in the floor cell (the wall hatch), else in the air level with the robot
    int hp;
    int score;                 // max(2, trunc(sqrt(hp)) x 4) x (difficulty + 1) x 10 at difficulty 1
    int list_1, list_2;        // parts made in each list
    int part_kind;             // the kind of every part, -1 none
    double heading;            // chosen at the spawn
    double x_after_first_live; // the first live frame moves it by its start speed along the heading
    int fired_kind;            // what it fires: a bullet kind, or an enemy kind it releases (released true)
    bool released;
    int fired_count;
    int fired_on_update;       // counting the spawn frame as the first
    int death_sound;
    int updates_to_free;       // updates after the blow until the record is free
};

// Stage 9 at difficulty 1 with one robot left: scaled_interval(b, 0) = b x 2 x 1.6 x 8/6 and index 2
// takes 1.4 for the 2 (integer steps); every first delay is past its interval, so guns start at once.
const KindCase cases[] = {
    // launched with no power: brakes at once, then fires after scaled_interval(24, 2) = 69 frames
    {"Drone", drone_spawn_id, 0, 512, false, 16, 320, 1, 0, 9, 512, spawn_x, 10, false, 1, 72,
     se_enemy_death_small, 1},
    // its nose gun's single shot leaves on the 35th burst frame
    {"FinnedFlyer", standard_id_base + 10, 0, 0, false, 399, 1520, 4, 0, 10, 512, spawn_x - 1.9, 18, false, 1, 35,
     se_enemy_death_large, 2},
    // seated on the floor: x + 8, y - (24 - 16); the first small fry 6 opening steps of 4 and 29 frames later
    {"WallHatch", standard_id_base + 12, 0, 0, true, 160, 960, 0, 0, -1, 0, hatch_column * 16 + 8 + 8, 12, true, 1,
     53, se_enemy_death_small, 1},
    {"SmallFry", standard_id_base + 12, 9, 512, false, 30, 400, 0, 0, -1, 512, spawn_x - 3.2, -1, false, 0, 0,
     se_enemy_death_small, 1},
    // a volley 24 frames after the volley begins, on the first live frame
    {"SprayFlyer", standard_id_base + 13, 0, 0, false, 90, 720, 0, 0, -1, 512, spawn_x - 2.4, 6, false, 6, 24,
     se_enemy_death_small, 1},
    {"FanFlyer", standard_id_base + 16, 0, 0, false, 90, 720, 0, 0, -1, 512, spawn_x - 2.4, 7, false, 9, 24,
     se_enemy_death_small, 1},
    {"RingFlyer", standard_id_base + 17, 0, 0, false, 440, 1600, 0, 0, -1, 512, spawn_x - 1.5, 11, false, 6, 24,
     se_enemy_death_large, 1},
    // the hatch opens to frame 7 by phase 28 and throws three drones on phase 40
    {"HatchCarrier", standard_id_base + 18, 0, 0, false, 660, 2000, 0, 1, 18, 512, spawn_x - 1.9, 9, true, 3, 39,
     se_enemy_death_large, 2},
    // the ring leaves on phase 24
    {"TurretCarrier", standard_id_base + 19, 0, 0, false, 400, 1600, 0, 1, 19, 512, spawn_x - 1.9, 8, false, 8, 23,
     se_enemy_death_large, 2},
};

class SecondSetFlyerKinds : public SecondSetFlyerWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    static Enemy& spawn(const KindCase& c)
    {
        if (c.on_floor)
            return *spawn_enemy(c.spawn_id, c.angle, hatch_column * 16 + 8, hatch_row * 16 + 8, hatch_column,
                                hatch_row, c.flags, 0, 0, 0, 0);
        return *spawn_enemy(c.spawn_id, c.angle, spawn_x, player_target_y(), -1, -1, c.flags, 0, 0, 0, 0);
    }
    static int fired(const KindCase& c, const Enemy& e)
    {
        if (c.released) return live_enemies_of_kind(c.fired_kind, &e);
        int kind = -1;
        int n = live_bullets(&kind);
        if (n > 0) {
            EXPECT_EQ(kind, c.fired_kind);
        }
        return n;
    }
};

TEST_P(SecondSetFlyerKinds, ComesInWithItsHitPointsScoreAndParts)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn(c);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, c.hp);
    EXPECT_EQ(e.hp_max, c.hp);
    EXPECT_EQ(e.score_value, c.score);
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.part_count_1, c.list_1);
    EXPECT_EQ(e.part_count_2, c.list_2);
    EXPECT_EQ(live_parts_of(e), c.list_1 + c.list_2);
    for (int i = 0; i < c.list_1; ++i) EXPECT_EQ(enemy_part_table[e.part_list_1[i]].kind, c.part_kind) << i;
    for (int i = 0; i < c.list_2; ++i) EXPECT_EQ(enemy_part_table[e.part_list_2[i]].kind, c.part_kind) << i;
    if (c.on_floor) {
        EXPECT_EQ(e.angle, 768);   // seated on the floor below its cell
        EXPECT_DOUBLE_EQ(e.y, hatch_row * 16 + 8 - 8);
    } else {
        EXPECT_EQ(e.airborne, 1);
        EXPECT_DOUBLE_EQ(e.heading, c.heading);
    }
}

TEST_P(SecondSetFlyerKinds, SetsOffAtItsStartSpeed)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn(c);
    double y = e.y;
    step_frames(e, 2);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_DOUBLE_EQ(e.x, c.x_after_first_live);
    if (!c.on_floor) {
        EXPECT_DOUBLE_EQ(e.y, y);
    }
}

TEST_P(SecondSetFlyerKinds, FiresWhatItsPartsOrItsVolleyName)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn(c);
    if (c.fired_count == 0) {
        // it fires nothing: it bursts on what it touches
        step_frames(e, 60);
        int kind = -1;
        EXPECT_EQ(live_bullets(&kind), 0);
        return;
    }
    step_frames(e, c.fired_on_update - 1);
    EXPECT_EQ(fired(c, e), 0);
    update_enemy(e, 0);
    EXPECT_EQ(fired(c, e), c.fired_count);
}

TEST_P(SecondSetFlyerKinds, DiesWithItsPresetScoreAndSoundAndFreesEveryPart)
{
    const KindCase& c = GetParam();
    Enemy& e = spawn(c);
    step_frames(e, 2);
    run.score = 0;
    damage_enemy(e, e.hp);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_EQ(run.score, c.score);
    update_enemy(e, 0);
    EXPECT_EQ(se_request[c.death_sound], 1);
    step_frames(e, c.updates_to_free - 1);
    EXPECT_EQ(e.state, enemy_free);
    update_enemy(e, 0);
    EXPECT_EQ(live_parts_of(e), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SecondSetFlyerKinds, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

}  // namespace
