// The opening of the area-5 boss fight on stage 20: the director bringing
// the three flying pieces in after the stage's opening, the pieces with a
// gauge each, their weapons and dashes, and the director calling up the
// boss once every piece is down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/stage_event.h"
#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "tests/bosses/common/boss_stage_world.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

constexpr short boss_stage = 20;
constexpr short normal = 1;
constexpr int director_spawn_id = 95;   // kind 31 in slots 160-479
constexpr int piece_hp = 2800;

// Gauge index (= map row): beam piece, splitting-shot piece, stream piece.
struct PieceSpawn {
    int spawn_id, kind, flags;
};
constexpr PieceSpawn piece_spawns[3] = {{98, 34, 0}, {99, 35, 0}, {98, 34, 8}};

class AreaFivePieces : public BossStageWorld {
protected:
    // The arena with the view at the map's bottom left, where the fight
    // starts, and the robot at its left.
    static void start_arena()
    {
        start_empty_stage(boss_stage, normal);
        scroll_x = 0;
        put_robot(robot_x, view_top() + 112);
    }
    static double view_top() { return -scroll_y; }
    static constexpr double robot_x = 100;

    // One frame of every record, the gauges cleared first as the world step clears them.
    static void run_world()
    {
        boss_gauge_count = 0;
        for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_value[i] = boss_gauge_max[i] = 0;
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free) update_enemy(e, 0);
    }

    static Enemy* piece_at(int gauge)
    {
        for (Enemy& e : enemy_table)
            if (e.state != enemy_free && (e.kind == 34 || e.kind == 35) && e.cell_row == gauge) return &e;
        return nullptr;
    }

    // A piece brought in by hand, in view to the right of the robot, after its first frame.
    static Enemy& bring_piece(int gauge, double x)
    {
        const PieceSpawn& s = piece_spawns[gauge];
        Enemy* e = spawn_enemy(s.spawn_id, 0, x, view_top() + 112, -1, gauge, static_cast<short>(s.flags), 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        run_record(*e, false);
        return *e;
    }

    static Enemy& bring_director()
    {
        Enemy* e = spawn_enemy(director_spawn_id, 0, map_width * 8.0, view_top() + 100, -1, -1, 0, 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        return *e;
    }

    static unsigned int seed_for(int r)
    {
        for (unsigned int seed = 1;; ++seed) {
            sys_srand(seed);
            if (sys_rand() % 3 == r) return seed;
        }
    }
};

int bullets_of(int kind)
{
    int n = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind) ++n;
    return n;
}

const EnemyBullet* newest_bullet(int kind, int n)
{
    // the n-th live bullet of the kind in slot order (bullets never move here: only enemies run)
    int i = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == kind && ++i == n) return &b;
    return nullptr;
}

// A live event of the kind with the second parameter, made as the director
// makes its events: at (0, 0), angle 0, first parameter 0, no owner.
bool has_event(int kind, short param2)
{
    for (const StageEvent& ev : stage_events)
        if (ev.state != 0 && ev.kind == kind && ev.param2 == param2 && ev.param1 == 0 && ev.x == 0 && ev.y == 0 &&
            ev.angle == 0 && !ev.owner && !ev.owner_part)
            return true;
    return false;
}

// The director --------------------------------------------------------------

TEST_F(AreaFivePieces, TheDirectorStartsUnseenAndWaitsForTheStagesOpening)
{
    start_arena();
    boss_script_state = -1;
    frame_counter = 0;
    Enemy& d = bring_director();
    run_record(d, false);

    EXPECT_EQ(d.state, enemy_live);
    EXPECT_EQ(d.awake, 1);
    EXPECT_EQ(d.rough_radius, 0);
    EXPECT_EQ(d.collision_class, 0);
    EXPECT_EQ(d.wipe_flag, 0);
    EXPECT_EQ(d.margin_x, -1);
    EXPECT_EQ(d.margin_y, -1);
    EXPECT_EQ(d.phase, 0);
    EXPECT_EQ(boss_script_state, 0);
    EXPECT_EQ(boss_gauge_count, 0) << "the director has no gauge";

    frame_counter = 240;
    for (int i = 0; i < 5; ++i) run_record(d, false);
    EXPECT_EQ(d.state_timer, 1) << "held at 0 before the driver's step";
    EXPECT_EQ(piece_at(0), nullptr);
    EXPECT_EQ(d.phase, 0);
}

struct Arrangement {
    int r;
    int point_of_piece[3];   // 0 = A, 1 = B, 2 = C
};

class DirectorArrangement : public AreaFivePieces, public ::testing::WithParamInterface<Arrangement> {};

TEST_P(DirectorArrangement, PiecesComeAfterFrame240AtTheDrawnPointsAndCountFourWithTheBoss)
{
    const Arrangement c = GetParam();
    start_arena();
    // the director five slots into the band, so the pieces take its first free slots 160, 161, 162
    Enemy& d = *spawn_enemy(director_spawn_id, 0, map_width * 8.0, view_top() + 100, -1, -1, -5, 0, 0, 0, 0);
    ASSERT_EQ(d.slot, 165);
    run_record(d, false);
    frame_counter = 241;
    boss_count = 0;
    sys_srand(seed_for(c.r));
    run_record(d, false);

    // A = (256, top - 256), B = (416, top - 128), C = (416, top + 224 + 96)
    const double points[3][2] = {{256, view_top() - 256}, {416, view_top() - 128}, {416, view_top() + 320}};
    for (int i = 0; i < 3; ++i) {
        Enemy* p = piece_at(i);
        ASSERT_NE(p, nullptr) << "piece " << i;
        EXPECT_EQ(p->kind, piece_spawns[i].kind);
        EXPECT_EQ(p->frame, piece_spawns[i].flags) << "the first picture, until its first update";
        EXPECT_EQ(p->x, points[c.point_of_piece[i]][0]) << "piece " << i;
        EXPECT_EQ(p->y, points[c.point_of_piece[i]][1]) << "piece " << i;
        EXPECT_EQ(p->cell_column, -1);
        EXPECT_EQ(p->slot, 160 + i) << "pieces take the first free slots of 160-479, in gauge order";
        EXPECT_EQ(p->angle, 0);
        EXPECT_EQ(p->heading, 0);
        EXPECT_EQ(p->spawn_flag, 0);
        EXPECT_EQ(p->spawn_value, 0);
    }
    EXPECT_EQ(boss_count, 4);
    EXPECT_EQ(d.phase, 1);
}

