// The twins' bodies: each leaps in to land on its own side of the robot,
// stands and shoots, and from time to time jumps over to flank the robot,
// landing on the side of it away from its twin. Each is a counted boss with
// its own gauge; the fight ends when both are gone.
#include "bosses/common/walker_twin.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/stage_state.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/listed_parts.h"

using namespace twins;

namespace {

constexpr double rough_radius = 64.0;
constexpr short pointer_radius = 64;
constexpr short frames_per_twin = 3;       // body pictures: standing, then the turning views
constexpr int back_brightness = 192;

constexpr int jump_request = 1024;
constexpr int decisions_before_jump = 4;   // arm-gun decisions that make the twin jump
constexpr short walker_probe = 16;
constexpr double stand_speed = 2.8;        // never reached: a standing twin only brakes
constexpr double walker_acceleration = 0.25;
constexpr double entry_landing = 144;      // entering: lands this far from the robot on its own side
constexpr double flank_landing = -112;     // jumping: this far from the robot, away from the other twin
constexpr double jump_height = 48;
constexpr double wreck_spread = 16;

short first_frame(const Enemy& e) { return static_cast<short>(frames_per_twin * twin_index(e)); }

// Any weapon firing holds the twin where it stands.
bool is_busy(const Enemy& e)
{
    return is_firing(listed_part(e, 0, shoulder_gun_index)) || is_firing(listed_part(e, 0, missile_box_index)) ||
           is_firing(launcher_of(e)) || is_firing(arm_gun_of(e));
}

// Where the other twin is, seen from the robot: +1 at or left of it, -1
// right of it, 0 while the other twin is not known to fight.
int other_twin_side(const Enemy& e)
{
    Enemy* d = director();
    if (boss_script_state < 2 || !d) return 0;
    return published_x(*d, 1 - twin_index(e)) <= player_target_x() ? 1 : -1;
}

void add_back_part(Enemy& e, short index, int kind, double ox, double oy, double angle, EnemyPart* parent, int frame)
{
    EnemyPart* p = add_listed_part(e, 1, index, kind, ox, oy, angle, parent, frame);
    if (p) p->brightness = back_brightness;
}

void make_parts(Enemy& e, const WalkerTwin& t)
{
    int r = twin_index(e);
    int k = twin_0_gun_kind + 2 * r;
    add_back_part(e, shoulder_gun_index, k, 0, -21, 0, nullptr, shoulder_gun_frame);
    add_back_part(e, back_hip_index, k, 0, 12, 256, nullptr, hip_frame);
    add_back_part(e, back_knee_index, k, 0, 0, 256, listed_part(e, 0, back_hip_index), knee_frame);
    add_back_part(e, back_foot_index, k, 0, 49, 256, listed_part(e, 0, back_knee_index), foot_frame);
    add_back_part(e, flame_index, 14, 4, 15, 256, listed_part(e, 0, back_foot_index), 100);
    add_back_part(e, missile_box_index, k + 1, 16, -32, 0, nullptr, missile_box_frame);
    add_back_part(e, holder_index, k, 0, 0, 0, nullptr, holder_frame);
    if (EnemyPart* holder = holder_of(e)) {
        holder->interval = r;
        holder->counter = r;
        holder->work_i[0] = t.launcher_index[r];
        holder->work_i[1] = t.arm_gun_index[r];
    }
    if (t.add_back_extras) t.add_back_extras(e, r, k);
    add_listed_part(e, 2, front_hip_index, k, 0, 12, 768, nullptr, hip_frame);
    add_listed_part(e, 2, front_knee_index, k, 0, 0, 768, listed_part(e, 1, front_hip_index), knee_frame);
    add_listed_part(e, 2, front_foot_index, k, 0, 49, 768, listed_part(e, 1, front_knee_index), foot_frame);
    t.add_front_weapons(e, r, k);
}

void appear(Enemy& e, const WalkerTwin& t)
{
    e.rough_radius = rough_radius;
    e.margin_x = -1.0;
    e.margin_y = -1.0;
    e.state = enemy_live;
    shape_walker_body(e, t.hp, t.circles, t.gait);
    // a full part pool frees the twin here; the rest still runs, so the
    // driver counts it off at once
    make_parts(e, t);
    // the director set boss_count for both twins, and the twins leave the
    // respawn hold alone
    boss_appear(e, boss_count, 0, nullptr, pointer_radius);
    e.homing_circle = 0;
    e.counter = 0;
    e.liquid_damage = 1;
    e.draw_variant = 1;
    e.frame = first_frame(e);
    // it enters already jumping, to land on its own side of the robot
    start_walker_jump(e, 0, entry_landing);
    e.target_y = e.y - jump_height;
}

void fall_below_map(Enemy& e)
{
    --boss_script_state;
    e.state = boss_last_blast_state;
}

void stand(Enemy& e, EnemyPart* holder, int side, const WalkerGait& gait)
{
    bool busy = is_busy(e);
    e.target_x = e.x;
    e.direction = 0;
    turn_facing_toward_player(e, !busy && !e.airborne ? 1 : 0, 0, 1);
    double speed = busy || e.counter >= jump_request ? 0 : stand_speed;
    if (move_ground_walker(e, walker_probe, speed, walker_acceleration, 0, 0)) {
        fall_below_map(e);
        return;
    }
    if (holder && holder->lift >= decisions_before_jump) e.counter = jump_request;
    else if (probe_ground_under_enemy(e, gait.standing_tiles, gait.tread_damage, 1)) e.counter = jump_request;

    if (e.counter >= jump_request && is_walker_settled(e.facing) && !busy && !e.airborne && e.vx == 0) {
        // lands on the robot's side away from the other twin
        start_walker_jump(e, static_cast<short>(-side), flank_landing);
        e.facing_target = e.x > e.target_x ? 0 : 255;
        e.target_y = e.y - jump_height;
        if (holder) holder->lift = 0;
    }
}

void live(Enemy& e, const WalkerTwin& t)
{
    int side = other_twin_side(e);
    e.contact_cooldown = 0.0;
    bool was_settled = is_walker_settled(e.facing);
    if (e.phase == walker_on_ground) stand(e, holder_of(e), side, t.gait);
    else if (step_walker_jump(e, t.gait)) fall_below_map(e);
    e.frame = static_cast<short>((e.frame == 1 ? 1 : 0) + first_frame(e));
    raise_walker_turn_dust(e, was_settled);
    if (e.state == boss_last_blast_state && boss_script_state == 0) screen_flash = boss_flash_start;
    if (Enemy* d = director()) published_x(*d, twin_index(e)) = e.target_x;
}

void begin_wreck(Enemy& e, const WalkerTwin& t)
{
    --boss_script_state;
    // only the second twin down ends the fight
    begin_boss_wreck(e, first_frame(e), boss_script_state == 0, t.wreck_blast);
    e.work_d0 = 0;
}

void fall_as_wreck(Enemy& e, const WalkerTwin& t)
{
    e.work_d0 += e.vy;   // the distance fallen
    // the rough radius stays, so the wreck falls until 64 px past the bottom line
    if (fall_boss_wreck(e, rough_radius, wreck_spread, t.falling_blast)) e.state = boss_last_blast_state;
}

}  // namespace

namespace twins {

void update_walker_twin(Enemy& e, const WalkerTwin& t)
{
    switch (e.state) {
    case enemy_spawned: appear(e, t); break;
    case enemy_live: live(e, t); break;
    case enemy_dying: begin_wreck(e, t); break;
    case boss_wreck_state: fall_as_wreck(e, t); break;
    case boss_last_blast_state: finish_boss_wreck(e, boss_script_state == 0, false); break;
    default: break;
    }
    register_boss_gauge(e, twin_index(e));
}

}  // namespace twins
