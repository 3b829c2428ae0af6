// Part kinds 5 and 6 of the second set: the core of a wall pod. It has hit
// points of its own; shooting it down destroys the pod for good, and
// ramming it costs it dearly.
#include <algorithm>
#include <cmath>

#include "core/effects/explosions.h"
#include "core/geometry/angles.h"
#include "core/geometry/hit_tests.h"
#include "core/stage/stage_state.h"
#include "core/world/enemy.h"
#include "core/world/enemy_part.h"
#include "core/world/player_state.h"
#include "core/world/scene_state.h"
#include "core/world/score.h"
#include "parts/driver/enemy_part_update.h"
#include "parts/part_members.h"
#include "player/player_contact.h"

namespace {

constexpr int frames_per_loop = 8;
constexpr int animation_ticks = 6;
constexpr int contact_class = 2;
constexpr short owner_destroyed = 5;

struct Core {
    int hp;
    double rough_radius;
    signed char circles[2][3];   // radius, along, side
};

const Core cores[2] = {
    {200, 16, {{4, 2, -4}, {4, 2, 4}}},
    {400, 32, {{8, 3, -9}, {8, 3, 9}}},
};

int core_score_value(int hp)
{
    return std::max(4 * static_cast<int>(std::sqrt(static_cast<double>(hp))), 2) * (difficulty + 1) * 10;
}

void start_core(EnemyPart& core)
{
    const Core& c = cores[core.kind == 6 ? 1 : 0];
    core.state = 2;
    core.hp = c.hp;
    core.hp_max = c.hp;
    core.score_value = core_score_value(c.hp);
    for (int i = 0; i < 2; ++i) {
        core.hit_radius[i] = c.circles[i][0];
        core.hit_x[i] = c.circles[i][1];
        core.hit_y[i] = c.circles[i][2];
    }
    core.collision_class = 2;
    core.damage_mode = 1;
    core.contact_damage = damage_of_class(contact_class);
    core.rough_radius = c.rough_radius;
}

void follow_owner_state(EnemyPart& core, const Enemy& owner)
{
    if (owner.state == enemy_free || owner.state == owner_destroyed) {
        core.state = owner.state;
        return;
    }
    // live while its owner bursts or grows back
    core.state = 2;
    core.contact_damage = damage_of_class(contact_class);
}

void test_ram(EnemyPart& core, Enemy& owner)
{
    double cx = 0, cy = 0;
    int hit = hit_test_enemy_part(player.hit_radius, core, &cx, &cy, nullptr, 1, 0, player_target_x(),
                                  player_target_y());
    if (hit >= 0) enemy_touches_player(owner, &core, cx, static_cast<short>(hit), cy);
}

}  // namespace

void update_part_k05_std2(EnemyPart& core)
{
    if (!core.owner) return;
    Enemy& owner = *core.owner;
    if (core.state == 1) start_core(core);
    if (core.hp <= 0 || stage_clear_state > 0) {
        core.state = 0;
        owner.state = owner_destroyed;
        explode_small(1, core.x, core.y);
        return;
    }
    if (core.age % animation_ticks == 0) core.frame = (core.frame + 1) % frames_per_loop;
    follow_owner_state(core, owner);
    place_part_on_owner(core);
    // an owner scale of 0 would make the size infinite; the last size stays
    if (owner.scale != 0) core.scale_percent = 10000 / owner.scale;
    test_ram(core, owner);
}