INSTANTIATE_TEST_SUITE_P(Draws, DirectorArrangement,
                         ::testing::Values(Arrangement{0, {0, 1, 2}}, Arrangement{1, {1, 2, 0}},
                                           Arrangement{2, {2, 0, 1}}),
                         [](const ::testing::TestParamInfo<Arrangement>& i) {
                             return "R" + std::to_string(i.param.r);
                         });

// The pieces ----------------------------------------------------------------

// A piece leans by (|512 - heading| - 256) x speed / top speed x 0.25,
// less 32 facing left, turned toward that by 1.6 a frame. Held for its dash
// (step 100, still moving) it keeps its heading and its speed falls by
// 4 x 0.03125: from 2.125 to 2, so the lean is (|512 - h| - 256) / 8 - 32.
// Each row starts within 1.6 of it.
TEST_F(AreaFivePieces, APieceLeansByItsHeadingAndSpeed)
{
    struct Case {
        short heading;
        double tilt_before, tilt_after;
    };
    const Case cases[] = {{256, 991, 992}, {768, 993, 992}, {0, 1, 0}, {640, 975, 976}, {448, 967, 968}};
    start_arena();
    Enemy& e = bring_piece(0, 300);
    ASSERT_EQ(e.facing, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        e.x = 300;
        e.y = view_top() + 112;
        e.phase = 100;
        e.work_d4 = 2.125;
        e.heading = c.heading;
        e.work_d3 = c.tilt_before;
        run_record(e, false);
        ASSERT_EQ(e.phase, 100);
        ASSERT_EQ(e.heading, c.heading);
        EXPECT_DOUBLE_EQ(e.work_d4, 2.0);
        EXPECT_DOUBLE_EQ(e.work_d3, c.tilt_after);
        EXPECT_EQ(e.angle, static_cast<short>(c.tilt_after));
    }
}

// Braking after its dash (step 102) the speed falls by the step of 4 x
// 0.03125 and then by the brake's 4 x 0.125 before the lean is taken: from
// 2.625 to 2.5 to 2, so the lean is the same (|512 - h| - 256) / 8 - 32.
TEST_F(AreaFivePieces, ABrakingPieceLeansByItsSpeedAfterTheBrake)
{
    struct Case {
        short heading;
        double tilt_before, tilt_after;
    };
    const Case cases[] = {{256, 991, 992}, {0, 1, 0}, {640, 975, 976}};
    start_arena();
    Enemy& e = bring_piece(0, 300);
    ASSERT_EQ(e.facing, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        e.x = 300;
        e.y = view_top() + 112;
        e.phase = 102;
        e.work_d4 = 2.625;
        e.heading = c.heading;
        e.work_d3 = c.tilt_before;
        run_record(e, false);
        ASSERT_EQ(e.phase, 102);
        ASSERT_EQ(e.heading, c.heading);
        EXPECT_DOUBLE_EQ(e.work_d4, 2.0);
        EXPECT_DOUBLE_EQ(e.work_d3, c.tilt_after);
        EXPECT_EQ(e.angle, static_cast<short>(c.tilt_after));
    }
}

// Mid-turn (facing strictly between 0 and 255 after the frame's facing
// step of 32 toward the robot on its left) a piece holds no lean at all.
TEST_F(AreaFivePieces, APieceMidTurnHoldsNoLean)
{
    struct Case {
        short facing_before, facing_after;
        double tilt_after;
    };
    const Case cases[] = {{33, 1, 0}, {32, 0, 992}, {65, 33, 0}};
    start_arena();
    Enemy& e = bring_piece(0, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing_before);
        e.x = 300;
        e.y = view_top() + 112;
        e.phase = 100;
        e.work_d4 = 2.125;
        e.heading = 256;
        e.facing = c.facing_before;
        e.work_d3 = 991;
        run_record(e, false);
        ASSERT_EQ(e.facing, c.facing_after);
        EXPECT_DOUBLE_EQ(e.work_d3, c.tilt_after);
        EXPECT_EQ(e.angle, static_cast<short>(c.tilt_after));
    }
}

struct PartRow {
    int index, kind, frame, parent;   // parent: list-2 index, -1 none
    double ox, oy;
};

