// The take-off the heavy flyers that may wait parked share (area 4's escort
// flyer, the extra area's gunship): the speed, braked by 0.09 a frame, must
// come down to exactly 0 for the cruise to start, while the steering moves
// it toward its wanted speed by a 32nd of the cruise speed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "enemies/shared/parked_flyer.h"
#include "support/area_world.h"
#include "support/runtime_rand.h"

namespace {

// the single-precision 0.09, widened, lost per frame of the take-off
constexpr double take_off_step = 0.09000000357627869;
constexpr int on_floor_row = 9;   // the floor is row 10
constexpr int in_view_column = 20; // x 328: inside the view shrunk by 32

struct Member {
    const char* name;
    short stage;
    int id;
    int first_slot;   // of its band
};

const Member members[] = {
    {"EscortFlyer", 13, 91, 160},
    {"ExtraGunship", 29, 154, 480},
};

// Both: cruise speed = ((slot % 5) - 2) x 0.3 + 2.4.
double cruise_of_slot(int slot) { return (slot % 5 - 2) * 0.3 + 2.4; }

class ParkedFlyer : public AreaWorld, public ::testing::WithParamInterface<Member> {
protected:
    ParkedFlyer() : AreaWorld(GetParam().stage) {}
    void TearDown() override
    {
        player.destroyed_timer = 0;
        AreaWorld::TearDown();
    }
    // The member in the band's slot first_slot + offset, parked on the floor
    // well in view, run to its first frame of taking off.
    static Enemy& taking_off(short offset)
    {
        const Member& m = GetParam();
        Enemy& e = *spawn_enemy(m.id, 0, in_view_column * 16 + 8, on_floor_row * 16 + 8, in_view_column,
                                on_floor_row, 0, 0, offset, 0, 0);
        EXPECT_EQ(e.slot, m.first_slot + offset);
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, -2) << offset;
        update_enemy(e, 0);
        EXPECT_EQ(e.phase, -1) << offset;
        return e;
    }
    // Whether any gun of the member fires (a part of list 2 at 4, and the
    // gunship's at 5, with a phase other than 0).
    static bool guns_busy(const Enemy& e)
    {
        for (int position = 4; position < e.part_count_2; ++position)
            if (part(e, 2, position).phase != 0) return true;
        return false;
    }
};

// Parked on the floor well in view, each of the five slots of the band takes
// off on its second frame. At cruise speed 3.0 alone the speed is left to the
// braking: 2.4 - k x 0.09 on the k-th frame, 0 on the 27th (26 frames leave
// 0.06), and the heading still steers away from straight up meanwhile. At
// every other cruise speed the steering's step still runs: the first frame's
// speed is not 2.4 - 0.09, and the take-off ends too.
TEST_P(ParkedFlyer, TakesOffByBrakingAloneOnlyAtCruiseSpeedThree)
{
    for (short offset = 0; offset < 5; ++offset) {
        Enemy& e = taking_off(offset);
        ASSERT_EQ(e.phase, -1) << offset;
        bool at_three = cruise_of_slot(e.slot) == 3.0;
        double braked = 2.4 - take_off_step;
        if (at_three) {
            EXPECT_EQ(e.work_d4, braked) << offset;
        } else {
            EXPECT_NE(e.work_d4, braked) << offset;
        }
        int frames = 1;
        for (; frames < 2000 && e.phase == -1; ++frames) {
            update_enemy(e, 0);
            if (at_three && e.phase == -1) {
                braked -= take_off_step;
                ASSERT_EQ(e.work_d4, braked) << "frame " << frames + 1;
            }
        }
        EXPECT_EQ(e.phase, 0) << offset;
        if (at_three) {
            EXPECT_EQ(frames, 27);
            EXPECT_NE(e.heading, 768) << "it steered while braking";
        }
        reset_enemy(e, true);
    }
}

// Why the take-off's speed is left to the braking at cruise speed 3.0: were
// the steering's step taken all through the take-off, as in flight, each
// frame would lose 0.09 (down to 0; exactly 0 ends the take-off) and then
// move toward the wanted speed by cruise / 32. Near its chase point the
// steering wants 0.8, farther off up to the cruise speed. For 1.8 to 2.7 the
// step (at most 0.084375) is smaller than the braking: the speed loses at
// least 0.005625 a frame even below the wanted speed, so from 2.4 it is down
// to 0 within 427 frames. At 3.0 the step (0.09375) outruns the braking: the
// speed gains 0.00375 a frame up to the wanted speed and then sits on it, and
// the take-off would go on for as long as the steering wants more than 0.09:
// only a wall bounce, or a hover hold far from the chase point, would end it,
// and the escort's beam gun and the gunship's guns would wait all the while.
// Left to the braking, the take-off at 3.0 ends on its 27th frame.
constexpr int past_slower_take_offs = 1000;

