// The member of each bullet kind, chosen by sprite set, area and stage.
#include "bullets/bullet_kinds.h"
#include "core/world/score.h"
#include "core/world/scene_state.h"

namespace {

// The area number of the extra area.
constexpr int extra_area = 8;

// The inline plain shots: sound, radius, cull margin, damage, first flight
// column, least view margin, vanish particle.
void plain_k1(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_3, 3, 8, damage_of_class(3), 4, -1, false); }
void plain_k3_std1(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_2, 5, 8, damage_of_class(4), 4, -1, false); }
// The age and column are preset so no muzzle is drawn and the body shows at once. This shot's loop
// then starts at column 5.
void plain_k3_std2(EnemyBullet& b)
{
    if (b.state == bullet_new) {
        b.age = bullet_age_no_muzzle;
        b.anim_frame = 4;
    }
    update_bullet_plain_shot(b, se_enemy_shot_3, 4, 12, damage_of_class(3), 5, -1, false);
}
void plain_k10_std2(EnemyBullet& b)
{
    // The damage is the integer mean of two classes, so classes giving 10 and 7 yield 8.
    update_bullet_plain_shot(b, se_enemy_shot_2, 4, 12, (damage_of_class(4) + damage_of_class(3)) / 2, 4, -1, false);
}
// The heavier plain shots keep a least view margin equal to their cull margin and spawn a particle
// when they vanish.
void plain_k11_std1(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_1, 8, 48, damage_of_class(6), 4, 48, true); }
void plain_k12_std1(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_1, 12, 64, damage_of_class(7), 4, 64, true); }
void plain_k22_area6(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_2, 5, 16, damage_of_class(4), 4, -1, false); }
void plain_k23_area1(EnemyBullet& b) { update_bullet_plain_shot(b, se_enemy_shot_3, 6, 56, damage_of_class(3), 4, -1, false); }

// Kind 21 of areas 1 and 2: the set-1 plain shot with its own damage.
void plain_k21_area1(EnemyBullet& b)
{
    // The state is read before the call, because start_bullet sets it to flying. The damage
    // override must come after start_bullet has written its own damage.
    bool first = b.state == bullet_new;
    update_bullet_k00_std1(b);
    if (first)
        b.damage = damage_of_class(2);
}

// Shells with radius 4; they differ only in the value handed to their blast.
void shell_k4_std1(EnemyBullet& b) { update_bullet_shell(b, 4, 100); }
void shell_k5_std1(EnemyBullet& b) { update_bullet_shell(b, 4, 133); }
void falling_k8_std1(EnemyBullet& b) { update_bullet_falling_shot(b, true); }
void falling_k13_std2(EnemyBullet& b) { update_bullet_falling_shot(b, false); }

// Kinds 0 to 16 exist in every stage, and set2 picks the second-sprite-set member. In set 2, kinds
// 4 and 5 share one member, and so do 6 and 7.
BulletMember standard_member(int kind, bool set2)
{
    switch (kind) {
    case 0: return set2 ? update_bullet_k00_std2 : update_bullet_k00_std1;
    case 1: return plain_k1;
    case 2: return update_bullet_k02;
    case 3: return set2 ? plain_k3_std2 : plain_k3_std1;
    case 4: return set2 ? update_bullet_k04_std2 : shell_k4_std1;
    case 5: return set2 ? update_bullet_k04_std2 : shell_k5_std1;
    case 6: return set2 ? update_bullet_k06_std2 : update_bullet_k06_std1;
    case 7: return set2 ? update_bullet_k06_std2 : update_bullet_k07_std1;
    case 8: return set2 ? update_bullet_k08_std2 : falling_k8_std1;
    case 9: return update_bullet_k09;
    case 10: return set2 ? plain_k10_std2 : update_bullet_k10_std1;
    case 11: return set2 ? update_bullet_k11_std2 : plain_k11_std1;
    case 12: return set2 ? update_bullet_k12_std2 : plain_k12_std1;
    case 13: return set2 ? falling_k13_std2 : update_bullet_k13_std1;
    case 14: return update_bullet_k14;
    case 15: return set2 ? update_bullet_k15_std2 : update_bullet_k15_std1;
    case 16: return update_bullet_k16;
    default: return nullptr;
    }
}

