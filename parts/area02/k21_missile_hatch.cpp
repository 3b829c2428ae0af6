// Part kind 21 of area 2: the missile hatch of the respawning launcher. It
// opens when the robot comes within reach and throws twelve missiles up
// from the open hatch, then closes again.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/geometry/view_test.h"
#include "core/stage/balance_scaling.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "parts/shared/launch_hatch.h"
#include "parts/shared/part_routines.h"
#include "platform/kit_sys.h"

namespace {

// Phases counted after an attack begins before the first launch.
constexpr int lead_in = 16;
constexpr int launches = 12;
constexpr int missile_kind = 4;
constexpr double launch_height = 36;
constexpr int straight_up_left = 672;  // up to 96 either side of straight up
constexpr int launch_spread = 193;
constexpr double reach = 448;
constexpr double view_margin = 32;

bool is_held(const EnemyPart& p)
{
    double dx = player_target_x() - p.x, dy = player_target_y() - p.y;
    // The hatch stays shut while the robot is being destroyed, while the owner's phase is
    // negative, while the robot is more than 448 away, or while is_outside_view reports the hatch
    // out with margin 32.
    return player.destroyed_timer != 0 || p.owner->phase < 0 || std::sqrt(dx * dx + dy * dy) > reach ||
           is_outside_view(p.x, p.y, view_margin, 1.0);
}

void launch(EnemyPart& p)
{
    ++p.phase;
    // beat is recomputed each update. After the 16-phase lead-in, one missile leaves on each phase
    // that beat divides.
    int beat = scaled_interval(6, 2);
    if (p.phase <= lead_in || p.phase % beat != 0) return;
    ++p.counter;
    // The thirteenth beat launches nothing and resets phase to 0, which ends the attack.
    if (p.counter <= launches)
        spawn_heavy_projectile(missile_kind, 0, p.x, p.y - launch_height, straight_up_left + sys_rand() % launch_spread,
                               0);
    if (p.counter == launches + 1) p.phase = 0;
}

}  // namespace

void update_part_k21_area2(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 32;
        p.interval = scaled_interval(16, 1);
        p.countdown = p.interval;
        p.counter = 0;
        p.work_i[0] = 0;
        p.work_i[1] = -1;
    }
    // A wiped hatch hides (frame -1) and is marked destroyed at once.
    if (p.state == 3) {
        p.frame = -1;
        p.state = part_destroyed;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    pull_part_back_by_recoil(p);

    // When the attack comes due, the next interval is chosen (base 32 at difficulty 4, else 48).
    // Phase 1 then starts the hatch with the launch count cleared.
    if (run_fire_clock(p, is_held(p))) {
        p.interval = scaled_interval(difficulty == 4 ? 32 : 48, 0);
        p.phase = 1;
        p.counter = 0;
    }
    if (run_hatch_beat(p)) launch(p);
}
