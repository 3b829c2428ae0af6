#include <cmath>
#include <string>

#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/geometry/hit_tests.h"
#include "player/player_contact.h"
#include "support/world_fixture.h"

namespace {

class HitTest : public WorldTest {
protected:
    // A live, awake, present enemy with one circle of radius 10 at (200, 100).
    Enemy& live_enemy()
    {
        Enemy* e = spawn_enemy(64, 0, 200, 100, -1, -1, 0, 0, 0, 0, 0);
        e->state = enemy_live;
        e->hp = 50;
        e->hit_radius[0] = 10;
        return *e;
    }
    // A live part of the enemy in its list 2 with one circle of radius 6 at (x, y).
    EnemyPart& live_part(Enemy& e, double x, double y)
    {
        attach_enemy_part(0, 1, 0, &e, nullptr, 0, 0, 0);
        EnemyPart& p = enemy_part_table[e.part_list_2[0]];
        p.state = 2;
        p.collidable = 1;
        p.x = x;
        p.y = y;
        p.hp = 20;
        p.hit_radius[0] = 6;
        return p;
    }
};

}  // namespace

TEST_F(HitTest, PointTestsEndTheListAtANegativeRadiusAndTestRadiusZero)
{
    Enemy& e = live_enemy();
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 205, 100), 1);
    e.hit_radius[0] = -1;
    e.hit_radius[1] = 10;  // behind the end of the list
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 205, 100), 0);
    e.hit_radius[0] = 0;   // a point circle still takes part
    e.hit_radius[1] = -1;
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 202, 100), 1);
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 204, 100), 0);
}

TEST_F(HitTest, SweptTestsEndTheListAtRadiusZero)
{
    Enemy& e = live_enemy();
    double ex = 300, ey = 100;
    EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 2, e, 100, 100), 50);
    EXPECT_DOUBLE_EQ(ex, 188);  // entered at the widened circle's edge (10 + 2)
    e.hit_radius[0] = 0;
    e.hit_radius[1] = 10;
    ex = 300;
    ey = 100;
    EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 2, e, 100, 100), no_hit);
    EXPECT_DOUBLE_EQ(ex, 300);
}

TEST_F(HitTest, ContactPointLiesWhereTheCirclesTouch)
{
    Enemy& e = live_enemy();
    double cx = 0, cy = 0;
    short radius = 0;
    EXPECT_EQ(hit_test_enemy_circles(5, e, &cx, &cy, &radius, 0, 0, 212, 100), 1);
    EXPECT_DOUBLE_EQ(cx, (5 * 200.0 + 10 * 212.0) / 15);
    EXPECT_EQ(radius, 10);
    EXPECT_EQ(hit_test_enemy_circles(5, e, &cx, &cy, &radius, 1, 0, 212, 100), 1);
    EXPECT_DOUBLE_EQ(cx, 200);
    // a negative test radius as large as the circle: the centre, not a division by zero
    EXPECT_EQ(hit_test_enemy_circles(-10, e, &cx, &cy, &radius, 0, 0, 215, 100), 1);
    EXPECT_DOUBLE_EQ(cx, 200);
    EXPECT_FALSE(std::isnan(cy));
}

TEST_F(HitTest, MirroredAndTurnedCircles)
{
    Enemy& e = live_enemy();
    e.hit_radius[0] = 4;
    e.hit_x[0] = 20;
    e.hit_y_offset = 5;
    EXPECT_EQ(hit_test_enemy_circles(1, e, nullptr, nullptr, nullptr, 0, 0, 220, 105), 1);
    e.facing = 255;
    EXPECT_EQ(hit_test_enemy_circles(1, e, nullptr, nullptr, nullptr, 0, 0, 180, 105), 1);
    e.angle = 256;  // mirrored offset -20 turned a quarter: straight up
    EXPECT_EQ(hit_test_enemy_circles(1, e, nullptr, nullptr, nullptr, 0, 0, 200, 85), 1);
}

