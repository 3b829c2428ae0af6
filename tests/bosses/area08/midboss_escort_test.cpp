// The escort drone a twin releases from its hatch: its values, the saw's
// spin-up, the charge at the robot, twelve rings, the return and docking,
// and the twin that neither fires nor jumps while its escort is out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "tests/bosses/common/blast_watch.h"
#include "tests/bosses/common/stand_in_sounds.h"
#include "tests/bosses/common/walker_twins_floor.h"

namespace {

class ExtraEscort : public ExtraTwins {
protected:
    // The left twin standing, its escort just released.
    Enemy& release(std::vector<Enemy*>& pair)
    {
        pair = bring_standing_pair();
        hatch(*pair[0]).phase = 1;
        run({pair[0]}, 1);
        Enemy* d = escort();
        EXPECT_NE(d, nullptr);
        return *d;
    }
};

TEST_F(ExtraEscort, LeavesTheHatchWithItsSawAndItsValues)
{
    Enemy& twin_before = *bring_standing_pair()[0];
    EnemyPart& h = hatch(twin_before);
    h.phase = 1;
    run({&twin_before}, 1);
    Enemy* found = escort();
    ASSERT_NE(found, nullptr);
    Enemy& d = *found;
    EXPECT_EQ(h.phase, 2) << "the hatch stays open while its escort is out";
    EXPECT_EQ(h.frame, 0);
    EXPECT_DOUBLE_EQ(d.x, h.work_d[0]) << "released at the hatch";
    EXPECT_DOUBLE_EQ(d.y, h.work_d[1]);
    EXPECT_GE(d.slot, 800);
    EXPECT_LT(d.slot, 960);
    // its slot comes after its twin's: it appears in the same frame
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.hp, 550);
    EXPECT_EQ(d.score_value, 920 * 2);      // difficulty 1
    EXPECT_EQ(d.hit_radius[0], 13);
    EXPECT_EQ(d.hit_x[0], 0) << "on its centre";
    EXPECT_EQ(d.hit_y[0], 0);
    EXPECT_DOUBLE_EQ(d.margin_x, -1);
    EXPECT_DOUBLE_EQ(d.margin_y, -1);
    EXPECT_EQ(d.box_half_width, 11);
    EXPECT_EQ(d.box_top, 11);
    EXPECT_EQ(d.box_bottom, 11);
    EXPECT_DOUBLE_EQ(d.rough_radius, 16);
    EXPECT_EQ(d.work_i0, twin_before.slot) << "the twin's slot came as the spawn flags";
    EXPECT_EQ(d.facing, 0);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.phase, 100);
    EXPECT_EQ(d.counted_boss, 0);
    const EnemyPart* saw = part(d, 1, 0);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->kind, 33);
    EXPECT_EQ(saw->frame, 15);
    EXPECT_EQ(saw->brightness, 192);
    EXPECT_EQ(saw->offset_x, 0) << "on the drone's centre";
    EXPECT_EQ(saw->offset_y, 0);
    EXPECT_EQ(saw->angle, 48) << "from 0, one spin of 48 on its first frame";
}

// Its first frame, on the record its twin's release spawned: 550 hit
// points, one circle of 13 on its centre, a box of 11, cull margins -1, the
// air, speed 0, facing 0, the twin's slot from the spawn flags, and its
// step counts, firing frames, rings, distance travelled and charge length
// all 0; phase 100.
TEST_F(ExtraEscort, ItsFirstFrameSetsItsStartValues)
{
    Enemy& twin = *bring_standing_pair()[0];
    Enemy* found = spawn_enemy(225, 0, 500, 200, -1, -1, twin.slot, 0, 0, 0, 0);
    ASSERT_NE(found, nullptr);
    Enemy& d = *found;
    update_enemy(d, 0);
    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.hp, 550);
    EXPECT_EQ(d.hp_max, 550);
    EXPECT_EQ(d.score_value, 920 * 2);      // difficulty 1
    EXPECT_EQ(d.hit_radius[0], 13);
    EXPECT_EQ(d.hit_x[0], 0);
    EXPECT_EQ(d.hit_y[0], 0);
    EXPECT_EQ(d.box_half_width, 11);
    EXPECT_EQ(d.box_top, 11);
    EXPECT_EQ(d.box_bottom, 11);
    EXPECT_DOUBLE_EQ(d.rough_radius, 16);
    EXPECT_DOUBLE_EQ(d.margin_x, -1);
    EXPECT_DOUBLE_EQ(d.margin_y, -1);
    EXPECT_EQ(d.airborne, 1);
    EXPECT_EQ(d.facing, 0);
    EXPECT_EQ(d.work_i0, twin.slot);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.spawn_value, 0);
    EXPECT_EQ(d.work_i1, 0);
    EXPECT_EQ(d.work_i2, 0);
    EXPECT_DOUBLE_EQ(d.work_d0, 0);
    EXPECT_DOUBLE_EQ(d.work_d1, 0);
    EXPECT_DOUBLE_EQ(d.work_d4, 0);
    EXPECT_EQ(d.phase, 100);
}

