// The twins' part kinds 32 (twin 0) and 34 (twin 1): twin 0's bomb bay,
// twin 1's three-barrel mount with its barrels, and the missile box both
// carry on the back. The arm gun starts each by setting its phase to 1.
#include "bosses/area02/boss_twin_layout.h"
#include "bosses/boss_part_members.h"
#include "bosses/common/walker_midboss_launchers.h"
#include "core/world/scene_state.h"

using namespace twins;

namespace {

constexpr int twin_1_launcher_kind = 34;

// twin 0's bay: six kind-1 missiles, parameter 100, from straight ahead to
// just past straight up
constexpr WalkerBombBay bomb_bay = {6, 1, 100, 64.0 * 5 / 6, 18, -8, 64.0};
// twin 1's mount: three barrels, volleys at spreads 128, 80 and 32
constexpr WalkerMount mount = {48, 3};
// The outer barrels fan two slower bullets outward from the middle; the
// middle barrel fires one along the aim. The twins' spread goes by -1 only
// while facing left (0), +1 at every other facing.
constexpr WalkerBarrel outer_barrel = {16, 2.0, 1.6, 24, 1, 1.2, true, false};
constexpr WalkerBarrel middle_barrel = {16, 2.8, 0, 0, 1, 0, false, false};

constexpr int missile_box_kind = 7;

// a missile every (7 - difficulty) x 4 frames: 28 on EASY down to 12 on ULTRA
int missile_beat() { return (7 - difficulty) * 4; }

const TwinMissileBox missile_box = {missile_box_kind, missile_beat};

}  // namespace

void update_boss_part_k32_area2(EnemyPart& p)
{
    if (!p.owner || p.state < 1) return;
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state > 2) return;
    if (p.frame >= missile_box_frame) update_walker_twin_missile_box(p, missile_box);
    else if (p.kind != twin_1_launcher_kind) update_walker_bomb_bay(p, bomb_bay);
    else if (p.frame == mount_frame) update_walker_twin_mount(p, mount);
    else if (p.frame == middle_barrel_frame) update_walker_barrel(p, middle_barrel);
    else update_walker_barrel(p, outer_barrel);
}