// A part's circles sit on its y plus its hit y offset (either sign), then
// mirror with its facing and turn with its angle, like an enemy's. A circle
// of radius 4 at (20, 0) on a part at (200, 100); test radius 1, so a point
// hits strictly inside 5 of the centre.
TEST_F(HitTest, PartCirclesSitOnItsHitOffset)
{
    Enemy& e = live_enemy();
    EnemyPart& p = live_part(e, 200, 100);
    p.rough_radius = 64;
    p.hit_radius[0] = 4;
    p.hit_x[0] = 20;
    struct Case {
        short offset;
        short facing;
        double angle;
        double x, y;
        bool hit;
    } cases[] = {
        {0, 0, 0, 220, 100, true},
        {5, 0, 0, 220, 105, true},
        {5, 0, 0, 220, 109, true},
        {5, 0, 0, 220, 110, false},   // exactly 5 away
        {5, 0, 0, 220, 100, false},   // where it would sit without the offset
        {5, 0, 0, 220, 95, false},
        {-5, 0, 0, 220, 95, true},
        {-5, 0, 0, 220, 90, false},
        {-5, 0, 0, 220, 105, false},
        {5, 255, 0, 180, 105, true},     // mirrored: (-20, 0)
        {5, 255, 0, 180, 95, false},
        {5, 255, 256, 200, 85, true},    // mirrored, then turned a quarter: straight up
        {-5, 255, 256, 200, 75, true},
        {-5, 255, 256, 200, 85, false},
    };
    for (const Case& c : cases) {
        p.hit_offset_y = c.offset;
        p.facing = c.facing;
        p.angle = c.angle;
        EXPECT_EQ(hit_test_enemy_part(1, p, nullptr, nullptr, nullptr, 0, 0, c.x, c.y), c.hit ? 20 : no_hit)
            << "offset " << c.offset << ", facing " << c.facing << ", angle " << c.angle << ", at (" << c.x
            << ", " << c.y << ")";
    }
}

// The swept test finds a part's circle at the same place: a path of radius
// 2 from x 300 to 100 enters the circle (4 + 2) at x 226 when it runs
// through the centre's height, touches at the centre's x when it passes 6
// away, and misses beyond that.
TEST_F(HitTest, PartCirclesOfTheSweptTestSitOnItsHitOffset)
{
    Enemy& e = live_enemy();
    EnemyPart& p = live_part(e, 200, 100);
    p.hit_radius[0] = 4;
    p.hit_x[0] = 20;
    struct Case {
        short offset;
        double path_y;
        bool touches;
        double end_x;
    } cases[] = {
        {5, 105, true, 226}, {5, 111, true, 220}, {5, 99, true, 220}, {5, 111.5, false, 100}, {5, 95, false, 100},
        {-5, 95, true, 226}, {-5, 89, true, 220}, {-5, 105, false, 100}, {0, 100, true, 226},
    };
    for (const Case& c : cases) {
        p.hit_offset_y = c.offset;
        double ex = 100, ey = c.path_y;
        EXPECT_EQ(hit_test_enemy_part_swept(&ex, &ey, 2, p, 300, c.path_y), c.touches ? 20 : no_hit)
            << "offset " << c.offset << ", path at " << c.path_y;
        EXPECT_DOUBLE_EQ(ex, c.end_x) << "offset " << c.offset << ", path at " << c.path_y;
    }
}

TEST_F(HitTest, AppearingEnemyIsNotHitButTheSweptTestReachesIt)
{
    Enemy& e = live_enemy();
    e.collision_class = 2;
    e.appear_phase = 1;
    EXPECT_EQ(hit_test_enemy(3, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 205, 100), no_hit);
    double ex = 300, ey = 100;
    EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 2, e, 100, 100), 50);
}

TEST_F(HitTest, ShotAgainstAnUndamageableEnemyIsAPointAndReportsItsHp)
{
    Enemy& e = live_enemy();
    e.collision_class = 2;
    e.hp = -1;
    EXPECT_EQ(hit_test_enemy(5, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 209, 100), -1);
    EXPECT_EQ(hit_test_enemy(5, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 213, 100), no_hit);
}