// 16 frames of spin-up (phase 101), a charge straight at the robot's aim
// point (102), braking (103), the opening and twelve rings (0): 21 frames to
// open, then a ring on the firing counts 12, 18 ... 78 and the end on 84;
// 32 frames of waiting (200), the way home (201) and the dock (99).
TEST_F(ExtraEscort, ChargesFiresTwelveRingsReturnsAndDocks)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    Enemy& twin = *pair[0];
    ASSERT_EQ(d.phase, 100);

    int frames_in[202] = {};
    int rings_seen = 0;
    double charge_from = 0, charge_to = 0;
    bool charge_aimed = false;
    for (int f = 0; f < 3000 && d.state == enemy_live; ++f) {
        short phase = d.phase;
        if (phase == 101 && !charge_aimed) {
            charge_from = std::hypot(player_target_x() - d.x, player_target_y() - d.y);
        }
        run({}, 1);
        if (phase >= 0 && phase < 202) ++frames_in[phase];
        if (phase == 101 && d.phase == 102) {
            charge_aimed = true;
            EXPECT_EQ(d.heading, angle_to_point(d.x - d.vx, d.y - d.vy, player_target_x(), player_target_y()));
        }
        if (phase == 102 && d.phase == 103) charge_to = std::hypot(player_target_x() - d.x, player_target_y() - d.y);
        // the saw out costs class 4 on contact, the drone firing or docking class 0
        EXPECT_EQ(d.contact_damage, damage_of_class(phase >= 100 ? 4 : 0)) << "phase " << phase;
        if (phase == 0 && d.phase == 200) rings_seen = d.work_i2 - 1;
        if (d.phase == 102 || d.phase == 201) {
            EXPECT_LE(d.work_d4, 6.4);
        }
    }
    EXPECT_EQ(frames_in[101], 16);
    EXPECT_GT(frames_in[102], 0);
    EXPECT_GT(frames_in[103], 0);
    EXPECT_EQ(frames_in[0], 21 + 84);
    EXPECT_EQ(rings_seen, 12);
    EXPECT_EQ(frames_in[200], 32);
    EXPECT_GT(frames_in[201], 0);
    EXPECT_GT(frames_in[99], 0);
    EXPECT_GT(charge_from, 100);
    // the move of a frame goes by the speed before that frame's step, so the
    // charge ends at most one top-speed step short of the aim point
    EXPECT_LE(charge_to, 6.4 + 1) << "the charge ends at the robot's aim point";
    EXPECT_EQ(live_bullets_of_kind(1), 12 * 8);
    EXPECT_EQ(d.state, enemy_free) << "docked and freed";
    EXPECT_EQ(hatch(twin).phase, 0) << "docking frees the hatch";
    EXPECT_EQ(hatch(twin).frame, 7) << "and closes it";
}