// Kinds 17-21 by area (areas 1-6 and the extra area; 7 and the tutorial none).
BulletMember area_member(int kind, int area)
{
    switch (kind) {
    case 17:
        switch (area) {
        case 1: case 2: case 5: return update_bullet_k17_area1;
        case 3: case 6: return update_bullet_k17_area3;
        case 4: return update_bullet_k17_area4;
        case extra_area: return update_bullet_k17_area8;
        default: return nullptr;
        }
    case 18:
        switch (area) {
        case 1: case 2: case 5: return update_bullet_k18_area1;
        case 3: case 6: return update_bullet_k18_area3;
        case 4: return update_bullet_k18_area4;
        case extra_area: return update_bullet_k18_area8;
        default: return nullptr;
        }
    case 19:
        switch (area) {
        case 1: case 2: return update_bullet_k19_area1;
        case 4: return update_bullet_k19_area4;
        case 5: return update_bullet_k19_area5;
        case extra_area: return update_bullet_k19_area8;
        default: return nullptr;
        }
    case 20:
        switch (area) {
        case 1: case 2: return update_bullet_k20_area1;
        case 4: return update_bullet_k20_area4;
        case 5: return update_bullet_k20_area5;
        case extra_area: return update_bullet_k20_area8;
        default: return nullptr;
        }
    case 21:
        switch (area) {
        case 1: case 2: return plain_k21_area1;
        case 4: return update_bullet_k20_area4;
        case 5: return update_bullet_k21_area5;
        case extra_area: return update_bullet_k21_area8;
        default: return nullptr;
        }
    default: return nullptr;
    }
}

// Kinds 22-24 exist only in certain stages.
BulletMember boss_stage_member(int kind, int area, int stage)
{
    bool boss_stage = stage == 4;
    switch (kind) {
    case 22:
        if (area == 1 && stage == 1) return update_bullet_k22_area1;
        if (area == 2) return update_bullet_k22_area2;
        if (area == 3 && boss_stage) return update_bullet_k22_area3;
        if (area == 4 && boss_stage) return update_bullet_k22_area4;
        if (area == 5 && boss_stage) return update_bullet_k22_area5;
        if (area == 6 && boss_stage) return plain_k22_area6;
        if (area == extra_area && stage == 2) return update_bullet_k22_area8;
        return nullptr;
    case 23:
        if (area == 1 && stage == 1) return plain_k23_area1;
        if (area == 3 && boss_stage) return update_bullet_k23_area3;
        if (area == 4 && boss_stage) return update_bullet_k22_area4;
        if (area == 5 && boss_stage) return update_bullet_k00_std2;
        if (area == extra_area && stage == 2) return update_bullet_k23_area8;
        return nullptr;
    case 24:
        if (area == 1 && stage == 1) return update_bullet_k24_area1;
        if (area == 4 && boss_stage) return update_bullet_flash;
        if (area == extra_area && stage == 2) return update_bullet_k00_std2;
        return nullptr;
    default: return nullptr;
    }
}

}  // namespace

// Negative kinds run nothing. Kinds 0 to 16 depend only on the sprite set, even at stage_id 201
// and above. Kinds 17 to 21 go by area, and 22 and up go by area and stage; kinds 25 and up find
// no case there.
BulletMember bullet_member_of(int kind)
{
    if (kind < 0)
        return nullptr;
    if (kind <= 16)
        return standard_member(kind, second_sprite_set());
    // the ending stages and the tutorial run none of the area and boss-stage kinds
    if (stage_id >= 201)
        return nullptr;
    int area = current_area();
    if (area == 7)
        return nullptr;
    if (kind <= 21)
        return area_member(kind, area);
    return boss_stage_member(kind, area, current_stage_in_area());
}
