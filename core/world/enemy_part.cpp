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

void reset_enemy_part(EnemyPart& p)
{
    p.owner = nullptr;
    p.parent_part = nullptr;
    p.prev_x = p.prev_y = 0;
    p.x = p.y = 0;
    p.offset_x = p.offset_y = 0;
    p.hit_offset_y = 0;
    p.recoil = 0;
    for (int i = 0; i < enemy_part_circles; ++i) {
        p.hit_radius[i] = -1;
        p.hit_x[i] = 0;
        p.hit_y[i] = 0;
    }
    p.state = 0;
    p.collidable = 0;
    p.list_index = 0;
    p.owner_slot = 0;
    p.age = 0;
    p.countdown = 0;
    p.hp = 0;
    p.hp_max = 0;
    p.score_value = 0;
    p.kind = 0;
    p.base_angle = p.angle = 0;
    p.pose_angle = 0;
    p.lift = 0;
    p.blend_mode = 0;
    p.blend_value = 255;
    p.scale_percent = 100.0;
    p.frame = 0;
    p.facing = 0;
    p.draw_while_turning = 0;
    p.behind_when_left = 0;
    p.behind_when_right = 0;
    p.brightness = 255;
    p.back_brightness = -1;
    p.reach = 0;
    p.phase = 0;
    p.interval = 0;
    p.counter = 0;
    p.work_i[0] = p.work_i[1] = 0;
    for (double& d : p.work_d)
        d = 0;
    p.collision_class = 0;
    p.damage_mode = 1;
    p.seekable = 1;
    p.contact_damage = 0;
    p.rough_radius = 0;
    p.hit_flash = 0;
    p.burn = 0;
    p.burn_scale = 50;
    p.burn_glow = 0;
    p.lifting = 0;
    p.beam_on = 0;
}

int spawn_enemy_part(short list_index, int kind, double offset_x, double offset_y, double angle, Enemy* owner,
                     EnemyPart* parent_part, int frame)
{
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
        owner->state = enemy_free;
        return;
    }
    owner->part_list_2[list_index] = static_cast<short>(slot);
    if (owner->part_count_2 < list_index + 1)
        owner->part_count_2 = static_cast<short>(list_index + 1);
}

void damage_enemy_part(EnemyPart& p, int damage)
{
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
    p.state = 3;
    if (p.score_value >= 0)
        add_score(p.score_value);
}

static void free_listed_parts(const Enemy& e, const short* list, int count, int size)
{
    count = std::clamp(count, 0, size);
    for (int i = 0; i < count; ++i) {
        int slot = list[i];
        if (slot < 0 || slot >= enemy_part_capacity)
            continue;
        EnemyPart& p = enemy_part_table[slot];
        if (!p.owner || p.owner->slot == e.slot)
            reset_enemy_part(p);
    }
}

void free_enemy_parts(Enemy& e)
{
    free_listed_parts(e, e.part_list_1, e.part_count_1, enemy_part_list_1_size);
    free_listed_parts(e, e.part_list_2, e.part_count_2, enemy_part_list_2_size);
}
