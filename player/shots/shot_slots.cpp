// Starting shots in slots, finding free slots, and the target points that
// seeking shots are offered.
#include "core/geometry/angles.h"
#include "core/world/player_shots.h"
#include "player/shots/shots.h"

namespace {

constexpr short seek_off = 0;
constexpr short seek_first_point = 1;
constexpr short seek_nearest_point = 2;
constexpr short seek_down = 256;
constexpr short seek_up = 768;
// a search shot looks only once it has flown this far
constexpr double search_min_distance = 16;

}  // namespace

void spawn_player_shot(short slot, int kind, short angle, short param_a, double param_b, double x, double y)
{
    if (slot < 0 || slot >= PLAYER_SHOT_CAPACITY) return;
    short a = angle < 0 || angle > angle_mask ? static_cast<short>(angle & angle_mask) : angle;
    int band = slot < player_shot_band_1_start ? 0 : 1;
    if (player_shot_high_water[band] < slot + 1) player_shot_high_water[band] = static_cast<short>(slot + 1);
    clear_player_shot(slot);
    PlayerShotTable& s = player_shots;
    s.state[slot] = 1;
    s.kind[slot] = kind;
    s.x[slot] = x;
    s.y[slot] = y;
    s.heading[slot] = s.angle[slot] = s.spawn_angle[slot] = a;
    s.frame[slot] = 4;
    s.age[slot] = 0;
    s.vanish_started[slot] = 0;
    s.param_a[slot] = param_a;
    s.param_b[slot] = param_b;
    s.spawn_x[slot] = x;
    s.spawn_y[slot] = y;
}

short first_free_shot_slot(int first, int end)
{
    if (first < 0) first = 0;
    if (end > PLAYER_SHOT_CAPACITY) end = PLAYER_SHOT_CAPACITY;
    for (int i = first; i < end; ++i)
        if (player_shots.state[i] == 0) return static_cast<short>(i);
    return -1;
}

short first_free_shot_group(int first, int last_start, int size)
{
    if (first < 0 || size < 1) return -1;
    for (int g = first; g <= last_start && g + size <= PLAYER_SHOT_CAPACITY; g += size) {
        bool free = true;
        for (int i = g; i < g + size && free; ++i) free = player_shots.state[i] == 0;
        if (free) return static_cast<short>(g);
    }
    return -1;
}

void record_shot_hit_point(short slot, double px, double py)
{
    if (slot < 0 || slot >= PLAYER_SHOT_CAPACITY) return;
    PlayerShotTable& s = player_shots;
    short mode = s.seek_mode[slot];
    if (mode == seek_off) return;
    if (mode == seek_first_point || mode == seek_nearest_point) {
        // homing shots look only every second frame
        if (s.counter[slot] % 2 == 0) return;
        if (mode == seek_first_point) {
            s.seek_x[slot] = px;
            s.seek_y[slot] = py;
            s.seek_mode[slot] = seek_nearest_point;
            return;
        }
        double dx = px - s.x[slot], dy = py - s.y[slot];
        double kx = s.seek_x[slot] - s.x[slot], ky = s.seek_y[slot] - s.y[slot];
        if (dx * dx + dy * dy < kx * kx + ky * ky) {
            s.seek_x[slot] = px;
            s.seek_y[slot] = py;
        }
        return;
    }
    if (mode == seek_down || mode == seek_up) {
        if (mode == seek_down ? py < s.y[slot] : py > s.y[slot]) return;
        if (s.param_b[slot] < search_min_distance) return;
        double from = s.x[slot], to = s.x[slot] + s.vx[slot];
        if (from > to) {
            double t = from;
            from = to;
            to = t;
        }
        if (px < from || px > to) return;
        s.seek_x[slot] = px;
        s.seek_y[slot] = py;
        s.seek_mode[slot] = seek_off;   // tells the search shot to turn
    }
}
