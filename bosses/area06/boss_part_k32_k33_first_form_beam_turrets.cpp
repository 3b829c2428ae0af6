// The first form's beam turrets (part kind 32, the large one kind 33) and
// their covers. The brain starts every idle turret at the start of its
// fixed-beam pattern; each waits a random moment, has its cover open, aims
// and fires its own warning line and beam, then closes again.
#include "bosses/area06/boss_first_form_roles.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_ids.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "platform/kit_sys.h"

namespace {

constexpr int large_kind = 33;
constexpr double small_radius = 16, large_radius = 24;
constexpr double rest_turn = 3.2, aim_turn = 8;
constexpr int delay_draw = 40, shortest_delay = 8;
constexpr short starting = -1, waiting = -2, aiming = 1;
constexpr short cover_opening = 1;
constexpr int cover_open_frame = 7, cover_frame_every = 2;
constexpr short after_beam = 79;
constexpr int second_beam_sound = se_enemy_beam_first + 1;
constexpr BoundBeam small_beam{a6_warning_step, a6_beam_step, after_beam, 4.0, 16, second_beam_sound};
constexpr BoundBeam large_beam{a6_warning_step, a6_beam_step, after_beam, 8.0, 24, second_beam_sound};

int& beam_count(EnemyPart& p) { return p.work_i[1]; }
double& aim_offset(EnemyPart& p) { return p.work_d[0]; }

bool is_large(const EnemyPart& p) { return p.kind == large_kind; }

void new_aim_offset(EnemyPart& p) { aim_offset(p) = a6_draw_aim_offset(); }

// Each turret aims through a point behind its cover, so the nine beams
// converge on the robot from their different places.
double turret_aim(EnemyPart& p, const EnemyPart& cover)
{
    double a = angle_to_point(cover.x, cover.y, player_target_x(), player_target_y()) + 512;
    double px = rotated_offset_x(cover.x, a6_aim_reach, 0, a);
    double py = rotated_offset_y(cover.y, a6_aim_reach, 0, a);
    return reduce_angle_double(angle_to_point(px, py, p.x, p.y) + aim_offset(p));
}

void fire_turret(EnemyPart& p, EnemyPart& cover)
{
    double m = turret_aim(p, cover);
    switch (p.phase) {
    case 0:
        p.base_angle = turn_toward_angle(m, p.base_angle, rest_turn);
        p.countdown = 0;
        break;
    case starting:
        p.countdown = 0;
        p.interval = sys_rand() % delay_draw + shortest_delay;
        beam_count(p) = 0;
        p.phase = waiting;
        break;
    case waiting:
        // not run_fire_clock: nothing holds this wait and it does not start
        // over at the interval; past it the turret waits on for its cover
        if (p.countdown < p.interval) break;
        if (cover.phase == 0) cover.phase = cover_opening;
        if (cover.frame == cover_open_frame) p.phase = aiming;
        break;
    case aiming:
        p.countdown = 0;
        p.base_angle = turn_toward_angle(m, p.base_angle, aim_turn);
        ++beam_count(p);
        if (beam_count(p) > a6_aim_frames) {
            beam_count(p) = 0;
            p.phase = small_beam.warning_phase;
        }
        break;
    default:
        p.countdown = 0;
        count_down_bound_beam(p, is_large(p) ? large_beam : small_beam);
        if (p.phase != 0) break;
        if (cover.phase > 0) cover.phase = 0;
        beam_count(p) = 0;
        new_aim_offset(p);
        break;
    }
}

void update_turret(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.interval = p.counter = p.countdown = 0;
        p.rough_radius = is_large(p) ? large_radius : small_radius;
        new_aim_offset(p);
        p.work_d[1] = p.work_d[2] = p.work_d[3] = 0;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    EnemyPart* cover = listed_part(*p.owner, 2, p.list_index + 1);
    if (cover) fire_turret(p, *cover);
    p.angle = p.base_angle;
}

void update_cover(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = is_large(p) ? large_radius : small_radius;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    if (p.phase == cover_opening) {
        ++p.interval;
        p.counter = 0;
        if (p.interval % cover_frame_every == 0 && p.frame < cover_open_frame) ++p.frame;
    } else {
        ++p.counter;
        p.interval = 0;
        if (p.counter % cover_frame_every == 0 && p.frame > 0) --p.frame;
    }
}

}  // namespace

void update_boss_part_k32_area6(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 3) {
        p.state = 4;
        return;
    }
    if (p.state == 4) {
        p.state = 0;
        return;
    }
    if (p.frame == a6_turret_frame) update_turret(p);
    else update_cover(p);
}
