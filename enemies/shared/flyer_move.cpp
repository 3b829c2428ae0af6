// The flyers' move through the terrain and their bounce off walls.
#include "enemies/shared/flyer_move.h"

#include "core/geometry/angles.h"
#include "core/world/enemy.h"

namespace {

constexpr short bounce_frames = 64;
constexpr int sweep_tile_damage = 10000;

}  // namespace

int fly_flyer(Enemy& e, int tile_damage, short* turned, short mode)
{
    return fly_flyer_to(e, e.x + e.vx, e.y + e.vy, tile_damage, turned, mode);
}

int fly_flyer_to(Enemy& e, double target_x, double target_y, int tile_damage, short* turned, short mode)
{
    // move_circle gets the heading as a whole angle in a short and rewrites it with the mirrored
    // heading; e.heading itself is not changed here.
    short heading = static_cast<short>(truncated_angle(e.heading));
    int result = move_circle(&e.x, &e.y, e.box_half_width, e.box_top, e.box_bottom, &heading, 0, mode, tile_damage,
                             0, target_x, target_y, enemy_move_step);
    if (turned) *turned = heading;
    return result;
}

void bounce_off_wall(Enemy& e, short turned, double least_speed)
{
    // the heading mirrored off the wall, not the wall's own angle
    e.heading = turned;
    e.heading_copy = turned;
    e.phase = bounce_frames;
    e.work_d4 *= 0.5;
    // Example: speed 3 with a floor of 2 halves to 1.5 and is raised to 2; with no_speed_floor the
    // halving stands.
    if (e.work_d4 < least_speed) e.work_d4 = least_speed;
}

bool fly_and_bounce(Enemy& e, int tile_damage, short mode, double least_speed)
{
    return fly_and_bounce_off(e, tile_damage, mode, least_speed) >= 0;
}

int fly_and_bounce_off(Enemy& e, int tile_damage, short mode, double least_speed)
{
    short turned = 0;
    int result = fly_flyer(e, tile_damage, &turned, mode);
    // A free move returns here, keeping heading and speed.
    if (result < 0) return result;
    // a crush is no wall: the body only dies, keeping its heading and speed
    if (result == wall_stopped) e.state = enemy_dying;
    else bounce_off_wall(e, turned, least_speed);
    return result;
}

bool bounce_flyer(Enemy& e, int result, short turned, double least_speed)
{
    if (result < 0) return false;
    // Unlike fly_and_bounce_off, a crush here both kills the flyer and still bounces it, halving
    // its speed.
    if (result == wall_stopped) e.state = enemy_dying;
    bounce_off_wall(e, turned, least_speed);
    return true;
}

void sweep_through_terrain(Enemy& e, double to_x, double to_y)
{
    // The probe works on copies, so where move_circle stops is discarded and the body goes to the
    // target regardless.
    double probe_x = e.x, probe_y = e.y;
    move_circle(&probe_x, &probe_y, e.box_half_width, e.box_top, e.box_bottom, nullptr, 0, circle_mode_break,
                sweep_tile_damage, 0, to_x, to_y, enemy_move_step);
    e.x = to_x;
    e.y = to_y;
}
