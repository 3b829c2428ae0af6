// Part kind 22 of area 4: the bomb hatch under the drone. When the drone
// stops it opens and drops four bombs along the diagonals, once in its life;
// the drone dashes off when the hatch is done.
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/heavy_projectile.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"

namespace {

constexpr int open_frame = 7;
constexpr int frame_beat = 3;
constexpr int drop_at = 16;     // frames held open before the drop
constexpr int done_at = 32;
constexpr int bomb_kind = 0;
constexpr double corner = 7;

struct Bomb {
    double dx, dy;
    double angle;
};
constexpr Bomb bombs[4] = {{corner, corner, 128}, {-corner, corner, 384}, {-corner, -corner, 640}, {corner, -corner, 896}};

}  // namespace

void update_part_k22_area4(EnemyPart& p)
{
    if (!p.owner) return;
    if (p.state == 1) {
        p.state = 2;
        p.rough_radius = 16;
        p.angle = 0;
    }
    if (p.state == 3) {
        p.state = 0;
        return;
    }
    if (p.state != 2) return;
    place_part_on_owner(p);
    if (p.phase > 0) {
        ++p.phase;
        if (p.frame < open_frame && p.phase % frame_beat == 0) ++p.frame;
        if (p.frame != open_frame) return;
        // the count is never reset: a second opening passes 32 and stays open
        ++p.interval;
        if (p.interval == drop_at)
            for (const Bomb& b : bombs) spawn_heavy_projectile(bomb_kind, 0, p.x + b.dx, p.y + b.dy, b.angle, 0);
        if (p.interval == done_at) p.phase = 0;
        return;
    }
    ++p.counter;
    if (p.counter % frame_beat == 0 && p.frame > 0) --p.frame;
}
