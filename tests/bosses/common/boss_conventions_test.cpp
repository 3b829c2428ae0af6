// The boss conventions: appearance, gauges, the falling wreck and the stage
// clear through boss_count.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/boss_wreck_std2.h"
#include "core/effects/effect.h"
#include "core/world/enemy_bullet.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_event.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "enemies/driver/enemy_update.h"
#include "platform/kit_sys.h"
#include "support/opposition_fixture.h"
#include "support/runtime_rand.h"
#include "tests/bosses/common/blast_watch.h"

namespace {

using BossConventions = OppositionTest;

int live_events_of_kind(int kind, const Enemy* owner)
{
    int n = 0;
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == kind && v.owner == owner) ++n;
    return n;
}

TEST_F(BossConventions, AppearingCountsTheBossHoldsRespawnsAndMarksIt)
{
    Enemy& boss = live_enemy(200, 100, 1000);
    boss.rough_radius = 48;
    boss_appear(boss, 2, boss_hold, nullptr, 48);
    EXPECT_EQ(boss.margin_x, -1);
    EXPECT_EQ(boss.margin_y, -1);
    EXPECT_EQ(boss.counted_boss, 1);
    EXPECT_EQ(boss_count, 2);
    EXPECT_EQ(respawn_hold, 14400);
    EXPECT_EQ(pilot_expression, 4);
    EXPECT_EQ(pilot_blink_timer, 204);
    EXPECT_EQ(pilot_expression_hold, 0);
    EXPECT_EQ(live_events_of_kind(3, &boss), 1);
    EXPECT_EQ(live_events_of_kind(8, &boss), 1);
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.kind == 8) {
            EXPECT_EQ(v.param1, 48);
        }
    // both at angle 0 and position (0, 0), following the boss
    for (const StageEvent& v : stage_events)
        if (v.state != 0 && v.owner == &boss) {
            EXPECT_EQ(v.angle, 0);
            EXPECT_DOUBLE_EQ(v.x, 0);
            EXPECT_DOUBLE_EQ(v.y, 0);
            EXPECT_EQ(v.param2, 0);
            if (v.kind == 3) {
                EXPECT_EQ(v.param1, 0);
            }
        }
}

TEST_F(BossConventions, AScoreValueFollowsTheSquareRootOfTheFullHitPoints)
{
    difficulty = 2;
    EXPECT_EQ(boss_score_value(400), 80 * 3 * 10);
    EXPECT_EQ(boss_score_value(0), 2 * 3 * 10);
    EXPECT_EQ(boss_score_value(-1), 2 * 3 * 10);
}

TEST_F(BossConventions, GaugesSumTheAwakeFullAndTheLiveHitPoints)
{
    boss_gauge_count = 0;
    register_boss_gauge(1, 300, 120, true, true);
    register_boss_gauge(1, 200, 50, true, false);   // awake, no longer live
    register_boss_gauge(1, 100, 100, false, false); // asleep: nothing
    register_boss_gauge(0, -1, -1, true, true);     // a body without hit points
    EXPECT_EQ(boss_gauge_count, 2);
    EXPECT_EQ(boss_gauge_max[1], 500);
    EXPECT_EQ(boss_gauge_value[1], 120);
    EXPECT_EQ(boss_gauge_max[0], -1);
    EXPECT_EQ(boss_gauge_value[0], -1);
    register_boss_gauge(7, 100, 100, true, true);   // no such gauge on the strip
    EXPECT_EQ(boss_gauge_count, 2);
}

