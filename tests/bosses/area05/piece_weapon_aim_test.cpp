// How the area-5 pieces' weapons aim and shoot, one frame of the weapon at a
// time: the beam's arc (384-640 facing left or at facing 1, 896-128 facing
// right, both about the piece's angle, straight ahead when the robot is
// behind), the stream's and the splitting shot's wider arc (384-768 and
// 768-128, and up or down when the robot is behind), the drawn angle and
// the copies the weapon leaves on its holder, and the shot's muzzle, margin
// and recoil.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/settings/options.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/world/enemy_bullet.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"
#include "tests/bosses/common/boss_stage_world.h"
#include "tests/bosses/area05/a5_bullet_spawn.h"
#include "tests/bosses/common/bullet_half.h"

namespace {

constexpr short boss_stage = 20;
constexpr short normal = 1;

// Gauge index (= map row): beam piece, splitting-shot piece, stream piece.
struct PieceSpawn {
    int spawn_id, flags;
};
constexpr PieceSpawn piece_spawns[3] = {{98, 0}, {99, 0}, {98, 8}};
constexpr int beam_gauge = 0, split_gauge = 1, stream_gauge = 2;

class PieceWeaponAim : public BossStageWorld {
protected:
    static void start_arena()
    {
        start_empty_stage(boss_stage, normal);
        scroll_x = 0;
        player.hit_offset_x = 0;
        player.hit_offset_y = 0;
        player.decoy_active = 0;
        player.destroyed_timer = 0;
        put_robot(100, -scroll_y + 112);
    }

    static Enemy& bring_piece(int gauge, double x, bool robot_down = false)
    {
        const PieceSpawn& s = piece_spawns[gauge];
        Enemy* e = spawn_enemy(s.spawn_id, 0, x, -scroll_y + 112, -1, gauge, static_cast<short>(s.flags), 0, 0, 0, 0);
        EXPECT_NE(e, nullptr);
        run_record(*e, robot_down);
        return *e;
    }