TEST_F(AreaFivePieces, EachPieceAppearsWithItsParts)
{
    start_arena();
    for (int g = 0; g < 3; ++g) {
        respawn_hold = 500;
        Enemy& p = bring_piece(g, 300 + 40 * g);
        SCOPED_TRACE("piece " + std::to_string(g));
        EXPECT_EQ(p.state, enemy_live);
        EXPECT_EQ(respawn_hold, 500 - 1) << "left to the boss: only the driver's count";
        EXPECT_EQ(p.spawn_value, 0) << "no pause yet";
        // the target marker (event 3) and the pointer (event 8, radius 24), on the piece
        int marker = 0, pointer = 0;
        for (const StageEvent& ev : stage_events) {
            if (ev.state == 0 || ev.owner != &p) continue;
            EXPECT_EQ(ev.owner_part, nullptr);
            marker += ev.kind == 3;
            if (ev.kind == 8) {
                ++pointer;
                EXPECT_EQ(ev.param1, 24);
            }
        }
        EXPECT_EQ(marker, 1);
        EXPECT_EQ(pointer, 1);
        EXPECT_EQ(p.hp, piece_hp);
        EXPECT_EQ(p.hp_max, piece_hp);
        EXPECT_EQ(p.score_value, 2080 * 2);    // 4 x trunc(sqrt(2800)) x 10 x (NORMAL + 1)
        EXPECT_EQ(p.rough_radius, 24);
        EXPECT_EQ(p.margin_x, 56);
        EXPECT_EQ(p.margin_y, 56);
        EXPECT_EQ(p.box_half_width, 8);
        EXPECT_EQ(p.box_top, 16);
        EXPECT_EQ(p.box_bottom, 16);
        EXPECT_EQ(p.hit_radius[0], 8);
        EXPECT_EQ(p.hit_x[0], 0);
        EXPECT_EQ(p.hit_y[0], -8);
        EXPECT_EQ(p.hit_radius[1], 4);
        EXPECT_EQ(p.hit_x[1], 0);
        EXPECT_EQ(p.hit_y[1], 10);
        EXPECT_LT(p.hit_radius[2], 0);
        EXPECT_EQ(p.counted_boss, 1);
        EXPECT_EQ(p.facing, 0) << "the robot is to its left";
        EXPECT_EQ(p.heading, 512) << "facing 0 sets off to the left";
        EXPECT_EQ(p.work_d4, 3.2);
        EXPECT_EQ(p.work_d2, 4.0);
        EXPECT_EQ(p.work_i0, 0);
        EXPECT_EQ(p.work_d3, 0) << "no tilt";
        EXPECT_EQ(p.airborne, 1);
        EXPECT_EQ(p.work_d5, 0) << "no dash length";
        EXPECT_EQ(p.phase, -1);
        EXPECT_EQ(p.anchor_x, 300 + 40 * g);
        int k = p.kind == 35 ? 37 : 34;
        int f = piece_spawns[g].flags;
        // the tail's segments 8 px apart, its hidden end at (2, 5) on the lower one,
        // the holder 8 px above the piece and the weapon 8 px before the holder
        const PartRow rows[7] = {{0, k, f, -1, 0, 0},     {1, k, f + 1, 0, 0, 8},  {2, k, -10010, 3, 2, 5},
                                 {3, k, f + 2, 1, 0, 8},  {4, k, f + 4, -1, 0, -8}, {5, k, f + 5, 4, -8, 0},
                                 {6, 36, 0, -1, 0, 0}};
        EXPECT_EQ(p.part_count_2, 7);
        for (const PartRow& r : rows) {
            EnemyPart* part = part_at(p, 2, r.index);
            ASSERT_NE(part, nullptr) << "part " << r.index;
            EXPECT_EQ(part->kind, r.kind) << "part " << r.index;
            EXPECT_EQ(part->frame, r.frame) << "part " << r.index;
            EnemyPart* parent = r.parent < 0 ? nullptr : part_at(p, 2, r.parent);
            EXPECT_EQ(part->parent_part, parent) << "part " << r.index;
            EXPECT_EQ(part->offset_x, r.ox) << "part " << r.index;
            EXPECT_EQ(part->offset_y, r.oy) << "part " << r.index;
            EXPECT_LT(part->hit_radius[0], 0) << "the parts carry no circles";
        }
    }
}

// Shot down, a piece bursts in one large blast (with its debris) on the
// front layer where it flew and is freed that frame: no flash, no wreck.
// Its gauge still shows on that frame, emptied: its full 2800 with nothing
// left, in its own place.
TEST_F(AreaFivePieces, AShotDownPieceBurstsInOneLargeBlastInFront)
{
    start_arena();
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("piece " + std::to_string(g));
        Enemy& p = bring_piece(g, 300);
        ASSERT_NE(p.awake, 0);
        for (Effect& f : effect_table) f.state = 0;
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        const double x = p.x, y = p.y;
        damage_enemy(p, piece_hp);
        ASSERT_EQ(p.state, enemy_dying);
        BlastWatch watch;
        run_record(p, false);
        EXPECT_EQ(p.state, enemy_free);
        expect_one_blast(watch, 1, large_blast);
        expect_one_core_at(1, x, y);
        EXPECT_EQ(screen_flash, 0);
        EXPECT_EQ(boss_gauge_count, g + 1);
        EXPECT_EQ(boss_gauge_max[g], piece_hp);
        EXPECT_EQ(boss_gauge_value[g], 0);
    }
}

TEST_F(AreaFivePieces, ThreePiecesFillThreeGauges)
{
    start_arena();
    Enemy& a = bring_piece(0, 300);
    Enemy& b = bring_piece(1, 340);
    Enemy& c = bring_piece(2, 380);
    run_world();

    EXPECT_EQ(boss_gauge_count, 3);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(boss_gauge_max[g], piece_hp) << "gauge " << g;
        EXPECT_EQ(boss_gauge_value[g], piece_hp) << "gauge " << g;
    }
    damage_enemy(b, 700);
    damage_enemy(c, 2000);
    run_world();
    const int values[3] = {2800, 2100, 800};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(boss_gauge_max[g], piece_hp) << "gauge " << g;
        EXPECT_EQ(boss_gauge_value[g], values[g]) << "gauge " << g;
    }
    EXPECT_EQ(a.cell_row, 0);
}

