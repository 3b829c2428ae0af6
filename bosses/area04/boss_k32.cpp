// The area-4 boss's body: an invisible carrier that flies in from beyond
// the map's right edge and then hovers, swaying, at the view's height. All
// the player fights is carried in its lists: the core under its shell, the
// beam cannon, the emitters on their guns, and the turrets on the shell.
#include <cmath>

#include "bosses/area04/boss_roles.h"
#include "bosses/boss_members.h"
#include "bosses/common/boss_conventions.h"
#include "core/drawing/frame.h"
#include "core/effects/effect.h"
#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/body_movement.h"
#include "core/geometry/terrain.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "core/world/player_state.h"
#include "enemies/shared/enemy_movement.h"
#include "enemies/shared/step_toward.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr short pilot_boss_face = 4;
constexpr short pilot_face_time = 204;
// The body starts this far past the map's right edge, which appear puts at map_width * 16.
constexpr double beyond_map = 256;
constexpr double home_inset = 48;
constexpr double fly_in_speed = 1.6;
// Vertical flight uses hover_rush only while base_y is at least far_from_centre from the view's
// centre, so the body catches up fast when the view has moved away.
constexpr double hover_speed = 1.6, hover_rush = 6.4, far_from_centre = 224;
// Within near units of a goal, the speed becomes distance * speed * near_share each frame. For
// example, 4 units away at 1.6 gives 0.8, with a floor of slowest; at arrived or closer the flight
// stops.
constexpr double speed_change = 0.1, slowest = 0.1, near = 8, near_share = 0.125, arrived = 1;
constexpr int offset_step = 64;
constexpr int offset_every = 128;
constexpr double sway_x_step = 4, sway_y_step = 8;
constexpr double wreck_rough_radius = 96;
constexpr double wreck_blast_left = -90, wreck_blast_top = -60;
constexpr int wreck_blast_width = 60, wreck_blast_height = 120;
constexpr int boss_death_flash = 4;
constexpr double blast_back = 40, blast_apart = 64;

// One row per part made by make_parts. The parent is found with listed_part using a list number
// one below list, so list-1 rows look in 0 and list-2 rows look in 1.
struct PartRow {
    short list, index;
    int kind;
    int frame;
    short parent;   // index in the same list, -1 on the body
    double ox, oy, angle;
};

// Order matters: each gun is made before the emitter on it, and recorded
// runs take their part slots in this order.
const PartRow part_rows[] = {
    {1, 1, 32, 10, -1, 32, -1, 0},    {1, 0, 31, 2, 1, -48, 0, 0},
    {1, 3, 32, 10, -1, 32, -1, 0},    {1, 2, 31, 2, 3, -48, 0, 0},
    {1, 5, 32, 8, -1, 32, -1, 0},     {1, 4, 31, 2, 5, -48, 0, 0},
    {1, 7, 32, 10, -1, 32, 1, 0},     {1, 6, 31, 2, 7, -48, 0, 0},
    {1, 9, 32, 10, -1, 32, 1, 0},     {1, 8, 31, 2, 9, -48, 0, 0},
    {1, 11, 32, 9, -1, 32, 1, 0},     {1, 10, 31, 2, 11, -48, 0, 0},
    {1, 12, 31, 2, -1, -44, -20, 0},  {1, 13, 31, 2, -1, -44, 20, 0},
    {1, 14, 31, 0, -1, 0, 0, 0},      {1, 15, 31, 1, -1, 32, 0, 0},
    {2, 0, 31, 3, -1, 0, -64, 0},     {2, 1, 31, 3, -1, 0, 64, 0},
    {2, 2, 14, -10080, 1, -10, 39, 256}, {2, 3, 14, -10080, 1, 33, 39, 256},
    {2, 4, 14, -10080, 1, 70, -13, 0},
    {2, 5, 32, 0, 0, -72, 0, 0},      {2, 6, 32, 0, 0, -64, 24, 0},   {2, 7, 32, 0, 0, -56, 48, 0},
    {2, 8, 32, 0, 1, -56, -48, 0},    {2, 9, 32, 0, 1, -64, -24, 0},  {2, 10, 32, 0, 1, -72, 0, 0},
    {2, 11, 31, 4, 0, 0, 0, 0},       {2, 12, 31, 6, 1, 0, 0, 0},
};

