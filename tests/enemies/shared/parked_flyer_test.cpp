// The take-off the heavy flyers that may wait parked share (area 4's escort
// flyer, the extra area's gunship): the speed, braked by 0.09 a frame, must
// come down to exactly 0 for the cruise to start, while the steering moves
// it toward its wanted speed by a 32nd of the cruise speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/area_world.h"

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

// The take-off's speed read literally, for each member and each of its five
// cruise speeds: each frame it loses 0.09 (down to 0; exactly 0 ends the
// take-off), then moves toward the wanted speed by cruise / 32. Two wanted
// speeds the steering gives all along a take-off: the near speed 0.8 (held at
// the chase point) and the cruise speed itself (heading on course, far from
// the point). For 1.8 to 2.7 the step (at most 0.084375) is smaller than the
// braking and the speed runs down to 0; at 3.0 the step (0.09375) outruns
// it, the speed settles on the wanted speed and the take-off never ends (in
// play, only a wall bounce ends it, and the escort's beam gun and the
// gunship's guns wait all the while).
TEST(ParkedFlyerTakeOffSpeed, TheLiteralRuleNeverEndsAtCruiseSpeedThreeForBothMembers)
{
    for (const Member& m : members) {
        for (int slot = m.first_slot; slot < m.first_slot + 5; ++slot) {
            double cruise = cruise_of_slot(slot);
            bool ends_literally = slot % 5 != 4;   // slots ending in 4 or 9 cruise at 3.0
            for (double wanted : {0.8, cruise}) {
                double s = 2.4;
                bool ended = false;
                for (int f = 0; f < 100000 && !ended; ++f) {
                    s = std::max(s - take_off_step, 0.0);
                    if (s == 0) ended = true;
                    double step = cruise / 32;
                    s = s < wanted ? std::min(s + step, wanted) : std::max(s - step, wanted);
                }
                EXPECT_EQ(ended, ends_literally) << m.name << " slot " << slot << " wanting " << wanted;
            }
        }
    }
}

class ParkedFlyer : public AreaWorld, public ::testing::WithParamInterface<Member> {
protected:
    ParkedFlyer() : AreaWorld(GetParam().stage) {}
};

// Parked on the floor well in view, each of the five slots of the band takes
// off on its second frame. At cruise speed 3.0 alone the speed is left to the
// braking: 2.4 - k x 0.09 on the k-th frame, 0 on the 27th (26 frames leave
// 0.06), and the heading still steers away from straight up meanwhile. At
// every other cruise speed the steering's step still runs: the first frame's
// speed is not 2.4 - 0.09, and the take-off ends too.
TEST_P(ParkedFlyer, TakesOffByBrakingAloneOnlyAtCruiseSpeedThree)
{
    const Member& m = GetParam();
    for (short offset = 0; offset < 5; ++offset) {
        Enemy& e = *spawn_enemy(m.id, 0, in_view_column * 16 + 8, on_floor_row * 16 + 8, in_view_column,
                                on_floor_row, 0, 0, offset, 0, 0);
        ASSERT_EQ(e.slot, m.first_slot + offset);
        bool at_three = cruise_of_slot(e.slot) == 3.0;
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -2) << offset;
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1) << offset;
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

INSTANTIATE_TEST_SUITE_P(Members, ParkedFlyer, ::testing::ValuesIn(members),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
