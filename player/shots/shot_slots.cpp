// Starting shots in slots and finding free slots.
#include "core/geometry/angles.h"
#include "core/world/player_shots.h"
#include "player/shots/shots.h"

void spawn_player_shot(short slot, int kind, short angle, short param_a, double param_b, double x, double y)
{
    // An out-of-range slot changes nothing, not even the high-water mark.
    if (slot < 0 || slot >= PLAYER_SHOT_CAPACITY) return;
    // With the 0-1023 mask, -1 becomes 1023 and 1030 becomes 6.
    short a = angle < 0 || angle > angle_mask ? static_cast<short>(angle & angle_mask) : angle;
    int band = slot < player_shot_band_1_start ? 0 : 1;
    // The mark is only raised here, which keeps this slot inside the band walk.
    // update_player_shots lowers it again.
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
    // A first at or past end gives -1 without any search.
    for (int i = first; i < end; ++i)
        if (player_shots.state[i] == 0) return static_cast<short>(i);
    return -1;
}

short first_free_shot_group(int first, int last_start, int size)
{
    if (first < 0 || size < 1) return -1;
    // Groups are aligned at first plus multiples of size, so a free run that straddles two groups
    // is not found.
    for (int g = first; g <= last_start && g + size <= PLAYER_SHOT_CAPACITY; g += size) {
        bool free = true;
        for (int i = g; i < g + size && free; ++i) free = player_shots.state[i] == 0;
        if (free) return static_cast<short>(g);
    }
    return -1;
}