TEST_F(HitTest, PartsComeFirstAndTurningPartsAreNotHit)
{
    Enemy& e = live_enemy();
    e.collision_class = 2;
    EnemyPart& p = live_part(e, 200, 100);
    p.collision_class = 2;
    p.damage_mode = 0;
    p.contact_damage = 7;
    short part_slot = -2;
    EXPECT_EQ(hit_test_enemy(3, e, &part_slot, 1, nullptr, nullptr, nullptr, 0, 0, 203, 100), 50);
    EXPECT_EQ(part_slot, e.part_list_2[0]);
    EXPECT_EQ(hit_test_enemy(3, e, &part_slot, 0, nullptr, nullptr, nullptr, 1, 0, 203, 100), 7);

    p.facing = 100;
    EXPECT_EQ(hit_test_enemy_part(3, p, nullptr, nullptr, nullptr, 0, 0, 203, 100), no_hit);
    EXPECT_EQ(hit_test_enemy(3, e, &part_slot, 1, nullptr, nullptr, nullptr, 0, 0, 203, 100), 50);
    EXPECT_EQ(part_slot, -1);  // the body's circle took it
}

TEST_F(HitTest, SegmentTouchesCircle)
{
    struct Case {
        double sx, sy, ex, ey, radius;
        int touches;
        double end_x, end_y;
    } cases[] = {
        {0, 0, 100, 0, 10, 1, 40, 0},     // enters at the near edge
        {45, 0, 100, 0, 10, 1, 45, 0},    // starts inside: the end becomes the start
        {0, 20, 100, 20, 10, 0, 100, 20}, // passes by
        {0, 0, 30, 0, 10, 0, 30, 0},      // stops short
        {0, 0, 100, 0, -1, 0, 100, 0},    // no circle
        {52, 0, 52, 0, 3, 1, 52, 0},      // a point inside
        {52, 0, 52, 0, 1, 0, 52, 0},      // a point outside
        {53, 0, 53, 0, 3, 1, 53, 0},      // a point on the edge
        {50, 4, 50, 4, 3, 0, 50, 4},
        {0, 10, 100, 10, 10, 1, 50, 10},  // grazing the edge: the contact is the touching point
        {0, 0, 40, 0, 10, 1, 40, 0},      // ending on the edge
        {0, 11, 100, 11, 10, 0, 100, 11}, // passing just outside
    };
    for (const Case& c : cases) {
        double ex = c.ex, ey = c.ey;
        EXPECT_EQ(segment_touches_circle(&ex, &ey, c.sx, c.sy, 50, 0, c.radius), c.touches) << c.sx << " " << c.sy;
        EXPECT_DOUBLE_EQ(ex, c.end_x);
        EXPECT_DOUBLE_EQ(ey, c.end_y);
    }
}

TEST_F(HitTest, ProjectilesAndBullets)
{
    HeavyProjectile* h = spawn_heavy_projectile(1, 0, 100, 100, 0, 0.1);
    ASSERT_NE(h, nullptr);
    h->state = 2;
    h->damage = 33;
    h->hit_radius[0] = 8;
    double cx = 0, cy = 0;
    EXPECT_EQ(hit_test_heavy_projectile(4, *h, &cx, &cy, nullptr, 110, 100), 33);
    EXPECT_DOUBLE_EQ(cx, (8 * 110.0 + 4 * 100.0) / 12);
    EXPECT_EQ(hit_test_heavy_projectile(4, *h, &cx, &cy, nullptr, 113, 100), no_hit);

    EnemyBullet* b = spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2.0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    b->state = 2;
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 104, 100), 1);   // radius 2 from the spawn
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 105, 100), 0);
    b->hit_radius[0] = -1;
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 100, 100), 0);
}

