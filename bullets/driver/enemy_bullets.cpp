// The enemy bullet pool's walk: each live record of one half runs its kind's
// member and then the tail every kind shares.
#include "bullets/bullet_kinds.h"
#include "bullets/driver/bullet_tail.h"
#include "bullets/projectile_updates.h"

void update_enemy_bullets(int first_slot, short& high_water)
{
    const short found = high_water;
    int new_limit = first_slot;
    // the limit is read on every step: bullets spawned into this half during
    // the walk run in the same frame
    for (int slot = first_slot; slot < high_water && slot < enemy_bullet_capacity; ++slot) {
        EnemyBullet& b = enemy_bullet_table[slot];
        if (b.state == bullet_free) {
            reset_enemy_bullet(b);
            continue;
        }
        if (b.kind >= 0 && b.state >= bullet_new)
            new_limit = slot + 1;
        double old_x = b.x;
        double old_y = b.y;
        // a kind without a member here stays in state 1, holding its slot until
        // the stage resets; replays depend on that occupancy, so it is kept
        if (BulletMember member = bullet_member_of(b.kind))
            member(b);
        run_bullet_tail(b, old_x, old_y);
    }
    if (high_water == found)
        high_water = static_cast<short>(new_limit);
}
