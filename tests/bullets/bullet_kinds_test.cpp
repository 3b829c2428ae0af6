// Every bullet kind that flies at the robot: its damage and hit radius, the
// hit (once, for its damage), no hit while the robot is down, and the slot
// freed within the kind's life.
#include <gtest/gtest.h>

#include "bullet_world.h"
#include "core/world/scene_state.h"
#include "core/world/player_state.h"

namespace {

// One case per row: the stage and difficulty set before the spawn, the spawn arguments, and what
// the first update must set (damage, first hit radius), plus an upper bound on the frames until
// the robot's hit points drop.
struct KindCase {
    const char* name;
    short stage;
    short difficulty;
    int kind;
    double x, y;        // spawn point; the robot stands at (224, 112)
    double speed;       // absolute
    // On the 1024-step circle the rows use, 0 flies right from x 150, 256 flies down from y 60 and
    // 512 flies left from x 298.
    double angle;
    int param;
    // Nonzero only for the blasts; at 100 and 133 the rows expect damage 60 and 75 and radius 14
    // and 18.
    double spawn_value;
    int damage;         // damage_of_class(c) = 11 c + 1
    short radius;
    int frames_to_hit;  // at most
};

// Straight shots start 74 px left of the robot flying right (the turning
// shot, which turns once past the robot's x, from the right); falling shots
// start 52 px above it flying down; blasts burst on it.
const KindCase kind_cases[] = {
    {"plain shot set 1", 1, 1, 0, 150, 112, 2, 0, 0, 0, 34, 3, 40},
    {"small shot", 1, 1, 1, 150, 112, 2, 0, 0, 0, 34, 3, 40},
    {"plain shot k3 set 1", 1, 1, 3, 150, 112, 2, 0, 0, 0, 45, 5, 40},
    {"plain shot k3 set 2", 9, 1, 3, 150, 112, 2, 0, 0, 0, 34, 4, 40},
    {"accelerating shot set 2", 9, 1, 0, 150, 112, 2, 0, 0, 0, 23, 3, 160},
    {"accelerating shot k6 set 2", 9, 1, 6, 150, 112, 2, 0, 0, 0, 34, 5, 120},
    {"seeker set 2", 9, 1, 8, 150, 112, 2, 0, 0, 0, 45, 8, 300},
    {"plain shot k10 set 2, (45 + 34) / 2", 9, 1, 10, 150, 112, 2, 0, 0, 0, 39, 4, 40},
    {"plain shot k11 set 1", 1, 1, 11, 150, 112, 2, 0, 0, 0, 67, 8, 40},
    {"plain shot k12 set 1", 1, 1, 12, 150, 112, 2, 0, 0, 0, 78, 12, 40},
    {"homing shot set 2", 9, 1, 12, 150, 112, 2, 0, 0, 0, 56, 5, 60},
    {"falling shot set 2", 9, 1, 13, 224, 60, 1, 256, 0, 0, 45, 5, 60},
    {"plain area shot, area 3", 9, 1, 18, 150, 112, 2, 0, 0, 0, 45, 6, 40},
    {"kind 21 of area 1, class 2", 1, 1, 21, 150, 112, 2, 0, 0, 0, 23, 3, 40},
    {"kind 22 of area 6's boss stage", 24, 1, 22, 150, 112, 2, 0, 0, 0, 45, 5, 40},
    {"kind 23 of area 1's first stage", 1, 1, 23, 150, 112, 2, 0, 0, 0, 34, 6, 40},
    {"burst shell, area 1 (class 4)", 1, 1, 17, 150, 112, 2, 0, 0, 0, 45, 6, 60},
    {"homing missile, area 2 ((23 + 34) / 2)", 5, 1, 18, 150, 112, 2, 0, 0, 0, 28, 5, 60},
    {"homing missile, area 5 (class 3)", 17, 1, 18, 150, 112, 2, 0, 0, 0, 34, 5, 60},
    {"homing shot kind 20, area 1", 1, 1, 20, 150, 112, 2, 0, 0, 0, 45, 8, 60},
    {"accelerating shot kind 19, area 4", 13, 1, 19, 150, 112, 2, 0, 0, 0, 12, 3, 120},
    {"delayed shot kind 18, area 4", 13, 1, 18, 150, 112, 2, 0, 0, 0, 23, 6, 140},
    {"accelerating shot, area 3 boss", 12, 1, 22, 150, 112, 2, 0, 0, 0, 45, 9, 140},
    {"spinning shot, area 1 stage 1", 1, 1, 22, 150, 112, 2, 0, 0, 0, 67, 10, 140},
    {"aimed shot, area 1 stage 1, NORMAL", 1, 1, 24, 150, 112, 2, 300, 0, 0, 67, 9, 140},
    {"drifting shot, area 5", 17, 1, 20, 150, 112, 2, 0, 0, 0, 56, 8, 80},
    {"piercing shot, area 5", 17, 1, 21, 150, 112, 2, 0, 0, 0, 89, 8, 40},
    {"stop-and-aim shot, extra area", 29, 1, 18, 150, 112, 2, 0, 0, 0, 45, 5, 40},
    {"wave shot, extra area", 29, 1, 20, 150, 112, 2, 0, 0, 0, 56, 8, 40},
    {"turning shot, area 4 boss (from the right)", 16, 1, 22, 298, 112, 2, 512, 0, 0, 45, 8, 40},
    {"homing shot, extra boss", 30, 1, 23, 150, 112, 2, 0, 0, 0, 45, 5, 60},
    {"fireball, area 2", 5, 1, 22, 224, 60, 1, 256, 0, 0, 34, 3, 60},
    {"falling shot, area 3 boss", 12, 1, 23, 224, 60, 1, 256, 0, 0, 45, 6, 60},
    {"falling smoke shot, extra boss", 30, 1, 22, 224, 60, 1, 256, 0, 0, 45, 5, 60},
    {"blast at scale 100", 1, 1, 2, 224, 112, 0, 0, 0, 100, 60, 14, 2},
    {"blast at scale 133", 1, 1, 2, 224, 112, 0, 0, 0, 133, 75, 18, 2},
};

// Each row runs in a fresh BulletWorld, so the robot starts at (224, 112) with 1000 hit points.
class BulletKindsTest : public BulletWorld, public ::testing::WithParamInterface<KindCase> {
protected:
    // The stage and difficulty are set before spawning because damage and radius for the same kind
    // differ by stage: kind 3 is 45 with radius 5 on stage 1 and 34 with radius 4 on stage 9.
    EnemyBullet& spawn(const KindCase& c)
    {
        stage_id = c.stage;
        difficulty = c.difficulty;
        // The 32 goes where the view-margin test passes its given margin, below the 48, 64 and 192
        // that some kinds raise it to.
        EnemyBullet* b = spawn_enemy_bullet(c.kind, 1, 1, 0, c.param, c.x, c.y, c.speed, c.angle, 32, c.spawn_value);
        EXPECT_NE(b, nullptr);
        return *b;
    }
};

TEST_P(BulletKindsTest, HitsTheRobotOnceForItsDamageAndFreesItsSlot)
{
    const KindCase& c = GetParam();
    // Read before the spawn, so the difference counts only this bullet's damage.
    int before = robot_hp();
    EnemyBullet& b = spawn(c);
    int hit_frame = -1;
    // Stops at the first frame the hit points change, so hit_frame is the frame of the first hit.
    for (int f = 1; f <= c.frames_to_hit && hit_frame < 0; ++f) {
        run_bullet_frames(1);
        // Damage and radius are only set in the first update; the assert stops the test there if
        // the bullet was already freed or never started.
        if (f == 1) {
            ASSERT_GE(b.state, 2);
            EXPECT_EQ(b.damage, c.damage);
            EXPECT_EQ(b.hit_radius[0], c.radius);
        }
        if (robot_hp() != before)
            hit_frame = f;
    }
    ASSERT_GT(hit_frame, 0) << "never reached the robot";
    // Compared at the hit frame: for example class 3 is 11 x 3 + 1 = 34, and two hits would show
    // 68.
    EXPECT_EQ(before - robot_hp(), c.damage);
    // vanishing (columns 8-11, one every third frame) or a blast's 32 frames
    run_bullet_frames(36);
    // A state of 0 marks the slot free; b still refers to the same table slot.
    EXPECT_EQ(b.state, 0);
}

TEST_P(BulletKindsTest, PassesADownedRobotAndLeavesTheView)
{
    const KindCase& c = GetParam();
    // Set before the spawn, so even the first update finds the robot down; the blasts, which do
    // not move, must still end on their own.
    player.destroyed_timer = 1;
    EnemyBullet& b = spawn(c);
    int before = robot_hp();
    // 1200 frames is only a cap: the loop stops once the slot is freed, and a bullet that never
    // ends fails the state check.
    for (int f = 0; f < 1200 && b.state != 0; ++f)
        run_bullet_frames(1);
    EXPECT_EQ(robot_hp(), before);
    EXPECT_EQ(b.state, 0);
}

// ValuesIn makes one instance of each TEST_P per row, named by index.
INSTANTIATE_TEST_SUITE_P(Kinds, BulletKindsTest, ::testing::ValuesIn(kind_cases));

}  // namespace
