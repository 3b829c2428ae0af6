// The weapons of the area-5 pieces: the beam (first kind-34 piece), the
// bullet stream (second kind-34 piece) and the splitting shot (kind-35
// piece). Each one's clock also calls its piece's dashes, by a turn flag
// kept on the holder.
#include <cmath>

#include "bosses/area05/boss_piece_roles.h"
#include "core/geometry/angles.h"
#include "core/sound/sound_ids.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/bound_beam.h"
#include "parts/shared/part_mounts.h"
#include "parts/shared/part_routines.h"

namespace {

enum Weapon { beam, stream, split_shot };

constexpr double rough_radius = 16;
constexpr int wait_base = 64;
constexpr short wait_index = 2;
constexpr double aim_turn = 8;

constexpr int beam_aim_frames = 33;
constexpr short beam_warning_phase = 240, beam_phase = 140;
constexpr double beam_follow_turn = 0.4, beam_rest_turn = 3.2;
constexpr BoundBeam piece_beam = {beam_warning_phase, beam_phase, 89, 15.0, 14, se_enemy_beam_first + 1, 4};

constexpr short fast_turn_until = 32;
constexpr double late_turn = 4;
constexpr short fire_after = 48;
constexpr int beat_base = 9;                 // a shot every (9 - difficulty) phase frames
constexpr double muzzle = 15, shot_margin = 256, shot_recoil = 4;
constexpr int stream_shots = 15, stream_end = 16;
constexpr double stream_speed = 3.6, stream_speed_loss = 0.1;
constexpr int sweep_step = 48, sweep_edge = 96;
constexpr int split_bullet_kind = 22;
constexpr double split_speed = 3.2;
constexpr int split_end = 2;

Weapon weapon_of(const EnemyPart& w)
{
    if (w.kind == piece_split_part_kind) return split_shot;
    return w.frame >= piece_second_frames ? stream : beam;
}

bool faces_left(const Enemy& o) { return o.facing == 0; }

double rest_aim(const Enemy& o) { return faces_left(o) ? 384 : 128; }

void start(EnemyPart& w, EnemyPart* holder)
{
    w.state = 2;
    w.rough_radius = rough_radius;
    w.countdown = 0;
    w.interval = scaled_interval(wait_base, wait_index);
    int flag = 2;
    w.countdown = w.interval / 2;
    if (weapon_of(w) == stream) {
        flag = 1;
        w.work_i[1] = sweep_step;
        w.countdown = w.interval / 4;
    }
    if (holder) holder->work_i[0] = flag;
}

// The turn flag's next value and whether this turn fires (else the piece dashes).
bool take_turn(Weapon kind, int& flag)
{
    bool fire = false;
    switch (kind) {
    case beam:
        fire = flag != 1;
        flag = (flag + 1) % 3;
        break;
    case stream:
        fire = flag == 1;
        flag = flag == 0 ? 1 : 0;
        break;
    case split_shot:
        fire = flag != 0;
        flag = flag == 0 ? 1 : 0;
        break;
    }
    return fire;
}

void run_clock(EnemyPart& w, EnemyPart* holder)
{
    Enemy& o = *w.owner;
    Weapon kind = weapon_of(w);
    // Only the stream holds its countdown at 0 while it fires; the beam's and
    // the splitting shot's run on, and their next turn may come while they
    // still fire.
    if (o.phase >= piece_dash_phase || (w.phase > 0 && kind == stream)) {
        w.countdown = 0;
        return;
    }
    bool runs = player.destroyed_timer == 0 && is_player_in_front_of_part(w);
    // held: the part driver's step is taken back
    if (!runs) {
        --w.countdown;
        return;
    }
    // not run_fire_clock: the clock waits on past its interval for the beam,
    // and a dash's turn leaves it for the dash to zero
    if (w.countdown < w.interval) return;
    // The beam leaves 133 frames after its turn, and the wait is mostly
    // shorter: with all three robots left it is 122, 106, 97, 87 and 70
    // frames from EASY to ULTRA; with two, shorter from NORMAL up (EASY's is
    // 142); with one, from HARD up (129 and below). A turn taken then (a
    // second shot: the aim over again) would restart a beam still aiming or
    // warning, and the piece would fire once a dash instead of twice. So
    // every turn, shot or dash, waits until the beam has left.
    if (kind == beam && (w.phase == 1 || w.phase >= beam_phase)) return;
    int flag = holder ? holder->work_i[0] : 0;
    if (take_turn(kind, flag)) {
        w.phase = 1;
        w.countdown = 0;
        w.counter = 0;
        w.work_i[1] = 0;
        if (kind != beam) {
            o.work_i0 = 1;
            w.work_i[0] = 0;
            w.work_i[1] = sweep_step;
        }
    } else {
        o.phase = piece_dash_phase;
    }
    if (holder) holder->work_i[0] = flag;
}

// Beam ----------------------------------------------------------------------

double beam_aim(const EnemyPart& w)
{
    const Enemy& o = *w.owner;
    bool left = o.facing <= 1;
    if (!is_player_in_front_of_part(w)) return left ? 512 : 0;
    double a = angle_to_point(w.x, w.y + w.hit_offset_y, player_target_x(), player_target_y());
    return left ? clamp_angle_to_arc(384, 640, o.angle, a) : clamp_angle_to_arc(896, 1152, o.angle, a);
}

void run_beam(EnemyPart& w)
{
    if (w.phase <= 0) {
        // the warning line's muzzle glows again at the next warning
        w.work_i[1] = 0;
        w.base_angle = turn_toward_angle(rest_aim(*w.owner), w.base_angle, beam_rest_turn);
        return;
    }
    double aim = beam_aim(w);
    if (w.phase == 1) {
        w.base_angle = turn_toward_angle(aim, w.base_angle, aim_turn);
        if (++w.work_i[1] >= beam_aim_frames) {
            w.work_i[1] = 0;
            w.phase = beam_warning_phase;
        }
        return;
    }
    w.base_angle = turn_toward_angle(aim, w.base_angle, beam_follow_turn);
    count_down_bound_beam(w, piece_beam);
}

// Stream and splitting shot -------------------------------------------------

double shot_aim(const EnemyPart& w)
{
    const Enemy& o = *w.owner;
    double tx = player_target_x(), ty = player_target_y();
    if (!is_player_in_front_of_part(w)) {
        bool lower = ty > w.y;
        if (faces_left(o)) return lower ? 384 : 512;
        return lower ? 128 : 0;
    }
    double a = angle_to_point(w.x, w.y + w.hit_offset_y, tx, ty);
    return faces_left(o) ? clamp_angle_to_arc(384, 768, 0, a) : clamp_angle_to_arc(768, 1152, 0, a);
}

void shoot(EnemyPart& w, int kind, double speed, double angle)
{
    double mx = rotated_offset_x(w.x, muzzle, 0, w.base_angle);
    double my = rotated_offset_y(w.y, muzzle, 0, w.base_angle);
    spawn_enemy_bullet(kind, 1, 0, 0, 0, mx, my, speed, reduce_angle_double(angle), shot_margin, 0);
    w.recoil = shot_recoil;
}

void sweep(EnemyPart& w)
{
    w.work_i[0] += w.work_i[1];
    if (w.work_i[0] >= sweep_edge) w.work_i[1] = -std::abs(w.work_i[1]);
    if (w.work_i[0] <= -sweep_edge) w.work_i[1] = std::abs(w.work_i[1]);
}

void run_shots(EnemyPart& w, Weapon kind)
{
    if (w.phase <= 0) {
        w.base_angle = turn_toward_angle(rest_aim(*w.owner), w.base_angle, aim_turn);
        return;
    }
    ++w.phase;
    w.base_angle = turn_toward_angle(shot_aim(w), w.base_angle, w.phase <= fast_turn_until ? aim_turn : late_turn);
    int beat = beat_base - difficulty;
    // a beat of 0 or below (a difficulty past ULTRA) never comes
    bool on_beat = w.phase > fire_after && beat > 0 && w.phase % beat == 0;
    if (kind == stream) {
        if (on_beat) {
            ++w.counter;
            if (w.counter <= stream_shots) {
                shoot(w, 1, stream_speed - stream_speed_loss * w.counter, w.base_angle + w.work_i[0]);
                sweep(w);
            }
        }
        if (!is_player_in_front_of_part(w)) w.counter = stream_end;
        if (w.counter >= stream_end) {
            w.phase = 0;
            w.counter = 0;
        }
        return;
    }
    if (on_beat) {
        ++w.counter;
        if (w.counter == 1) shoot(w, split_bullet_kind, split_speed, w.base_angle);
    }
    if (w.counter >= split_end) {
        w.phase = 0;
        w.counter = 0;
    }
}

}  // namespace

void update_piece_weapon(EnemyPart& w)
{
    Enemy& o = *w.owner;
    EnemyPart* holder = piece_holder(o);
    if (w.state == 1) start(w, holder);
    mount_area_gun(w, true);   // on the holder
    run_clock(w, holder);
    Weapon kind = weapon_of(w);
    if (kind == beam) run_beam(w);
    else run_shots(w, kind);
    bool mirrored = kind == beam ? w.facing <= 1 : w.facing == 0;
    w.angle = mirrored ? reduce_angle_double(w.base_angle + 512) : w.base_angle;
    if (holder) {
        holder->work_d[0] = w.base_angle;
        holder->interval = w.phase;
    }
}
