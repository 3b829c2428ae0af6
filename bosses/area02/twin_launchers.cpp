// The twins' part kinds 32 (twin 0) and 34 (twin 1): twin 0's bomb bay,
// twin 1's three-barrel mount with its barrels, and the missile box both
// carry on the back. The arm gun starts each by setting its phase to 1.
#include "bosses/area02/twin_layout.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/heavy_projectile.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"

using namespace twins;

namespace {

// Only kind 34 is twin 1's launcher. The dispatcher sends every other kind whose frame is below
// the missile-box frames to the bomb bay.
constexpr int twin_1_launcher_kind = 34;
constexpr double shot_margin = 64;
constexpr double turn_step = 8;
constexpr int lid_beat = 3;                // the door or lid moves a frame every third step

constexpr double bomb_bay_rough_radius = 64.0;
constexpr double bomb_bay_muzzle_x = 18, bomb_bay_muzzle_y = -8;
constexpr int bomb_missiles = 6;
constexpr int bomb_missile_kind = 1;
constexpr int bomb_missile_param = 100;
// Angles run 1024 to the turn, so 512 reverses a heading. Each missile turns about 53.3 units from
// the last, and six missiles span five steps, about 267 units, turning toward 768.
constexpr double bomb_fan_step = 64.0 * 5 / 6;

constexpr double mount_rough_radius = 32.0;
// The mount turns toward its aim while its phase counts up to 32. Phase 32 fires the first volley.
constexpr int mount_turn_last_phase = 32;
constexpr double spread_sweep = 3.2;       // per frame, undone by the balance row
// The first volley starts with each outer barrel 128 units off the mount's axis, so the two outer
// barrels are 256 apart.
constexpr double spread_first = 128;
constexpr double spread_drop = 48;         // volleys at spreads 128, 80 and 32
constexpr double barrel_along = 16;
constexpr int barrel_bullet_kind = 1;
constexpr double outer_speeds[3] = {2.0, 1.6, 1.2};
constexpr double outer_fan = 24;           // each further bullet of an outer barrel fans this much outward
constexpr double middle_speed = 2.8;

// Facing 0 is left, and every left or right choice in this file keys on it.
bool faces_left(const EnemyPart& p) { return p.facing == 0; }

// For a left-facing twin the owner's angle is turned half round, so level fire points left.
double owner_base_angle(const EnemyPart& p) { return p.owner->angle + (faces_left(p) ? 512 : 0); }

// Bomb bay -----------------------------------------------------------------

void update_bomb_bay(EnemyPart& p)
{
    // State 1 marks the first update only. The size and work values are set once, and state 2
    // keeps them.
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = bomb_bay_rough_radius;
        p.countdown = 0;
        p.work_d[0] = p.work_d[1] = 0;
    }
    p.facing = p.owner->facing;
    place_part_on_owner(p);
    draw_twin_part_back(p);
    p.base_angle = owner_base_angle(p);
    int frame = p.frame;
    // Phase 1 is the start signal. The missile count, fan angle and fan direction are reset here,
    // and the step below then moves the phase on to 2.
    if (p.phase == 1) {
        p.counter = 0;
        p.work_i[0] = 0;
        p.work_d[0] = faces_left(p) ? 512 : 0;
        p.work_d[1] = faces_left(p) ? bomb_fan_step : -bomb_fan_step;
    }
    // While firing, the door opens a frame whenever the phase is a multiple of 3, so phases 3, 6
    // and so on up to 21 take it from 0 to 7. Once the door is open, every third counter tick
    // launches one missile and turns the fan. After the sixth missile the phase returns to 0.
    if (p.phase >= 1) {
        ++p.phase;
        if (frame < bomb_bay_last_frame) {
            if (p.phase % lid_beat == 0) ++p.frame;
        } else if (++p.counter % lid_beat == 0) {
            ++p.work_i[0];
            if (p.work_i[0] <= bomb_missiles) {
                double mx = p.x + (faces_left(p) ? -bomb_bay_muzzle_x : bomb_bay_muzzle_x);
                double my = p.y + p.hit_offset_y + bomb_bay_muzzle_y;
                spawn_heavy_projectile(bomb_missile_kind, bomb_missile_param, mx, my, p.work_d[0], 0);
            }
            p.work_d[0] = reduce_angle_double(p.work_d[0] + p.work_d[1]);
            // The count is checked after the launch and the turn, so the sixth missile still
            // leaves before the phase ends.
            if (p.work_i[0] >= bomb_missiles) {
                p.phase = 0;
                p.counter = 0;
            }
        }
    } else if (frame > 0 && ++p.counter % lid_beat == 0) {
        // When idle, the door closes one frame every third tick, using the counter that was reset
        // when firing ended.
        --p.frame;
    }
    set_twin_part_drawn_angle(p, p.base_angle);
}

// Three-barrel mount ---------------------------------------------------------

double mount_aim(const EnemyPart& p)
{
    double tx = player_target_x();
    // A robot behind the mount's facing gets the level rest angle. Otherwise the angle toward it,
    // taken from the hit centre, is limited to 384–768 around 512 when facing left, or 768–1152
    // around 1024 when facing right.
    bool behind = faces_left(p) ? tx > p.x : tx < p.x;
    if (behind) return faces_left(p) ? 512 : 0;
    short toward = angle_to_point(p.x, p.y + p.hit_offset_y, tx, player_target_y());
    if (faces_left(p)) return clamp_angle_to_arc(384, 768, 0, toward);
    return clamp_angle_to_arc(768, 1152, 0, toward);
}