    // The piece's weapon, placed for the piece's facing by one held frame
    // (the robot down, so its clock and phase stay put), with no recoil.
    static EnemyPart& settled_weapon(Enemy& piece, short facing, short piece_angle)
    {
        piece.facing = facing;
        piece.angle = piece_angle;
        EnemyPart& w = *part_at(piece, 2, 5);
        w.phase = 0;
        w.countdown = 0;
        w.recoil = 0;
        player.destroyed_timer = 1;
        update_enemy_part(w, 0);
        player.destroyed_timer = 0;
        w.recoil = 0;
        return w;
    }
};

// The aim's edges and the robot behind, seen through a turn of at most 8:
// each case starts 4 or less from the expected aim, so the weapon lands on it.
struct AimCase {
    int gauge;
    short facing, piece_angle;
    double dx, dy;     // the robot from the weapon's aim origin
    double from, aim;  // base angle before the frame, and the aim it reaches
};

const AimCase aim_cases[] = {
    // beam, facing right: 896-128 about the piece's angle; behind: 0
    {beam_gauge, 255, 0, 10, 400, 124, 128},
    {beam_gauge, 255, 0, 10, -400, 900, 896},
    {beam_gauge, 255, 16, 10, 400, 140, 144},
    {beam_gauge, 255, 16, 10, -400, 916, 912},
    {beam_gauge, 255, 0, -100, 0, 4, 0},
    // beam, facing left: 384-640; behind: 512
    {beam_gauge, 0, 0, -10, 400, 380, 384},
    {beam_gauge, 0, 0, -10, -400, 644, 640},
    {beam_gauge, 0, 16, -10, -400, 660, 656},
    {beam_gauge, 0, 0, 100, 0, 508, 512},
    // beam at facing 1: counted as facing left, the robot never in front
    {beam_gauge, 1, 0, -10, 400, 508, 512},
    // stream and splitting shot, facing right: 768-128; behind: 128 lower, else 0
    {stream_gauge, 255, 0, 10, 400, 124, 128},
    {stream_gauge, 255, 0, -100, 50, 124, 128},
    {stream_gauge, 255, 0, -100, -50, 4, 0},
    {stream_gauge, 255, 0, -100, 0, 4, 0},
    {split_gauge, 255, 0, 10, 400, 124, 128},
    {split_gauge, 255, 0, -100, 50, 124, 128},
    {split_gauge, 255, 0, -100, -50, 1020, 0},
    // facing left: 384-768; behind: 384 lower, else 512
    {stream_gauge, 0, 0, -10, 400, 380, 384},
    {stream_gauge, 0, 0, 0, -400, 764, 768},
    {stream_gauge, 0, 0, 100, 50, 380, 384},
    {stream_gauge, 0, 0, 100, -50, 508, 512},
    {stream_gauge, 0, 0, 100, 0, 508, 512},
    {split_gauge, 0, 0, -10, 400, 380, 384},
    {split_gauge, 0, 0, 0, -400, 764, 768},
    {split_gauge, 0, 0, 100, 50, 380, 384},
    {split_gauge, 0, 0, 100, 0, 516, 512},
};

TEST_F(PieceWeaponAim, AFiringWeaponTurnsToTheEdgeOfItsArcOrStraightAheadWhenTheRobotIsBehind)
{
    start_arena();
    for (const AimCase& c : aim_cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " facing " << c.facing << " piece angle "
                                        << c.piece_angle << " robot " << c.dx << ", " << c.dy);
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, c.facing, c.piece_angle);
        // a shooter tells up from down by the weapon's own y
        double oy = c.gauge == beam_gauge ? w.y + w.hit_offset_y : w.y;
        put_robot(w.x + c.dx, oy + c.dy);
        w.phase = 1;
        w.work_i[1] = 0;
        w.base_angle = c.from;
        update_enemy_part(w, 0);
        EXPECT_NEAR(w.base_angle, c.aim, 1e-9);
        bool mirrored = c.gauge == beam_gauge ? c.facing <= 1 : c.facing == 0;
        EXPECT_NEAR(w.angle, reduce_angle_double(mirrored ? c.aim + 512 : c.aim), 1e-9);
        EnemyPart& holder = *part_at(piece, 2, 4);
        EXPECT_NEAR(holder.work_d[0], c.aim, 1e-9) << "the holder follows the weapon's aim";
        if (c.gauge == beam_gauge) {
            EXPECT_EQ(w.phase, 1) << "the beam aims 33 frames at phase 1";
            EXPECT_EQ(w.work_i[1], 1);
            EXPECT_EQ(holder.interval, 1);
        } else {
            // the stream's volley ends at once with the robot behind it
            bool behind = c.facing == 255 ? c.dx < 0 : c.dx > 0;
            short phase = c.gauge == stream_gauge && behind ? 0 : 2;
            EXPECT_EQ(w.phase, phase);
            EXPECT_EQ(holder.interval, phase);
        }
        reset_enemy(piece, true);
    }
}

// Up to phase 32 a shooter turns toward its aim by at most 8, above it by at most 4.
TEST_F(PieceWeaponAim, AShooterTurnsByEightUpToPhase32ThenByFour)
{
    struct Case {
        int gauge;
        short phase_before;
        double turned;
    };
    const Case cases[] = {
        {stream_gauge, 1, 8}, {stream_gauge, 31, 8}, {stream_gauge, 32, 4}, {stream_gauge, 40, 4},
        {split_gauge, 31, 8}, {split_gauge, 32, 4},
    };
    start_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " phase " << c.phase_before);
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        put_robot(w.x - 10, w.y + 400);   // aim clamped to 384
        w.phase = c.phase_before;
        w.base_angle = 430;
        update_enemy_part(w, 0);
        EXPECT_NEAR(w.base_angle, 430 - c.turned, 1e-9);
        EXPECT_EQ(w.phase, c.phase_before + 1);
        reset_enemy(piece, true);
    }
}