// A ring is eight bullets of kind 1 from eight points around the drone, each
// heading straight out from it.
TEST_F(ExtraEscort, ARingLeavesAllAroundTheDrone)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    double fired_x = d.x, fired_y = d.y;
    for (int f = 0; f < 3000 && d.state == enemy_live && live_bullets_of_kind(1) == 0; ++f) {
        fired_x = d.x;
        fired_y = d.y;
        run({}, 1);
    }
    ASSERT_EQ(live_bullets_of_kind(1), 8);
    const double ring[8][3] = {{14, 0, 0},    {10, 10, 128},  {0, 14, 256},  {-10, 10, 384},
                               {-14, 0, 512}, {-10, -10, 640}, {0, -14, 768}, {10, -10, 896}};
    int i = 0;
    for (const EnemyBullet& b : enemy_bullet_table) {
        if (b.state == 0 || b.kind != 1) continue;
        ASSERT_LT(i, 8);
        EXPECT_EQ(b.spawn_angle, ring[i][2]) << i;
        EXPECT_NEAR(b.x, d.x + ring[i][0], 3) << i;
        EXPECT_NEAR(b.y, d.y + ring[i][1], 3) << i;
        // upper half, parameter 0, 2.6 of speed class 0, margin 64, no last value
        EXPECT_GE(&b - enemy_bullet_table, enemy_bullet_capacity / 2) << i;
        EXPECT_EQ(b.param, 0) << i;
        EXPECT_DOUBLE_EQ(b.spawn_speed, 2.6) << i;
        EXPECT_DOUBLE_EQ(b.speed, scaled_speed(0, 2.6)) << i;
        EXPECT_DOUBLE_EQ(b.view_margin, 64) << i;
        EXPECT_DOUBLE_EQ(b.spawn_value, 0) << i;
        // exactly beside where the drone stood as it fired
        EXPECT_DOUBLE_EQ(b.x, fired_x + ring[i][0]) << i;
        EXPECT_DOUBLE_EQ(b.y, fired_y + ring[i][1]) << i;
        ++i;
    }
}

// While the escort is out the open hatch keeps its twin busy: with the robot
// in front and four decisions made, the twin neither fires nor jumps until
// the escort has docked.
TEST_F(ExtraEscort, ItsTwinNeitherFiresNorJumpsWhileItIsOut)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    Enemy& twin = *pair[0];
    holder(twin).lift = 4;
    int frames_out = 0;
    for (int f = 0; f < 3000 && d.state != enemy_free; ++f) {
        run({&twin}, 1, false);
        ++frames_out;
        EXPECT_EQ(twin.phase, 0) << "frame " << f;
        EXPECT_EQ(arm_gun(twin).phase, 0) << "frame " << f;
        EXPECT_EQ(back_gun(twin).phase, 0) << "frame " << f;
        EXPECT_EQ(bomb_launcher(twin).phase, 0) << "frame " << f;
        if (d.state != enemy_free) {
            EXPECT_EQ(hatch(twin).phase, 2) << "frame " << f;
        }
    }
    EXPECT_GT(frames_out, 100);
    EXPECT_EQ(d.state, enemy_free);
    for (int f = 0; f < 400 && twin.phase == 0; ++f) run({&twin}, 1, false);
    EXPECT_NE(twin.phase, 0) << "with the escort home the wanted jump comes";
}

// Shot down, the drone bursts and frees the hatch at once; it also goes
// down with its twin.
TEST_F(ExtraEscort, ShotDownItFreesTheHatchAtOnce)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    Enemy& twin = *pair[0];
    run({}, 20);
    int score = ::run.score;
    damage_enemy(d, 550);
    EXPECT_EQ(::run.score, score + 1840);
    BlastWatch watch;
    run({&twin}, 1);
    EXPECT_EQ(d.state, enemy_free);
    // a medium blast with its fragments and debris, in layer 1
    expect_one_blast(watch, 1, medium_full_blast);
    EXPECT_EQ(hatch(twin).phase, 0);
    for (int f = 0; f < 30; ++f) run({&twin}, 1);
    EXPECT_EQ(hatch(twin).frame, 7) << "the hatch closes by itself";
}

TEST_F(ExtraEscort, ItGoesDownWithItsTwin)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    Enemy& twin = *pair[0];
    run({}, 20);
    damage_enemy(twin, 10000);
    run({&twin}, 1);
    EXPECT_EQ(twin.state, 4);
    run({&twin}, 1);
    EXPECT_EQ(d.state, enemy_free);
}


