// Part kinds 21 and 23 of area 4: the hatch on the back of the edge
// crawlers, which opens while it is in view and lobs six heavy projectiles
// at the robot before it closes again.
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

namespace {

struct HatchKind {
    int base_hard, base_easy;   // interval base at difficulty 2 or more / below 2
    int launch_step;            // m: launches every (7 - difficulty) x m phases
    int heavy_kind;
    double speed;
};

constexpr HatchKind large_hatch = {12, 24, 3, 4, 1.6};
constexpr HatchKind small_hatch = {16, 32, 4, 5, 1.2};

constexpr short interval_index = 1;
constexpr int lead_in = 16;
constexpr int launches = 6;
constexpr double view_margin = 32;
constexpr short aim_class = 2;

int hatch_interval(const HatchKind& k)
{
    return scaled_interval(difficulty >= 2 ? k.base_hard : k.base_easy, interval_index);
}

void launch(EnemyPart& p, const HatchKind& k)
{
    ++p.phase;
    if (p.phase <= lead_in || p.phase % ((7 - difficulty) * k.launch_step) != 0) return;
    ++p.counter;
    if (p.counter <= launches)
        spawn_heavy_projectile(k.heavy_kind, 0, p.x, p.y, aim_at_player(aim_class, p.x, p.y, k.speed),
                               scaled_speed(aim_class, k.speed));
    if (p.counter == launches + 1) p.phase = 0;
}

void update_hatch(EnemyPart& p, const HatchKind& k)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 16;
        p.interval = hatch_interval(k);
        p.countdown = scaled_first_delay(*p.owner, p.interval, 0, 2);
        p.angle = 0;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    if (run_fire_clock(p, player.destroyed_timer != 0 || is_outside_view(p.x, p.y, view_margin, 1.0))) {
        p.interval = hatch_interval(k);
        p.phase = 1;
        p.counter = 0;
    }
    if (run_hatch_beat(p)) launch(p, k);
}

}  // namespace

void update_part_k21_area4(EnemyPart& p) { update_hatch(p, large_hatch); }
void update_part_k23_area4(EnemyPart& p) { update_hatch(p, small_hatch); }
