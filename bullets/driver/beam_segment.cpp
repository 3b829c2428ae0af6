// A beam bound to the part that fires it: each frame it runs from the part's
// muzzle along the part's aim until terrain, a solid enemy, a drill, a field
// or the robot cuts it.
#include <cmath>

#include "bullets/bullet_kinds.h"
#include "bullets/driver/bullet_tail.h"
#include "core/geometry/distance.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/hit_tests.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_shots.h"
#include "core/world/player_state.h"
#include "player/player_damage.h"

namespace {

constexpr int fade_in_step = 8;
constexpr int fade_out_step = 16;
constexpr int fade_out_phase = 16;
constexpr int warning_blend = 192;
constexpr double pulse_distance = 32.0;
// Vanishing beams count param from 1001; reaching 1003 frees the record.
constexpr int lingering_param = 1001;
constexpr int freed_param = 1003;
// Beams at least this wide (half width 40 or more) deal far more damage to drills.
constexpr int wide_beam_half_width = 40;

// The length is measured from b.x and b.y, which run_live_beam sets to the beam's start.
void cut_at(EnemyBullet& b, double x, double y)
{
    b.target_x = x;
    b.target_y = y;
    b.length = distance_between(b.x, b.y, x, y);
}

// Warning lines carry a negative param, so the spark gets its size as |param|. If the pool gives
// no record, no spark is made.
void spawn_charge_spark(EnemyBullet& beam, short a)
{
    EnemyBullet* spark = spawn_enemy_bullet(bullet_kind_companion, 1, 0, 0, 0, 0, 0, 0, a, -1, 0);
    if (!spark)
        return;
    spark->anim_frame = 4;
    spark->source = beam.source;
    spark->parent = &beam;
    spark->param = std::abs(beam.param);
    spark->beam_offset[0] = beam.beam_offset[0];
    spark->beam_offset[1] = beam.beam_offset[1];
    spark->angle = 0;
}

// The pulse starts 32 units along the beam from its start, with sub_param as its first column.
void spawn_pulse(EnemyBullet& beam, short a)
{
    double x = rotated_offset_x(beam.spawn_x, pulse_distance, 0, a);
    double y = rotated_offset_y(beam.spawn_y, pulse_distance, 0, a);
    EnemyBullet* pulse = spawn_enemy_bullet(bullet_kind_companion, 1, 0, 0, 0, x, y, 0, a, -1, 0);
    if (!pulse)
        return;
    pulse->anim_frame = beam.sub_param;
    pulse->parent = &beam;
}

// Each blocking drill is tested as two circles, one per side offset. The second circle is tested
// against the end already shortened by the first. Only drills that touch the beam lose hp. A loss
// is damage/3, and wide beams add 19 x damage + 2 x damage/3. For damage 30, that is 10, or 600
// for a wide beam.
void cut_at_drills(EnemyBullet& b)
{
    short slots[PLAYER_SHOT_CAPACITY];
    int n = find_blocking_drills(slots);
    PlayerShotTable& s = player_shots;
    for (int k = 0; k < n; ++k) {
        int i = slots[k];
        double before_x = b.target_x;
        double before_y = b.target_y;
        bool touched = false;
        for (int side = 0; side < 2; ++side) {
            double end_x = b.target_x;
            double end_y = b.target_y;
            if (segment_touches_circle(&end_x, &end_y, b.spawn_x, b.spawn_y, s.x[i] + s.block_offset_x[i][side],
                                       s.y[i], s.block_radius[i] + b.hit_radius[0])) {
                b.target_x = end_x;
                b.target_y = end_y;
                b.length = distance_between(b.spawn_x, b.spawn_y, end_x, end_y);
                touched = true;
            }
        }
        if (!touched)
            continue;
        int loss = b.damage / 3;
        if (b.beam_half_width >= wide_beam_half_width)
            loss += 19 * b.damage + (2 * b.damage) / 3;
        s.block_hp[i] = static_cast<short>(s.block_hp[i] - loss);
        s.param_a[i] = 1;
        if (s.block_hp[i] <= 0) {
            s.state[i] = 3;
            s.pending_state[i] = 3;
            // the beam passes the drill it destroyed, but only its end goes
            // back: its length keeps the cut, so its pulses still stop where
            // the drill stood (a kept quirk recorded runs depend on)
            b.target_x = before_x;
            b.target_y = before_y;
        }
    }
}

void cut_at_fields(EnemyBullet& b)
{
    // Energy and arrival fields are checked alike. Slots outside the shot table mean there is no
    // field.
    short fields[2] = {player.energy_field_slot, player.arrival_field_slot};
    for (short f : fields) {
        if (f < 0 || f >= PLAYER_SHOT_CAPACITY)
            continue;
        double end_x = b.target_x;
        double end_y = b.target_y;
        if (segment_touches_circle(&end_x, &end_y, b.spawn_x, b.spawn_y, player_shots.x[f], player_shots.y[f],
                                   player_shots.circle_radius[f][0] + b.hit_radius[0]))
            cut_at(b, end_x, end_y);
    }
}

void cut_at_robot(EnemyBullet& b)
{
    double end_x = b.target_x;
    double end_y = b.target_y;
    if (!segment_touches_circle(&end_x, &end_y, b.spawn_x, b.spawn_y, robot_centre_x(), robot_centre_y(),
                                player.hit_radius + b.hit_radius[0]))
        return;
    cut_at(b, end_x, end_y);
    // the beam stays: it hurts on every frame of contact, within the robot's hit window
    if (b.harmful)
        damage_player(b.damage, 0);
}

// The beam dies with its part: the record is freed unless the owner is in state 2 with beam_on
// set. Each frame, the start is rebuilt from the owner's position, the start offset is turned by
// the owner's base angle plus the beam's own angle, and the end is reset to that start.
// ray_to_wall then extends the end. Warning lines (negative param) pass damage 0 to ray_to_wall.
void run_live_beam(EnemyBullet& b, double step)
{
    EnemyPart& owner = *b.source;
    if (owner.state != 2 || owner.beam_on == 0) {
        b.state = bullet_free;
        return;
    }
    short a = static_cast<short>(reduce_angle(static_cast<int>(owner.base_angle) + b.angle));
    b.picture_angle = a;
    b.spawn_angle = a;
    double start_x = rotated_offset_x(owner.x, b.beam_offset[0], b.beam_offset[1], a);
    double start_y = rotated_offset_y(owner.y + owner.hit_offset_y, b.beam_offset[0], b.beam_offset[1], a);
    b.spawn_x = b.x = b.target_x = start_x;
    b.spawn_y = b.y = b.target_y = start_y;
    b.length = 0;
    bool warning = b.param < 0;
    ray_to_wall(&b.target_x, &b.target_y, 1, &b.length, warning ? 0 : b.damage, a, step);

    if (warning) {
        b.blend_value = warning_blend;
        // A warning line ends once the owner sets work_i[1].
        if (owner.work_i[1] != 0) {
            b.state = bullet_free;
            return;
        }
        if (b.frame_counter % 4 == 0)
            spawn_charge_spark(b, a);
        return;
    }

    // While the owner's phase is above 16, the beam fades in by 8 up to 255. Otherwise it fades by
    // 16 per frame and turns to vanishing at 0; from 255 that takes 16 frames. The early return
    // keeps a fading beam from pulsing, hitting or being cut.
    if (owner.phase > fade_out_phase) {
        b.blend_value = static_cast<short>(move_toward(b.blend_value, 255, fade_in_step));
    } else {
        b.blend_value = static_cast<short>(b.blend_value - fade_out_step);
        if (b.blend_value <= 0) {
            b.blend_value = 0;
            b.state = bullet_vanishing;
        }
        return;
    }

    if (b.frame_counter % 2 == 0)
        spawn_pulse(b, a);
    // The count is capped at the capacity so the walk never reads past the solid enemy slots.
    int count = std::min<int>(solid_enemy_count, solid_enemy_capacity);
    for (int j = 0; j < count; ++j) {
        if (Enemy* e = solid_enemy_at(j))
            hit_bullet_on_solid_enemy(*e, b.slot);
    }
    if (player.drill_active_last == 1)
        cut_at_drills(b);
    if (b.harmful)
        cut_at_fields(b);
    if (robot_open_to_bullets())
        cut_at_robot(b);
    // age cycles 0 to 3, stepping on even frames only.
    if (b.frame_counter % 2 == 0 && ++b.age > 3)
        b.age = 0;
}

}  // namespace

// A vanishing beam first gets param 1001, whatever its value, then counts up and is freed on
// reaching 1003, so it lasts three vanishing frames.
void update_beam_segment(EnemyBullet& b, double step)
{
    if (b.state == bullet_flying) {
        // a beam spawned without its part has nothing to follow; it ends at once
        if (!b.source) {
            b.state = bullet_free;
            return;
        }
        run_live_beam(b, step);
    } else if (b.state == bullet_vanishing) {
        if (b.param < 1000)
            b.param = lingering_param;
        else if (++b.param >= freed_param)
            b.state = bullet_free;
    }
}
