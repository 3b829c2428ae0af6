// What the gun carrier's two weapons share.
#include "bosses/area03/midboss_loadout.h"
#include "core/geometry/angles.h"
#include "core/world/enemy_bullet.h"

namespace {

constexpr int picture_beat = 3;
constexpr int window_after = 32;
constexpr double bullet_margin = 64;

}  // namespace

// A frame of 8 or more puts the weapon on its second picture, frames 8-15, fully open at 15; any
// lower frame uses frames 0-7, fully open at 7.
int carrier_first_frame(const EnemyPart& w) { return w.frame >= carrier_second_picture ? carrier_second_picture : 0; }

bool is_carrier_weapon_open(const EnemyPart& w) { return w.frame >= carrier_first_frame(w) + carrier_open_frames; }

bool is_in_carrier_window(const EnemyPart& w)
{
    return w.phase > window_after && is_carrier_weapon_open(w);
}

// The phase is raised before this call, so a weapon starting on frame 0 reaches frame 7 at phase
// 21, and is_in_carrier_window first holds at phase 33.
void open_carrier_weapon(EnemyPart& w)
{
    if (w.phase % picture_beat == 0 && !is_carrier_weapon_open(w)) ++w.frame;
}

void close_carrier_weapon(EnemyPart& w)
{
    if (w.age % picture_beat == 0 && w.frame > carrier_first_frame(w)) --w.frame;
}

double carrier_weapon_aim(const EnemyPart& w, double from_x, double from_y, short half_arc)
{
    double tx = player_target_x();
    short a = angle_to_point(from_x, from_y, tx, player_target_y());
    if (w.facing == 0) {
        if (tx > w.x) return 512;
        // With half_arc 32 the aim stays within 480-544; on facing 255 the bounds passed are
        // 992-1056, on both sides of 1024.
        return clamp_angle_to_arc(static_cast<short>(512 - half_arc), static_cast<short>(512 + half_arc), 0, a);
    }
    if (w.facing == 255) {
        if (tx < w.x) return 0;
        return clamp_angle_to_arc(static_cast<short>(1024 - half_arc), static_cast<short>(1024 + half_arc), 0, a);
    }
    // Any other facing, as while the weapon turns, gets the unclamped angle.
    return a;
}

void set_carrier_weapon_angle(EnemyPart& w)
{
    const Enemy& o = *w.owner;
    // An owner facing neither 0 nor 255 is between the two.
    if (o.appear_phase != 0 || (o.facing != 0 && o.facing != 255)) w.base_angle = o.facing <= 127 ? 512 : 0;
    w.angle = w.facing <= 127 ? reduce_angle_double(w.base_angle + 512) : reduce_angle_double(w.base_angle);
}

void spawn_carrier_bullet(int kind, short speed_class, int param, double x, double y, double speed, double angle)
{
    spawn_enemy_bullet(kind, 1, 0, speed_class, param, x, y, speed, reduce_angle_double(angle), bullet_margin, 0);
}