struct TakeOff {
    bool ended;
    int frames;
    double speed;
};

// The take-off's frames from 2.4 with the steering wanting `wanted`: the
// braking, then the steering's step, either as the take-off takes it or as
// flight would.
TakeOff run_take_off(double cruise, double wanted, bool step_as_in_flight)
{
    double speed = 2.4;
    for (int frames = 1; frames <= past_slower_take_offs; ++frames) {
        speed = brake_take_off_speed(speed);
        bool taking_off = speed != 0;
        speed = step_flight_speed(speed, wanted, cruise, taking_off && !step_as_in_flight);
        if (!taking_off) return {true, frames, speed};
    }
    return {false, past_slower_take_offs, speed};
}

TEST(ParkedFlyerTakeOff, AtCruiseSpeedThreeOnlyLeavingTheSpeedToTheBrakingLetsItEnd)
{
    for (int slot = 0; slot < 5; ++slot) {
        double cruise = cruise_of_slot(slot);
        for (double wanted : {0.8, cruise}) {
            bool at_three = cruise == 3.0;
            TakeOff kept = run_take_off(cruise, wanted, true);
            if (at_three) {
                EXPECT_FALSE(kept.ended) << wanted;
                EXPECT_GT(kept.speed, take_off_step) << wanted;
            } else {
                EXPECT_TRUE(kept.ended) << cruise << " " << wanted;
                EXPECT_LE(kept.frames, 427) << cruise << " " << wanted;
            }
            TakeOff played = run_take_off(cruise, wanted, false);
            EXPECT_TRUE(played.ended) << cruise << " " << wanted;
            if (at_three) {
                EXPECT_EQ(played.frames, 27) << wanted;
            } else {
                EXPECT_EQ(played.frames, kept.frames) << cruise << " " << wanted;
            }
        }
    }
}

