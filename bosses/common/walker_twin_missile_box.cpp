// The missile box both twins carry on the back: its lid opens, twelve
// missiles leave it straight up from a launch point that swings from side
// to side, and the lid closes again.
#include "bosses/common/walker_twin.h"
#include "core/geometry/angles.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

using namespace twins;

namespace {

constexpr int lid_beat = 3;                // the lid moves a frame every third step
constexpr double missile_box_rough_radius = 32.0;
constexpr double missile_box_muzzle_x = 5, missile_box_muzzle_y = -8;
constexpr int missile_box_missiles = 12;
constexpr int missile_swing = 2;           // the launch point swings between -2 and +2 (times 2 px)
constexpr short straight_up = 768;
constexpr double missile_drift = 1.0;

bool faces_left(const EnemyPart& p) { return p.facing == 0; }

}  // namespace

namespace twins {

void set_twin_part_drawn_angle(EnemyPart& p, double base)
{
    p.angle = faces_left(p) ? reduce_angle_double(base + 512) : reduce_angle_double(base);
}

void update_walker_twin_missile_box(EnemyPart& p, const TwinMissileBox& t)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = missile_box_rough_radius;
        p.countdown = 0;
        p.interval = 0;
        p.counter = 0;
        p.work_i[0] = p.work_i[1] = 0;
    }
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);
    p.base_angle = p.owner->angle + (faces_left(p) ? 512 : 0);
    bool left = faces_left(p);
    int frame = p.frame;
    if (p.phase == 1) {
        p.interval = 0;
        p.counter = 0;
        p.work_i[0] = p.work_i[1] = left ? missile_swing : -missile_swing;
    }
    if (p.phase >= 1) {
        ++p.phase;
        if (frame < missile_box_open_frame) {
            if (p.phase % lid_beat == 0) ++p.frame;
        } else if (++p.interval % t.beat() == 0) {
            ++p.counter;
            int& w = p.work_i[0];
            int& v = p.work_i[1];
            if (p.counter <= missile_box_missiles) {
                double mx = p.x + (left ? missile_box_muzzle_x : -missile_box_muzzle_x) + 2 * w;
                double my = p.y + p.hit_offset_y + missile_box_muzzle_y;
                spawn_heavy_projectile(t.heavy_kind, left ? -w : w, mx, my, straight_up,
                                       left ? -missile_drift : missile_drift);
            }
            w += v;
            if (w >= missile_swing) v = -1;
            else if (w <= -missile_swing) v = 1;
            if (p.counter >= missile_box_missiles) {
                p.phase = 0;
                p.interval = 0;
            }
        }
    } else if (frame > missile_box_frame && ++p.interval % lid_beat == 0) {
        --p.frame;
    }
    set_twin_part_drawn_angle(p, p.base_angle);
}

}  // namespace twins