TEST_F(BossConventions, AShotDownBodyFallsAsAWreckFlashesAndFinishes)
{
    Enemy& boss = live_enemy(200, 100, 10);
    boss.hit_y_offset = 6;
    boss.facing = 140;
    boss.state = enemy_dying;
    begin_boss_wreck(boss, 3, true, blast_medium);
    EXPECT_EQ(boss.state, boss_wreck_state);
    EXPECT_EQ(boss.vy, 0);
    EXPECT_EQ(boss.box_bottom, 16);
    EXPECT_EQ(boss.airborne, 1);
    EXPECT_EQ(boss.y, 106);
    EXPECT_EQ(boss.hit_y_offset, 0);
    EXPECT_EQ(boss.facing, 255);
    EXPECT_EQ(boss.frame, 3);
    EXPECT_EQ(stage_clear_state, 1);
    EXPECT_EQ(screen_flash, 271);

    // an empty map: it falls (0.09 more each frame) until it passes the view bottom by its margin
    int frames = 0;
    while (!fall_boss_wreck(boss, 48, 32, blast_medium) && frames < 1000) ++frames;
    EXPECT_LT(frames, 1000);
    EXPECT_GT(boss.y, 224 + 48);
    EXPECT_GT(boss.vy, 0.09 * frames);

    finish_boss_wreck(boss, true, false);
    EXPECT_EQ(boss.state, enemy_free);
}

// The wreck's end: a huge blast on layer 1 (of the second set for the bosses
// that use it), the record freed, the death flash at its place, and the
// stage cleared only by a boss that ends the fight.
struct WreckEndCase {
    const char* name;
    bool ends_fight, second_set;
    int core_kind;
};

const WreckEndCase wreck_end_cases[] = {
    {"EndsTheFight", true, false, huge_blast.core_kind},
    {"LeavesTheFightOn", false, false, huge_blast.core_kind},
    {"SecondSet", true, true, huge_std2_debris_blast.core_kind},
};

class BossWreckEnd : public OppositionTest, public ::testing::WithParamInterface<WreckEndCase> {};

TEST_P(BossWreckEnd, BlastsFlashesAndFreesTheRecord)
{
    const WreckEndCase& c = GetParam();
    stage_clear_state = 0;
    Enemy& boss = live_enemy(200, 100, 0);
    boss.state = boss_last_blast_state;
    BlastWatch watch;
    finish_boss_wreck(boss, c.ends_fight, c.second_set);
    EXPECT_EQ(boss.state, enemy_free);
    EXPECT_EQ(stage_clear_state, c.ends_fight ? 1 : 0);
    EXPECT_EQ(count_death_flashes(200, 100), 1);
    BlastSeen b = watch.seen();
    EXPECT_EQ(std::count(b.cores[1].begin(), b.cores[1].end(), c.core_kind), 1);
    for (int l : {0, 2}) EXPECT_EQ(b.particles[l], 0) << "layer " << l;
    stage_clear_state = 0;
}

