// The three flying pieces that open the area-5 boss fight (enemy kinds 34
// and 35): each hovers beside the robot, pausing now and then, dashes at it
// when its weapon calls for it, and keeps a gauge of its own at the index
// the director gave it as its map row.
#include <cmath>

#include "bosses/area05/boss_piece_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/distance.h"
#include "core/stage/balance_scaling.h"
#include "core/stage/camera.h"
#include "core/stage/screen_shake.h"
#include "core/stage/stage_state.h"
#include "core/world/score.h"
#include "enemies/shared/area_rules.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/flyer_move.h"
#include "enemies/shared/step_toward.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr int piece_hp = 2800;
constexpr double rough_radius = 24;
constexpr double cull_margin = 56;
constexpr signed char circles[2][3] = {{8, 0, -8}, {4, 0, 10}};   // radius, x, y
constexpr short box_half_width = 8, box_top = 16, box_bottom = 16;
constexpr int dash_damage_class = 5;

constexpr double start_speed = 3.2;
constexpr double top_speed = 4.0;
// dash_phase waits for the piece to stop, 101 dashes and 102 brakes. Negative phases are the
// entry.
constexpr short dash_phase = piece_dash_phase, dashing = 101, braking = 102;
constexpr short entering = -1, entry_flight = -2;
constexpr double dash_overshoot = 64;
constexpr double dash_speed = 3.6;
constexpr short dash_speed_class = 2;
constexpr double edge_distance = 32;
constexpr double view_width = 448, view_height = 224;
constexpr double entry_line = 112;             // the view's vertical centre
constexpr double chase_x_distance = 160;
constexpr short chase_x_margin = 32;
// The chase y is row*16 plus the drawn offset. Example: the beam piece uses row 5, so 80 px with
// an offset from -16 to 16.
constexpr double chase_rows[3] = {5, 6, 7};    // beam piece, stream piece, splitting-shot piece
constexpr double row = 16;
constexpr double hover_turn = 4.8, edge_turn = 32;
constexpr double wall_slow = 0.25;
constexpr double pause_slow = 0.0625;
constexpr double near_distance = 32, near_speed = 0.8;
// Every 192 state_timer frames the piece pauses for 48 frames, during which spawn_value counts
// down.
constexpr int pause_every = 192;
constexpr int pause_frames = 48;
constexpr double firing_slow = 0.25;
// These are shares of the top speed. At a top speed of 4, the piece gains 0.125 a frame; braking
// adds 0.5 more, for 0.625 a frame.
constexpr double acceleration = 0.03125, brake = 0.125;   // of the top speed per frame
constexpr double tilt_share = 0.25, tilt_lean = 32, tilt_turn = 1.6;
constexpr int dash_tile_damage = 10000;
constexpr double bounced_speed_floor = 0.8;

// The same slot holds the chase x offset while hovering and the distance dashed while dashing. The
// dash starts it at 0, and braking ends by drawing new offsets.
double& dashed(Enemy& e) { return e.work_d0; }        // the x chase offset while hovering
double& top(Enemy& e) { return e.work_d2; }
double& tilt(Enemy& e) { return e.work_d3; }
double& dash_length(Enemy& e) { return e.work_d5; }

// order matters: replays draw x's offset before y's
void draw_chase_offsets(Enemy& e)
{
    // The x offset is -32 to 32 in steps of 16, and the y offset is -16 to 16 in steps of 8.
    e.work_d0 = (sys_rand() % 5 - 2) * 16;
    e.work_d1 = (sys_rand() % 5 - 2) * 8;
}

struct PartRow {
    short index;
    short frame_step;   // added to the first picture; the hidden end has its own frame
    short parent;       // list-2 index, -1 none
    double offset_x, offset_y;
};

// Made in this order: the hidden end hangs on the lower segment, made before it.
constexpr PartRow part_rows[6] = {
    {piece_tail_top_index, 0, -1, 0, 0},      {piece_tail_middle_index, 1, piece_tail_top_index, 0, 8},
    {piece_tail_lower_index, 2, piece_tail_middle_index, 0, 8}, {piece_tail_end_index, 0, piece_tail_lower_index, 2, 5},
    {piece_holder_index, 4, -1, 0, -8},       {piece_weapon_index, 5, piece_holder_index, -8, 0},
};
constexpr int glow_kind = 36;