TEST_F(AreaFivePieces, APieceNotYetActiveCoastsToAStopOnItsWayIn)
{
    start_arena();
    Enemy* p = spawn_enemy(98, 0, 256, view_top() - 256, -1, 0, 0, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    // the robot down holds the weapon's clock, which would wake the piece;
    // its first flight frame points it straight down at the view's centre line
    run_record(*p, true);
    run_record(*p, true);
    EXPECT_NEAR(p->heading, 256, 1) << "straight down, as the angle table gives it";
    EXPECT_EQ(p->work_d4, 3.2 - 0.125);
    double x0 = p->x, y0 = p->y;
    // no speed wanted yet: it slows by 4.0 / 32 a frame, 3.075 + 2.95 + ... + 0.075
    for (int f = 0; f < 40; ++f) run_record(*p, true);
    EXPECT_EQ(p->phase, -2);
    EXPECT_EQ(p->work_i0, 0);
    EXPECT_EQ(p->work_d4, 0);
    EXPECT_NEAR(std::hypot(p->x - x0, p->y - y0), 39.375, 0.01);
    EXPECT_NEAR(p->y - y0, 39.375, 0.01);
}

// A piece wakes (its first work number 1) once it is in the view's rows
// (its y on the screen 0 to 224), attacking, or in a phase above 0 (a
// wall's slow frames, a dash) after the frame's speed step has counted the
// wall's frames down; outside the view in phase 0 or below it stays asleep.
TEST_F(AreaFivePieces, APieceWakesInTheViewsRowsOrInAPhaseAboveZero)
{
    struct Case {
        const char* name;
        double screen_y;
        short phase;
        int awake_after;
    };
    const Case cases[] = {
        {"above the view, phase 2", -200, 2, 1},
        {"above the view, phase 1 counts down first", -200, 1, 0},
        {"above the view, phase 0", -200, 0, 0},
        {"at the view's top", 0, 0, 1},          {"a pixel above it", -1, 0, 0},
        {"at the view's bottom", 224, 0, 1},     {"a pixel below it", 225, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_arena();
        Enemy& p = bring_piece(0, 300);
        p.y = view_top() + c.screen_y;
        p.phase = c.phase;
        p.work_i0 = 0;
        p.work_d4 = 0;
        run_record(p, true);
        EXPECT_EQ(p.work_i0, c.awake_after);
        p.state = enemy_free;
    }
}

// The weapons take turns with the dashes -------------------------------------

enum Turn { fires, dashes };

struct TurnCase {
    const char* name;
    int gauge;
    int first_flag;
    Turn turns[6];
};

class PieceTurns : public AreaFivePieces, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PieceTurns, TheTurnFlagAlternatesAttacksAndDashes)
{
    const TurnCase& c = GetParam();
    start_arena();
    Enemy& p = bring_piece(c.gauge, 320);
    run_record(p, false);   // the weapon's first frame sets the turn flag on the holder
    EnemyPart* w = part_at(p, 2, 5);
    EnemyPart* h = part_at(p, 2, 4);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(w->interval, scaled_interval(64, 2));
    EXPECT_EQ(h->work_i[0], c.first_flag);
    for (int t = 0; t < 6; ++t) {
        w->phase = 0;
        p.phase = 0;
        w->countdown = w->interval;
        run_record(p, false);
        Turn got = w->phase > 0 ? fires : dashes;
        EXPECT_EQ(got, c.turns[t]) << "turn " << t;
        if (got == dashes) {
            EXPECT_EQ(p.phase, 100) << "turn " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, PieceTurns,
                         ::testing::Values(TurnCase{"Beam", 0, 2, {fires, fires, dashes, fires, fires, dashes}},
                                           TurnCase{"SplitShot", 1, 2, {fires, dashes, fires, dashes, fires, dashes}},
                                           TurnCase{"Stream", 2, 1, {fires, dashes, fires, dashes, fires, dashes}}),
                         [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

// The weapons' bullets ---------------------------------------------------------

// The weapon of the piece with its wait reached, so that its next frame fires.
EnemyPart& arm_weapon(Enemy& p)
{
    EnemyPart* w = part_at(p, 2, 5);
    EXPECT_NE(w, nullptr);
    w->countdown = w->interval;
    return *w;
}

TEST_F(AreaFivePieces, TheBeamAimsWarnsThenFires)
{
    start_arena();
    Enemy& p = bring_piece(0, 320);
    run_record(p, false);
    EnemyPart& w = arm_weapon(p);
    // 33 frames of aiming, then the warning line at phase 240 and the beam 100 frames on at 140
    for (int f = 1; f <= 33; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 240);
    EXPECT_EQ(bullets_of(9), 0);
    run_record(p, false);
    ASSERT_EQ(bullets_of(9), 1);
    const EnemyBullet* warning = newest_bullet(9, 1);
    EXPECT_EQ(warning->param, -24);
    EXPECT_EQ(warning->source, &w);
    EXPECT_EQ(warning->beam_offset[0], 15.0);
    EXPECT_EQ(warning->beam_offset[1], 0.0);
    EXPECT_EQ(w.work_i[1], 0) << "the warning line's muzzle glows";
    for (int f = 35; f <= 133; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 140);
    run_record(p, false);
    EXPECT_EQ(w.phase, 89);
    EXPECT_EQ(w.work_i[1], 1) << "the beam ends the muzzle glow";
    int beams = 0;
    for (const EnemyBullet& b : enemy_bullet_table)
        if (b.state != 0 && b.kind == 9 && b.param == 14 && b.source == &w) ++beams;
    EXPECT_EQ(beams, 1);
    // The countdown ran on from the turn (frame 0 of the aim, the beam on
    // frame 133): the next turn, a second shot, comes one wait after it and
    // starts the aim over while the phase still counts down from 89.
    const int wait = scaled_interval(64, 2);
    ASSERT_GT(wait, 134);
    for (int f = 134; f < wait; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 89 - (wait - 134));
    run_record(p, false);
    EXPECT_EQ(w.phase, 1);
    EXPECT_EQ(w.work_i[1], 1) << "the aim counts again from 1";
}

TEST_F(AreaFivePieces, TheStreamSweepsFifteenSlowingShots)
{
    start_arena();
    Enemy& p = bring_piece(2, 320);
    run_record(p, false);
    EnemyPart& w = arm_weapon(p);
    // NORMAL: a shot every 8th phase frame above 48; frame k ends at phase k + 1
    for (int f = 1; f <= 54; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 55);
    EXPECT_EQ(bullets_of(1), 0);
    const int sweep[15] = {0, 48, 96, 48, 0, -48, -96, -48, 0, 48, 96, 48, 0, -48, -96};
    for (int shot = 1; shot <= 15; ++shot) {
        int frames = shot == 1 ? 1 : 8;
        for (int f = 0; f < frames; ++f) run_record(p, false);
        ASSERT_EQ(bullets_of(1), shot);
        const EnemyBullet* b = newest_bullet(1, shot);
        EXPECT_NEAR(b->spawn_speed, 3.6 - 0.1 * shot, 1e-9) << "shot " << shot;
        int want = reduce_angle(static_cast<int>(w.base_angle + sweep[shot - 1]));
        EXPECT_NEAR(reduce_angle(b->spawn_angle - want + 512), 512, 1) << "shot " << shot;
    }
    EXPECT_EQ(w.phase, 168);
    for (int f = 0; f < 8; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 0);
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(bullets_of(1), 15);
    EXPECT_EQ(p.work_i0, 1) << "firing makes the piece active";
}

// "If the player is not in front the shot count jumps to 16" is a sentence
// of its own after the beat's shot: it is checked on every frame of the
// volley, so a robot that slips behind between two beats ends the volley at
// once (at phase 67, off the beat of 8), not on the next beat (72).
TEST_F(AreaFivePieces, TheStreamStopsOnTheFrameTheRobotIsBehindItBetweenBeats)
{
    start_arena();
    Enemy& p = bring_piece(2, 320);
    run_record(p, false);
    EnemyPart& w = arm_weapon(p);
    for (int f = 1; f <= 65; ++f) run_record(p, false);
    ASSERT_EQ(w.phase, 66);
    ASSERT_EQ(bullets_of(1), 2) << "shots at phases 56 and 64";
    ASSERT_EQ(w.counter, 2);
    put_robot(500, view_top() + 112);   // behind the piece, which faces left
    run_record(p, false);
    EXPECT_EQ(w.phase, 0) << "phase 67 is off the beat, and the volley ends";
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(bullets_of(1), 2);
}

// The beam leaves 133 frames after its turn (33 of aim, 240 down to 140).
// Its countdown runs on while it fires. With no robot left to come (the
// wait x 8 / 6) at EASY and NORMAL the wait is longer, so the next turn comes after the beam has left; from HARD up it is
// shorter, and taken as it comes that turn (a second shot: the aim over
// again) would come before every beam leaves, so that the piece fired once a dash,
// against its twice. There the turn waits for the beam to leave.
struct LevelWait {
    const char* name;
    short difficulty;
    bool cut_short;   // the wait shorter than 133
};

class BeamWait : public AreaFivePieces, public ::testing::WithParamInterface<LevelWait> {};

TEST_P(BeamWait, TheWaitCutsTheBeamShortFromHardUp)
{
    start_empty_stage(boss_stage, GetParam().difficulty);
    EXPECT_EQ(scaled_interval(64, 2) < 33 + 100, GetParam().cut_short);
}

TEST_P(BeamWait, TheBeamFiresTwiceForEveryDash)
{
    start_empty_stage(boss_stage, GetParam().difficulty);
    scroll_x = 0;
    put_robot(robot_x, view_top() + 112);
    Enemy& p = bring_piece(0, 320);
    EnemyPart& w = arm_weapon(p);
    std::string order;
    for (int f = 0; f < 3000 && order.size() < 6; ++f) {
        short weapon_was = w.phase, piece_was = p.phase;
        put_robot(robot_x, view_top() + 112);
        run_record(p, false);
        if (weapon_was == 140 && w.phase == 89) order += 'B';
        if (piece_was < 100 && p.phase == 100) order += 'D';
    }
    EXPECT_EQ(order, "BBDBBD");
}

INSTANTIATE_TEST_SUITE_P(Levels, BeamWait,
                         ::testing::Values(LevelWait{"Easy", 0, false}, LevelWait{"Normal", 1, false},
                                           LevelWait{"Hard", 2, true}, LevelWait{"Insane", 3, true},
                                           LevelWait{"Ultra", 4, true}),
                         [](const ::testing::TestParamInfo<LevelWait>& i) { return std::string(i.param.name); });

// The same, with the whole party of three left, as a run starts: no robot
// factor, so the wait is 64 x k2 / 1000 x (12 at EASY and NORMAL, else 11)
// / 10 (x 105 / 100 at INSANE): EASY 102 -> 122, NORMAL 89 -> 106, HARD
// 89 -> 97, INSANE 76 -> 83 -> 87, ULTRA 64 -> 70. The beam leaves 133
// frames after its turn and the turn is due while the countdown reaches the
// wait, so at every level the next turn comes while the beam still aims (up
// to 32 frames) or warns (up to 133).
struct PartyWait {
    const char* name;
    short difficulty;
    int wait;
};

class BeamWaitWithThreeRobots : public AreaFivePieces, public ::testing::WithParamInterface<PartyWait> {
protected:
    // The beam piece at the given level with its first turn due, the robot
    // in front of it at its left.
    Enemy& bring_armed_beam_piece()
    {
        start_empty_stage(boss_stage, GetParam().difficulty);
        run.robots_remaining = 3;
        scroll_x = 0;
        put_robot(robot_x, view_top() + 112);
        Enemy& p = bring_piece(0, 320);
        arm_weapon(p);
        return p;
    }

    // Frames until six events: B when a damaging beam leaves, D when a dash
    // starts. With `turn_at_once`, each turn that comes while the beam still
    // aims or warns is taken at once, before the frame: a shot sets the phase
    // to 1 (aiming again) with the countdown and counters at 0; a dash sets
    // the piece's phase to 100; the turn flag counts 0, 1, 2 with 1 a dash.
    static std::string beams_and_dashes(Enemy& p, bool turn_at_once)
    {
        EnemyPart& w = *part_at(p, 2, 5);
        EnemyPart& h = *part_at(p, 2, 4);
        std::string order;
        for (int f = 0; f < 3000 && order.size() < 6; ++f) {
            put_robot(robot_x, view_top() + 112);
            short weapon_was = w.phase, piece_was = p.phase;
            bool beam_pending = w.phase == 1 || w.phase >= 140;
            if (turn_at_once && beam_pending && p.phase < 100 && w.countdown >= w.interval &&
                is_player_in_front_of_part(w)) {
                if (h.work_i[0] == 1) {
                    p.phase = 100;
                } else {
                    w.phase = 1;
                    w.countdown = 0;
                    w.counter = 0;
                    w.work_i[1] = 0;
                }
                h.work_i[0] = (h.work_i[0] + 1) % 3;
            }
            run_record(p, false);
            if (weapon_was == 140 && w.phase == 89) order += 'B';
            if (piece_was < 100 && p.phase == 100) order += 'D';
        }
        return order;
    }
};

TEST_P(BeamWaitWithThreeRobots, TheWaitIsShorterThanTheBeamAtEveryLevel)
{
    Enemy& p = bring_armed_beam_piece();
    EXPECT_EQ(scaled_interval(64, 2), GetParam().wait);
    EXPECT_EQ(part_at(p, 2, 5)->interval, GetParam().wait);
    EXPECT_LT(GetParam().wait, 33 + 100);
}

TEST_P(BeamWaitWithThreeRobots, TwoBeamsLeaveForEveryDash)
{
    Enemy& p = bring_armed_beam_piece();
    EXPECT_EQ(beams_and_dashes(p, false), "BBDBBD");
}

// Were the turn taken at once, without waiting for the beam, the second
// shot's turn would restart the first beam before it leaves, and the dash's
// turn would come before the second beam leaves: that beam would leave during
// the dash, and only one damaging beam would leave for every dash.
TEST_P(BeamWaitWithThreeRobots, ATurnNotWaitingForTheBeamWouldRestartItSoOneLeavesADash)
{
    Enemy& p = bring_armed_beam_piece();
    EXPECT_EQ(beams_and_dashes(p, true), "DBDBDB");
}

INSTANTIATE_TEST_SUITE_P(Levels, BeamWaitWithThreeRobots,
                         ::testing::Values(PartyWait{"Easy", 0, 122}, PartyWait{"Normal", 1, 106},
                                           PartyWait{"Hard", 2, 97}, PartyWait{"Insane", 3, 87},
                                           PartyWait{"Ultra", 4, 70}),
                         [](const ::testing::TestParamInfo<PartyWait>& i) { return std::string(i.param.name); });

// The splitting shot's countdown runs on while it fires: its next turn (a
// dash) comes one wait after the volley started, not after it ended.
TEST_F(AreaFivePieces, TheSplittingShotsNextTurnCountsFromTheVolleysStart)
{
    start_arena();
    Enemy& p = bring_piece(1, 320);
    EnemyPart& w = arm_weapon(p);
    const int wait = scaled_interval(64, 2);
    int started = -1, ended = -1, dashed = -1;
    for (int f = 0; f < 600 && dashed < 0; ++f) {
        short weapon_was = w.phase;
        run_record(p, false);
        if (started < 0 && weapon_was == 0 && w.phase > 0) started = f;
        if (started >= 0 && ended < 0 && weapon_was > 0 && w.phase == 0) ended = f;
        if (started >= 0 && p.phase == 100) dashed = f;
    }
    ASSERT_GE(started, 0);
    ASSERT_GE(ended, 0);
    EXPECT_LT(ended - started, wait) << "the volley is over first";
    EXPECT_EQ(dashed - started, wait);
}

// A shot on every phase frame above 48 that is a multiple of 9 - difficulty;
// frame k of the volley ends at phase k + 1.
struct ShotBeat {
    const char* name;
    short difficulty;
    int first_shot_frame;   // the first multiple above 48, less 1
    int beat;
};

class SplitShotBeat : public AreaFivePieces, public ::testing::WithParamInterface<ShotBeat> {};

TEST_P(SplitShotBeat, TheSplittingShotFiresOnceAVolley)
{
    const ShotBeat& c = GetParam();
    start_empty_stage(boss_stage, c.difficulty);
    scroll_x = 0;
    put_robot(robot_x, view_top() + 112);
    Enemy& p = bring_piece(1, 320);
    run_record(p, false);
    EnemyPart& w = arm_weapon(p);
    for (int f = 1; f < c.first_shot_frame; ++f) run_record(p, false);
    EXPECT_EQ(bullets_of(22), 0);
    run_record(p, false);
    ASSERT_EQ(bullets_of(22), 1);
    EXPECT_NEAR(newest_bullet(22, 1)->spawn_speed, 3.2, 1e-9);
    EXPECT_EQ(w.counter, 1);
    for (int f = 0; f < c.beat; ++f) run_record(p, false);
    EXPECT_EQ(w.phase, 0) << "the second beat ends the volley";
    EXPECT_EQ(w.counter, 0);
    EXPECT_EQ(bullets_of(22), 1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SplitShotBeat,
                         ::testing::Values(ShotBeat{"Easy", 0, 53, 9}, ShotBeat{"Normal", 1, 55, 8},
                                           ShotBeat{"Ultra", 4, 49, 5}),
                         [](const ::testing::TestParamInfo<ShotBeat>& i) { return std::string(i.param.name); });

TEST_F(AreaFivePieces, ADashBrakesToAStopThenRunsAtTheRobotWithContactDamage)
{
    start_arena();
    Enemy& p = bring_piece(0, 320);
    run_record(p, false);
    p.phase = 100;
    p.work_d4 = 0.5;
    // 0.5 less 4.0 / 32 a frame: 0.375, 0.25, 0.125, 0
    for (int f = 0; f < 4; ++f) {
        run_record(p, false);
        EXPECT_EQ(p.phase, 100) << "frame " << f;
        EXPECT_EQ(p.contact_damage, damage_of_class(5));
    }
    EXPECT_EQ(p.work_d4, 0);
    double x = p.x, y = p.y;
    double tx = player_target_x(), ty = player_target_y();
    run_record(p, false);
    EXPECT_EQ(p.phase, 101);
    double dx = tx - x, dy = ty - y;  // root of the summed squares, bit for bit
    EXPECT_EQ(p.work_d5, std::sqrt(dx * dx + dy * dy) + 64);
    EXPECT_EQ(p.contact_damage, 56);
}

// The boss is called once the pieces are gone ---------------------------------

TEST_F(AreaFivePieces, TheDirectorCallsTheBoss321FramesAfterThePiecesFall)
{
    start_arena();
    Enemy& d = bring_director();
    run_record(d, false);
    frame_counter = 241;
    run_record(d, false);
    for (int i = 0; i < 2; ++i) run_world();   // the pieces appear
    for (int g = 0; g < 3; ++g) {
        ASSERT_NE(piece_at(g), nullptr);
        damage_enemy(*piece_at(g), piece_hp);
    }
    EXPECT_EQ(boss_count, 4);
    run_world();
    EXPECT_EQ(boss_count, 1) << "the three pieces counted off";
    EXPECT_EQ(stage_clear_state, 0) << "a piece never clears the stage";
    if (d.phase != 2) run_world();
    EXPECT_EQ(d.phase, 2);
    EXPECT_EQ(boss_gauge_count, 0);
    EXPECT_TRUE(has_event(2, 0)) << "WARNING";
    EXPECT_TRUE(has_event(5, 1)) << "the music switch";
    // the warning's frame starts the count at 0 and the update adds 1: the
    // n-th frame after it reads n, and the boss comes once that is above 320
    int frames = 0;
    while (find_enemy(32) == nullptr && frames < 400) {
        run_record(d, false);
        ++frames;
    }
    EXPECT_EQ(frames, 321);
    Enemy* boss = find_enemy(32);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->x, map_width * 16 * 0.5);
    EXPECT_EQ(boss->y, 224 - scroll_y + 128);
    EXPECT_EQ(boss->cell_row, 1);
    EXPECT_EQ(boss->cell_column, -1);
    EXPECT_EQ(boss->spawn_flag, 0);
    EXPECT_EQ(boss->spawn_value, 0);
    EXPECT_EQ(boss->slot, 480) << "the first slot of 480-799";
    EXPECT_EQ(boss->angle, 0) << "as made, before its first update";
    EXPECT_EQ(boss->heading, 0);
    EXPECT_EQ(d.state, enemy_free);
}


// After a piece's first frame its tail segments, the hidden end, the
// weapon holder and the weapon all have the rough radius 16.
TEST_F(AreaFivePieces, ItsPartsTakeARoughRadiusOfSixteenOnTheirFirstUpdate)
{
    start_arena();
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("piece " + std::to_string(g));
        Enemy& p = bring_piece(g, 300 + 40 * g);
        for (int index = 0; index <= 5; ++index) {
            const EnemyPart* part = part_at(p, 2, index);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->rough_radius, 16) << "part " << index;
        }
    }
}

// The holder sits on the piece at (0, -8), pulled back by its recoil along
// its angle before it turns (the piece level, so the offset is not turned);
// on the piece's first frame its first update has set its rough radius and
// its countdown from 0.
TEST_F(AreaFivePieces, TheWeaponHolderSitsOnThePiecePulledBackByItsRecoil)
{
    struct Case {
        double base, recoil;
        double dx, dy;   // from the piece, in units of the piece's scale
    };
    const Case cases[] = {{256, 2, 0, -10}, {0, 3, -3, -8}, {512, 1, 1, -8}, {768, 0, 0, -8}};
    start_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.base << " recoil " << c.recoil);
        Enemy& piece = bring_piece(0, 300);
        EnemyPart& holder = *part_at(piece, 2, 4);
        piece.angle = 0;
        holder.base_angle = c.base;
        holder.recoil = c.recoil;
        update_enemy_part(holder, 0);
        double s = piece.scale * piece.depth / 100;
        EXPECT_NEAR(holder.x, piece.x + c.dx * s, 1e-9);
        EXPECT_NEAR(holder.y, piece.y + c.dy * s, 1e-9);
        reset_enemy(piece, true);
    }
    Enemy& piece = bring_piece(0, 300);
    const EnemyPart& holder = *part_at(piece, 2, 4);
    EXPECT_EQ(holder.state, 2);
    EXPECT_EQ(holder.rough_radius, 16);
    EXPECT_EQ(holder.countdown, 1);   // 0, then the frame's count
}

struct HolderCase {
    short facing;
    short weapon_phase;   // the holder's interval
    double weapon_aim, from, to;
};

// At rest the holder turns by at most 16 toward the weapon's angle - 320
// (facing left) or + 320, held first in 64-320 (left) or 192-448 (right)
// about the piece's angle, here 16; while the weapon fires it turns by at
// most 32 toward the weapon's angle itself.
const HolderCase holder_cases[] = {
    {0, 0, 320, 70, 80},   {0, 0, 900, 340, 336}, {255, 0, -200, 200, 208}, {255, 0, 200, 470, 464},
    {0, 0, 520, 100, 116}, {0, 1, 700, 650, 682}, {255, 2, 100, 150, 118},
    // mid-turn: the left arc below facing 128, drawn turned by 512 only up to facing 1
    {1, 0, 320, 70, 80},   {2, 0, 320, 70, 80},   {127, 0, 320, 70, 80},    {128, 0, -200, 200, 208},
};

TEST_F(AreaFivePieces, TheWeaponHolderRestsInItsArcAndFollowsAFiringWeapon)
{
    start_arena();
    for (const HolderCase& c : holder_cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " phase " << c.weapon_phase << " aim "
                                        << c.weapon_aim);
        Enemy& piece = bring_piece(0, 300);
        EnemyPart& holder = *part_at(piece, 2, 4);
        piece.facing = c.facing;
        piece.angle = 16;
        holder.interval = c.weapon_phase;
        holder.work_d[0] = c.weapon_aim;
        holder.base_angle = c.from;
        update_enemy_part(holder, 0);
        EXPECT_NEAR(holder.base_angle, c.to, 1e-9);
        EXPECT_NEAR(holder.angle, reduce_angle_double(c.facing <= 1 ? c.to + 512 : c.to), 1e-9);
        reset_enemy(piece, true);
    }
}


