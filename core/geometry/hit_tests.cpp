/*
 * Tests a point with a radius, or one moving along a segment, against the hit circles of enemies,
 * enemy parts, heavy projectiles and enemy bullets. Circle offsets are mirrored for a turned enemy
 * or part and rotated by the owner's angle. A circle list ends at the first negative radius in
 * point tests and at the first non-positive one in swept tests. The enemy, part and projectile
 * point tests reject by a per-axis size, then by squared distance, then by the view.
 * hit_test_enemy and hit_test_enemy_swept go through the enemy's owned parts before its own
 * circles, and swept tests pull the end point back to where the path enters a circle.
 */
#include "core/geometry/hit_tests.h"

#include <cmath>
#include <cstdlib>

#include "core/geometry/angles.h"
#include "core/stage/camera.h"
#include "core/world/enemy.h"
#include "core/world/enemy_bullet.h"
#include "core/world/enemy_part.h"
#include "core/drawing/frame.h"
#include "core/world/heavy_projectile.h"
#include "core/world/score.h"
#include "core/stage/screen_shake.h"
#include "core/geometry/view_test.h"
#include "core/world/player_state.h"

namespace {

struct Point {
    double x;
    double y;
};

// A circle's world centre: x mirrored while the owner is turned, then turned
// by the owner's angle about its position.
Point circle_centre(double base_x, double base_y, short offset_x, short offset_y, bool mirrored, double angle)
{
    // Only x is mirrored: an offset of (5, -3) on a turned owner becomes (-5, -3) before rotation.
    double ox = mirrored ? -offset_x : offset_x;
    return {rotated_offset_x(base_x, ox, offset_y, angle), rotated_offset_y(base_y, ox, offset_y, angle)};
}

Point enemy_circle_centre(const Enemy& e, int i)
{
    return circle_centre(e.x, e.y + e.hit_y_offset, e.hit_x[i], e.hit_y[i], e.facing != 0, e.angle);
}

Point part_circle_centre(const EnemyPart& p, int i)
{
    return circle_centre(p.x, p.y + p.hit_offset_y, p.hit_x[i], p.hit_y[i], p.facing != 0, p.angle);
}

// trunc(rough) + r held in 16 bits, without converting a broken radius.
double quick_reject_size(double rough_radius, short r)
{
    // Radii within ±1e9 truncate directly, while larger finite ones are first reduced modulo 65536
    // so the int conversion cannot overflow. NaN and infinities count as 0. The sum then wraps
    // into a short, so 20.7 with r 5 gives 25.
    int rough = 0;
    if (rough_radius > -1e9 && rough_radius < 1e9)
        rough = static_cast<int>(rough_radius);
    else if (std::isfinite(rough_radius))
        rough = static_cast<int>(std::fmod(rough_radius, 65536.0));
    return static_cast<short>(rough + r);
}

// trunc(|d|) >= size is |d| >= size for a whole-number size, without trunc.
bool quick_rejected(double size, double x, double y, double at_x, double at_y)
{
    return std::fabs(x - at_x) >= size || std::fabs(y - at_y) >= size;
}

double squared_distance(double x, double y, Point c)
{
    return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
}

void write_contact(double* contact_x, double* contact_y, double x, double y)
{
    if (contact_x)
        *contact_x = x;
    if (contact_y)
        *contact_y = y;
}

// The point-against-circles test shared by enemies and parts.
template <typename Record, Point (*centre_of)(const Record&, int)>
bool circles_hit(short r, const short* radius, int count, const Record& owner, double zoom, double* contact_x,
                 double* contact_y, short* circle_radius, uint8_t centre_contact, short margin_extra, double x, double y)
{
    // A negative radius ends the list, so circles after it are never tried.
    for (int i = 0; i < count && radius[i] >= 0; ++i) {
        short big_r = radius[i];
        Point c = centre_of(owner, i);
        // The radius is written for every circle tried, so after a miss it holds the last one
        // examined, and the contact is untouched.
        if (circle_radius)
            *circle_radius = big_r;
        // the cheap distance first; the view test only for circles in reach
        int reach = std::abs(r) + big_r;
        // For r 4 and radius 12 a hit needs the squared distance below 16 * 16 = 256.
        if (!(static_cast<double>(reach * reach) > squared_distance(x, y, c)))
            continue;
        // A negative r skips the view test, so circles outside the view still count.
        if (r >= 0 && is_outside_view(c.x, c.y, big_r + margin_extra, zoom))
            continue;
        // a negative test radius equal to the circle's would divide by zero
        if (centre_contact == 1 || r + big_r == 0)
            write_contact(contact_x, contact_y, c.x, c.y);
        else
            write_contact(contact_x, contact_y, (r * c.x + big_r * x) / (r + big_r),
                          (r * c.y + big_r * y) / (r + big_r));
        // The weighted contact lies on the line from the centre to the point: r 4, radius 12,
        // centre (0, 0) and point (16, 0) give (12, 0), on the circle's rim.
        return true;
    }
    return false;
}

bool part_shows(const EnemyPart& p)
{
    return p.state == 2 && p.facing % 255 == 0 && p.collidable;
}

bool part_hit(short r, const EnemyPart& p, double* contact_x, double* contact_y, short* circle_radius,
              uint8_t centre_contact, short margin_extra, double x, double y)
{
    if (!part_shows(p))
        return false;
    if (quick_rejected(quick_reject_size(p.rough_radius, r), x, y, p.x, p.y))
        return false;
    // A part without an owner tests the view at zoom 1.0, otherwise at the owner's depth.
    double zoom = p.owner ? p.owner->depth : 1.0;
    return circles_hit<EnemyPart, part_circle_centre>(r, p.hit_radius.data(), enemy_part_circles, p, zoom, contact_x,
                                                      contact_y, circle_radius, centre_contact, margin_extra, x, y);
}

bool part_swept_hit(double* end_x, double* end_y, short r, const EnemyPart& p, double start_x, double start_y)
{
    if (!part_shows(p))
        return false;
    bool touched = false;
    // Unlike the point test, a zero radius also ends this list.
    for (int i = 0; i < enemy_part_circles && p.hit_radius[i] > 0; ++i) {
        short big_r = p.hit_radius[i];
        Point c = part_circle_centre(p, i);
        if (is_outside_view(c.x, c.y, big_r, 1.0))
            continue;
        // A part with negative hp is tested at its bare radius, without the moving body's r.
        int widen = p.hp < 0 ? 0 : r;
        // later circles still run: a later touch moves the end point again
        if (segment_touches_circle(end_x, end_y, start_x, start_y, c.x, c.y, big_r + widen))
            touched = true;
    }
    return touched;
}

// The parts of both lists that still belong to the enemy, list 1 first.
template <typename Visit>
bool visit_enemy_parts(const Enemy& e, Visit visit)
{
    // Counts are clamped to each list's size, and slots outside the part table are skipped.
    const short* lists[2] = {e.part_list_1.data(), e.part_list_2.data()};
    int counts[2] = {e.part_count_1, e.part_count_2};
    int sizes[2] = {enemy_part_list_1_size, enemy_part_list_2_size};
    for (int l = 0; l < 2; ++l) {
        int count = counts[l] < sizes[l] ? counts[l] : sizes[l];
        for (int i = 0; i < count; ++i) {
            int slot = lists[l][i];
            if (slot < 0 || slot >= enemy_part_capacity)
                continue;
            const EnemyPart& p = enemy_part_table[slot];
            // Only parts still owned by this enemy, live and collidable are visited, and the first
            // visit returning true ends the walk.
            if (p.owner_slot != e.slot || p.state != 2 || !p.collidable)
                continue;
            if (visit(slot, p))
                return true;
        }
    }
    return false;
}

}  // namespace

