// The lightning column an area-4 bullet strikes with: an invisible row of
// circles hanging from its emitter that hurts every other enemy it crosses.
#include "core/world/enemy.h"
#include "player/shots/shot_members.h"

namespace {

constexpr int column_circles = 14;
constexpr short column_radius = 50;
constexpr int column_left = -448;
constexpr int column_spacing = 64;
constexpr int column_damage = 16;
constexpr double column_drop = 400;   // below the emitter
constexpr int column_frames = 48;

}  // namespace

void update_shot_k29_lightning(short slot)
{
    PlayerShotTable& s = player_shots;
    if (s.state[slot] == 1) {
        s.view_margin[slot] = -1;
        s.rough_radius[slot] = -1;
        s.counter[slot] = 0;
        s.ends_on_hit[slot] = 0;
        s.can_hit[slot] = 1;
        s.frame[slot] = -1;
        for (int i = 0; i < column_circles; ++i) {
            s.circle_radius[slot][i] = column_radius;
            s.circle_offset_x[slot][i] = column_left + column_spacing * i;
            s.circle_offset_y[slot][i] = 0;
        }
        s.age[slot] = 100;
        s.damage[slot] = column_damage;
        s.param_c[slot] = 1;
        s.group[slot] = 1;   // the emitters themselves are guarded against it
        s.state[slot] = 2;
        return;
    }
    if (s.state[slot] != 2) return;
    int owner = s.param_a[slot];
    // a slot outside the table cannot be the emitter: end the column
    if (owner < 0 || owner >= enemy_capacity || enemy_table[owner].state != enemy_live) {
        free_shot(slot);
        return;
    }
    s.y[slot] = enemy_table[owner].y + column_drop;
    if (s.counter[slot] >= column_frames) free_shot(slot);
}