INSTANTIATE_TEST_SUITE_P(Table, BossWreckEnd, ::testing::ValuesIn(wreck_end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wreck lands on the frame its y reaches the map's bottom or the view's
// bottom lowered by the margin (reaching is enough); its blasts draw the y
// offset first, then the x offset.
double blast_x = -1, blast_y = -1;
void note_blast(short, double x, double y)
{
    blast_x = x;
    blast_y = y;
}

TEST_F(BossConventions, AWreckLandsOnReachingEitherBottomLoweredByItsMargin)
{
    struct Case {
        double scroll_y;
        double start_y;      // y after the move of the frame is start_y + last frame's 0.09
        int landed;
    };
    // the map here is 50 rows (800 px); with scroll_y 0 the view bottom is 224
    const Case cases[] = {
        {0, 224 + 8 - 0.09, 1},         // reaches the view bottom + 8 (0.09 a frame, a hair over)
        {0, 224 + 8 - 0.10, 0},         // 0.01 short of it
        {-600, 800 + 8 - 0.09, 1},      // the view lower: the map bottom + 8
        {-600, 800 + 8 - 0.10, 0},
        {-600, 800 + 1, 0},             // past the map bottom, not yet by the margin
    };
    for (const Case& c : cases) {
        scroll_y = c.scroll_y;
        Enemy& boss = live_enemy(200, c.start_y, 10);
        boss.state = boss_wreck_state;
        boss.airborne = 1;
        boss.vy = 0.09000000357627869;   // it moves by this speed before gravity adds to it
        boss.box_bottom = 16;
        boss.state_timer = 1;   // no blast this frame
        EXPECT_EQ(fall_boss_wreck(boss, 8, 25, note_blast), c.landed) << "scroll " << c.scroll_y << " y " << c.start_y;
        remove_enemy(boss);
    }
    scroll_y = 0;
}

// The falling wreck's box reaches only 2 px above its y: under a solid
// ceiling 2.5 px above it, it falls as in open air (0, then 1 and 3 times
// the gravity fallen on frames 1-3).
TEST_F(BossConventions, AWreckFallsFreeUnderACeilingTwoAndAHalfPixelsAbove)
{
    constexpr double g = 0.09000000357627869;
    const double fallen_g[3] = {0, 1, 3};
    std::memset(tile_collision, 0, sizeof tile_collision);
    tile_collision[9][12] = 1;   // y 144-160 over x 192-208
    Enemy& boss = live_enemy(200, 162.5, 10);
    begin_boss_wreck(boss, 3, true, blast_medium);
    for (int frame = 1; frame <= 3; ++frame) {
        boss.state_timer = frame;
        EXPECT_EQ(fall_boss_wreck(boss, 8, 0, note_blast), 0);
        EXPECT_NEAR(boss.y, 162.5 + g * fallen_g[frame - 1], 1e-9) << "frame " << frame;
    }
    tile_collision[9][12] = 0;
}

// The wreck moves by last frame's fall speed, then gravity (0.09 in single
// precision, g) adds to it: still on its first frame, and after frame n it
// has fallen g x (0 + 1 + ... + n - 1) = g x n(n - 1) / 2. From y 100 on an
// empty map with the view at the top, the line is 224 + 8 = 232: 132 px,
// 1466.7 g, first reached on frame 55 (1485 g; frame 54 is 1431 g). Blasts
// come on the frames whose state timer (frame n has timer n, as the driver
// counts) is a multiple of 16; a spread of 0 puts them on the wreck.
TEST_F(BossConventions, AWreckFallsByLastFramesSpeedAndLandsOnTheFrameItReachesTheLine)
{
    constexpr double g = 0.09000000357627869;
    struct Step {
        int frame;
        double fallen_g;   // y - 100 in units of g
        int landed;
    };
    const Step steps[] = {
        {1, 0, 0}, {2, 1, 0}, {3, 3, 0}, {4, 6, 0}, {16, 120, 0}, {54, 1431, 0}, {55, 1485, 1},
    };
    const double blast_fallen_g[] = {120, 496, 1128};   // frames 16, 32, 48

    Enemy& boss = live_enemy(200, 100, 10);
    begin_boss_wreck(boss, 3, true, blast_medium);
    ASSERT_EQ(boss.y, 100);
    std::vector<double> blasts;
    size_t next = 0;
    for (int frame = 1; frame <= 60 && next < std::size(steps); ++frame) {
        boss.state_timer = frame;
        blast_y = -1;
        int landed = fall_boss_wreck(boss, 8, 0, note_blast);
        if (blast_y >= 0) {
            EXPECT_DOUBLE_EQ(blast_x, 200);
            blasts.push_back(blast_y);
        }
        if (frame == steps[next].frame) {
            EXPECT_NEAR(boss.y, 100 + g * steps[next].fallen_g, 1e-9) << "frame " << frame;
            EXPECT_EQ(landed, steps[next].landed) << "frame " << frame;
            ++next;
        } else {
            ASSERT_EQ(landed, 0) << "frame " << frame;
        }
    }
    EXPECT_EQ(next, std::size(steps));
    EXPECT_EQ(boss.airborne, 0) << "a wreck on the line no longer counts as in the air";
    ASSERT_EQ(blasts.size(), std::size(blast_fallen_g));
    for (size_t i = 0; i < blasts.size(); ++i) EXPECT_NEAR(blasts[i], 100 + g * blast_fallen_g[i], 1e-9);
}

TEST_F(BossConventions, AWreckBlastDrawsItsYOffsetBeforeItsX)
{
    Enemy& boss = live_enemy(200, 50, 10);
    boss.state = boss_wreck_state;
    boss.airborne = 1;
    boss.vy = 0;
    boss.box_bottom = 16;
    boss.state_timer = 16;
    sys_srand(1);
    // the runtime's sequence after srand(1): 41, 18467, ...; within 25 px
    // each is taken % 51 - 25: 41 -> 16, 18467 -> 5 - 25 = -20
    ASSERT_EQ(fall_boss_wreck(boss, 8, 25, note_blast), 0);
    EXPECT_DOUBLE_EQ(blast_y, boss.y + 16);
    EXPECT_DOUBLE_EQ(blast_x, 200 - 20);
}

// Area 4's wreck blasts a point of the box behind it, (x - 90 .. x - 30,
// y - 60 .. y + 60), every point of it reachable: the y offset is the first
// draw % 121 from the top, the x offset the second % 61 from the left. The
// seeds give the runtime's first two draws (state x 214013 + 2531011): 655
// gives 2177 (17 x 121 + 120) and 2805 (45 x 61 + 60), the box's far
// corner; 433 gives 1452 (12 x 121) and 8723 (143 x 61), its near corner;
// 99 gives 361 (2 x 121 + 119) and 23235 (380 x 61 + 55).
TEST_F(BossConventions, AnOffCentreWreckBlastReachesEveryRowAndColumnOfItsBox)
{
    struct Case {
        unsigned int seed;
        int first_draw, second_draw;
        double dy, dx;   // the blast point less the wreck's centre
    };
    const Case cases[] = {
        {655, 2177, 2805, 60, -30},
        {433, 1452, 8723, -60, -90},
        {99, 361, 23235, 59, -35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RuntimeRand r{c.seed};
        ASSERT_EQ(r.next(), c.first_draw);
        ASSERT_EQ(r.next(), c.second_draw);
        Enemy& boss = live_enemy(200, 50, 10);
        boss.state = boss_wreck_state;
        boss.airborne = 1;
        boss.vy = 0;   // it hangs still this frame
        boss.box_bottom = 16;
        boss.state_timer = 16;
        blast_x = blast_y = -1;
        sys_srand(c.seed);
        ASSERT_EQ(fall_boss_wreck_from_corner(boss, 96, -90, -60, 60, 120, note_blast), 0);
        EXPECT_DOUBLE_EQ(boss.y, 50);
        EXPECT_DOUBLE_EQ(blast_y, 50 + c.dy);
        EXPECT_DOUBLE_EQ(blast_x, 200 + c.dx);
        expect_draws_taken(RuntimeRand{c.seed}, 2, "a blast");
        remove_enemy(boss);
    }
}

TEST_F(BossConventions, TheFirstTwinToFallNeitherFlashesNorEndsTheFight)
{
    Enemy& twin = live_enemy(200, 100, 10);
    begin_boss_wreck(twin, 0, false, blast_medium);
    EXPECT_EQ(stage_clear_state, 0);
    EXPECT_EQ(screen_flash, 0);
}

// Kind 31 in area 1's first stage is the mid-boss, a counted boss.
TEST_F(BossConventions, TheLastCountedBossFreedClearsTheStageWithAVictory)
{
    Enemy* boss = spawn_enemy(95, 0, 200, 100, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(*boss, 0);
    EXPECT_EQ(boss->counted_boss, 1);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(respawn_hold, 7200 - 1);

    // its last wreck frame frees it, and the same update counts it off
    boss->state = boss_last_blast_state;
    update_enemy(*boss, 0);
    EXPECT_EQ(boss->state, enemy_free);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(live_events_of_kind(1, nullptr), 1);
}

// Kind 32 in area 2's last stage: the twins.
TEST_F(BossConventions, TwoCountedTwinsClearTheStageOnlyWhenTheSecondIsFreed)
{
    // the area-2 twins, as their director brings them: map rows 0 and 1
    stage_id = 8;
    Enemy* left = spawn_enemy(95, 0, 150, 100, -1, 0, 0, 0, 0, 0, 0);
    Enemy* right = spawn_enemy(95, 0, 250, 100, -1, 1, 0, 0, 0, 0, 0);
    boss_count = 2;
    boss_script_state = 2;
    update_enemy(*left, 0);
    update_enemy(*right, 0);
    EXPECT_EQ(boss_count, 2);

    left->state = enemy_finished;
    update_enemy(*left, 0);
    EXPECT_EQ(boss_count, 1);
    EXPECT_EQ(left->counted_boss, 0);
    EXPECT_EQ(stage_clear_state, 0);

    right->state = boss_last_blast_state;
    update_enemy(*right, 0);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(stage_clear_state, 2);
}

// Area 1's mid-boss, nearly worn down, taken to its end by one shot.
TEST_F(BossConventions, ABossShotDownEndsItsStage)
{
    Enemy* boss = spawn_enemy(95, 0, 200, 100, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(*boss, 0);
    boss->hp = 5;
    flying_shot(0, 202, 100, 10);
    int frames = 0;
    while (stage_clear_state < 2 && frames < 2000) {
        update_enemy(*boss, 0);
        ++frames;
    }
    EXPECT_EQ(stage_clear_state, 2);
    EXPECT_EQ(boss_count, 0);
    EXPECT_EQ(boss->state, enemy_free);
}

}  // namespace

namespace {

// The second sprite set's last blast: a huge explosion on layer 1 with its
// debris (three fans of three: parameter 121 at two speeds, 151 at one),
// the particle of kind 0 and the boss-death flash (kind 4) at the given
// point; the record is freed, and the stage cleared only when it ends the
// fight.
TEST_F(BossConventions, TheSecondSetsLastBlastThrowsItsDebrisAndFlashes)
{
    for (bool ends_fight : {true, false}) {
        SCOPED_TRACE(ends_fight);
        for (EnemyBullet& b : enemy_bullet_table) reset_enemy_bullet(b);
        for (Effect& f : effect_table) f.state = 0;
        stage_clear_state = 0;
        Enemy& boss = live_enemy(200, 100, 0);
        finish_boss_wreck_std2(boss, 210, 120, ends_fight);
        EXPECT_EQ(boss.state, enemy_free);
        EXPECT_EQ(stage_clear_state, ends_fight ? 1 : 0);
        int debris_121 = 0, debris_151 = 0;
        for (const EnemyBullet& b : enemy_bullet_table) {
            if (b.state == 0 || b.kind != 15) continue;
            EXPECT_DOUBLE_EQ(b.x, 210);
            EXPECT_DOUBLE_EQ(b.y, 120);
            if (b.param == 121) ++debris_121;
            if (b.param == 151) ++debris_151;
        }
        EXPECT_EQ(debris_121, 6);
        EXPECT_EQ(debris_151, 3);
        // the flash on layer 1, the particle on layer 0
        int flashes = 0, particles = 0;
        for (int slot = 0; slot < effect_capacity; ++slot) {
            const Effect& f = effect_table[slot];
            if (f.state == 0 || f.x != 210 || f.y != 120) continue;
            if (f.kind == 4 && slot >= effect_layer_start[1] && slot < effect_layer_end[1]) {
                ++flashes;
                // the flash stands still, square to the view, at its own size
                EXPECT_EQ(f.picture_angle, 0);
                EXPECT_EQ(f.direction, 0);
                EXPECT_EQ(f.speed, 0);
                EXPECT_EQ(f.scale, 1.0);
            }
            if (f.kind == 0 && slot < effect_layer_end[0]) ++particles;
        }
        EXPECT_EQ(flashes, 1);
        EXPECT_GE(particles, 1);
        reset_enemy(boss, true);
    }
}

}  // namespace

namespace {

// The edges of the conventions: a full value of 1 scores 4 (more than the
// least, 2); a gauge of full value 0 counts 0, not -1; the strip has the
// gauges 0-3 only; a hold of 0 leaves the respawn hold alone.
TEST_F(BossConventions, TheEdgesOfScoresGaugesAndHolds)
{
    difficulty = 0;
    EXPECT_EQ(boss_score_value(1), 4 * 1 * 10);
    EXPECT_EQ(boss_score_value(3), 4 * 1 * 10);
    EXPECT_EQ(boss_score_value(4), 8 * 1 * 10);

    boss_gauge_count = 0;
    for (int i = 0; i < boss_gauge_slots; ++i) boss_gauge_max[i] = boss_gauge_value[i] = 0;
    register_boss_gauge(2, 0, 0, true, true);
    EXPECT_EQ(boss_gauge_count, 3);
    EXPECT_EQ(boss_gauge_max[2], 0);
    EXPECT_EQ(boss_gauge_value[2], 0);
    register_boss_gauge(3, 10, 4, true, true);
    EXPECT_EQ(boss_gauge_count, 4);
    EXPECT_EQ(boss_gauge_max[3], 10);
    EXPECT_EQ(boss_gauge_value[3], 4);
    register_boss_gauge(-1, 10, 4, true, true);
    register_boss_gauge(4, 10, 4, true, true);
    EXPECT_EQ(boss_gauge_count, 4);
    EXPECT_EQ(boss_gauge_max[0] + boss_gauge_max[1] + boss_gauge_max[2] + boss_gauge_max[3], 10);

    respawn_hold = 77;
    Enemy& boss = live_enemy(200, 100, 1000);
    register_counted_boss(boss, 1, 0);
    EXPECT_EQ(respawn_hold, 77);
    register_counted_boss(boss, 1, 1);
    EXPECT_EQ(respawn_hold, 1);
}

}  // namespace

namespace {

// A falling wreck faces squarely one way: under 128 it faces left (0), from
// 128 up right (255).
TEST_F(BossConventions, AWreckSquaresItsFacing)
{
    const struct {
        short from, to;
    } cases[] = {{0, 0}, {5, 0}, {127, 0}, {128, 255}, {140, 255}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        Enemy& boss = live_enemy(200, 100, 10);
        boss.facing = c.from;
        begin_boss_wreck(boss, 3, false, blast_medium);
        EXPECT_EQ(boss.facing, c.to);
        reset_enemy(boss, true);
    }
}

// Two weapons on one clock take turns. On the keeper's own turn (work_i[0]
// 1) it fires: phase 1, counter 0, and the next turn is its partner's; on
// the partner's turn the partner starts (phase 1) and the next turn is the
// keeper's. Every turn waits the interval of the base next: stage 1 on
// NORMAL with robots to spare, 64 x 2000 / 1000 x 20 / 10 = 256. (A turn
// with no partner comes only on the appearance frame of a mid-boss whose
// part pool ran out between its two weapons: the area-3 carrier's test
// takes it from that spawn.)
struct WeaponTurnCase {
    const char* name;
    int turn;
    short keeper_phase, keeper_counter;
    int next_turn;
    short partner_phase;
};

const WeaponTurnCase weapon_turn_cases[] = {
    {"KeeperFires", 1, 1, 0, 0, 0},
    {"PartnerStarts", 0, 0, 5, 1, 1},
};

class WeaponTurn : public OppositionTest, public ::testing::WithParamInterface<WeaponTurnCase> {};

TEST_P(WeaponTurn, TheKeeperAndItsPartnerFireByTurns)
{
    const WeaponTurnCase& c = GetParam();
    run.robots_remaining = 3;
    EnemyPart keeper;
    keeper.phase = 0;
    keeper.counter = 5;
    keeper.interval = 1;
    keeper.work_i[0] = c.turn;
    EnemyPart partner;
    partner.phase = 0;
    take_weapon_turn(keeper, &partner, 64);
    EXPECT_EQ(keeper.phase, c.keeper_phase);
    EXPECT_EQ(keeper.counter, c.keeper_counter);
    EXPECT_EQ(keeper.work_i[0], c.next_turn);
    EXPECT_EQ(keeper.interval, 256);
    EXPECT_EQ(partner.phase, c.partner_phase);
}

INSTANTIATE_TEST_SUITE_P(Table, WeaponTurn, ::testing::ValuesIn(weapon_turn_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