void make_parts(Enemy& e)
{
    // The splitting-shot kind uses its own part kind, and the others use piece_kind_first.
    int kind = e.kind == piece_kind_split ? piece_split_part_kind : piece_kind_first;
    int first = e.frame;
    for (const PartRow& r : part_rows) {
        EnemyPart* parent = r.parent < 0 ? nullptr : listed_part(e, 1, r.parent);
        // Each part's picture is the body's first picture plus its step. The hidden end uses
        // piece_hidden_frame instead.
        int frame = r.index == piece_tail_end_index ? piece_hidden_frame : first + r.frame_step;
        add_listed_part(e, 2, r.index, kind, r.offset_x, r.offset_y, 0, parent, frame);
    }
    // The glow part has no parent and sits at the body's centre.
    add_listed_part(e, 2, piece_glow_index, glow_kind, 0, 0, 0, nullptr, 0);
}

void appear(Enemy& e)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    e.hp = e.hp_max = piece_hp;
    e.score_value = boss_score_value(piece_hp);
    for (int c = 0; c < 2; ++c) {
        e.hit_radius[static_cast<size_t>(c)] = circles[c][0];
        e.hit_x[c] = circles[c][1];
        e.hit_y[c] = circles[c][2];
    }
    e.box_half_width = box_half_width;
    e.box_top = box_top;
    e.box_bottom = box_bottom;
    face_enemy_toward_player(e);
    // a full part pool frees the piece; the rest still runs and the driver counts it off
    make_parts(e);
    e.work_d4 = start_speed;
    e.spawn_value = 0;
    e.work_i0 = 0;
    // The heading starts at 512 when facing is 0, and at 0 otherwise.
    e.heading = e.facing == 0 ? 512 : 0;
    draw_chase_offsets(e);
    e.airborne = 1;
    tilt(e) = 0;
    dash_length(e) = 0;
    top(e) = top_speed;
    // the director keeps the count and the respawn hold is the boss's to set
    boss_appear(e, boss_count, 0, nullptr, static_cast<short>(rough_radius));
    // unlike a boss the pieces keep the view's margins
    e.margin_x = cull_margin;
    e.margin_y = cull_margin;
    e.anchor_x = e.x;
    e.anchor_y = e.y;
    // Phase -1 sends the piece into the view, toward its spawn x on the view's centre line.
    e.phase = entering;
}

bool is_in_view_vertically(const Enemy& e)
{
    // y is truncated to whole pixels before the scroll and the shake offset are added. The piece
    // counts as in view from 0 to 224 inclusive.
    double screen_y = static_cast<int>(e.y) + scroll_y + screen_shake.offset_y;
    return screen_y >= 0 && screen_y <= view_height;
}

double chase_row(const Enemy& e)
{
    if (e.kind == piece_kind_split) return chase_rows[2];
    return e.frame >= piece_second_frames ? chase_rows[1] : chase_rows[0];
}

double hover_target(Enemy& e)
{
    double s = top(e);
    double px = e.x, py = e.y;
    // px and py start at the piece's own position. They are passed by pointer and come back as the
    // clamped chase point.
    clamp_chase_point(chase_x_margin, box_top, box_bottom, &px, &py, e.work_d0 + chase_x_distance,
                      chase_row(e) * row + e.work_d1);
    if (e.phase < 0) {
        px = e.anchor_x;
        py = entry_line - scroll_y;
        // The entry heading is set only once, as phase -1 turns into -2. If the piece is already
        // in view, it goes from -1 to 0 within the same frame.
        if (e.phase == entering) {
            e.heading = angle_to_point(e.x, e.y, px, py);
            e.phase = entry_flight;
        }
        if (is_in_view_vertically(e)) e.phase = 0;
    }
    if (e.spawn_value > 0) {
        --e.spawn_value;
        // During a pause only the vertical chase remains.
        px = e.x;
    }
    short a = angle_to_point(e.x, e.y, px, py);
    e.heading = turn_toward_angle(a, e.heading, hover_turn);
    double target = turn_falloff_speed(a, e.heading, s);
    // At the map edge the piece turns at 32 instead of 4.8 and aims for a speed of 0.
    if (is_at_map_edge(e)) {
        e.heading = turn_toward_angle(a, e.heading, edge_turn);
        target = 0;
    }
    // Until the piece has once counted as in view, its target speed is 0. It coasts in on its
    // starting 3.2 as that speed decays.
    if (e.work_i0 == 0) target = 0;
    if (e.spawn_value > 0) target *= pause_slow;
    // Within 32 px of the chase point, the speed target is 0.8. This overrides the pause and the
    // edge stop.
    if (distance_between(e.x, e.y, px, py) < near_distance) target = near_speed;
    if (e.state_timer % pause_every == 0) e.spawn_value = pause_frames;
    return target;
}

