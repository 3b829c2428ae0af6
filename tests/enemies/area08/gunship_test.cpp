// The extra area's gunship (kind 26): its parts, hit points and score, the
// wait on the ground until the robot is near or it is hurt, the take-off,
// its death and the map count limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/stage/camera.h"
#include "support/area_world.h"

namespace {

constexpr int gunship_id = 154;  // kind 26 in the band of slots 480-799
constexpr int on_floor_row = 9;  // the area world's floor is row 10
// 1200 hit points: max(2, 34 x 4) x 2 x 10 = 2720
constexpr int gunship_hp = 1200, gunship_score = 2720;
// the single-precision 0.09, widened, lost per frame of the take-off
constexpr double take_off_step = 0.09000000357627869;

class ExtraGunship : public AreaWorld {
protected:
    ExtraGunship() : AreaWorld(29) {}
    static Enemy& spawn_on_cell(int column, int row)
    {
        return *spawn_enemy(gunship_id, 0, column * 16 + 8, row * 16 + 8, column, row, 0, 0, 0, 0, 0);
    }
    static int live_effects()
    {
        return live_in(effect_table, [](const Effect&) { return true; });
    }
};

struct PartCase {
    int list, position, kind, frame;
};

// The swinging pieces (kind 14) behind and on the leg, the three leg
// segments, the beam gun (frame 4) and the ring hatch (frame 8).
const PartCase gunship_parts[] = {
    {1, 0, 14, -40}, {2, 0, 26, 0}, {2, 1, 26, 1}, {2, 2, 14, -10040}, {2, 3, 26, 2}, {2, 4, 26, 4}, {2, 5, 26, 8},
};

// Right of the robot in the air (no cell): it faces left, heads left at 2.4
// and flies at once. Slot 480: cruise speed (0 - 2) x 0.3 + 2.4 = 1.8.
TEST_F(ExtraGunship, ComesInFlyingWithItsPartsAndDiesInOneFrame)
{
    Enemy& e = *spawn_enemy(gunship_id, 0, 330, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.slot, 480);
    EXPECT_EQ(e.hp, gunship_hp);
    EXPECT_EQ(e.score_value, gunship_score);
    EXPECT_EQ(e.hit_radius[0], 23);
    EXPECT_EQ(e.hit_x[0], 8);
    EXPECT_EQ(e.hit_y[0], -17);
    EXPECT_EQ(e.box_top, 31);
    EXPECT_EQ(e.box_bottom, 35);
    EXPECT_EQ(e.part_count_1, 1);
    EXPECT_EQ(e.part_count_2, 6);
    for (const PartCase& c : gunship_parts) {
        const EnemyPart& p = part(e, c.list, c.position);
        EXPECT_EQ(p.kind, c.kind) << c.list << "/" << c.position;
        EXPECT_EQ(p.owner, &e) << c.list << "/" << c.position;
    }
    EXPECT_EQ(e.facing, 0);
    EXPECT_DOUBLE_EQ(e.heading, 512);
    EXPECT_DOUBLE_EQ(e.work_d4, 2.4);
    EXPECT_DOUBLE_EQ(e.work_d2, 1.8);
    EXPECT_EQ(e.airborne, 1);
    EXPECT_EQ(e.phase, 0);
    int before = run.score;
    damage_enemy(e, gunship_hp);
    EXPECT_EQ(run.score - before, gunship_score);
    update_enemy(e, 0);
    EXPECT_EQ(e.state, enemy_free);
    EXPECT_GT(live_effects(), 0);
}

// Placed on the floor at x 440, beyond 448 - 32: it stands on the ground
// (y 152 - 35 + 8 = 125) and waits however long, until a hit makes it take
// off straight up at 2.4. The take-off steers as the cruise does (its phase
// -1 is below 1): its chase point lies left of it (x 416, the view's right
// edge less 32) and above the robot, so from 768 the heading turns down
// toward it by 4.8 a frame, while the speed loses the take-off's 0.09 and
// then moves toward a wanted speed of at most the cruise speed 1.8 (slot 480)
// by 1.8 / 32. The velocity is taken before the turn: the first frame rises
// straight up, the next along 763, the third along 758.
TEST_F(ExtraGunship, WaitsOnTheGroundUntilHurtThenSteersAsItTakesOff)
{
    Enemy& e = spawn_on_cell(27, on_floor_row);
    run_frames(e, 100);
    ASSERT_EQ(e.state, enemy_live);
    EXPECT_EQ(e.phase, -2);
    EXPECT_DOUBLE_EQ(e.y, 125);
    EXPECT_EQ(e.airborne, 0);
    damage_enemy(e, 1);
    const double cruise_step = 1.8 / 32;
    struct Frame {
        short velocity_heading;
        double heading_after;
    };
    const Frame path[] = {{768, 763.2}, {763, 758.4}, {758, 753.6}};
    double speed = 2.4, x = 440, y = 125;
    for (const Frame& f : path) {
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1);
        speed -= take_off_step;
        x += cos_table[f.velocity_heading] * speed;
        y += sin_table[f.velocity_heading] * speed;
        speed -= cruise_step;
        EXPECT_NEAR(e.x, x, 1e-9) << f.velocity_heading;
        EXPECT_NEAR(e.y, y, 1e-9) << f.velocity_heading;
        EXPECT_NEAR(e.heading, f.heading_after, 1e-9);
        EXPECT_NEAR(e.work_d4, speed, 1e-9);
        EXPECT_EQ(e.airborne, 1);
        EXPECT_EQ(e.box_half_width, 15);
        EXPECT_EQ(e.box_bottom, 31);
    }
    // the speed comes down to exactly 0 at last, and the cruise starts
    for (int i = 0; i < 600 && e.phase == -1; ++i) update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.state_timer, 1);
}

