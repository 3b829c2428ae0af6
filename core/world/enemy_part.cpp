/*
 * Holds the 4096-record part table and creates, attaches, damages and frees the parts that enemies
 * own. spawn_enemy_part takes the first free record and places it at its owner, noting the owner's
 * slot. attach_enemy_part also enters the part in the owner's second list and grows that list's
 * count. free_enemy_parts walks both of an enemy's lists and resets only the parts that still
 * belong to that enemy.
 */
#include "core/world/enemy_part.h"

#include <algorithm>

#include "core/geometry/angles.h"
#include "core/world/enemy.h"
#include "core/world/score.h"
#include "core/sound/sound_effects.h"
#include "core/sound/sound_ids.h"

EnemyPart enemy_part_table[enemy_part_capacity];

namespace {


}  // namespace

void reset_enemy_part(EnemyPart& p) { p = EnemyPart{}; }

int spawn_enemy_part(short list_index, int kind, double offset_x, double offset_y, double angle, Enemy* owner,
                     EnemyPart* parent_part, int frame)
{
    // The search is linear from slot 0 and takes the first record with state 0.
    for (int slot = 0; slot < enemy_part_capacity; ++slot) {
        EnemyPart& p = enemy_part_table[slot];
        if (p.state != 0)
            continue;
        reset_enemy_part(p);
        p.state = 1;
        p.kind = kind;
        if (owner) {
            p.x = owner->x;
            p.y = owner->y;
            // The owner's slot is recorded so that freeing can later tell whether the part still
            // belongs to that enemy.
            p.owner_slot = owner->slot;
        }
        p.parent_part = parent_part;
        p.list_index = list_index;
        p.owner = owner;
        p.offset_x = offset_x;
        p.offset_y = offset_y;
        p.base_angle = angle;
        p.angle = angle;
        p.rough_radius = 32.0;
        p.frame = frame;
        return slot;
    }
    return -1;
}

void attach_enemy_part(short list_index, int kind, short angle, Enemy* owner, EnemyPart* parent_part, int frame,
                       double offset_x, double offset_y)
{
    // a negative index would write before the list
    if (list_index >= enemy_part_list_2_size || list_index < 0 || !owner)
        return;
    int slot = spawn_enemy_part(list_index, kind, offset_x, offset_y, reduce_angle(angle), owner, parent_part, frame);
    if (slot < 0) {
        // With the table full, the owner's state is set to free; its kind is left unchanged.
        owner->state = enemy_free;
        return;
    }
    owner->part_list_2[list_index] = static_cast<short>(slot);
    // The count is one past the highest index used: attaching index 5 to an empty list makes the
    // count 6.
    if (owner->part_count_2 < list_index + 1)
        owner->part_count_2 = static_cast<short>(list_index + 1);
}

void damage_enemy_part(EnemyPart& p, int damage)
{
    // Parts with damage_mode 2 or more, and parts with negative hit points, take no damage.
    if (p.damage_mode >= 2 || p.hp < 0)
        return;
    // a negative damage heals; keep it inside the int range
    long long hp = static_cast<long long>(p.hp) - damage;
    p.hp = static_cast<int>(std::min<long long>(hp, 0x7fffffff));
    request_sound(se_enemy_hit);
    if (p.hp > 0) {
        p.hit_flash = 128;
        return;
    }
    // A part whose hit points reach 0 or below gets state 3 and adds its score if it has one.
    p.state = 3;
    if (p.score_value >= 0)
        add_score(p.score_value);
}

static void free_listed_parts(const Enemy& e, const short* list, int count, int size)
{
    // The count is clamped to the list size, so a stray count never reads past the list.
    count = std::clamp(count, 0, size);
    for (int i = 0; i < count; ++i) {
        int slot = list[i];
        if (slot < 0 || slot >= enemy_part_capacity)
            continue;
        EnemyPart& p = enemy_part_table[slot];
        // A part whose recorded owner now has another slot is left untouched.
        if (!p.owner || p.owner->slot == e.slot)
            reset_enemy_part(p);
    }
}

void free_enemy_parts(Enemy& e)
{
    free_listed_parts(e, e.part_list_1.data(), e.part_count_1, enemy_part_list_1_size);
    free_listed_parts(e, e.part_list_2.data(), e.part_count_2, enemy_part_list_2_size);
}