// A shooter's bullet leaves 15 px along its angle, margin 256, into the
// upper half of the table, and pushes the weapon back by 4.
TEST_F(PieceWeaponAim, AShotLeavesFromTheMuzzleWithItsMarginAndRecoil)
{
    struct Case {
        int gauge;
        int bullet_kind;
        double speed;
    };
    const Case cases[] = {{stream_gauge, 1, 3.6 - 0.1}, {split_gauge, 22, 3.2}};
    start_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        put_robot(w.x - 10, w.y + 400);   // aim clamped to 384
        w.base_angle = 384;
        w.phase = 55;   // phase 56 is on NORMAL's beat of 8
        w.counter = 0;
        w.work_i[0] = 0;
        w.work_i[1] = 48;
        update_enemy_part(w, 0);
        const EnemyBullet* shot = nullptr;
        for (const EnemyBullet& b : enemy_bullet_table)
            if (b.state != 0 && b.kind == c.bullet_kind) shot = &b;
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->spawn_x, w.x + 15 * cos_table[384], 1e-6);
        EXPECT_NEAR(shot->spawn_y, w.y + 15 * sin_table[384], 1e-6);
        EXPECT_EQ(shot->spawn_angle, 384);
        EXPECT_NEAR(shot->spawn_speed, c.speed, 1e-9);
        EXPECT_EQ(shot->view_margin, 256.0);
        EXPECT_EQ(shot->param, 0);
        expect_upper_half(shot->slot, c.bullet_kind);
        expect_area5_bullet_spawn(*shot, 0, 256);
        EXPECT_EQ(w.recoil, 4.0 - 0.5) << "4, less the part driver's fade of 0.5 at the frame's end";
        EXPECT_EQ(w.counter, 1);
        reset_enemy(piece, true);
    }
}

// The weapon hangs 8 px out along its holder's angle (mirrored by the
// holder's facing), not from the piece, and is then pulled back along its
// own aim by its recoil: holder + 8 - 4 facing right at angle 0, scale 1.
TEST_F(PieceWeaponAim, AWeaponHangsFromItsHolderPulledBackByItsRecoil)
{
    start_arena();
    Enemy& piece = bring_piece(split_gauge, 300);
    EnemyPart& w = settled_weapon(piece, 255, 0);
    EnemyPart& holder = *part_at(piece, 2, 4);
    piece.scale = 100;
    piece.depth = 1.0;
    holder.x = piece.x + 50;
    holder.y = piece.y - 30;
    holder.angle = 0;
    holder.facing = 255;
    w.base_angle = 0;
    w.recoil = 4;
    player.destroyed_timer = 1;   // held: the clock and the volley stay put
    update_enemy_part(w, 0);
    player.destroyed_timer = 0;
    EXPECT_NEAR(w.x, holder.x + 8 - 4, 1e-9);
    EXPECT_NEAR(w.y, holder.y, 1e-9);
    reset_enemy(piece, true);
}

// A weapon's first update, on its piece's first frame (the piece entering,
// just turned to face the robot): state 2, rough radius 16, the wait
// scaled_interval(64, 2), the holder's turn flag (2 for the beam and the
// splitting shot, 1 for the stream and its sweep step 48), the countdown
// from half the wait (a quarter for the stream). The clock runs on from
// there (the part driver's step of 1 at the frame's end) while the robot is
// alive and in front of the weapon; otherwise the step is taken back.
//
// The weapon is not where its piece is. It hangs -8 along its holder, which
// hangs 8 above the piece and on this frame has turned from 0 by 16 toward
// its rest (320 facing right; facing left the clamp of 704 to 64-320 ties
// and takes 320 too, drawn at 528). Mirrored, that puts the weapon
// 8 cos 16 = 7.96 px right of the piece whichever way the piece faces. So a
// robot whose aim point is 4 px right of a piece at its spawn x (256 for
// the beam piece, 416 for the other two) turns the piece to face right but
// stands behind the weapon, and the clock is held; 12 px right it stands in
// front of both.
struct FirstUpdate {
    const char* name;
    int gauge;
    double piece_x, robot_x;
    bool robot_down;
    short facing;
    int flag;
    int countdown_quarters;   // the countdown before the driver's step, in quarters of the wait
    int countdown_step;       // the driver's step kept (1) or taken back (0)
};