TEST_F(HitTest, CirclesThatOnlyTouchDoNotHitButASweptPathThatTouchesDoes)
{
    // the point tests hit when (r + R)^2 exceeds the squared distance: at
    // exactly r + R they miss; the swept tests touch unless the path's closest
    // point lies farther than R + r
    Enemy& e = live_enemy();                       // R 10 at (200, 100), hp 50
    EnemyPart& p = live_part(e, 300, 100);         // R 6, hp 20
    HeavyProjectile* h = spawn_heavy_projectile(1, 0, 100, 100, 0, 0.1);
    ASSERT_NE(h, nullptr);
    h->state = 2;
    h->damage = 33;
    h->hit_radius[0] = 8;
    EnemyBullet* b = spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 150, 2.0, 0, 0, 0);   // R 2
    ASSERT_NE(b, nullptr);
    b->state = 2;
    const struct {
        const char* test;
        double apart;   // centre distance along x
        int hit, miss;
    } cases[] = {{"enemy circles", 13, 1, 0}, {"part", 9, 20, no_hit}, {"shot against enemy", 13, 50, no_hit},
                 {"projectile", 12, 33, no_hit}, {"bullet", 5, 1, 0}};
    for (const auto& c : cases) {
        for (double d : {c.apart, c.apart - 0.5}) {
            int got = 0;
            std::string t = c.test;
            if (t == "enemy circles") got = hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 200 + d, 100);
            if (t == "part") got = hit_test_enemy_part(3, p, nullptr, nullptr, nullptr, 0, 0, 300 - d, 100);
            if (t == "shot against enemy")
                got = hit_test_enemy(3, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 200 - d, 100);
            if (t == "projectile") got = hit_test_heavy_projectile(4, *h, nullptr, nullptr, nullptr, 100 + d, 100);
            if (t == "bullet") got = hit_test_enemy_bullet(3, *b, 100 + d, 150);
            EXPECT_EQ(got, d == c.apart ? c.miss : c.hit) << c.test << " at " << d;
        }
    }
    // a shot of radius 2 passing 12 px from the enemy's centre touches (10 + 2)
    struct Path {
        double y;
        bool touches;
    } paths[] = {{112, true}, {112.5, false}, {88, true}};
    for (const Path& path : paths) {
        double ex = 260, ey = path.y;
        EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 2, e, 140, path.y), path.touches ? 50 : no_hit) << path.y;
        EXPECT_DOUBLE_EQ(ex, path.touches ? 200 : 260);   // the path grazes the circle at its top or bottom
        ex = 360;
        ey = path.y;
        EXPECT_EQ(hit_test_enemy_part_swept(&ex, &ey, 6, p, 240, path.y), path.touches ? 20 : no_hit) << path.y;
    }
}

TEST_F(HitTest, QuickRejectStopsAtTheRoughRadiusPlusTheTestRadius)
{
    Enemy& e = live_enemy();
    e.hit_radius[0] = 40;   // wider than the rough radius of 32
    // q = 32 + 3: a point whose truncated distance reaches q is never tested
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 235, 100), 0);
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 234.9, 100), 1);
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 200, 135), 0);
    EXPECT_EQ(hit_test_enemy_circles(3, e, nullptr, nullptr, nullptr, 0, 0, 200, 65.1), 1);
}

TEST_F(HitTest, FreshRecordsHaveNoHitShape)
{
    // every reset ends the circle list at once (radius -1): made live without a
    // shape, a record is hit by nothing, not even at its centre
    Enemy* e = spawn_enemy(64, 0, 200, 100, -1, -1, 0, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    e->state = enemy_live;
    e->hp = 50;
    e->collision_class = 2;
    EXPECT_EQ(hit_test_enemy_circles(5, *e, nullptr, nullptr, nullptr, 0, 0, 200, 100), 0);
    EXPECT_EQ(hit_test_enemy(5, *e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 200, 100), no_hit);
    double ex = 300, ey = 100;
    EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 5, *e, 100, 100), no_hit);

    int slot = spawn_enemy_part(0, 1, 0, 0, 0, e, nullptr, 0);
    ASSERT_GE(slot, 0);
    EnemyPart& p = enemy_part_table[slot];
    p.state = 2;
    p.collidable = 1;
    EXPECT_EQ(hit_test_enemy_part(5, p, nullptr, nullptr, nullptr, 0, 0, p.x, p.y), no_hit);

    HeavyProjectile* h = spawn_heavy_projectile(1, 0, 100, 100, 0, 0.1);
    ASSERT_NE(h, nullptr);
    h->state = 2;
    EXPECT_EQ(hit_test_heavy_projectile(5, *h, nullptr, nullptr, nullptr, 100, 100), no_hit);

    EnemyBullet& b = enemy_bullet_table[5];
    reset_enemy_bullet(b);
    b.state = 2;
    EXPECT_EQ(hit_test_enemy_bullet(5, b, b.x, b.y), 0);
}