// The take-off's speed were the steering's step kept all through it: each
// frame it loses 0.09, and the steering then moves it toward the wanted
// speed by cruise / 32. Held at its
// chase point the wanted speed is 0.8. For the cruise speeds 1.8 to 2.7 the
// step is smaller than the braking and the speed runs down to 0; at 3.0 the
// step (0.09375) outruns the braking, the speed settles at 0.8 and the
// take-off never ends. That cruise speed alone brakes without the step.
TEST(ExtraGunshipTakeOffSpeed, WithTheSteeringStepKeptOnlyCruiseSpeedThreeNeverEnds)
{
    struct Case {
        double cruise;
        bool ends;
    };
    const Case cases[] = {{1.8, true}, {2.1, true}, {2.4, true}, {2.7, true}, {3.0, false}};
    for (const Case& c : cases) {
        double s = 2.4;
        bool ended = false;
        for (int f = 0; f < 100000 && !ended; ++f) {
            s = s - take_off_step > 0 ? s - take_off_step : 0;
            if (s == 0) ended = true;
            double step = c.cruise / 32;
            s = s < 0.8 ? std::min(s + step, 0.8) : std::max(s - step, 0.8);
        }
        EXPECT_EQ(ended, c.ends) << c.cruise;
    }
}

// Every slot's take-off ends in the real game, taken off at once well in
// view: at cruise speed 3.0 (slot 484) in exactly 27 frames of braking
// alone (26 steps leave 0.06), the heading still steering.
TEST_F(ExtraGunship, EveryCruiseSpeedsTakeOffEnds)
{
    for (short offset = 0; offset < 5; ++offset) {
        Enemy& e = *spawn_enemy(gunship_id, 0, 20 * 16 + 8, on_floor_row * 16 + 8, 20, on_floor_row, 0, 0, offset, 0,
                                0);
        ASSERT_EQ(e.slot, 480 + offset);
        update_enemy(e, 0);
        update_enemy(e, 0);
        ASSERT_EQ(e.phase, -1);
        int frames = 1;
        for (; frames < 1000 && e.phase == -1; ++frames) update_enemy(e, 0);
        EXPECT_EQ(e.phase, 0) << offset;
        if (offset == 4) {
            EXPECT_EQ(frames, 27);
            EXPECT_NE(e.heading, 768) << "it steered while braking";
        }
        reset_enemy(e, true);
    }
}

// A wall of column 19 (x 304-319) down to the floor between the robot and
// the gunship, which flies in at x 340 heading left (512): the move hands
// back the side wall's angle 768 and the heading mirrored off it (about 0);
// the gunship takes the mirrored heading, halves its speed and slows for 64
// frames.
TEST_F(ExtraGunship, TakesTheHeadingMirroredOffAWall)
{
    for (int r = 0; r < on_floor_row + 1; ++r) tile_collision[r][19] = 1;
    Enemy& e = *spawn_enemy(gunship_id, 0, 340, 60, -1, -1, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    ASSERT_EQ(e.state, enemy_live);
    double before = 0;
    for (int f = 0; f < 40 && e.phase != 64; ++f) {
        before = e.work_d4;
        update_enemy(e, 0);
    }
    ASSERT_EQ(e.phase, 64);
    int out = static_cast<int>(e.heading);
    EXPECT_NE(out, 768);
    EXPECT_TRUE(out < 64 || out > 960) << out;
    EXPECT_EQ(static_cast<int>(e.heading_copy), out);
    EXPECT_NEAR(e.work_d4, before * 0.5, 0.08);
    for (int r = 0; r < on_floor_row + 1; ++r) tile_collision[r][19] = 0;
}

// Only a solid tile (collision above 0) below its cell parks it: over a
// tile whose collision is -1 it starts flying (the escort flyer of area 4
// parks over it).
TEST_F(ExtraGunship, StartsFlyingOverATileThatIsNotSolid)
{
    tile_collision[on_floor_row + 1][20] = -1;
    Enemy& e = *spawn_enemy(gunship_id, 0, 20 * 16 + 8, 60, 20, on_floor_row, 0, 0, 0, 0, 0);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, 0);
    EXPECT_EQ(e.airborne, 1);
    tile_collision[on_floor_row + 1][20] = 1;
}

// Placed on the floor inside the view inset by 32 (x 328): it takes off on
// its first live frame.
TEST_F(ExtraGunship, TakesOffAtOnceWhenPlacedWellInView)
{
    Enemy& e = spawn_on_cell(20, on_floor_row);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -2);
    EXPECT_DOUBLE_EQ(e.y, 125);
    update_enemy(e, 0);
    EXPECT_EQ(e.phase, -1);
    EXPECT_EQ(e.airborne, 1);
}

TEST_F(ExtraGunship, MapPlacedOneStaysAwayWhileTwoOfItsKindAreOut)
{
    KindCount* count = kind_count_of(26);
    ASSERT_NE(count, nullptr);
    count->live_last = 2;
    Enemy& refused = *spawn_enemy(gunship_id, 0, 330, 60, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(refused, 0);
    EXPECT_EQ(refused.state, enemy_free);
    count->live_last = 1;
    Enemy& let_in = *spawn_enemy(gunship_id, 0, 330, 60, -1, -1, 0, 1, 0, 0, 0);
    update_enemy(let_in, 0);
    EXPECT_EQ(let_in.state, enemy_live);
    count->live_last = 0;
}

}  // namespace
