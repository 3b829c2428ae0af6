// The extra mid-boss twins' part kinds 31 and 33 (legs, holder, back gun
// and arm gun) and 32 (the bomb launcher, and the hatch cover that turns
// with the escort's hatch). Twin 0's arm gun lays eight curving shots,
// twin 1's fires eight pairs.
#include "bosses/area08/midboss_twin_layout.h"
#include "bosses/boss_part_members.h"
#include "core/geometry/angles.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy_bullet.h"
#include "parts/shared/part_mounts.h"

using namespace twins;
using namespace twins::extra;

namespace {

constexpr double arm_margin = 128;
constexpr int curving_kind = 21;
constexpr int curving_shots = 8;
constexpr double curving_speed = 1.2;
constexpr int pair_kind = 20;
constexpr double pair_speed = 2.4;
constexpr short pair_speed_class = 2;

constexpr double cover_rough_radius = 16;
constexpr double cover_orbit = 3.0;

// parameters 1-8 bend the shots apart, the other way while facing left
void fire_curving(EnemyPart& gun, double mx, double my)
{
    int sign = gun.facing == 0 ? -1 : 1;
    for (int i = 1; i <= curving_shots; ++i)
        spawn_enemy_bullet(curving_kind, 1, 0, 0, sign * i, mx, my, curving_speed, gun.base_angle, arm_margin, 0);
}

void fire_pair(EnemyPart& gun, double mx, double my)
{
    for (int side : {-1, 1})
        spawn_enemy_bullet(pair_kind, 1, 0, pair_speed_class, side, mx, my, pair_speed, gun.base_angle, arm_margin, 0);
}

const WalkerTwinGuns guns = {
    16, 0,
    {{16, 0, 1, 1, 2, 45, 6.0, fire_curving}, {20, 8, 1, 8, 9, 48, 6.0, fire_pair}},
    {16, 5, 1, 1, 2, 50, 10.0, fire_twin_shoulder_gun},
    left_arm_frame + 1,   // no spinning barrels
    true,
};

constexpr int bomb_kind = 4;
constexpr int bomb_beat_base = 12;
constexpr short bomb_beat_factor = 2;

int bomb_beat() { return scaled_interval(bomb_beat_base, bomb_beat_factor); }

const TwinMissileBox bomb_launcher = {bomb_kind, bomb_beat};

void update_hatch_cover(EnemyPart& p)
{
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = cover_rough_radius;
        p.behind_when_left = 1;
    }
    // not the bobbing mount: the cover keeps the facing it was made with,
    // and bobs on that side whichever way the twin faces
    place_bobbing_part(p, false, cover_orbit);
    if (const EnemyPart* hatch = escort_hatch(*p.owner)) p.frame = hatch->frame;
}

}  // namespace

void update_midboss_part_k31_area8(EnemyPart& p) { update_walker_twin_part(p, guns); }

void update_midboss_part_k32_area8(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    if (p.frame >= missile_box_frame) update_walker_twin_missile_box(p, bomb_launcher);
    else update_hatch_cover(p);
}
