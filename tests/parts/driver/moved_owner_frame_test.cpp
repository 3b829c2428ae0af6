// A part acts from where its owner stands this frame: each frame it is put
// on its owner before it aims, judges its gates or fires. So on the frame
// after its owner has moved a few pixels, a part aims, holds or fires just
// as it does for an owner that stood there all along.
//
// Each row runs the part on an owner set up by hand: with the owner where
// it ends ("still"), with the owner a few pixels away on the frames before
// and moved there for the frame the row reads ("moved"), and with the owner
// where it was all along, which must read otherwise. The row reads the aim
// (3 px up or down changes the angle to the robot), a gate (held where the
// part ends, open where it was), or the first shot of an attack (3 px along
// the level line to the robot, so the aim stays).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "parts/area_parts_fixture.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_rules_fixture.h"

namespace {

enum class Reads { aim, gate, shot };

// The attack a row starts: its wait run out (the next frame triggers it),
// its owner's order (the area-1 gun pod), or the aiming step (the beam gun).
enum class Start { none, wait_out, owner_order, aiming };

struct MovedOwnerCase {
    const char* name;
    short stage;
    int kind, frame;
    short list, index;
    unsigned char owner_facing;
    short owner_angle;
    double robot_x, robot_y;
    double was_x, was_y;   // where the part stood on the frames before
    double is_x, is_y;     // where its owner puts it now
    Reads reads;
    Start start;
};

// Where the robot stands: in front of a part facing left (0) at x 320.
constexpr double rx = 224, ry = 100;

const MovedOwnerCase moved_owner_cases[] = {
    // aims; the wall pod rides a lift on its floor mount (768), the robot
    // up to its left inside the half circle it aims into
    {"WallPodSlowGun", 1, 6, 0, 2, 0, 0, 768, rx, ry - 96, 320, ry + 3, 320, ry, Reads::aim, Start::none},
    {"ChargerGun", 29, 22, 1, 2, 0, 0, 0, rx, ry, 320, ry - 3, 320, ry, Reads::aim, Start::none},
    {"HoverPodTurret", 17, 21, 1, 2, 0, 0, 0, rx, ry, 320, ry - 3, 320, ry, Reads::aim, Start::none},
    {"EscortBeamGun", 13, 27, 3, 2, 0, 0, 0, rx, ry, 320, ry - 3, 320, ry, Reads::aim, Start::aiming},
    // shots: 3 px along the level line
    {"FlyerMissileHatch", 1, 17, 0, 2, 0, 0, 0, rx, ry, 323, ry, 320, ry, Reads::shot, Start::wait_out},
    {"HoverPodGunPod", 1, 21, 0, 2, 0, 0, 0, rx, ry, 323, ry, 320, ry, Reads::shot, Start::owner_order},
    // gates: the view's right edge (448) and the part's margin, the robot's
    // reach (448 from the aim point) or its front (the robot's x)
    {"FlyerEyeLeavesTheView", 9, 8, 0, 2, 0, 0, 0, rx, ry, 448 + 32 - 1, ry, 448 + 32 + 2, ry, Reads::gate,
     Start::wait_out},
    {"ReleaseHatchLeavesTheView", 9, 18, 0, 2, 0, 0, 0, rx, ry, 448 + 16 - 1, ry, 448 + 16 + 2, ry, Reads::gate,
     Start::wait_out},
    {"RingTurretLeavesTheView", 9, 19, 0, 2, 0, 0, 0, rx, ry, 448 + 32 - 1, ry, 448 + 32 + 2, ry, Reads::gate,
     Start::wait_out},
    {"Area2MissileHatchLeavesTheReach", 5, 21, 0, 2, 0, 0, 0, 0, ry, 447, ry, 450, ry, Reads::gate, Start::wait_out},
    {"LaunchHatchLeavesTheReach", 29, 25, 0, 2, 0, 0, 0, 0, ry, 447, ry, 450, ry, Reads::gate, Start::wait_out},
    {"PodLauncherPassesTheRobot", 13, 25, 0, 2, 0, 0, 0, rx, ry, rx + 1, ry, rx - 2, ry, Reads::gate, Start::wait_out},
    {"BulletHatchPassesTheRobot", 13, 26, 0, 2, 0, 0, 0, rx, ry, rx + 1, ry, rx - 2, ry, Reads::gate, Start::wait_out},
    {"GunshipHatchPassesTheRobot", 29, 26, 8, 2, 0, 0, 0, rx, ry, rx + 1, ry, rx - 2, ry, Reads::gate,
     Start::wait_out},
};

void PrintTo(const MovedOwnerCase& c, std::ostream* os) { *os << c.name; }

// What a row reads after its frame.
struct Outcome {
    double base_angle = 0, angle = 0;
    short phase = 0, owner_phase = 0;
    int countdown = 0;
    std::vector<std::vector<double>> shots;   // kind, x, y, angle of each bullet or missile made
};

class MovedOwnerFrame : public PartRulesTest, public ::testing::WithParamInterface<MovedOwnerCase> {
protected:
    static void frame(EnemyPart& p) { update_enemy_part(p, 0); }