// Once the take-off at cruise speed 3.0 has braked to 0, the steering's step
// is the speed's again, on that very frame: from 0 toward the chase speed it
// wants (far above one step) by 3.0 / 32 = 0.09375. Then, slowed as after a
// wall (10 frames), it wants a quarter of its cruise speed, 0.75, and gets
// there by the same step: 0.09375 x (k + 1) on the k-th frame, 0.75 from the
// 7th on. The robot is down all along, which holds the guns (a firing gun
// would cut the wanted speed).
TEST_P(ParkedFlyer, OnceAirborneAtCruiseSpeedThreeItsSpeedStepsByA32ndOfIt)
{
    player.destroyed_timer = 1;
    Enemy& e = taking_off(4);
    ASSERT_EQ(e.phase, -1);
    ASSERT_EQ(cruise_of_slot(e.slot), 3.0);
    for (int frames = 0; frames < 100 && e.phase == -1; ++frames) update_enemy(e, 0);
    ASSERT_EQ(e.phase, 0);
    EXPECT_EQ(e.work_d4, 0.09375);
    e.phase = 10;
    for (int k = 1; k <= 8; ++k) {
        update_enemy(e, 0);
        ASSERT_FALSE(guns_busy(e)) << "frame " << k;
        EXPECT_EQ(e.work_d4, k < 7 ? 0.09375 * (k + 1) : 0.75) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, ParkedFlyer, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The set-up a parked flyer kind shares, called straight with a kind of 500
// hit points and no parts: rough radius 64, margins 96, one circle of 23 at
// (8, -17), a body box of 16, 31 and 35, the take-off speed 2.4, the heading
// toward the robot, two chase offsets drawn x first, the cruise speed
// (slot % 5 - 2) x 0.3 + 2.4; on ground below its cell it parks (phase -2)
// 35 - 8 px up; else it is in the air. A solid kind counts only positive
// tiles as ground, the other any non-empty one.
struct ParkRow {
    const char* name;
    ParkedGround ground;
    int tile;       // under its cell
    bool parks;
};

const ParkRow park_rows[] = {
    {"SolidKindOnASolidTile", ParkedGround::solid, 1, true},
    {"SolidKindOnANegativeTile", ParkedGround::solid, -1, false},
    {"OtherKindOnANegativeTile", ParkedGround::not_empty, -1, true},
    {"OtherKindInTheAir", ParkedGround::not_empty, 0, false},
};

class ParkedFlyerSetUp : public OppositionTest, public ::testing::WithParamInterface<ParkRow> {
protected:
    void TearDown() override
    {
        std::memset(tile_collision, 0, sizeof tile_collision);
        OppositionTest::TearDown();
    }
};

TEST_P(ParkedFlyerSetUp, ParksOnItsGroundOrStartsInTheAir)
{
    const ParkRow& r = GetParam();
    std::memset(tile_collision, 0, sizeof tile_collision);
    tile_collision[10][20] = static_cast<short>(r.tile);
    const ::ParkedFlyer kind{500, nullptr, 0, r.ground};
    Enemy& e = *spawn_enemy(1, 0, 328, 152, 20, 9, 0, 0, 0, 0, 0);
    RuntimeRand rr{31};
    sys_srand(31);
    start_parked_flyer(e, kind);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.hp, 500);
    EXPECT_EQ(e.hp_max, 500);
    EXPECT_DOUBLE_EQ(e.rough_radius, 64);
    EXPECT_DOUBLE_EQ(e.margin_x, 96);
    EXPECT_DOUBLE_EQ(e.margin_y, 96);
    EXPECT_EQ(e.hit_radius[0], 23);
    EXPECT_EQ(e.hit_x[0], 8);
    EXPECT_EQ(e.hit_y[0], -17);
    EXPECT_EQ(e.box_half_width, 16);
    EXPECT_EQ(e.box_top, 31);
    EXPECT_EQ(e.box_bottom, 35);
    EXPECT_DOUBLE_EQ(e.work_d4, 2.4);
    EXPECT_DOUBLE_EQ(e.heading, 512);   // the robot is on its left
    EXPECT_EQ(e.spawn_value, 0);
    const int ox = (rr.next() % 5 - 2) * 16;
    const int oy = (rr.next() % 5 - 2) * 8;
    EXPECT_DOUBLE_EQ(e.work_d0, ox);
    EXPECT_DOUBLE_EQ(e.work_d1, oy);
    EXPECT_DOUBLE_EQ(e.work_d2, (e.slot % 5 - 2) * 0.3 + 2.4);
    EXPECT_DOUBLE_EQ(e.work_d3, 0);
    EXPECT_EQ(e.airborne, r.parks ? 0 : 1);
    EXPECT_EQ(e.phase, r.parks ? -2 : 0);
    EXPECT_DOUBLE_EQ(e.y, r.parks ? 152 - 35 + 8 : 152);
}

INSTANTIATE_TEST_SUITE_P(Table, ParkedFlyerSetUp, ::testing::ValuesIn(park_rows),
                         [](const ::testing::TestParamInfo<ParkRow>& i) { return std::string(i.param.name); });

// Parked, it waits while it is outside the view shrunk by 32 px (x 32-416,
// y 32-192), unhurt and not leaving; otherwise it takes off straight up at
// 2.4 with its flying box (15, 31, 31), braking by 0.09 a frame.
TEST_F(ParkedFlyerSetUp, AParkedFlyerWaitsOutOfTheInnerViewUnlessHurtOrLeaving)
{
    struct Row {
        double x, y;
        bool unhurt;
        unsigned char leaving;
        bool waits;
    } const rows[] = {
        {31.5, 100, true, 0, true},   {32, 100, true, 0, false},  {416, 100, true, 0, false},
        {416.5, 100, true, 0, true},  {200, 31.5, true, 0, true}, {200, 192.5, true, 0, true},
        {200, 192, true, 0, false},   {31.5, 100, false, 0, false}, {31.5, 100, true, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " unhurt " << r.unhurt << " leaving "
                                        << int(r.leaving));
        Enemy& e = live_enemy(r.x, r.y, 10);
        e.phase = -2;
        e.leave_off_screen = r.leaving;
        e.work_d4 = 0;
        e.box_half_width = 16;
        e.box_bottom = 35;
        EXPECT_EQ(hold_parked_or_take_off(e, r.unhurt), r.waits);
        if (r.waits) {
            EXPECT_EQ(e.phase, -2);
        } else {
            EXPECT_EQ(e.phase, -1);
            EXPECT_DOUBLE_EQ(e.heading, 768);
            EXPECT_EQ(e.airborne, 1);
            EXPECT_DOUBLE_EQ(e.work_d4, 2.4 - 0.09000000357627869);
            EXPECT_EQ(e.box_half_width, 15);
            EXPECT_EQ(e.box_top, 31);
            EXPECT_EQ(e.box_bottom, 31);
        }
        e.state = enemy_free;
    }
}

}  // namespace

namespace {

// The inner view moves with the scroll: scrolled 100 right and 100 down
// (scroll -100, -100) it spans x 132-516 and y 132-292.
TEST_F(ParkedFlyerSetUp, TheInnerViewItWaitsOutsideOfMovesWithTheScroll)
{
    scroll_x = -100;
    scroll_y = -100;
    struct Row {
        double x, y;
        bool waits;
    } const rows[] = {
        {131.5, 200, true}, {132, 200, false}, {516, 200, false}, {516.5, 200, true},
        {300, 131.5, true}, {300, 132, false}, {300, 292, false}, {300, 292.5, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        Enemy& e = live_enemy(r.x, r.y, 10);
        e.phase = -2;
        e.leave_off_screen = 0;
        EXPECT_EQ(hold_parked_or_take_off(e, true), r.waits);
        e.state = enemy_free;
    }
    scroll_x = 0;
    scroll_y = 0;
}

}  // namespace