// Fields in this kind's roles.
double& base_x(Enemy& e) { return e.work_d0; }
double& base_y(Enemy& e) { return e.work_d1; }
// The sway angles grow each frame in move and are kept in range by reduce_angle_double.
double& sway_x(Enemy& e) { return e.work_d2; }
double& sway_y(Enemy& e) { return e.work_d3; }
// Walks between -offset_step and offset_step in hover, and is pinned to 0 in the final phase.
int& vertical_offset(Enemy& e) { return e.work_i1; }
int& offset_step_of(Enemy& e) { return e.work_i2; }

void make_parts(Enemy& e)
{
    for (const PartRow& r : part_rows) {
        // Because rows run in table order, a gun's slot is filled before the emitter that names it
        // as parent is looked up.
        EnemyPart* parent = r.parent < 0 ? nullptr : listed_part(e, r.list == 1 ? 0 : 1, r.parent);
        // a full pool frees the body; the rest goes on as the boss always has
        EnemyPart* p = add_listed_part(e, r.list, r.index, r.kind, r.ox, r.oy, r.angle, parent, r.frame);
        // Only list-1 parts that were actually added get this brightness; a null result is
        // skipped.
        if (p && r.list == 1) p->brightness = 192;
    }
}

void appear(Enemy& e)
{
    e.collision_class = 0;
    e.state = enemy_live;
    e.rough_radius = 0;
    e.margin_x = -1;
    e.margin_y = -1;
    e.hp = e.hp_max = -1;
    e.facing = 0;
    make_parts(e);
    boss_count = 1;
    respawn_hold = boss_hold;
    pilot_expression = pilot_boss_face;
    pilot_blink_timer = pilot_face_time;
    pilot_expression_hold = 0;
    e.counter = 0;
    // Phase -1 makes live run fly_in; hover takes over once fly_in sets phase 0.
    e.phase = -1;
    e.counted_boss = 1;
    e.work_i0 = e.work_i1 = e.work_i2 = 0;
    // The fly-in covers beyond_map + home_inset = 304 units, from map_width * 16 + 256 to
    // map_width * 16 - 48.
    e.x = map_width * 16.0 + beyond_map;
    e.y = view_centre_y();
    base_x(e) = e.x;
    base_y(e) = e.y;
    e.target_y = e.y;
    e.target_x = map_width * 16.0 - home_inset;
    // Picks at random whether the vertical offset first walks up or down.
    offset_step_of(e) = sys_rand() % 2 == 1 ? -offset_step : offset_step;
    sway_x(e) = sway_y(e) = 0;
    e.frame = 0;
    // work_d4 is the flight speed that fly_in and hover adjust and set_flight_velocity then uses.
    e.work_d4 = fly_in_speed;
    e.heading = 512;
}

void fly_in(Enemy& e)
{
    // Distance is taken from the unswayed base position, so the sway never delays arrival.
    double d = std::fabs(base_x(e) - e.target_x);
    if (d < near) {
        e.work_d4 = d * e.work_d4 * near_share;
        if (e.work_d4 < slowest) e.work_d4 = slowest;
    } else {
        e.work_d4 = step_toward(e.work_d4, fly_in_speed, speed_change);
    }
    // Arrival resets the counter, stops the speed and hands over to hover through phase 0.
    if (d <= arrived) {
        e.counter = 0;
        e.phase = 0;
        e.work_d4 = 0;
    }
}