    static std::vector<std::vector<double>> made(std::vector<bool>& seen_bullets, std::vector<bool>& seen_heavies)
    {
        std::vector<std::vector<double>> out;
        for (int i = 0; i < enemy_bullet_capacity; ++i) {
            const EnemyBullet& b = enemy_bullet_table[i];
            if (b.state == 0 || seen_bullets[static_cast<size_t>(i)]) continue;
            seen_bullets[static_cast<size_t>(i)] = true;
            out.push_back({static_cast<double>(b.kind), b.spawn_x, b.spawn_y, static_cast<double>(b.spawn_angle)});
        }
        for (int i = 0; i < heavy_projectile_capacity; ++i) {
            const HeavyProjectile& h = heavy_projectile_table[i];
            if (h.state == 0 || seen_heavies[static_cast<size_t>(i)]) continue;
            seen_heavies[static_cast<size_t>(i)] = true;
            out.push_back({100.0 + h.kind, h.x, h.y, h.angle});
        }
        return out;
    }

    // The part on its owner, started as the row starts its attack, the
    // owner where it ends (still) or a few pixels away (moved); `lead`
    // frames later the owner stands where it ends.
    EnemyPart& set_up(const MovedOwnerCase& c, bool moved, int lead)
    {
        SetUp();   // a fresh world for each run
        stage_id = c.stage;
        run.robots_remaining = 3;
        place_robot(c.robot_x, c.robot_y);
        Enemy& owner = live_enemy(c.is_x, c.is_y, 100);
        owner.facing = c.owner_facing;
        owner.angle = c.owner_angle;
        owner.appear_phase = 0;
        EnemyPart& p = attach_part(owner, c.list, c.index, c.kind, c.frame);
        hold_first_update(p, frame);
        // the owner is put by where the part stands from it
        dx_ = p.x - owner.x;
        dy_ = p.y - owner.y;
        put_part_at(p, moved ? c.was_x : c.is_x, moved ? c.was_y : c.is_y);
        // settled there: a part turning toward its aim has reached it
        for (int k = 0; k < 64; ++k) {
            p.countdown = 0;   // no attack of its own meanwhile
            frame(p);
        }
        switch (c.start) {
        case Start::none: break;
        case Start::wait_out: p.countdown = p.interval; break;
        case Start::owner_order: p.phase = 1; break;
        case Start::aiming:
            p.phase = 1;
            p.work_i[1] = 0;
            break;
        }
        for (int k = 0; k < lead; ++k) frame(p);
        return p;
    }

    void put_part_at(EnemyPart& p, double x, double y) const
    {
        p.owner->x = x - dx_;
        p.owner->y = y - dy_;
    }

    // The frames from the start to the first shot, the owner still.
    int frames_to_first_shot(const MovedOwnerCase& c)
    {
        EnemyPart& p = set_up(c, false, 0);
        std::vector<bool> seen_bullets(enemy_bullet_capacity, false), seen_heavies(heavy_projectile_capacity, false);
        made(seen_bullets, seen_heavies);
        for (int n = 1; n <= 400; ++n) {
            frame(p);
            if (!made(seen_bullets, seen_heavies).empty()) return n;
        }
        return 0;
    }

    Outcome play(const MovedOwnerCase& c, bool moved, int lead)
    {
        EnemyPart& p = set_up(c, moved, lead);
        put_part_at(p, c.is_x, c.is_y);
        std::vector<bool> seen_bullets(enemy_bullet_capacity, false), seen_heavies(heavy_projectile_capacity, false);
        made(seen_bullets, seen_heavies);
        frame(p);
        Outcome o;
        o.base_angle = p.base_angle;
        o.angle = p.angle;
        o.phase = p.phase;
        o.owner_phase = p.owner->phase;
        o.countdown = p.countdown;
        o.shots = made(seen_bullets, seen_heavies);
        return o;
    }

private:
    double dx_ = 0, dy_ = 0;
};

TEST_P(MovedOwnerFrame, ActsFromWhereItsOwnerStandsThisFrame)
{
    const MovedOwnerCase& c = GetParam();
    // the beam gun aims only in its aiming step: most of that step (32
    // frames) has turned it onto its target before the frame read
    int lead = c.start == Start::aiming ? 24 : 0;
    if (c.reads == Reads::shot) {
        int n = frames_to_first_shot(c);
        ASSERT_GT(n, 0) << "the attack puts out a shot";
        lead = n - 1;
    }
    Outcome still = play(c, false, lead);
    Outcome moved = play(c, true, lead);
    // where it was, the part aims, judges or fires otherwise
    MovedOwnerCase there = c;
    there.is_x = c.was_x;
    there.is_y = c.was_y;
    Outcome was = play(there, false, lead);
    switch (c.reads) {
    case Reads::aim:
        ASSERT_NE(was.base_angle, still.base_angle);
        EXPECT_EQ(moved.base_angle, still.base_angle);
        EXPECT_EQ(moved.angle, still.angle);
        break;
    case Reads::gate:
        // open, the wait starts over; held, it stands still
        ASSERT_NE(was.countdown, still.countdown) << "open where it was, held where it ends";
        EXPECT_EQ(still.phase, 0);
        EXPECT_EQ(moved.phase, still.phase);
        EXPECT_EQ(moved.owner_phase, still.owner_phase);
        EXPECT_EQ(moved.countdown, still.countdown);
        break;
    case Reads::shot:
        ASSERT_FALSE(still.shots.empty());
        ASSERT_NE(was.shots, still.shots);
        EXPECT_EQ(moved.shots, still.shots);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, MovedOwnerFrame, ::testing::ValuesIn(moved_owner_cases),
                         [](const ::testing::TestParamInfo<MovedOwnerCase>& i) { return std::string(i.param.name); });

}  // namespace