const FirstUpdate first_updates[] = {
    {"beam", beam_gauge, 300, 100, false, 0, 2, 2, 1},
    {"splitting shot", split_gauge, 300, 100, false, 0, 2, 2, 1},
    {"stream", stream_gauge, 300, 100, false, 0, 1, 1, 1},
    {"beam, robot down", beam_gauge, 300, 100, true, 0, 2, 2, 0},
    {"beam, robot between piece and weapon", beam_gauge, 256, 260, false, 255, 2, 2, 0},
    {"splitting shot, robot between piece and weapon", split_gauge, 416, 420, false, 255, 2, 2, 0},
    {"stream, robot between piece and weapon", stream_gauge, 416, 420, false, 255, 1, 1, 0},
    {"beam, robot past the weapon", beam_gauge, 256, 268, false, 255, 2, 2, 1},
    {"stream, robot past the weapon", stream_gauge, 416, 428, false, 255, 1, 1, 1},
};

TEST_F(PieceWeaponAim, AWeaponsFirstUpdateSetsItsWaitFlagAndCountdown)
{
    start_arena();
    const int wait = scaled_interval(64, 2);
    for (const FirstUpdate& c : first_updates) {
        SCOPED_TRACE(c.name);
        put_robot(c.robot_x, -scroll_y + 112);
        Enemy& piece = bring_piece(c.gauge, c.piece_x, c.robot_down);
        const EnemyPart& w = *part_at(piece, 2, 5);
        const EnemyPart& holder = *part_at(piece, 2, 4);
        ASSERT_EQ(piece.facing, c.facing) << "turned to the robot";
        EXPECT_EQ(w.state, 2);
        EXPECT_EQ(w.rough_radius, 16);
        EXPECT_EQ(w.interval, wait);
        EXPECT_EQ(w.phase, 0);
        EXPECT_EQ(holder.work_i[0], c.flag);
        EXPECT_EQ(w.countdown, wait * c.countdown_quarters / 4 + c.countdown_step);
        EXPECT_NEAR(w.x, c.piece_x + 8 * std::cos(16 * M_PI / 512), 1e-4) << "the weapon hangs right of the piece";
        if (c.gauge == stream_gauge) {
            EXPECT_EQ(w.work_i[1], 48) << "the stream's sweep step";
        }
        reset_enemy(piece, true);
    }
}

// A live weapon's clock, below its wait: it runs on by the part driver's
// step of 1 only while the robot is alive and in front of the weapon; held
// (the step taken back) otherwise. While its piece dashes (phase 100 and
// up), and while the stream fires, it is 0 before the step.
struct ClockCase {
    const char* name;
    int gauge;
    bool robot_behind, robot_down;
    short piece_phase, weapon_phase;
    int countdown_after;   // from 10
};

const ClockCase clock_cases[] = {
    {"beam", beam_gauge, false, false, 0, 0, 11},
    {"stream", stream_gauge, false, false, 0, 0, 11},
    {"beam, robot behind", beam_gauge, true, false, 0, 0, 10},
    {"stream, robot behind", stream_gauge, true, false, 0, 0, 10},
    {"beam, robot down", beam_gauge, false, true, 0, 0, 10},
    {"beam, piece at phase 99", beam_gauge, false, false, 99, 0, 11},
    {"beam, piece dashing", beam_gauge, false, false, 100, 0, 1},
    {"splitting shot, piece dashing", split_gauge, false, false, 120, 0, 1},
    {"beam, warning", beam_gauge, false, false, 0, 200, 11},
    {"splitting shot, firing", split_gauge, false, false, 0, 2, 11},
    {"stream, firing", stream_gauge, false, false, 0, 2, 1},
};