// An idle weapon turns back to its rest aim, 384 on a piece facing left and
// 128 facing right: the beam by 3.2 a frame, the two shooters by 8.
TEST_F(AreaFivePieces, AnIdleWeaponTurnsBackToItsRestAim)
{
    struct Case {
        int gauge;   // 0 beam, 1 split shot, 2 stream
        short facing;
        double from, to;
    };
    const Case cases[] = {
        {0, 0, 379, 382.2},   {0, 0, 386, 384},   {0, 255, 123, 126.2}, {0, 255, 130, 128},
        {1, 0, 379, 384},     {1, 255, 123, 128}, {1, 255, 133, 128},   {2, 0, 390, 384},
        {2, 255, 120, 128},
    };
    start_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " facing " << c.facing << " from " << c.from);
        Enemy& piece = bring_piece(c.gauge, 300);
        run_record(piece, true);
        EnemyPart& w = *part_at(piece, 2, 5);
        piece.facing = c.facing;
        w.phase = 0;
        w.countdown = 0;
        w.base_angle = c.from;
        player.destroyed_timer = 1;
        update_enemy_part(w, 0);
        player.destroyed_timer = 0;
        EXPECT_NEAR(w.base_angle, c.to, 1e-9);
        reset_enemy(piece, true);
    }
}

