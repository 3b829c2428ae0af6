/*
 * Tests for the player shot table: find_shots_near lists live shots close to a point in ascending
 * slot order within a slot range, clear_player_shot puts a slot back to its starting values and
 * ignores slots outside the table, and record_shot_hit_point changes a shot's seek point and mode
 * by its seek mode. Every test starts from reset_game_state with every slot cleared, so only the
 * fields a test writes differ from the cleared state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/world/player_shots.h"
#include "support/game_state.h"

namespace {

class PlayerShotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_game_state();
        // Clearing every slot gives each test the starting values that the ShotField cases check,
        // including a rough radius of 0.
        for (short s = 0; s < PLAYER_SHOT_CAPACITY; ++s)
            clear_player_shot(s);
    }
};

}  // namespace

// Traced with reach trunc(32 + rough): slot 9 has dx 47 < 48 and is found, slot 10 has dx 48 and
// is not; slot 40 lies within reach but has state 3; slot 255 has dy 31.9, truncated to 31 < 32.
TEST_F(PlayerShotsTest, ShotsNearAPointComeInSlotOrderAndCoverTheQuickReject)
{
    struct Shot {
        short slot;
        double x, y, rough;
        int state;
    } shots[] = {
        {3, 100, 100, 16, 2},
        {9, 147, 100, 16, 2},   // just inside reach 32 + 16
        {10, 148, 100, 16, 2},  // just outside
        {40, 100, 60, 16, 3},   // close but ending
        {101, 70, 130, 0, 2},
        {255, 100, 131.9, 0, 2},
        {200, -5000, 100, 16, 2},
    };
    for (const Shot& s : shots) {
        player_shots.state[s.slot] = s.state;
        player_shots.x[s.slot] = s.x;
        player_shots.y[s.slot] = s.y;
        player_shots.rough_radius[s.slot] = s.rough;
    }
    // Sized for the whole table, so even a search that matched every slot fits.
    short found[PLAYER_SHOT_CAPACITY];
    // The range runs from slot 0 to the capacity, so every slot is searched.
    int n = find_shots_near(100, 100, 32, 0, PLAYER_SHOT_CAPACITY, found);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(found[0], 3);
    EXPECT_EQ(found[1], 9);
    EXPECT_EQ(found[2], 101);
    EXPECT_EQ(found[3], 255);

    // a range keeps to its slots
    n = find_shots_near(100, 100, 32, 5, 101, found);
    // The end of the range is exclusive: slot 101 is within reach but lies outside the range 5 to
    // 101, and slot 3 lies before it.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0], 9);

    // every shot that passes the exact quick reject is among them
    for (short s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        // The positions spread the shots over a 120 by 120 square around the point, with half and
        // quarter fractions, so truncation decides borderline cases. For slot 1: x 77.5 gives dx
        // 22, y 93.25 gives dy 6, rough 7.5 gives reach trunc(40.25) = 40, so it passes.
        player_shots.state[s] = 2;
        player_shots.x[s] = 100 + (s * 37 % 120) - 60 + 0.5;
        player_shots.y[s] = 100 + (s * 53 % 120) - 60 + 0.25;
        player_shots.rough_radius[s] = s % 3 * 7.5;
    }
    // The radius 32.75 has a fraction, so the reach comes from truncating rough + radius, not from
    // truncating the radius alone.
    n = find_shots_near(100, 100, 32.75, 0, PLAYER_SHOT_CAPACITY, found);
    // Only one direction is checked: every shot that passes the reject must be found, but found
    // may hold more. The walk through found relies on it being in ascending slot order.
    int k = 0;
    for (short s = 0; s < PLAYER_SHOT_CAPACITY; ++s) {
        double reach = std::trunc(player_shots.rough_radius[s] + 32.75);
        bool passes = std::trunc(std::fabs(player_shots.x[s] - 100)) < reach &&
                      std::trunc(std::fabs(player_shots.y[s] - 100)) < reach;
        if (!passes)
            continue;
        // Skips found entries below s. If the loop passes s, the shot is missing and the next
        // assertion fails.
        while (k < n && found[k] < s)
            ++k;
        ASSERT_LT(k, n) << s;
        EXPECT_EQ(found[k], s);
    }
}

// A cleared shot holds every field's starting value, whatever the shot
// before it left there.
struct ShotFieldCase {
    // Field name, printed when its case fails.
    const char* name;
    // Value clear_player_shot must leave in the field.
    double start;
    double (*get)(short slot);
    void (*set)(short slot, double value);
};

// The lambdas capture nothing, so they convert to the plain function pointers of ShotFieldCase.
// The unary plus turns the element into a prvalue, so decltype gives a value type rather than a
// reference for the cast. The first macro argument is also stringized for the case name.
#define SHOT_FIELD(field, start)                                                                  \
    ShotFieldCase                                                                                 \
    {                                                                                             \
        #field, start, [](short s) { return static_cast<double>(player_shots.field[s]); },       \
            [](short s, double v) { player_shots.field[s] = static_cast<decltype(+player_shots.field[s])>(v); } \
    }

// Starting values that are not 0: half width and half height 2, scale 100, ends_on_hit and can_hit
// 1. Each differs from the 7 that the test writes first.
const ShotFieldCase shot_field_cases[] = {
    SHOT_FIELD(terrain_half_width, 2), SHOT_FIELD(terrain_half_height, 2), SHOT_FIELD(view_margin, 0),
    SHOT_FIELD(rough_radius, 0),       SHOT_FIELD(counter, 0),             SHOT_FIELD(frame, 0),
    SHOT_FIELD(blend_mode, 0),         SHOT_FIELD(blend_value, 0),         SHOT_FIELD(scale, 100),
    SHOT_FIELD(muzzle_scale, 0),       SHOT_FIELD(param_a, 0),             SHOT_FIELD(param_b, 0),
    SHOT_FIELD(param_c, 0),            SHOT_FIELD(work_a, 0),              SHOT_FIELD(work_d, 0),
    SHOT_FIELD(ends_on_hit, 1),        SHOT_FIELD(can_hit, 1),             SHOT_FIELD(spawn_x, 0),
    SHOT_FIELD(spawn_angle, 0),        SHOT_FIELD(age, 0),                 SHOT_FIELD(vanish_started, 0),
    SHOT_FIELD(beam_width, 0),         SHOT_FIELD(beam, 0),                SHOT_FIELD(seek_mode, 0),
    SHOT_FIELD(seek_x, 0),             SHOT_FIELD(kill_through, 0),        SHOT_FIELD(block_hp, 0),
    SHOT_FIELD(glow, 0),               SHOT_FIELD(block_radius, 0),        SHOT_FIELD(mirror, 0),
    SHOT_FIELD(burn, 0),               SHOT_FIELD(group, 0),               SHOT_FIELD(state, 0),
    SHOT_FIELD(pending_state, 0),      SHOT_FIELD(kind, 0),                SHOT_FIELD(x, 0),
    SHOT_FIELD(y, 0),                  SHOT_FIELD(heading, 0),             SHOT_FIELD(angle, 0),
    SHOT_FIELD(damage, 0),             SHOT_FIELD(speed, 0),               SHOT_FIELD(vx, 0),
    SHOT_FIELD(vy, 0),                 SHOT_FIELD(work_b, 0),              SHOT_FIELD(work_c, 0),
    SHOT_FIELD(spawn_y, 0),            SHOT_FIELD(seek_y, 0),
};

// The per-circle and per-end fields: no circles (radius -1) at no offset and
// full strength, no beam length, no end point.
TEST_F(PlayerShotsTest, AClearedShotHasNoCirclesAndNoEndPoint)
{
    // Every circle and both end entries of slot 5 are set to 7 first, so each expected value can
    // only come from the clear.
    PlayerShotTable& s = player_shots;
    for (int i = 0; i < player_shot_circles; ++i) {
        s.circle_radius[5][i] = 7;
        s.circle_offset_x[5][i] = 7;
        s.circle_offset_y[5][i] = 7;
        s.circle_multiplier[5][i] = 7;
    }
    for (int i = 0; i < 2; ++i) {
        s.beam_length[5][i] = 7;
        s.end_x[5][i] = 7;
        s.end_y[5][i] = 7;
        s.block_offset_x[5][i] = 7;
    }
    clear_player_shot(5);
    for (int i = 0; i < player_shot_circles; ++i) {
        SCOPED_TRACE(i);
        // A radius of -1 marks a circle as unused. Its multiplier goes back to 1.0, not 0.
        EXPECT_EQ(s.circle_radius[5][i], -1);
        EXPECT_DOUBLE_EQ(s.circle_offset_x[5][i], 0);
        EXPECT_EQ(s.circle_offset_y[5][i], 0);
        EXPECT_DOUBLE_EQ(s.circle_multiplier[5][i], 1.0);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(s.beam_length[5][i], 0);
        // The end points go to -999999.0, not 0, while the beam length and block offset go to 0.
        EXPECT_DOUBLE_EQ(s.end_x[5][i], -999999.0);
        EXPECT_DOUBLE_EQ(s.end_y[5][i], -999999.0);
        EXPECT_EQ(s.block_offset_x[5][i], 0);
    }
}

// One test instance per ShotFieldCase. It inherits the fixture's cleared table.
class ShotField : public PlayerShotsTest, public ::testing::WithParamInterface<ShotFieldCase> {};

TEST_P(ShotField, AClearedShotHoldsTheFieldsStartingValue)
{
    const ShotFieldCase& c = GetParam();
    // Writes 7 into slot 5 of the field and clears the slot. If the clear skipped the field, the
    // field would still hold 7.
    c.set(5, 7);
    clear_player_shot(5);
    EXPECT_EQ(c.get(5), c.start) << c.name;
}

// Case names are printed by the failure message rather than used as test names, so the instances
// are numbered.
INSTANTIATE_TEST_SUITE_P(Fields, ShotField, ::testing::ValuesIn(shot_field_cases));

namespace {

// A seeking shot at (100, 50) moving 20 to the right a frame.
void set_seeker(short slot, short mode, int counter, double searched)
{
    // The shot moves 20 to the right from x = 100, so a down or up search looks over x from 100 to
    // 120. The kept point (130, 50) is 900 away squared, and mode 2 compares against that.
    PlayerShotTable& s = player_shots;
    s.x[slot] = 100;
    s.y[slot] = 50;
    s.vx[slot] = 20;
    s.seek_mode[slot] = mode;
    s.counter[slot] = counter;
    // Stored in param_b. A down or up search takes a point only once this reaches 16, as the 15.5
    // case shows.
    s.param_b[slot] = searched;
    s.seek_x[slot] = 130;   // a point kept from before: 900 away squared
    s.seek_y[slot] = 50;
}

}  // namespace

// Homing shots (mode 1: the first point offered, then mode 2: the nearest)
// look only on odd counts; searching shots (256 down, 768 up) take a point
// on their side within this frame's sweep once they have searched 16, and
// stop seeking.
TEST_F(PlayerShotsTest, OfferedTargetPointsAreKeptByTheShotsSeekMode)
{
    // want_x and want_y equal to (130, 50) means the offered point was refused and the kept point
    // stayed.
    struct Case {
        const char* what;
        short mode;
        int counter;
        double searched;
        double px, py;
        double want_x, want_y;
        short want_mode;
    } cases[] = {
        {"first point, odd count", 1, 3, 0, 10, 20, 10, 20, 2},
        {"first point, even count", 1, 4, 0, 10, 20, 130, 50, 1},
        {"nearest, closer", 2, 1, 0, 120, 60, 120, 60, 2},
        {"nearest, as near", 2, 1, 0, 100, 80, 130, 50, 2},
        {"nearest, farther", 2, 1, 0, 100, 81, 130, 50, 2},
        {"nearest, even count", 2, 2, 0, 101, 50, 130, 50, 2},
        {"down, below", 256, 0, 16, 110, 90, 110, 90, 0},
        {"down, level", 256, 0, 16, 110, 50, 110, 50, 0},
        {"down, above", 256, 0, 16, 110, 49, 130, 50, 256},
        {"down, not searched far enough", 256, 0, 15.5, 110, 90, 130, 50, 256},
        {"down, sweep start", 256, 0, 16, 100, 90, 100, 90, 0},
        {"down, sweep end", 256, 0, 16, 120, 90, 120, 90, 0},
        {"down, past the sweep", 256, 0, 16, 120.5, 90, 130, 50, 256},
        {"down, before the sweep", 256, 0, 16, 99.5, 90, 130, 50, 256},
        {"up, above", 768, 0, 16, 110, 10, 110, 10, 0},
        {"up, level", 768, 0, 16, 110, 50, 110, 50, 0},
        {"up, below", 768, 0, 16, 110, 51, 130, 50, 768},
        {"not seeking", 0, 1, 16, 110, 90, 130, 50, 0},
        {"another mode", 3, 1, 16, 110, 90, 130, 50, 3},
    };
    // The same slot is set up again for each case, so no case sees the result of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_seeker(5, c.mode, c.counter, c.searched);
        // Traced for nearest, closer: (120, 60) is 400 + 100 = 500 away squared, below 900, so it
        // is taken. (100, 80) is exactly 900 away and is refused, so the point must be strictly
        // nearer. Mode 1 switches to mode 2 once it takes a point, and a search mode drops to 0.
        record_shot_hit_point(5, c.px, c.py);
        EXPECT_DOUBLE_EQ(player_shots.seek_x[5], c.want_x);
        EXPECT_DOUBLE_EQ(player_shots.seek_y[5], c.want_y);
        EXPECT_EQ(player_shots.seek_mode[5], c.want_mode);
    }
    // a shot sweeping left looks over the same span the other way round
    set_seeker(5, 256, 0, 16);
    // With vx at -20 the span becomes x from 80 to 100, and both ends still count. 80 is taken and
    // 79 is not.
    player_shots.vx[5] = -20;
    record_shot_hit_point(5, 80, 90);
    EXPECT_DOUBLE_EQ(player_shots.seek_x[5], 80);
    set_seeker(5, 256, 0, 16);
    player_shots.vx[5] = -20;
    record_shot_hit_point(5, 79, 90);
    EXPECT_DOUBLE_EQ(player_shots.seek_x[5], 130);
    // slots outside the table are refused
    record_shot_hit_point(-1, 0, 0);
    record_shot_hit_point(PLAYER_SHOT_CAPACITY, 0, 0);
}

// Clearing a slot outside the table touches nothing: not the neighbouring
// entries of any field, nor the other slots.
TEST_F(PlayerShotsTest, ClearingASlotOutsideTheTableLeavesEveryFieldAlone)
{
    // Byte snapshot of the whole table, compared with memcmp after each out-of-range clear.
    static PlayerShotTable before;
    // Every byte holds the same nonzero pattern, so a write of any starting value by the clear
    // shows up as a byte difference.
    std::memset(&player_shots, 0x21, sizeof player_shots);
    std::memcpy(&before, &player_shots, sizeof player_shots);
    // The slots just before the table, at its end and one past it.
    for (short slot : {static_cast<short>(-1), static_cast<short>(PLAYER_SHOT_CAPACITY),
                       static_cast<short>(PLAYER_SHOT_CAPACITY + 1)}) {
        SCOPED_TRACE(slot);
        clear_player_shot(slot);
        EXPECT_EQ(std::memcmp(&before, &player_shots, sizeof player_shots), 0);
    }
    // the last slot itself is cleared
    clear_player_shot(PLAYER_SHOT_CAPACITY - 1);
    EXPECT_EQ(player_shots.state[PLAYER_SHOT_CAPACITY - 1], 0);
    EXPECT_DOUBLE_EQ(player_shots.x[PLAYER_SHOT_CAPACITY - 1], 0);
    EXPECT_NE(player_shots.state[PLAYER_SHOT_CAPACITY - 2], 0);
}

// Shots on both sides of a block of eight slots are each found once, in slot
// order, and a range ending inside a block stops there.
TEST_F(PlayerShotsTest, ShotsAcrossBlockEdgesAreFoundOnce)
{
    // Pairs on both sides of the 7|8 and 15|16 block edges, plus the last two slots of the table.
    // All sit at the search point.
    for (short slot : {7, 8, 15, 16, 254, 255}) {
        player_shots.state[slot] = 2;
        player_shots.x[slot] = 100;
        player_shots.y[slot] = 100;
    }
    short found[PLAYER_SHOT_CAPACITY + 8];
    // Radius 8 with the cleared rough radius 0 gives reach 8, and every shot here has distance 0.
    int n = find_shots_near(100, 100, 8, 0, PLAYER_SHOT_CAPACITY, found);
    ASSERT_EQ(n, 6);
    const short want[] = {7, 8, 15, 16, 254, 255};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(found[i], want[i]) << i;
    // The range 6 to 8 ends at the block edge, so only 7 is found.
    n = find_shots_near(100, 100, 8, 6, 8, found);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0], 7);
    // The range 8 to 16 covers one whole block, and slot 16 after it is excluded.
    n = find_shots_near(100, 100, 8, 8, 16, found);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(found[0], 8);
    EXPECT_EQ(found[1], 15);
}