TEST_F(PieceWeaponAim, AWeaponsClockRunsOnlyWhileItFacesTheLiveRobot)
{
    start_arena();
    for (const ClockCase& c : clock_cases) {
        SCOPED_TRACE(c.name);
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        piece.phase = c.piece_phase;
        put_robot(c.robot_behind ? w.x + 100 : w.x - 100, w.y + 200);
        w.phase = c.weapon_phase;
        w.countdown = 10;
        ASSERT_LT(w.countdown, w.interval);
        player.destroyed_timer = c.robot_down ? 1 : 0;
        update_enemy_part(w, 0);
        player.destroyed_timer = 0;
        EXPECT_EQ(w.countdown, c.countdown_after);
        reset_enemy(piece, true);
    }
}

// A turn that fires: the weapon's phase 1 (the shooters' grown to 2 by
// their own step that frame), its countdown, shot count and aim count 0; the
// stream and the splitting shot also wake the piece and start the sweep at
// offset 0 (then one step of 48 taken once they shoot, so read before).
// The beam waits for its turn while it aims (phase 1) or its warning is up
// (140 and above); below 140 the turn comes.
struct FiringTurn {
    const char* name;
    int gauge;
    short phase_before;
    bool turns;
};

const FiringTurn firing_turns[] = {
    {"beam at rest", beam_gauge, 0, true},    {"beam aiming", beam_gauge, 1, false},
    {"beam warning", beam_gauge, 140, false}, {"beam after the beam", beam_gauge, 139, true},
    {"beam near its end", beam_gauge, 2, true}, {"splitting shot", split_gauge, 0, true},
    {"stream", stream_gauge, 0, true},
};

TEST_F(PieceWeaponAim, AFiringTurnStartsTheVolleyFromZero)
{
    start_arena();
    for (const FiringTurn& c : firing_turns) {
        SCOPED_TRACE(c.name);
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        EnemyPart& holder = *part_at(piece, 2, 4);
        piece.appear_phase = 0;
        piece.work_i0 = 0;
        put_robot(w.x - 100, w.y + 200);
        holder.work_i[0] = c.gauge == stream_gauge ? 1 : 2;   // a turn that fires
        w.phase = c.phase_before;
        piece.phase = 0;
        w.countdown = w.interval;   // the wait reached
        w.counter = 7;
        w.work_i[0] = 30;
        w.work_i[1] = c.phase_before == 1 ? 5 : 9;
        update_enemy_part(w, 0);
        if (!c.turns) {
            EXPECT_EQ(holder.work_i[0], 2) << "the flag waits with the turn";
            EXPECT_EQ(w.countdown, w.interval + 1);
            EXPECT_EQ(w.counter, 7);
            reset_enemy(piece, true);
            continue;
        }
        EXPECT_EQ(w.phase, c.gauge == beam_gauge ? 1 : 2);
        EXPECT_EQ(w.countdown, 1) << "0, and the driver's step";
        EXPECT_EQ(w.counter, 0);
        EXPECT_EQ(piece.phase, 0) << "no dash";
        if (c.gauge == beam_gauge) {
            EXPECT_EQ(w.work_i[1], 1) << "the aim counts from 0, the first frame taken";
            EXPECT_EQ(piece.work_i0, 0);
            EXPECT_EQ(holder.work_i[0], 0) << "2 then 0";
        } else {
            EXPECT_EQ(w.work_i[0], 0) << "the sweep starts at 0";
            EXPECT_EQ(w.work_i[1], 48);
            EXPECT_EQ(piece.work_i0, 1) << "firing wakes the piece";
            EXPECT_EQ(holder.work_i[0], 0);
        }
        reset_enemy(piece, true);
    }
}