// The saw: radius 32, half size (50) at the start; while the drone is out
// (phase 100 and up) it grows by 5 a frame to 100, below phase 100 (firing,
// docking) it shrinks by 2.5 to 50, and above 50 it spins by 48 a frame.
TEST_F(ExtraEscort, ItsSawGrowsSpinsAndShrinks)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    EnemyPart& saw = *part(d, 1, 0);
    EXPECT_EQ(saw.state, 2);
    EXPECT_EQ(saw.rough_radius, 32);
    for (int k = 1; k <= 12; ++k) {
        double scale = saw.scale_percent, angle = saw.angle;
        run({pair[0]}, 1);
        ASSERT_GE(d.phase, 100);
        double want = std::min(100.0, scale + 5);
        EXPECT_EQ(saw.scale_percent, want) << "frame " << k;
        EXPECT_EQ(saw.angle, reduce_angle_double(angle + 48)) << "frame " << k;
    }
    EXPECT_EQ(saw.scale_percent, 100);
    // stopped to fire (phase 0): it shrinks
    d.phase = 0;
    d.work_d4 = 0;
    d.spawn_value = 0;
    for (int k = 1; k <= 22; ++k) {
        double scale = saw.scale_percent, angle = saw.angle;
        run({pair[0]}, 1);
        ASSERT_LT(d.phase, 100);
        double want = std::max(50.0, scale - 2.5);
        EXPECT_EQ(saw.scale_percent, want) << "frame " << k;
        EXPECT_EQ(saw.angle, want > 50 ? reduce_angle_double(angle + 48) : angle) << "frame " << k;
    }
    EXPECT_EQ(saw.scale_percent, 50);
}

// Out (phase 100 and up), the saw asks for its sound (slot 65) on each frame
// it starts at half size or less; never while drawn in.
TEST_F(ExtraEscort, ItsSawSoundsAsItComesOut)
{
    const struct {
        short phase;
        double scale;
        int sound;   // -1 none
    } cases[] = {{100, 50, 65}, {101, 49, 65}, {102, 50.5, -1}, {99, 50, -1}, {0, 45, -1}};
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    EnemyPart& saw = *part(d, 1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.phase << " " << c.scale);
        d.phase = c.phase;
        saw.scale_percent = c.scale;
        StandInSounds sounds;
        update_enemy_part(saw, 0);
        StandInSounds::expect_only(c.sound);
    }
}


struct StepCase {
    const char* name;
    short phase;
    int timer;                    // spawn_value
    double speed, travelled, length;
    short phase_after;
    double speed_after;
};

// Spin-up ends on its 16th frame; the charge speeds up by 0.4 to 6.4 and
// ends once the distance flown (with this frame's speed) reaches its
// length; braking by 0.4 ends at 0; the wait home ends on its 32nd frame.
const StepCase step_cases[] = {
    {"spin-up frame 15", 101, 14, 0, 0, 0, 101, 0},
    {"spin-up frame 16", 101, 15, 0, 0, 0, 102, 0},
    {"charge short of its length", 102, 0, 2.0, 10, 12.5, 102, 2.4},
    {"charge reaching its length", 102, 0, 2.0, 10, 12.4, 103, 2.4},
    {"charge at top speed", 102, 0, 6.4, 0, 100, 102, 6.4},
    {"braking", 103, 0, 0.8, 0, 0, 103, 0.4},
    {"braked", 103, 0, 0.4, 0, 0, 0, 0},
    {"waiting frame 31", 200, 30, 0, 0, 0, 200, 0},
    {"waiting frame 32", 200, 31, 0, 0, 0, 201, 0},
};

TEST_F(ExtraEscort, ItsStepsEndOnTheirEdges)
{
    for (const StepCase& c : step_cases) {
        SCOPED_TRACE(c.name);
        std::vector<Enemy*> pair;
        Enemy& d = release(pair);
        d.phase = c.phase;
        d.spawn_value = c.timer;
        d.work_d4 = c.speed;
        d.work_d0 = c.travelled;
        d.work_d1 = c.length;
        d.work_i1 = 5;
        d.work_i2 = 5;
        run({pair[0]}, 1);
        EXPECT_EQ(d.phase, c.phase_after);
        if (c.phase_after != 201) {
            EXPECT_NEAR(d.work_d4, c.speed_after, 1e-12);
        }
        if (c.phase == 102) {
            EXPECT_NEAR(d.work_d0, c.travelled + c.speed_after, 1e-12);
        }
        if (c.phase_after == 0) {
            EXPECT_EQ(d.spawn_value, 0);
            EXPECT_EQ(d.work_i1, 0);
            EXPECT_EQ(d.work_i2, 0);
        }
        if (c.phase_after == 102 && c.phase == 101) {
            EXPECT_EQ(d.spawn_value, 0);
            EXPECT_EQ(d.work_d0, 0);
        }
    }
}