// Sent to state 3, the weapon holder passes through state 4 before it is
// freed; the weapon is freed at once.
TEST_F(AreaFivePieces, TheHolderIsFreedOneFrameAfterTheWeapon)
{
    start_arena();
    struct Row {
        int index;
        std::vector<short> states;   // after each update from state 3
    };
    const Row rows[] = {{4, {4, 0}}, {5, {0}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        Enemy& piece = bring_piece(0, 300);
        EnemyPart& p = *part_at(piece, 2, r.index);
        ASSERT_EQ(p.state, 2);
        p.state = 3;
        for (short want : r.states) {
            update_enemy_part(p, 0);
            EXPECT_EQ(p.state, want);
        }
        reset_enemy(piece, true);
    }
}


// A piece shows its picture set's first frame (0, or 8 for the second
// kind-34 piece) while it faces a side, and the next one while it turns.
TEST_F(AreaFivePieces, APieceShowsItsTurningPictureInItsOwnSet)
{
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE("piece " + std::to_string(g));
        start_arena();
        Enemy& p = bring_piece(g, 300);
        const int set = piece_spawns[g].flags;
        EXPECT_EQ(p.frame, set);
        put_robot(600, view_top() + 112);
        int turning = 0;
        for (int k = 0; k < 12; ++k) {
            run_record(p, false);
            bool between = p.facing != 0 && p.facing != 255;
            turning += between;
            EXPECT_EQ(p.frame, set + (between ? 1 : 0)) << "frame " << k;
        }
        EXPECT_EQ(p.facing, 255);
        EXPECT_GT(turning, 0);
        reset_enemy(p, true);
    }
}