// Each turn the holder's flag decides between firing and a dash (the
// piece's phase 100), then advances: the beam fires on 0 and 2 and dashes on
// 1, counting 0, 1, 2; the stream fires on 1 and dashes on 0, counting 0, 1;
// the splitting shot dashes on 0 and fires on any other, 0 following any
// flag but 0.
struct TurnFlagCase {
    const char* name;
    int gauge;
    int flag;
    bool fires;
    int flag_after;
};

const TurnFlagCase turn_flag_cases[] = {
    {"beam on 0", beam_gauge, 0, true, 1},      {"beam on 1", beam_gauge, 1, false, 2},
    {"beam on 2", beam_gauge, 2, true, 0},      {"stream on 0", stream_gauge, 0, false, 1},
    {"stream on 1", stream_gauge, 1, true, 0},  {"shot on 0", split_gauge, 0, false, 1},
    {"shot on 1", split_gauge, 1, true, 0},     {"shot on 2", split_gauge, 2, true, 0},
};

TEST_F(PieceWeaponAim, TheTurnFlagChoosesAShotOrADashAndAdvances)
{
    start_arena();
    for (const TurnFlagCase& c : turn_flag_cases) {
        SCOPED_TRACE(c.name);
        Enemy& piece = bring_piece(c.gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        EnemyPart& holder = *part_at(piece, 2, 4);
        piece.appear_phase = 0;
        put_robot(w.x - 100, w.y + 200);
        holder.work_i[0] = c.flag;
        w.phase = 0;
        piece.phase = 0;
        w.countdown = w.interval;
        update_enemy_part(w, 0);
        EXPECT_EQ(holder.work_i[0], c.flag_after);
        EXPECT_EQ(piece.phase, c.fires ? 0 : 100);
        EXPECT_EQ(w.phase > 0, c.fires);
        reset_enemy(piece, true);
    }
}

// The holder's first update, on its piece's first frame: state 2, rough
// radius 16, countdown 0 (then the driver's step), and the weapon's phase,
// 0, as its interval. (Its turn flag is the weapon's to set the same frame.)
TEST_F(PieceWeaponAim, TheHolderStartsAtRest)
{
    start_arena();
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        Enemy& piece = bring_piece(g, 300);
        const EnemyPart& holder = *part_at(piece, 2, 4);
        EXPECT_EQ(holder.state, 2);
        EXPECT_EQ(holder.rough_radius, 16);
        EXPECT_EQ(holder.countdown, 1);
        EXPECT_EQ(holder.interval, 0);
        reset_enemy(piece, true);
    }
}

// A piece turns toward a robot behind it only while its weapon and holder
// rest and its phase is 100 or less.
TEST_F(PieceWeaponAim, APieceTurnsToTheRobotOnlyBetweenAttacks)
{
    struct Case {
        const char* name;
        short weapon_phase, holder_phase, piece_phase;
        bool turns;
    };
    const Case cases[] = {
        {"at rest", 0, 0, 0, true},         {"weapon firing", 1, 0, 0, false}, {"holder busy", 0, 1, 0, false},
        {"dash called", 0, 0, 100, true},   {"dashing", 0, 0, 101, false},     {"after a wall", 0, 0, 50, true},
    };
    start_arena();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy& piece = bring_piece(split_gauge, 300);
        EnemyPart& w = *part_at(piece, 2, 5);
        EnemyPart& holder = *part_at(piece, 2, 4);
        put_robot(500, piece.y);   // behind the piece, which faces left
        piece.facing = 0;
        piece.phase = c.piece_phase;
        w.phase = c.weapon_phase;
        holder.phase = c.holder_phase;
        run_record(piece, false);
        EXPECT_EQ(piece.facing != 0, c.turns) << "facing " << piece.facing;
        reset_enemy(piece, true);
    }
}