int hit_test_enemy_circles(short r, const Enemy& e, double* contact_x, double* contact_y, short* circle_radius,
                           uint8_t centre_contact, short margin_extra, double x, double y)
{
    if (e.state != enemy_live)
        return 0;
    if (quick_rejected(quick_reject_size(e.rough_radius, r), x, y, e.x, e.y))
        return 0;
    // The bool becomes 1 on a hit and 0 on a miss, not no_hit.
    return circles_hit<Enemy, enemy_circle_centre>(r, e.hit_radius.data(), enemy_circles, e, e.depth, contact_x,
                                                   contact_y, circle_radius, centre_contact, margin_extra, x, y);
}

int hit_test_enemy_part(short r, const EnemyPart& p, double* contact_x, double* contact_y, short* circle_radius,
                        uint8_t centre_contact, short margin_extra, double x, double y)
{
    // The part's hp is returned even when it is 0 or negative, so only no_hit marks a miss.
    if (part_hit(r, p, contact_x, contact_y, circle_radius, centre_contact, margin_extra, x, y))
        return p.hp;
    return no_hit;
}

int hit_test_enemy(short r, const Enemy& e, short* part_slot, uint8_t shot_test, double* contact_x,
                   double* contact_y, short* circle_radius, uint8_t centre_contact, short margin_extra, double x,
                   double y)
{
    // Reset first, so a miss or a hit on the enemy's own circles leaves -1.
    if (part_slot)
        *part_slot = -1;
    if (e.state != enemy_live || !e.awake || e.appear_phase != 0)
        return no_hit;

    int result = no_hit;
    bool part_touched = visit_enemy_parts(e, [&](int slot, const EnemyPart& p) {
        // A shot skips parts below collision class 2 and parts with damage_mode 1, while a body
        // test takes only classes 1 and 2.
        if (shot_test) {
            if (p.collision_class < 2 || p.damage_mode == 1)
                return false;
        } else if (p.collision_class != 1 && p.collision_class != 2) {
            return false;
        }
        // A shot against a part with negative hp uses radius 0, a bare point.
        short radius = shot_test && p.hp < 0 ? 0 : r;
        if (!part_hit(radius, p, contact_x, contact_y, circle_radius, centre_contact, margin_extra, x, y))
            return false;
        if (part_slot)
            *part_slot = static_cast<short>(slot);
        // A shot through a part answers with the enemy's hp, a body contact with the part's own
        // contact damage.
        result = shot_test ? e.hp : p.contact_damage;
        return true;
    });
    if (part_touched)
        return result;

    if (e.collision_class <= 0)
        return no_hit;
    if (shot_test) {
        // On the enemy's own circles a shot ignores centre_contact, while the body test below
        // drops the extra view margin and returns the absolute contact damage.
        if (e.collision_class >= 2 &&
            hit_test_enemy_circles(e.hp < 0 ? 0 : r, e, contact_x, contact_y, circle_radius, 0, margin_extra, x, y))
            return e.hp;
    } else if (e.collision_class == 1 || e.collision_class == 2) {
        if (hit_test_enemy_circles(r, e, contact_x, contact_y, circle_radius, centre_contact, 0, x, y))
            return std::abs(e.contact_damage);
    }
    return no_hit;
}

