// The area-2 mid-boss's launchers (part kind 32): the bomb bay that fans out
// six missiles, the twin-barrel mount whose barrels close like scissors
// while they fire, and the slow-shell launcher with the piece that shows it.
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss.h"
#include "bosses/common/walker_midboss_launchers.h"
#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

// Part frames that are roles; the bomb bay's frame is how far it is open.
constexpr int mount_frame = 8;
constexpr int barrel_frame = 9;
constexpr int picture_frame = 10;
constexpr int shell_launcher_frame = 11;

constexpr double piece_rough_radius = 32.0;
constexpr double launcher_orbit = 3.0;

// six missiles of kind 0, parameter 100, from straight ahead to just past straight up
constexpr WalkerBombBay bomb_bay = {6, 0, 100, 64.0 * 5 / 6, 16, -16};
constexpr WalkerBarrel barrel = {16, 2.0, 0, 0};

constexpr int aim_last_step = 32;
constexpr int shell_hold_last_step = 48;
constexpr int shell_beat = 15;
constexpr int shell_bullet_kind = 20;
constexpr double shell_speed = 1.9;
constexpr double shell_along = 29;
constexpr double shell_recoil = 10.0;

// Shell launcher --------------------------------------------------------

void update_shell_launcher(EnemyPart& p)
{
    if (p.state == 1) start_walker_piece(p, piece_rough_radius);
    mount_bobbing_part(p, false, launcher_orbit);
    if (p.phase > 0) {
        double aim = aim_walker_piece_in_front(p, 512, 768, 768, 1024);
        ++p.phase;
        p.countdown = 0;
        if (p.phase <= aim_last_step) {
            p.base_angle = turn_toward_angle(aim, p.base_angle, midboss_turn_step);
        } else if (p.phase > shell_hold_last_step && p.phase % shell_beat == 0) {
            ++p.counter;
            if (p.counter == 1) {
                spawn_midboss_bullet(shell_bullet_kind, rotated_offset_x(p.x, shell_along, 0, p.base_angle),
                                     rotated_offset_y(p.y + p.hit_offset_y, shell_along, 0, p.base_angle),
                                     shell_speed, p.base_angle);
                p.recoil = shell_recoil;
            } else {
                p.phase = 0;
                p.counter = 0;
            }
        }
    } else {
        p.base_angle = turn_toward_angle(walker_piece_rest_angle(p), p.base_angle, midboss_turn_step);
    }
    set_midboss_drawn_angle(p);
}

// The visible shell launcher: it shows its parent and takes its recoil.
void update_picture_piece(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = piece_rough_radius;
    }
    const EnemyPart* launcher = p.parent_part;
    if (!launcher) return;
    p.facing = launcher->facing;
    p.recoil = launcher->recoil;
    p.base_angle = launcher->base_angle;
    p.angle = launcher->angle;
    p.hit_offset_y = launcher->hit_offset_y;
    place_part_on_parent(p);
    pull_part_back_by_recoil(p);
}

}  // namespace

void update_midboss_part_k32_area2(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    switch (p.frame) {
    case mount_frame: update_walker_twin_mount(p); break;
    case barrel_frame: update_walker_barrel(p, barrel); break;
    case picture_frame: update_picture_piece(p); break;
    case shell_launcher_frame: update_shell_launcher(p); break;
    default: update_walker_bomb_bay(p, bomb_bay); break;
    }
}