// On its way home it docks (phase 99) once it is within 2 px of the
// hatch's point on both axes, strictly: 2 px off is not yet home.
TEST_F(ExtraEscort, ItDocksWithinTwoPixelsOfTheHatch)
{
    struct Case {
        double dx, dy;
        short phase_after;
    };
    const Case cases[] = {{0, 1.9, 99}, {1.9, -1.9, 99}, {0, 2, 201}, {-2, 0, 201}, {2.5, 0, 201}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        std::vector<Enemy*> pair;
        Enemy& d = release(pair);
        const EnemyPart& h = hatch(*pair[0]);
        d.phase = 201;
        d.work_d4 = 0;   // this frame's velocity: none
        d.x = h.work_d[0] + c.dx;
        d.y = h.work_d[1] + c.dy;
        run({pair[0]}, 1);
        EXPECT_EQ(d.phase, c.phase_after);
    }
}

// Docked, it draws its saw in (from 100 by 2.5 a frame) and frees itself
// and its hatch only once the saw has shrunk below 55 percent: the frame it
// goes reads the saw at 52.5; at 55 it still waits.
TEST_F(ExtraEscort, ItLeavesItsHatchOnlyOnceItsSawIsBelowFiftyFive)
{
    std::vector<Enemy*> pair;
    Enemy& d = release(pair);
    const EnemyPart& h = hatch(*pair[0]);
    EnemyPart* saw = part(d, 1, 0);
    ASSERT_NE(saw, nullptr);
    d.phase = 201;
    d.work_d4 = 0;
    d.x = h.work_d[0];
    d.y = h.work_d[1];
    saw->scale_percent = 100;   // out all the way home
    run({pair[0]}, 1);
    ASSERT_EQ(d.phase, 99);
    double read = saw->scale_percent;
    for (int f = 0; f < 40 && d.state != enemy_free; ++f) {
        read = saw->scale_percent;
        run({pair[0]}, 1);
    }
    EXPECT_EQ(d.state, enemy_free);
    EXPECT_DOUBLE_EQ(read, 52.5);
    EXPECT_EQ(hatch(*pair[0]).phase, 0) << "the hatch is free again";
}

// Docking, the saw is drawn in: the drone's last short move toward the hatch
// stops at a breakable wall in its way and leaves it whole. With the saw out
// (waiting to return) the same wall takes the saw's 10000 and breaks at once.
TEST_F(ExtraEscort, ItsDrawnInSawLeavesABreakableWallWhole)
{
    struct Case {
        short phase;
        int hp_left;     // of the wall tile the drone runs into
        double moved;    // leftward this frame
    };
    // docking it heads straight for the hatch, 28 px away, and stays put at
    // the wall; cutting, it goes its 8 px through the broken wall
    const Case cases[] = {{99, 5, 0}, {200, 0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase);
        std::vector<Enemy*> pair;
        Enemy& d = release(pair);
        const EnemyPart& h = hatch(*pair[0]);
        part(d, 1, 0)->scale_percent = 100;   // too large to dock this frame
        const int col = static_cast<int>(h.work_d[0] + 8) / 16;
        const int row = static_cast<int>(h.work_d[1]) / 16;
        tile_collision[row][col] = 1;   // one breakable block
        tile_durability[row][col] = 1;
        tile_hp[row][col] = 5;
        d.phase = c.phase;
        d.spawn_value = 0;
        d.heading = 512;   // toward the hatch, to the left
        d.work_d4 = 8;
        d.x = col * 16 + 16 + 11 + 1;   // its box 1 px right of the wall
        d.y = h.work_d[1];
        const double start_x = d.x;
        run({pair[0]}, 1);
        EXPECT_EQ(tile_hp[row][col], c.hp_left);
        EXPECT_DOUBLE_EQ(start_x - d.x, c.moved);
        tile_collision[row][col] = 0;
        tile_durability[row][col] = 0;
        tile_hp[row][col] = 0;
        d.state = enemy_free;
    }
}

// The drone has no row braking into a platform's corner: no frame of play
// shows it. Its brake's last frame is its one sliding move away from its
// hatch, and a side and an underside meet it together there only as it
// rises into a platform's open lower corner from below. It flies straight
// from its twin's hatch, some 78 px above the twin's floor, and no floor of
// stage 29's map beside such a corner lies low enough to start it below
// one; after a wall it runs along the wall's angle, straight up or
// straight right, which crosses a side or an underside but not both.

}  // namespace