int hit_test_enemy_part_swept(double* end_x, double* end_y, short r, const EnemyPart& p, double start_x,
                              double start_y)
{
    return part_swept_hit(end_x, end_y, r, p, start_x, start_y) ? p.hp : no_hit;
}

int hit_test_enemy_swept(double* end_x, double* end_y, short r, const Enemy& e, double start_x, double start_y)
{
    // Unlike the point test, appear_phase is not checked here.
    if (e.state != enemy_live || !e.awake)
        return no_hit;
    // The first part whose path test touches ends the walk, and the answer is the enemy's hp, not
    // the part's.
    bool part_touched = visit_enemy_parts(e, [&](int, const EnemyPart& p) {
        if (p.collision_class < 2 || p.damage_mode == 1)
            return false;
        return part_swept_hit(end_x, end_y, r, p, start_x, start_y);
    });
    if (part_touched)
        return e.hp;
    if (e.collision_class < 2)
        return no_hit;

    int result = no_hit;
    // Every visible circle is tested, each touch shortening the end point that later circles see.
    for (int i = 0; i < enemy_circles && e.hit_radius[i] > 0; ++i) {
        short big_r = e.hit_radius[i];
        Point c = enemy_circle_centre(e, i);
        double sx = screen_coordinate(c.x, scroll_x, screen_shake.offset_x);
        double sy = screen_coordinate(c.y, scroll_y, screen_shake.offset_y);
        // The view test uses screen coordinates from the scroll and the shake, letting a circle
        // sit up to its radius outside the playfield.
        if (!(sx >= -big_r && sx <= playfield_width + big_r && sy >= -big_r && sy <= playfield_height + big_r))
            continue;
        int widen = e.hp < 0 ? 0 : r;
        if (segment_touches_circle(end_x, end_y, start_x, start_y, c.x, c.y, big_r + widen))
            result = e.hp;
    }
    return result;
}