TEST_F(HitTest, BodyContactKnocksBothAndCoolsDown)
{
    Enemy& e = live_enemy();
    enemy_touches_player(e, nullptr, 200, 0, 112);
    EXPECT_EQ(run.robot_hp[0], 100 - 23);
    EXPECT_EQ(e.hp, -25);
    EXPECT_EQ(e.state, enemy_dying);
    EXPECT_DOUBLE_EQ(player.knockback_speed, 3.2);
    EXPECT_EQ(player.knockback_angle, 0);
    EXPECT_EQ(e.knock_angle, 512);
    EXPECT_DOUBLE_EQ(e.contact_cooldown, 3.2);

    // a second contact within the cooldown does nothing
    player.knockback_speed = 0;
    enemy_touches_player(e, nullptr, 200, 0, 112);
    EXPECT_EQ(run.robot_hp[0], 100 - 23);
}

TEST_F(HitTest, BodyContactThroughAPartDamagesThePart)
{
    Enemy& e = live_enemy();
    EnemyPart& p = live_part(e, 200, 100);
    p.damage_mode = 1;
    p.hp = 100;
    player.energy_field_slot = 3;  // a protective field spares the robot
    enemy_touches_player(e, &p, 200, 0, 100);
    EXPECT_EQ(p.hp, 25);
    EXPECT_EQ(e.hp, 50);
    EXPECT_EQ(run.robot_hp[0], 100);
}

// A bullet's circle list ends at the first negative radius; a circle of
// radius 0 is still tested, and so are the circles after it.
TEST_F(HitTest, ABulletsZeroRadiusCircleIsStillTested)
{
    EnemyBullet* b = spawn_enemy_bullet(0, 0, 1, 0, 0, 100, 100, 2.0, 0, 0, 0);
    ASSERT_NE(b, nullptr);
    b->state = 2;
    b->hit_radius[0] = 0;
    b->hit_x[0] = 0;
    b->hit_y[0] = 0;
    b->hit_radius[1] = 5;
    b->hit_x[1] = 20;
    b->hit_y[1] = 0;
    for (int i = 2; i < enemy_bullet_circles; ++i) b->hit_radius[i] = -1;
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 102, 100), 1);   // the radius-0 circle: 2 < 3
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 103, 100), 0);
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 127, 100), 1);   // the circle after it: 7 < 8
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 128, 100), 0);
    b->hit_radius[1] = -1;
    EXPECT_EQ(hit_test_enemy_bullet(3, *b, 127, 100), 0);
}

// The area-4 lightning column is the one bullet that fills all 14 of a
// bullet's circles: radius 50, at 64 x (i - 7) along its length (-448 to
// 384), cast straight down (picture angle 256), so circle i stands that far
// below the column's point. A robot of radius 9 at a circle's centre is
// reached by that circle alone (its neighbours are 64 away, beyond 50 + 9),
// and so is one 58.5 to its side, while one 59 to its side is missed: each
// row reads its own entry of the list. Past either end's circle by 58.5 the
// robot is still hit, by 59 no longer.
TEST_F(HitTest, AStrikingLightningColumnHitsTheRobotAtEachOfItsFourteenCircles)
{
    constexpr double below[enemy_bullet_circles] = {-448, -384, -320, -256, -192, -128, -64,
                                                    0,    64,   128,  192,  256,  320,  384};
    constexpr short robot_radius = 9;
    constexpr double x = 300, y = 500;
    EnemyBullet column;
    column.state = 2;
    column.harmful = 1;
    column.x = x;
    column.y = y;
    column.picture_angle = 256;
    for (int i = 0; i < enemy_bullet_circles; ++i) {
        column.hit_radius[i] = 50;
        column.hit_x[i] = static_cast<short>(64 * (i - 7));
        column.hit_y[i] = 0;
    }
    for (int i = 0; i < enemy_bullet_circles; ++i) {
        SCOPED_TRACE(testing::Message() << "circle " << i << ", " << below[i] << " below");
        EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x, y + below[i]), 1);
        EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x + 58.5, y + below[i]), 1);
        EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x - 58.5, y + below[i]), 1);
        EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x + 59, y + below[i]), 0);
    }
    // the last circle's far edge, and the first's
    EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x, y + 384 + 58.5), 1);
    EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x, y + 384 + 59), 0);
    EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x, y - 448 - 58.5), 1);
    EXPECT_EQ(hit_test_enemy_bullet(robot_radius, column, x, y - 448 - 59), 0);
}