// A piece turns toward the robot (32 a facing step) only while its weapon
// and holder are idle and its phase is at most 100 (the dash's call); held,
// it keeps its facing, neither toward the robot nor along its motion.
TEST_F(AreaFivePieces, APieceTurnsToTheRobotOnlyWhenIdleUpToItsDashsCall)
{
    struct Case {
        const char* name;
        bool holder_busy;
        short phase;
        double heading, speed;
        double robot_x;
        short facing;
    };
    const Case cases[] = {
        {"idle, robot to the right", false, 0, 512, 0, 600, 32},
        {"holder busy, robot to the right", true, 0, 512, 0, 600, 0},
        {"holder busy, moving right", true, 0, 0, 2, 100, 0},
        {"called to dash, robot to the right", false, 100, 512, 0, 600, 32},
        {"dashing, robot to the right", false, 101, 512, 0, 600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_arena();
        Enemy& p = bring_piece(0, 300);
        ASSERT_EQ(p.facing, 0);
        part_at(p, 2, 4)->phase = c.holder_busy ? 1 : 0;
        p.phase = c.phase;
        p.heading = c.heading;
        p.work_d4 = c.speed;
        put_robot(c.robot_x, view_top() + 112);
        run_record(p, false);
        EXPECT_EQ(p.facing, c.facing);
        reset_enemy(p, true);
    }
}

// A dash ends (braking, 102) once the distance dashed reaches its length,
// the piece has touched the robot, or it comes within 32 px of the view's
// edge it is heading for (the 448 x 224 view).
TEST_F(AreaFivePieces, ADashEndsAtItsLengthOnContactOrNearTheViewsEdge)
{
    struct Case {
        const char* name;
        short heading;
        double view_x, view_y;   // in the view
        double dashed, length;
        double contact;
        bool brakes;
    };
    const Case cases[] = {
        {"down, 32 from the bottom", 256, 200, 224 - 32, 0, 1000, 0, true},
        {"down, 32.5 from the bottom", 256, 200, 224 - 32.5, 0, 1000, 0, false},
        {"up, 32 from the top", 768, 200, 32, 0, 1000, 0, true},
        {"up, 32.5 from the top", 768, 200, 32.5, 0, 1000, 0, false},
        {"left, 32 from the left", 512, 32, 112, 0, 1000, 0, true},
        {"left, 32.5 from the left", 512, 32.5, 112, 0, 1000, 0, false},
        {"right, 32 from the right", 0, 448 - 32, 112, 0, 1000, 0, true},
        {"right, 32.5 from the right", 0, 448 - 32.5, 112, 0, 1000, 0, false},
        {"down near the top goes on", 256, 200, 20, 0, 1000, 0, false},
        {"left near the right goes on", 512, 440, 112, 0, 1000, 0, false},
        // straight down or across, the other axis's speed is exactly 0: no edge of it counts
        {"down at the right edge goes on", 256, 440, 112, 0, 1000, 0, false},
        {"down at the left edge goes on", 256, 10, 112, 0, 1000, 0, false},
        {"right at the top edge goes on", 0, 200, 10, 0, 1000, 0, false},
        {"right at the bottom edge goes on", 0, 200, 214, 0, 1000, 0, false},
        {"the length reached", 0, 200, 112, 998, 1000, 0, true},
        {"the length not reached", 0, 200, 112, 997, 1000, 0, false},
        {"touched the robot", 0, 200, 112, 0, 1000, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_arena();
        scroll_x = -400;
        put_robot(400 + robot_x, view_top() + 112);
        Enemy& p = bring_piece(0, 400 + 300);
        p.x = c.view_x - scroll_x;
        p.y = c.view_y + view_top();
        p.phase = 101;
        p.heading = c.heading;
        p.work_d4 = 2;   // this frame's velocity: 2 along the heading
        p.work_d0 = c.dashed;
        p.work_d5 = c.length;
        p.contact_cooldown = c.contact;
        run_record(p, true);
        EXPECT_EQ(p.phase, c.brakes ? 102 : 101);
        p.state = enemy_free;
    }
}

}  // namespace