bool nears_view_edge(const Enemy& e)
{
    // Only a view edge that lies in the direction of travel counts.
    return (e.vy < 0 && e.y <= edge_distance - scroll_y) ||
           (e.vy > 0 && e.y >= view_height - scroll_y - edge_distance) ||
           (e.vx < 0 && e.x <= edge_distance - scroll_x) || (e.vx > 0 && e.x >= view_width - scroll_x - edge_distance);
}

double speed_target(Enemy& e)
{
    double s = top(e);
    if (e.phase == dash_phase) {
        dashed(e) = 0;
        // The piece aims at the robot only once it has stopped. The dash runs 64 px past the
        // robot's current position.
        if (e.work_d4 == 0) {
            double tx = player_target_x(), ty = player_target_y();
            e.phase = dashing;
            e.heading = angle_to_point(e.x, e.y, tx, ty);
            dash_length(e) = distance_between(e.x, e.y, tx, ty) + dash_overshoot;
        }
        return 0;
    }
    if (e.phase == dashing) {
        dashed(e) += e.work_d4;
        // The dash ends when its length runs out, when contact damage is on cooldown or when a
        // view edge is near.
        if (dashed(e) >= dash_length(e) || e.contact_cooldown > 0 || nears_view_edge(e)) e.phase = braking;
        return scaled_speed(dash_speed_class, dash_speed);
    }
    if (e.phase == braking) {
        // Braking ends at a speed of 0. The piece then returns to hovering with new chase offsets.
        if (e.work_d4 == 0) {
            e.phase = 0;
            draw_chase_offsets(e);
        }
        return 0;
    }
    // Other positive phases count down by one a frame at a quarter of the top speed.
    if (e.phase > 0) {
        --e.phase;
        return s * wall_slow;
    }
    return hover_target(e);
}

void lean(Enemy& e, double speed)
{
    double s = top(e);
    // Example: heading 512 at full speed with facing 0 gives (0-256)*1*0.25 - 32 = -96 before the
    // angle is reduced.
    double t = (std::fabs(512 - e.heading) - 256) * speed / s * tilt_share + (e.facing == 0 ? -tilt_lean : tilt_lean);
    tilt(e) = turn_toward_angle(reduce_angle_double(t), tilt(e), tilt_turn);
    // While the facing is between its two ends, the piece does not lean.
    if (e.facing > 0 && e.facing < 255) tilt(e) = 0;
    e.angle = static_cast<short>(tilt(e));
}

void fly(Enemy& e)
{
    bool dash = e.phase >= dash_phase;
    short turned = 0;
    // Dash phases fly through tiles and break them; other phases slide along walls.
    int result = fly_flyer(e, dash ? dash_tile_damage : 0, &turned, dash ? circle_mode_break : circle_mode_slide);
    bounce_flyer(e, result, turned, bounced_speed_floor);
}

void live(Enemy& e)
{
    bool dash = e.phase >= dash_phase;
    // The piece hurts on contact only while dashing and with no contact cooldown running.
    e.contact_damage = damage_of_class(dash && e.contact_cooldown <= 0 ? dash_damage_class : -1);

    const EnemyPart* w = piece_weapon(e);
    const EnemyPart* h = piece_holder(e);
    bool attacking = (w && w->phase > 0) || (h && h->phase > 0);
    // The second-set offset is taken off the picture while the facing turns, and then put back.
    short picture = e.frame >= piece_second_frames ? piece_second_frames : 0;
    e.frame = static_cast<short>(e.frame - picture);
    set_flight_velocity(e);
    bool may_turn = !attacking && e.phase <= dash_phase;
    turn_facing_toward_player(e, may_turn ? 1 : 0, 0, 1);
    e.frame = static_cast<short>(e.frame + picture);

    double target = speed_target(e);
    // work_i0 latches to 1 once the piece has been in view, attacked or entered a positive phase.
    if (e.phase > 0 || is_in_view_vertically(e) || attacking) e.work_i0 = 1;
    if (attacking) target *= firing_slow;

    double s = top(e);
    e.work_d4 = step_toward(e.work_d4, target, s * acceleration);
    // While braking, the speed steps twice: once by the acceleration and once by the brake.
    if (e.phase == braking) e.work_d4 = step_toward(e.work_d4, target, s * brake);
    lean(e, e.work_d4);
    fly(e);
}

}  // namespace

void update_boss_k34_area5(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying:
        // the fight goes on: no flash, no clear, no falling wreck
        explode_large(1, e.x, e.y);
        e.state = enemy_free;
        break;
    default: break;
    }
    // The gauge index is the row number the director gave this piece when it was made.
    register_boss_gauge(e, e.cell_row);
}