// Each time the spread has closed to its goal all three barrels fire once.
void sweep(EnemyPart& mount)
{
    Enemy& o = *mount.owner;
    double step = unscale_by_balance(spread_sweep);
    double& spread = mount.work_d[0];
    double& goal = mount.work_d[1];
    // The first call fires at once, because update_mount copies the goal into the spread just
    // before it.
    if (spread == goal) {
        for (int i : {upper_barrel_index, lower_barrel_index, middle_barrel_index})
            if (EnemyPart* barrel = listed_part(o, 1, i)) barrel->phase = 1;
        // After the third volley the goal would be -16. It is held at 0 instead, and the mount's
        // phase ends.
        goal -= spread_drop;
        if (goal < 0) {
            goal = 0;
            mount.phase = 0;
        }
    }
    spread = turn_toward_angle(goal, spread, step);
}

void update_mount(EnemyPart& p)
{
    Enemy& o = *p.owner;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = mount_rough_radius;
        p.countdown = 0;
        p.work_d[0] = p.work_d[1] = 0;
    }
    p.facing = o.facing;
    place_part_on_owner(p);
    draw_twin_part_back(p);
    mirror_part_aim(p);
    double rest = faces_left(p) ? 512 : 0;
    if (p.phase > 0) {
        double aim = mount_aim(p);
        p.countdown = 0;
        // At phase 32 the spread snaps to its goal, so sweep fires the first volley in this same
        // frame. Every later frame runs only sweep.
        if (p.phase == mount_turn_last_phase) {
            p.work_d[0] = p.work_d[1];
            p.phase = mount_turn_last_phase + 1;
            sweep(p);
        } else if (++p.phase <= mount_turn_last_phase) {
            p.base_angle = turn_toward_angle(aim, p.base_angle, turn_step);
        } else {
            sweep(p);
        }
    } else {
        // At rest the mount turns back to level, and the spread reopens toward 128 at 8 units a
        // frame, ready for the next start.
        p.base_angle = turn_toward_angle(rest, p.base_angle, turn_step);
        p.work_d[1] = spread_first;
        p.work_d[0] = turn_toward_angle(spread_first, p.work_d[0], turn_step);
    }
    set_twin_part_drawn_angle(p, p.base_angle);
    // the outer barrels sit before the mount in list 2 and would otherwise
    // lag a frame behind it; the middle one keeps its own placing
    for (int i : {upper_barrel_index, lower_barrel_index}) {
        if (EnemyPart* barrel = listed_part(o, 1, i)) {
            place_part_on_parent(*barrel);
            draw_twin_part_back(*barrel);
        }
    }
}

// Barrels --------------------------------------------------------------------

void update_barrel(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = mount_rough_radius;
    }
    p.facing = p.owner->facing;
    place_part_on_parent(p);
    const EnemyPart* mount = p.parent_part;
    // A barrel with no parent points at angle 0 with no spread.
    double mount_base = mount ? mount->base_angle : 0;
    double spread = mount ? mount->work_d[0] : 0;
    bool middle = p.frame == middle_barrel_frame;
    bool lower = p.offset_y > 0;
    double sign = faces_left(p) ? -1 : 1;
    // Example: facing right with the mount at 0 and a spread of 128, the lower barrel points at
    // 128 and the upper at 896. Facing left swaps the two signs.
    double b = middle ? mount_base : reduce_angle_double(mount_base + (lower ? sign : -sign) * spread);
    p.base_angle = b;
    // Phase 1 is set by sweep and cleared below, so each barrel fires once per volley.
    if (p.phase == 1) {
        double mx = rotated_offset_x(p.x, barrel_along, 0, b);
        double my = rotated_offset_y(p.y + p.hit_offset_y, barrel_along, 0, b);
        if (middle) {
            spawn_enemy_bullet(barrel_bullet_kind, 1, 0, 0, 0, mx, my, middle_speed, b, shot_margin, 0);
        } else {
            // the further bullets fan outward from the middle, slower as they spread
            double u = lower == faces_left(p) ? 1 : -1;
            // The sign u makes the fan turn away from the mount's axis. For the lower barrel
            // facing right, u is -1, giving angles b, b+24 and b+48 at speeds 2.0, 1.6 and 1.2.
            for (int i = 0; i < 3; ++i)
                spawn_enemy_bullet(barrel_bullet_kind, 1, 0, 0, 0, mx, my, outer_speeds[i],
                                   reduce_angle_double(b - i * outer_fan * u), shot_margin, 0);
        }
        p.phase = 0;
    }
    set_twin_part_drawn_angle(p, b);
}

constexpr int missile_box_kind = 7;

// a missile every (7 - difficulty) x 4 frames: 28 on EASY down to 12 on ULTRA
int missile_beat() { return (7 - difficulty) * 4; }

// The missile box's kind and its beat function go to the shared routine together as one record.
const TwinMissileBox missile_box = {missile_box_kind, missile_beat};

}  // namespace

void update_boss_part_k32_area2(EnemyPart& p)
{
    // Parts with no owner, or with a state of 0 or below, are skipped. State 3 becomes 0 once, and
    // any state above 3 is ignored.
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    // Frames from 8 up belong to the missile box on either kind. The bomb-bay door stops at frame
    // 7 and the mount and barrels use frames 0 to 2, so these routes never overlap.
    if (p.frame >= missile_box_frame) update_walker_twin_missile_box(p, missile_box);
    else if (p.kind != twin_1_launcher_kind) update_bomb_bay(p);
    else if (p.frame == mount_frame) update_mount(p);
    else update_barrel(p);
}