void hover(Enemy& e)
{
    short core_phase = a4_core_phase(e);
    // True when the core phase is a multiple of a4_final, which includes 0. In any other phase the
    // top speed is 0, so the body eases to a stop.
    bool settled = core_phase % a4_final == 0;
    double centre = view_centre_y();
    e.target_y = centre + vertical_offset(e);
    // 768 and 256 are opposite headings on the 1024-unit circle; the pick points the flight toward
    // the target's side.
    e.heading = base_y(e) > e.target_y ? 768 : 256;
    double top = std::fabs(base_y(e) - centre) >= far_from_centre ? hover_rush : hover_speed;
    if (!settled) top = 0;
    double d = std::fabs(base_y(e) - e.target_y);
    if (d < near) {
        e.work_d4 = d * e.work_d4 * near_share;
        // When close, a speed that falls below slowest is held at slowest only while settled.
        // Otherwise it drops to 0.
        if (e.work_d4 < slowest) e.work_d4 = settled ? slowest : 0;
    } else {
        e.work_d4 = step_toward(e.work_d4, top, speed_change);
    }
    if (d <= arrived) e.work_d4 = 0;
    // In the final phase the target is the view's centre itself.
    if (core_phase >= a4_final) {
        vertical_offset(e) = 0;
    } else if (e.state_timer % offset_every == 0) {
        // the offset walks 64, 0, -64, 0, 64 ... or the mirror of it
        vertical_offset(e) += offset_step_of(e);
        if (vertical_offset(e) >= offset_step) offset_step_of(e) = -std::abs(offset_step_of(e));
        if (vertical_offset(e) <= -offset_step) offset_step_of(e) = std::abs(offset_step_of(e));
    }
}

void move(Enemy& e)
{
    // The base position advances by the vx, vy that set_flight_velocity fills in.
    set_flight_velocity(e);
    base_x(e) += e.vx;
    base_y(e) += e.vy;
    sway_x(e) = reduce_angle_double(sway_x(e) + sway_x_step);
    sway_y(e) = reduce_angle_double(sway_y(e) + sway_y_step);
    const EnemyPart* core = a4_core(e);
    // The sway amplitudes come from the core, which grows them while its shell is closed and
    // shrinks them to 0 while it is open. With no core there is no sway.
    double amp_x = core ? core->work_d[0] : 0, amp_y = core ? core->work_d[1] : 0;
    e.x = rotated_offset_x(base_x(e), amp_x, 0, sway_x(e));
    e.y = rotated_offset_y(base_y(e), amp_y, 0, sway_y(e));
}

void live(Enemy& e)
{
    if (e.phase == -1) fly_in(e);
    else hover(e);
    move(e);
}

void blast_pair(short layer, double x, double y)
{
    // Two huge blasts 40 behind the point, 64 above and 64 below it.
    explode_huge(layer, x - blast_back, y - blast_apart);
    explode_huge(layer, x - blast_back, y + blast_apart);
}

void begin_wreck(Enemy& e)
{
    // blast_pair is handed on as the wreck's blast routine.
    begin_boss_wreck(e, 0, true, blast_pair);
    e.rough_radius = wreck_rough_radius;
}

// The wreck falls like every boss's, but blasts a point behind it: within
// (x - 90 .. x - 30, y - 60 .. y + 60).
void fall(Enemy& e)
{
    // When the fall is done, the next frame runs finish.
    if (fall_boss_wreck_from_corner(e, e.rough_radius, wreck_blast_left, wreck_blast_top, wreck_blast_width,
                                    wreck_blast_height, blast_medium_plain))
        e.state = boss_last_blast_state;
}

void finish(Enemy& e)
{
    blast_pair(2, e.x, e.y);
    e.state = enemy_free;
    request_sound(se_boss_death);
    spawn_effect(boss_death_flash, 0, e.x, e.y, 0, 0, 1, 1.0);
    // Marks the stage cleared once the body is freed.
    stage_clear_state = 1;
}

}  // namespace

void update_boss_k32_area4(Enemy& e)
{
    switch (e.state) {
    case enemy_spawned: appear(e); break;
    case enemy_live: live(e); break;
    case enemy_dying: begin_wreck(e); break;
    case boss_wreck_state: fall(e); break;
    case boss_last_blast_state: finish(e); break;
    default: break;
    }
    // Runs every frame in every state, so the boss gauge count never stays below 1.
    if (boss_gauge_count < 1) boss_gauge_count = 1;
}
