// The parts of the area-5 pieces (part kinds 34 and 37): the hanging
// three-segment tail with its hidden end, and the holder that swings the
// weapon about the piece.
#include "bosses/area05/boss_piece_roles.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

namespace {

constexpr double part_rough_radius = 16;
constexpr short tail_child_index = piece_tail_end_index;

// Tail ----------------------------------------------------------------------

void update_tail(EnemyPart& p)
{
    if (p.state == 1) p.rough_radius = part_rough_radius;
    // the cone reads frames 0-3; the second kind-34 piece's 8-11 are the same segments
    int own = p.frame;
    bool second = own >= piece_second_frames;
    if (second) p.frame -= piece_second_frames;
    aim_part_in_cone(*p.owner, p, 448, 384, 256, 288, 128, 64, 352, 256, 64, 0, tail_child_index, 1.0);
    if (second) p.frame = own;
}

// Holder --------------------------------------------------------------------

constexpr double reach = 320;
constexpr double rest_turn = 16, firing_turn = 32;

void start_holder(EnemyPart& p)
{
    p.state = 2;
    p.rough_radius = part_rough_radius;
    p.countdown = 0;
    p.interval = 0;
    p.work_i[0] = 0;
}

}  // namespace

void update_piece_holder(EnemyPart& p)
{
    const Enemy& o = *p.owner;
    if (p.state == 1) start_holder(p);
    p.facing = o.facing;
    place_part_with_recoil(p);
    // the weapon leaves its aim in work_d[0] and its phase in interval
    double weapon_aim = p.work_d[0];
    if (p.interval == 0) {
        bool left = p.facing < 128;
        double target = reduce_angle_double(left ? weapon_aim - reach : weapon_aim + reach);
        target = left ? clamp_angle_to_arc(64, 320, o.angle, target) : clamp_angle_to_arc(192, 448, o.angle, target);
        p.base_angle = turn_toward_angle(target, p.base_angle, rest_turn);
    } else {
        p.base_angle = turn_toward_angle(weapon_aim, p.base_angle, firing_turn);
    }
    p.angle = p.facing <= 1 ? reduce_angle_double(p.base_angle + 512) : p.base_angle;
}

void update_boss_part_k34_area5(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    int role = piece_role_frame(p.frame);
    bool tail = p.frame == piece_hidden_frame || (role >= 0 && role <= piece_tail_last_frame);
    if (tail) {
        update_tail(p);
        return;
    }
    if (p.state == 3) {
        p.state = role == piece_holder_frame ? 4 : 0;
        return;
    }
    if (p.state >= 4) {
        p.state = 0;
        return;
    }
    if (role == piece_holder_frame) update_piece_holder(p);
    else update_piece_weapon(p);
}
