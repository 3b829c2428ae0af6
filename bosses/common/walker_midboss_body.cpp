// The walker mid-boss's body: a heavy two-legged walker that walks to keep
// its distance, jumps after the robot when it has stood long enough or the
// ground breaks under it, and carries a launcher and an arm gun drawn at
// random when it appears.
#include <cmath>

#include "bosses/common/boss_conventions.h"
#include "bosses/common/walker_jump.h"
#include "bosses/common/walker_midboss.h"
#include "core/geometry/angles.h"
#include "core/geometry/terrain.h"
#include "core/stage/camera.h"
#include "core/stage/stage_state.h"
#include "enemies/shared/enemy_movement.h"
#include "parts/shared/listed_parts.h"
#include "platform/kit_sys.h"

namespace {

constexpr double rough_radius = 48.0;
constexpr short pointer_radius = 48;

// Walking stops and a jump may start once e.counter reaches this; ground breaking under the feet
// sets the counter to it at once.
constexpr int jump_request = 192;
// The walk target is clamped to [32 - scroll_x, 416 - scroll_x]; with scroll_x = -100 that is 132
// to 516.
constexpr double view_width = 448;
constexpr double walk_inset = 32;
constexpr double walk_keep = 32;
constexpr double walk_distance = 160;
constexpr double walk_stop = 4;
constexpr short walker_probe = 16;
constexpr double walk_acceleration = 0.25;
constexpr short standing_tiles = 1;
constexpr int tread_damage = 16;
constexpr double landing_beyond = 80;        // lands this far beyond the robot
constexpr double jump_height = 48;
constexpr double wreck_spread = 16;

// a touch on a solid enemy ends this walker's rise or leap
WalkerGait gait_of(const WalkerMidboss& t)
{
    // Only touch_ends_move is set; leap_wall_tilts_body keeps its default false.
    return {t.box_half_width, t.box_top, t.box_bottom, t.rise_speed, t.leap_speed, standing_tiles, tread_damage, true};
}

// A weapon the pool had no room for counts as idle, so a walker missing one can still walk and
// jump.
bool is_idle(const EnemyPart* weapon) { return !weapon || weapon->phase <= 0; }

void add_back_part(Enemy& e, short index, int kind, double ox, double oy, double angle, EnemyPart* parent, int frame)
{
    EnemyPart* p = add_listed_part(e, 1, index, kind, ox, oy, angle, parent, frame);
    if (p) p->brightness = 192;
}

void make_launcher_pieces(Enemy& e, const WalkerMidboss& t, int launcher, bool after_arm)
{
    for (const WalkerLauncherPiece& piece : t.launchers[launcher]) {
        // An index of -1 is an empty slot. after_arm splits one table into the two passes made
        // before and after the arm gun.
        if (piece.index < 0 || piece.after_arm != after_arm) continue;
        EnemyPart* parent = piece.parent_index < 0 ? nullptr : listed_part(e, 1, piece.parent_index);
        // Pieces entered by hand go into list 2 at their index through add_listed_part; the rest
        // are attached straight by index.
        if (piece.entered_by_hand)
            add_listed_part(e, 2, piece.index, piece.kind, piece.offset_x, piece.offset_y, 0, parent, piece.frame);
        else
            attach_enemy_part(piece.index, piece.kind, 0, &e, parent, piece.frame, piece.offset_x, piece.offset_y);
    }
}

void make_parts(Enemy& e, const WalkerMidboss& t)
{
    add_back_part(e, 0, 31, 0, t.hip_y, 256, nullptr, midboss_hip_frame);
    // listed_part's list 0 names list 1 here. The knee (entry 2) is made before the foot (entry 1)
    // because the foot hangs on the knee.
    add_back_part(e, 2, 31, 0, 0, 256, listed_part(e, 0, 0), midboss_knee_frame);
    add_back_part(e, 1, 31, 0, t.foot_y, 256, listed_part(e, 0, 2), midboss_foot_frame);
    add_back_part(e, midboss_flame_index, 14, t.flame_x, t.flame_y, 256, listed_part(e, 0, 1), t.flame_value);
    add_back_part(e, midboss_holder_index, 31, 0, 0, 0, nullptr, midboss_holder_frame);
    // order matters: replays draw the launcher type, then the arm type,
    // even when the pool had no room for the holder
    int launcher = sys_rand() % midboss_weapon_types;
    int arm = sys_rand() % midboss_weapon_types;
    const short* weapon_index = t.weapon_index[launcher];
    EnemyPart* holder = midboss_holder(e);
    if (holder) {
        // The holder keeps the launcher type in interval and the arm type in counter. work_i[0]
        // and [1] keep the list-2 entries that midboss_weapon reads.
        holder->interval = launcher;
        holder->counter = arm;
        holder->work_i[0] = weapon_index[0];
        holder->work_i[1] = weapon_index[1];
    }
    // List 2 repeats the leg chain at angle 768, each bone parented within list 2.
    add_listed_part(e, 2, 0, 31, 0, t.hip_y, 768, nullptr, midboss_hip_frame);
    add_listed_part(e, 2, 2, 31, 0, 0, 768, listed_part(e, 1, 0), midboss_knee_frame);
    add_listed_part(e, 2, 1, 31, 0, t.foot_y, 768, listed_part(e, 1, 2), midboss_foot_frame);
    make_launcher_pieces(e, t, launcher, false);
    // The arm gun sits 16 px above the body at its table entry, its frame chosen by the arm type.
    attach_enemy_part(weapon_index[1], 31, 0, &e, nullptr, t.arm_frame[arm], 0, -16);
    make_launcher_pieces(e, t, launcher, true);
}

void appear(Enemy& e, const WalkerMidboss& t)
{
    e.rough_radius = rough_radius;
    e.state = enemy_live;
    shape_walker_body(e, t.hp, t.circles, gait_of(t));
    // a full part pool frees the record here; the rest still runs, so the
    // driver counts the mid-boss off at once and the stage clears
    make_parts(e, t);
    boss_appear(e, 1, midboss_hold, nullptr, pointer_radius);
    e.homing_circle = 0;
    e.liquid_damage = t.liquid_damage;
}

void walk(Enemy& e, const WalkerMidboss& t, bool weapons_idle)
{
    double tx = player_target_x();
    // Keeps 160 px from the robot on the walker's side: robot at 300 and walker at 400 give 460.
    // The target changes only when it moves 32 px or more, and the walker stops within 4 px of it.
    double target = e.x > tx ? tx + walk_distance : tx - walk_distance;
    double low = walk_inset - scroll_x, high = view_width - scroll_x - walk_inset;
    if (target < low) target = low;
    if (target > high) target = high;
    if (std::fabs(e.target_x - target) >= walk_keep) e.target_x = target;
    if (std::fabs(e.x - e.target_x) <= walk_stop) e.direction = 0;
    else e.direction = e.x <= e.target_x ? 1 : -1;

    // The walker turns toward the robot only while its weapons are idle and it stands on the
    // ground.
    turn_facing_toward_player(e, weapons_idle && !e.airborne ? 1 : 0, 0, 1);
    // It stands still while a weapon fires or a jump is due.
    double speed = !weapons_idle || e.counter >= jump_request ? 0 : t.walk_speed;
    // A walker that falls off the map skips the wreck and goes straight to the last blast.
    if (move_ground_walker(e, walker_probe, speed, walk_acceleration, 0, 0)) {
        e.state = boss_last_blast_state;
        return;
    }
    if (probe_ground_under_enemy(e, standing_tiles, tread_damage, 1)) e.counter = jump_request;

    // A jump needs settled facing, idle weapons, ground underfoot and no sideways speed. It lands
    // 80 px beyond the robot after rising 48 px.
    if (e.counter >= jump_request && is_walker_settled(e.facing) && weapons_idle && !e.airborne && e.vx == 0) {
        start_walker_jump(e, 0, -landing_beyond);
        // Facing 0 (left) when the landing column lies to the left.
        e.facing_target = e.x > e.target_x ? 0 : 255;
        e.target_y = e.y - jump_height;
    }
}

void live(Enemy& e, const WalkerMidboss& t)
{
    e.contact_cooldown = 0.0;
    // The holder gives the turning frame 1 + 3 x launcher + arm; launcher 2 with arm 1 gives frame
    // 8.
    EnemyPart* holder = midboss_holder(e);
    bool weapons_idle = is_idle(midboss_weapon(e, 0)) && is_idle(midboss_weapon(e, 1));
    bool was_settled = is_walker_settled(e.facing);
    if (e.phase == walker_on_ground) walk(e, t, weapons_idle);
    else if (step_walker_jump(e, gait_of(t))) e.state = boss_last_blast_state;
    // the turning view of the loadout it carries
    if (e.frame == 1 && holder) e.frame = static_cast<short>(1 + 3 * holder->interval + holder->counter);
    raise_walker_turn_dust(e, was_settled);
    // The flash starts on the frame the walker left the map, since the wreck states are skipped.
    if (e.state == boss_last_blast_state) screen_flash = boss_flash_start;
}

void fall_as_wreck(Enemy& e, const WalkerMidboss& t)
{
    // e.work_d0 is reset to 0 when the wreck begins.
    e.work_d0 += e.vy;   // the distance fallen
    // The wreck's rough radius is held only while fall_boss_wreck runs; the live value is put back
    // after.
    e.rough_radius = t.wreck_rough_radius;
    int landed = fall_boss_wreck(e, t.wreck_landing_margin, wreck_spread, blast_medium_plain);
    e.rough_radius = rough_radius;
    if (landed) e.state = boss_last_blast_state;
}

}  // namespace

void update_walker_midboss(Enemy& e, const WalkerMidboss& t)
{
    switch (e.state) {
    case enemy_spawned: appear(e, t); break;
    case enemy_live: live(e, t); break;
    case enemy_dying:
        begin_boss_wreck(e, 0, true, blast_large);
        e.work_d0 = 0;
        break;
    case boss_wreck_state: fall_as_wreck(e, t); break;
    case boss_last_blast_state: finish_boss_wreck(e, true, false); break;
    default: break;
    }
    // The gauge is registered on every frame, including the frame the record is freed.
    register_boss_gauge(e, 0);
}