int hit_test_heavy_projectile(short r, const HeavyProjectile& h, double* contact_x, double* contact_y,
                              short* circle_radius, double x, double y)
{
    if (h.state != 2)
        return no_hit;
    // Projectiles use cull_margin as the quick-reject radius.
    if (quick_rejected(quick_reject_size(h.cull_margin, r), x, y, h.x, h.y))
        return no_hit;
    for (int i = 0; i < heavy_projectile_circles && h.hit_radius[i] >= 0; ++i) {
        short big_r = h.hit_radius[i];
        Point c = circle_centre(h.x, h.y, h.hit_x[i], h.hit_y[i], false, h.sprite_angle);
        // The contact starts at each tried circle's centre, so after a miss it holds the last
        // centre.
        write_contact(contact_x, contact_y, c.x, c.y);
        if (circle_radius)
            *circle_radius = big_r;
        // r + big_r is 0 only when reach is 0, and 0 > squared distance never holds, so the
        // division below never meets a zero divisor.
        int reach = r + big_r;
        if (static_cast<double>(reach * reach) > squared_distance(x, y, c) && !is_outside_view(c.x, c.y, big_r, 1.0)) {
            write_contact(contact_x, contact_y, (big_r * x + r * c.x) / (r + big_r), (big_r * y + r * c.y) / (r + big_r));
            return h.damage;
        }
    }
    return no_hit;
}

int hit_test_enemy_bullet(short r, const EnemyBullet& b, double x, double y)
{
    if (b.state != 2)
        return 0;
    for (int i = 0; i < enemy_bullet_circles && b.hit_radius[i] >= 0; ++i) {
        // Bullet circles turn by picture_angle and are never mirrored.
        Point c = circle_centre(b.x, b.y, b.hit_x[i], b.hit_y[i], false, b.picture_angle);
        int reach = r + b.hit_radius[i];
        if (static_cast<double>(reach * reach) > squared_distance(x, y, c))
            return 1;
    }
    return 0;
}

int segment_touches_circle(double* end_x, double* end_y, double start_x, double start_y, double centre_x,
                           double centre_y, double radius)
{
    // A radius of 0 still catches a segment through the centre.
    if (radius < 0)
        return 0;
    double ux = *end_x - start_x;
    double uy = *end_y - start_y;
    double wx = start_x - centre_x;
    double wy = start_y - centre_y;
    // A zero-length segment is a plain point test that leaves the end point alone.
    if (ux == 0 && uy == 0)
        return radius * radius >= wx * wx + wy * wy ? 1 : 0;

    double length_sq = ux * ux + uy * uy;
    // t projects the centre onto the segment and is clamped to 0..1, so the nearest point of the
    // segment, not of its whole line, is tested.
    double t = -(wx * ux + wy * uy) / length_sq;
    if (t < 0)
        t = 0;
    if (t > 1)
        t = 1;
    double closest_x = start_x + t * ux;
    double closest_y = start_y + t * uy;
    double gap_x = closest_x - centre_x;
    double gap_y = closest_y - centre_y;
    // Written as a negated <= so a NaN distance misses.
    if (!(std::sqrt(gap_x * gap_x + gap_y * gap_y) <= radius))
        return 0;

    // With unit direction n the line meets the circle at -b ∓ sqrt(d) from the start. Start (0,
    // 0), end (20, 0), centre (10, 0) and radius 4 give b -10, c 100, d 16 and entry 6, so the end
    // moves to (6, 0).
    double length = std::sqrt(length_sq);
    double nx = ux / length;
    double ny = uy / length;
    double b = nx * wx + ny * wy;
    double c = wx * wx + wy * wy;
    double d = b * b - c + radius * radius;
    if (d < 0)
        return 0;
    double t1 = -b - std::sqrt(d);
    double t2 = std::sqrt(d) - b;
    // A negative entry distance means the start was already inside the circle, so the end
    // collapses onto the start.
    if (t1 < 0 || t2 < 0) {
        *end_x = start_x;
        *end_y = start_y;
    } else {
        *end_x = start_x + t1 * nx;
        *end_y = start_y + t1 * ny;
    }
    return 1;
}