// Which parts take part: in the shot tests (point and swept) those of
// collision class 2 or more whose damage mode is not 1; in the contact test
// those of class 1 or 2, whatever their damage mode.
TEST_F(HitTest, EachTestTakesThePartsOfItsClasses)
{
    struct Row {
        short collision_class, damage_mode;
        bool shot, contact;
    } rows[] = {
        {0, 0, false, false}, {1, 0, false, true}, {2, 0, true, true},
        {2, 1, false, true},  {3, 0, true, false}, {3, 1, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "class " << r.collision_class << " mode " << r.damage_mode);
        for (EnemyPart& part : enemy_part_table) part = EnemyPart{};
        Enemy& e = live_enemy();
        e.collision_class = 0;   // only the part can be hit
        EnemyPart& p = live_part(e, 300, 100);
        p.collision_class = r.collision_class;
        p.damage_mode = r.damage_mode;
        p.contact_damage = 7;
        EXPECT_EQ(hit_test_enemy(3, e, nullptr, 1, nullptr, nullptr, nullptr, 0, 0, 300, 100), r.shot ? 50 : no_hit);
        double ex = 360, ey = 100;
        EXPECT_EQ(hit_test_enemy_swept(&ex, &ey, 2, e, 240, 100), r.shot ? 50 : no_hit);
        EXPECT_EQ(hit_test_enemy(3, e, nullptr, 0, nullptr, nullptr, nullptr, 0, 0, 300, 100), r.contact ? 7 : no_hit);
        e.state = 0;
    }
}

// Projectiles and bullets at (100, 100) with a circle at offset (20, 0) and
// one at (0, -30): unturned they sit at (120, 100) and (100, 70), turned a
// quarter (256) at (100, 120) and (130, 100). A hit needs (r + R)² above the
// squared distance. The projectile also hands out the centre and radius of
// the last circle it looked at, and the contact point between the centres.
TEST_F(HitTest, ProjectileAndBulletCirclesSitOnTheirTurnedOffsets)
{
    struct Case {
        short angle;
        double x, y;
        int damage;   // -99 none
        double contact_x, contact_y;
        short circle_radius;
    } cases[] = {
        {0, 120, 100, 33, 120, 100, 4},
        {0, 124, 100, 33, (4 * 124.0 + 2 * 120) / 6, 100, 4},
        {0, 125, 100, 33, (4 * 125.0 + 2 * 120) / 6, 100, 4},
        {0, 126, 100, no_hit, 100, 70, 6},
        {0, 100, 64, 33, 100, (6 * 64.0 + 2 * 70) / 8, 6},
        {0, 100, 130, no_hit, 100, 70, 6},
        {256, 100, 120, 33, 100, 120, 4},
        {256, 100, 124, 33, 100, (4 * 124.0 + 2 * 120) / 6, 4},
        {256, 120, 100, no_hit, 130, 100, 6},
        {256, 137, 100, 33, (6 * 137.0 + 2 * 130) / 8, 100, 6},
        {256, 138, 100, no_hit, 130, 100, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " at " << c.x << ", " << c.y);
        HeavyProjectile h;
        h.state = 2;
        h.x = 100;
        h.y = 100;
        h.cull_margin = 64;
        h.damage = 33;
        h.sprite_angle = c.angle;
        h.hit_radius[0] = 4;
        h.hit_x[0] = 20;
        h.hit_radius[1] = 6;
        h.hit_y[1] = -30;
        double cx = 0, cy = 0;
        short radius = 0;
        EXPECT_EQ(hit_test_heavy_projectile(2, h, &cx, &cy, &radius, c.x, c.y), c.damage);
        EXPECT_DOUBLE_EQ(cx, c.contact_x);
        EXPECT_DOUBLE_EQ(cy, c.contact_y);
        EXPECT_EQ(radius, c.circle_radius);

        // a bullet of the same shape is hit exactly where the projectile is
        EnemyBullet b;
        b.state = 2;
        b.x = 100;
        b.y = 100;
        b.picture_angle = c.angle;
        b.hit_radius[0] = 4;
        b.hit_x[0] = 20;
        b.hit_radius[1] = 6;
        b.hit_y[1] = -30;
        EXPECT_EQ(hit_test_enemy_bullet(2, b, c.x, c.y), c.damage == no_hit ? 0 : 1);
    }
}