// One frame of the beam from each phase: the aim (33 frames at phase 1,
// turning by 8), the warning line at 240 with the charge sound, the count
// down following the aim by 0.4, the beam at 140 with the second beam sound,
// its kick of 4 and the jump to 89, 2 straight to 0, and at rest the glow
// cleared and the turn back by 3.2. The robot far below on the left holds
// the aim at 384; the weapon starts at 400.
struct BeamStep {
    short phase, aim_count;       // before the frame
    short phase_after, aim_count_after;
    double angle_after;
    int bullet_param;             // 0: no bullet
    int sound;                    // -1: none
    double recoil_after;
};

const BeamStep beam_steps[] = {
    {1, 0, 1, 1, 392, 0, -1, 0},
    {1, 31, 1, 32, 392, 0, -1, 0},
    {1, 32, 240, 0, 392, 0, -1, 0},
    {240, 0, 239, 0, 399.6, -24, se_enemy_charge, 0},
    {200, 0, 199, 0, 399.6, 0, -1, 0},
    {141, 0, 140, 0, 399.6, 0, -1, 0},
    {140, 0, 89, 1, 399.6, 14, se_enemy_beam_first + 1, 4 - 0.5},
    {3, 1, 2, 1, 399.6, 0, -1, 0},
    {2, 1, 0, 1, 399.6, 0, -1, 0},
    {0, 1, 0, 0, 396.8, 0, -1, 0},
};

class PieceBeamSteps : public PieceWeaponAim {
protected:
    void SetUp() override
    {
        kept_volume = se_volume;
        se_volume = 50;
        // sounds are asked for only when they are loaded: a stand-in handle in every slot
        for (int s = 0; s < se_slot_count; ++s) {
            kept_handles[s] = se_handle[s];
            se_handle[s] = 1;
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    void TearDown() override
    {
        se_volume = kept_volume;
        for (int s = 0; s < se_slot_count; ++s) {
            se_handle[s] = kept_handles[s];
            se_request[s] = 0;
            se_cooldown[s] = 0;
        }
    }
    short kept_volume = 0;
    int kept_handles[se_slot_count] = {};
};

TEST_F(PieceBeamSteps, EachPhaseOfTheBeamTakesItsStep)
{
    start_arena();
    for (const BeamStep& c : beam_steps) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " aim count " << c.aim_count);
        for (EnemyBullet& b : enemy_bullet_table) b.state = 0;
        Enemy& piece = bring_piece(beam_gauge, 300);
        EnemyPart& w = settled_weapon(piece, 0, 0);
        put_robot(w.x - 10, w.y + w.hit_offset_y + 400);
        for (int s = 0; s < se_slot_count; ++s) se_request[s] = 0;
        w.phase = c.phase;
        w.work_i[1] = c.aim_count;
        w.base_angle = 400;
        update_enemy_part(w, 0);
        EXPECT_EQ(w.phase, c.phase_after);
        EXPECT_EQ(w.work_i[1], c.aim_count_after);
        EXPECT_NEAR(w.base_angle, c.angle_after, 1e-9);
        EXPECT_NEAR(w.recoil, c.recoil_after, 1e-9);
        int bullets = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0) continue;
            ++bullets;
            EXPECT_EQ(b.kind, 9);
            EXPECT_EQ(b.param, c.bullet_param);
            EXPECT_EQ(b.source, &w);
            EXPECT_EQ(b.beam_offset[0], 15.0);
            EXPECT_EQ(b.beam_offset[1], 0.0);
            EXPECT_EQ(b.view_margin, -1.0);
        }
        EXPECT_EQ(bullets, c.bullet_param != 0 ? 1 : 0);
        for (int s = 0; s < se_slot_count; ++s)
            EXPECT_EQ(se_request[s] != 0, s == c.sound) << "sound " << s;
        reset_enemy(piece, true);
    }
}

}  // namespace
