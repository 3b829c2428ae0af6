// Small shared part routines: the bob about the owner, keeping the aim on
// the owner's side, the owner's tilt, the player-in-front test and the
// lookup of a listed sibling part.
#include <cmath>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/shared/part_routines.h"

EnemyPart* listed_part(const Enemy& owner, int list, int index)
{
    const short* entries = list == 0 ? owner.part_list_1.data() : owner.part_list_2.data();
    int size = list == 0 ? enemy_part_list_1_size : enemy_part_list_2_size;
    if (index < 0 || index >= size) return nullptr;
    int slot = entries[index];
    if (slot < 0 || slot >= enemy_part_capacity) return nullptr;
    EnemyPart& p = enemy_part_table[slot];
    if (p.owner != &owner) return nullptr;
    return &p;
}

void orbit_part_around_owner(EnemyPart& p, double r)
{
    if (!p.owner) return;
    const Enemy& o = *p.owner;
    double s = owner_part_scale(p);
    int a = reduce_angle(o.heading_copy + (p.facing <= 127 ? 512 : 0) + 256);
    int b = truncated_angle(p.base_angle);
    p.x += s * (1.5 * r * cos_table[a] - p.recoil * cos_table[b]);
    p.y += s * (o.hit_y_offset + r - 2 * r * std::fabs(sin_table[a]) - p.recoil * sin_table[b]);
}

void mirror_part_aim(EnemyPart& p)
{
    if (!p.owner) return;
    double b = p.base_angle;
    bool mirror = p.owner->facing <= 127 ? (b < 256 || b > 768) : (b > 256 && b < 768);
    if (!mirror) return;
    p.base_angle = reduce_angle_double(512 - p.base_angle);
    p.angle = reduce_angle_double(512 - p.angle);
}

void set_owner_angle_from_part(EnemyPart& p)
{
    if (!p.owner) return;
    Enemy& o = *p.owner;
    o.angle = 0;
    if (o.facing != 0 && o.facing != 255) return;
    double b = p.base_angle;
    double tilt = 0;
    if (b > 4 && b < 508) tilt = o.facing == 255 ? b * 0.25 : 1024 - (512 - b) * 0.25;
    else if (b > 516 && b < 1020) tilt = o.facing == 255 ? 1024 - (1024 - b) * 0.25 : 1024 - (512 - b) * 0.25;
    // kept on purpose: facing 0 past 516 stores a value above 1023, which
    // every reader reduces before its lookup
    o.angle = static_cast<short>(tilt);
}

bool is_player_in_front_of_part(const EnemyPart& p)
{
    if (p.facing != 0 && p.facing != 255) return false;
    double tx = player_target_x();
    if (p.x > tx && p.facing == 255) return false;
    if (tx > p.x && p.facing == 0) return false;
    return true;
}
